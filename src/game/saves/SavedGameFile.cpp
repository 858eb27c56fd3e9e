#include "game/saves/SavedGameFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "data/SavedRanges.h"
#include "game/GameXml.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"
#include "util/RegularFile.h"

namespace {

SavedGameWriteFault writeFault = nullptr;
size_t readChunkBytes = StreamedLines::kChunkBytes;

constexpr const char* kPictureRoot = "graphics/scenario-specific/";

// A save's temporary file beside its target: this prefix and six letters or digits.
constexpr std::string_view kTemporaryPrefix = ".savegame-";
constexpr size_t kTemporaryLetters = 6;

// The first four bytes of a zstd frame.
constexpr unsigned char kZstdMagic[4] = {0x28, 0xB5, 0x2F, 0xFD};

// The formatted text goes to the compressor in pieces this large: small enough to stay in the
// cache, large enough that the hand-over costs nothing.
constexpr size_t kDrainAt = size_t{1} << 20;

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

void setSavedGameReadChunk(size_t bytes) { readChunkBytes = bytes ? bytes : StreamedLines::kChunkBytes; }

void writeSavedGameHeader(const SavedGameHeader& h, LineSink lines)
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

SavedGameHeader readSavedGameHeader(LineSpan lines)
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
    for (int* value : {&h.moveMode, &h.firstStart, &h.storedA, &h.storedB})
        *value = in.Int();
    // The shown party's place among the primaries' parties, and below the first row shown of the
    // main screen's lists, which its arrows move four at a time: places in lists, never below 0.
    h.primaryContestIndex = in.Int(saved::kListPlace);
    for (int* value : {&h.viewingMode, &h.mapMode, &h.primariesView, &h.graphMode})
        *value = in.Int();
    h.primaryParty = in.Text();
    h.primaryRowOffset = in.Int(saved::kListPlace);
    h.partyRowOffset = in.Int(saved::kListPlace);
    h.selectedUnit = in.Text();
    h.hareNiemeyer = in.Int();
    h.twoPartyPreferred = in.Int();
    h.thirdMapSwitch = in.Int();
    return h;
}

std::string savedGameText(const SavedGameHeader& header, const TGameXml& game)
{
    // The autosave writes the same game every turn, a little larger each time: the last text's
    // size saves the string most of its regrowth.
    static size_t lastSize = 0;
    std::string text;
    text.reserve(lastSize + lastSize / 16);
    TextBuffer buffer(kDrainAt, [](const char* data, size_t size, void* context) {
        static_cast<std::string*>(context)->append(data, size);
    }, &text);
    DecimalTexts decimals;
    const LineSink sink = LineSink::Buffered(buffer).RememberingDecimals(decimals);
    writeSavedGameHeader(header, sink);
    game.saveGame(sink);
    buffer.Flush();
    lastSize = text.size();
    return text;
}

namespace {

// zstd's streaming compressor: fed the text in pieces, it hands its output on as it comes.
class Compressor {
public:
    using Output = void (*)(const char* data, size_t size, void* context);

    Compressor(const SavedGameCompression& settings, Output output, void* context)
        : context_(ZSTD_createCCtx()), buffer_(size_t{1} << 20), output_(output), outputContext_(context)
    {
        if (!context_)
            throw std::bad_alloc();
        check(ZSTD_CCtx_setParameter(context_, ZSTD_c_compressionLevel, settings.level));
        if (settings.windowLog > 0)
            check(ZSTD_CCtx_setParameter(context_, ZSTD_c_windowLog, settings.windowLog));
        if (settings.longDistance)
            check(ZSTD_CCtx_setParameter(context_, ZSTD_c_enableLongDistanceMatching, 1));
        // A damaged file is found by its checksum at the latest.
        check(ZSTD_CCtx_setParameter(context_, ZSTD_c_checksumFlag, 1));
    }
    ~Compressor() { ZSTD_freeCCtx(context_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    void Add(std::string_view text) { run(text, ZSTD_e_continue); }
    void Finish() { run({}, ZSTD_e_end); }

private:
    static size_t check(size_t result)
    {
        if (ZSTD_isError(result))
            throw std::runtime_error(std::string("compression failed: ") + ZSTD_getErrorName(result));
        return result;
    }
    void run(std::string_view text, ZSTD_EndDirective mode)
    {
        ZSTD_inBuffer in{text.data(), text.size(), 0};
        for (;;) {
            ZSTD_outBuffer out{buffer_.data(), buffer_.size(), 0};
            const size_t left = check(ZSTD_compressStream2(context_, &out, &in, mode));
            if (out.pos > 0)
                output_(buffer_.data(), out.pos, outputContext_);
            if (mode == ZSTD_e_end ? left == 0 : in.pos == in.size)
                return;
        }
    }

    ZSTD_CCtx* context_;
    std::vector<char> buffer_;
    Output output_;
    void* outputContext_;
};

void compressDrain(const char* data, size_t size, void* context)
{
    static_cast<Compressor*>(context)->Add(std::string_view(data, size));
}

// A failed step of the write, with its cause.
struct WriteFailure {
    std::string cause;
};

// The temporary file a save is written to.
struct SaveOutput {
    int fd = -1;
    bool writtenBefore = false;
};

void writeOrThrow(int fd, const char* data, size_t size)
{
    if (!writeAll(fd, data, size))
        throw WriteFailure{std::strerror(errno)};
}

void writeToFile(const char* data, size_t size, void* context)
{
    auto& output = *static_cast<SaveOutput*>(context);
    size_t written = 0;
    if (writeFault && !output.writtenBefore) {
        written = size / 2;
        writeOrThrow(output.fd, data, written);
        if (writeFault())
            throw WriteFailure{"write failed (injected)"};
    }
    output.writtenBefore = true;
    writeOrThrow(output.fd, data + written, size - written);
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryLetters || !name.starts_with(kTemporaryPrefix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTemporaryPrefix.size()), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A new temporary file with the given path prefix, locked for as long as it is open: the lock
// tells a save in progress from the file an interrupted one left behind, since the system lets go
// of the lock of a program that ends in any way. Made with the permissions a new file gets. -1
// with errno set when none can be made.
int createTemporary(std::string& path, const std::string& prefix)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Not the game's chance: the name must not take a draw from the campaign's random sequence.
    std::mt19937_64 pick(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<uint64_t>(::getpid()) << 32) ^ reinterpret_cast<uintptr_t>(&path));
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + std::string(kTemporaryPrefix);
        for (size_t i = 0; i < kTemporaryLetters; ++i)
            path += kLetters[pick() % (sizeof kLetters - 1)];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Another program's clean-up may have taken the file between its making and the lock.
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The folder a path's file lies in, for opening.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder's entries (a rename into it) durable.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw WriteFailure{"the folder cannot be synced: " + std::string(std::strerror(errno))};
    // Some file systems cannot sync a folder (EINVAL); their renames are as durable as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    if (!synced)
        throw WriteFailure{"the folder cannot be synced: " + std::string(std::strerror(error))};
}

}  // namespace

std::string compressSavedGameText(std::string_view text, const SavedGameCompression& settings)
{
    std::string compressed;
    Compressor compressor(settings, [](const char* data, size_t size, void* context) {
        static_cast<std::string*>(context)->append(data, size);
    }, &compressed);
    compressor.Add(text);
    compressor.Finish();
    return compressed;
}

void removeInterruptedSaves(const std::string& folder)
{
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* listing = ::fdopendir(folderFd);
    if (!listing) {
        ::close(folderFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        if (isTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    for (const std::string& name : names) {
        const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A save in progress holds its file locked; once locked here, the name must still be
        // that same file.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            ::unlinkat(folderFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(listing);
}

void saveGameFile(const std::string& path, const SavedGameHeader& header, const TGameXml& game)
{
    // A file the person has made read-only is kept, though its folder would let the rename replace
    // it. Its mode bits are asked too: access() lets the superuser write anything.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
        ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        failWrite(path + ": the file is read-only");

    const std::string folder = folderOf(path);
    removeInterruptedSaves(folder);

    // A new file beside the target, so the rename replaces the target in one step.
    const size_t slash = path.find_last_of('/');
    std::string temporary;
    SaveOutput output;
    output.fd = createTemporary(temporary, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    if (output.fd < 0)
        failWrite(path + ": " + std::strerror(errno));

    std::string cause;
    bool renamed = false;
    try {
        // A save over a file keeps that file's permissions.
        struct stat existing {};
        if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
            ::fchmod(output.fd, existing.st_mode & 07777) != 0)
            throw WriteFailure{std::strerror(errno)};
        // The text is formatted into one buffer that the compressor drains: the largest games
        // write hundreds of megabytes of text, which is never held in memory at once.
        Compressor compressor(kSavedGameCompression, writeToFile, &output);
        TextBuffer buffer(kDrainAt, compressDrain, &compressor);
        DecimalTexts decimals;
        const LineSink sink = LineSink::Buffered(buffer).RememberingDecimals(decimals);
        writeSavedGameHeader(header, sink);
        game.saveGame(sink);
        buffer.Flush();
        compressor.Finish();
        if (::fsync(output.fd) != 0)
            throw WriteFailure{std::strerror(errno)};
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
            throw WriteFailure{std::strerror(errno)};
        renamed = true;
        syncFolder(folder);
    } catch (const WriteFailure& failure) {
        cause = failure.cause;
    } catch (const std::exception& error) {
        cause = error.what();
    }
    // Closing lets go of the lock, after the rename: until then the file is a save in progress.
    if (::close(output.fd) != 0 && cause.empty())
        cause = std::strerror(errno);
    if (!cause.empty()) {
        if (!renamed)
            ::unlink(temporary.c_str());
        failWrite(path + ": " + cause);
    }
}

// ---- Reading ----

class SavedGameBytes {
public:
    virtual ~SavedGameBytes() = default;
    // A source of the bytes from their start.
    virtual std::unique_ptr<ByteSource> Open() const = 0;
};

namespace {

// An open file's bytes; each source reads from its own position.
class FileSource : public ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    size_t Read(char* buffer, size_t capacity) override
    {
        for (;;) {
            const ssize_t got = ::pread(fd_, buffer, capacity, offset_);
            if (got >= 0) {
                offset_ += got;
                return static_cast<size_t>(got);
            }
            if (errno != EINTR)
                throw std::runtime_error(std::string("the file cannot be read: ") + std::strerror(errno));
        }
    }

private:
    int fd_;
    off_t offset_ = 0;
};

class FileBytes : public SavedGameBytes {
public:
    explicit FileBytes(int fd) : fd_(fd) {}
    ~FileBytes() override { ::close(fd_); }
    std::unique_ptr<ByteSource> Open() const override { return std::make_unique<FileSource>(fd_); }

private:
    int fd_;
};

class MemoryBytes : public SavedGameBytes {
public:
    explicit MemoryBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::unique_ptr<ByteSource> Open() const override { return std::make_unique<MemorySource>(bytes_); }

private:
    std::string bytes_;
};

// The text of a compressed file, decompressed as it is read. Every frame must be whole and end
// where the file does; anything else is damage.
class DecompressingSource : public ByteSource {
public:
    explicit DecompressingSource(std::unique_ptr<ByteSource> compressed)
        : compressed_(std::move(compressed)), context_(ZSTD_createDCtx()), input_(ZSTD_DStreamInSize())
    {
        if (!context_)
            throw std::bad_alloc();
        in_.src = input_.data();
    }
    ~DecompressingSource() override { ZSTD_freeDCtx(context_); }
    DecompressingSource(const DecompressingSource&) = delete;
    DecompressingSource& operator=(const DecompressingSource&) = delete;

    size_t Read(char* buffer, size_t capacity) override
    {
        if (!damage_.empty())
            throw std::runtime_error(damage_);
        ZSTD_outBuffer out{buffer, capacity, 0};
        while (out.pos < out.size) {
            if (in_.pos == in_.size && !compressedEnded_) {
                in_.size = compressed_->Read(input_.data(), input_.size());
                in_.pos = 0;
                compressedEnded_ = in_.size == 0;
            }
            // Every frame decoded and handed out.
            if (in_.pos == in_.size && compressedEnded_ && pending_ == 0)
                break;
            const size_t producedBefore = out.pos;
            const size_t consumedBefore = in_.pos;
            const size_t pending = ZSTD_decompressStream(context_, &out, &in_);
            if (ZSTD_isError(pending))
                damage_ = std::string("the compressed text is damaged (") + ZSTD_getErrorName(pending) + ")";
            else if (out.pos == producedBefore && in_.pos == consumedBefore && (in_.pos < in_.size || compressedEnded_))
                damage_ = "the compressed text ends before its frame does";
            pending_ = pending;
            // The text decoded before the damage is handed out first, so the damage is reported
            // at the line where it shows.
            if (!damage_.empty()) {
                if (out.pos > 0)
                    return out.pos;
                throw std::runtime_error(damage_);
            }
        }
        return out.pos;
    }

private:
    std::unique_ptr<ByteSource> compressed_;
    ZSTD_DCtx* context_;
    std::vector<char> input_;
    ZSTD_inBuffer in_{nullptr, 0, 0};
    bool compressedEnded_ = false;
    // What the decoder still owes of its frame; a file that starts compressed owes one.
    size_t pending_ = 1;
    std::string damage_;
};

std::unique_ptr<ByteSource> openText(const SavedGameFile& file)
{
    if (!file.bytes)
        throw std::runtime_error("no saved game is open");
    std::unique_ptr<ByteSource> bytes = file.bytes->Open();
    if (file.compressed)
        return std::make_unique<DecompressingSource>(std::move(bytes));
    return bytes;
}

// Whether the bytes start with zstd's frame magic, and the version line.
void readStart(SavedGameFile& file, const std::string& name)
{
    try {
        unsigned char start[sizeof kZstdMagic] = {};
        const auto bytes = file.bytes->Open();
        size_t got = 0;
        for (size_t n = 1; got < sizeof start && n > 0; got += n)
            n = bytes->Read(reinterpret_cast<char*>(start) + got, sizeof start - got);
        file.compressed = got == sizeof start && std::memcmp(start, kZstdMagic, sizeof start) == 0;
        const auto text = openText(file);
        StreamedLines lines(*text, 4096);
        std::string_view version;
        if (lines.Get(0, version))
            file.version = version;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw SavedGameError(SavedGameError::kReadMessage, lineOf(error.what()), name + ": " + error.what());
    }
}

}  // namespace

SavedGameFile readSavedGameFile(const std::string& path)
{
    int fd = -1;
    try {
        fd = RegularFile(path).Release();
    } catch (const FileOpenError& error) {
        throw SavedGameError(SavedGameError::kReadMessage, 0, error.what());
    }
    SavedGameFile file;
    file.bytes = std::make_shared<FileBytes>(fd);
    readStart(file, path);
    return file;
}

SavedGameFile openSavedGameText(std::string bytes)
{
    SavedGameFile file;
    file.bytes = std::make_shared<MemoryBytes>(std::move(bytes));
    readStart(file, "saved game");
    return file;
}

std::string SavedGameFile::Text() const
{
    const auto source = openText(*this);
    std::string text;
    for (;;) {
        const size_t at = text.size();
        text.resize(at + (size_t{1} << 20));
        const size_t got = source->Read(text.data() + at, size_t{1} << 20);
        text.resize(at + got);
        if (got == 0)
            return text;
    }
}

StringList SavedGameFile::Lines() const
{
    const auto source = openText(*this);
    StreamedLines text(*source, readChunkBytes);
    StringList lines;
    std::string_view line;
    for (size_t i = 0; text.Get(i, line); ++i)
        lines.emplace_back(line);
    return lines;
}

size_t countSavedGameLines(const SavedGameFile& file)
{
    const auto source = openText(file);
    StreamedLines text(*source);
    // Each line handed out in turn, as the load is.
    size_t count = 0;
    std::string_view line;
    while (text.Get(count, line))
        ++count;
    return count;
}

LoadedGame loadSavedGame(const SavedGameFile& file)
{
    LoadedGame loaded;
    try {
        const auto source = openText(file);
        StreamedLines text(*source, readChunkBytes);
        const LineSpan lines(text);
        if (!lines.Has(kSavedGameHeaderLines - 1))
            throw RecordError("line " + std::to_string(text.EndedCount() + 1) + ": the file ends inside its header");
        loaded.header = readSavedGameHeader(lines);
        const std::string scenarioFolder = ResolveInside(GetProgramFolder() + "/scenarios", loaded.header.scenarioFolder);
        auto game = std::make_unique<TGameXml>();
        const int end = game->loadGame(lines, kSavedGameHeaderLines, scenarioFolder);
        // Nothing follows the last record: lines after it are damage (two saves in one file,
        // lines appended). Reading on to the end also checks the compressed text's checksum.
        if (lines.Has(static_cast<size_t>(end)))
            throw RecordError("line " + std::to_string(end + 1) + ": the file goes on after the game's last record");
        loaded.game = std::move(game);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        const std::string cause = error.what();
        throw SavedGameError(SavedGameError::kReadMessage, lineOf(cause), cause);
    }
    return loaded;
}
