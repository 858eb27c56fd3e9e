/*
 * Both file getters pack their arguments into a request for runDialog. It asks the installed
 * script first, if there is one. Otherwise it shows the toolkit's own save dialog or Qt's static
 * open dialog, then puts back the working directory. The script and the desktop-size override are
 * function-local statics that tests replace and restore through their setters. DesktopSize prefers
 * the override, then the primary screen, then 800 by 600.
 */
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

// The extension of a filter that names one pattern "*.ext": "sav" for "Saved games (*.sav)".
QString filterExtension(const std::string& filter)
{
    // Worked example: for "Saved games (*.sav)", open points at "(*." and close at ")", so the
    // substring is "sav". If no "(*." is found, searching for ")" from npos also gives npos.
    const size_t open = filter.find("(*.");
    const size_t close = filter.find(')', open);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    const std::string extension = filter.substr(open + 3, close - open - 3);
    // "*.sav *.txt" gives "sav *.txt" and "*.tar.gz" gives "tar.gz", so both are refused. The
    // empty result then adds no suffix.
    if (extension.empty() || extension.find_first_of(" *?;.") != std::string::npos)
        return {};
    return QString::fromStdString(extension);
}

std::optional<std::string> runDialog(const FileDialogRequest& request)
{
    // Saved before any dialog runs, and set back below whether or not a file was chosen.
    const QString workingFolder = QDir::currentPath();
    std::optional<std::string> answer;
    if (scriptSlot()) {
        answer = scriptSlot()(request);
    } else if (request.save) {
        const std::unique_ptr<QFileDialog> dialog = MakeSaveFileDialog(request);
        // Accepted with nothing selected counts as cancel.
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            answer = dialog->selectedFiles().front().toStdString();
    } else {
        const QString chosen =
            QFileDialog::getOpenFileName(nullptr, QString::fromStdString(request.title),
                                         QString::fromStdString(request.folder), QString::fromStdString(request.filter));
        // An empty name from the open dialog means cancel.
        if (!chosen.isEmpty())
            answer = chosen.toStdString();
    }
    QDir::setCurrent(workingFolder);
    return answer;
}
}  // namespace

std::unique_ptr<QFileDialog> MakeSaveFileDialog(const FileDialogRequest& request)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(request.title),
                                                QString::fromStdString(request.folder),
                                                QString::fromStdString(request.filter));
    // The desktops' dialogs check the name as typed before the extension is added, and would let
    // a file be replaced without the question.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(filterExtension(request.filter));
    return dialog;
}

FileDialogScript SetFileDialogScript(FileDialogScript script)
{
    auto previous = scriptSlot();
    scriptSlot() = std::move(script);
    return previous;
}

std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& filter, const std::string& folder)
{
    // The brace order follows the request's fields: save, title, filter, folder.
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
    // With no primary screen, 800 by 600 is used.
    return screen ? screen->geometry().size() : QSize(800, 600);
}

void SetDesktopSizeOverride(std::optional<QSize> size)
{
    // Passing nothing drops the override.
    desktopOverride() = size;
}

}  // namespace platform
