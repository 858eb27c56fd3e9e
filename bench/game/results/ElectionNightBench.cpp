// Election night on the shipped default scenario (about 240 seats, every party playing): one tick
// with every seat counting, and a whole night to its end. The general election is decided at the
// start; building the game and the night's data is not timed, except in the whole night.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/units/ElectionEvent.h"
#include "data/units/PoliticalUnit.h"
#include "game/results/ElectionNight.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace {

// The program folder of this build lies beside the test program folder.
const std::string kDefault = std::string(QUORVANE_TEST_GAME_DIR) + "/../game/scenarios/tessarine";

// Every party played: the first by a person, the others by the computer.
GameSetupChoices everyParty()
{
    GameSetupChoices choices;
    for (const char* id : {"mrd", "hth", "grv", "stl", "bmf"})
        choices.partyStatus[id] = std::string(id) == "mrd" ? "human" : "computer";
    return choices;
}

struct DecidedGame {
    DecidedGame()
    {
        scenario = LoadScenarioForNewGame(kDefault, "tessarine", everyParty());
        StartRandomAt(20311104);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->startGame();
        game->resolveElections({game->getRootUnit()->GetElectionEventForParty(nullptr)});
    }
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
};

// A night whose clock has passed the latest closing: every seat is counting.
std::unique_ptr<ElectionNight> everySeatCounting(TGameXml& game)
{
    auto night = std::make_unique<ElectionNight>(game);
    do
        night->Tick(200);
    while (night->GetClock() < night->GetClosing(night->GetLatestUnit()));
    return night;
}

// One tick with every seat counting.
void BM_ElectionNightTick(benchmark::State& state)
{
    DecidedGame decided;
    std::unique_ptr<ElectionNight> night = everySeatCounting(*decided.game);
    for (auto _ : state) {
        // A night nearly counted is replaced, so every timed tick releases in every seat.
        if (night->GetStepsLeft(night->GetLatestUnit()) < 5) {
            state.PauseTiming();
            night = everySeatCounting(*decided.game);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(night->Tick(200));
    }
    state.counters["seats"] = static_cast<double>(night->GetLeaves().size());
    state.counters["players"] = decided.game->getPlayerCount();
    state.counters["preferences"] = decided.game->preferences ? 1 : 0;
}
BENCHMARK(BM_ElectionNightTick)->Unit(benchmark::kMicrosecond);

// The whole night, from building its data to the end-of-night messages.
void BM_ElectionNightWhole(benchmark::State& state)
{
    DecidedGame decided;
    int ticks = 0;
    for (auto _ : state) {
        ElectionNight night(*decided.game);
        ticks = 0;
        while (!night.IsNightOver()) {
            benchmark::DoNotOptimize(night.Tick(200));
            ++ticks;
        }
    }
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_ElectionNightWhole)->Unit(benchmark::kMillisecond);

}  // namespace
