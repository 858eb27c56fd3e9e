#pragma once
// The program's application object: it catches an exception thrown by an event handler, shows it
// and drops that event; sends F1 to one help handler; keeps running when its last window closes;
// makes the program's folder the data root; and installs the platform's services for the engine
// (the error reporter's system box, the browser opener).

#include <QApplication>
#include <functional>
#include <string>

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
};

// The engine's error reporter shows a system box; the browser opener calls
// QDesktopServices::openUrl with the address as given.
void InstallPlatformServices();

}  // namespace platform
