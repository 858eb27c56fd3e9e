#pragma once
// Saved games in memory for the tests and the fuzz seeds: the text of a game, a game loaded from
// a text, and fixture games played to a given turn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "game/saves/SavedGameFile.h"
#include "util/TextLines.h"

class TGameXml;

// The header a fixture game is saved with.
SavedGameHeader FixtureHeader();
// Header and body as the file's lines, and as the file's text (CR LF).
StringList SavedLines(const TGameXml& game);
std::string SavedText(const TGameXml& game);
// Loads the lines as loadSavedGame does from a file in the plain form.
LoadedGame LoadLines(const StringList& lines);
// Loads a file's text as loadSavedGame does, from the compressed form when asked.
LoadedGame LoadText(const std::string& text, bool compressed);
// The game's text after a load of its own text, compressed as a save writes it and read in
// chunks of chunkBytes: by default so small that their edges fall all over the records.
std::string ReloadedText(const TGameXml& game, size_t chunkBytes = 97);

// Two saved texts compared line by line; a difference names its first line (a plain comparison
// of texts this long would print far too much).
::testing::AssertionResult SameSavedText(const std::string& expected, const std::string& actual);

// The fixture campaign of the whole-campaign test: "pb" human, the others computer, random start
// 20310101, started and handed to the human; its documents edited as given.
std::unique_ptr<MiniGame> StartFixtureCampaign(bool primaries, const FileEdits& edits = {});

// A figure of a saved game's lines with the values that damage it: the cases of the range tests
// and of the fuzzer's starting inputs.
struct DamagedFigure {
    std::string name;
    // The line, counted from 0 in the lines of SavedLines.
    int line;
    // Values outside the figure's range, which a load refuses.
    std::vector<std::string> refused;
    // Values at the edges of its range, which a load takes and play must cope with.
    std::vector<std::string> taken;
};
// The figures of the game's lines that damaged saves have carried into play unchecked: an
// issue's profile and buzz, the voters of a seat's table and its status, a party's colour and, on
// a game with primaries, its convention's dates; a relation and a coalition move, Command Points
// and the seat count of a headquarters, the age of a poll; a running mate's and a candidate's
// energy, stamina and progress; an activity's powers and chance; a seat's operations. (Each is
// read from the game's records as they are saved; the game is left as it was.)
std::vector<DamagedFigure> DamagedFigures(TGameXml& game, const StringList& lines);
