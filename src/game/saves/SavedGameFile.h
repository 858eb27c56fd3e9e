#pragma once
// The saved-game file: the version line, the main screen's 28 lines and the game body, one value
// a line, written compressed and read compressed or as plain text (the form of older saves). The
// engine writes and reads whole files without a screen; what the main screen's lines mean is the
// main screen's business, only the scenario folder and the picture folder are checked here
// because the load reads files through them.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "util/TextLines.h"

class TGameXml;

inline constexpr const char* kSavedGameVersion = "1.3.0";
// Lines 0 to 28; the game body starts after them.
inline constexpr int kSavedGameHeaderLines = 29;

// The main screen's lines 1 to 28, in file order. The shown party and the selected unit stay
// names for the main screen to look up in the loaded game.
struct SavedGameHeader {
    std::string scenarioFolder;
    std::string panelPicturePrefix;
    bool autoSaveOn = false;
    bool timedGame = false;
    int secondsPerTurn = 0;
    int secondsLeft = 0;
    int soundOn = 0;
    int hoverHelpOn = 0;
    int showChangesOnMap = 0;
    bool onlineHelpOn = false;
    bool gameRunning = false;
    bool noSubScreenOpen = false;
    int moveMode = 0;
    int firstStart = 0;
    // Two values kept only to be given back.
    int storedA = 1;
    int storedB = 0;
    int primaryContestIndex = 0;
    int viewingMode = 0;
    int mapMode = 0;
    int primariesView = 0;
    int graphMode = 0;
    std::string primaryParty;
    int primaryRowOffset = 0;
    int partyRowOffset = 0;
    std::string selectedUnit;
    int hareNiemeyer = 0;
    int twoPartyPreferred = 0;
    int thirdMapSwitch = 0;
};

// Every failure of the saved-game file. what() is the text the player sees; the line (1-based,
// 0 when no line is to blame) and the cause are for logs and tests.
class SavedGameError : public std::runtime_error {
public:
    static constexpr const char* kWriteMessage = "Unable to write to specified save game file.";
    static constexpr const char* kReadMessage = "Unable to read from specified save game file.";

    SavedGameError(const char* message, int line, std::string cause)
        : std::runtime_error(message), line_(line), cause_(std::move(cause))
    {
    }
    int line() const { return line_; }
    const std::string& cause() const { return cause_; }

private:
    int line_;
    std::string cause_;
};

// The version line and the header lines appended to lines / read from them. Reading refuses (with
// RecordError) a scenario folder that is not one plain folder name and a picture folder that is
// neither empty nor one folder of "graphics/scenario-specific/".
void writeSavedGameHeader(const SavedGameHeader& header, LineSink lines);
SavedGameHeader readSavedGameHeader(LineSpan lines);

// How a saved game's text is compressed: zstd's level, the window (log2 of its bytes, 0 for the
// level's own) and long-distance matching. The players' poll histories repeat each day's
// snapshot, so a window that reaches the day before matters more than the level.
struct SavedGameCompression {
    int level = 1;
    int windowLog = 0;
    bool longDistance = false;
};
// Chosen from the side-by-side measurement of the saved-game benchmark (BM_SavedGameCompression).
inline constexpr SavedGameCompression kSavedGameCompression{1, 23, true};

// Writes the header and the game's body, compressed, to path in one piece: the text is formatted
// into a buffer that the compressor drains into a new file beside the target, which is synced,
// given the permissions of the file it replaces, renamed over it, and the folder synced so the
// rename survives a power cut. On any failure the target is as it was, no temporary file is left
// and SavedGameError with the write message is thrown. Temporary files that interrupted saves
// left in the folder are removed first. No folder is made. A target file that is read-only is
// refused and kept as it is.
void saveGameFile(const std::string& path, const SavedGameHeader& header, const TGameXml& game);

// The header and the game's body as the file's text, each line followed by CR LF.
std::string savedGameText(const SavedGameHeader& header, const TGameXml& game);
// A text compressed as a saved game file holds it.
std::string compressSavedGameText(std::string_view text, const SavedGameCompression& settings = kSavedGameCompression);

// Removes the temporary files of saves that were interrupted (the program killed while writing)
// from the folder. The temporary file of a save still being written, by this program or another,
// is left alone. Quiet: a file that cannot be removed stays.
void removeInterruptedSaves(const std::string& folder);

// Where a saved game's bytes are read from, each time from their start.
class SavedGameBytes;

// A saved game opened for loading: its version line read for the caller's question; its text,
// plain or compressed, is read again from its start by the load, line by line. Copies share the
// open file.
struct SavedGameFile {
    std::string version;
    // The bytes start with zstd's frame magic.
    bool compressed = false;
    std::shared_ptr<const SavedGameBytes> bytes;

    // The whole text (decompressed) and its lines, for tests and tools.
    std::string Text() const;
    StringList Lines() const;
};
// Opens the file and reads its version line. Throws SavedGameError with the read message when
// the file cannot be opened, is not a regular file or its first line cannot be read.
SavedGameFile readSavedGameFile(const std::string& path);
// A saved game's bytes held in memory, plain text or compressed.
SavedGameFile openSavedGameText(std::string bytes);
// Decompresses the file's text and hands out its lines one after the other, nothing more: what a
// load costs before it reads any record. The number of lines.
size_t countSavedGameLines(const SavedGameFile& file);

// A saved game loaded into a new game object.
struct LoadedGame {
    SavedGameHeader header;
    std::unique_ptr<TGameXml> game;
};
// Loads the file's header and body into a new game, reading the text as it goes. The scenario's
// own files (the preference flows, the portraits of the player strip) are read from
// "scenarios/<scenario folder>" of the program's folder. A damaged file (also one with anything
// after the body's last record) throws SavedGameError with the read message; the half-read game
// is destroyed and nothing outside it has changed, so the caller's running game goes on
// untouched.
LoadedGame loadSavedGame(const SavedGameFile& file);

// Test seam: when set, the atomic write calls it after writing part of the file to the temporary
// file; returning true makes the write fail there.
using SavedGameWriteFault = bool (*)();
void setSavedGameWriteFault(SavedGameWriteFault fault);
// Test seam: the chunk the load reads the text in (0 for the usual), so tests and the fuzzer can
// put the chunks' edges among the records.
void setSavedGameReadChunk(size_t bytes);
