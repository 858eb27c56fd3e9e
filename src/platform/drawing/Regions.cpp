/*
 * Builds QRegions for shape outlines: odd-even polygons, rounded rectangles flattened to a
 * polygon, and a one-pixel hollow frame.
 */
#include "platform/drawing/Regions.h"

#include <QPainterPath>
#include <QPolygon>

namespace platform {

QRegion PolygonRegion(const std::vector<QPoint>& points)
{
    return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
}

QRegion RoundedRectRegion(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    QPainterPath path;
    // Here x2 - x1 and y2 - y1 are the rectangle's width and height, and the radii are half the
    // corner sizes.
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), cornerWidth / 2.0, cornerHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill);
}

QRegion HollowFrameRegion(int width, int height)
{
    const QRegion outer(0, 0, width, height);
    // A side of 2 or less leaves no interior, so the full rectangle is returned; 2x5 gives the
    // whole 2x5.
    if (width <= 2 || height <= 2)
        return outer;
    return outer.subtracted(QRegion(1, 1, width - 2, height - 2));
}

}  // namespace platform
