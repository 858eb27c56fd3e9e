// Voter movement and the vote-table refill of the seats on a country of the stress scenario's
// shape: 650 seats under 13 regions, 8 parties of 4 candidates, 3 voter groups per candidate, a
// general election and the eight parties' closed primaries in every seat, every candidate with
// an affinity to every rival.

#include <benchmark/benchmark.h>

#include "data/units/PoliticalUnit.h"
#include "support/BenchCountry.h"

namespace {

BenchCountryShape movementShape()
{
    BenchCountryShape shape;
    shape.parties = 8;
    shape.candidatesPerParty = 4;
    shape.groupLevels = 3;
    shape.generalElection = true;
    shape.primaries = 8;
    shape.issues = 18;
    shape.drawnScores = true;
    shape.affinities = true;
    return shape;
}

void BM_StressShapeMomentum(benchmark::State& state)
{
    BenchCountry country(movementShape());
    for (auto _ : state)
        country.root->DoMomentumEffects(1.0);
}
BENCHMARK(BM_StressShapeMomentum)->Unit(benchmark::kMillisecond);

void BM_StressShapeRefill(benchmark::State& state)
{
    BenchCountry country(movementShape());
    for (auto _ : state)
        country.root->UpdatePercentages();
}
BENCHMARK(BM_StressShapeRefill)->Unit(benchmark::kMillisecond);

}  // namespace
