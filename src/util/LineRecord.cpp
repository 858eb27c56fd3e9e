#include "util/LineRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "util/Errors.h"

namespace {

// The shortest text that reads back to the same number; NaN, which no file holds, as 0.
char* formatDecimal(char* first, char* last, double value)
{
    if (std::isnan(value)) {
        *first = '0';
        return first + 1;
    }
    return std::to_chars(first, last, value).ptr;
}

// A line break inside a value would split it into two lines and shift every line after it.
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string FormatDecimalForFile(double value)
{
    char buffer[64];
    return std::string(buffer, formatDecimal(buffer, buffer + sizeof buffer, value));
}

bool ParseInteger(std::string_view text, int64_t& value)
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

bool ParseDecimal(std::string_view text, double& value)
{
    // Only a text with a comma and no point needs a copy with the mark changed.
    std::string copy;
    if (text.find('.') == std::string_view::npos) {
        const size_t mark = text.find(',');
        if (mark != std::string_view::npos) {
            copy = text;
            copy[mark] = '.';
            text = copy;
        }
    }
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

// Numbers go straight into the file's text when there is one, ended by CR LF in the same append.
void LineWriter::Int(int64_t value)
{
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 2, value).ptr;
    if (text_) {
        *end++ = '\r';
        *end++ = '\n';
        text_->append(buffer, end);
        sink_.DrainIfFull();
    } else {
        sink_.Add(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
}

void LineWriter::Decimal(double value)
{
    char buffer[64];
    char* end = formatDecimal(buffer, buffer + sizeof buffer - 2, value);
    if (text_) {
        *end++ = '\r';
        *end++ = '\n';
        text_->append(buffer, end);
        sink_.DrainIfFull();
    } else {
        sink_.Add(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
}

void LineWriter::Day(double date) { Int(static_cast<int64_t>(std::floor(date))); }

void LineWriter::Text(std::string_view text)
{
    if (std::find_if(text.begin(), text.end(), isLineBreak) == text.end()) {
        sink_.Add(text);
        return;
    }
    std::string line(text);
    std::replace_if(line.begin(), line.end(), isLineBreak, ' ');
    sink_.Add(line);
}

void LineWriter::Link(std::string_view name)
{
    if (name.empty())
        sink_.Add(kNullLink);
    else
        Text(name);
}

LineReader::LineReader(LineSpan lines, int index)
    : lines_(lines), pos_(index < 0 ? lines.size() : static_cast<size_t>(index))
{
    if (index < 0 || static_cast<size_t>(index) > lines.size())
        Fail("record starts outside the file");
}

void LineReader::Fail(const std::string& what) const
{
    throw RecordError("line " + std::to_string(pos_ + 1) + ": " + what);
}

std::string_view LineReader::next(const char* what)
{
    std::string_view line;
    if (!lines_.Get(pos_, line))
        Fail(std::string("the file ends where ") + what + " was expected");
    ++pos_;
    return line;
}

int64_t LineReader::Int64()
{
    const std::string_view line = next("a whole number");
    int64_t value = 0;
    if (!ParseInteger(line, value)) {
        --pos_;
        Fail("'" + std::string(line) + "' is not a whole number");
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
    const std::string_view line = next("a number");
    double value = 0.0;
    if (!ParseDecimal(line, value)) {
        --pos_;
        Fail("'" + std::string(line) + "' is not a number");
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

std::string LineReader::Text() { return std::string(next("a text")); }

std::string LineReader::Link() { return std::string(LinkView()); }

std::string_view LineReader::LinkView()
{
    const std::string_view line = next("a name");
    return line == kNullLink ? std::string_view() : line;
}

int LineReader::Count(int linesPerItem)
{
    int count = Int();
    if (linesPerItem < 1)
        linesPerItem = 1;
    if (count < 0 || !HasLines(static_cast<int64_t>(count) * linesPerItem)) {
        --pos_;
        Fail("count " + std::to_string(count) + " does not fit the lines left");
    }
    return count;
}
