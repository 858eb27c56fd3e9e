// The final score of every player of the stress scenario (650 seats, 8 parties), as election night
// asks it from the results and the player-information screen from each player's own poll with the
// breakdown. Building and starting the game is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/TextLines.h"
#include "xml/ScenarioData.h"

namespace {

// state.range(0): 0 from the results without lines, 1 from the own polls with the breakdown.
void BM_FinalScoreEveryPlayer(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    StartRandomAt(20310101);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.nextPlayer();
    // A few days played, so the polls and results have moved from the start.
    for (int turn = 0; turn < 3; ++turn)
        game.nextPlayer();
    const bool fromPoll = state.range(0) == 1;
    double sum = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < game.getPlayerCount(); ++i) {
            StringList lines;
            sum += game.computeFinalScore(game.getPlayer(i), fromPoll, fromPoll ? &lines : nullptr);
            benchmark::DoNotOptimize(lines.data());
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["players"] = game.getPlayerCount();
}
BENCHMARK(BM_FinalScoreEveryPlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
