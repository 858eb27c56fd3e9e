/*
 * Saves and loads games as a fixed run of header lines followed by the game's own records.
 * saveGameFile streams the header and the game through a buffer that drains into a temporary file
 * beside the target, then syncs, closes and renames it over the target; on any failure it removes
 * the temporary file and throws SavedGameError. readSavedGameFile pulls the whole file into shared
 * storage that SavedGameFile views, with its first line as the version. loadSavedGame reads the
 * header, resolves the scenario folder under the program's scenarios folder and hands the rest to
 * TGameXml::loadGame, turning errors into SavedGameError with the line the message names.
 */
#include "game/SavedGameFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "game/GameXml.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"

namespace {

// Null means no injected fault; when set, the first drain writes half its text and then throws if
// this returns true.
SavedGameWriteFault writeFault = nullptr;

constexpr const char* kPictureRoot = "graphics/scenario-specific/";

// The line number a record error names ("line 12: ..."); 0 when it names none.
int lineOf(const std::string& message)
{
    // A prefix test: rfind from position 0 only matches at the start.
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
    // Write errors name no line, hence 0.
    throw SavedGameError(SavedGameError::kWriteMessage, 0, cause);
}

bool writeAll(int fd, const char* data, size_t size)
{
    // write may take fewer bytes than asked, so the loop advances past what it took; EINTR retries
    // and any other error returns false with errno left set.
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
    // The path must go beyond the root itself, compared without case:
    // "graphics/scenario-specific/usa/" leaves "usa", while the bare root is refused.
    if (path.size() <= rootLength || !EqualsIgnoreCase(path.substr(0, rootLength), kPictureRoot))
        return false;
    std::string folder = path.substr(rootLength);
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // After the trailing slash goes, the rest must be one component, so "usa/maps" is refused.
    return IsSinglePathComponent(folder);
}

}  // namespace

// Passing null turns injection off.
void setSavedGameWriteFault(SavedGameWriteFault fault) { writeFault = fault; }

void writeSavedGameHeader(const SavedGameHeader& h, LineSink lines)
{
    LineWriter out(lines);
    // The version goes first; every field after it must stay in the same order as
    // readSavedGameHeader reads them.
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

SavedGameHeader readSavedGameHeader(LineSpan lines)
{
    SavedGameHeader h;
    LineReader in(lines, 1);
    h.scenarioFolder = in.Text();
    if (!IsSinglePathComponent(h.scenarioFolder)) {
        // A reader made at the field's own line makes the error name that line rather than the
        // reader's current one; a single component keeps the folder from reaching outside the
        // scenarios folder.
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
    // The same nine fields in the same order as the writer.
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

std::string savedGameText(const SavedGameHeader& header, const TGameXml& game)
{
    // The autosave writes the same game every turn, a little larger each time: the last text's
    // size saves the buffer most of its regrowth.
    static size_t lastSize = 0;
    std::string text;
    // One sixteenth of headroom: a last text of 1,600,000 bytes reserves 1,700,000.
    text.reserve(lastSize + lastSize / 16);
    const LineSink sink = LineSink::Text(text);
    writeSavedGameHeader(header, sink);
    game.saveGame(sink);
    // Kept for the next call's reserve.
    lastSize = text.size();
    return text;
}

namespace {

// The temporary file a save is written to, fed by the text's drain.
struct SaveOutput {
    // The descriptor mkstemp returned.
    int fd = -1;
    // Limits the injected fault to the first drain.
    bool drainedBefore = false;
};

// A failed write of the temporary file, with its cause.
struct WriteFailure {
    std::string cause;
};

void writeOrThrow(int fd, const char* data, size_t size)
{
    if (!writeAll(fd, data, size))
        throw WriteFailure{std::strerror(errno)};
}

void drainToFile(std::string& text, void* context)
{
    auto& output = *static_cast<SaveOutput*>(context);
    size_t written = 0;
    // The injected fault writes half, so a partly written temporary file is left for the cleanup
    // in saveGameFile to remove.
    if (writeFault && !output.drainedBefore) {
        written = text.size() / 2;
        writeOrThrow(output.fd, text.data(), written);
        if (writeFault())
            throw WriteFailure{"write failed (injected)"};
    }
    output.drainedBefore = true;
    writeOrThrow(output.fd, text.data() + written, text.size() - written);
    // Emptied so the sink keeps filling the same buffer.
    text.clear();
}

}  // namespace

void saveGameFile(const std::string& path, const SavedGameHeader& header, const TGameXml& game)
{
    // A new file beside the target, so the rename replaces the target in one step.
    const size_t slash = path.find_last_of('/');
    // The temporary file sits in the target's folder, or the current folder when the path has no
    // slash: "saves/a.sav" gives "saves/.savegame-XXXXXX".
    std::string temporary = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                            ".savegame-XXXXXX";
    SaveOutput output;
    // mkstemp replaces the X characters in place, which is why the string's own buffer is passed.
    output.fd = ::mkstemp(temporary.data());
    if (output.fd < 0)
        failWrite(path + ": " + std::strerror(errno));

    // The text goes out through one buffer small enough to stay in the cache: the largest games
    // write hundreds of megabytes, which are never held in memory at once.
    constexpr size_t kDrainAt = size_t{1} << 20;
    std::string cause;
    try {
        std::string buffer;
        // Drains happen at 1 MiB; the reserve leaves 64 KiB above that for text appended before a
        // drain.
        buffer.reserve(kDrainAt + (size_t{64} << 10));
        const LineSink sink = LineSink::Drained(buffer, kDrainAt, drainToFile, &output);
        writeSavedGameHeader(header, sink);
        game.saveGame(sink);
        // The last drain writes whatever stayed below the drain point.
        drainToFile(buffer, &output);
        // The data reaches the disk before the rename can replace the target.
        if (::fsync(output.fd) != 0)
            throw WriteFailure{std::strerror(errno)};
    } catch (const WriteFailure& failure) {
        cause = failure.cause;
    } catch (const std::exception& error) {
        // Any other exception from the game's own saving takes the same cleanup path.
        cause = error.what();
    }
    // The descriptor is closed in every case; its error is reported only when nothing failed
    // earlier.
    if (::close(output.fd) != 0 && cause.empty())
        cause = std::strerror(errno);
    // The target is replaced only when every step before succeeded, so a failed save leaves it as
    // it was.
    if (cause.empty() && std::rename(temporary.c_str(), path.c_str()) != 0)
        cause = std::strerror(errno);
    if (!cause.empty()) {
        ::unlink(temporary.c_str());
        failWrite(path + ": " + cause);
    }
}

namespace {

SavedGameFile fileOf(std::shared_ptr<const void> storage, std::string_view text)
{
    SavedGameFile file;
    file.text = text;
    // With no newline, find gives npos and the min takes the whole text; a trailing carriage
    // return is dropped for CRLF files.
    file.version = text.substr(0, std::min(text.find('\n'), text.size()));
    if (!file.version.empty() && file.version.back() == '\r')
        file.version.pop_back();
    // The storage keeps the bytes alive that text and version view.
    file.storage = std::move(storage);
    return file;
}

}  // namespace

StringList SavedGameFile::Lines() const
{
    // Each line is copied into its own string.
    const TextLineCursor cursor(text);
    StringList lines;
    lines.reserve(cursor.size());
    for (size_t i = 0; i < cursor.size(); ++i)
        lines.emplace_back(cursor.At(i));
    return lines;
}

SavedGameFile splitSavedGameText(std::string text)
{
    // Shared ownership keeps the view valid however the returned file is copied or moved.
    auto owned = std::make_shared<const std::string>(std::move(text));
    const std::string_view view = *owned;
    return fileOf(std::move(owned), view);
}

SavedGameFile readSavedGameFile(const std::string& path)
{
    const auto fail = [&path](const std::string& cause) {
        throw SavedGameError(SavedGameError::kReadMessage, 0, path + ": " + cause);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(std::strerror(errno));
    // Reads up to size bytes at data; the count read, or -1 on an error.
    const auto readUpTo = [fd](char* data, size_t size) -> ssize_t {
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, data + got, size - got);
            // An interrupted read is retried; 0 means end of file and returns a count short of
            // size.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            got += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(got);
    };
    // The whole file in one block left uninitialised, as the read fills it; the size found is
    // only a guess, so whatever the file holds beyond it is read too.
    struct stat info {};
    // The size is 0 when fstat fails or reports nothing, leaving all of the file to the chunked
    // reads.
    const size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    std::shared_ptr<char[]> block(new char[expected + 1]);
    const ssize_t got = readUpTo(block.get(), expected);
    char chunk[1 << 16];
    // A probe past the expected size: when it reads nothing, the block already holds the whole
    // file and is used without a copy.
    ssize_t more = got < 0 ? -1 : readUpTo(chunk, sizeof chunk);
    if (got < 0 || more < 0) {
        ::close(fd);
        fail("the file cannot be read");
    }
    if (more == 0) {
        ::close(fd);
        const std::string_view text(block.get(), static_cast<size_t>(got));
        return fileOf(std::move(block), text);
    }
    // The file held more than its size said: the block is copied into a string and every further
    // chunk appended.
    std::string text(block.get(), static_cast<size_t>(got));
    block.reset();
    for (; more > 0; more = readUpTo(chunk, sizeof chunk))
        text.append(chunk, static_cast<size_t>(more));
    ::close(fd);
    // A read error after the probe still fails the load.
    if (more < 0)
        fail("the file cannot be read");
    return splitSavedGameText(std::move(text));
}

LoadedGame loadSavedGame(const SavedGameFile& file)
{
    LoadedGame loaded;
    try {
        const TextLineCursor lines(file.text);
        if (lines.size() < static_cast<size_t>(kSavedGameHeaderLines))
            throw RecordError("line " + std::to_string(lines.size() + 1) + ": the file ends inside its header");
        loaded.header = readSavedGameHeader(lines);
        const std::string scenarioFolder = ResolveInside(GetProgramFolder() + "/scenarios", loaded.header.scenarioFolder);
        auto game = std::make_unique<TGameXml>();
        // The game's records start right after the header lines.
        game->loadGame(lines, kSavedGameHeaderLines, scenarioFolder);
        loaded.game = std::move(game);
    } catch (const std::bad_alloc&) {
        // Running out of memory passes through unchanged rather than becoming a saved-game error.
        throw;
    } catch (const std::exception& error) {
        const std::string cause = error.what();
        // The line number comes from the message's "line N:" prefix, or 0 without one.
        throw SavedGameError(SavedGameError::kReadMessage, lineOf(cause), cause);
    }
    return loaded;
}
