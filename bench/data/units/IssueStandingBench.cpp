// The daily issue work of the unit tree on a country of the size of the largest scenario: 650
// seats under 13 regions, 18 issues and 32 players, every issue copy holding one entry per player.
// Roll-up runs five times a day, decay once a day over every seat; saving and loading every
// unit's standing is part of every saved game.

#include <benchmark/benchmark.h>

#include <memory>

#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "support/BenchCountry.h"
#include "util/Chance.h"
#include "util/TextLines.h"

namespace {

BenchCountry& country() { return IssueBenchCountry(); }

void BM_AggregateFromChildren(benchmark::State& state)
{
    BenchCountry& c = country();
    for (auto _ : state) {
        c.root->GetIssues()->AggregateFromChildren(static_cast<int>(c.candidates.size()));
        benchmark::DoNotOptimize(c.root->GetIssues()->GetScoreAt(0));
    }
}
BENCHMARK(BM_AggregateFromChildren)->Unit(benchmark::kMillisecond);

void BM_DecayMomentumOverEveryLeaf(benchmark::State& state)
{
    BenchCountry& c = country();
    StartRandomAt(7);
    for (auto _ : state)
        for (TPoliticalUnit* leaf : c.leaves)
            leaf->GetIssues()->DecayMomentum();
}
BENCHMARK(BM_DecayMomentumOverEveryLeaf)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadEveryStanding(benchmark::State& state)
{
    BenchCountry& c = country();
    // One list reused across rounds, so the figure shows the records rather than the first touch
    // of some 60 MB of fresh pages, which costs as much again on a virtual machine.
    StringList lines;
    for (auto _ : state) {
        lines.clear();
        for (const TPoliticalUnit* unit : c.allUnits)
            unit->GetIssues()->Save(lines);
        int at = 0;
        for (TPoliticalUnit* unit : c.allUnits) {
            TPoliticalUnitIssues loaded(unit);
            at = loaded.Load(lines, at, &c.game.parties);
        }
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_SaveAndLoadEveryStanding)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
