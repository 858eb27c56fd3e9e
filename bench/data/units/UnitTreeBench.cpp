// The daily work of the unit tree on a country of the size of a large scenario: about 650 seats
// under 13 regions, 3 parties of 2 candidates, 4 voter groups per candidate, a general election
// and 2 party primaries per seat.

#include <benchmark/benchmark.h>

#include "data/units/PoliticalUnit.h"
#include "support/BenchCountry.h"

namespace {

BenchCountryShape unitTreeSpec()
{
    BenchCountryShape shape;
    shape.parties = 3;
    shape.candidatesPerParty = 2;
    shape.groupLevels = 4;
    shape.generalElection = true;
    shape.primaries = 2;
    shape.issues = 8;
    shape.drawnScores = true;
    shape.affinities = true;
    return shape;
}

void BM_DailyRollUp(benchmark::State& state)
{
    BenchCountry country(unitTreeSpec());
    for (auto _ : state) {
        country.root->UpdatePercentages();
        country.root->UpdateSeats();
    }
}
BENCHMARK(BM_DailyRollUp)->Unit(benchmark::kMillisecond);

void BM_DailyMomentum(benchmark::State& state)
{
    BenchCountry country(unitTreeSpec());
    for (auto _ : state)
        country.root->DoMomentumEffects(1.0);
}
BENCHMARK(BM_DailyMomentum)->Unit(benchmark::kMillisecond);

}  // namespace
