/*
 * A push button whose face is composed off-screen. paintFace sizes the work bitmap to the widget
 * and has DrawButton paint into it: the frame, the back colour, the stretched background picture,
 * the centred icon and the caption. The finished face is then copied onto the canvas it was given.
 * Each setter stores its value and calls update to schedule a repaint. With hover_ set, entering
 * swaps the back colour for the hover colour and leaving puts the saved colour back. With Rounded
 * set, each resize clips the button to a rounded region.
 */
#include "screens/toolkit/ImageButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Regions.h"

using platform::BrushStyle;
using platform::Canvas;

namespace {
// Key colour of the background picture: its pixels in this colour are left out when the picture is
// drawn.
constexpr TColor Magenta = 0xFF00FF;

// One line of caption, centred both ways in the area, tabs expanded every four average character
// widths. The shadow copies use the same stops, so a shadow always lines up with its text.
void drawCentredCaption(platform::Bitmap& target, const QRect& area, const std::string& caption, const FontSpec& font,
                        TColor color)
{
    const QFont qfont = MakeQFont(font, !target.Transparent);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // For example, an average character width of 7 puts tab stops every 28 pixels.
    option.setTabStopDistance(4.0 * QFontMetrics(qfont).averageCharWidth());
    QPainter painter(&target.Image());
    painter.setFont(qfont);
    painter.setPen(ToQColor(color));
    painter.drawText(QRectF(area), QString::fromStdString(caption), option);
}
}  // namespace

TImageButton::TImageButton(QWidget* owner)
    : platform::PushButton(owner),
      work_(std::make_unique<platform::Bitmap>()),
      backImage_(std::make_unique<platform::Bitmap>(0, 0)),
      icon_(std::make_unique<platform::Bitmap>(0, 0)),
      backColor_(FromQRgb(QApplication::palette().color(QPalette::Button).rgb()))
{
}

TImageButton::~TImageButton() = default;

Canvas& TImageButton::GetButtonCanvas()
{
    // Returns the canvas of the last paintFace, or the work bitmap's canvas before any paint.
    return buttonCanvas_ ? *buttonCanvas_ : work_->canvas();
}

void TImageButton::SetButtonPicture(const platform::Bitmap& picture)
{
    backImage_->Assign(picture);
    update();
}

void TImageButton::SetButtonIcon(const platform::Bitmap& icon)
{
    icon_->Assign(icon);
    update();
}

void TImageButton::SetIconWidth(int width)
{
    iconWidth_ = width;
    update();
}

void TImageButton::SetBackColor(TColor color)
{
    backColor_ = color;
    update();
}

void TImageButton::SetHoverColor(TColor color)
{
    hoverColor_ = color;
    update();
}

void TImageButton::SetShadowText(bool on)
{
    shadowText_ = on;
    update();
}

void TImageButton::SetShadowColor(TColor color)
{
    shadowColor_ = color;
    update();
}

void TImageButton::paintFace(Canvas& canvas, const QRect& rect, platform::ButtonState state)
{
    buttonCanvas_ = &canvas;
    // Resized on every paint so the face always matches the widget's current size.
    work_->SetSize(width(), height());
    work_->canvas().font = Font;
    DrawButton(*work_, rect, state);
    canvas.Draw(rect.left(), rect.top(), *work_);
}

void TImageButton::DrawButton(platform::Bitmap& target, QRect rect, platform::ButtonState state)
{
    Canvas& canvas = target.canvas();
    // Rectangles here run (left, top) to (right, bottom) exclusive, as the canvas draws them.
    int left = rect.left(), top = rect.top(), right = rect.right() + 1, bottom = rect.bottom() + 1;
    auto frame = [&](TColor color) {
        const platform::Pen savedPen = canvas.pen;
        const BrushStyle savedStyle = canvas.brush.style;
        canvas.pen.color = color;
        canvas.pen.width = 1;
        canvas.brush.style = BrushStyle::Clear;
        canvas.Rectangle(left, top, right, bottom);
        canvas.pen = savedPen;
        canvas.brush.style = savedStyle;
        // Takes the frame's top, right and bottom lines out of the area drawn below; left is
        // unchanged.
        ++top;
        --right;
        --bottom;
    };
    // The focus frame takes precedence over the hover frame; at most one of them is drawn.
    if (ShowFocusRect && (state.pressed || state.focused))
        frame(FocusRectColor);
    else if (ShowHoverFrame && inside_)
        frame(HoverFrameColor);

    QRect picture(QPoint(left, top), QPoint(right, bottom));  // right and bottom exclusive
    QRect iconArea = picture;
    QRect textArea = picture;
    const TColor savedBrushColor = canvas.brush.color;
    const BrushStyle savedBrushStyle = canvas.brush.style;
    const TColor savedPenColor = canvas.pen.color;
    const int savedPenWidth = canvas.pen.width;

    if (iconWidth_ > 0) {
        if (IconAlignment == TImageAlign::alLeft) {
            // For example, with left 0, right 80 and iconWidth 16: the picture starts at 17, the
            // icon gets 0..16 and the text gets 16..80.
            picture.setLeft(picture.left() + iconWidth_ + 1);
            iconArea.setRight(iconArea.left() + iconWidth_);
            textArea.setLeft(iconArea.right());
        } else {
            picture.setRight(picture.right() - (iconWidth_ + 1));
            iconArea.setLeft(picture.right() + 1);
            textArea.setRight(iconArea.left());
        }
    }

    canvas.brush.color = backColor_;
    canvas.brush.style = BrushStyle::Solid;
    // Fills the whole area, including the icon strip, before anything is drawn over it.
    canvas.FillRect(left, top, right, bottom);

    // Skipped when there is no picture, or when reserving the icon strip left the picture area no
    // width or height.
    if (backImage_->Width() > 0 && backImage_->Height() > 0 && picture.right() > picture.left() &&
        picture.bottom() > picture.top()) {
        // Stretched pixel for pixel (no smoothing), so the magenta key stays exact.
        const QImage stretched = backImage_->Image().scaled(picture.right() - picture.left(),
                                                            picture.bottom() - picture.top(), Qt::IgnoreAspectRatio,
                                                            Qt::FastTransformation);
        canvas.DrawKeyed(picture.left(), picture.top(), stretched, true, Magenta);
    }
    if (icon_->Width() > 0 && icon_->Height() > 0 && iconWidth_ > 0) {
        // The icon keys on its own transparent colour: its top-left pixel.
        platform::Bitmap keyed;
        keyed.Assign(*icon_);
        keyed.Transparent = true;
        // Centred in the icon strip. For example, a 16-pixel icon in a strip from 0 to 16 lands at
        // x = 0 + 8 - 8 = 0.
        const int x = iconArea.left() + (iconArea.right() - iconArea.left()) / 2 - icon_->Width() / 2;
        const int y = iconArea.top() + (iconArea.bottom() - iconArea.top()) / 2 - icon_->Height() / 2;
        canvas.Draw(x, y, keyed);
    }
    const std::string caption = Caption();
    if (!caption.empty()) {
        canvas.brush.style = BrushStyle::Clear;
        // QRect from exclusive corners.
        const QRect area(textArea.left(), textArea.top(), textArea.right() - textArea.left(),
                         textArea.bottom() - textArea.top());
        // Two copies, offset up-left and down-right, are drawn before the caption so the text sits
        // on top of them.
        if (shadowText_) {
            drawCentredCaption(target, area.translated(-1, -1), caption, Font, shadowColor_);
            drawCentredCaption(target, area.translated(1, 1), caption, Font, shadowColor_);
        }
        drawCentredCaption(target, area, caption, Font, Font.color);
    }

    // Restores the brush and pen exactly as saved before the face was drawn.
    canvas.brush.color = savedBrushColor;
    canvas.brush.style = savedBrushStyle;
    canvas.pen.color = savedPenColor;
    canvas.pen.width = savedPenWidth;
}

void TImageButton::onEnter()
{
    if (!hover_)
        return;
    inside_ = true;
    // While the pointer is inside, SetBackColor changes only the current colour, and onLeave
    // replaces it with this saved one.
    savedColor_ = backColor_;
    backColor_ = hoverColor_;
    update();
}

void TImageButton::onLeave()
{
    if (!hover_)
        return;
    inside_ = false;
    backColor_ = savedColor_;
    update();
}

void TImageButton::onResize()
{
    if (Rounded)
        SetRegion(platform::RoundedRectRegion(1, 1, width() - 1, height() - 1, 10, 10));
}

void TImageButton::changeEvent(QEvent* event)
{
    platform::PushButton::changeEvent(event);
    // The face is drawn from the button's own state, so a change of enabled state or font needs an
    // explicit repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
