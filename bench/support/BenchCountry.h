#pragma once
// A synthetic country for the benchmarks, of the size of the largest scenarios: a nation of
// regions of seats, parties whose candidates each have a player in the test suite's fake game, and
// on the seats whatever a benchmark asks for (voter groups, elections, issue standing). Every
// number drawn comes from one fixed sequence, so each run measures the same country.

#include <memory>
#include <vector>

#include "support/FakeGame.h"

class TLeader;
class TPoliticalUnit;

struct BenchCountryShape {
    int regions = 13;
    int seatsPerRegion = 50;
    int parties = 3;
    int candidatesPerParty = 2;
    // Voter groups of levels 0 .. groupLevels - 1 for every candidate in every seat; 0 leaves the
    // seats without people.
    int groupLevels = 0;
    // A general election in every seat (first past the post, one seat, every party on the ballot)
    // and the abstract elections of the regions and the nation made from them.
    bool generalElection = false;
    // Closed primaries of the first this many parties in every seat (proportional, three seats).
    int primaries = 0;
    // Issues in every seat's standing, each with an entry per candidate in both tables, and a
    // score per candidate.
    int issues = 0;
    // The same issues and scores in the regions and the nation too.
    bool issuesAboveSeats = false;
    // Seat populations (regions and nation their sums) and momentum values for every issue entry
    // of the seats, about a third of them 0.
    bool momentum = false;
    // Seat scores drawn from -2.5 .. 3.5 instead of 0.
    bool drawnScores = false;
    // An affinity of every candidate to every rival.
    bool affinities = false;
};

struct BenchCountry {
    explicit BenchCountry(const BenchCountryShape& shape);
    ~BenchCountry();
    BenchCountry(const BenchCountry&) = delete;
    BenchCountry& operator=(const BenchCountry&) = delete;

    FakeGame game;
    // In player order.
    std::vector<TLeader*> candidates;
    std::unique_ptr<TPoliticalUnit> root;
    std::vector<TPoliticalUnit*> leaves;
    // The nation and every unit below it.
    std::vector<TPoliticalUnit*> allUnits;
};

// One shared country for the issue benchmarks: 8 parties of 4 candidates, 18 issues held above
// the seats too, momentum on, a week's turn, decay drawn at 50 % a day. Made on first use.
BenchCountry& IssueBenchCountry();
