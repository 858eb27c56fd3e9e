#pragma once
// A push button whose face is drawn by the program, never by the style: each paint hands a canvas
// of the button's size to the face hook, then puts that picture on screen (grab() renders it
// too). Enter and leave have their own hooks; the button is never made the auto-default one, and
// it may be given a window region.

#include <QPushButton>
#include <QRegion>
#include <functional>
#include <string>

#include "platform/drawing/Bitmap.h"

namespace platform {

class Canvas;

struct ButtonState {
    bool pressed = false;
    bool focused = false;
};

class PushButton : public QPushButton {
public:
    explicit PushButton(QWidget* parent = nullptr);
    ~PushButton() override;

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption);
    ButtonState State() const { return {isDown(), hasFocus()}; }
    // An empty region removes the mask.
    void SetRegion(const QRegion& region);

    std::function<void()> OnClick;

protected:
    // Draws the face into the canvas, of the button's size.
    virtual void paintFace(Canvas& canvas, const QRect& rect, ButtonState state);
    virtual void onEnter() {}
    virtual void onLeave() {}
    virtual void onResize() {}

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Bitmap surface_;
};

}  // namespace platform
