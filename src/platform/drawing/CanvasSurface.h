#pragma once
// The engine's drawing interface over a screen picture, so the engine's player graphics draw on a
// screen's picture by the same pixel rules as on its own pictures in memory.

#include "platform/drawing/Bitmap.h"
#include "util/Drawing.h"

namespace platform {

class CanvasSurface : public DrawingSurface {
public:
    explicit CanvasSurface(Bitmap& target) : target_(target) {}

    void DrawRectangle(const PixelRect& rect, int penColor, int brushColor) override;
    void DrawLine(int x0, int y0, int x1, int y1, int penColor) override;
    void FloodFillToBorder(int x, int y, int borderColor, int fillColor) override;
    void CopyPicture(const ::Bitmap& source, const PixelRect& from, int x, int y) override;
    void CopyPictureKeyed(const ::Bitmap& source, const PixelRect& from, int x, int y) override;

private:
    void copy(const ::Bitmap& source, const PixelRect& from, int x, int y, bool keyed);

    Bitmap& target_;
};

}  // namespace platform
