/*
 * Tests the TSeats allocation on a small game with three parties, A, B and C, each with one
 * candidate, and one election on a unit. The fixture's setUp writes the seat settings and the
 * committed percentages straight into the election's table. Compute then turns these into seats,
 * tied seats and the assigned and remaining totals. Other tests check the majority, leaders and
 * ranks, that a resolved election keeps its seats, method parsing, and removing a player.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"

namespace {

class SeatsTest : public ::testing::Test {
protected:
    SeatsTest() : unit(&game, "Seat", nullptr)
    {
        for (const char* id : {"A", "B", "C"})
            candidates.push_back(game.AddCandidate(game.AddParty(id), std::string("c") + id));
        election = AddElection(&unit, {});
    }

    TSeats& seats() { return *election->seats; }
    TLeader* cand(int i) { return candidates[static_cast<size_t>(i)]; }

    // The table is cleared first, because the fixture is reused across the case table. Candidates
    // beyond the end of committed get no entry.
    void setUp(int method, int number, const std::vector<double>& committed, double cutOff = 0.0)
    {
        seats().method = method;
        seats().numberOfSeats = number;
        seats().cutOff = cutOff;
        TPercentages& table = seats().GetPercentages();
        table.Clear();
        for (size_t i = 0; i < committed.size(); ++i)
            table.SetPercentage(committed[i], candidates[i], TPercentages::kCommitted, true, false);
        table.SetCountMode(0);
    }

    std::vector<int> seatsOfAll()
    {
        std::vector<int> result;
        for (TLeader* candidate : candidates)
            result.push_back(seats().GetSeats(candidate));
        return result;
    }

    FakeGame game;
    TPoliticalUnit unit;
    TElectionEvent* election = nullptr;
    std::vector<TLeader*> candidates;
};

TEST_F(SeatsTest, Allocation)
{
    constexpr int FPP = TSeats::kFirstPastThePost;
    constexpr int PR = TSeats::kProportional;
    constexpr int kAll = 3;
    // Each row gives one election's settings and the seats expected for A, B and C, in that order.
    // An empty expectedTied skips the tied-seat check.
    struct Case {
        const char* name;
        int method;
        int seats;
        std::vector<double> votes;
        double cutOff;
        int withdrawn;  // a candidate's index, kAll, or -1
        bool final;
        int draw;  // the scripted draw of an election-day tie, or -1
        std::vector<int> expected;
        std::vector<int> expectedTied;
    };
    // The poll tie margin is 3 points throughout.
    const Case cases[] = {
        {"poll: runner-up exactly at the margin", FPP, 4, {51.5, 48.5}, 0, -1, false, -1, {0, 0, 0}, {4, 4, 0}},
        {"poll: one point more", FPP, 4, {52, 48}, 0, -1, false, -1, {4, 0, 0}, {0, 0, 0}},
        {"election day: near is not tied", FPP, 1, {51.5, 48.5}, 0, -1, true, -1, {1, 0, 0}, {0, 0, 0}},
        // The exchange sort ranks B before A, so the draw of 1 takes A, the second of the list.
        {"election day: equal totals are drawn", FPP, 1, {50, 50, 49}, 0, -1, true, 1, {1, 0, 0}, {0, 0, 0}},
        {"withdrawn leader", FPP, 2, {50, 30, 20}, 0, 0, false, -1, {0, 2, 0}, {0, 0, 0}},
        {"everybody withdrawn", FPP, 2, {50, 30, 20}, 0, kAll, false, -1, {0, 0, 0}, {0, 0, 0}},
        {"ten seats", PR, 10, {47, 35, 18}, 0, -1, false, -1, {5, 3, 2}, {}},
        {"hundred seats cycle the remainders", PR, 100, {47, 35, 18}, 0, -1, false, -1, {47, 36, 17}, {}},
        {"exactly at the cut-off does not qualify", PR, 10, {60, 35, 5}, 5, -1, false, -1, {6, 4, 0}, {}},
        {"all below the cut-off", PR, 10, {40, 35, 25}, 50, -1, false, -1, {10, 0, 0}, {}},
        {"all below, leader withdrawn", PR, 10, {40, 35, 25}, 50, 0, false, -1, {0, 10, 0}, {}},
        {"a negative cut-off admits nobody", PR, 10, {40, 35, 25}, -1, -1, false, -1, {10, 0, 0}, {}},
        {"one seat goes to the first", PR, 1, {30, 45, 25}, 0, -1, false, -1, {0, 1, 0}, {}},
        {"a withdrawn qualifier is left out", PR, 10, {47, 35, 18}, 0, 1, false, -1, {7, 0, 3}, {}},
        {"nobody left to qualify", PR, 10, {40, 35, 25}, 0, kAll, false, -1, {0, 0, 0}, {}},
        {"an empty table", PR, 5, {}, 0, -1, false, -1, {0, 0, 0}, {}},
    };
    // With a margin of 3, the first row's 51.5 against 48.5 differs by exactly 3 and so counts as
    // tied: each gets 4 tied seats and none are assigned.
    game.pollTiePercentDifference = 3;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (int i = 0; i < 3; ++i)
            game.PlayerOf(cand(i))->withdrawn = test.withdrawn == kAll || test.withdrawn == i;
        setUp(test.method, test.seats, test.votes, test.cutOff);
        // Only the tie-draw row scripts a value. Checking that no draws are left afterwards shows
        // Compute consumed exactly the scripted draws.
        ScriptedRandom random(test.draw >= 0 ? std::vector<int>{test.draw} : std::vector<int>{});
        seats().Compute(test.final, -1);
        EXPECT_EQ(random.Left(), 0);

        EXPECT_EQ(seatsOfAll(), test.expected);
        if (!test.expectedTied.empty()) {
            std::vector<int> tied;
            for (TLeader* candidate : candidates)
                tied.push_back(seats().GetSeatsTied(candidate));
            EXPECT_EQ(tied, test.expectedTied);
        }
        // Assigned plus remaining must equal the seat count. For example, the all-tied poll row
        // assigns 0 and leaves 4.
        int given = 0;
        for (int s : test.expected)
            given += s;
        EXPECT_EQ(seats().assigned, given);
        EXPECT_EQ(seats().remaining, test.seats - given);
        if (test.draw >= 0) {
            // The drawn winner is one committed voter ahead in the final table.
            TLeader* winner = seats().GetCandidateAtRank(1);
            EXPECT_DOUBLE_EQ(seats().GetPercentages().GetPercentageByKind(winner, TPercentages::kCommitted), 51.0);
            EXPECT_EQ(seats().GetPercentages().GetCandidateAtRank(1), winner);
        }
    }
}

TEST_F(SeatsTest, MajorityLeadersAndRanks)
{
    // The majority is half the seats, rounded down, plus one: 301 gives 151, 300 gives 151, and 0
    // gives 1.
    for (auto [number, majority] : {std::pair{301, 151}, std::pair{300, 151}, std::pair{0, 1}}) {
        seats().numberOfSeats = number;
        EXPECT_EQ(seats().GetMajority(), majority);
    }

    // With A and B both at 0 seats, the leaders are the candidates sharing the top count, listed
    // in candidate order.
    seats().SetSeats(0, cand(0));
    seats().SetSeats(0, cand(1));
    std::vector<TLeader*> leaders;
    seats().GetLeaders(leaders);
    EXPECT_EQ(leaders, (std::vector<TLeader*>{cand(0), cand(1)}));

    seats().SetSeats(3, cand(1));
    seats().SetSeats(3, cand(2));
    leaders.clear();
    seats().GetLeaders(leaders);
    EXPECT_EQ(leaders, (std::vector<TLeader*>{cand(1), cand(2)}));
    // A, with the fewest seats, ranks third. Rank 4 is past the three candidates and gives null.
    EXPECT_EQ(seats().GetCandidateAtRank(3), cand(0));
    EXPECT_EQ(seats().GetCandidateAtRank(4), nullptr);
    EXPECT_EQ(seats().GetRank(cand(0)), 3);
    // A position beyond the candidate list yields 0 rather than failing.
    EXPECT_EQ(seats().GetSeatsAt(7), 0);
}

TEST_F(SeatsTest, ResolvedElectionKeepsItsSeatsAndMethodsParse)
{
    // A poll with B ahead gives B the single seat. Once the election is marked resolved, a final
    // count in which A leads leaves B's seat in place.
    setUp(TSeats::kFirstPastThePost, 1, {10, 20});
    seats().Compute(false, -1);
    election->resolved = true;
    setUp(TSeats::kFirstPastThePost, 1, {30, 20});
    seats().Compute(true, -1);
    EXPECT_EQ(seatsOfAll(), (std::vector<int>{0, 1, 0}));

    // Parsing ignores case, and a method it does not know returns -1.
    EXPECT_EQ(TSeats::ParseMethod("fpp"), 0);
    EXPECT_EQ(TSeats::ParseMethod("Pr"), 1);
    EXPECT_EQ(TSeats::ParseMethod("STV"), -1);
}

TEST_F(SeatsTest, RemovePlayerDropsTheCandidateEverywhere)
{
    setUp(TSeats::kFirstPastThePost, 1, {10, 20});
    seats().Compute(false, -1);
    seats().SetSeatsTied(1, cand(1));
    seats().RemovePlayer(game.PlayerOf(cand(1)));
    EXPECT_EQ(seats().GetSeats(cand(1)), 0);
    EXPECT_EQ(seats().GetSeatsTied(cand(1)), 0);
    EXPECT_EQ(seats().GetCandidateCount(), 0);
    // The percentage table keeps a total count of 1 once B is removed, since only A's entry is
    // left.
    EXPECT_EQ(seats().GetPercentages().GetCount(TPercentages::kTotal), 1);
}

}  // namespace
