#pragma once
// Clamping and rounding of numbers, the number texts shown on the screens, and colour brightness.
// Texts shown to the player use "," to group thousands and "." as the decimal mark whatever the
// machine's locale.

#include <string>

inline constexpr char kDecimalSeparator = '.';
inline constexpr char kThousandsSeparator = ',';

int Abs(int v);
double AbsDifference(double a, double b);
int ClampInt(int min, int max, int value);
double AddClamped(double value, double delta, double min, double max);
// Rounds half up to the given number of decimals (negative counts as 0).
double RoundToDecimals(double x, int decimals);
// Digits grouped by three, rounded to `decimals` places ("#,##0.00" for 2).
std::string FormatNumber(double x, int decimals);
// "+-" for exactly 0; otherwise the sign, then unit + " " + FormatNumber(|x|, 0) as money, or the
// shortest general text of |x| (up to 15 significant digits).
std::string FormatSignedNumber(double x, bool asMoney, const std::string& unit);
// The shortest general text of a number (up to 15 significant digits, no grouping).
std::string FormatGeneralNumber(double x);
// Turns the first "." (or, without one, the first ",") into `separator`.
std::string LocalizeDecimalSeparator(const std::string& s, char separator = kDecimalSeparator);
// Lightens or darkens each channel of a colour (red in bits 0-7, green 8-15, blue 16-23).
int AdjustColorBrightness(int colour, bool lighten, int amount);
