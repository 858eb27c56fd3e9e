#pragma once
// Input made while the program is busy with something long the player started (the end of a
// turn) is dropped, not kept for the screens that open afterwards: each of those screens is
// answered only by keys and buttons pressed while it is on the screen.
//
// The window system keeps the input the program does not read while it works, and hands it over
// when the program next runs an event loop, to whatever window is in front by then. So while a
// busy period lasts, every event of the keyboard and mouse the application receives is dropped.
// A modal screen shown meanwhile first takes in and drops what had arrived before it was shown (a
// round trip to the window system first, so that this is everything the player did until then),
// then takes input as usual while its loop runs; once it closes, input is dropped again until
// the next screen or the end of the busy period, which takes in and drops the rest the same way.
// A modal window that is none of the program's forms (a system message box) always takes input.

#include <QEvent>

namespace platform {

// The events of the player's mouse and keyboard.
bool IsInputEvent(QEvent::Type type);

class BusyInput {
public:
    BusyInput();
    ~BusyInput();
    BusyInput(const BusyInput&) = delete;
    BusyInput& operator=(const BusyInput&) = delete;

    // True while input is dropped: a busy period with none of its modal screens running.
    static bool Dropping();

    // A modal screen's loop: while one lives, input reaches the screens again.
    class ModalScreen {
    public:
        ModalScreen();
        ~ModalScreen();
        ModalScreen(const ModalScreen&) = delete;
        ModalScreen& operator=(const ModalScreen&) = delete;

    private:
        bool counted_ = false;
    };

private:
    int outerModalScreens_;
};

}  // namespace platform
