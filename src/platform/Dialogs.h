#pragma once
// File dialogs that tests can script, and the desktop's size.

#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFileDialog;

namespace platform {

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;  // Qt form: "Saved games (*.sav)"
    std::string folder;  // the folder, or a file in it to propose
};

// The save dialog a request shows: the toolkit's own, not the desktop's. It adds the filter's
// extension to a name typed without one, and asks about replacing the file that will be written,
// the extension included ("turn2.sav already exists." for "turn2"); the desktops' dialogs ask
// about the name as typed.
std::unique_ptr<QFileDialog> MakeSaveFileDialog(const FileDialogRequest& request);

// Answers a dialog: the chosen file, or nothing for cancel.
using FileDialogScript = std::function<std::optional<std::string>(const FileDialogRequest&)>;
// Installs a script and returns the previous one; an empty script brings back the real dialogs.
FileDialogScript SetFileDialogScript(FileDialogScript script);

// Both restore the working directory the dialog may have changed.
std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& filter, const std::string& folder);
std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& filter, const std::string& folder);

// The size of the primary screen (tests may fix it).
QSize DesktopSize();
void SetDesktopSizeOverride(std::optional<QSize> size);

}  // namespace platform
