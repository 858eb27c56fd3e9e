// The daily steps that feed the campaign kernel from the seats' ballots, the ads, the news and
// the Command Points count, on the stress scenario with primaries on (650 seats, 8 parties of 4
// candidates: 32 players until the conventions, then 8; one human who ends every turn without
// acting). A whole campaign from a fixed random start to the day after election day, each step
// timed through the turn's step observer and reported in milliseconds per simulated day, with
// their sum.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "support/StressScenario.h"
#include "xml/ScenarioData.h"

namespace {

const char* const kTimedSteps[] = {"applyBallotStrength", "runAds", "applyNewsEffects", "runCommandPointSteps"};

void BM_BallotAndAdStepsWithPrimaries(benchmark::State& state)
{
    const auto data = LoadStressScenario(true);
    std::map<std::string, double> stepSeconds;
    int days = 0;
    for (auto _ : state)
        days = TimeCampaignSteps(*data,
                                 [](const char*, const char* name) {
                                     for (const char* timed : kTimedSteps)
                                         if (name == std::string(timed))
                                             return std::string(timed);
                                     return std::string();
                                 },
                                 stepSeconds);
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
