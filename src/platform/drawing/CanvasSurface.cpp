/*
 * Adapts the engine's DrawingSurface calls to a platform Bitmap. Rectangles, lines and border
 * fills go through the bitmap's own Canvas with a temporary one-pixel solid pen or solid brush.
 * Each call restores the saved pen or brush afterwards, so screen code sees its canvas settings
 * unchanged. Picture copies read util-bitmap pixels and write them one by one to the target.
 */
#include "platform/drawing/CanvasSurface.h"

#include <algorithm>

#include "platform/drawing/Canvas.h"
#include "util/Bitmap.h"

namespace platform {

void CanvasSurface::DrawRectangle(const PixelRect& rect, int penColor, int brushColor)
{
    // A rectangle with no width or height draws nothing, not even the outline.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    Canvas& canvas = target_.canvas();
    const Pen oldPen = canvas.pen;
    const Brush oldBrush = canvas.brush;
    // The engine passes plain ints, so colours are masked to 24 bits. The far corner is left +
    // width, top + height, which Rectangle excludes: a 3x2 rect at (1, 1) covers columns 1 to 3
    // and rows 1 and 2.
    canvas.pen = Pen{static_cast<TColor>(penColor & 0xFFFFFF), 1, PenStyle::Solid};
    canvas.brush.color = static_cast<TColor>(brushColor & 0xFFFFFF);
    canvas.brush.style = BrushStyle::Solid;
    canvas.Rectangle(rect.left, rect.top, rect.left + rect.width, rect.top + rect.height);
    canvas.pen = oldPen;
    canvas.brush = oldBrush;
}

void CanvasSurface::DrawLine(int x0, int y0, int x1, int y1, int penColor)
{
    Canvas& canvas = target_.canvas();
    const Pen oldPen = canvas.pen;
    canvas.pen = Pen{static_cast<TColor>(penColor & 0xFFFFFF), 1, PenStyle::Solid};
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    canvas.pen = oldPen;
}

void CanvasSurface::FloodFillToBorder(int x, int y, int borderColor, int fillColor)
{
    Canvas& canvas = target_.canvas();
    const Brush oldBrush = canvas.brush;
    canvas.brush.color = static_cast<TColor>(fillColor & 0xFFFFFF);
    canvas.brush.style = BrushStyle::Solid;
    // Border mode paints the solid fill colour over the connected area bounded by borderColor.
    canvas.FloodFill(x, y, static_cast<TColor>(borderColor & 0xFFFFFF), FillMode::Border);
    canvas.brush = oldBrush;
}

void CanvasSurface::CopyPicture(const ::Bitmap& source, const PixelRect& from, int x, int y)
{
    copy(source, from, x, y, false);
}

void CanvasSurface::CopyPictureKeyed(const ::Bitmap& source, const PixelRect& from, int x, int y)
{
    copy(source, from, x, y, true);
}

void CanvasSurface::copy(const ::Bitmap& source, const PixelRect& from, int x, int y, bool keyed)
{
    // Clipped to the source rectangle, the source and the target, as the engine's own copy.
    for (int row = 0; row < from.height; ++row) {
        const int sy = from.top + row;
        const int ty = y + row;
        // Only rows or pixels that fall outside either picture are skipped, so a copy hanging off
        // an edge still draws its visible part.
        if (sy < 0 || sy >= source.Height() || ty < 0 || ty >= target_.Height())
            continue;
        for (int col = 0; col < from.width; ++col) {
            const int sx = from.left + col;
            const int tx = x + col;
            if (sx < 0 || sx >= source.Width() || tx < 0 || tx >= target_.Width())
                continue;
            const int colour = source.GetPixel(sx, sy);
            // Keyed copies always treat util White as the key, whatever transparent colour the
            // platform target holds.
            if (keyed && colour == ::Bitmap::White)
                continue;
            target_.SetPixel(tx, ty, static_cast<TColor>(colour));
        }
    }
}

}  // namespace platform
