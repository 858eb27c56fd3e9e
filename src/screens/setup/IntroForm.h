#pragma once
// The splash picture that opens the program: one picture in the middle of the screen, a drum
// roll (or a two-second pause with sound off), then the picture goes and, a second later, the
// form closes with the modal result 1. A click or key only shortens the timer's next period.

#include "platform/Form.h"
#include "platform/Timer.h"

class ScreenHost;
namespace platform {
class PictureControl;
}

class TintroForm : public platform::Form {
public:
    static constexpr const char* PictureFile = "graphics/general/intro.bmp";
    static constexpr const char* DrumRollSound = "sounds/drum_roll.wav";

    // The sound option is read from the host at the first tick.
    TintroForm(ScreenHost& host, platform::Form* owner);
    ~TintroForm() override;

    platform::PictureControl* backgroundImage = nullptr;
    platform::Timer Timer1;
    int TickCount() const { return tickCount_; }
    // The window system shows the form (its picture can be painted).
    bool PictureOnScreen() const;

    void Timer1Timer();

protected:
    void onCreate() override;
    void onShow() override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    bool onKeyPress(QKeyEvent& event) override;

private:
    void hurry() { Timer1.SetInterval(5); }

    // Ticks at most let pass before the window system shows the form.
    static constexpr int MaxUnshownTicks = 100;

    ScreenHost& host_;
    int tickCount_ = 0;
    int unshownTicks_ = 0;
};
