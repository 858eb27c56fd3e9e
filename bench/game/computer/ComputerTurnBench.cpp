// The computer players' day over a whole campaign of the stress scenario (650 seats): with
// primaries on, 32 players of whom 31 are computers and one an idle human; with them off, 8
// players. Every step built so far runs. Reported: the computers' decisions in ms per simulated
// day, in total and split by decision ("<decision>_ms_per_day"), and the whole campaign's time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "data/Player.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

void BM_ComputerTurnCampaign(benchmark::State& state)
{
    const bool primaries = state.range(0) != 0;
    const auto scenario = LoadStressScenario(primaries);
    std::map<std::string, double> decisionSeconds;
    double campaignSeconds = 0.0;
    int days = 0;
    int players = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        players = game.getPlayerCount();
        const TDateTime start = game.getCurrentDate();
        // The time between two calls of the observer belongs to the decision begun at the first;
        // the last decision of the day ends when the step after the computers' turn begins.
        std::string running;
        auto began = std::chrono::steady_clock::now();
        auto close = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (!running.empty())
                decisionSeconds[running] += std::chrono::duration<double>(now - began).count();
            running.clear();
            began = now;
        };
        game.setComputerDecisionObserver([&](const TPlayer*, const char* decision) {
            close();
            running = decision;
            return true;
        });
        game.setTurnStepObserver([&](const char*, const char*) {
            close();
            return true;
        });
        const auto campaignBegan = std::chrono::steady_clock::now();
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            close();
            ++turns;
        }
        campaignSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - campaignBegan).count();
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
        state.SetIterationTime(campaignSeconds);
    }
    double total = 0.0;
    for (const auto& [decision, seconds] : decisionSeconds) {
        total += seconds;
        state.counters[decision + "_ms_per_day"] = days > 0 ? seconds * 1000.0 / days : 0.0;
    }
    state.counters["aiTurn_ms_per_day"] = days > 0 ? total * 1000.0 / days : 0.0;
    state.counters["campaign_s"] = campaignSeconds;
    state.counters["days"] = days;
    state.counters["days_per_s"] = campaignSeconds > 0.0 ? days / campaignSeconds : 0.0;
    state.counters["players"] = players;
}
BENCHMARK(BM_ComputerTurnCampaign)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("primaries")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
