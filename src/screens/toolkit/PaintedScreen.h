#pragma once
// The base of painted screens: the control lists, hover flags, picture lists and back buffer,
// and the five steps every painted screen follows (create; repaint into the back buffer and copy
// it to the window; mouse move with drag outline and hover dispatch; mouse down starting a drag;
// mouse up ending it and dispatching the click). The options, the layout object and the drag come
// from the host, the main screen.

#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Bitmap.h"
#include "platform/Form.h"
#include "platform/drawing/ImageList.h"
#include "screens/toolkit/Control.h"
#include "util/MARLintArray.h"

class FormDrag;
class MainGraphics;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual bool SoundOn() const = 0;
    virtual bool HoverHelpOn() const = 0;
    virtual MainGraphics& GetMainGraphics() = 0;
    virtual FormDrag& Drag() = 0;
};

class PaintedScreen : public platform::Form {
public:
    PaintedScreen(ScreenHost& host, platform::Form* owner);
    ~PaintedScreen() override;

    ScreenHost& Host() { return host_; }
    // A designed control owned by the screen; the lists below only point at controls.
    Control& AddControl(ControlKind kind, const std::string& name);

    // Repaints the whole back buffer, then copies it to the window at once.
    void PaintScreen();

    ControlList images;
    ControlList imageButtons;
    ControlList imageButtonOnImages;
    ControlList imageButtonOffImages;
    ControlList iconButtons;
    ControlList iconPositions;
    ControlList panels;
    ControlList labels;
    MARLintArray imageButtonFlags;
    MARLintArray iconButtonFlags;
    platform::ImageList iconButtonOnImages;
    platform::ImageList iconButtonOffImages;
    platform::ImageList iconPositionImages;
    platform::Bitmap backBuffer;
    Control* helpLabel = nullptr;
    Control* defaultHint = nullptr;
    // The buttons the dialog keys press: Return the first shown of defaultButtons, Escape the
    // first shown of cancelButtons. A screen with a single way out puts it in both.
    ControlList defaultButtons;
    ControlList cancelButtons;

protected:
    // Fills the lists and loads the pictures; the flags and the back buffer follow.
    virtual void buildScreen() {}
    // Drawn first: the frame, border and title of the screen.
    virtual void paintFrame() {}
    // The lists, in the main screen's order: images, icon positions, panels, image buttons,
    // icon buttons, labels.
    virtual void paintLists();
    // The screen's own drawing, over the lists.
    virtual void paintContent() {}

    // The right edge the help label's text must end before (its footer's end); 0 leaves the text
    // as it is.
    virtual int helpTextRight() const { return 0; }

    // A screen that passes no icon-button list to the hover dispatch clears this.
    bool passIconButtons = true;

    void onCreate() override;
    void onShow() override;
    void onPaint(QPainter& painter) override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    bool onDefaultKey() override;
    bool onCancelKey() override;

private:
    void fitHelpText();

    ScreenHost& host_;
    std::vector<std::unique_ptr<Control>> controls_;
    // The help label's own size, before any hint was set smaller to fit.
    int helpFontSize_ = 0;
};
