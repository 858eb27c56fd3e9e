#pragma once
// The ten best results of all games and their file "highscore.hvx" in the program's folder: nine
// plain lines per slot, best first. Election night adds a result; the high-score screen shows the
// table. Every write goes to a temporary file renamed over the old one.

#include <array>
#include <functional>
#include <string>

#include "util/TextLines.h"

struct HighScoreSlot {
    bool used = false;
    // The whole name line: the player's name and the rating words.
    std::string name;
    // The portrait's path as stored, relative to the program's folder.
    std::string picture;
    std::string score;
    std::string seats;
    std::string popularity;
    std::string totalSeats;
    // Carried through, never shown: "0" and false for every entry the program makes.
    std::string reservedValue;
    bool reservedFlag = false;
};

class HighScoreTable {
public:
    static constexpr int SlotCount = 10;
    static constexpr int LinesPerSlot = 9;

    // By default the file in the program's folder, wherever the program was started from: the
    // writer at election night and the high-score screen read and write the same file.
    explicit HighScoreTable(std::string fileName = DefaultFileName());

    // "highscore.hvx" in the program's folder.
    static std::string DefaultFileName();

    // The system's message box (caption, text); by default the engine's error reporter.
    std::function<void(const std::string& caption, const std::string& text)> ShowSystemMessage;

    // Reads the file into the slots, writing the default table first when it is missing. Every
    // slot starts free; a short or malformed file leaves the slots after the failing one free and
    // reports the failing line.
    void LoadHighScores();
    // Loads the file, puts the result above the first free or strictly lower slot (the tenth
    // drops out) and writes all ten slots back, added or not.
    void AddHighScore(int score, const std::string& name, int seatsWon, int totalSeats, int popularity,
                      const std::string& picture);
    // Writes the default table of past winners; false (after the message) when the write fails.
    bool WriteHistoricalHighScores();
    // The default table: ten used slots of past winners, each with a portrait under
    // "graphics/highscores/" that the build draws.
    static std::array<HighScoreSlot, SlotCount> HistoricalSlots();

    // Slot 0 is the best.
    const HighScoreSlot& Slot(int index) const { return slots_.at(static_cast<size_t>(index)); }
    const std::string& FileName() const { return fileName_; }

    // The file's lines of ten slots.
    static StringList SlotLines(const std::array<HighScoreSlot, SlotCount>& slots);
    // A slot's portrait inside the program's folder; empty when the path is empty, absolute or
    // leaves the folder.
    static std::string PortraitFile(const HighScoreSlot& slot);
    // A score text as a number; a text that is not a whole number counts as 0.
    static int ScoreValue(const std::string& text);

private:
    bool write(const std::array<HighScoreSlot, SlotCount>& slots);
    void parse(const StringList& lines);

    std::string fileName_;
    std::array<HighScoreSlot, SlotCount> slots_;
};
