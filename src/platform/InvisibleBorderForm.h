#pragma once
// The drag outline: a borderless window, always on top, whose window region is a one-pixel frame,
// so the user sees a dotted blue outline and everything inside it stays visible and clickable.

#include <QRegion>

#include "platform/drawing/Bitmap.h"
#include "platform/Form.h"

namespace platform {

class TinvisibleBorderForm : public Form {
public:
    TinvisibleBorderForm();

    // The frame region for the current size, applied as the window's mask.
    void SetFrameRegion();
    const QRegion& FrameRegion() const { return frameRegion_; }

protected:
    void onPaint(QPainter& painter) override;

private:
    Bitmap buffer_;
    QRegion frameRegion_;
};

}  // namespace platform
