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

// The default table: landslides of past elections, all at score 0, so the screen hides them until
// real results push them down.
constexpr PastWinner kPastWinners[HighScoreTable::SlotCount] = {
    {"Franklin D. Roosevelt 1936", "roosevelt.bmp", 523, 61, 531},
    {"Ronald Reagan 1984", "reagan.bmp", 525, 59, 538},
    {"Richard Nixon 1972", "nixon.bmp", 520, 61, 538},
    {"Lyndon B. Johnson 1964", "johnson.bmp", 486, 61, 538},
    {"Dwight D. Eisenhower 1956", "eisenhower.bmp", 457, 57, 531},
    {"Abraham Lincoln 1864", "lincoln.bmp", 212, 55, 233},
    {"Brian Mulroney 1984", "mulroney.bmp", 211, 50, 282},
    {"Tony Blair 1997", "blair.bmp", 418, 43, 659},
    {"Margaret Thatcher 1983", "thatcher.bmp", 397, 42, 650},
    {"Clement Attlee 1945", "attlee.bmp", 393, 48, 640},
};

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

bool HighScoreTable::WriteHistoricalHighScores()
{
    std::array<HighScoreSlot, SlotCount> slots;
    for (int i = 0; i < SlotCount; ++i) {
        const PastWinner& w = kPastWinners[i];
        HighScoreSlot& s = slots[static_cast<size_t>(i)];
        s.used = true;
        s.name = w.name;
        s.picture = std::string("graphics/highscores/") + w.picture;
        s.score = "0";
        s.seats = std::to_string(w.seats);
        s.popularity = std::to_string(w.popularity);
        s.totalSeats = std::to_string(w.totalSeats);
        s.reservedValue = "0";
        s.reservedFlag = false;
    }
    return write(slots);
}

void HighScoreTable::LoadHighScores()
{
    StringList lines;
    try {
        if (!std::filesystem::exists(fileName_))
            WriteHistoricalHighScores();
        lines = LoadSmallTextFile(fileName_);
    } catch (const std::exception&) {
        ShowSystemMessage("", "Error creating high scores");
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
    entry.name = name + " " + GetRatingText(GetRatingGrade(score), true);
    entry.picture = NormalizePath(picture);
    entry.score = std::to_string(score);
    entry.seats = std::to_string(seatsWon);
    entry.popularity = std::to_string(popularity);
    entry.totalSeats = std::to_string(totalSeats);
    entry.reservedValue = "0";
    entry.reservedFlag = false;

    LoadHighScores();
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) {
            slots_[i] = entry;
            break;
        }
        if (ScoreValue(slots_[i].score) < score) {
            for (size_t k = slots_.size() - 1; k > i; --k)
                slots_[k] = slots_[k - 1];
            slots_[i] = entry;
            break;
        }
    }
    write(slots_);
}
