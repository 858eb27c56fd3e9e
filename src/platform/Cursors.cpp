#include "platform/Cursors.h"

#include <QByteArray>
#include <QPixmap>
#include <cstdint>
#include <map>

#include "platform/DataRoot.h"
#include "util/Errors.h"
#include "util/RegularFile.h"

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
    // A cursor is a small picture; its bytes are read by the program's own reader, which refuses
    // what is not a regular file (a named pipe would hold the program at start).
    constexpr std::uint64_t kLargestCursorFile = std::uint64_t{1} << 20;
    QByteArray bytes;
    try {
        RegularFile file(ResolveDataPath(pngFile));
        if (file.Size() > kLargestCursorFile)
            return false;
        bytes.resize(static_cast<qsizetype>(file.Size()));
        if (file.Read(bytes.data(), static_cast<size_t>(bytes.size())) != static_cast<size_t>(bytes.size()))
            return false;
    } catch (const FileOpenError&) {
        return false;
    }
    QPixmap picture;
    if (!picture.loadFromData(bytes, "PNG"))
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
