#pragma once
// Shared by the tests of the home screen and the screens it opens: a host with options, the
// pictures and sounds those screens read (plain colours, so probes can tell them apart), and
// recorders for the browser and the intro's waits.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "platform/Waits.h"
#include "screens/DemoScreen.h"
#include "screens/setup/OptionsFile.h"
#include "screens/toolkit/ScreenPrompts.h"
#include "util/Bitmap.h"
#include "util/Browser.h"

// The demo host with the main screen's option switches behind it.
class OptionsHost : public DemoHost, public OptionsStore {
public:
    ProgramOptions Options() const override { return options; }
    void SetOptions(const ProgramOptions& o) override
    {
        options = o;
        soundOn = o.soundOn != 0;
        hoverHelpOn = o.hoverHelpOn != 0;
    }
    ProgramOptions options;
};

namespace startscreens {

// Colours of the test pictures (platform colour values).
constexpr int StartBackground = 0x402010;
constexpr int IconOn = 0x00C000;
constexpr int IconOff = 0x0000C0;
constexpr int DonePicture = 0x00A0A0;

// A one-colour picture keyed by its top-left pixel, as the generated button pictures are.
inline void WriteKeyedPicture(const ScopedDataRoot& root, const std::string& relative, int width, int height,
                              int color)
{
    WriteFlatPicture(root.Path() + "/" + relative, width, height, color, true);
}

// Writes every picture and sound the six screens read.
inline void WriteArtwork(const ScopedDataRoot& root)
{
    WriteDemoArtwork(root.Path());
    root.WritePicture("graphics/general/intro.bmp", 350, 150, 0x808000);
    root.WritePicture("graphics/general/english/start/background.bmp", 800, 600, StartBackground);
    for (const char* name : {"new-game", "load-game", "highscores", "exit_24x24", "about", "question_mark_24x24",
                             "options_24x24", "update"}) {
        const bool small = std::string(name).find("24x24") != std::string::npos;
        const std::string base = std::string("graphics/general/english/start/") + name;
        WriteKeyedPicture(root, base + "-on.bmp", small ? 24 : 137, small ? 24 : 23, IconOn);
        WriteKeyedPicture(root, base + "-off.bmp", small ? 24 : 137, small ? 24 : 23, IconOff);
    }
    for (const char* name : {"quit-game", "new-game", "load-game", "save-game", "highscores"}) {
        const std::string base = std::string("graphics/general/english/options/") + name;
        WriteKeyedPicture(root, base + "-on.bmp", 137, 23, IconOn);
        WriteKeyedPicture(root, base + "-off.bmp", 137, 23, IconOff);
    }
    WriteKeyedPicture(root, "graphics/general/english/highscores/clear-on.bmp", 85, 23, IconOn);
    WriteKeyedPicture(root, "graphics/general/english/highscores/clear-off.bmp", 85, 23, IconOff);
    for (const char* folder : {"options", "highscores", "about"})
        WriteKeyedPicture(root, std::string("graphics/general/english/") + folder + "/done.bmp", 110, 32, DonePicture);
    root.WritePicture("graphics/general/english/about/corporate.bmp", 120, 80, 0x303030);
    root.WritePicture("graphics/general/english/about/logo.bmp", 120, 80, 0x505050);
    for (const char* sound : {"sounds/drum_roll.wav", "sounds/drum_roll_heavy.wav", "sounds/form_close.wav"})
        root.WriteWav(sound, 10);
}

// Records the addresses given to the browser for as long as it lives.
class ScopedBrowserRecorder {
public:
    ScopedBrowserRecorder()
    {
        previous_ = SetBrowserOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~ScopedBrowserRecorder() { SetBrowserOpener(previous_); }
    std::vector<std::string> opened;

private:
    BrowserOpener previous_;
};

// Records the intro's waits instead of sleeping.
class ScopedWaitRecorder {
public:
    ScopedWaitRecorder()
    {
        previous_ = platform::SetWaitFunction([this](int ms) { waits.push_back(ms); });
    }
    ~ScopedWaitRecorder() { platform::SetWaitFunction(previous_); }
    std::vector<int> waits;

private:
    platform::WaitFunction previous_;
};

// Prompts answered from a script, each text recorded ("ask: ..." or "show: ...").
struct ScriptedPrompts {
    std::vector<std::string> log;
    bool answer = false;
    ScreenPrompts Prompts()
    {
        return {[this](const std::string& text) { log.push_back("show: " + text); },
                [this](const std::string& text) {
                    log.push_back("ask: " + text);
                    return answer;
                }};
    }
};

inline void Key(QWidget& widget, Qt::Key code, const char* text,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, QString::fromLatin1(text));
    QApplication::sendEvent(&widget, &press);
}

inline void Click(QWidget& widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

inline QPoint Centre(const Control& c) { return {c.Left + c.Width / 2, c.Top + c.Height / 2}; }

}  // namespace startscreens
