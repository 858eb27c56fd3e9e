/*
 * Every event the program gets passes through notify, which notes each key release, gives an F1
 * press to the help handler, and catches what any handler throws so the event is dropped after the
 * error is shown. The help handler and the exception viewer are each kept in a function-local
 * static that a static setter replaces. Construction keeps the program running with no window
 * open, points the data root at the executable's folder and installs the platform services.
 */
#include "platform/Application.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMessageBox>
#include <QUrl>
#include <exception>

#include "platform/BusyInput.h"
#include "platform/DataRoot.h"
#include "util/Browser.h"
#include "util/ErrorReporter.h"

namespace platform {

namespace {
std::function<void()>& helpSlot()
{
    // A function-local static is built on its first call, so the setters work whatever order
    // statics are built in.
    static std::function<void()> handler;
    return handler;
}
std::function<void(const std::string&)>& viewerSlot()
{
    static std::function<void(const std::string&)> viewer;
    return viewer;
}

// The last key let go, and when by the window system's clock (0: no time given).
struct KeyRelease {
    int key = 0;
    quint32 scanCode = 0;
    quint64 timestamp = 0;
};
KeyRelease lastRelease;
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);
    SetDataRoot(applicationDirPath().toStdString());
    InstallPlatformServices();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        if (event->type() == QEvent::KeyRelease) {
            const auto* release = static_cast<QKeyEvent*>(event);
            // Recorded before the event is delivered, so a press that follows can be compared with
            // it in IsHeldKeyRepeat.
            lastRelease = {release->key(), release->nativeScanCode(), release->timestamp()};
        }
        // Returning true consumes F1, so no widget sees it. The key stays with the widgets while
        // no handler is set, while busy input is dropped, or when it is a held key's repeat.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && helpSlot() &&
            !BusyInput::Dropping() && !IsHeldKeyRepeat(*static_cast<QKeyEvent*>(event))) {
            helpSlot()();
            return true;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("An unknown error occurred.");
    }
    // Reached only after a caught exception: false tells Qt the event was not handled.
    return false;
}

bool Application::IsHeldKeyRepeat(const QKeyEvent& press)
{
    // A time stamp of 0 means no time was given, so it never matches. Example: F1 released at 5000
    // and pressed at 5000 with the same scan code is a repeat.
    return press.isAutoRepeat() || (press.timestamp() != 0 && press.timestamp() == lastRelease.timestamp &&
                                     press.key() == lastRelease.key && press.nativeScanCode() == lastRelease.scanCode);
}

void Application::SetHelpHandler(std::function<void()> handler)
{
    helpSlot() = std::move(handler);
}

std::function<void(const std::string&)> Application::SetExceptionViewer(std::function<void(const std::string&)> viewer)
{
    // The old viewer is returned so that a caller can put it back.
    auto previous = viewerSlot();
    viewerSlot() = std::move(viewer);
    return previous;
}

void Application::ShowException(const std::string& text)
{
    if (viewerSlot())
        viewerSlot()(text);
    else
        QMessageBox::critical(nullptr, applicationName(), QString::fromStdString(text));
}

void InstallPlatformServices()
{
    SetInternalErrorHandler([](const std::string& caption, const std::string& text) {
        QMessageBox::critical(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    });
    SetBrowserOpener([](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); });
}

}  // namespace platform
