#pragma once
// Colours as the game writes them: 0x00BBGGRR (red in the low byte, blue in the high byte), the
// same integers the util bitmap stores. Qt wants 0xAARRGGBB; this is the one place that converts.

#include <QColor>
#include <QRgb>

using TColor = int;

namespace colors {
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Navy = 0x800000;
}  // namespace colors

inline QRgb ToQRgb(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline QColor ToQColor(TColor c)
{
    return QColor(ToQRgb(c));
}

inline TColor FromQRgb(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}
