/*
 * Draws a copied Bitmap as a child control and turns a left press followed by a left release
 * inside the control into OnClick. The pressed_ flag links the two events.
 */
#include "platform/PictureControl.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

#include "platform/drawing/Canvas.h"
#include "platform/Cursors.h"

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setCursor(CursorForNumber(cursorNumber_));
}

void PictureControl::SetPicture(const Bitmap& picture)
{
    picture_.Assign(picture);
    resize(picture_.Width(), picture_.Height());
    update();
}

void PictureControl::SetCursorNumber(int number)
{
    cursorNumber_ = number;
    setCursor(CursorForNumber(number));
}

void PictureControl::paintEvent(QPaintEvent*)
{
    // Keyed pixels let the parent's painting show through.
    QImage face(size(), QImage::Format_ARGB32);
    face.fill(Qt::transparent);
    const TColor key = picture_.TransparentColor();
    // Only the overlap of control and picture is copied; any rest of the control stays
    // transparent.
    for (int y = 0; y < std::min(face.height(), picture_.Height()); ++y)
        for (int x = 0; x < std::min(face.width(), picture_.Width()); ++x) {
            const TColor pixel = picture_.Pixel(x, y);
            // With Transparent off, every pixel is drawn, even those of the key colour.
            if (!picture_.Transparent || pixel != key)
                face.setPixel(x, y, ToQRgb(pixel));
        }
    QPainter painter(this);
    painter.drawImage(0, 0, face);
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the control, or one without a left press before it, clears the flag but
    // does not click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && OnClick)
        OnClick();
}

}  // namespace platform
