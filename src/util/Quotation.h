#pragma once
// The home screen's quotation of the day: which quotation of the start-text file to show, and what
// the counter file holds afterwards. Pure: the caller reads and writes the two files.

#include "util/TextLines.h"

struct QuotationChoice {
    // The index shown (from 0).
    int index = 0;
    // The quotation's lines, one string per drawn line.
    StringList lines;
    // The counter file's new contents: the lines behind its first value, then the next index.
    StringList counterLines;
};

// counterFile: the counter file's lines as read (null when it is missing or unreadable).
// startText: the start-text file's lines as read. A counter that is missing, empty, negative, not
// a whole number, or at or beyond the number of quotations counts as 0.
QuotationChoice ChooseQuotation(const StringList* counterFile, const StringList& startText);
