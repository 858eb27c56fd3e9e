#pragma once
// The home screen's quotation of the day: which quotation of the start-text file to show, and what
// the counter file holds afterwards. Pure: the caller reads and writes the two files.

#include <cstddef>

#include "util/TextLines.h"

// What one quotation may hold: the longest in the shipped start text is a few lines of a couple of
// hundred characters, and each line is drawn into a picture as tall as the whole quotation, so a
// file that is one endless quotation must not be shown whole.
inline constexpr int kQuotationMaxLines = 40;
inline constexpr size_t kQuotationMaxCharacters = 4000;

struct QuotationChoice {
    // The index shown (from 0).
    int index = 0;
    // The quotation's lines, one string per drawn line: its first lines up to kQuotationMaxLines
    // lines and kQuotationMaxCharacters characters (bytes of text) in all; the line that would pass
    // either bound and every line after it are left out.
    StringList lines;
    // The counter file's new contents: the lines behind its first value, then the next index.
    StringList counterLines;
};

// counterFile: the counter file's lines as read (null when it is missing or unreadable).
// startText: the start-text file's lines as read. A counter that is missing, empty, negative, not
// a whole number, or at or beyond the number of quotations counts as 0.
QuotationChoice ChooseQuotation(const StringList* counterFile, const StringList& startText);
