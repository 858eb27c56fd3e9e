/*
 * Tests TPercentages, the per-candidate table of committed, leaning and undecided figures with
 * totals, shares, ranks and a count mode. The fixture makes four parties, A to D, with one
 * candidate each, and tests the table of an election on one seat. That table has an owner in the
 * game, while a default-constructed table is a scratch table with no owner. Figures go in through
 * SetPercentage or fill and are then recounted. In two-party-preferred mode the weakest candidates
 * are removed and their first preferences pass on by voter flows parsed from XML into the game.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"
#include "xml/XmlDom.h"

namespace {

using K = TPercentages;

class PercentagesTest : public ::testing::Test {
protected:
    PercentagesTest() : unit(&game, "Seat", nullptr)
    {
        for (const char* id : {"A", "B", "C", "D"}) {
            TParty* party = game.AddParty(id);
            candidates.push_back(game.AddCandidate(party, std::string("c") + id, std::string("Last") + id));
        }
        election = AddElection(&unit, {});
    }

    // The table under test belongs to the election's seats, which gives it the game's voter flows
    // and race reports that a scratch table lacks.
    TPercentages& table() { return election->seats->GetPercentages(); }
    TLeader* cand(int i) { return candidates[static_cast<size_t>(i)]; }

    // First preferences, committed only, one value per candidate in order; then a recount.
    void fill(TPercentages& target, std::initializer_list<double> committed)
    {
        int i = 0;
        for (double value : committed)
            target.SetPercentage(value, cand(i++), K::kCommitted, true, false);
        // Setting the count mode the table already has makes it recount after the adds above,
        // which pass false as their last argument.
        target.SetCountMode(target.GetCountMode());
    }

    void useFlows(const std::string& partiesXml)
    {
        ASSERT_TRUE(dom.Parse("<preference_voting><parties>" + partiesXml + "</parties></preference_voting>"));
        // Flows are read from this root, which belongs to the fixture's dom.
        game.preferenceVotingRoot = dom.GetRoot();
    }

    FakeGame game;
    TXmlDom dom;
    TPoliticalUnit unit;
    TElectionEvent* election = nullptr;
    std::vector<TLeader*> candidates;
};

TEST_F(PercentagesTest, OnlyUndecidedVotersGiveAGrandTotalButNoShares)
{
    // Undecided voters count in the grand total, 50 here, but not in kTotal. So the kTotal share
    // is 0, while the undecided share is 30 of 50, which is 60.
    table().SetPercentage(30.0, cand(0), K::kUndecided, true, true);
    table().SetPercentage(20.0, cand(1), K::kUndecided, true, true);
    EXPECT_DOUBLE_EQ(table().GetGrandTotal(), 50.0);
    EXPECT_EQ(table().GetPercentage(cand(0), K::kTotal, -1), 0.0);
    EXPECT_DOUBLE_EQ(table().GetPercentage(cand(0), K::kUndecided, -1), 60.0);
}

TEST_F(PercentagesTest, SetPercentageKindsAndRounding)
{
    // SetPercentage answers -1 for kinds 4 and 3.
    EXPECT_EQ(table().SetPercentage(1.0, cand(0), 4, true, true), -1);
    EXPECT_EQ(table().SetPercentage(1.0, cand(0), 3, true, true), -1);
    table().SetPercentage(10.0, cand(0), K::kCommitted, true, false);
    table().SetPercentage(5.0, cand(0), K::kLeaning, true, false);
    // A negative value subtracts: committed 10 - 5 = 5, plus leaning 5, gives a a total of 10.
    // With b's 15 the grand total is 25, so a's share to one decimal is 40, and a candidate that
    // was never entered reads 0.
    table().SetPercentage(-5.0, cand(0), K::kCommitted, true, false);
    table().SetPercentage(15.0, cand(1), K::kCommitted, true, true);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(0), K::kTotal), 10.0);
    EXPECT_DOUBLE_EQ(table().GetGrandTotal(), 25.0);
    EXPECT_DOUBLE_EQ(table().GetPercentage(cand(0), K::kTotal, 1), 40.0);
    EXPECT_EQ(table().GetPercentage(cand(2), K::kTotal, 1), 0.0);

    TPercentages thirds;
    // One in three is 33.3 to one decimal, and two in three is 67 to none. The last argument picks
    // the decimals, and -1 leaves the share unrounded.
    fill(thirds, {1.0, 2.0});
    EXPECT_DOUBLE_EQ(thirds.GetPercentage(cand(0), K::kTotal, 1), 33.3);
    EXPECT_DOUBLE_EQ(thirds.GetPercentage(cand(1), K::kCommitted, 0), 67.0);
}

TEST_F(PercentagesTest, TwoPartyPreferredPassesTheWeakestOnByTheFlows)
{
    useFlows(R"(<party id="C"><voter_flow><f id="A" percentage="30"/><f id="B" percentage="60"/></voter_flow></party>)");
    // C, the weakest at 25, is removed. A gains 30 per cent of 25, which is 7.5, to reach 47.5,
    // and B gains 60 per cent, which is 15, to reach 50. The other 10 per cent, 2.5, goes nowhere,
    // so the shares stay out of the original 100 and sum to 97.5.
    fill(table(), {40.0, 35.0, 25.0});
    table().SetCountMode(K::kTwoPartyPreferred);

    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(0), K::kTotal), 47.5);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(1), K::kTotal), 50.0);
    EXPECT_EQ(table().GetCount(K::kTotal), 2);
    EXPECT_DOUBLE_EQ(table().GetPercentage(cand(0), K::kTotal, -1), 47.5);
    EXPECT_DOUBLE_EQ(table().GetPercentage(cand(1), K::kTotal, -1), 50.0);
    // B's 50 ranks first.
    EXPECT_EQ(table().GetCandidateAtRank(1), cand(1));

    // Back in first preferences C shows its 25 again, so the mode changes only what is read.
    table().SetCountMode(K::kFirstPreferences);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(2), K::kTotal), 25.0);
}

TEST_F(PercentagesTest, ChainedEliminationKeepsWhatTheLaterEliminatedReceived)
{
    // D passes everything to C; when C goes, only its own first preferences pass on.
    useFlows(R"(<party id="D"><voter_flow><f id="C" percentage="100"/></voter_flow></party>)"
             R"(<party id="C"><voter_flow><f id="A" percentage="50"/><f id="B" percentage="50"/></voter_flow></party>)");
    // D goes first and passes all of its 10 to C, making 30. C then goes but passes on only its
    // own 20 first preferences, half to each. That leaves A with 50 and B with 40, and C keeps the
    // 10 it received, so three candidates still hold votes.
    fill(table(), {40.0, 30.0, 20.0, 10.0});
    table().SetCountMode(K::kTwoPartyPreferred);

    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(0), K::kTotal), 50.0);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(1), K::kTotal), 40.0);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(2), K::kTotal), 10.0);
    EXPECT_EQ(table().GetCount(K::kTotal), 3);
}

TEST_F(PercentagesTest, ModesAgreeWithTwoCandidatesAndSkipEmptyOnes)
{
    useFlows("");
    table().SetPercentage(30.0, cand(0), K::kCommitted, true, false);
    table().SetPercentage(12.0, cand(0), K::kLeaning, true, false);
    table().SetPercentage(8.0, cand(0), K::kUndecided, true, false);
    table().SetPercentage(25.0, cand(1), K::kCommitted, true, false);
    table().SetPercentage(5.0, cand(1), K::kUndecided, true, false);
    // cand(2) is entered with zero votes.
    table().SetPercentage(0.0, cand(2), K::kCommitted, true, true);

    const TPercentages firstCount(table());
    // With only two candidates holding votes nothing is removed, so every kind reads as under
    // first preferences and the zero-vote candidate is not counted.
    table().SetCountMode(K::kTwoPartyPreferred);
    for (int c = 0; c < 2; ++c)
        for (int kind : {0, 1, 2, 4})
            EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(c), kind), firstCount.GetPercentageByKind(cand(c), kind));
    EXPECT_EQ(table().GetCount(K::kTotal), 2);  // the candidate without votes takes no part
}

TEST_F(PercentagesTest, FlowsFallBackToNothing)
{
    // No matching voter_flow: lost. A second element of the same id is tried when the first has
    // no match.
    useFlows(R"(<party id="C"><voter_flow><f id="X" percentage="70"/></voter_flow></party>)"
             R"(<party id="C"><voter_flow><f id="A" percentage="2,5"/></voter_flow></party>)");
    // The first C element has no flow to A, so the second C element is read, and its comma decimal
    // 2,5 reads as 2.5. The missing flow to B and the absent element for A both give 0.
    EXPECT_DOUBLE_EQ(table().GetVoterFlow("C", "A"), 2.5);
    EXPECT_EQ(table().GetVoterFlow("C", "B"), 0.0);
    EXPECT_EQ(table().GetVoterFlow("A", "C"), 0.0);

    TPercentages scratch;  // no owner, no document
    // A scratch table reads no flows, so removing C passes nothing on and A keeps its 40.
    EXPECT_EQ(scratch.GetVoterFlow("C", "A"), 0.0);
    fill(scratch, {40.0, 35.0, 25.0});
    scratch.SetCountMode(K::kTwoPartyPreferred);
    EXPECT_DOUBLE_EQ(scratch.GetPercentageByKind(cand(0), K::kTotal), 40.0);
}

TEST_F(PercentagesTest, TiedLeadersInAPollAndOnElectionDay)
{
    game.pollTiePercentDifference = 3;
    // Percentages 40, 38, 37, 25 of 140: leader 28.57, margins 1.43, 2.14, 10.7.
    fill(table(), {40.0, 38.0, 37.0, 25.0});
    std::vector<TLeader*> list;
    EXPECT_TRUE(table().GetTiedLeaders(list, false, -1));
    EXPECT_EQ(list, (std::vector<TLeader*>{cand(0), cand(1), cand(2)}));

    list.clear();
    // Counted with the second argument true, the 1.43 gap is not a tie.
    EXPECT_FALSE(table().GetTiedLeaders(list, true, -1));

    // A withdrawn candidate is skipped; a withdrawn leader still heads the list.
    game.PlayerOf(cand(1))->withdrawn = true;
    game.PlayerOf(cand(0))->withdrawn = true;
    EXPECT_TRUE(table().GetTiedLeaders(list, false, -1));
    EXPECT_EQ(list, (std::vector<TLeader*>{cand(0), cand(2)}));

    // Equal totals: the exchange sort puts the second-filled candidate first.
    TPercentages equal(table());
    equal.Clear();
    fill(equal, {30.0, 30.0, 20.0});
    ASSERT_EQ(equal.GetCandidateAtRank(1), cand(1));
    list.clear();
    EXPECT_FALSE(equal.GetTiedLeaders(list, true, -1));  // the equal one has withdrawn
    game.PlayerOf(cand(0))->withdrawn = false;
    // Once cand(0) is back, the list starts with the leader cand(1) and adds the equal cand(0).
    EXPECT_TRUE(equal.GetTiedLeaders(list, true, -1));
    EXPECT_EQ(list, (std::vector<TLeader*>{cand(1), cand(0)}));
}

TEST_F(PercentagesTest, RanksMarginsAndRivals)
{
    // Party A holds candidates 0 and 4, so it outranks B by party although B's candidate leads.
    TLeader* second = game.AddCandidate(game.parties.GetParty(0), "cA2");
    fill(table(), {30.0, 35.0, 20.0});
    table().SetPercentage(15.0, second, K::kCommitted, true, true);

    // The candidate ranks are cand(1) at 35, cand(0) at 30, cand(2) at 20 and second at 15. Ranks
    // start at 1, and rank 0 or a rank past the end gives null.
    EXPECT_EQ(table().GetCandidateAtRank(1), cand(1));
    EXPECT_EQ(table().GetCandidateAtRank(4), second);
    EXPECT_EQ(table().GetCandidateAtRank(5), nullptr);
    EXPECT_EQ(table().GetCandidateAtRank(0), nullptr);
    EXPECT_EQ(table().GetPartyAtRank(1), game.parties.GetParty(0));
    EXPECT_EQ(table().GetPartyAtRank(4), nullptr);
    // A rank's margin is its value less the next rank's, 35 - 30 = 5, and the last rank's margin
    // is its whole value, 15. Party A's 30 + 15 = 45 leads B's 35 by 10.
    EXPECT_DOUBLE_EQ(table().GetMarginAtRank(1, -1), 5.0);
    EXPECT_DOUBLE_EQ(table().GetMarginAtRank(4, -1), 15.0);
    EXPECT_EQ(table().GetMarginAtRank(5, -1), 0.0);
    EXPECT_DOUBLE_EQ(table().GetHowMuchAhead(cand(1), -1), 5.0);
    // cand(2) trails the leader by 20 - 35 = -15.
    EXPECT_DOUBLE_EQ(table().GetHowMuchAhead(cand(2), -1), -15.0);
    EXPECT_DOUBLE_EQ(table().GetPartyMarginAtRank(1, -1), 10.0);
    EXPECT_DOUBLE_EQ(table().GetPartyPercentage(game.parties.GetParty(0), K::kTotal, -1), 45.0);

    game.PlayerOf(cand(1))->withdrawn = true;
    // With cand(1) withdrawn, cand(0) and cand(2) are each other's top rival.
    EXPECT_EQ(table().GetTopRival(cand(0), -1), cand(2));
    EXPECT_EQ(table().GetTopRival(cand(2), -1), cand(0));
}

TEST_F(PercentagesTest, ARankingIsSharedOnlyBetweenEqualTables)
{
    // Reads candidates from rank 1 until a rank answers null.
    const auto ranking = [](const TPercentages& t) {
        std::vector<TLeader*> order;
        for (int rank = 1; TLeader* c = t.GetCandidateAtRank(rank); ++rank)
            order.push_back(c);
        return order;
    };
    // Equal totals, so the sort's placing of ties shows in the order.
    fill(table(), {25.0, 30.0, 25.0, 20.0});
    const std::vector<TLeader*> sorted = ranking(table());
    // Reading the ranks above has sorted a ranking for table.
    ASSERT_TRUE(table().HasCandidateRanks());

    TPercentages equal;
    fill(equal, {25.0, 30.0, 25.0, 20.0});
    EXPECT_FALSE(equal.HasCandidateRanks());
    // A table made by the copy constructor carries no sorted ranking, so it has nothing to share.
    EXPECT_FALSE(equal.ShareCandidateRanks(TPercentages(table())));  // that one has none sorted
    EXPECT_TRUE(equal.ShareCandidateRanks(table()));
    // Sharing succeeds once; a table that already has a ranking declines the second call.
    EXPECT_FALSE(equal.ShareCandidateRanks(table()));  // already at hand
    EXPECT_EQ(ranking(equal), sorted);

    // A change afterwards sorts anew, and leaves the other table's ranking alone.
    equal.SetPercentage(20.0, cand(3), K::kCommitted, true, true);
    // cand(3) has risen to 40, so equal sorts anew with cand(3) first, while table keeps the order
    // it had.
    EXPECT_EQ(equal.GetCandidateAtRank(1), cand(3));
    EXPECT_EQ(ranking(table()), sorted);

    // A differing value, or the same values for candidates in another order, is no match.
    TPercentages differs;
    fill(differs, {25.0, 30.0, 25.0, 20.000001});
    // Sharing needs the same values for the same candidates in the same entry order. A value of
    // 20.000001, or entries made in the order 2, 1, 0, 3, are both refused, and a refused table
    // gets no ranking.
    EXPECT_FALSE(differs.ShareCandidateRanks(table()));
    TPercentages reordered;
    for (int i : {2, 1, 0, 3})
        reordered.SetPercentage(i == 1 ? 30.0 : (i == 3 ? 20.0 : 25.0), cand(i), K::kCommitted, true, true);
    EXPECT_FALSE(reordered.ShareCandidateRanks(table()));
    EXPECT_FALSE(reordered.HasCandidateRanks());
}

TEST_F(PercentagesTest, TablesWithTheSameTotalsAnswerTheSameMargins)
{
    fill(table(), {25.0, 30.0, 25.0, 20.0});
    TPercentages equal;
    fill(equal, {25.0, 30.0, 25.0, 20.0});
    // Equal totals in the same order count as the same, and the party leads read from either table
    // agree.
    EXPECT_TRUE(equal.SameTotals(table()));
    EXPECT_TRUE(table().SameTotals(table()));
    for (const TLeader* candidate : candidates)
        EXPECT_EQ(equal.GetPartyHowMuchAhead(candidate->party, -1),
                  table().GetPartyHowMuchAhead(candidate->party, -1));

    // A differing total, the same totals for candidates in another order, or undecided voters
    // that change every share: no match.
    TPercentages differs;
    fill(differs, {25.0, 30.0, 25.0, 20.000001});
    EXPECT_FALSE(differs.SameTotals(table()));
    TPercentages reordered;
    for (int i : {2, 1, 0, 3})
        reordered.SetPercentage(i == 1 ? 30.0 : (i == 3 ? 20.0 : 25.0), cand(i), K::kCommitted, true, true);
    EXPECT_FALSE(reordered.SameTotals(table()));
    // 40 undecided voters for cand(0) raise the grand total, so every share and party lead changes
    // and the totals no longer match.
    equal.SetPercentage(40.0, cand(0), K::kUndecided, true, true);
    EXPECT_FALSE(equal.SameTotals(table()));
    EXPECT_NE(equal.GetPartyHowMuchAhead(cand(0)->party, -1), table().GetPartyHowMuchAhead(cand(0)->party, -1));
}

TEST_F(PercentagesTest, AnAssignedTableTakesTheSourcesRankingUntilItChanges)
{
    fill(table(), {25.0, 30.0, 25.0, 20.0});
    EXPECT_EQ(table().GetCandidateAtRank(1), cand(1));
    TPercentages copy;
    // Unlike the copy constructor, Assign takes the source's sorted ranking along.
    copy.Assign(table());
    EXPECT_TRUE(copy.HasCandidateRanks());
    for (int rank = 1; rank <= 4; ++rank)
        EXPECT_EQ(copy.GetCandidateAtRank(rank), table().GetCandidateAtRank(rank));

    // cand(3) rising to 40 re-sorts only the copy.
    copy.SetPercentage(20.0, cand(3), K::kCommitted, true, true);
    EXPECT_EQ(copy.GetCandidateAtRank(1), cand(3));
    EXPECT_EQ(table().GetCandidateAtRank(1), cand(1));

    // Without a ranking at the source none is taken.
    TPercentages unsorted;
    fill(unsorted, {10.0, 20.0});
    // An unsorted source leaves copy without a ranking, and its first read sorts afresh: cand(1)
    // with 20 leads cand(0) with 10.
    copy.Assign(unsorted);
    EXPECT_FALSE(copy.HasCandidateRanks());
    EXPECT_EQ(copy.GetCandidateAtRank(1), cand(1));
}

TEST_F(PercentagesTest, PartyLeadIsTruncatedToWholePoints)
{
    fill(table(), {37.5, 33.0, 29.5});
    // Asked before any ranking is sorted: three candidates give three ranks.
    EXPECT_DOUBLE_EQ(table().GetPartyMarginAtRank(3, -1), 29.5);
    EXPECT_EQ(table().GetPartyMarginAtRank(4, -1), 0.0);
    // A leads B by 37.5 - 33 = 4.5, which is truncated to 4. C trails A by 29.5 - 37.5 = -8.
    EXPECT_EQ(table().GetPartyHowMuchAhead(game.parties.GetParty(0), -1), 4.0);
    EXPECT_EQ(table().GetPartyHowMuchAhead(game.parties.GetParty(2), -1), -8.0);
}

TEST_F(PercentagesTest, LeadStatusHandsTheGameTheRace)
{
    fill(table(), {50.0, 30.0, 20.0});
    // Totals of 50, 30 and 20 give status 4 and report a race with a margin of 50 - 30 = 20
    // between LastA and LastB, not yet final.
    EXPECT_EQ(table().GetLeadStatus(), 4);
    ASSERT_FALSE(game.raceCalls.empty());
    const FakeGame::RaceCall& call = game.raceCalls.back();
    EXPECT_DOUBLE_EQ(call.margin, 20.0);
    EXPECT_EQ(call.leaderName, "LastA");
    EXPECT_EQ(call.secondName, "LastB");
    EXPECT_FALSE(call.final);
    EXPECT_EQ(table().GetLeadStatusText(), "This is LastA country.");

    // Once the election is resolved, the next update reports the race as final.
    election->resolved = true;
    table().UpdateLeadStatus(0);
    EXPECT_TRUE(game.raceCalls.back().final);

    TPercentages lone(table());
    lone.Clear();
    lone.SetPercentage(10.0, cand(2), K::kCommitted, true, true);
    // With one candidate there is no second name to report.
    lone.UpdateLeadStatus(-1);
    EXPECT_EQ(game.raceCalls.back().secondName, "");

    // A scratch table has no race.
    TPercentages scratch;
    fill(scratch, {50.0, 30.0});
    EXPECT_EQ(scratch.GetLeadStatus(), 0);
    EXPECT_EQ(scratch.GetLeadStatusText(), "");
}

TEST_F(PercentagesTest, PollErrorKeepsTheGrandTotal)
{
    fill(table(), {60.0, 40.0});
    // Level 0 changes nothing.
    table().AddPollError(0);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(0), K::kCommitted), 60.0);

    {
        // Level 2: magnitude RandomInt(1) + 3 = 3, then the sign: + for 0, - otherwise.
        ScriptedRandom random({0, 0, 0, 1});
        table().AddPollError(2);
        EXPECT_EQ(random.Left(), 0);
    }
    // Each value moved by 3 per cent, up for the first candidate and down for the second. That
    // gives 61.8 and 38.8, or 100.6 in all, which is rescaled so the grand total is 100 again.
    EXPECT_DOUBLE_EQ(table().GetGrandTotal(), 100.0);
    EXPECT_NEAR(table().GetPercentageByKind(cand(0), K::kCommitted), 61.8 * 100.0 / 100.6, 1e-9);
    EXPECT_NEAR(table().GetPercentageByKind(cand(1), K::kTotal), 38.8 * 100.0 / 100.6, 1e-9);
    EXPECT_NEAR(table().GetPercentage(cand(0), K::kTotal, -1) + table().GetPercentage(cand(1), K::kTotal, -1), 100.0,
                1e-9);

    {
        // Level 1 draws only the sign: every value moves by 2 per cent before the rescale.
        ScriptedRandom random({1, 1});
        table().AddPollError(1);
        // There is one sign draw per candidate, so two draws in all.
        EXPECT_EQ(random.Draws(), 2);
    }
    EXPECT_DOUBLE_EQ(table().GetGrandTotal(), 100.0);
}

TEST_F(PercentagesTest, PollErrorAboveFiftyNeverGoesNegative)
{
    fill(table(), {60.0, 40.0});
    ScriptedRandom random({49, 1, 49, 1});  // magnitude 110, falling
    // A fall of 110 per cent would take each value below zero, so both stop at 0.
    table().AddPollError(60);
    EXPECT_EQ(table().GetPercentageByKind(cand(0), K::kCommitted), 0.0);
    EXPECT_EQ(table().GetPercentageByKind(cand(1), K::kTotal), 0.0);
}

TEST_F(PercentagesTest, AddSumsFirstPreferencesAndTheScratchOrderDecidesTies)
{
    TPercentages other(table());
    // This table: A committed only. The other: B leaning only. Equal totals: B's total entry
    // is made first (leaning before committed), so B ranks first.
    table().SetPercentage(20.0, cand(0), K::kCommitted, true, true);
    other.SetPercentage(20.0, cand(1), K::kLeaning, true, false);
    other.SetPercentage(5.0, cand(1), K::kUndecided, true, true);

    // Add sums every kind. The grand total is 20 + 20 + 5 = 45, and B has a total of 20 and 5
    // undecided.
    table().Add(other);
    EXPECT_DOUBLE_EQ(table().GetGrandTotal(), 45.0);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(1), K::kTotal), 20.0);
    EXPECT_DOUBLE_EQ(table().GetPercentageByKind(cand(1), K::kUndecided), 5.0);

    TPercentages sum;
    // Adding table twice into an empty sum doubles it to 90, and with the two tied at 40 each, B's
    // entry stays first.
    sum.Add(table());
    sum.Add(table());
    EXPECT_DOUBLE_EQ(sum.GetGrandTotal(), 90.0);
    EXPECT_EQ(sum.GetCandidateAt(0, K::kTotal), cand(1));
}

TEST_F(PercentagesTest, AddKeepsTheEntryOrderOfAFreshSumAndLeavesCopiesAlone)
{
    // This table: A committed, B leaning. The other: B committed, A leaning, C undecided only.
    table().SetPercentage(10.0, cand(0), K::kCommitted, true, false);
    table().SetPercentage(5.0, cand(1), K::kLeaning, true, true);
    TPercentages other;
    other.SetPercentage(7.0, cand(1), K::kCommitted, true, false);
    other.SetPercentage(3.0, cand(0), K::kLeaning, true, false);
    other.SetPercentage(2.0, cand(2), K::kUndecided, true, true);
    const TPercentages before(table());

    table().Add(other);
    // Totals: this table's leaning, then its committed, then the other's; kinds: this table's
    // entries first.
    const std::vector<std::tuple<int, int, TLeader*, double>> expected = {
        {K::kTotal, 0, cand(1), 12.0},    {K::kTotal, 1, cand(0), 13.0},     {K::kLeaning, 0, cand(1), 5.0},
        {K::kLeaning, 1, cand(0), 3.0},   {K::kCommitted, 0, cand(0), 10.0}, {K::kCommitted, 1, cand(1), 7.0},
        {K::kUndecided, 0, cand(2), 2.0},
    };
    // B's total is 5 + 7 = 12 and A's is 10 + 3 = 13. C has only undecided voters, so it gets no
    // total entry and two totals remain.
    for (const auto& [kind, index, candidate, value] : expected) {
        EXPECT_EQ(table().GetCandidateAt(index, kind), candidate) << kind << " " << index;
        EXPECT_DOUBLE_EQ(table().GetValueAt(index, kind), value) << kind << " " << index;
    }
    EXPECT_EQ(table().GetCount(K::kTotal), 2);
    // The grand total is 10 + 5 + 7 + 3 + 2 = 27, and A's 13 ranks first.
    EXPECT_DOUBLE_EQ(table().GetGrandTotal(), 27.0);
    EXPECT_EQ(table().GetCandidateAtRank(1), cand(0));
    // before was copied ahead of Add and still holds 15, with no undecided entry.
    EXPECT_DOUBLE_EQ(before.GetGrandTotal(), 15.0);
    EXPECT_DOUBLE_EQ(before.GetValueAt(0, K::kTotal), 10.0);
    EXPECT_EQ(before.GetCount(K::kUndecided), 0);
}

TEST_F(PercentagesTest, RemovePlayerDropsTheCandidate)
{
    fill(table(), {60.0, 40.0});
    // Removing a's player drops cand(0) from every count, leaving cand(1) alone at rank 1.
    table().RemovePlayer(game.PlayerOf(cand(0)));
    EXPECT_EQ(table().GetCount(K::kTotal), 1);
    EXPECT_EQ(table().GetCandidateAtRank(1), cand(1));
}

}  // namespace

namespace {

// A refill takes a candidate's entries at its place in the order without a search only where no
// list holds a candidate twice; it ends as the searching refill does either way.
TEST_F(PercentagesTest, ARefillInPlaceEndsAsASearchingRefill)
{
    // Clears the lists for the given order, then enters three kinds for the candidate at each
    // index k with values 10k + kind + 0.25, for example 10.25, 11.25 and 12.25 for k = 1, and
    // recounts. With inPlace set, the candidate is entered at its index in the order instead of
    // being searched for.
    const auto refill = [](TPercentages& target, const std::vector<TLeader*>& order, bool inPlace) {
        target.ClearForRefill(order);
        for (size_t k = 0; k < order.size(); ++k) {
            for (int level = 0; level < 3; ++level) {
                const double value = 10.0 * static_cast<double>(k) + level + 0.25;
                if (inPlace)
                    target.AddFirstPreferenceAt(static_cast<int>(k), value, order[k], level);
                else
                    target.AddFirstPreference(value, order[k], level);
            }
        }
        target.Recount();
    };
    const std::vector<TLeader*> three{cand(0), cand(1), cand(2)};
    refill(table(), three, false);
    StringList distinct;
    // The saved record holds candidate names as lines, which is what the next loop rewrites.
    table().Save(distinct);
    // The same table with the third candidate's entries naming the first.
    StringList twice = distinct;
    for (std::string& line : twice)
        if (line == cand(2)->name)
            line = cand(0)->name;

    const struct {
        const char* name;
        const StringList& saved;
        std::vector<TLeader*> order;
    } cases[] = {
        {"every candidate once", distinct, three},
        {"a candidate listed twice", twice, {cand(0), cand(1), cand(0)}},
        {"another order", distinct, {cand(2), cand(0), cand(1)}},
    };
    // Each case loads the same record into two tables, refills one by search and the other in
    // place, and requires every count, candidate and value to match exactly.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TPercentages searched;
        TPercentages placed;
        // Load resolves the saved names through the game's parties.
        searched.Load(test.saved, 0, game.getParties());
        placed.Load(test.saved, 0, game.getParties());
        // The second round refills lists the first left in the order's shape.
        for (int round = 0; round < 2; ++round) {
            refill(searched, test.order, false);
            refill(placed, test.order, true);
            EXPECT_EQ(placed.GetGrandTotal(), searched.GetGrandTotal());
            for (int kind : {K::kCommitted, K::kLeaning, K::kUndecided, K::kTotal}) {
                ASSERT_EQ(placed.GetCount(kind), searched.GetCount(kind));
                for (int i = 0; i < searched.GetCount(kind); ++i) {
                    EXPECT_EQ(placed.GetCandidateAt(i, kind), searched.GetCandidateAt(i, kind));
                    EXPECT_EQ(placed.GetValueAt(i, kind), searched.GetValueAt(i, kind));
                }
            }
        }
    }
}

}  // namespace
