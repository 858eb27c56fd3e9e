#pragma once
// Saved records: one value per line. Every model class's Save appends through LineWriter and its
// Load reads through LineReader, so a damaged file is caught in one place: a bad number, a count
// larger than the lines left or a negative count throws RecordError, never a huge allocation or a
// read past the end.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "util/FigureRange.h"
#include "util/TextLines.h"

// The marker written where a link is absent.
inline constexpr const char* kNullLink = "NULL";

// The texts of numbers written before, for a sink that writes a whole saved game: its values
// repeat over and over (each day's poll keeps most of the day before's), and looking a text up
// costs a fraction of finding the shortest text of a double anew.
class DecimalTexts {
public:
    DecimalTexts();
    // The shortest text of value, written at out (room for 32 characters); returns its end.
    char* Format(double value, char* out);

private:
    // Sets of four: small enough to stay in the processor's cache, which a lookup must not miss
    // for this to pay, yet holding what a day's polls keep of the day before's.
    static constexpr int kSetBits = 14;
    static constexpr int kWays = 4;
    struct Slot {
        uint64_t bits;
        uint8_t length;
        char text[23];
    };
    struct alignas(64) Set {
        Slot entries[kWays];
    };
    std::unique_ptr<Set[]> sets_;
    std::unique_ptr<uint8_t[]> nextVictim_;
};

class LineWriter {
public:
    explicit LineWriter(LineSink sink) : sink_(sink), text_(sink.TextTarget()), buffer_(sink.BufferTarget()) {}

    void Int(int64_t value);
    void Flag(bool value) { Int(value ? 1 : 0); }
    // The shortest text that reads back to the same number, with "." as the decimal mark.
    void Decimal(double value);
    // A date as its whole day number.
    void Day(double date);
    // The text on one line: a CR or LF inside it is written as a blank.
    void Text(std::string_view text);
    // A link by name; "NULL" when the name is empty (the link is absent).
    void Link(std::string_view name);

private:
    bool copyLine(std::string_view text);

    LineSink sink_;
    // The file's text when the lines go straight into it.
    std::string* text_;
    TextBuffer* buffer_;
};

class LineReader {
public:
    static constexpr FigureRange kAnyDecimal{-1e15, 1e15, "a number"};
    static constexpr FigureRange kAnyWholeNumber{-2147483648.0, 2147483647.0, "a whole number"};

    LineReader(LineSpan lines, int index);

    // A decimal integer within 32 bits.
    int Int();
    // A decimal integer within the range: a figure outside it is refused, with the range named.
    int Int(const FigureRange& range);
    int64_t Int64();
    // 0 or 1 (any other integer counts as set, as the stored flags do).
    bool Flag();
    // A decimal number, "." or "," as its mark. Integer texts are accepted too. No figure of a
    // record comes near kAnyDecimal: a number beyond it is damage, refused before any rule
    // multiplies it past what the whole-number types hold.
    double Decimal();
    // A decimal number within the range.
    double Decimal(const FigureRange& range);
    // A whole-number amount written in number text, read back as an integer (its fraction dropped).
    int WholeAmount(const FigureRange& range = kAnyWholeNumber);
    std::string Text();
    // A link name; empty for "NULL".
    std::string Link();
    // The same, as a view into the lines (valid as long as they are).
    std::string_view LinkView();
    // A count of the items that follow, each taking at least linesPerItem lines: refused when
    // negative or larger than the lines left could hold.
    int Count(int linesPerItem = 1);

    int Position() const { return static_cast<int>(pos_); }
    // Whether at least n more lines follow (a streamed text is read ahead to find out; lines
    // further ahead than it can hold count as missing). A count or a size checked with it is
    // refused at its own line when they do not.
    bool HasLines(int64_t n) const
    {
        return n <= 0 || lines_.HasWithinReach(pos_ + static_cast<size_t>(n) - 1);
    }
    // The lines left of a list; of a streamed text not read to its end, only a bound: use
    // HasLines to check a count.
    int Remaining() const { return static_cast<int>(lines_.size() - pos_); }
    bool AtEnd() const { return !lines_.Has(pos_); }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::string_view next(const char* what);
    [[noreturn]] void failOutOfRange(std::string_view text, const FigureRange& range);

    LineSpan lines_;
    size_t pos_;
};

// Number texts of files: written with ".", read with "." or ",".
std::string FormatDecimalForFile(double value);
bool ParseDecimal(std::string_view text, double& value);
bool ParseInteger(std::string_view text, int64_t& value);
