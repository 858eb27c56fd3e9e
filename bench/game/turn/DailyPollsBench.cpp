// The daily poll step over a whole stress campaign: the weekly public poll, every campaign's
// private seat polls, the roll-up of each private poll to the regions and the nation, and the copy
// of each into its poll history. Arg 1 with the primaries (32 campaigns at the start), 0 without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "game/GameXml.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

void BM_StressDailyPolls(benchmark::State& state)
{
    const bool primaries = state.range(0) != 0;
    const auto scenario = LoadStressScenario(primaries);
    double pollSeconds = 0.0;
    int days = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        const TDateTime start = game.getCurrentDate();
        bool inPolls = false;
        auto began = std::chrono::steady_clock::now();
        auto closeStep = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (inPolls)
                pollSeconds += std::chrono::duration<double>(now - began).count();
            began = now;
        };
        game.setTurnStepObserver([&](const char*, const char* name) {
            closeStep();
            inPolls = std::strcmp(name, "runDailyPolls") == 0;
            return true;
        });
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            closeStep();
            inPolls = false;
            ++turns;
        }
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
    }
    state.counters["days"] = days;
    state.counters["polls_ms_per_day"] = days > 0 ? pollSeconds * 1000.0 / days : 0.0;
}
BENCHMARK(BM_StressDailyPolls)->Arg(1)->Arg(0)->ArgName("primaries")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
