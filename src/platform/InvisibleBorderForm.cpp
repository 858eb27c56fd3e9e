/*
 * Shows the drag outline: SetFrameRegion masks the window to a hollow frame of its current size,
 * and each paint draws a dotted rectangle into the buffer and copies it to the screen.
 */
#include "platform/InvisibleBorderForm.h"

#include <QPainter>

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Regions.h"

namespace platform {

TinvisibleBorderForm::TinvisibleBorderForm()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    Canvas& canvas = buffer_.canvas();
    // A clear brush leaves the inside unfilled, so only the pen's dotted outline is drawn.
    canvas.brush.style = BrushStyle::Clear;
    canvas.pen = Pen{colors::Blue, 1, PenStyle::Dot};
}

void TinvisibleBorderForm::SetFrameRegion()
{
    frameRegion_ = HollowFrameRegion(width(), height());
    setMask(frameRegion_);
}

void TinvisibleBorderForm::onPaint(QPainter& painter)
{
    buffer_.SetSize(width(), height());
    buffer_.Image().fill(ToQRgb(colors::White));
    buffer_.canvas().Rectangle(0, 0, width(), height());
    painter.drawImage(0, 0, buffer_.Image());
}

}  // namespace platform
