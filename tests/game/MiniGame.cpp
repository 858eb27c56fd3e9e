/*
 * Builds test games from the "mini" fixture. LoadMini copies the fixture tree into a temporary
 * folder, rewrites each named document with its text edits, and loads the scenario with the set-up
 * choices. MiniGame keeps the folder, the scenario and the game together. ExpectMiniRefused
 * expects either the loading or the building to fail with a ScenarioError at a given element path
 * and file.
 */
#include "MiniGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kMiniFolder = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini";

std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::unique_ptr<TScenarioData> LoadMini(const TempFolder& folder, const FileEdits& edits,
                                        const GameSetupChoices& choices)
{
    namespace fs = std::filesystem;
    // overwrite_existing lets the copy go into a folder that already holds files of the same
    // names.
    fs::copy(kMiniFolder, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [file, fileEdits] : edits) {
        const fs::path path = fs::path(folder.Path()) / file;
        // An edit for a document the fixture lacks throws rather than creating a new file.
        if (!fs::exists(path))
            throw std::runtime_error("mini has no document " + file);
        folder.Write(file, ApplyEdits(readWhole(path), fileEdits));
    }
    return LoadScenarioForNewGame(folder.Path(), "mini", choices);
}

MiniGame::MiniGame(const FileEdits& edits, const GameSetupChoices& choices)
    : folder(std::make_unique<TempFolder>())
{
    // The scenario must exist before the game, which is built from its raw pointer.
    scenario = LoadMini(*folder, edits, choices);
    game = std::make_unique<TGameXml>(scenario.get(), false);
}

// Defined here, where the forward-declared types are complete, as unique_ptr's deleter requires.
MiniGame::~MiniGame() = default;

void ExpectMiniRefused(const FileEdits& edits, const std::string& path, const std::string& fileName,
                       const GameSetupChoices& choices)
{
    TempFolder folder;
    // A figure that the set-up screens read is refused when the scenario loads, the others when
    // the game is built.
    try {
        // Both steps sit inside the try, because a refusal may come from either one.
        const auto scenario = LoadMini(folder, edits, choices);
        TGameXml game(scenario.get(), false);
        ADD_FAILURE() << "the game was built; expected a refusal at " << path;
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.Path(), path) << error.what();
        const std::string& file = error.File();
        // A suffix match, so error.File() may carry a longer path ending in fileName.
        EXPECT_TRUE(file.size() >= fileName.size() &&
                    file.compare(file.size() - fileName.size(), fileName.size(), fileName) == 0)
            << file;
    }
}
