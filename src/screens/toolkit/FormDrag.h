#pragma once
// Moving borderless screens: a press in a screen's title band starts a drag, the program's one
// outline window follows the pointer, and the release moves the screen to the outline's place.
// One drag object serves the whole program.

#include <memory>

namespace platform {
class Form;
class TinvisibleBorderForm;
}  // namespace platform

class FormDrag {
public:
    FormDrag();
    ~FormDrag();
    FormDrag(const FormDrag&) = delete;
    FormDrag& operator=(const FormDrag&) = delete;

    // Starts a drag when y < bandHeight and x < screen width - 44 (the close button's strip).
    void BeginFormDrag(int x, int y, int bandHeight, platform::Form& screen);
    void MoveFormDragOutline(int x, int y, platform::Form& screen);
    // Moves the screen by the pointer's travel, keeping its top within 0 .. desktop height - 37
    // and at least 40 pixels of its width on the desktop, so it cannot be lost.
    void EndFormDrag(int x, int y, platform::Form& screen);

    bool Dragging() const { return dragging_ != 0; }
    int GrabX() const { return grabX_; }
    int GrabY() const { return grabY_; }
    platform::TinvisibleBorderForm& Outline();

private:
    int dragging_ = 0;
    int grabX_ = 0;
    int grabY_ = 0;
    std::unique_ptr<platform::TinvisibleBorderForm> outline_;
};
