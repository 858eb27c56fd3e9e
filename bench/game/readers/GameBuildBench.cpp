// Building a game from the stress scenario (650 seats in 13 regions, 8 parties of 4 candidates,
// 18 issues, every document filled): the documents parsed and set up once, then the game object
// built with all its readers. Primaries on gives every candidate a player (32), off one per party.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "xml/ScenarioData.h"

namespace {

void BM_BuildStressGame(benchmark::State& state)
{
    const bool primaries = state.range(0) != 0;
    const auto scenario = LoadStressScenario(primaries);
    int players = 0;
    for (auto _ : state) {
        TGameXml game(scenario.get(), false);
        players = game.getPlayerCount();
        benchmark::DoNotOptimize(players);
    }
    state.counters["players"] = players;
}
BENCHMARK(BM_BuildStressGame)->Arg(1)->Arg(0)->ArgName("primaries")->Unit(benchmark::kMillisecond);

void BM_ParseAndBuildStressGame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto scenario = LoadStressScenario(true);
        TGameXml game(scenario.get(), false);
        benchmark::DoNotOptimize(game.getPlayerCount());
    }
}
BENCHMARK(BM_ParseAndBuildStressGame)->Unit(benchmark::kMillisecond);

}  // namespace
