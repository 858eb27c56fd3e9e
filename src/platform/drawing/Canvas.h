#pragma once
// Drawing on a picture with a persistent pen, brush and font, by the rules the screens rely on:
// a rectangle (x1, y1)-(x2, y2) covers x1..x2-1 and y1..y2-1; a line stops before its end point;
// text out puts the top of the text cell at y; shapes are not antialiased; text is, except on a
// keyed picture; a hatch paints only its lines; patterns tile from the canvas origin.

#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

#include "platform/drawing/Colors.h"
#include "platform/drawing/Fonts.h"

class QPainter;

namespace platform {

class Bitmap;

enum class PenStyle { Solid, Dot, Clear };
enum class BrushStyle { Solid, Clear, FDiagonal, Pattern };
enum class FillMode { Border, Surface };

struct Pen {
    TColor color = colors::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
};

struct Brush {
    TColor color = colors::White;
    BrushStyle style = BrushStyle::Solid;
    QImage pattern;  // the tile of BrushStyle::Pattern

    void SetPattern(const Bitmap& tile);
    void ClearPattern();
};

class Canvas {
public:
    explicit Canvas(Bitmap& target) : target_(target) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Pen pen;
    Brush brush;
    FontSpec font;  // a new canvas: "MS Sans Serif" 8, black

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(int x1, int y1, int x2, int y2);
    // A one-pixel frame in the brush colour.
    void FrameRect(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Polygon(const std::vector<QPoint>& points);
    void Polyline(const std::vector<QPoint>& points);

    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    // The whole picture at (x, y), keyed when its Transparent flag is set.
    void Draw(int x, int y, const Bitmap& picture);
    void DrawKeyed(int x, int y, const QImage& picture, bool keyed, TColor key);
    void StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& picture);
    // Copies a rectangle of another picture (left, top, right, bottom excluded).
    void CopyRect(int x1, int y1, int x2, int y2, const Bitmap& source, int sx1, int sy1, int sx2, int sy2);

    // Paints the brush over the 4-connected area at (x, y): Border, the pixels that are not
    // `color`; Surface, the pixels of `color`. Uses the util bitmap's one flood fill.
    void FloodFill(int x, int y, TColor color, FillMode mode);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

private:
    void setupPen(QPainter& painter) const;
    void fillArea(const std::vector<unsigned char>& mask, int left, int top, int right, int bottom);
    void thinLine(QPoint from, QPoint to);

    Bitmap& target_;
    QPoint penPos_;
};

}  // namespace platform
