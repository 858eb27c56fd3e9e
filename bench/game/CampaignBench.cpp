// A whole campaign of the stress scenario (650 seats in 13 regions, 8 parties; primaries off, so
// 8 players, one of them a human who ends every turn without acting), from a fixed random start to
// the day after election day, with every step built so far. Building the game is not timed.
//
// Reported: simulated days per second, ms per turn, the bytes one day adds to the poll histories
// (one snapshot per player) and the process's peak and resident memory at election day.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <ctime>
#include <algorithm>
#include <map>
#include <vector>
#include <fstream>
#include <memory>
#include <string>

#include "data/Player.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

// A field of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 where there is none.
double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0.0;
}

// Starts the peak (VmHWM) again from the current resident size.
void resetPeakMemory()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
}

size_t heapInUse() { return mallinfo2().uordblks; }

// The heap one day's history entries take: a copy of each player's private poll, as the daily
// poll step appends to the history.
double historyBytesPerDay(TGameXml& game)
{
    double bytes = 0.0;
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        TPlayer* player = game.getPlayer(i);
        if (!player->GetPrivatePoll())
            continue;
        const size_t before = heapInUse();
        auto entry = std::make_unique<TPollData>(player, &game);
        entry->Assign(*player->GetPrivatePoll());
        bytes += static_cast<double>(heapInUse() - before);
    }
    return bytes;
}

void BM_StressCampaign(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    int days = 0;
    int turns = 0;
    for (auto _ : state) {
        resetPeakMemory();
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        const TDateTime start = game.getCurrentDate();
        const size_t heapAtStart = heapInUse();

        const std::clock_t cpuBegan = std::clock();
        const auto began = std::chrono::steady_clock::now();
        turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            ++turns;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
        cpuSeconds = static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
        state.SetIterationTime(elapsed.count());
        seconds = elapsed.count();
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);

        state.counters["peak_MB"] = statusMegabytes("VmHWM");
        state.counters["rss_MB"] = statusMegabytes("VmRSS");
        state.counters["heap_growth_per_day_KB"] =
            days > 0 ? static_cast<double>(heapInUse() - heapAtStart) / days / 1024.0 : 0.0;
        state.counters["history_per_day_KB"] = historyBytesPerDay(game) / 1024.0;
        state.counters["players"] = game.getPlayerCount();
        state.counters["not_built_calls"] = static_cast<double>(game.getPendingCalls().size());
    }
    state.counters["days"] = days;
    state.counters["turns"] = turns;
    state.counters["days_per_s"] = seconds > 0.0 ? days / seconds : 0.0;
    state.counters["ms_per_turn"] = turns > 0 ? seconds * 1000.0 / turns : 0.0;
    // On a busy machine the processor time is the fairer measure of the engine's own cost.
    state.counters["cpu_days_per_s"] = cpuSeconds > 0.0 ? days / cpuSeconds : 0.0;
    state.counters["cpu_ms_per_turn"] = turns > 0 ? cpuSeconds * 1000.0 / turns : 0.0;
}
BENCHMARK(BM_StressCampaign)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The same campaign, with the time of each turn step summed over the run: the steps
// costing the most per simulated day are reported as counters ("<id>_ms_per_day").
void BM_StressCampaignSteps(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    std::map<std::string, double> stepSeconds;
    int days = 0;
    for (auto _ : state)
        days = TimeCampaignSteps(*scenario, [](const char* id, const char* name) { return std::string(id) + "_" + name; },
                                 stepSeconds);
    std::vector<std::pair<double, std::string>> costs;
    for (const auto& [step, seconds] : stepSeconds)
        costs.emplace_back(seconds, step);
    std::sort(costs.rbegin(), costs.rend());
    for (size_t i = 0; i < costs.size() && i < 12; ++i)
        state.counters[costs[i].second + "_ms_per_day"] = days > 0 ? costs[i].first * 1000.0 / days : 0.0;
}
BENCHMARK(BM_StressCampaignSteps)->Iterations(1)->Unit(benchmark::kMillisecond);
