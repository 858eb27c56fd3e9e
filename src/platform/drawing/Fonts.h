#pragma once
// Fonts by the names the screens were designed with, mapped to the metric-compatible Liberation
// faces at fixed pixel sizes, and the one interface through which text is measured.

#include <memory>
#include <string>

#include "platform/drawing/Colors.h"

class QFont;

struct FontSpec {
    std::string name = "MS Sans Serif";
    int size = 8;  // points; drawn at round(size * 96 / 72) pixels
    TColor color = colors::Black;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec&) const = default;
};

// "Times New Roman" -> Liberation Serif; fixed-pitch names -> Liberation Mono; "Arial",
// "MS Sans Serif", "Tahoma" and every unknown name -> Liberation Sans.
std::string ResolveFontFamily(const std::string& designedName);
// round(points * 96 / 72): 8 -> 11, 12 -> 16.
int FontPixelSize(int points);
// The Qt font for a font description; antialias off gives hard-edged glyphs (for keyed pictures).
QFont MakeQFont(const FontSpec& font, bool antialias = true);

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int TextWidth(const std::string& text, const FontSpec& font) const = 0;
    virtual int TextHeight(const std::string& text, const FontSpec& font) const = 0;
};

// Measures with Qt's font metrics of MakeQFont.
class QtTextMeasure : public TextMeasure {
public:
    int TextWidth(const std::string& text, const FontSpec& font) const override;
    int TextHeight(const std::string& text, const FontSpec& font) const override;
};

// The measure every canvas and text helper uses; tests install a fixed-width one.
const TextMeasure& CurrentTextMeasure();
// Installs a measure and returns the previous one; null restores the Qt measure.
std::shared_ptr<TextMeasure> SetTextMeasure(std::shared_ptr<TextMeasure> measure);
