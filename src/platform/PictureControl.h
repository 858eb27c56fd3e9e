#pragma once
// A real child control that shows a picture and reports a left click released over it; its cursor
// is one of the registered cursor numbers.

#include <QWidget>
#include <functional>

#include "platform/drawing/Bitmap.h"

namespace platform {

class PictureControl : public QWidget {
public:
    explicit PictureControl(QWidget* parent = nullptr);

    // Copies the picture and sizes the control to it.
    void SetPicture(const Bitmap& picture);
    const Bitmap& Picture() const { return picture_; }
    void SetCursorNumber(int number);
    int CursorNumber() const { return cursorNumber_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Bitmap picture_;
    int cursorNumber_ = 1;
    bool pressed_ = false;
};

}  // namespace platform
