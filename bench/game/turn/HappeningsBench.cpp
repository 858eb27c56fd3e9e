// The campaign's daily happenings on the stress scenario with primaries on (650 seats in 13
// regions, every candidate a player: 32): fundraising (background and from unused Command
// Points), debt, attack relations, the negative-campaign check, the random mending of relations,
// interviews, the economy and the end-of-turn spies. Only those steps run in each processed turn
// (with today's news box and the cleared messages), on a campaign set up to give each of them
// work: every theme slot aimed at a rival, every fourth campaign in debt, spies on three rivals
// of every campaign. The economy drifts as it would.
//
// Reported: the cost of the steps per simulated day, and the share of each group of steps.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/campaign/Spies.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace {

// The daily steps measured here, by id, and the group each one's time counts to.
const std::map<std::string, std::string> kSteps = {
    {"D9", "fundraising"}, {"D12", "debt"},      {"D24", "spies"},     {"D25", "relations"},
    {"D28", "negative"},   {"D29", "relations"}, {"D34", "interviews"}, {"D38", "economy"},
};

// Every campaign with work for each step; every fourth one in debt.
void prepare(TGameXml& game)
{
    const int count = game.getPlayerCount();
    for (int i = 0; i < count; ++i) {
        TPlayer* player = game.getPlayer(i);
        player->leader->mayFundraise = true;
        player->leader->funds = i % 4 == 0 ? -1.0e9 : 1.0e6;
        player->GetHQ()->used = 0;
        Theme* theme = player->GetTheme();
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            theme->SetSlotIssue(game.getIssue(slot % game.getIssueCount()), slot);
            theme->SetSlotWho(game.getPlayer((i + 1 + slot) % count), slot);
        }
        player->interviewOffered = false;
    }
}

void addSpies(TGameXml& game)
{
    const int count = game.getPlayerCount();
    for (int i = 0; i < count; ++i)
        for (int k = 1; k <= 3; ++k)
            game.getPlayer(i)->GetSpies()->AddSpy(game.getPlayer((i + k) % count));
}

void BM_HappeningsPerDay(benchmark::State& state)
{
    const auto scenario = LoadStressScenarioForPrimaries();
    StartRandomAt(20310101);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.nextPlayer();
    // No catches, so the spies keep their work from turn to turn.
    game.spies.catchChancePerDay = 0.0;
    addSpies(game);

    std::map<std::string, double> seconds;
    std::string running;
    auto stepStarted = std::chrono::steady_clock::now();
    game.setTurnStepObserver([&](const char* id, const char*) {
        const auto now = std::chrono::steady_clock::now();
        if (!running.empty())
            seconds[running] += std::chrono::duration<double>(now - stepStarted).count();
        const std::string step = id;
        const auto measured = kSteps.find(step);
        running = measured == kSteps.end() ? std::string() : measured->second;
        stepStarted = std::chrono::steady_clock::now();
        return measured != kSteps.end() || step == "B2" || step == "B5";
    });

    long days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(game);
        if (TNewsBox* news = game.getTodaysNews())
            news->Clear();
        state.ResumeTiming();
        const int turnDays = game.getDaysPerTurn();
        game.nextPlayer();
        // The last step's time ends with the turn.
        if (!running.empty())
            seconds[running] += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStarted).count();
        running.clear();
        days += turnDays;
    }
    game.setTurnStepObserver({});

    double total = 0.0;
    for (const auto& [group, s] : seconds) {
        total += s;
        state.counters[group + "_us_per_day"] = days > 0 ? s * 1e6 / static_cast<double>(days) : 0.0;
    }
    state.counters["steps_ms_per_day"] = days > 0 ? total * 1e3 / static_cast<double>(days) : 0.0;
    state.counters["players"] = game.getPlayerCount();
    state.counters["days_per_turn"] = game.getDaysPerTurn();
    state.counters["not_built_calls"] = static_cast<double>(game.getPendingCalls().size());
}
BENCHMARK(BM_HappeningsPerDay)->Unit(benchmark::kMillisecond);

}  // namespace
