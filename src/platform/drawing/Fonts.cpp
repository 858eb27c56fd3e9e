/*
 * Maps designed font names to Liberation families, converts point sizes at a fixed 96 pixels per
 * inch, and builds QFonts with kerning off and full hinting. Keeps the process-wide TextMeasure in
 * a function-local shared pointer that SetTextMeasure swaps.
 */
#include "platform/drawing/Fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

#include "util/Paths.h"

std::string ResolveFontFamily(const std::string& designedName)
{
    static const struct {
        const char* designed;
        const char* family;
    } table[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Fixedsys", "Liberation Mono"},
        {"Lucida Console", "Liberation Mono"},
        {"Consolas", "Liberation Mono"},
    };
    for (const auto& row : table)
        if (EqualsIgnoreCase(designedName, row.designed))
            return row.family;
    return "Liberation Sans";
}

int FontPixelSize(int points)
{
    // Uses a fixed 96 rather than LogicalDpi, so sizes do not follow the screen: 10 points gives
    // lround(13.33) = 13.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont MakeQFont(const FontSpec& font, bool antialias)
{
    QFont q(QString::fromStdString(ResolveFontFamily(font.name)));
    // Sizes that round to zero or below are raised to 1 pixel, since QFont accepts only positive
    // pixel sizes.
    q.setPixelSize(std::max(1, FontPixelSize(font.size)));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    // With kerning off, letter pairs do not change widths between measuring and drawing.
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setStyleStrategy(antialias ? QFont::PreferDefault : QFont::NoAntialias);
    return q;
}

int QtTextMeasure::TextWidth(const std::string& text, const FontSpec& font) const
{
    return QFontMetrics(MakeQFont(font)).horizontalAdvance(QString::fromStdString(text));
}

int QtTextMeasure::TextHeight(const std::string&, const FontSpec& font) const
{
    // The text is ignored; every string measures as the font's full line height.
    return QFontMetrics(MakeQFont(font)).height();
}

namespace {
std::shared_ptr<TextMeasure>& measureSlot()
{
    static std::shared_ptr<TextMeasure> slot = std::make_shared<QtTextMeasure>();
    return slot;
}
}  // namespace

const TextMeasure& CurrentTextMeasure()
{
    return *measureSlot();
}

std::shared_ptr<TextMeasure> SetTextMeasure(std::shared_ptr<TextMeasure> measure)
{
    auto previous = measureSlot();
    // A null argument installs a fresh QtTextMeasure, so CurrentTextMeasure always has an object
    // to return. The previous measure comes back so a test can restore it.
    measureSlot() = measure ? std::move(measure) : std::make_shared<QtTextMeasure>();
    return previous;
}
