// The analysis screens on the stress scenario (650 seats; every candidate a player, 32, until the
// conventions leave the 8 nominees) after a whole campaign's polls, offscreen: a strategic overview's re-sort and redraw of the whole
// country in each view, a graphs screen's redraw over every public poll, and a national commit
// of the prediction tool.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "screens/analysis/GraphsForm.h"
#include "screens/main/MainForm.h"
#include "screens/analysis/PredictionRecord.h"
#include "screens/main/ScreenOpener.h"
#include "screens/analysis/StrategicForm.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace fs = std::filesystem;

namespace {

const std::string& analysisFolder()
{
    static const std::string folder = [] {
        const fs::path path = fs::temp_directory_path() / ("quorvane-analysis-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "scenarios");
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", path / "graphics");
        fs::create_directory_symlink(fs::path(QUORVANE_TEST_GAME_DIR) / "scenarios" / "stress",
                                     path / "scenarios" / "stress");
        return path.string();
    }();
    return folder;
}

// A main screen over the stress scenario with every candidate playing, the campaign played by
// the computer up to the day before election day, so that every weekly public poll is there.
TmainForm& campaignScreen()
{
    static std::unique_ptr<TmainForm> form = [] {
        platform::SetDataRoot(analysisFolder());
        StartRandomAt(20310101);
        auto screen = std::make_unique<TmainForm>();
        screen->EnsureCreated();
        screen->soundOn = 0;
        // The scenario's own statuses with the primaries on: every candidate of every party plays.
        GameSetupChoices choices;
        choices.primariesOn = true;
        screen->scenarioData =
            LoadScenarioForNewGame(analysisFolder() + "/scenarios/stress", "stress", choices);
        screen->scenarioFolder = "stress";
        screen->panelPicturePrefix = "graphics/scenario-specific/default/";
        screen->CreateNewGame();
        TGameXml& game = *screen->game;
        int turns = 0;
        while (game.getDaysToElection() > 1 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            ++turns;
        }
        screen->currentPlayer = game.getCurrentPlayer() ? game.getCurrentPlayer() : game.getPlayer(0);
        screen->selectedUnit = game.getRootUnit();
        return screen;
    }();
    return *form;
}

void BM_StrategicOverviewSortAndRedraw(benchmark::State& state)
{
    TmainForm& main = campaignScreen();
    TStrategicForm overview(main, &main);
    overview.showForm();
    for (auto _ : state) {
        overview.view = static_cast<int>(state.range(0));
        overview.SortUnits();
        overview.ShowSummary();
        overview.Redraw();
        benchmark::DoNotOptimize(overview.rows.data());
    }
    state.counters["rows"] = static_cast<double>(overview.rows.size());
    state.counters["players"] = main.game->getPlayerCount();
}
BENCHMARK(BM_StrategicOverviewSortAndRedraw)
    ->DenseRange(TStrategicForm::TreeOrder, TStrategicForm::AdsFewest)
    ->ArgName("view")
    ->Unit(benchmark::kMillisecond);

void BM_GraphsRedraw(benchmark::State& state)
{
    TmainForm& main = campaignScreen();
    // The general election's lines: every nominee over every public poll.
    main.primariesView = 0;
    TgraphsForm graphs(main, &main);
    graphs.showForm();
    for (auto _ : state) {
        graphs.RedrawGraphButtonClick();
        benchmark::DoNotOptimize(graphs.target.Width());
    }
    state.counters["polls"] = static_cast<double>(graphs.pollList.size());
    state.counters["lines"] = static_cast<double>(graphs.seriesPlayers.size() + 1);
}
BENCHMARK(BM_GraphsRedraw)->Unit(benchmark::kMillisecond);

void BM_PredictionNationalCommit(benchmark::State& state)
{
    TmainForm& main = campaignScreen();
    PredictionRecord prediction(*main.game);
    prediction.Reset(main.currentPlayer);
    for (auto _ : state) {
        prediction.Commit();
        benchmark::DoNotOptimize(prediction.shares.Sum());
    }
    state.counters["seats"] = main.game->getRootUnit()->GetFundamentalUnitCount();
    state.counters["entries"] = prediction.shares.Count();
}
BENCHMARK(BM_PredictionNationalCommit)->Unit(benchmark::kMillisecond);

}  // namespace
