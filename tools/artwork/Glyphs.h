#pragma once
// The vector glyphs of the button pictures: one drawing per picture name, made of plain shapes in
// a 24 by 24 design box and scaled to wherever the face puts it.

#include <QRectF>
#include <string>

class QPainter;

namespace artwork {

// How a glyph is inked: muted glyphs (deactivated buttons) are drawn in greys; a title glyph is
// drawn a little smaller over a gold bar.
struct GlyphStyle {
    bool muted = false;
    bool title = false;
};

// The glyph that a picture name stands for, with its variant: "eye_zee" is the title form of
// "eye", "people_three_bw" and "up-arrow-off-32x32" the muted forms of their plain names.
struct GlyphName {
    std::string base;
    GlyphStyle style;
};
GlyphName ParseGlyphName(const std::string& name);

// True when a drawing exists for the base name.
bool HasGlyph(const std::string& base);

// Draws the glyph into the box (picture pixels). Returns false when the name has no drawing.
bool DrawGlyph(QPainter& painter, const std::string& base, const QRectF& box, const GlyphStyle& style);

// The fonts of the artwork: set once from the folder of the Liberation fonts before any drawing.
void SetFontFolder(const std::string& folder);
// The label face (Liberation Sans Bold) and the serif face (Liberation Serif Bold) family names.
const std::string& LabelFontFamily();
const std::string& SerifFontFamily();

}  // namespace artwork
