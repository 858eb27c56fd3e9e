/*
 * Tests of a unit's groups of voters, each a TPerson holding a candidate, a party, a level and a
 * count. ChangeSupport moves a percentage of a source candidate's voters at one level to a target
 * at another level, and returns the amount moved as a percentage of the total that ComputeTotal
 * last set. A missing source or target is picked from an affinity table. RemovePlayer hands a
 * leaving candidate's groups to its heir or drops them, and GatherSupport must end with the same
 * groups as the same moves made one at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"

namespace {

class PeopleTest : public ::testing::Test {
protected:
    PeopleTest() : leaf(&game, "Leaf", nullptr)
    {
        partyA = game.AddParty("A");
        partyB = game.AddParty("B");
        partyC = game.AddParty("C");
        a1 = game.AddCandidate(partyA, "a1");
        a2 = game.AddCandidate(partyA, "a2");
        b = game.AddCandidate(partyB, "b");
        c = game.AddCandidate(partyC, "c");
        AddElection(&leaf, {partyA, partyB, partyC});
        // Party C stays on the ballot but is marked as not running, so its candidate c is never
        // picked as a target.
        leaf.GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("C")->running = false;
        leaf.SetPeople(new TPeople(&leaf));
    }

    // Adds a group and recomputes the total straight away, because ChangeSupport reports against
    // the stored total; the group's party defaults to the candidate's party.
    TPerson* addGroup(TLeader* candidate, int level, double count, TParty* party = nullptr)
    {
        auto* group = new TPerson();
        group->candidate = candidate;
        group->party = party ? party : candidate->party;
        group->level = level;
        group->count = count;
        people().AddPerson(group);
        people().ComputeTotal();
        return group;
    }

    TPeople& people() { return *leaf.GetPeople(); }

    FakeGame game;
    TPoliticalUnit leaf;
    TParty* partyA = nullptr;
    TParty* partyB = nullptr;
    TParty* partyC = nullptr;
    TLeader* a1 = nullptr;
    TLeader* a2 = nullptr;
    TLeader* b = nullptr;
    TLeader* c = nullptr;
};

TEST_F(PeopleTest, PooledAmountIsTakenFromSourcesInListOrder)
{
    TPerson* first = addGroup(a1, 0, 100.0);
    TPerson* second = addGroup(a1, 0, 50.0);
    addGroup(b, 0, 50.0);

    // The arguments run target, source, target level, source level, percent, party. 10% of a1's
    // 150 committed voters is 15, all taken from the first group (100 down to 85) before the
    // second is touched, and 15 of the total 200 is reported as 7.5.
    const double moved = people().ChangeSupport(b, a1, 0, 0, 10.0, nullptr);

    EXPECT_DOUBLE_EQ(first->count, 85.0);
    EXPECT_DOUBLE_EQ(second->count, 50.0);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 0), 65.0);
    EXPECT_DOUBLE_EQ(moved, 15.0 / 200.0 * 100.0);
}

TEST_F(PeopleTest, PercentOutsideZeroToHundred)
{
    struct Case {
        double percent;
        double sourceLeft;
        double movedPercent;
    };
    // Zero and negative percents move nothing and report 0; 150 moves all 60 of x's voters and
    // reports 60, that is 60 of the total 100.
    for (const Case& test : {Case{0.0, 60.0, 0.0}, Case{-5.0, 60.0, 0.0}, Case{150.0, 0.0, 60.0}}) {
        SCOPED_TRACE(test.percent);
        FakeGame otherGame;
        TParty* party = otherGame.AddParty("P");
        TLeader* x = otherGame.AddCandidate(party, "x");
        TLeader* y = otherGame.AddCandidate(party, "y");
        TPoliticalUnit unit(&otherGame, "U", nullptr);
        AddElection(&unit, {party});
        AddVoters(&unit, x, 60.0, 0.0, 0.0);
        AddVoters(&unit, y, 40.0, 0.0, 0.0);

        EXPECT_DOUBLE_EQ(unit.ChangeSupport(y, x, 0, 0, test.percent, nullptr), test.movedPercent);
        EXPECT_DOUBLE_EQ(unit.GetPeople()->GetSupport(x, 0), test.sourceLeft);
        EXPECT_DOUBLE_EQ(unit.GetPeople()->GetSupport(y, 0), 100.0 - test.sourceLeft);
    }
}

TEST_F(PeopleTest, MissingTargetIsTheFirstEligibleRivalOfTheAffinityTable)
{
    addGroup(a1, 0, 100.0);
    addGroup(b, 0, 100.0);
    // In table order: a withdrawn candidate, one whose party is not running, then b.
    a1->SetAffinity(a2, 0.5);
    a1->SetAffinity(c, 1.0);
    a1->SetAffinity(b, 2.0);
    game.PlayerOf(a2)->withdrawn = true;

    // No target is named: a2 is withdrawn and c's party is not running, so b gets 10% of a1's 100
    // committed voters.
    people().ChangeSupport(nullptr, a1, 1, 0, 10.0, nullptr);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 1), 10.0);
    EXPECT_EQ(people().GetSupport(c, 1), 0.0);

    // With a party context, only that party's candidates qualify: nobody here, so nothing moves
    // and no group is created.
    const int groups = people().GetPersonCount();
    // With party C as context nothing moves, so a1 keeps the 90 left after the first move.
    EXPECT_EQ(people().ChangeSupport(nullptr, a1, 1, 0, 10.0, partyC), 0.0);
    EXPECT_EQ(people().GetPersonCount(), groups);
    EXPECT_DOUBLE_EQ(people().GetSupport(a1, 0), 90.0);
}

TEST_F(PeopleTest, MissingSourceIsTheFirstRivalWithVotersAtThatLevel)
{
    addGroup(a1, 2, 40.0);
    addGroup(b, 2, 40.0);
    b->SetAffinity(a2, 0.5);  // a2 has no undecided group
    b->SetAffinity(a1, 1.0);

    // No source is named: a2, first in b's table, has no undecided group, so a1 gives 50% of its
    // 40 undecided voters, that is 20, to b's leaning group.
    people().ChangeSupport(b, nullptr, 1, 2, 50.0, nullptr);
    EXPECT_DOUBLE_EQ(people().GetSupport(a1, 2), 20.0);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 1), 20.0);
}

TEST_F(PeopleTest, NewTargetGroupCarriesTheSourcePartyAndExistsEvenWhenNothingMoves)
{
    addGroup(b, 0, 50.0);
    // A move of zero still creates the target group, filed under the source's party B.
    people().ChangeSupport(a1, b, 1, 0, 0.0, nullptr);

    TPerson* target = people().FindPerson(a1, 1);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->party, partyB);
    EXPECT_EQ(target->count, 0.0);

    // With party A as context the new group is filed under A, and FindPerson finds it by that
    // party.
    people().ChangeSupport(a1, b, 2, 0, 10.0, partyA);
    TPerson* withContext = people().FindPerson(a1, 2, partyA);
    ASSERT_NE(withContext, nullptr);
    EXPECT_EQ(withContext->party, partyA);
}

TEST_F(PeopleTest, MovingWithinOneGroupReportsTheAmount)
{
    TPerson* group = addGroup(a1, 0, 80.0);
    addGroup(b, 0, 20.0);
    // Moving a1 to a1 at the same level takes 50% of 80, that is 40, reported as 40 of the total
    // 100; the group's count ends where it began.
    EXPECT_DOUBLE_EQ(people().ChangeSupport(a1, a1, 0, 0, 50.0, nullptr), 40.0);
    EXPECT_DOUBLE_EQ(group->count, 80.0);
}

TEST_F(PeopleTest, TotalIsFixedByComputeTotalAndExcludesAlienated)
{
    // With no groups there is nothing to move, and 0 is reported.
    EXPECT_EQ(people().ChangeSupport(a1, b, 0, 0, 50.0, nullptr), 0.0);
    addGroup(a1, 0, 30.0);
    addGroup(a1, 3, 70.0);
    // Level 3 is left out of the total, so groups of 30 and 70 give a total of 30.
    EXPECT_DOUBLE_EQ(people().total, 30.0);
    EXPECT_DOUBLE_EQ(people().GetCandidateTotal(a1), 30.0);

    // Moving alienated voters still reports against the fixed total.
    EXPECT_DOUBLE_EQ(people().ChangeSupport(b, a1, 3, 3, 10.0, nullptr), 7.0 / 30.0 * 100.0);
    // 10% of the 70 level-3 voters is 7, reported as 7 of 30, and ChangeSupport leaves the stored
    // total at 30.
    EXPECT_DOUBLE_EQ(people().total, 30.0);
}

TEST_F(PeopleTest, FindPersonWalksEveryMatch)
{
    TPerson* first = addGroup(a1, 1, 1.0);
    addGroup(b, 1, 1.0);
    TPerson* second = addGroup(a1, 1, 2.0, partyB);
    // start is passed by reference and moved past each match, so repeated calls walk the matches
    // and then give null; the third group of a1 is filed under party B.
    int start = 0;
    EXPECT_EQ(people().FindPerson(a1, 1, nullptr, start), first);
    EXPECT_EQ(people().FindPerson(a1, 1, nullptr, start), second);
    EXPECT_EQ(people().FindPerson(a1, 1, nullptr, start), nullptr);
    EXPECT_EQ(people().FindPerson(a1, 1, partyB), second);
    EXPECT_DOUBLE_EQ(people().GetSupport(a1, 1), 3.0);
    // The party filter counts only the group filed under A, which holds 1 of the 3.
    EXPECT_DOUBLE_EQ(people().GetSupport(a1, 1, partyA), 1.0);
}

TEST_F(PeopleTest, GetPersonOutOfRangeIsReported)
{
    InternalErrorRecorder recorder;
    addGroup(a1, 0, 1.0);
    EXPECT_NE(people().GetPerson(0), nullptr);
    EXPECT_EQ(people().GetPerson(1), nullptr);
    EXPECT_EQ(people().GetPerson(-1), nullptr);
    // Each out-of-range index returns null and raises one report with this caption and text.
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Reports()[0].caption, "Error");
    EXPECT_EQ(recorder.Reports()[0].text, "TPerson index out of List bounds in People::GetPerson ()");
}

TEST_F(PeopleTest, RemovedCandidateHandsVotersToItsHeir)
{
    addGroup(a1, 0, 30.0);
    addGroup(a1, 1, 20.0);
    addGroup(a1, 2, 10.0);
    addGroup(a1, 3, 5.0);
    addGroup(b, 0, 40.0);
    a1->SetAffinity(b, 1.0);

    // With b as heir, a1's committed voters join b's leaning group (30 plus 20 gives 50) while
    // a1's other levels keep their level; b's own 40 committed voters are untouched.
    people().RemovePlayer(game.PlayerOf(a1));

    EXPECT_EQ(people().FindPerson(a1, 0), nullptr);
    EXPECT_EQ(people().GetCandidateTotal(a1), 0.0);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 0), 40.0);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 1), 50.0);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 2), 10.0);
    EXPECT_DOUBLE_EQ(people().GetSupport(b, 3), 5.0);
}

TEST_F(PeopleTest, RemovedCandidateWithoutAffinitiesLosesItsVoters)
{
    addGroup(a1, 0, 30.0);
    addGroup(b, 0, 40.0);
    addGroup(a1, 2, 0.0);

    // With no affinity there is no heir: a1's groups, the empty one included, are deleted and
    // their voters are lost.
    people().RemovePlayer(game.PlayerOf(a1));

    ASSERT_EQ(people().GetPersonCount(), 1);
    EXPECT_EQ(people().GetPerson(0)->candidate, b);
    EXPECT_DOUBLE_EQ(people().GetPerson(0)->count, 40.0);
}

}  // namespace

// Moves look groups up through an index of candidates and levels; groups added or removed
// between moves, and a target created by a move, must be found as a walk of the list would.
TEST(PeopleIndexTest, MovesSeeGroupsAddedAndRemovedBetweenThem)
{
    FakeGame game;
    TParty* partyA = game.AddParty("A");
    TParty* partyB = game.AddParty("B");
    TLeader* a = game.AddCandidate(partyA, "a");
    TLeader* b = game.AddCandidate(partyB, "b");
    TLeader* c = game.AddCandidate(partyB, "c");
    a->SetAffinity(b, 1.0);

    // The same history played through single moves and through gathered ones.
    auto play = [&](bool gathered) {
        auto unit = std::make_unique<TPoliticalUnit>(&game, "U", nullptr);
        AddElection(unit.get(), {partyA, partyB});
        AddVoters(unit.get(), b, 30.0, 20.0, 50.0);
        AddVoters(unit.get(), c, 10.0, 10.0, 40.0);
        TPeople* people = unit->GetPeople();
        auto moveToA = [&](const std::vector<std::pair<TLeader*, double>>& moves) {
            // The same list of moves goes either through one GatherSupport call or through one
            // ChangeSupport per entry.
            if (gathered)
                people->GatherSupport(a, 1, 2, moves);
            else
                for (const auto& [from, percent] : moves)
                    people->ChangeSupport(a, from, 1, 2, percent, nullptr);
        };
        // a has no leaning group yet: the first move creates it.
        moveToA({{b, 10.0}, {c, 25.0}});
        // A group added straight to the list between moves must be seen by the next move.
        auto* late = new TPerson();
        late->candidate = b;
        late->party = partyB;
        late->level = 2;
        late->count = 100.0;
        people->AddPerson(late);
        // a holds no undecided group, so its own 10% move takes nothing.
        moveToA({{b, 50.0}, {a, 10.0}});
        // c leaves: its voters go to its heir and its groups are deleted.
        c->SetAffinity(b, 1.0);
        people->RemovePlayer(game.PlayerOf(c));
        // c has no groups left after leaving, so its move takes nothing; b's 20% then falls on
        // 102.5 undecided voters.
        moveToA({{c, 50.0}, {b, 20.0}});
        std::vector<std::tuple<const TLeader*, int, double>> groups;
        for (int i = 0; i < people->GetPersonCount(); ++i) {
            const TPerson* group = people->GetPerson(i);
            groups.emplace_back(group->candidate, group->level, group->count);
        }
        return groups;
    };

    const auto single = play(false);
    // GatherSupport must leave the same candidates, levels and counts, in the same order, as the
    // single moves.
    EXPECT_EQ(play(true), single);
    // The late group gave 27.5 of the second move's 72.5 (the first group of b had 45), and the
    // last move took 20.5 from the first group, refilled with c's 30 undecided voters.
    std::vector<double> undecidedOfB;
    double leaningOfA = 0.0;
    for (const auto& [candidate, level, count] : single) {
        if (candidate == b && level == 2)
            undecidedOfB.push_back(count);
        if (candidate == a && level == 1)
            leaningOfA += count;
    }
    EXPECT_EQ(undecidedOfB, (std::vector<double>{9.5, 72.5}));
    EXPECT_DOUBLE_EQ(leaningOfA, 15.0 + 72.5 + 20.5);
}
