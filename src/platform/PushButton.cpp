/*
 * Renders the face through paintFace into a Bitmap of the button's current size on each paint,
 * then copies that bitmap to the widget. Enter, leave and resize events are forwarded to empty
 * virtual hooks that subclasses override.
 */
#include "platform/PushButton.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/drawing/Canvas.h"

namespace platform {

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the face covers the whole button: nothing is erased
    // The clicked signal reaches OnClick only if a hook is set at the time of the click.
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

PushButton::~PushButton() = default;

void PushButton::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    update();
}

void PushButton::SetRegion(const QRegion& region)
{
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
    update();
}

void PushButton::paintFace(Canvas& canvas, const QRect& rect, ButtonState)
{
    canvas.brush.color = FromQRgb(palette().color(QPalette::Button).rgb());
    // The default face only fills the whole rect with the palette's button colour; the state is
    // ignored.
    canvas.FillRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
}

void PushButton::paintEvent(QPaintEvent*)
{
    surface_.SetSize(width(), height());
    paintFace(surface_.canvas(), rect(), State());
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}

void PushButton::enterEvent(QEnterEvent*)
{
    onEnter();
}

void PushButton::leaveEvent(QEvent*)
{
    onLeave();
}

void PushButton::resizeEvent(QResizeEvent* event)
{
    // The base resize runs first, so onResize sees the new size.
    QPushButton::resizeEvent(event);
    onResize();
}

}  // namespace platform
