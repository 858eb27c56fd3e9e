#pragma once
// The program's application object: it catches an exception thrown by an event handler, shows it
// and drops that event; sends F1 to one help handler; keeps running when its last window closes;
// makes the program's folder the data root; and installs the platform's services for the engine
// (the error reporter's system box, the browser opener).

#include <QApplication>
#include <functional>
#include <string>

class QKeyEvent;

namespace platform {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The one handler of F1, wherever the focus is; empty drops the key as usual.
    static void SetHelpHandler(std::function<void()> handler);
    // How a caught exception is shown; empty brings back the system box.
    static std::function<void(const std::string&)> SetExceptionViewer(std::function<void(const std::string&)> viewer);
    static void ShowException(const std::string& text);

    // True when a key press is the repeat of a held key, not a press of its own: the window system
    // marks it so, or the same key was let go at the very same moment. The X server repeats a held
    // key as a release and a press with one time stamp, which Qt does not always mark (it looks for
    // the press only among the events already read when it handles the release); no person lets
    // go of a key and presses it again within one millisecond. The application sees every release.
    static bool IsHeldKeyRepeat(const QKeyEvent& press);
};

// The engine's error reporter shows a system box; the browser opener calls
// QDesktopServices::openUrl with the address as given.
void InstallPlatformServices();

}  // namespace platform
