#include "util/LineRecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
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

// 10^0 to 10^22: every one of them is exactly a double, and below 2^74 as an integer.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

using Wide = unsigned __int128;

constexpr auto kWholePowersOfTen = [] {
    std::array<Wide, 23> powers{};
    Wide power = 1;
    for (Wide& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// Whether a (a positive normal double) is the double nearest to n / d, with no tie to settle:
// a = A * 2^E with A of 53 bits lies within half a unit of the last place of n / d, that is
// (2A - 1) d 2^E < 2n < (2A + 1) d 2^E. At A = 2^52 the unit below is half as large, and a tie
// would need the even neighbour chosen; both are left to the full reader.
bool isNearest(double a, uint64_t n, Wide d)
{
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || biased >= 0x7FF)
        return false;
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    if (mantissa == (uint64_t{1} << 52))
        return false;
    const int exponent = biased - 1075;
    // (2A + 1) d < 2^54 * 10^22 < 2^128; a shift that would carry a side past 128 bits means a
    // is far from n / d, and is left to the full reader.
    Wide twiceN = Wide{n} << 1;
    Wide low = Wide{2 * mantissa - 1} * d;
    Wide high = Wide{2 * mantissa + 1} * d;
    if (exponent > 0) {
        if (exponent >= 64 || (high >> (128 - exponent)) != 0)
            return false;
        low <<= exponent;
        high <<= exponent;
    } else if (exponent < 0) {
        const int shift = -exponent;
        if (shift >= 128 || (twiceN >> (128 - shift)) != 0)
            return false;
        twiceN <<= shift;
    }
    return low < twiceN && twiceN < high;
}

// Reads the decimal digits that start at `at` into `into` (times 10 plus the digit for each,
// wrapping past 19 digits), eight at a time where eight bytes are left, and moves `at` past them;
// returns how many.
inline int readDigits(const char*& at, const char* last, uint64_t& into)
{
    // Kept in registers: a store through a reference could change the bytes read, as far as the
    // compiler knows.
    const char* p = at;
    uint64_t n = into;
    while (std::endian::native == std::endian::little && last - p >= 8) {
        uint64_t eight;
        std::memcpy(&eight, p, 8);
        // Each byte '0' to '9': no byte has its top bit set after adding 0x46 or subtracting 0x30.
        if (((eight + 0x4646464646464646ULL) | (eight - 0x3030303030303030ULL)) & 0x8080808080808080ULL)
            break;
        eight -= 0x3030303030303030ULL;
        // Pairs, then fours, then all eight, in the order the bytes stand (the first is the most
        // significant digit).
        eight = eight * 10 + (eight >> 8);
        eight = (((eight & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
                 (((eight >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
                32;
        n = n * 100000000 + eight;
        p += 8;
    }
    for (; p != last && static_cast<unsigned>(*p - '0') < 10; ++p)
        n = n * 10 + static_cast<unsigned>(*p - '0');
    const int count = static_cast<int>(p - at);
    at = p;
    into = n;
    return count;
}

// The common number text of a saved game, "-"? digits ("." digits)?, read without from_chars
// when the result is provably the one from_chars gives (the double nearest to the text, ties to
// even): the digits make an integer n of at most 19 digits, k of them after the point with k at
// most 22. For n below 2^53 both n and 10^k are exact doubles and one division rounds once, to
// the nearest; a longer n is divided the same way and the quotient kept only when exact integer
// arithmetic shows it to be the nearest. false, with value untouched, leaves the text to
// from_chars.
bool readPlainDecimal(const char* first, const char* last, double& value)
{
    const bool negative = *first == '-';
    const char* p = first + (negative ? 1 : 0);
    uint64_t n = 0;
    const int digits = readDigits(p, last, n);
    if (digits == 0)
        return false;
    int fraction = 0;
    if (p != last) {
        if (*p != '.')
            return false;
        ++p;
        fraction = readDigits(p, last, n);
        if (p != last || fraction == 0)
            return false;
    }
    // Past 19 digits n has wrapped; the text is then left to from_chars.
    if (digits + fraction > 19 || fraction > 22)
        return false;
    double quotient = static_cast<double>(n);
    if (fraction > 0)
        quotient /= kPowersOfTen[fraction];
    if (n > (uint64_t{1} << 53)) {
        // n was rounded before the division: the quotient may be a unit off the nearest, so its
        // neighbours are tried too.
        const Wide d = kWholePowersOfTen[static_cast<size_t>(fraction)];
        if (!isNearest(quotient, n, d)) {
            const double above = std::nextafter(quotient, std::numeric_limits<double>::infinity());
            const double below = std::nextafter(quotient, 0.0);
            if (isNearest(above, n, d))
                quotient = above;
            else if (isNearest(below, n, d))
                quotient = below;
            else
                return false;
        }
    }
    value = negative ? -quotient : quotient;
    return true;
}

// A line break inside a value would split it into two lines and shift every line after it.
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

DecimalTexts::DecimalTexts()
    : sets_(new Set[size_t{1} << kSetBits]()), nextVictim_(new uint8_t[size_t{1} << kSetBits]())
{
}

char* DecimalTexts::Format(double value, char* out)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const size_t setIndex = static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kSetBits));
    Set& set = sets_[setIndex];
    for (Slot& slot : set.entries) {
        if (slot.length != 0 && slot.bits == bits) {
            std::memcpy(out, slot.text, sizeof slot.text);
            return out + slot.length;
        }
    }
    char* end = formatDecimal(out, out + 32, value);
    const size_t length = static_cast<size_t>(end - out);
    // The longest texts (a sign, seventeen digits and a three-digit exponent) are not kept.
    if (length <= sizeof(Slot::text)) {
        Slot& slot = set.entries[nextVictim_[setIndex]];
        nextVictim_[setIndex] = static_cast<uint8_t>((nextVictim_[setIndex] + 1) % kWays);
        slot.bits = bits;
        slot.length = static_cast<uint8_t>(length);
        std::memcpy(slot.text, out, length);
    }
    return end;
}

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
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    if (readPlainDecimal(first, last, value))
        return true;
    auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last)
        return std::isfinite(value);
    // A comma as the mark, in a text with no point: read again with a point in its place.
    if (result.ptr == last || *result.ptr != ',' || text.find('.') != std::string_view::npos)
        return false;
    std::string copy(first, last);
    copy[static_cast<size_t>(result.ptr - first)] = '.';
    result = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    return result.ec == std::errc() && result.ptr == copy.data() + copy.size() && std::isfinite(value);
}

// Numbers are formatted straight into the buffer or the text when there is one, ended by CR LF
// in the same step.
void LineWriter::Int(int64_t value)
{
    if (buffer_) {
        char* out = buffer_->Cursor();
        char* end = std::to_chars(out, out + 24, value).ptr;
        end[0] = '\r';
        end[1] = '\n';
        buffer_->Advance(static_cast<size_t>(end + 2 - out));
        return;
    }
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 2, value).ptr;
    if (text_) {
        *end++ = '\r';
        *end++ = '\n';
        text_->append(buffer, end);
    } else {
        sink_.Add(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
}

void LineWriter::Decimal(double value)
{
    DecimalTexts* texts = sink_.Decimals();
    if (buffer_) {
        char* out = buffer_->Cursor();
        char* end = texts ? texts->Format(value, out) : formatDecimal(out, out + 32, value);
        end[0] = '\r';
        end[1] = '\n';
        buffer_->Advance(static_cast<size_t>(end + 2 - out));
        return;
    }
    char buffer[64];
    char* end = texts ? texts->Format(value, buffer) : formatDecimal(buffer, buffer + sizeof buffer - 2, value);
    if (text_) {
        *end++ = '\r';
        *end++ = '\n';
        text_->append(buffer, end);
    } else {
        sink_.Add(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
}

void LineWriter::Day(double date) { Int(static_cast<int64_t>(std::floor(date))); }

// Copies the text into the buffer in one pass and ends the line; false, with nothing written,
// when the text holds a line break. Most texts are a few characters, for which a search and then
// a copy would each cost a call.
bool LineWriter::copyLine(std::string_view text)
{
    if (text.size() + 2 > TextBuffer::kRoom)
        return false;
    char* out = buffer_->Cursor();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isLineBreak(c))
            return false;
        out[i] = c;
    }
    out[text.size()] = '\r';
    out[text.size() + 1] = '\n';
    buffer_->Advance(text.size() + 2);
    return true;
}

void LineWriter::Text(std::string_view text)
{
    if (buffer_ && copyLine(text))
        return;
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
    else if (!buffer_ || !copyLine(name))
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

namespace {

// An optional sign and digits only: a whole number, if perhaps one too long for its type.
bool isWholeNumberText(std::string_view text)
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void LineReader::failOutOfRange(std::string_view text, const FigureRange& range)
{
    --pos_;
    Fail("'" + std::string(text) + "' is out of range: " + DescribeFigureRange(range));
}

int64_t LineReader::Int64()
{
    const std::string_view line = next("a whole number");
    int64_t value = 0;
    if (!ParseInteger(line, value)) {
        --pos_;
        Fail("'" + std::string(line) + (isWholeNumberText(line) ? "' is out of range: a whole number within 64 bits"
                                                                 : "' is not a whole number"));
    }
    return value;
}

int LineReader::Int() { return Int(kAnyWholeNumber); }

int LineReader::Int(const FigureRange& range)
{
    const std::string_view line = next("a whole number");
    int64_t value = 0;
    if (!ParseInteger(line, value)) {
        if (isWholeNumberText(line))
            failOutOfRange(line, range);
        --pos_;
        Fail("'" + std::string(line) + "' is not a whole number");
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ||
        !InFigureRange(range, static_cast<double>(value)))
        failOutOfRange(line, range);
    return static_cast<int>(value);
}

bool LineReader::Flag() { return Int() != 0; }

double LineReader::Decimal() { return Decimal(kAnyDecimal); }

double LineReader::Decimal(const FigureRange& range)
{
    const std::string_view line = next("a number");
    double value = 0.0;
    if (!ParseDecimal(line, value)) {
        --pos_;
        Fail("'" + std::string(line) + "' is not a number");
    }
    if (!InFigureRange(range, value) || !InFigureRange(kAnyDecimal, value))
        failOutOfRange(line, InFigureRange(range, value) ? kAnyDecimal : range);
    return value;
}

int LineReader::WholeAmount(const FigureRange& range)
{
    const std::string_view line = next("a number");
    double value = 0.0;
    if (!ParseDecimal(line, value)) {
        --pos_;
        Fail("'" + std::string(line) + "' is not a number");
    }
    if (!InFigureRange(range, value) || !InFigureRange(kAnyWholeNumber, value))
        failOutOfRange(line, InFigureRange(range, value) ? kAnyWholeNumber : range);
    return static_cast<int>(value);
}

std::string LineReader::Text() { return std::string(next("a text")); }

std::string LineReader::Link() { return std::string(LinkView()); }

std::string_view LineReader::LinkView()
{
    const std::string_view line = next("a name");
    // Most names are as long as the marker: four characters compared at once.
    return line.size() == 4 && std::memcmp(line.data(), kNullLink, 4) == 0 ? std::string_view() : line;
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
