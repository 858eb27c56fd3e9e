/*
 * Drives TElectionEvent::Resolve on single seats and on a small nation of units, then checks the
 * TSeats tables it leaves. Each test builds parties, candidates and voter groups through FakeGame
 * and the unit builders, resolves an election, and reads committed, leaning and undecided figures
 * and seat counts from the event's seats. ScriptedRandom supplies the draws that settle tied final
 * counts, so a test can fix the winner and also count the draws made. Resolving a second time is
 * checked to leave the first result in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/People.h"
#include "data/units/Percentages.h"
#include "data/Person.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"

namespace {

using K = TPercentages;

// The first-preference value of a table, read through a copy counted by first preferences.
double firstPreference(const TPercentages& table, const TLeader* candidate, int kind)
{
    // Working on a copy lets the count mode switch to first preferences without changing the mode
    // of the table under test.
    TPercentages copy(table);
    copy.SetCountMode(K::kFirstPreferences);
    return copy.GetPercentageByKind(candidate, kind);
}

TEST(ElectionResolveTest, PrimaryTurnsUndecidedIntoLeaningAndComputesFinalSeats)
{
    FakeGame game;
    TParty* party = game.AddParty("P");
    TLeader* x = game.AddCandidate(party, "x");
    TLeader* y = game.AddCandidate(party, "y");
    TPoliticalUnit seat(&game, "Seat", nullptr);
    AddElection(&seat, {party});
    TElectionEvent* primary = AddElection(&seat, {party}, TSeats::kFirstPastThePost, 1, party, 1);
    // x gets 30, 20 and 50 voters and y gets 40, 30 and 30; the checks below read these as
    // committed, leaning and undecided, in that order.
    AddVoters(&seat, x, 30, 20, 50);
    AddVoters(&seat, y, 40, 30, 30);

    // Both end at 100 voters: only a final count draws the winner, who gets one more voter.
    ScriptedRandom random({1});
    // Resolve folds each candidate's undecided voters into leaning. x goes from 30/20/50 to
    // 30/70/0 and y from 40/30/30 to 40/60/0, so each has 100. The scripted draw of 1 breaks the
    // tie for y, lifting y's committed count to 41 and giving y the seat.
    primary->Resolve();

    const TPercentages& table = primary->seats->GetPercentages();
    EXPECT_TRUE(primary->resolved);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(x, K::kCommitted), 30.0);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(x, K::kLeaning), 70.0);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(x, K::kUndecided), 0.0);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(y, K::kCommitted), 41.0);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(y, K::kLeaning), 60.0);
    EXPECT_EQ(primary->seats->GetSeats(y), 1);
    EXPECT_EQ(primary->seats->GetSeats(x), 0);
    EXPECT_EQ(primary->seats->GetSeatsTied(x), 0);
    EXPECT_EQ(random.Draws(), 1);

    // A resolved election keeps its result whatever the voters do afterwards.
    AddVoters(&seat, x, 500, 0, 0);
    // The roll-up and the second Resolve are the calls that could pick up the 500 new committed
    // voters; the unchanged 30 shows that a resolved event is skipped.
    seat.UpdatePercentages();
    primary->Resolve();
    EXPECT_DOUBLE_EQ(primary->seats->GetPercentages().GetPercentageByKind(x, K::kCommitted), 30.0);
    EXPECT_EQ(primary->seats->GetSeats(y), 1);
}

TEST(ElectionResolveTest, GeneralElectionDropsUndecidedAndPartiesOffTheBallot)
{
    FakeGame game;
    TParty* partyA = game.AddParty("A");
    TParty* partyB = game.AddParty("B");
    TParty* partyC = game.AddParty("C");
    TLeader* a = game.AddCandidate(partyA, "a");
    TLeader* b = game.AddCandidate(partyB, "b");
    TLeader* c = game.AddCandidate(partyC, "c");
    TPoliticalUnit seat(&game, "Seat", nullptr);
    TElectionEvent* general = AddElection(&seat, {partyA, partyB, partyC});
    // Ballot index 2 is party C, the third party passed to AddElection; marking it not running is
    // what zeroes c's figures after the vote.
    general->ballot->GetPartyOnBallotAt(2)->running = false;
    AddVoters(&seat, a, 30, 10, 20);
    AddVoters(&seat, b, 20, 15, 10);
    AddVoters(&seat, c, 5, 5, 5);
    seat.UpdatePercentages();

    general->Resolve();

    const TPercentages& table = general->seats->GetPercentages();
    EXPECT_TRUE(general->resolved);
    for (int kind : {K::kCommitted, K::kLeaning, K::kUndecided})
        EXPECT_DOUBLE_EQ(firstPreference(table, c, kind), 0.0) << kind;
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(a, K::kUndecided), 0.0);
    // Committed plus leaning over every standing candidate's committed plus leaning.
    EXPECT_DOUBLE_EQ(table.GetPercentage(a, K::kTotal, -1), 40.0 / 75.0 * 100.0);
    // With c off the ballot, a has 40 of the 75 standing voters and b has 35, so the three kTotal
    // shares still sum to 100.
    EXPECT_DOUBLE_EQ(table.GetPercentage(a, K::kTotal, -1) + table.GetPercentage(b, K::kTotal, -1) +
                         table.GetPercentage(c, K::kTotal, -1),
                     100.0);
    // a's 40 beats b's 35, so a takes the one seat.
    EXPECT_EQ(general->seats->GetSeats(a), 1);
}

// Ground operations move a share of the undecided voters of a rival group that carries the
// candidate's party: level x max(1, trunc(score + 1)) x 0.1 per cent.
TEST(ElectionResolveTest, GroundOperationsGetOutTheVote)
{
    struct Case {
        int level;
        double score;
        double moved;
    };
    // Each case traced through the formula above. Level 3 with score 2.4 gives trunc(3.4) = 3, and
    // 3 x 3 x 0.1 = 0.9 per cent of 1000 is 9 voters. Score -3 gives trunc(-2), raised to 1, so 3
    // voters. Level 0 moves none. Level 5 with score 0 gives trunc(1) = 1, so 5 voters.
    const Case cases[] = {{3, 2.4, 9.0}, {3, -3.0, 3.0}, {0, 2.4, 0.0}, {5, 0.0, 5.0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "level " << test.level << " score " << test.score);
        FakeGame game;
        TParty* partyA = game.AddParty("A");
        TParty* partyB = game.AddParty("B");
        TLeader* a = game.AddCandidate(partyA, "a");
        TLeader* b = game.AddCandidate(partyB, "b");
        a->SetAffinity(b, 1.0);
        TPoliticalUnit seat(&game, "Seat", nullptr);
        TElectionEvent* general = AddElection(&seat, {partyA, partyB});
        general->ballot->GetPartyOnBallotAt(0)->groundLevel = test.level;
        AddVoters(&seat, a, 100, 0, 0);
        AddVoters(&seat, b, 100, 0, 0);
        // Undecided voters of b who belong to a's party.
        auto* group = new TPerson();
        group->candidate = b;
        group->party = partyA;
        group->level = K::kUndecided;
        group->count = 1000;
        seat.GetPeople()->AddPerson(group);
        // The group is added directly, so the total is recomputed before Resolve runs.
        seat.GetPeople()->ComputeTotal();
        seat.GetIssues()->SetScore(a, test.score);

        general->Resolve();

        // The group left behind is found by candidate, kind and party; whatever is missing from
        // its 1000 is what was moved.
        EXPECT_NEAR(1000.0 - seat.GetPeople()->FindPerson(b, K::kUndecided, partyA)->count, test.moved, 1e-9);
    }
}

// Builds a SmallCountry on game, giving the nation and the units north, south, n1, n2, s1 and s2
// that the tests below resolve.
class AbstractResolveTest : public ::testing::Test {
protected:
    AbstractResolveTest() : country(game) {}

    // Looks up party A's primary in any unit of the country.
    TElectionEvent* primaryOf(TPoliticalUnit* unit) { return unit->GetElectionEventForParty(country.partyA); }

    FakeGame game;
    SmallCountry country;
};

TEST_F(AbstractResolveTest, NationalPrimarySumsItsResolvedLeavesOnce)
{
    // The daily roll-up leaves the nation with the pre-vote figures, undecided voters included.
    country.nation->UpdatePercentages();
    country.nation->UpdateSeats();
    // The roll-up has put pre-vote figures, undecided voters included, into the national table, so
    // the checks after Resolve show those figures replaced by the sums of the leaves.
    ASSERT_GT(primaryOf(country.nation.get())->seats->GetPercentages().GetPercentageByKind(country.a, K::kUndecided),
              0.0);

    // Resolving the nation resolves each leaf and both regions beneath it; the loop then adds up
    // what each leaf's primary holds.
    primaryOf(country.nation.get())->Resolve();

    double committed = 0.0;
    double leaning = 0.0;
    double grandTotal = 0.0;
    int delegates = 0;
    int numberOfSeats = 0;
    for (TPoliticalUnit* leaf : {country.n1, country.n2, country.s1, country.s2}) {
        const TElectionEvent* primary = primaryOf(leaf);
        EXPECT_TRUE(primary->resolved) << leaf->name;
        EXPECT_DOUBLE_EQ(primary->seats->GetPercentages().GetPercentageByKind(country.a, K::kUndecided), 0.0);
        committed += primary->seats->GetPercentages().GetPercentageByKind(country.a, K::kCommitted);
        leaning += primary->seats->GetPercentages().GetPercentageByKind(country.a, K::kLeaning);
        grandTotal += primary->seats->GetPercentages().GetGrandTotal();
        delegates += primary->seats->GetSeats(country.a);
        numberOfSeats += primary->seats->numberOfSeats;
    }
    EXPECT_TRUE(primaryOf(country.north)->resolved);
    EXPECT_TRUE(primaryOf(country.south)->resolved);
    // The closed primary of A counts only a's voters: 115 committed, 50 leaning and undecided.
    EXPECT_DOUBLE_EQ(committed, 115.0);
    EXPECT_DOUBLE_EQ(leaning, 40.0);

    TSeats* national = primaryOf(country.nation.get())->seats;
    const TPercentages& table = national->GetPercentages();
    EXPECT_TRUE(primaryOf(country.nation.get())->resolved);
    // Each national figure must equal the sum over the four leaves, counted once each; the 8
    // delegates and the seat count are summed the same way.
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(country.a, K::kCommitted), committed);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(country.a, K::kLeaning), leaning);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(country.a, K::kUndecided), 0.0);
    EXPECT_DOUBLE_EQ(table.GetGrandTotal(), grandTotal);
    EXPECT_EQ(national->GetSeats(country.a), delegates);
    EXPECT_EQ(national->numberOfSeats, numberOfSeats);
    EXPECT_EQ(delegates, 8);

    // A second call resolves nothing again: new voters in a leaf change no result.
    AddVoters(country.n1, country.a, 1000, 0, 0);
    // n1's primary keeps committed 30 and the nation keeps its sums, although 1000 more committed
    // voters join n1 and both the resolve and the roll-up run again.
    primaryOf(country.nation.get())->Resolve();
    country.nation->UpdatePercentages();
    EXPECT_DOUBLE_EQ(primaryOf(country.n1)->seats->GetPercentages().GetPercentageByKind(country.a, K::kCommitted),
                     30.0);
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(country.a, K::kCommitted), committed);
    EXPECT_EQ(national->GetSeats(country.a), delegates);
}

TEST_F(AbstractResolveTest, NationalGeneralElectionSumsTheFinalSeats)
{
    // N1 and S2 are tied: each final count draws its winner.
    ScriptedRandom random({0, 1});
    TElectionEvent* general = country.nation->GetElectionEventForParty(nullptr);
    general->Resolve();

    // Each tied count takes one scripted value, so exactly two draws are made and the other two
    // leaves need none.
    EXPECT_EQ(random.Draws(), 2);
    // The national event holds the four leaf seats, all won by a or b. Undecided voters are
    // dropped, and the two kTotal shares sum to 100.
    EXPECT_EQ(general->seats->numberOfSeats, 4);
    EXPECT_EQ(general->seats->GetSeats(country.a) + general->seats->GetSeats(country.b), 4);
    const TPercentages& table = general->seats->GetPercentages();
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(country.a, K::kUndecided), 0.0);
    EXPECT_NEAR(table.GetPercentage(country.a, K::kTotal, -1) + table.GetPercentage(country.b, K::kTotal, -1), 100.0,
                1e-9);
}

}  // namespace
