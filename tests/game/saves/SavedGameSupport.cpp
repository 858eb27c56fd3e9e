#include "game/saves/SavedGameSupport.h"

#include "game/MiniGame.h"
#include "game/GameXml.h"
#include "util/Chance.h"

SavedGameHeader FixtureHeader()
{
    SavedGameHeader header;
    header.scenarioFolder = "mini";
    header.panelPicturePrefix = "graphics/scenario-specific/default/";
    header.gameRunning = true;
    header.primaryParty = "pb";
    header.selectedUnit = "u-north";
    return header;
}

StringList SavedLines(const TGameXml& game)
{
    StringList lines;
    writeSavedGameHeader(FixtureHeader(), lines);
    game.saveGame(lines);
    return lines;
}

std::string SavedText(const TGameXml& game) { return savedGameText(FixtureHeader(), game); }

LoadedGame LoadLines(const StringList& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return LoadText(text, false);
}

LoadedGame LoadText(const std::string& text, bool compressed)
{
    return loadSavedGame(openSavedGameText(compressed ? compressSavedGameText(text) : text));
}

std::string ReloadedText(const TGameXml& game, size_t chunkBytes)
{
    setSavedGameReadChunk(chunkBytes);
    try {
        const LoadedGame loaded = LoadText(SavedText(game), true);
        setSavedGameReadChunk(0);
        return SavedText(*loaded.game);
    } catch (const SavedGameError& error) {
        setSavedGameReadChunk(0);
        ADD_FAILURE() << "the game's own text is refused at line " << error.line() << ": " << error.cause();
        return {};
    }
}

std::unique_ptr<MiniGame> StartFixtureCampaign(bool primaries)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    choices.primariesOn = primaries;
    // Reading the scenario draws too (relations given as words), so the start is fixed first.
    StartRandomAt(20310101);
    auto mini = std::make_unique<MiniGame>(FileEdits{}, choices);
    StartRandomAt(20310101);
    mini->game->startGame();
    mini->game->nextPlayer();
    return mini;
}

::testing::AssertionResult SameSavedText(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const StringList a = openSavedGameText(expected).Lines();
    const StringList b = openSavedGameText(actual).Lines();
    size_t line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    auto at = [](const StringList& lines, size_t i) { return i < lines.size() ? "\"" + lines[i] + "\"" : "(end)"; };
    auto result = ::testing::AssertionFailure();
    result << "the texts differ first at line " << line << " of " << a.size() << " / " << b.size() << ": expected "
           << at(a, line) << ", got " << at(b, line);
    for (size_t i = line > 3 ? line - 3 : 0; i < line; ++i)
        result << "\n  before: " << a[i];
    return result;
}
