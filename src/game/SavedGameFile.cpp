#include "game/SavedGameFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "game/GameXml.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"

namespace {

SavedGameWriteFault writeFault = nullptr;

constexpr const char* kPictureRoot = "graphics/scenario-specific/";

// The line number a record error names ("line 12: ..."); 0 when it names none.
int lineOf(const std::string& message)
{
    if (message.rfind("line ", 0) != 0)
        return 0;
    int64_t line = 0;
    const size_t end = message.find(':');
    if (end == std::string::npos || !ParseInteger(message.substr(5, end - 5), line) || line < 0 ||
        line > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(line);
}

[[noreturn]] void failWrite(const std::string& cause)
{
    throw SavedGameError(SavedGameError::kWriteMessage, 0, cause);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The picture folder is empty or one folder of the scenario pictures, "/" at its end or not.
bool isPictureFolder(const std::string& prefix)
{
    if (prefix.empty())
        return true;
    const std::string path = NormalizePath(prefix);
    const size_t rootLength = std::strlen(kPictureRoot);
    if (path.size() <= rootLength || !EqualsIgnoreCase(path.substr(0, rootLength), kPictureRoot))
        return false;
    std::string folder = path.substr(rootLength);
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return IsSinglePathComponent(folder);
}

}  // namespace

void setSavedGameWriteFault(SavedGameWriteFault fault) { writeFault = fault; }

void writeSavedGameHeader(const SavedGameHeader& h, StringList& lines)
{
    LineWriter out(lines);
    out.Text(kSavedGameVersion);
    out.Text(h.scenarioFolder);
    out.Text(h.panelPicturePrefix);
    out.Flag(h.autoSaveOn);
    out.Flag(h.timedGame);
    out.Int(h.secondsPerTurn);
    out.Int(h.secondsLeft);
    out.Int(h.soundOn);
    out.Int(h.hoverHelpOn);
    out.Int(h.showChangesOnMap);
    out.Flag(h.onlineHelpOn);
    out.Flag(h.gameRunning);
    out.Flag(h.noSubScreenOpen);
    for (int value : {h.moveMode, h.firstStart, h.storedA, h.storedB, h.primaryContestIndex, h.viewingMode, h.mapMode,
                      h.primariesView, h.graphMode})
        out.Int(value);
    out.Text(h.primaryParty);
    out.Int(h.primaryRowOffset);
    out.Int(h.partyRowOffset);
    out.Text(h.selectedUnit);
    out.Int(h.hareNiemeyer);
    out.Int(h.twoPartyPreferred);
    out.Int(h.thirdMapSwitch);
}

SavedGameHeader readSavedGameHeader(const StringList& lines)
{
    SavedGameHeader h;
    LineReader in(lines, 1);
    h.scenarioFolder = in.Text();
    if (!IsSinglePathComponent(h.scenarioFolder)) {
        LineReader(lines, 1).Fail("the scenario folder \"" + h.scenarioFolder + "\" is not a folder name");
    }
    h.panelPicturePrefix = in.Text();
    if (!isPictureFolder(h.panelPicturePrefix)) {
        LineReader(lines, 2).Fail("the picture folder \"" + h.panelPicturePrefix + "\" is not a scenario's");
    }
    h.autoSaveOn = in.Flag();
    h.timedGame = in.Flag();
    h.secondsPerTurn = in.Int();
    h.secondsLeft = in.Int();
    h.soundOn = in.Int();
    h.hoverHelpOn = in.Int();
    h.showChangesOnMap = in.Int();
    h.onlineHelpOn = in.Flag();
    h.gameRunning = in.Flag();
    h.noSubScreenOpen = in.Flag();
    for (int* value : {&h.moveMode, &h.firstStart, &h.storedA, &h.storedB, &h.primaryContestIndex, &h.viewingMode,
                       &h.mapMode, &h.primariesView, &h.graphMode})
        *value = in.Int();
    h.primaryParty = in.Text();
    h.primaryRowOffset = in.Int();
    h.partyRowOffset = in.Int();
    h.selectedUnit = in.Text();
    h.hareNiemeyer = in.Int();
    h.twoPartyPreferred = in.Int();
    h.thirdMapSwitch = in.Int();
    return h;
}

void saveGameFile(const std::string& path, const SavedGameHeader& header, const TGameXml& game)
{
    // The autosave writes the same game every turn, a little larger each time: the last file's
    // line count saves the list most of its regrowth.
    static size_t lastLineCount = 0;
    StringList lines;
    try {
        lines.reserve(lastLineCount + lastLineCount / 16);
        writeSavedGameHeader(header, lines);
        game.saveGame(lines);
    } catch (const std::exception& error) {
        failWrite(error.what());
    }
    lastLineCount = lines.size();

    // A new file beside the target, so the rename replaces the target in one step.
    const size_t slash = path.find_last_of('/');
    std::string temporary = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                            ".savegame-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        failWrite(path + ": " + std::strerror(errno));

    // The text goes out through one buffer, each line followed by CR LF.
    constexpr size_t kBufferSize = size_t{1} << 20;
    std::string buffer;
    buffer.reserve(kBufferSize);
    bool ok = true;
    std::string cause;
    const auto flush = [&] {
        if (ok && !writeAll(fd, buffer.data(), buffer.size())) {
            ok = false;
            cause = std::strerror(errno);
        }
        buffer.clear();
    };
    const size_t half = lines.size() / 2;
    for (size_t i = 0; ok && i < lines.size(); ++i) {
        if (i == half && writeFault) {
            flush();
            if (ok && writeFault()) {
                ok = false;
                cause = "write failed (injected)";
            }
        }
        if (buffer.size() + lines[i].size() + 2 > kBufferSize)
            flush();
        buffer += lines[i];
        buffer += "\r\n";
    }
    flush();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        cause = std::strerror(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        cause = std::strerror(errno);
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        cause = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        failWrite(path + ": " + cause);
    }
}

SavedGameFile readSavedGameFile(const std::string& path)
{
    std::string text;
    {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (!in)
            throw SavedGameError(SavedGameError::kReadMessage, 0, path + ": " + std::strerror(errno));
        struct stat info {};
        if (::fstat(::fileno(in), &info) == 0 && info.st_size > 0)
            text.reserve(static_cast<size_t>(info.st_size));
        char chunk[1 << 16];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            text.append(chunk, got);
        const bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed)
            throw SavedGameError(SavedGameError::kReadMessage, 0, path + ": the file cannot be read");
    }
    return splitSavedGameText(text);
}

SavedGameFile splitSavedGameText(const std::string& text)
{
    SavedGameFile file;
    file.lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        if (end > start && text[end - 1] == '\r')
            --end;
        file.lines.emplace_back(text, start, end - start);
        start = next;
    }
    if (!file.lines.empty())
        file.version = file.lines.front();
    return file;
}

LoadedGame loadSavedGame(const SavedGameFile& file)
{
    LoadedGame loaded;
    try {
        if (static_cast<int>(file.lines.size()) < kSavedGameHeaderLines)
            throw RecordError("line " + std::to_string(file.lines.size() + 1) + ": the file ends inside its header");
        loaded.header = readSavedGameHeader(file.lines);
        const std::string scenarioFolder = ResolveInside(GetProgramFolder() + "/scenarios", loaded.header.scenarioFolder);
        auto game = std::make_unique<TGameXml>();
        game->loadGame(file.lines, kSavedGameHeaderLines, scenarioFolder);
        loaded.game = std::move(game);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        const std::string cause = error.what();
        throw SavedGameError(SavedGameError::kReadMessage, lineOf(cause), cause);
    }
    return loaded;
}
