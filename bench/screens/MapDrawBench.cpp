// The campaign map on the main screen, offscreen: colouring and drawing every overlay, and a
// whole map click on the selected region, on the default scenario's map and on the stress
// scenario with every candidate a player (32).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/Leader.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "screens/MainForm.h"
#include "screens/MainMap.h"
#include "screens/ScreenOpener.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace fs = std::filesystem;

namespace {

// A program folder holding the program's artwork and both scenarios.
const std::string& programFolder()
{
    static const std::string folder = [] {
        const fs::path path = fs::temp_directory_path() / ("quorvane-map-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "scenarios");
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", path / "graphics");
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "scenarios" / "tessarine",
                                     path / "scenarios" / "tessarine");
        fs::create_directory_symlink(fs::path(QUORVANE_TEST_GAME_DIR) / "scenarios" / "stress",
                                     path / "scenarios" / "stress");
        return path.string();
    }();
    return folder;
}

// A main screen in a new game of the scenario, its map drawn once, the current candidate's region
// selected.
std::unique_ptr<TmainForm> mainScreen(bool stress)
{
    platform::SetDataRoot(programFolder());
    StartRandomAt(7);
    auto form = std::make_unique<TmainForm>();
    form->EnsureCreated();
    form->soundOn = 0;
    const std::string name = stress ? "stress" : "tessarine";
    GameSetupChoices choices;
    if (stress) {
        choices.primariesOn = true;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    }
    form->scenarioData = LoadScenarioForNewGame(programFolder() + "/scenarios/" + name, name, choices);
    form->scenarioFolder = name;
    form->panelPicturePrefix = "graphics/scenario-specific/default/";
    form->CreateNewGame();
    form->showChangesOnMap = 1;
    TPoliticalUnit* root = form->game->getRootUnit();
    TPoliticalUnit* region = root->getChildCount() > 0 ? root->GetChild(0) : root;
    // Every leader and running mate in the first region, so markers and routes stack there.
    for (int i = 0; i < form->game->getPlayerCount(); ++i)
        if (TPlayer* player = form->game->getPlayer(i); player && player->leader)
            player->leader->currentUnit = region->name;
    form->selectedUnit = region;
    form->RefreshMap();
    return form;
}

void BM_FillAndDrawMap(benchmark::State& state)
{
    auto form = mainScreen(state.range(0) != 0);
    platform::Bitmap copy;
    for (auto _ : state) {
        copy.Assign(form->mapBitmap);
        form->DrawMapOn(copy);
        benchmark::DoNotOptimize(copy.Pixel(0, 0));
    }
    state.counters["players"] = form->game->getPlayerCount();
    state.counters["regions"] = form->game->getRootUnit()->getChildCount();
}
BENCHMARK(BM_FillAndDrawMap)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMillisecond);

void BM_MapClickOnTheSelectedRegion(benchmark::State& state)
{
    auto form = mainScreen(state.range(0) != 0);
    TIntPoint point{-1, -1};
    UnitAnchor(form->selectedUnit, point);
    for (auto _ : state) {
        form->panelsDirty = 0;
        form->MapClick(point.x, point.y);
        benchmark::DoNotOptimize(form->selectedUnit);
    }
    state.counters["players"] = form->game->getPlayerCount();
}
BENCHMARK(BM_MapClickOnTheSelectedRegion)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(programFolder());
    return 0;
}
