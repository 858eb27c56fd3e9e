// Poll work on a country of the size of a large scenario: about 650 seats under 13 regions, 3
// parties of 2 candidates. A poll takes every seat's, region's and the nation's general-election
// record; the strategy screens and the computer players count seats by race status over it.

#include <benchmark/benchmark.h>

#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "support/BenchCountry.h"

namespace {

// The country with its general-election records counted and ranked, and those records in the
// order a poll takes them: every seat's, every region's, the nation's.
struct PollCountry {
    PollCountry() : country(shape())
    {
        country.game.pollEdgePercentDifference = 5;
        TPoliticalUnit* root = country.root.get();
        root->UpdatePercentages();
        root->UpdateSeats();
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            records.push_back(root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr)->seats);
        for (int i = 0; i < root->getChildCount(); ++i)
            records.push_back(root->GetChild(i)->GetElectionEventForParty(nullptr)->seats);
        records.push_back(root->GetElectionEventForParty(nullptr)->seats);
    }

    static BenchCountryShape shape()
    {
        BenchCountryShape shape;
        shape.parties = 3;
        shape.candidatesPerParty = 2;
        shape.groupLevels = 3;
        shape.generalElection = true;
        return shape;
    }

    BenchCountry country;
    std::vector<TSeats*> records;
};

void BM_TakeSnapshot(benchmark::State& state)
{
    PollCountry pollCountry;
    TPollData poll(nullptr, &pollCountry.country.game);
    for (auto _ : state)
        poll.TakeSnapshot(pollCountry.records);
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);

void BM_CountSeatsByStatus(benchmark::State& state)
{
    PollCountry pollCountry;
    FakeGame& game = pollCountry.country.game;
    TPlayer* player = game.players.front().get();
    TPollData poll(player, &game);
    poll.TakeSnapshot(pollCountry.records);
    for (auto _ : state) {
        benchmark::DoNotOptimize(poll.CountSeatsByStatus(player, pollCountry.country.root.get(), 2, true));
        // The fake game records every race it describes; the record is no part of the count.
        state.PauseTiming();
        game.raceCalls.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CountSeatsByStatus)->Unit(benchmark::kMillisecond);

}  // namespace
