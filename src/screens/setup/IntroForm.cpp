/*
 * Shows a picture on a white window sized to fit it and centred on the desktop, then closes itself
 * after two counted timer ticks. The first counted tick paints the picture and then either plays
 * the drum roll or waits two seconds. The second hides the window, waits a second and ends the
 * modal loop. A click on the picture, a mouse release or a key press calls hurry.
 */
#include "screens/setup/IntroForm.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/PictureControl.h"
#include "platform/Sound.h"
#include "platform/Waits.h"
#include "platform/Dialogs.h"
#include "screens/toolkit/PaintedScreen.h"
#include "screens/toolkit/ToolkitShapes.h"

TintroForm::TintroForm(ScreenHost& host, platform::Form* owner) : platform::Form(owner), host_(host)
{
    Color = colors::White;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    backgroundImage = new platform::PictureControl(this);
    backgroundImage->OnClick = [this] { hurry(); };
    // The timer stays off until onShow enables it, so no tick runs before then.
    Timer1.SetEnabled(false);
    Timer1.SetInterval(10);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

TintroForm::~TintroForm()
{
    // Stopping the timer here keeps a tick from calling into a window that is being destroyed.
    Timer1.SetEnabled(false);
}

void TintroForm::onCreate()
{
    SetScreenCursor(1);
    platform::Bitmap picture;
    picture.LoadFromFile(PictureFile);
    backgroundImage->SetPicture(picture);
    resize(backgroundImage->width(), backgroundImage->height());
    backgroundImage->move(0, 0);
    const QSize desktop = platform::DesktopSize();
    move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);
    tickCount_ = 0;
}

void TintroForm::onShow()
{
    CenterFormOnScreen(*this);
    Timer1.SetEnabled(true);
}

void TintroForm::Timer1Timer()
{
    // The first tick holds the user-interface thread, and nothing is painted while it does: it
    // waits until the window system shows the picture (for a second at most), then draws it.
    if (tickCount_ == 0 && !PictureOnScreen() && ++unshownTicks_ < MaxUnshownTicks)
        return;
    ++tickCount_;
    if (tickCount_ == 2) {
        Timer1.SetEnabled(false);
        hide();
        platform::WaitMilliseconds(1000);
        setModalResult(1);
    }
    if (tickCount_ == 1) {
        repaint();
        // sync flushes the window system's queue, so the repainted picture reaches the screen
        // before the blocking sound or wait.
        QGuiApplication::sync();
        if (host_.SoundOn())
            platform::PlaySoundFile(DrumRollSound, 0, true);
        else
            platform::WaitMilliseconds(2000);
    }
}

bool TintroForm::PictureOnScreen() const
{
    const QWindow* window = windowHandle();
    return window && window->isExposed();
}

void TintroForm::onMouseUp(platform::MouseButton, int, int)
{
    hurry();
}

bool TintroForm::onKeyPress(QKeyEvent&)
{
    hurry();
    return true;
}
