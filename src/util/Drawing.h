#pragma once
// The few drawing operations the engine paints with (players' flags, copies from the strip of
// player pictures), so the engine draws on a plain picture in memory and on a screen's canvas
// alike. Every implementation follows the same pixel rules: a rectangle's right and bottom edges
// are excluded, a line leaves out its end point.
//
// Colours are the game's colour integers (red in bits 0-7, green 8-15, blue 16-23).

class Bitmap;
struct PixelRect;

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // The outline of the rectangle (its outermost pixels inside the excluded edges) in the pen
    // colour, the pixels inside it in the brush colour. An empty rectangle draws nothing.
    virtual void DrawRectangle(const PixelRect& rect, int penColor, int brushColor) = 0;
    // A one-pixel line from (x0, y0) towards (x1, y1), the end point itself not drawn.
    virtual void DrawLine(int x0, int y0, int x1, int y1, int penColor) = 0;
    // Paints with fillColor the 4-connected area around (x, y) up to pixels of the border colour;
    // nothing when (x, y) is of the border colour.
    virtual void FloodFillToBorder(int x, int y, int borderColor, int fillColor) = 0;
    // Copies the source's rectangle with its top-left corner at (x, y), clipped to both pictures;
    // the keyed copy leaves the target's pixels where the source is white (0xFFFFFF).
    virtual void CopyPicture(const Bitmap& source, const PixelRect& from, int x, int y) = 0;
    virtual void CopyPictureKeyed(const Bitmap& source, const PixelRect& from, int x, int y) = 0;

protected:
    DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = default;
    DrawingSurface(DrawingSurface&&) = default;
    DrawingSurface& operator=(const DrawingSurface&) = default;
    DrawingSurface& operator=(DrawingSurface&&) = default;
};
