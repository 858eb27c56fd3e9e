#pragma once
// Window shapes, applied to a form with setMask.

#include <QPoint>
#include <QRegion>
#include <vector>

namespace platform {

// The polygon's inside by the odd-even rule.
QRegion PolygonRegion(const std::vector<QPoint>& points);
// The rectangle (x1, y1)-(x2, y2) with corners rounded by ellipses of cornerWidth by cornerHeight.
QRegion RoundedRectRegion(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
// (0, 0, width, height) minus (1, 1, width - 1, height - 1): a one-pixel frame.
QRegion HollowFrameRegion(int width, int height);

}  // namespace platform
