#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "util/LineRecord.h"

namespace {

// What the files' reader must give for a text in the point form: from_chars on it (a leading
// "+" set aside), finite, the whole text used.
bool referenceParse(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

// ParseDecimal agrees with from_chars on the text, to the bit, in what it accepts and what it
// gives. Texts with a comma are left out: from_chars does not read them.
void expectSameAsFromChars(const std::string& text)
{
    double expected = 0.0;
    double actual = 0.0;
    const bool expectedOk = referenceParse(text, expected);
    const bool actualOk = ParseDecimal(text, actual);
    ASSERT_EQ(actualOk, expectedOk) << "'" << text << "'";
    if (expectedOk) {
        ASSERT_EQ(std::bit_cast<uint64_t>(actual), std::bit_cast<uint64_t>(expected)) << "'" << text << "'";
    }
}

std::string shortest(double value)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string fixed(double value, int decimals)
{
    char buffer[400];
    return std::string(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr);
}

}  // namespace

TEST(DecimalText, EdgeCasesReadAsFromCharsDoes)
{
    const char* const texts[] = {
        // zeros and signs
        "0", "-0", "0.0", "-0.0", "00000000000000000000.5", "+0", "+-1.5", "-+1.5", "--1", "-", "+", "",
        // around 2^53, where one division stops being enough, and ties to even there
        "9007199254740991", "9007199254740992", "9007199254740993", "9007199254740994", "9007199254740995",
        "9007199254740993.0", "900719925474099.35", "4503599627370496.5", "4503599627370497.5",
        "18014398509481985", "18014398509481986", "18014398509481987",
        // nineteen and twenty digits
        "9999999999999999999", "18446744073709551615", "18446744073709551616", "1844674407370955161.5",
        "0.1234567890123456789", "0.12345678901234567891",
        // twenty-two and twenty-three places
        "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000001",
        "10000000000000000000000", "1000000000000000000000",
        // shortest texts of well-known doubles
        "0.1", "0.2", "0.30000000000000004", "1.7976931348623157", "2.2250738585072014", "4.9406564584124654",
        "0.9999999999999999", "0.99999999999999999", "1.0000000000000002", "123456.78901234567",
        // forms from_chars reads differently or not at all
        "1.", ".5", "-.5", "1.5e3", "1e400", "1.2.3", " 1", "1 ", "1\t", "nan", "inf", "-inf", "infinity",
        "0x10", "1_0", "1-", "1.-5", "٣",
        // bytes next to the digits' range inside runs of eight
        "1234567٣", "12345678901234:6", "1234567/1234567", "0.1234567:", "12345678.1234567\x7f", "\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9"};
    for (const char* text : texts)
        expectSameAsFromChars(text);
}

TEST(DecimalText, LargeTablesReadAsFromCharsDoes)
{
    std::mt19937_64 random(20311105);
    std::uniform_int_distribution<int> magnitude(-30, 22);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> places(0, 21);
    std::uniform_int_distribution<uint64_t> anyBits;
    // The writer's own texts: the shortest round trip of values of every scale, and of any bits.
    for (int i = 0; i < 300000; ++i) {
        const double value = (unit(random) + 0.5) * std::pow(10.0, magnitude(random));
        expectSameAsFromChars(shortest(value));
        expectSameAsFromChars(shortest(-value));
        const double anything = std::bit_cast<double>(anyBits(random));
        if (std::isfinite(anything))
            expectSameAsFromChars(shortest(anything));
        // Values rounded to a number of places, as money and percentages are.
        expectSameAsFromChars(fixed(value, places(random)));
    }
    // Digit strings of every length up to twenty-one with the point anywhere: most of them no
    // double's shortest text, so their nearest double must be rounded to, not merely recovered.
    std::uniform_int_distribution<int> lengths(1, 21);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 300000; ++i) {
        const int length = lengths(random);
        std::string text = i % 2 == 0 ? "" : "-";
        for (int d = 0; d < length; ++d)
            text += static_cast<char>('0' + digit(random));
        const int point = std::uniform_int_distribution<int>(0, length)(random);
        if (point > 0 && point < length)
            text.insert(text.size() - static_cast<size_t>(length - point), 1, '.');
        expectSameAsFromChars(text);
    }
    // Texts exactly between two neighbouring doubles and one digit either side of them.
    for (int i = 0; i < 100000; ++i) {
        const double value = (unit(random) + 0.5) * std::pow(10.0, magnitude(random) % 6);
        const double next = std::nextafter(value, 2.0 * value + 1.0);
        const std::string middle = fixed((value + next) / 2.0, 20);
        expectSameAsFromChars(middle);
        expectSameAsFromChars(fixed(value, 17));
        expectSameAsFromChars(fixed(next, 16));
    }
}
