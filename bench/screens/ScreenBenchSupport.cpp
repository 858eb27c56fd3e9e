/*
 * Provides the shared setup for the screen benchmarks and their main entry point.
 * BenchProgramFolder builds a temporary program folder on its first call, with the artwork and
 * both scenarios linked in from the game and test trees. BenchMainScreen points the data root at
 * that folder and builds a main screen with a new game. main removes the folder once every
 * benchmark has run.
 */
#include "ScreenBenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace fs = std::filesystem;

const std::string& BenchProgramFolder()
{
    static const std::string folder = [] {
        // The process id in the name keeps concurrent runs apart, and a folder left by an earlier
        // process with the same id is wiped first.
        const fs::path path = fs::temp_directory_path() / ("quorvane-screen-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "scenarios");
        // These are links rather than copies, so setup copies no files; a failed link throws out
        // of the first call.
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", path / "graphics");
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "scenarios" / "tessarine",
                                     path / "scenarios" / "tessarine");
        fs::create_directory_symlink(fs::path(QUORVANE_TEST_GAME_DIR) / "scenarios" / "stress",
                                     path / "scenarios" / "stress");
        return path.string();
    }();
    return folder;
}

namespace {

// The benchmarks time the main screen's own work: a second click on a region would open its
// strategic overview and wait there for a person, so that screen is never opened.
class BenchOpener : public ScreenOpener {
public:
    platform::Form* CreateStrategicForm(TmainForm&, TPoliticalUnit*) override { return nullptr; }
};

}  // namespace

std::unique_ptr<TmainForm> BenchMainScreen(bool stress, bool primaries)
{
    platform::SetDataRoot(BenchProgramFolder());
    StartRandomAt(7);
    auto form = std::make_unique<TmainForm>(std::make_unique<BenchOpener>());
    form->EnsureCreated();
    form->soundOn = 0;
    const std::string name = stress ? "stress" : "tessarine";
    GameSetupChoices choices;
    if (stress) {
        // Only the stress scenario takes these choices, and the default scenario keeps its own:
        // parties sp1 to sp8, the first human and the rest computer.
        choices.primariesOn = primaries;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    }
    form->scenarioData = LoadScenarioForNewGame(BenchProgramFolder() + "/scenarios/" + name, name, choices);
    form->scenarioFolder = name;
    form->panelPicturePrefix = "graphics/scenario-specific/default/";
    form->CreateNewGame();
    return form;
}

int main(int argc, char** argv)
{
    // The last argument keeps a platform already set in the environment, and it must be set before
    // the QApplication is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the links, not the trees they point to.
    fs::remove_all(BenchProgramFolder());
    return 0;
}
