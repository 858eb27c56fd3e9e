// The main screen's graph panel, seat bar and turn summary on the stress scenario at election
// day (8 players, about 650 seats, a whole campaign's poll history): the panels are redrawn on
// every map click.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "screens/ScreenBenchSupport.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "screens/main/TurnSummaryForm.h"
#include "support/StressScenario.h"

namespace {

// Played to election day once for the whole run.
TmainForm& electionDayScreen()
{
    static const std::unique_ptr<TmainForm> form = [] {
        auto screen = BenchMainScreen(true, false);
        TGameXml& game = *screen->game;
        for (int turns = 0; game.getDaysToElection() > 0 && turns < kStressMaxTurns && game.getCurrentPlayer();
             ++turns)
            game.nextPlayer();
        screen->currentPlayer = game.getCurrentPlayer();
        screen->selectedUnit = game.getRootUnit();
        return screen;
    }();
    return *form;
}

void BM_GraphPanel(benchmark::State& state)
{
    TmainForm& form = electionDayScreen();
    if (!form.currentPlayer) {
        state.SkipWithError("no player at election day");
        return;
    }
    form.graphMode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        form.BuildGraphBitmap();
        benchmark::DoNotOptimize(form.graphBitmap.Width());
    }
    state.counters["polls"] = form.currentPlayer->GetPollHistoryCount();
    form.graphMode = 0;
}
BENCHMARK(BM_GraphPanel)->Arg(0)->Arg(1)->ArgName("seats")->Unit(benchmark::kMillisecond);

void BM_SeatBar(benchmark::State& state)
{
    TmainForm& form = electionDayScreen();
    for (auto _ : state) {
        form.DrawSeatPicture();
        benchmark::DoNotOptimize(form.SeatsImage->Picture.Width());
    }
}
BENCHMARK(BM_SeatBar)->Unit(benchmark::kMillisecond);

// The turn summary filled with 2,000 message lines.
void BM_TurnSummaryFill(benchmark::State& state)
{
    TmainForm& form = electionDayScreen();
    TPlayer* player = form.game->getCurrentPlayer();
    if (!player) {
        state.SkipWithError("no player at election day");
        return;
    }
    const StringList saved = player->turnMessages;
    player->turnMessages.clear();
    for (int i = 0; i < 2000; ++i)
        player->turnMessages.push_back("Line " + std::to_string(i) +
                                       ": the campaign's news of the day, long enough to wrap at least once in the "
                                       "summary's list when the window is at its designed width.");
    TturnSummaryForm summary(form);
    summary.EnsureCreated();
    for (auto _ : state)
        summary.Fill();
    player->turnMessages = saved;
}
BENCHMARK(BM_TurnSummaryFill)->Unit(benchmark::kMillisecond);

}  // namespace
