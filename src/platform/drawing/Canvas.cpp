/*
 * Implements Canvas drawing onto its bitmap's QImage. Thin lines, keyed draws, hatches, pattern
 * fills of masks and flood fills go pixel by pixel through Bitmap::SetPixel, which drops
 * off-picture points. Thick lines, solid fills, frames, rounded rectangles, polygons, text and
 * copies open a QPainter on the image for the one call. The pen position persists across MoveTo,
 * LineTo and Polyline. Rectangle arguments go through spanRect, so corners may come in any order.
 */
#include "platform/drawing/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

#include "platform/drawing/Bitmap.h"
#include "util/Bitmap.h"

namespace platform {

namespace {
// The forward-diagonal hatch: one line every 8 pixels running down to the right.
bool onHatchLine(int x, int y)
{
    // Masking with 7 gives (x - y) mod 8 even for negative differences: (3, 11) gives -8 & 7 = 0,
    // on a line, while (4, 1) gives 3.
    return ((x - y) & 7) == 0;
}

QRect spanRect(int x1, int y1, int x2, int y2)
{
    // Orders the corners and excludes the far edge: (10, 5)-(2, 1) gives left 2, top 1, right 9,
    // bottom 4, an 8x4 rect. Equal coordinates give an empty rect.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

QBrush qtBrush(const Brush& brush)
{
    switch (brush.style) {
    case BrushStyle::Solid:
        return QBrush(ToQColor(brush.color));
    case BrushStyle::FDiagonal:
        return QBrush(ToQColor(brush.color), Qt::FDiagPattern);
    case BrushStyle::Pattern:
        // A Pattern brush with no tile falls back to a solid brush of its colour, as fillArea
        // does.
        return brush.pattern.isNull() ? QBrush(ToQColor(brush.color)) : QBrush(brush.pattern);
    case BrushStyle::Clear:
        break;
    }
    // Clear, and any value outside the listed cases, paints nothing.
    return Qt::NoBrush;
}
}  // namespace

void Brush::SetPattern(const Bitmap& tile)
{
    // The tile's pixels are copied, so later drawing on the tile bitmap does not change the brush.
    pattern = tile.Image().copy();
    style = BrushStyle::Pattern;
}

void Brush::ClearPattern()
{
    pattern = QImage();
    // Only a Pattern brush falls back to Solid; a brush in any other style keeps it.
    if (style == BrushStyle::Pattern)
        style = BrushStyle::Solid;
}

void Canvas::setupPen(QPainter& painter) const
{
    if (pen.style == PenStyle::Clear) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen qpen(ToQColor(pen.color));
    // Widths below 1 are drawn as 1. Flat caps stop the stroke at its end points instead of
    // extending past them.
    qpen.setWidth(std::max(1, pen.width));
    qpen.setStyle(pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(qpen);
}

void Canvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

// A one-pixel line by Bresenham's rule, leaving out the end point; a dotted pen sets every other
// pixel.
void Canvas::thinLine(QPoint from, QPoint to)
{
    // Bresenham with dy stored negative, stepping x, y or both per pixel. Example (0,0)->(3,1): dx
    // 3, dy -1, err 2; pixels (0,0), (1,0) and (2,1) are set, and the loop stops on (3,1) without
    // setting it.
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    while (x != to.x() || y != to.y()) {
        // step counts pixels from the start point, so a dotted pen sets the first, third, fifth
        // and so on. LineTo never calls this with a Clear pen.
        if (pen.style == PenStyle::Solid || step % 2 == 0)
            target_.SetPixel(x, y, pen.color);
        ++step;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Canvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (pen.style != PenStyle::Clear) {
        // Widths of 1 or less use the pixel routine, which leaves out the end point; wider pens go
        // through QPainter.
        if (pen.width <= 1) {
            thinLine(penPos_, to);
        } else {
            QPainter painter(&target_.Image());
            setupPen(painter);
            painter.drawLine(penPos_, to);
        }
    }
    // The position moves even under a Clear pen, so the next LineTo starts here.
    penPos_ = to;
}

void Canvas::fillArea(const std::vector<unsigned char>& mask, int left, int top, int right, int bottom)
{
    // mask covers [left, right) x [top, bottom), row by row.
    const int width = right - left;
    const QImage& tile = brush.pattern;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The mask is row-major over the given bounds: pixel (x, y) is at (y - top) * width +
            // (x - left).
            if (!mask[static_cast<size_t>(y - top) * width + (x - left)])
                continue;
            switch (brush.style) {
            case BrushStyle::Solid:
                target_.SetPixel(x, y, brush.color);
                break;
            case BrushStyle::FDiagonal:
                if (onHatchLine(x, y))
                    target_.SetPixel(x, y, brush.color);
                break;
            case BrushStyle::Pattern:
                if (tile.isNull())
                    target_.SetPixel(x, y, brush.color);
                else
                    target_.SetPixel(x, y, FromQRgb(tile.pixel(x % tile.width(), y % tile.height())));
                break;
            case BrushStyle::Clear:
                // A Clear brush paints nothing, so the whole fill stops at once.
                return;
            }
        }
    }
}

void Canvas::FillRect(int x1, int y1, int x2, int y2)
{
    const QRect area = spanRect(x1, y1, x2, y2).intersected(target_.Image().rect());
    if (area.isEmpty() || brush.style == BrushStyle::Clear)
        return;
    // The hatch is painted per pixel by onHatchLine, so it lies on the same fixed 8-pixel grid as
    // the hatch of FloodFill.
    if (brush.style == BrushStyle::FDiagonal) {
        std::vector<unsigned char> mask(static_cast<size_t>(area.width()) * area.height(), 1);
        // Adding 1 to right() and bottom() turns QRect's inclusive edges into the exclusive bounds
        // fillArea expects.
        fillArea(mask, area.left(), area.top(), area.right() + 1, area.bottom() + 1);
        return;
    }
    QPainter painter(&target_.Image());
    // Brush origin (0, 0) anchors pattern tiles to the canvas origin, as fillArea does.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(area, qtBrush(brush));
}

void Canvas::FrameRect(int x1, int y1, int x2, int y2)
{
    const QRect r = spanRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    QPainter painter(&target_.Image());
    const QColor c = ToQColor(brush.color);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect r = spanRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    // The brush fill goes first, and the outline is drawn over its edge pixels.
    FillRect(x1, y1, x2, y2);
    if (pen.style == PenStyle::Clear)
        return;
    QPainter painter(&target_.Image());
    setupPen(painter);
    painter.setBrush(Qt::NoBrush);
    // Shrinking width and height by one keeps a one-pixel outline inside the excluded edges:
    // (0,0)-(10,10) outlines columns 0 through 9.
    painter.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    const QRect r = spanRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    QPainter painter(&target_.Image());
    setupPen(painter);
    painter.setBrushOrigin(0, 0);
    painter.setBrush(qtBrush(brush));
    // Qt takes corner radii, so the given corner ellipse width and height are halved.
    painter.drawRoundedRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), cornerWidth / 2.0, cornerHeight / 2.0);
}

void Canvas::Polygon(const std::vector<QPoint>& points)
{
    if (points.empty())
        return;
    QPainter painter(&target_.Image());
    setupPen(painter);
    painter.setBrushOrigin(0, 0);
    painter.setBrush(qtBrush(brush));
    // Odd-even filling leaves the overlaps of a self-intersecting polygon unfilled.
    painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
}

void Canvas::Polyline(const std::vector<QPoint>& points)
{
    if (points.empty())
        return;
    MoveTo(points.front().x(), points.front().y());
    // Going through LineTo means each segment leaves out its end point and the pen ends at the
    // last point. A single point only moves the pen.
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

void Canvas::TextOut(int x, int y, const std::string& text)
{
    // Glyphs are antialiased only on an unkeyed target, so a keyed picture gets no blended edge
    // pixels near the key colour.
    const QFont qfont = MakeQFont(font, !target_.Transparent);
    const QFontMetrics metrics(qfont);
    const QString qtext = QString::fromStdString(text);
    QPainter painter(&target_.Image());
    // Only a Solid brush paints a background box of the text's advance and line height; any other
    // style leaves the pixels behind the text.
    if (brush.style == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()), ToQColor(brush.color));
    painter.setFont(qfont);
    painter.setPen(ToQColor(font.color));
    // drawText places text by its baseline, so adding the ascent puts the top of the text cell at
    // y.
    painter.drawText(x, y + metrics.ascent(), qtext);
}

int Canvas::TextWidth(const std::string& text) const
{
    // Measures through the replaceable CurrentTextMeasure, whereas TextOut sizes its background
    // with Qt metrics.
    return CurrentTextMeasure().TextWidth(text, font);
}

int Canvas::TextHeight(const std::string& text) const
{
    return CurrentTextMeasure().TextHeight(text, font);
}

void Canvas::Draw(int x, int y, const Bitmap& picture)
{
    DrawKeyed(x, y, picture.Image(), picture.Transparent, picture.TransparentColor());
}

void Canvas::DrawKeyed(int x, int y, const QImage& picture, bool keyed, TColor key)
{
    if (picture.isNull())
        return;
    if (!keyed) {
        QPainter painter(&target_.Image());
        painter.drawImage(x, y, picture);
        return;
    }
    // Other formats are converted first so that scan lines can be read as QRgb words.
    const QImage source = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // Alpha is masked off both sides, so the comparison is on colour alone.
    const QRgb keyRgb = ToQRgb(key) & 0xFFFFFF;
    for (int sy = 0; sy < source.height(); ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int sx = 0; sx < source.width(); ++sx)
            if ((row[sx] & 0xFFFFFF) != keyRgb)
                target_.SetPixel(x + sx, y + sy, FromQRgb(row[sx]));
    }
}

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& picture)
{
    const QRect r = spanRect(x1, y1, x2, y2);
    if (r.isEmpty() || picture.Image().isNull())
        return;
    const QImage copy = picture.Image().copy();  // the picture may be this canvas's own
    QPainter painter(&target_.Image());
    painter.drawImage(r, copy);
}

void Canvas::CopyRect(int x1, int y1, int x2, int y2, const Bitmap& source, int sx1, int sy1, int sx2, int sy2)
{
    const QRect to = spanRect(x1, y1, x2, y2);
    const QRect from = spanRect(sx1, sy1, sx2, sy2);
    if (to.isEmpty() || from.isEmpty())
        return;
    // The source part is copied before painting, so source and target may be the same bitmap.
    // drawImage scales the part when the two rectangles differ in size.
    const QImage part = source.Image().copy(from);
    QPainter painter(&target_.Image());
    painter.drawImage(to, part);
}

void Canvas::FloodFill(int x, int y, TColor color, FillMode mode)
{
    const int width = target_.Width();
    const int height = target_.Height();
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // The area is found on a two-colour copy by the util bitmap's fill, then the brush is laid
    // over exactly that area, so hatches and patterns stay inside it.
    constexpr int outside = 0x000000;
    constexpr int inside = 0xFFFFFF;
    constexpr int marked = 0x808080;
    const TColor wanted = color & 0xFFFFFF;
    ::Bitmap area(width, height, outside);
    const QImage& image = target_.Image();
    for (int py = 0; py < height; ++py) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(py));
        for (int px = 0; px < width; ++px) {
            if (FromQRgb(row[px]) == wanted)
                area.SetPixel(px, py, inside);
        }
    }
    // The util fill repaints the area it reaches in the grey marked colour, which neither of the
    // other two colours equals, so the mask below picks out exactly that area.
    if (mode == FillMode::Border)
        area.FloodFill(x, y, inside, FloodMode::Border, marked);
    else
        area.FloodFill(x, y, inside, FloodMode::Surface, marked);
    std::vector<unsigned char> mask(static_cast<size_t>(width) * height, 0);
    const auto& pixels = area.Pixels();
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = pixels[i] == marked ? 1 : 0;
    // The mask spans the whole picture, so fillArea lays the brush, hatch or tile over the marked
    // pixels only.
    fillArea(mask, 0, 0, width, height);
}

TColor Canvas::Pixel(int x, int y) const
{
    return target_.Pixel(x, y);
}

void Canvas::SetPixel(int x, int y, TColor color)
{
    target_.SetPixel(x, y, color);
}

}  // namespace platform
