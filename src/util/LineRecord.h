#pragma once
// Saved records: one value per line. Every model class's Save appends through LineWriter and its
// Load reads through LineReader, so a damaged file is caught in one place: a bad number, a count
// larger than the lines left or a negative count throws RecordError, never a huge allocation or a
// read past the end.

#include <cstdint>
#include <string>

#include "util/TextLines.h"

// The marker written where a link is absent.
inline constexpr const char* kNullLink = "NULL";

class LineWriter {
public:
    explicit LineWriter(StringList& lines) : lines_(lines) {}

    void Int(int64_t value);
    void Flag(bool value) { Int(value ? 1 : 0); }
    // The shortest text that reads back to the same number, with "." as the decimal mark.
    void Decimal(double value);
    // A date as its whole day number.
    void Day(double date);
    // The text on one line: a CR or LF inside it is written as a blank.
    void Text(const std::string& text);
    // A link by name; "NULL" when the name is empty (the link is absent).
    void Link(const std::string& name);

    StringList& Lines() { return lines_; }

private:
    StringList& lines_;
};

class LineReader {
public:
    LineReader(const StringList& lines, int index);

    // A decimal integer within 32 bits.
    int Int();
    int64_t Int64();
    // 0 or 1 (any other integer counts as set, as the stored flags do).
    bool Flag();
    // A decimal number, "." or "," as its mark. Integer texts are accepted too.
    double Decimal();
    // A whole-number amount written in number text, read back as an integer.
    int WholeAmount();
    std::string Text();
    // A link name; empty for "NULL".
    std::string Link();
    // A count of the items that follow, each taking at least linesPerItem lines: refused when
    // negative or larger than the lines left could hold.
    int Count(int linesPerItem = 1);

    int Position() const { return static_cast<int>(pos_); }
    int Remaining() const { return static_cast<int>(lines_.size() - pos_); }
    bool AtEnd() const { return pos_ >= lines_.size(); }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    const std::string& next(const char* what);

    const StringList& lines_;
    size_t pos_;
};

// Number texts of files: written with ".", read with "." or ",".
std::string FormatDecimalForFile(double value);
bool ParseDecimal(const std::string& text, double& value);
bool ParseInteger(const std::string& text, int64_t& value);
