#include "platform/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
FileDialogScript& scriptSlot()
{
    static FileDialogScript script;
    return script;
}
std::optional<QSize>& desktopOverride()
{
    static std::optional<QSize> size;
    return size;
}

std::optional<std::string> runDialog(const FileDialogRequest& request)
{
    const QString workingFolder = QDir::currentPath();
    std::optional<std::string> answer;
    if (scriptSlot()) {
        answer = scriptSlot()(request);
    } else {
        const QString title = QString::fromStdString(request.title);
        const QString folder = QString::fromStdString(request.folder);
        const QString filter = QString::fromStdString(request.filter);
        const QString chosen = request.save ? QFileDialog::getSaveFileName(nullptr, title, folder, filter)
                                            : QFileDialog::getOpenFileName(nullptr, title, folder, filter);
        if (!chosen.isEmpty())
            answer = chosen.toStdString();
    }
    QDir::setCurrent(workingFolder);
    return answer;
}
}  // namespace

FileDialogScript SetFileDialogScript(FileDialogScript script)
{
    auto previous = scriptSlot();
    scriptSlot() = std::move(script);
    return previous;
}

std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& filter, const std::string& folder)
{
    return runDialog({false, title, filter, folder});
}

std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& filter, const std::string& folder)
{
    return runDialog({true, title, filter, folder});
}

QSize DesktopSize()
{
    if (desktopOverride())
        return *desktopOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

void SetDesktopSizeOverride(std::optional<QSize> size)
{
    desktopOverride() = size;
}

}  // namespace platform
