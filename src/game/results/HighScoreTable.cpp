/*
 * Keeps a ten-slot table of best results in a text file of nine lines per slot, and reports every
 * failure through ShowSystemMessage instead of throwing. LoadHighScores creates the file from the
 * past-winner table when it is missing, reads its lines and hands them to parse, which refills
 * slots_ from scratch. AddHighScore reloads the file, inserts the new result by score and writes
 * all ten slots back through write, which turns SlotLines into the file. SlotLines and parse must
 * agree on the nine-line order of a slot.
 */
#include "game/results/HighScoreTable.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "game/results/FinalScore.h"
#include "util/ErrorReporter.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"

namespace {

const char* const kWriteError = "Unable to write to specified save game file.";

struct PastWinner {
    const char* name;
    const char* picture;
    int seats;
    int popularity;
    int totalSeats;
};

// The default table: celebrated landslides of the Federal Assembly's past, all at score 0, so the
// screen hides them until real results push them down. The Assembly grew as provinces joined.
constexpr PastWinner kPastWinners[HighScoreTable::SlotCount] = {
    {"Idony Marrowgate 1962", "marrowgate.bmp", 188, 61, 240},
    {"Aldric Sunmere 1853", "sunmere.bmp", 151, 58, 196},
    {"Gideon Larkspire 1921", "larkspire.bmp", 176, 57, 232},
    {"Merrin Vastrell 1946", "vastrell.bmp", 171, 56, 240},
    {"Tobiah Vellacourt 1908", "vellacourt.bmp", 160, 55, 232},
    {"Elowen Ebbwood 1999", "ebbwood.bmp", 162, 53, 240},
    {"Anselm Dunmarrow 1974", "dunmarrow.bmp", 155, 52, 240},
    {"Osmund Greyhallow 1887", "greyhallow.bmp", 139, 51, 212},
    {"Ysolde Penterrow 2011", "penterrow.bmp", 148, 49, 240},
    {"Perpetua Wyndlass 2023", "wyndlass.bmp", 141, 47, 240},
};

// Parses into 64 bits first so a value outside the int range is rejected instead of wrapped:
// "3000000000" gives nullopt, which ScoreValue turns into 0.
std::optional<int> wholeNumber(const std::string& text)
{
    int64_t value = 0;
    if (!ParseInteger(text, value) || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

HighScoreTable::HighScoreTable(std::string fileName)
    : ShowSystemMessage(ReportInternalError), fileName_(std::move(fileName))
{
}

std::string HighScoreTable::DefaultFileName()
{
    return ResolveInside(GetProgramFolder(), "highscore.hvx");
}

int HighScoreTable::ScoreValue(const std::string& text)
{
    return wholeNumber(text).value_or(0);
}

StringList HighScoreTable::SlotLines(const std::array<HighScoreSlot, SlotCount>& slots)
{
    // Line k of each slot here is text[k] in parse: used flag, name, picture, score, seats,
    // popularity, total seats, reserved value, reserved flag. Ten slots make 90 lines, and
    // changing this order without changing parse misreads every file.
    StringList lines;
    for (const HighScoreSlot& s : slots) {
        lines.push_back(s.used ? "1" : "0");
        lines.push_back(s.name);
        lines.push_back(s.picture);
        lines.push_back(s.score);
        lines.push_back(s.seats);
        lines.push_back(s.popularity);
        lines.push_back(s.totalSeats);
        lines.push_back(s.reservedValue);
        lines.push_back(s.reservedFlag ? "1" : "0");
    }
    return lines;
}

std::string HighScoreTable::PortraitFile(const HighScoreSlot& slot)
{
    if (slot.picture.empty())
        return {};
    // A PathError from resolving the stored path gives an empty result, so the screen shows no
    // portrait instead of failing.
    try {
        return ResolveInside(GetProgramFolder(), slot.picture);
    } catch (const PathError&) {
        return {};
    }
}

bool HighScoreTable::write(const std::array<HighScoreSlot, SlotCount>& slots)
{
    try {
        SaveTextFile(fileName_, SlotLines(slots));
        return true;
    } catch (const FileWriteError&) {
        ShowSystemMessage("File Error", kWriteError);
        return false;
    }
}

std::array<HighScoreSlot, HighScoreTable::SlotCount> HighScoreTable::HistoricalSlots()
{
    std::array<HighScoreSlot, SlotCount> slots;
    for (int i = 0; i < SlotCount; ++i) {
        const PastWinner& w = kPastWinners[i];
        HighScoreSlot& s = slots[static_cast<size_t>(i)];
        s.used = true;
        s.name = w.name;
        s.picture = std::string("graphics/highscores/") + w.picture;
        // A stored score of "0" ranks every past winner below any positive result, since
        // AddHighScore inserts only above a strictly lower score.
        s.score = "0";
        s.seats = std::to_string(w.seats);
        s.popularity = std::to_string(w.popularity);
        s.totalSeats = std::to_string(w.totalSeats);
        s.reservedValue = "0";
        s.reservedFlag = false;
    }
    return slots;
}

bool HighScoreTable::WriteHistoricalHighScores()
{
    return write(HistoricalSlots());
}

void HighScoreTable::LoadHighScores()
{
    StringList lines;
    try {
        // When creating the default file fails, WriteHistoricalHighScores has already shown its
        // message and the load still runs; any exception from the existence check or the load is
        // shown and leaves lines empty.
        if (!std::filesystem::exists(fileName_))
            WriteHistoricalHighScores();
        lines = LoadSmallTextFile(fileName_);
    } catch (const std::exception& error) {
        // The file's name and what is wrong with it, under the usual words.
        ShowSystemMessage("", std::string("Error creating high scores\n") + error.what());
    }
    parse(lines);
}

void HighScoreTable::parse(const StringList& lines)
{
    slots_ = {};
    size_t next = 0;
    // The number reported is the failing line's, counted from 1; a missing picture line reports
    // the line before it.
    auto fail = [&](size_t lineNumber) {
        ShowSystemMessage("File Error",
                          "Unable to load line " + std::to_string(lineNumber) + " from specified high score file.");
    };
    for (HighScoreSlot& slot : slots_) {
        std::string text[LinesPerSlot];
        int used = 0;
        int flag = 0;
        for (int k = 0; k < LinesPerSlot; ++k) {
            if (next >= lines.size()) {
                fail(k == 2 ? next : next + 1);
                return;
            }
            text[k] = lines[next++];
            // Only the used flag and the reserved flag must be whole numbers; the score and the
            // other figures are kept as unchecked text, which is why ScoreValue treats bad text as
            // 0.
            if (k == 0 || k == LinesPerSlot - 1) {
                const std::optional<int> value = wholeNumber(text[k]);
                if (!value) {
                    fail(next);
                    return;
                }
                (k == 0 ? used : flag) = *value;
            }
        }
        // A slot counts only once all its lines are read.
        slot.used = used != 0;
        slot.name = text[1];
        slot.picture = text[2];
        slot.score = text[3];
        slot.seats = text[4];
        slot.popularity = text[5];
        slot.totalSeats = text[6];
        slot.reservedValue = text[7];
        slot.reservedFlag = flag != 0;
    }
}

void HighScoreTable::AddHighScore(int score, const std::string& name, int seatsWon, int totalSeats, int popularity,
                                  const std::string& picture)
{
    HighScoreSlot entry;
    entry.used = true;
    // A score of 110 or more is grade 0, so the name line ends in "the Glorious".
    entry.name = name + " " + GetRatingText(GetRatingGrade(score), true);
    entry.picture = NormalizePath(picture);
    entry.score = std::to_string(score);
    entry.seats = std::to_string(seatsWon);
    entry.popularity = std::to_string(popularity);
    entry.totalSeats = std::to_string(totalSeats);
    entry.reservedValue = "0";
    entry.reservedFlag = false;

    // The table is reloaded before inserting, so a load that fails part way leaves the later slots
    // free; the result then fills the first free slot and the write keeps the rest free in the
    // file.
    LoadHighScores();
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) {
            slots_[i] = entry;
            break;
        }
        // A tie stays below the older entry: with 80 in slot 2, a new 80 is compared on down the
        // table. Shifting from the end copies slot 8 over slot 9, so the old tenth is lost.
        if (ScoreValue(slots_[i].score) < score) {
            for (size_t k = slots_.size() - 1; k > i; --k)
                slots_[k] = slots_[k - 1];
            slots_[i] = entry;
            break;
        }
    }
    write(slots_);
}
