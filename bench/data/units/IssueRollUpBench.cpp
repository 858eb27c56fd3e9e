// The issue roll-up on a country of the size of the largest scenario (650 seats under 13 regions,
// 18 issues, 32 players) when only part of it has changed since the last roll-up: one seat's
// momentum, or every seat's (after a day's decay). The roll-up with nothing changed is
// BM_AggregateFromChildren.

#include <benchmark/benchmark.h>

#include <memory>

#include "data/Issue.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "support/BenchCountry.h"

namespace {

BenchCountry& country() { return IssueBenchCountry(); }

void rollUp(BenchCountry& c)
{
    c.root->GetIssues()->AggregateFromChildren(static_cast<int>(c.candidates.size()));
    benchmark::DoNotOptimize(c.root->GetIssues()->GetScoreAt(0));
}

void BM_RollUpAfterOneSeatChanged(benchmark::State& state)
{
    BenchCountry& c = country();
    TIssue* issue = c.leaves[c.leaves.size() / 2]->GetIssues()->GetIssue(0);
    double momentum = 0.0;
    for (auto _ : state) {
        momentum = momentum > 1.0 ? 0.0 : momentum + 0.25;
        issue->SetValueAt(0, momentum);
        rollUp(c);
    }
}
BENCHMARK(BM_RollUpAfterOneSeatChanged)->Unit(benchmark::kMicrosecond);

void BM_RollUpAfterEverySeatChanged(benchmark::State& state)
{
    BenchCountry& c = country();
    double momentum = 0.0;
    for (auto _ : state) {
        // One entry of each seat, without draws: every seat is weighed again.
        momentum = momentum > 1.0 ? 0.0 : momentum + 0.25;
        for (TPoliticalUnit* leaf : c.leaves)
            leaf->GetIssues()->GetIssue(1)->SetValueAt(1, momentum);
        rollUp(c);
    }
}
BENCHMARK(BM_RollUpAfterEverySeatChanged)->Unit(benchmark::kMillisecond);

}  // namespace
