// A campaign day's issue work on a country of the size of the largest scenario (650 seats under
// 13 regions, 18 issues, 32 players): the day's decay over every seat and the roll-up after it,
// then the roll-up after the news has moved one issue of most seats.

#include <benchmark/benchmark.h>

#include "data/Issue.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "support/BenchCountry.h"
#include "util/Chance.h"

namespace {

BenchCountry& country() { return IssueBenchCountry(); }

void rollUp(BenchCountry& c)
{
    c.root->GetIssues()->AggregateFromChildren(static_cast<int>(c.candidates.size()));
    benchmark::DoNotOptimize(c.root->GetIssues()->GetScoreAt(0));
}

void BM_RollUpAfterDecay(benchmark::State& state)
{
    BenchCountry& c = country();
    StartRandomAt(11);
    for (auto _ : state) {
        state.PauseTiming();
        for (TPoliticalUnit* leaf : c.leaves)
            leaf->GetIssues()->DecayMomentum();
        state.ResumeTiming();
        rollUp(c);
    }
}
BENCHMARK(BM_RollUpAfterDecay)->Unit(benchmark::kMillisecond);

void BM_RollUpAfterNewsOnMostSeats(benchmark::State& state)
{
    BenchCountry& c = country();
    double momentum = 0.0;
    size_t issue = 0;
    for (auto _ : state) {
        // Three seats in five, one entry of one issue each, the issue moving on every round; the
        // value never comes back to one an entry held before, which would change nothing.
        momentum += 0.25;
        issue = (issue + 7) % 18;
        for (size_t s = 0; s < c.leaves.size(); ++s)
            if (s % 5 < 3)
                c.leaves[s]->GetIssues()->GetIssue(static_cast<int>(issue))->SetValueAt(static_cast<int>(s % 32), momentum);
        rollUp(c);
    }
}
BENCHMARK(BM_RollUpAfterNewsOnMostSeats)->Unit(benchmark::kMillisecond);

}  // namespace
