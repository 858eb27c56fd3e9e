/*
 * Free helpers with no shared state: clamps, rounding, the number texts shown on screen and a
 * per-channel colour change. FormatNumber builds grouped text from the digits of a rounded whole
 * number, and FormatSignedNumber is built on it and on FormatGeneralNumber.
 */
#include "util/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

int Abs(int v) { return v < 0 ? -v : v; }

double AbsDifference(double a, double b) { return a <= b ? b - a : a - b; }

int ClampInt(int min, int max, int value)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

double AddClamped(double value, double delta, double min, double max)
{
    double result = value + delta;
    if (result < min)
        result = min;
    if (result > max)
        result = max;
    return result;
}

double RoundToDecimals(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    double factor = 1.0;
    // 1.25 with 1 decimal gives floor(12.5 + 0.5) / 10 = 1.3, and -1.25 gives floor(-12.0) / 10 =
    // -1.2: halves always go up.
    for (int i = 0; i < decimals; ++i)
        factor *= 10.0;
    // Rounded in double rather than through a 32-bit integer, so negative values round to the
    // nearest (-2.4 gives -2) and large amounts do not overflow.
    return std::floor(x * factor + 0.5) / factor;
}

std::string FormatNumber(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(x))
        return "0";
    double factor = std::pow(10.0, decimals);
    // Halves round away from zero, as the screens show money and percentages.
    double scaled = std::round(std::fabs(x) * factor);
    // Room for the 309 digits %.0f prints for the largest finite double.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", scaled);
    std::string all = digits;
    // Pads so at least one digit stays before the mark: 0.05 with 2 decimals scales to 5, padded
    // to 005, giving 0.05.
    if (static_cast<int>(all.size()) <= decimals)
        all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
    const std::string whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
    const std::string fraction = all.substr(all.size() - static_cast<size_t>(decimals));
    std::string grouped;
    // 1234.5 with 2 decimals gives the digits 123450, whole 1234 and fraction 50; a separator goes
    // before each digit with a multiple of three digits after it, giving 1,234.50.
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += kThousandsSeparator;
        grouped += whole[i];
    }
    // A value that rounds to zero shows no sign: -0.001 with 2 decimals gives 0.00.
    std::string text = (x < 0 && scaled != 0.0) ? "-" : "";
    text += grouped;
    if (decimals > 0)
        text += kDecimalSeparator + fraction;
    return text;
}

std::string FormatGeneralNumber(double x)
{
    // to_chars ignores the C locale, which the windowing toolkit sets from the environment.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.')
            c = kDecimalSeparator;
    return text;
}

std::string FormatSignedNumber(double x, bool asMoney, const std::string& unit)
{
    if (x == 0.0)
        return "+-";
    std::string text = x > 0 ? "+" : "-";
    if (asMoney)
        text += unit + " " + FormatNumber(std::fabs(x), 0);
    else
        text += FormatGeneralNumber(std::fabs(x));
    return text;
}

std::string LocalizeDecimalSeparator(const std::string& s, char separator)
{
    std::string result = s;
    size_t mark = result.find('.');
    if (mark == std::string::npos)
        mark = result.find(',');
    // Only one mark changes, so in a text with a grouping comma and no point, such as 1,234, that
    // comma is taken as the mark.
    if (mark != std::string::npos && result[mark] != separator)
        result[mark] = separator;
    return result;
}

int AdjustColorBrightness(int colour, bool lighten, int amount)
{
    int result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = static_cast<double>((colour >> shift) & 0xFF);
        // Each channel moves by amount/255 of itself, so a 0 channel never changes: 200 lightened
        // by 51 gives 240, and by 128 gives about 300, clamped to 255.
        double adjusted = lighten ? c + c * amount / 255.0 : c - c * amount / 255.0;
        if (adjusted < 0.0)
            adjusted = 0.0;
        if (adjusted > 255.0)
            adjusted = 255.0;
        result |= static_cast<int>(adjusted) << shift;
    }
    return result;
}
