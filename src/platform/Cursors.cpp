#include "platform/Cursors.h"

#include <QPixmap>
#include <map>

#include "platform/DataRoot.h"

namespace platform {

namespace {
std::map<int, QCursor>& registry()
{
    static std::map<int, QCursor> cursors;
    return cursors;
}
}  // namespace

bool RegisterCursor(int number, const std::string& pngFile, int hotX, int hotY)
{
    QPixmap picture;
    if (!picture.load(QString::fromStdString(ResolveDataPath(pngFile)), "PNG"))
        return false;
    registry()[number] = QCursor(picture, hotX, hotY);
    return true;
}

QCursor CursorForNumber(int number)
{
    const auto found = registry().find(number);
    if (found != registry().end())
        return found->second;
    return QCursor(number == 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace platform
