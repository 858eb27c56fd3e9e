/*
 * Tests of a single party's calendar of coming contests, its polls and its lists. PrimaryNation
 * builds an abstract nation with a contest of party A, plus one leaf per given date; each leaf
 * holds its own contest of A unless its date is negative. The poll fixture fills two of those
 * contests with votes and seats. FillPoll copies each contest's table into a poll with
 * whole-number percentages and appends a national record that sums them, and TakePoll adds such a
 * poll to the party's list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"

namespace {

// A nation whose leaves hold contests of party A on the given dates (none for a negative date).
struct PrimaryNation {
    // Candidates are added through game, so each has a player; the RemovePlayer tests find it with
    // game.PlayerOf.
    PrimaryNation(FakeGame& game, std::initializer_list<double> dates)
    {
        partyA = game.AddParty("A", "Alpha Party");
        partyB = game.AddParty("B");
        a = game.AddCandidate(partyA, "ann");
        a2 = game.AddCandidate(partyA, "abe");
        b = game.AddCandidate(partyB, "bob");
        nation = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
        nation->kind = TPoliticalUnit::kAbstract;
        AddElection(nation.get(), {partyA}, TSeats::kProportional, 0, partyA, 1);
        int i = 0;
        for (double date : dates) {
            auto* leaf = new TPoliticalUnit(&game, "L" + std::to_string(i++), nation.get());
            nation->AddChild(leaf);
            leaves.push_back(leaf);
            // A negative date leaves the leaf without a contest of A, as with L4 and the third
            // leaf of the poll fixture.
            if (date >= 0.0)
                AddElection(leaf, {partyA}, TSeats::kProportional, 2, partyA, 1)->date = date;
        }
    }

    // Gives the contest of party A held at the given leaf; the index is not checked against
    // leaves.
    TElectionEvent* contest(int leaf) const { return leaves[static_cast<size_t>(leaf)]->GetElectionEventForParty(partyA); }

    TParty* partyA = nullptr;
    TParty* partyB = nullptr;
    TLeader* a = nullptr;
    TLeader* a2 = nullptr;
    TLeader* b = nullptr;
    std::unique_ptr<TPoliticalUnit> nation;
    std::vector<TPoliticalUnit*> leaves;
};

void setVotes(TElectionEvent* contest, TLeader* candidate, double committed, double leaning, double undecided)
{
    TPercentages& table = contest->seats->GetPercentages();
    table.SetPercentage(committed, candidate, TPercentages::kCommitted, true, true);
    table.SetPercentage(leaning, candidate, TPercentages::kLeaning, true, true);
    table.SetPercentage(undecided, candidate, TPercentages::kUndecided, true, true);
}

}  // namespace

// The calendar keeps each date as a whole day: 103.9 lists as 103, and both 105.7 and 105.2 list
// as 105.
TEST(PartyCalendar, LeavesPastContestsOutAndOrdersSameDayContestsByTheExchangeSort)
{
    FakeGame game;
    game.currentDate = 100.5;
    // L0 is past; L2 and L3 share day 105; L1 is on day 103; L4 holds no contest of A; L5 is
    // earlier on the same day, which still counts as today.
    PrimaryNation country(game, {98.0, 103.9, 105.7, 105.2, -1.0, 99.9});
    TParty* party = country.partyA;
    party->InitUnitList(country.nation.get());

    ASSERT_EQ(party->GetContestCount(), 4);
    // L0 at 98 is left out as past and L4 has no contest, so neither one has an index.
    EXPECT_EQ(party->IndexOfKey(country.leaves[0]), -1);
    EXPECT_EQ(party->IndexOfKey(country.leaves[4]), -1);
    // The exchange sort puts the later-added of the two same-day contests first here.
    const TPoliticalUnit* expected[] = {country.leaves[5], country.leaves[1], country.leaves[3], country.leaves[2]};
    const int days[] = {99, 103, 105, 105};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(party->GetContestUnitAt(i), expected[i]) << i;
        EXPECT_EQ(party->GetListValueAt(i), days[i]) << i;
    }
    // IndexOfSameValue gives the first slot holding the same day, so both day-105 leaves answer 2;
    // a leaf missing from the calendar gives -1.
    EXPECT_EQ(party->IndexOfSameValue(country.leaves[2]), 2);
    EXPECT_EQ(party->IndexOfSameValue(country.leaves[3]), 2);
    EXPECT_EQ(party->IndexOfSameValue(country.leaves[1]), 1);
    EXPECT_EQ(party->IndexOfSameValue(country.leaves[0]), -1);
    // Indexes outside 0..3 read as day 0.
    EXPECT_EQ(party->GetListValueAt(-1), 0);
    EXPECT_EQ(party->GetListValueAt(4), 0);

    // Rebuilt from scratch on a later day.
    game.currentDate = 105.0;
    // InitUnitList rebuilds the calendar: at 105.0 only the two day-105 contests remain and 103.9
    // is dropped. Party B holds no contests and so has none.
    party->InitUnitList(country.nation.get());
    EXPECT_EQ(party->GetContestCount(), 2);
    EXPECT_EQ(country.partyB->GetContestCount(), 0);
}

class PartyPollFixture : public ::testing::Test {
protected:
    // Leaf 0 stays open with fractional shares; leaf 1 is resolved with 3 seats split 2 to ann and
    // 1 to abe; leaf 2 holds no contest.
    PartyPollFixture() : country(game, {10.0, 20.0, -1.0})
    {
        setVotes(country.contest(0), country.a, 12.7, 3.2, 1.9);
        setVotes(country.contest(0), country.a2, 30.0, 0.0, 0.4);
        setVotes(country.contest(1), country.a, 5.5, 0.0, 0.0);
        setVotes(country.contest(1), country.a2, 4.2, 2.0, 0.0);
        country.contest(1)->resolved = true;
        country.contest(1)->seats->numberOfSeats = 3;
        country.contest(1)->seats->SetSeats(2, country.a);
        country.contest(1)->seats->SetSeats(1, country.a2);
    }

    FakeGame game;
    PrimaryNation country;
    // Passed to FillPoll and TakePoll; without it nothing is filled or taken.
    TPollData companion;
};

TEST_F(PartyPollFixture, FillPollTruncatesVotesAndSumsTheNationLast)
{
    TPollData poll;
    country.partyA->FillPoll(&poll, &companion, 0, country.nation.get());
    ASSERT_EQ(poll.GetRecordCount(), 3);
    const TSeats* open = poll.GetRecord(0);
    const TSeats* resolved = poll.GetRecord(1);
    const TSeats* national = poll.GetRecord(2);
    EXPECT_EQ(open->election, country.contest(0));
    // Shares are cut to whole numbers: 12.7 committed becomes 12, 3.2 leaning becomes 3 and abe's
    // 0.4 undecided becomes 0.
    EXPECT_EQ(open->GetPercentages().GetPercentageByKind(country.a, TPercentages::kCommitted), 12.0);
    EXPECT_EQ(open->GetPercentages().GetPercentageByKind(country.a, TPercentages::kLeaning), 3.0);
    EXPECT_EQ(open->GetPercentages().GetPercentageByKind(country.a2, TPercentages::kUndecided), 0.0);
    EXPECT_EQ(resolved->GetSeats(country.a), 2);

    EXPECT_EQ(national->election, country.nation->GetElectionEventForParty(country.partyA));
    EXPECT_EQ(national->numberOfSeats, 5);
    for (TLeader* leader : {country.a, country.a2}) {
        EXPECT_EQ(national->GetSeats(leader), open->GetSeats(leader) + resolved->GetSeats(leader));
        EXPECT_EQ(national->GetSeatsTied(leader), open->GetSeatsTied(leader) + resolved->GetSeatsTied(leader));
    }
    // National shares sum the already-cut leaf values: ann has 12 plus 5 (from 5.5), which is 17,
    // and abe has 30 plus 4 (from 4.2), which is 34.
    EXPECT_EQ(national->GetPercentages().GetPercentageByKind(country.a, TPercentages::kCommitted), 17.0);
    EXPECT_EQ(national->GetPercentages().GetPercentageByKind(country.a2, TPercentages::kCommitted), 34.0);
    // The live tables are untouched.
    EXPECT_DOUBLE_EQ(country.contest(0)->seats->GetPercentages().GetPercentageByKind(country.a, 0), 12.7);
}

TEST_F(PartyPollFixture, PollErrorFallsOnOpenContestsOnly)
{
    TPollData poll;
    // Two candidates x three levels x two draws, all in the open contest.
    ScriptedRandom random(std::vector<int>(12, 0));
    country.partyA->FillPoll(&poll, &companion, 5, country.nation.get());
    EXPECT_EQ(random.Left(), 0);
    // Record 1 is the resolved contest, where ann's 5.5 shows as 5 with no error added.
    EXPECT_EQ(poll.GetRecord(1)->GetPercentages().GetPercentageByKind(country.a, 0), 5.0);
}

TEST_F(PartyPollFixture, NothingWithoutAContestOrACompanionAndTakePollCopiesTheLatestFirst)
{
    TPollData poll;
    // Fills the poll once to give it three records; the next two calls must leave it as it is.
    country.partyA->FillPoll(&poll, &companion, 0, country.nation.get());
    // A unit without a contest of the party, or no companion: the poll stays as it was.
    country.partyB->FillPoll(&poll, &companion, 0, country.nation.get());
    country.partyA->FillPoll(&poll, nullptr, 0, country.nation.get());
    EXPECT_EQ(poll.GetRecordCount(), 3);

    // A null companion or a null unit adds no poll.
    country.partyA->TakePoll(nullptr, country.nation.get(), 0);
    country.partyA->TakePoll(&companion, nullptr, 0);
    EXPECT_EQ(country.partyA->GetPollCount(), 0);
    EXPECT_EQ(country.partyA->GetLatestPoll(), nullptr);

    country.partyA->TakePoll(&companion, country.nation.get(), 0);
    ASSERT_EQ(country.partyA->GetPollCount(), 1);
    // Marks the first poll so the next one shows whether it began as a copy of it.
    country.partyA->GetPoll(0)->daysSinceTaken = 7;
    country.partyA->TakePoll(&companion, country.nation.get(), 0);
    ASSERT_EQ(country.partyA->GetPollCount(), 2);
    EXPECT_EQ(country.partyA->GetLatestPoll(), country.partyA->GetPoll(1));
    // The new poll, now the latest at index 1, carries the 7 from the poll before it and holds
    // three records.
    EXPECT_EQ(country.partyA->GetPoll(1)->daysSinceTaken, 7);
    EXPECT_EQ(country.partyA->GetPoll(1)->GetRecordCount(), 3);
}

// RemovePlayer takes ann out of the party's candidate list, out of the platform issue's values and
// out of the latest poll's seats.
TEST_F(PartyPollFixture, RemovePlayerDropsTheCandidateFromListPollsAndPlatform)
{
    TParty* party = country.partyA;
    party->TakePoll(&companion, country.nation.get(), 0);
    auto* plank = new TIssue();
    plank->SetValue(1.0, country.a);
    plank->SetValue(2.0, country.a2);
    party->AddIssue(plank);

    party->RemovePlayer(game.PlayerOf(country.a));
    EXPECT_EQ(party->leaders, (std::vector<TLeader*>{country.a2}));
    EXPECT_EQ(plank->GetValueCount(), 1);
    EXPECT_EQ(party->GetLatestPoll()->GetRecord(0)->GetSeats(country.a), 0);
    EXPECT_EQ(country.a->party, party);  // not deleted: its player still owns it

    // A party that never polled and has no platform still lets the candidate go.
    country.partyB->RemovePlayer(game.PlayerOf(country.b));
    EXPECT_EQ(country.partyB->GetLeader(), nullptr);
}

TEST(PartyLists, EmptyListsAndLookups)
{
    // A party built with no arguments has empty lists, so each getter gives null for any index;
    // reservedA and reservedB start at 101.
    TParty party;
    EXPECT_EQ(party.getDebateCount(), 0);
    EXPECT_EQ(party.GetDebate(0), nullptr);
    EXPECT_EQ(party.GetIssue(-1), nullptr);
    EXPECT_EQ(party.GetPoll(0), nullptr);
    EXPECT_EQ(party.GetLatestPoll(), nullptr);
    EXPECT_EQ(party.GetConvention(), nullptr);
    EXPECT_EQ(party.reservedA, 101);
    EXPECT_EQ(party.reservedB, 101);

    auto* tax = new TIssue();
    tax->key = "TAX";
    // AddIssue returns the new issue's index; FindIssueByName matches the key exactly, case
    // included.
    EXPECT_EQ(party.AddIssue(tax), 0);
    EXPECT_EQ(party.FindIssueByName("TAX"), tax);
    EXPECT_EQ(party.FindIssueByName("tax"), nullptr);
}
