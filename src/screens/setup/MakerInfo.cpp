/*
 * Supplies the about screen's credit lines and turns a page path relative to the program's folder
 * into a file address that a browser can open.
 */
#include "screens/setup/MakerInfo.h"

#include <QUrl>

#include "platform/DataRoot.h"

namespace maker {

StringList CreditLines()
{
    return {
        "Design: Veltrane",
        "Programming: Veltrane",
        "Pictures and sounds: drawn by the build",
        "Quotations: written for the game",
    };
}

std::string PageAddress(const std::string& page)
{
    return QUrl::fromLocalFile(QString::fromStdString(platform::ResolveDataPath(page))).toString().toStdString();
}

}  // namespace maker
