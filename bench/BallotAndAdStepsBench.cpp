// The daily steps that feed the campaign kernel from the seats' ballots, the ads, the news and
// the Command Points count, on the stress scenario with primaries on (650 seats, 8 parties of 4
// candidates: 32 players until the conventions, then 8; one human who ends every turn without
// acting). A whole campaign from a fixed random start to the day after election day, each step
// timed through the turn's step observer and reported in milliseconds per simulated day, with
// their sum.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";
constexpr int kMaxTurns = 1000;
constexpr int kParties = 8;
const char* const kTimedSteps[] = {"applyBallotStrength", "runAds", "applyNewsEffects", "runCommandPointSteps"};

void BM_BallotAndAdStepsWithPrimaries(benchmark::State& state)
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    for (int p = 0; p < kParties; ++p)
        choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    const auto data = LoadScenarioForNewGame(kStress, "stress", choices);
    std::map<std::string, double> stepSeconds;
    int days = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(data.get(), false);
        game.startGame();
        game.nextPlayer();
        const TDateTime start = game.getCurrentDate();
        std::string running;
        auto began = std::chrono::steady_clock::now();
        auto closeStep = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (!running.empty())
                stepSeconds[running] += std::chrono::duration<double>(now - began).count();
            began = now;
        };
        game.setTurnStepObserver([&](const char*, const char* name) {
            closeStep();
            running.clear();
            for (const char* timed : kTimedSteps)
                if (name == std::string(timed))
                    running = timed;
            return true;
        });
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            closeStep();
            running.clear();
            ++turns;
        }
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
    }
    double total = 0.0;
    for (const char* step : kTimedSteps) {
        const double perDay = days > 0 ? stepSeconds[step] * 1000.0 / days : 0.0;
        state.counters[std::string(step) + "_ms_per_day"] = perDay;
        total += perDay;
    }
    state.counters["sum_ms_per_day"] = total;
}
BENCHMARK(BM_BallotAndAdStepsWithPrimaries)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
