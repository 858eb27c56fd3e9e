/*
 * Turns a PictureRow into pixels: DrawPicture switches on the row's look and, for some looks, on
 * its glyph name, and hands the row to a drawer that either paints with QPainter or builds crisp
 * pixel art from rows of characters. Buttons are painted on a transparent layer and then composed
 * over the backdrop colour, with faint pixels left as key colour; opaque banners and tiles are
 * copied pixel by pixel. Every result is a Bitmap of colours packed by GameColor, except cursors,
 * which DrawCursor returns as a QImage with alpha and DrawPicture refuses. Text uses the font
 * families from the glyph module, so SetFontFolder must have run first.
 */
#include "artwork/Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "artwork/Glyphs.h"

namespace artwork {

namespace {

// A pixel of the layer whose coverage is below this is left as key colour: such faint edge pixels
// would only show as a dark fringe.
constexpr int kCoverageThreshold = 24;

// Packs red into the low byte, green into the next and blue into bits 16 to 23: GameColor(0x12,
// 0x34, 0x56) gives 0x563412.
int GameColor(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

int GameColor(const QColor& color) { return GameColor(color.red(), color.green(), color.blue()); }

// The layer composed over the dark backdrop, with the key colour wherever nothing was drawn, so
// that edges blend into the colour the screens fill the key with, never into the key itself.
Bitmap ComposeKeyed(const QImage& layer)
{
    // Unpacks BackdropColor with the same byte order GameColor uses, so the blend mixes matching
    // channels.
    const int backRed = BackdropColor & 0xFF;
    const int backGreen = (BackdropColor >> 8) & 0xFF;
    const int backBlue = (BackdropColor >> 16) & 0xFF;
    Bitmap picture(layer.width(), layer.height(), KeyColor);
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb pixel = layer.pixel(x, y);
            const int alpha = qAlpha(pixel);
            // Pixels skipped here are never set, so they keep the KeyColor the picture was built
            // with.
            if (alpha < kCoverageThreshold)
                continue;
            // Rounded blend of the drawn colour over the backdrop: alpha 128, front 255, back 0
            // gives (32640 + 127) / 255 = 128.
            const auto blend = [alpha](int front, int back) { return (front * alpha + back * (255 - alpha) + 127) / 255; };
            picture.SetPixel(x, y, GameColor(blend(qRed(pixel), backRed), blend(qGreen(pixel), backGreen),
                                             blend(qBlue(pixel), backBlue)));
        }
    }
    return picture;
}

// Every pixel is copied and any alpha is ignored; the callers pass Format_RGB32 images, which are
// fully opaque.
Bitmap FromOpaqueImage(const QImage& image)
{
    Bitmap picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.SetPixel(x, y, GameColor(QColor(image.pixel(x, y))));
    return picture;
}

// Drawers paint onto this fully transparent layer so that coverage ends up in the alpha channel
// that ComposeKeyed reads.
QImage TransparentLayer(int width, int height)
{
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// The size is rounded to whole pixels and never drops below 1; hinting is off and antialiasing
// preferred, so glyph outlines keep their exact shapes at small sizes.
QFont LabelFont(double pixelSize)
{
    QFont font(QString::fromStdString(LabelFontFamily()));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The label split into the lines and the size that fit the area: one line as large as the area
// allows, else two lines at a readable size, else one smaller line.
struct FittedLabel {
    QStringList lines;
    int pixelSize = 0;
};

// Three passes in order: one line from the largest size down to 12, then the label split at its
// middle space from the largest size down to 10, then one line from 11 down to 6; if nothing fits,
// one line at 5 that may overflow the area.
FittedLabel FitLabel(const QString& label, const QRectF& area)
{
    // A candidate fits when every line is no wider than the area and the lines, stacked at 0.92 of
    // the font height, fit the area's height with one pixel to spare.
    const auto fits = [&](const QStringList& lines, int size) {
        const QFontMetricsF metrics(LabelFont(size));
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > area.width())
                return false;
        return metrics.height() * lines.size() * 0.92 <= area.height() + 1;
    };
    // Capped at 15 and at 70% of the area's height: a 20-pixel-high area gives min(15, 14) = 14.
    // Below about 17 pixels of height the first loop does not run at all.
    const int largest = std::min(15, static_cast<int>(area.height() * 0.7));
    // One line while it stays comfortably readable, then two lines, then one smaller line.
    for (int size = largest; size >= 12; --size)
        if (fits({label}, size))
            return {{label}, size};
    // Finds the space nearest the middle; a tie keeps the earlier one. For "Vote Now Please"
    // (middle 7) the spaces at 4 and 8 are 3 and 1 away, so it splits into "Vote Now" and
    // "Please".
    const int middle = static_cast<int>(label.size()) / 2;
    int space = -1;
    for (int i = 0; i < label.size(); ++i)
        if (label[i] == ' ' && (space < 0 || std::abs(i - middle) < std::abs(space - middle)))
            space = i;
    // A space at index 0 would leave an empty first line, so only later spaces split the label.
    if (space > 0) {
        const QStringList two = {label.left(space), label.mid(space + 1)};
        for (int size = largest; size >= 10; --size)
            if (fits(two, size))
                return {two, size};
    }
    for (int size = 11; size > 5; --size)
        if (fits({label}, size))
            return {{label}, size};
    return {{label}, 5};
}

void DrawLabel(QPainter& painter, const QString& label, const QRectF& area, const QColor& ink)
{
    // DrawLabel reruns FitLabel and then uses the same 0.92 line height, so the lines it draws are
    // the ones the fit measured.
    const FittedLabel fitted = FitLabel(label, area);
    const QFont font = LabelFont(fitted.pixelSize);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height() * 0.92;
    // The block of lines is centred vertically on the area, and each line is centred horizontally
    // on its own width.
    const double top = area.center().y() - lineHeight * fitted.lines.size() / 2;
    painter.setFont(font);
    for (int i = 0; i < fitted.lines.size(); ++i) {
        const QString& line = fitted.lines[i];
        const double x = area.center().x() - metrics.horizontalAdvance(line) / 2;
        const double baseline = top + i * lineHeight + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        // A dark copy offset one pixel down and right is drawn first, so the ink drawn over it
        // seems to carry a drop shadow.
        painter.setPen(QColor(0x06, 0x0C, 0x26));
        painter.drawText(QPointF(x + 1, baseline + 1), line);
        painter.setPen(ink);
        painter.drawText(QPointF(x, baseline), line);
    }
}

// The colours of a face: off, on (brighter, gold rim) and their muted forms.
struct FaceColors {
    QColor top;
    QColor bottom;
    QColor rim;
    double rimWidth;
    QColor text;
};

// Muted faces use greys and plain faces use blues; in each pair the on face is brighter and has a
// wider rim, gold for plain faces.
FaceColors ColorsOf(bool on, bool muted)
{
    if (muted)
        return on ? FaceColors{QColor(0x70, 0x76, 0x84), QColor(0x44, 0x48, 0x54), QColor(0xC4, 0xC8, 0xD2), 1.6,
                               QColor(0xE0, 0xE2, 0xE8)}
                  : FaceColors{QColor(0x5C, 0x61, 0x6E), QColor(0x36, 0x3A, 0x45), QColor(0x8E, 0x93, 0x9E), 1.2,
                               QColor(0xC8, 0xCC, 0xD4)};
    return on ? FaceColors{QColor(0x4C, 0x84, 0xEE), QColor(0x22, 0x48, 0xAE), QColor(0xFF, 0xC8, 0x3A), 2.0,
                           QColor(0xFF, 0xF4, 0xC8)}
              : FaceColors{QColor(0x2C, 0x52, 0xAC), QColor(0x14, 0x2C, 0x74), QColor(0x84, 0xA6, 0xEE), 1.2,
                           QColor(0xE8, 0xEE, 0xFF)};
}

// Throws before any drawing when the glyph name has no drawing; the error message carries the
// glyph and the row's path.
Bitmap DrawButton(const PictureRow& row, bool on)
{
    const GlyphName glyph = ParseGlyphName(row.glyph);
    if (!HasGlyph(glyph.base))
        throw std::invalid_argument(std::string("no glyph drawing for ") + row.glyph + " (" + row.path + ")");
    const int w = row.width;
    const int h = row.height;
    const FaceColors colors = ColorsOf(on, glyph.style.muted);
    QImage layer = TransparentLayer(w, h);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // Corner radius is 30% of the shorter side, held between 3 and 9: a 100 by 24 button gets 7.2,
    // a 50 by 50 one gets 9.
    const double radius = std::clamp(std::min(w, h) * 0.3, 3.0, 9.0);
    // Inset half a pixel on each side, so the outline and its fill stay within the picture.
    const QRectF face(0.5, 0.5, w - 1.0, h - 1.0);
    QPainterPath outline;
    outline.addRoundedRect(face, radius, radius);

    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0, colors.top);
    body.setColorAt(1, colors.bottom);
    painter.fillPath(outline, body);
    // A soft gloss over the upper half gives the face its rounded look.
    QLinearGradient gloss(0, 0, 0, h * 0.55);
    gloss.setColorAt(0, QColor(255, 255, 255, on ? 90 : 60));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, w, h * 0.55), gloss);
    painter.restore();
    // The rim is stroked half its width inside the face, so the whole stroke stays within the
    // filled outline and the gradient shows round it.
    const double inset = colors.rimWidth / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.rim, colors.rimWidth));
    painter.drawRoundedRect(face.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);

    // Padding shrinks with height: 4 from 28 pixels up, 3 from 20 to 27, 2 below 20.
    const int pad = h >= 28 ? 4 : (h >= 20 ? 3 : 2);
    const QString label = QString::fromUtf8(row.label);
    if (label.isEmpty()) {
        // Without a label the glyph is a centred square; a 24 by 24 button has pad 3 and gets side
        // 24 - 6 - 2 = 16, placed at (4, 4).
        const double side = std::min(w, h) - 2.0 * pad - (std::min(w, h) >= 20 ? 2 : 0);
        const QRectF box((w - side) / 2, (h - side) / 2, side, side);
        DrawGlyph(painter, glyph.base, box, glyph.style);
    } else {
        const double side = h - 2.0 * pad;
        const QRectF box(pad + 2.0, pad, side, side);
        DrawGlyph(painter, glyph.base, box, glyph.style);
        // With a label, the text takes the rest of the width. For 120 by 24, pad 3, the glyph box
        // spans x 5 to 23, and the text starts at 26 with width 120 - 23 - 9 = 88, less
        // row.markRoom, which stays free at the right edge.
        const QRectF text(box.right() + 3, 2, w - box.right() - 3 - pad - 3 - row.markRoom, h - 4);
        DrawLabel(painter, label, text, colors.text);
    }
    painter.end();
    // Composing turns the layer's alpha into a blend over the backdrop colour and leaves key
    // colour where coverage is faint.
    return ComposeKeyed(layer);
}

// Smooth noise that repeats every `period` pixels in both directions, for seamless tiles.
class TiledNoise {
public:
    // Fills the lattice with a linear congruential sequence from the seed: the top 24 bits of each
    // state divided by 2^24 give values in [0, 1). The same seed always gives the same tile.
    TiledNoise(int period, int cells, unsigned start) : period_(period), cells_(cells), values_(cells * cells)
    {
        unsigned state = start;
        for (double& value : values_) {
            state = state * 1664525u + 1013904223u;
            value = static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
        }
    }
    double At(int x, int y) const
    {
        // Each lattice cell covers period / cells pixels. With period 64 and 16 cells, x = 6 gives
        // fx = 1.5, x0 = 1 and tx = smooth(0.5) = 0.5, halfway between lattice values 1 and 2.
        const double cell = static_cast<double>(period_) / cells_;
        const double fx = x / cell;
        const double fy = y / cell;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const double tx = smooth(fx - x0);
        const double ty = smooth(fy - y0);
        const double top = lerp(value(x0, y0), value(x0 + 1, y0), tx);
        const double bottom = lerp(value(x0, y0 + 1), value(x0 + 1, y0 + 1), tx);
        return lerp(top, bottom, ty);
    }

private:
    // Smoothstep, 3t² - 2t³: its slope is zero at both cell corners, so the noise shows no creases
    // along the lattice lines.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    // Lattice indexes wrap modulo cells, negative ones included, so x = period lands on index
    // cells, which wraps to 0, and the tile's edges meet seamlessly.
    double value(int x, int y) const { return values_[((y % cells_ + cells_) % cells_) * cells_ + (x % cells_ + cells_) % cells_]; }
    int period_;
    int cells_;
    std::vector<double> values_;
};

// Rounds a shaded channel to the nearest integer and clamps it to 0 to 255, since the shade
// factors can push a value past either end.
int Channel(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

// The frame bands: brushed blue with fine diagonal ridges; every term repeats within the tile.
Bitmap DrawFrameTile(int size)
{
    // Fixed seeds make the tile the same on every run; the two lattices differ in scale, 16 cells
    // for grain and 4 for broad cloud.
    const TiledNoise grain(size, 16, 7);
    const TiledNoise cloud(size, 4, 19);
    Bitmap tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The ridge completes exactly 8 cycles across the tile along x + y, so it repeats at
            // the tile's edges like the noise terms.
            const double ridge = std::sin(2 * M_PI * (x + y) * 8 / size);
            const double shade = 0.75 + 0.25 * cloud.At(x, y) + 0.08 * ridge + 0.1 * (grain.At(x, y) - 0.5);
            tile.SetPixel(x, y, GameColor(Channel(0x1A * shade), Channel(0x36 * shade), Channel(0x8C * shade)));
        }
    }
    return tile;
}

// The inner area: deep navy with a faint diamond lattice, dark enough for white labels.
Bitmap DrawBackgroundTile(int size)
{
    const TiledNoise cloud(size, 4, 31);
    const TiledNoise grain(size, 32, 43);
    Bitmap tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each sine is zero where x + y (or x - y) is a multiple of size / 4, for example
            // every 16 pixels in a 64-pixel tile, which traces the two families of diagonals.
            const double a = std::abs(std::sin(M_PI * (x + y) * 4 / size));
            const double b = std::abs(std::sin(M_PI * (x - y) * 4 / size));
            // Raising (1 - distance) to the sixth power keeps the brightening close to the lattice
            // lines: it is 1 on a line and falls to 0.5^6 ≈ 0.016 halfway between lines.
            const double lattice = std::pow(1 - std::min(a, b), 6);
            const double shade = 0.8 + 0.2 * cloud.At(x, y) + 0.06 * (grain.At(x, y) - 0.5) + 0.18 * lattice;
            tile.SetPixel(x, y, GameColor(Channel(0x0E * shade), Channel(0x1C * shade), Channel(0x4A * shade)));
        }
    }
    return tile;
}

Bitmap DrawIntro(const PictureRow& row)
{
    QImage image(row.width, row.height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The glow is centred a little above the middle and reaches 60% of the width, darkening
    // towards the corners.
    QRadialGradient glow(row.width / 2.0, row.height * 0.45, row.width * 0.6);
    glow.setColorAt(0, QColor(0x24, 0x4C, 0xB0));
    glow.setColorAt(1, QColor(0x08, 0x12, 0x3C));
    painter.fillRect(image.rect(), glow);
    // A hemicycle of seats behind the title, the two sides in the two camps' colours.
    const double cx = row.width / 2.0;
    const double base = row.height - 14.0;
    for (int ring = 0; ring < 4; ++ring) {
        // Four rings from radius 52 to 91 in steps of 13, with 13, 17, 21 and 25 seats.
        const double r = 52 + ring * 13;
        const int seats = 13 + ring * 4;
        for (int s = 0; s < seats; ++s) {
            const double a = M_PI - (s + 0.5) * M_PI / seats;
            // Seats are numbered from the left, since angles run from π down to 0. In the 13-seat
            // ring, s < 5.85 makes seats 0 to 5 red, s > 7.15 makes seats 8 to 12 blue, and seats
            // 6 and 7 are pale.
            const QColor seat = s < seats * 0.45 ? QColor(0xD8, 0x3C, 0x34) : (s > seats * 0.55 ? QColor(0x3C, 0x8C, 0xFF) : QColor(0xE8, 0xE8, 0xE0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(seat.red(), seat.green(), seat.blue(), 120));
            painter.drawEllipse(QPointF(cx + r * 1.35 * std::cos(a), base - r * std::sin(a)), 3.4, 3.4);
        }
    }
    painter.setPen(QPen(QColor(0xFF, 0xC8, 0x3A), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4, 4, row.width - 8, row.height - 8), 10, 10);
    QFont font = LabelFont(52);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString title = QString::fromUtf8(row.label);
    const double x = cx - metrics.horizontalAdvance(title) / 2;
    const double baseline = row.height * 0.52 + metrics.ascent() / 2 - 4;
    painter.setPen(QColor(0x04, 0x08, 0x20));
    painter.drawText(QPointF(x + 3, baseline + 3), title);
    painter.setPen(QColor(0xFF, 0xD4, 0x50));
    painter.drawText(QPointF(x, baseline), title);
    painter.setPen(QPen(QColor(0xFF, 0xC8, 0x3A), 1.5));
    painter.drawLine(QPointF(cx - 110, baseline + 12), QPointF(cx + 110, baseline + 12));
    painter.end();
    // Stars across the top, drawn as glyphs so they share the buttons' outline.
    QImage stars = TransparentLayer(row.width, row.height);
    // The stars go onto their own transparent layer, which is painted over the finished image with
    // a second painter, so only their drawn pixels change the picture.
    QPainter starPainter(&stars);
    // Five 18-pixel stars, 28 pixels apart, along a row 14 pixels from the top.
    for (int i = 0; i < 5; ++i)
        DrawGlyph(starPainter, "star", QRectF(cx - 70 + i * 28 - 9, 14, 18, 18), {});
    starPainter.end();
    QPainter over(&image);
    over.drawImage(0, 0, stars);
    over.end();
    // The image is Format_RGB32, so it goes straight into a Bitmap without keying.
    return FromOpaqueImage(image);
}

// A screen backdrop: a deep blue field with faint diagonal bands, a gold frame and, when the row
// has one, its label as a title in the upper part.
Bitmap DrawBackdrop(const PictureRow& row)
{
    QImage image(row.width, row.height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient field(0, 0, 0, row.height);
    field.setColorAt(0, QColor(0x10, 0x1C, 0x4C));
    field.setColorAt(1, QColor(0x04, 0x08, 0x1C));
    painter.fillRect(image.rect(), field);
    // Lines start at x = -height, so the slanted bands also cover the lower left corner; each one
    // rises one pixel per pixel across.
    painter.setPen(QPen(QColor(0x18, 0x28, 0x60), 6));
    for (int x = -row.height; x < row.width; x += 28)
        painter.drawLine(QPointF(x, row.height), QPointF(x + row.height, 0));
    // Pictures 300 or more pixels wide get a wider inset and a thicker frame, and their title is
    // larger and higher up.
    const double inset = row.width >= 300 ? 4 : 2;
    painter.setPen(QPen(QColor(0xFF, 0xC8, 0x3A), row.width >= 300 ? 2 : 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(inset, inset, row.width - 2 * inset, row.height - 2 * inset), 8, 8);
    const QString title = QString::fromUtf8(row.label);
    if (!title.isEmpty()) {
        const bool large = row.width >= 300;
        QFont font = LabelFont(large ? 44 : 20);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double x = row.width / 2.0 - metrics.horizontalAdvance(title) / 2;
        // A large title sits near the top fifth of the picture; a small one is centred vertically
        // and raised by 3 pixels.
        const double baseline = large ? row.height * 0.2 + metrics.ascent() / 2 : row.height / 2.0 + metrics.ascent() / 2 - 3;
        painter.setPen(QColor(0x04, 0x08, 0x20));
        painter.drawText(QPointF(x + 2, baseline + 2), title);
        painter.setPen(QColor(0xFF, 0xD4, 0x50));
        painter.drawText(QPointF(x, baseline), title);
    }
    painter.end();
    return FromOpaqueImage(image);
}

Bitmap DrawMasthead(const PictureRow& row)
{
    QImage image(row.width, row.height, QImage::Format_RGB32);
    image.fill(QColor(0xF3, 0xEF, 0xE4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(0x16, 0x16, 0x18);
    painter.setPen(QPen(ink, 2));
    // A thick rule with a thin one just inside it at the top, mirrored at the bottom, framing the
    // title band.
    painter.drawLine(QPointF(4, 3), QPointF(row.width - 4, 3));
    painter.setPen(QPen(ink, 1));
    painter.drawLine(QPointF(4, 6.5), QPointF(row.width - 4, 6.5));
    painter.drawLine(QPointF(4, row.height - 6.5), QPointF(row.width - 4, row.height - 6.5));
    painter.setPen(QPen(ink, 2));
    painter.drawLine(QPointF(4, row.height - 3), QPointF(row.width - 4, row.height - 3));
    QFont font(QString::fromStdString(SerifFontFamily()));
    font.setPixelSize(34);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString title = QString::fromUtf8(row.label);
    const double width = metrics.horizontalAdvance(title);
    painter.setPen(ink);
    painter.drawText(QPointF((row.width - width) / 2, row.height / 2.0 + metrics.ascent() / 2 - 5), title);
    // A small star either side of the name.
    for (double x : {(row.width - width) / 2 - 30, (row.width + width) / 2 + 12}) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between radius 9 and 4, starting straight up and stepping π/5,
            // which traces a five-pointed star. Each star's centre is 9 to the right of its x, so
            // the two stars sit 21 pixels from either end of the title.
            const double r = i % 2 == 0 ? 9 : 4;
            const double a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(x + 9 + r * std::cos(a), row.height / 2.0 + r * std::sin(a));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xA8, 0x1C, 0x1C));
        painter.drawPolygon(star);
    }
    painter.end();
    return FromOpaqueImage(image);
}

// The main screen's backdrop, and the picture the graph panel is cut from: a deep blue field
// with a faint diagonal weave, darker towards the edges; no key colour anywhere.
Bitmap DrawMainBackdrop(const PictureRow& row)
{
    QImage image(row.width, row.height, QImage::Format_RGB32);
    QPainter painter(&image);
    // The graph variant gets a slightly different glow; both variants share the same weave and
    // never contain key colour.
    const bool graph = std::string(row.glyph) == "graph_backdrop";
    QRadialGradient glow(row.width / 2.0, row.height * 0.4, row.width * 0.75);
    glow.setColorAt(0, graph ? QColor(0x10, 0x22, 0x50) : QColor(0x14, 0x28, 0x5C));
    glow.setColorAt(1, graph ? QColor(0x06, 0x0C, 0x28) : QColor(0x04, 0x08, 0x20));
    painter.fillRect(image.rect(), glow);
    painter.setPen(QPen(QColor(0x30, 0x48, 0x90, 40), 1));
    for (int d = -row.height; d < row.width; d += 12)
        painter.drawLine(d, 0, d + row.height, row.height);
    painter.end();
    return FromOpaqueImage(image);
}

// Crisp pixel pictures, drawn from rows of characters: each character names a colour; '.' is the
// picture's key.
Bitmap FromPixelRows(const std::vector<std::string>& rows, int key, const std::vector<std::pair<char, int>>& palette)
{
    // All rows must be as long as the first, or the picture could not be rectangular.
    for (const std::string& row : rows)
        if (row.size() != rows.front().size())
            throw std::invalid_argument("pixel rows of unequal length: " + row);
    Bitmap picture(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), key);
    for (size_t y = 0; y < rows.size(); ++y) {
        // A character missing from the palette, such as '.', leaves the pixel as it was built with
        // the key; if a character appeared twice in the palette, the later colour would win.
        for (size_t x = 0; x < rows[y].size(); ++x) {
            for (const auto& [name, color] : palette)
                if (rows[y][x] == name)
                    picture.SetPixel(static_cast<int>(x), static_cast<int>(y), color);
        }
    }
    return picture;
}

// Shared by the map marks and flags; 'k' is plain 0, the same value GameColor(0, 0, 0) gives.
const std::vector<std::pair<char, int>> kMarkPalette = {
    {'k', 0x000000},                    // outline: black, where the map's fills stop
    {'g', GameColor(0x9A, 0xA0, 0xAC)},  // steel
    {'l', GameColor(0xD8, 0xDC, 0xE4)},  // light steel
    {'y', GameColor(0xF0, 0xC0, 0x30)},  // gold
    {'h', GameColor(0xFF, 0xEC, 0x9C)},  // gold highlight
    {'d', GameColor(0xB0, 0x80, 0x18)},  // gold shade
    {'p', GameColor(0xEC, 0xEC, 0xE6)},  // ballot paper
    {'r', GameColor(0xD8, 0x20, 0x20)},  // red mark
    {'G', GameColor(0x20, 0xA0, 0x40)},  // green mark
    {'b', GameColor(0x1E, 0x4F, 0xD0)},  // flag blue
    {'B', GameColor(0x0E, 0x2A, 0x80)},  // flag blue shade
    {'R', GameColor(0xC8, 0x24, 0x24)},  // pennant red
    {'D', GameColor(0x78, 0x10, 0x10)},  // pennant shade
    {'s', GameColor(0xFF, 0xD8, 0x40)},  // star gold
    {'w', GameColor(0x50, 0x50, 0x58)},  // pole, dark side
    {'W', GameColor(0xC4, 0xC4, 0xC8)},  // pole, light side
};

Bitmap DrawLock()
{
    // A 9 by 12 padlock: a steel shackle over a gold body, outlined in 'k'.
    return FromPixelRows({"..kkkkk..",
                          ".klllllk.",
                          ".kgkkkgk.",
                          ".kgk.kgk.",
                          ".kgk.kgk.",
                          "kkkkkkkkk",
                          "kyhyyyydk",
                          "kyyykyydk",
                          "kyyykyydk",
                          "kyyyyyydk",
                          "kdddddddk",
                          ".kkkkkkk."},
                         KeyColor, kMarkPalette);
}

// A ballot box outline; the mark inside is either a red cross or an outlined check whose inside
// and the box's inside are the two areas the map paints white.
Bitmap DrawBallot(bool checked)
{
    // Both ballot forms are 16 by 16 with a one-pixel key margin: border on rows and columns 1 and
    // 14, paper from 2 to 13.
    constexpr int kSize = 16;
    std::vector<std::string> rows(kSize, std::string(kSize, '.'));
    for (int i = 1; i <= 14; ++i) {
        rows[1][i] = rows[14][i] = 'k';
        rows[i][1] = rows[i][14] = 'k';
    }
    for (int y = 2; y <= 13; ++y)
        for (int x = 2; x <= 13; ++x)
            rows[y][x] = 'p';
    if (!checked) {
        // Two diagonals, each two pixels wide, crossing between rows 4 and 11 inside the paper.
        for (int i = 4; i <= 11; ++i) {
            rows[i][i] = rows[i][i + 1] = 'r';
            rows[i][15 - i] = rows[i][14 - i] = 'r';
        }
        return FromPixelRows(rows, KeyColor, kMarkPalette);
    }
    // The check: pixels near its two strokes, then a black ring of their 4-neighbours, which
    // closes it for a 4-connected fill.
    const auto near = [](double px, double py, double ax, double ay, double bx, double by) {
        const double dx = bx - ax;
        const double dy = by - ay;
        // Projects the pixel onto the segment and clamps it to the ends: pixel (6, 10) on the
        // stroke from (4, 8) to (8, 12) gives t = 0.5 and distance 0, so it is part of the check.
        const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) <= 0.8;
    };
    std::vector<std::vector<bool>> check(kSize, std::vector<bool>(kSize, false));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            check[y][x] = near(x, y, 4, 8, 8, 12) || near(x, y, 8, 12, 12, 4);
    // The loop stays one pixel off the edge, so the neighbour lookups never leave the 16 by 16
    // grid.
    for (int y = 1; y < kSize - 1; ++y) {
        for (int x = 1; x < kSize - 1; ++x) {
            if (check[y][x]) {
                rows[y][x] = 'G';
                continue;
            }
            if (check[y - 1][x] || check[y + 1][x] || check[y][x - 1] || check[y][x + 1])
                rows[y][x] = 'k';
        }
    }
    return FromPixelRows(rows, KeyColor, kMarkPalette);
}

Bitmap DrawMapFlag(const PictureRow& row)
{
    // Only "flag_veep_red" gets the pennant; every other name gets the rectangular flag.
    const bool pennant = std::string(row.glyph) == "flag_veep_red";
    // The leader's flag is a field with a star; the running mate's a pennant. Pure white stays
    // outside: it is the key of the player-picture strip.
    const std::vector<std::string> flag = {
        ".ss..............",
        ".ss..............",
        ".wWBBBBBBBBBBBBB.",
        ".wWbbbbbbbbbbbbB.",
        ".wWbbbbbsbbbbbbB.",
        ".wWbbbbsssbbbbbB.",
        ".wWbbssssssbbbbB.",
        ".wWbbbssssbbbbbB.",
        ".wWbbbsbbsbbbbbB.",
        ".wWbbbbbbbbbbbbB.",
        ".wWRRRRRRRRRRRRD.",
        ".wWRRRRRRRRRRRRD.",
        ".wWDDDDDDDDDDDDD.",
    };
    const std::vector<std::string> flagPennant = {
        ".ss..............",
        ".ss..............",
        ".wWDD............",
        ".wWRRDD..........",
        ".wWRRRRDD........",
        ".wWRRsRRRRDD.....",
        ".wWRsssRRRRRDD...",
        ".wWRRsRRRRRRRRDD.",
        ".wWRRRRRRRRRDD...",
        ".wWRRRRRRRDD.....",
        ".wWRRRRRDD.......",
        ".wWRRRDD.........",
        ".wWRDD...........",
    };
    std::vector<std::string> rows = pennant ? flagPennant : flag;
    // Pole-only rows are added until there are height - 1 rows; when height - 1 is no more than
    // the 13 drawn rows, nothing is added, and the picture ends up 14 rows high anyway.
    while (static_cast<int>(rows.size()) < row.height - 1)
        rows.push_back(".wW..............");
    // The last row is left all key, so the picture always ends in a blank row below the pole.
    rows.push_back(".................");
    return FromPixelRows(rows, FlagKeyColor, kMarkPalette);
}

}  // namespace

Bitmap DrawPicture(const PictureRow& row)
{
    // Buttons, tiles, banners and map pictures all come back as Bitmaps; each glyph name that
    // matches no special case falls to the last drawer in its branch.
    switch (row.look) {
    case Look::ButtonOff:
        return DrawButton(row, false);
    case Look::ButtonOn:
        return DrawButton(row, true);
    case Look::Blank:
        return Bitmap(row.width, row.height, KeyColor);
    case Look::Tile:
        // Tiles are square and use the row's width as their side; any glyph but "frame" gives the
        // background tile.
        return std::string(row.glyph) == "frame" ? DrawFrameTile(row.width) : DrawBackgroundTile(row.width);
    case Look::Banner:
        if (std::string(row.glyph) == "main_backdrop" || std::string(row.glyph) == "graph_backdrop")
            return DrawMainBackdrop(row);
        if (std::string(row.glyph) == "backdrop")
            return DrawBackdrop(row);
        return std::string(row.glyph) == "intro" ? DrawIntro(row) : DrawMasthead(row);
    case Look::MapFlag:
        return DrawMapFlag(row);
    case Look::MapMark: {
        const std::string glyph = row.glyph;
        if (glyph == "lock")
            return DrawLock();
        return DrawBallot(glyph == "ballot_checkmark");
    }
    // Cursor rows have alpha and are drawn by DrawCursor, so this case falls through to the throw.
    case Look::Cursor:
        break;
    }
    throw std::invalid_argument(std::string("not a picture row: ") + row.path);
}

// Draws on a transparent layer and returns it with its alpha kept, unlike the Bitmap drawers.
QImage DrawCursor(const PictureRow& row)
{
    const std::string glyph = row.glyph;
    QImage image = TransparentLayer(row.width, row.height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF arrow;
    arrow << QPointF(1, 1) << QPointF(1, 21) << QPointF(6, 16.5) << QPointF(9.5, 24.5) << QPointF(13, 23)
          << QPointF(9.5, 15.5) << QPointF(16, 15.5);
    // Appending the first point closes the outline, so every stroke below traces a closed arrow.
    arrow.append(arrow.front());
    // Yellow for "neon_arrow_on2", green for "to_neon" and cyan for every other name.
    const QColor neon = glyph == "neon_arrow_on2" ? QColor(0xFF, 0xD0, 0x40)
                        : glyph == "to_neon"       ? QColor(0x60, 0xF0, 0x80)
                                                   : QColor(0x3C, 0xE0, 0xFF);
    // The glow: wide, faint strokes under the line.
    for (int width : {6, 4}) {
        // The wider stroke is fainter (alpha 50 at width 6, 90 at width 4), so the glow fades
        // outwards from the line.
        painter.setPen(QPen(QColor(neon.red(), neon.green(), neon.blue(), width == 6 ? 50 : 90), width, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(arrow);
    }
    painter.setPen(QPen(neon, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A translucent dark fill inside the neon line keeps the arrow readable on bright screens.
    painter.setBrush(glyph == "neon_arrow_on2" ? QColor(0x22, 0x30, 0x70, 240) : QColor(0x0C, 0x16, 0x40, 235));
    painter.drawPolygon(arrow);
    if (glyph == "neon_arrow_on2") {
        // A spark beside the tip tells that the thing under the pointer can be clicked.
        painter.setPen(QPen(neon, 1.4, Qt::SolidLine, Qt::RoundCap));
        // Four diagonal rays at 45, 135, 225 and 315 degrees from 2 to 5 pixels around (21, 7);
        // the four lines after them add the straight rays.
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + i * M_PI / 2;
            painter.drawLine(QPointF(21 + 2 * std::cos(a), 7 + 2 * std::sin(a)), QPointF(21 + 5 * std::cos(a), 7 + 5 * std::sin(a)));
        }
        painter.drawLine(QPointF(21, 1.5), QPointF(21, 4));
        painter.drawLine(QPointF(21, 10), QPointF(21, 12.5));
        painter.drawLine(QPointF(15.5, 7), QPointF(18, 7));
        painter.drawLine(QPointF(24, 7), QPointF(26.5, 7));
    }
    if (glyph == "to_neon") {
        // A ring with an arrow: the pointer of a move to somewhere.
        painter.setPen(QPen(neon, 1.8));
        painter.setBrush(QColor(0x0C, 0x16, 0x40, 220));
        // A ring of radius 7 at (22, 22) with a right-pointing arrow inside it, drawn over the
        // arrow's lower right.
        painter.drawEllipse(QPointF(22, 22), 7, 7);
        painter.drawLine(QPointF(18.5, 22), QPointF(25.5, 22));
        painter.drawLine(QPointF(23, 19.2), QPointF(25.8, 22));
        painter.drawLine(QPointF(23, 24.8), QPointF(25.8, 22));
    }
    painter.end();
    return image;
}

}  // namespace artwork
