#include "util/LineRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "util/Errors.h"

std::string FormatDecimalForFile(double value)
{
    if (std::isnan(value))
        return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ParseInteger(const std::string& text, int64_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

bool ParseDecimal(const std::string& text, double& value)
{
    // Only a text with a comma and no point needs a copy with the mark changed.
    std::string copy;
    const std::string* source = &text;
    if (text.find('.') == std::string::npos) {
        const size_t mark = text.find(',');
        if (mark != std::string::npos) {
            copy = text;
            copy[mark] = '.';
            source = &copy;
        }
    }
    const char* first = source->data();
    const char* last = first + source->size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

void LineWriter::Int(int64_t value) { lines_.push_back(std::to_string(value)); }

void LineWriter::Decimal(double value) { lines_.push_back(FormatDecimalForFile(value)); }

void LineWriter::Day(double date) { Int(static_cast<int64_t>(std::floor(date))); }

namespace {
// A line break inside a value would split it into two lines and shift every line after it.
std::string oneLine(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return text;
    std::string line = text;
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}
}  // namespace

void LineWriter::Text(const std::string& text) { lines_.push_back(oneLine(text)); }

void LineWriter::Link(const std::string& name) { lines_.push_back(name.empty() ? kNullLink : oneLine(name)); }

LineReader::LineReader(const StringList& lines, int index)
    : lines_(lines), pos_(index < 0 ? lines.size() : static_cast<size_t>(index))
{
    if (index < 0 || static_cast<size_t>(index) > lines.size())
        Fail("record starts outside the file");
}

void LineReader::Fail(const std::string& what) const
{
    throw RecordError("line " + std::to_string(pos_ + 1) + ": " + what);
}

const std::string& LineReader::next(const char* what)
{
    if (pos_ >= lines_.size())
        Fail(std::string("the file ends where ") + what + " was expected");
    return lines_[pos_++];
}

int64_t LineReader::Int64()
{
    const std::string& line = next("a whole number");
    int64_t value = 0;
    if (!ParseInteger(line, value)) {
        --pos_;
        Fail("'" + line + "' is not a whole number");
    }
    return value;
}

int LineReader::Int()
{
    int64_t value = Int64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        --pos_;
        Fail("number out of range");
    }
    return static_cast<int>(value);
}

bool LineReader::Flag() { return Int() != 0; }

double LineReader::Decimal()
{
    const std::string& line = next("a number");
    double value = 0.0;
    if (!ParseDecimal(line, value)) {
        --pos_;
        Fail("'" + line + "' is not a number");
    }
    return value;
}

int LineReader::WholeAmount()
{
    double value = Decimal();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        --pos_;
        Fail("number out of range");
    }
    return static_cast<int>(value);
}

std::string LineReader::Text() { return next("a text"); }

std::string LineReader::Link()
{
    const std::string& line = next("a name");
    return line == kNullLink ? std::string() : line;
}

int LineReader::Count(int linesPerItem)
{
    int count = Int();
    if (linesPerItem < 1)
        linesPerItem = 1;
    if (count < 0 || static_cast<int64_t>(count) * linesPerItem > Remaining()) {
        --pos_;
        Fail("count " + std::to_string(count) + " does not fit the lines left");
    }
    return count;
}
