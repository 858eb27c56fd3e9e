// Scandals and spin over a whole campaign of the stress scenario (650 seats in 13 regions, 8
// parties; primaries off, so 8 players, one of them a human who ends every turn), with every step
// built so far. Each campaign leaks a local scandal on the next campaign once a week (in a seat,
// the seats taken in turn) and a national one every other week, the campaigns on different days,
// and before each turn every campaign puts a point of spin on every story of the last news day
// still open to spin, so the steps always have work.
// Building the game is not timed.
//
// Reported: the ms per simulated day of the spin step with the aging of the news (D10), the daily
// fight over local scandals (D22), the release of scandal research (D23) and the day's campaign
// projects, themes and research among them (D26); the local scandals alive at the end; and the
// whole run's ms per simulated day with this work.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "data/Issue.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

const std::map<std::string, std::string> kSteps = {
    {"D10", "spin"}, {"D22", "local_scandals"}, {"D23", "release"}, {"D26", "projects"}};

TIssue* scandalIssue(const TGameXml& game)
{
    for (int i = 0; i < game.getIssueCount(); ++i)
        if (game.getIssue(i)->scandalsApply && !game.getIssue(i)->localIssue)
            return game.getIssue(i);
    return game.getIssueCount() > 0 ? game.getIssue(0) : nullptr;
}

// The day's leaks and spin of every campaign.
void leakAndSpin(TGameXml& game, TIssue* issue, int turn)
{
    TPoliticalUnit* root = game.getRootUnit();
    const int count = game.getPlayerCount();
    const int seats = root->GetFundamentalUnitCount();
    for (int i = 0; i < count; ++i) {
        TPlayer* player = game.getPlayer(i);
        TPlayer* target = game.getPlayer((i + 1) % count);
        if (player->withdrawn || target->withdrawn || target == player)
            continue;
        TResearch* research = player->GetResearch();
        auto leak = [&](TPoliticalUnit* unit) {
            TBreakthrough* record = research->GetAt(research->AddCompleted(issue, target, TBreakthrough::kScandal, unit));
            record->damage = (turn + i) % 3;
            TResearch::SetUse(record, TBreakthrough::kUsed);
        };
        if (turn % 7 == i % 7)
            leak(root->GetFundamentalUnit((turn * count + i) % seats));
        if (turn % 14 == i % 14)
            leak(root);
    }
    if (TNewsBox* box = game.getNewsDay(game.getNewsDayCount() - 1))
        for (int s = 0; s < box->GetCount(); ++s)
            if (box->GetStory(s)->spinnable)
                for (int i = 0; i < count; ++i)
                    game.getPlayer(i)->AddSpin(box->GetStory(s), 1);
}

void BM_ScandalsAndSpinPerDay(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    std::map<std::string, double> seconds;
    double runSeconds = 0.0;
    int days = 0;
    int scandalsAtEnd = 0;
    for (auto _ : state) {
        seconds.clear();
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        TIssue* issue = scandalIssue(game);
        const TDateTime start = game.getCurrentDate();

        std::string running;
        auto began = std::chrono::steady_clock::now();
        auto closeStep = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (!running.empty())
                seconds[running] += std::chrono::duration<double>(now - began).count();
            began = now;
        };
        game.setTurnStepObserver([&](const char* id, const char*) {
            closeStep();
            const auto measured = kSteps.find(id);
            running = measured == kSteps.end() ? std::string() : measured->second;
            return true;
        });
        const auto runBegan = std::chrono::steady_clock::now();
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            leakAndSpin(game, issue, turns);
            game.nextPlayer();
            closeStep();
            running.clear();
            ++turns;
        }
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runBegan).count();
        game.setTurnStepObserver({});
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
        scandalsAtEnd = static_cast<int>(game.getScandals().size());
    }
    double total = 0.0;
    for (const auto& [step, s] : seconds) {
        total += s;
        state.counters[step + "_ms_per_day"] = days > 0 ? s * 1e3 / days : 0.0;
    }
    state.counters["steps_ms_per_day"] = days > 0 ? total * 1e3 / days : 0.0;
    state.counters["run_ms_per_day"] = days > 0 ? runSeconds * 1e3 / days : 0.0;
    state.counters["run_ms"] = runSeconds * 1e3;
    state.counters["days"] = days;
    state.counters["local_scandals_at_end"] = scandalsAtEnd;
}
BENCHMARK(BM_ScandalsAndSpinPerDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
