#pragma once
// Games built from the fixture "mini" (its documents and generated pictures in the test program
// folder), copied into a temporary folder with text edits so that one test can damage or vary
// one element.

#include <map>
#include <memory>
#include <string>

#include "game/readers/GameScenarioFiles.h"
#include "support/ScenarioSetup.h"

class TempFolder;
class TGameXml;
class TScenarioData;

// Document file name ("parties.xml") -> the text replacements made in it, in order.
using FileEdits = std::map<std::string, TextEdits>;

// Copies mini into the folder, applies the edits, then makes the set-up screens' choices.
std::unique_ptr<TScenarioData> LoadMini(const TempFolder& folder, const FileEdits& edits = {},
                                        const GameSetupChoices& choices = {});

// A mini scenario with its documents and the game built from them.
struct MiniGame {
    explicit MiniGame(const FileEdits& edits = {}, const GameSetupChoices& choices = {});
    ~MiniGame();
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
};

// Loads an edited mini and builds a game from it, and expects one of the two refused with a
// scenario error at the element path in the named document ("parties.xml").
void ExpectMiniRefused(const FileEdits& edits, const std::string& path, const std::string& fileName,
                       const GameSetupChoices& choices = {});
