/*
 * Tests the record behind the prediction screen with no widgets: each test loads a scenario,
 * starts the game and builds a PredictionRecord on it, then sets shares and the undecided share
 * directly and commits. The checks read the record's own per-unit percentages and seats: an
 * unchanged national commit keeps each party's votes, a zero base spreads by voters, a region's
 * commit changes only that region and the nation, resolved seats keep their seats, the commit
 * opens only at 100, box text is parsed to one decimal, and primaries use the chosen party's poll.
 * Reset must come before selectedUnit is changed, and RecomputeTotals reloads shares for the new
 * unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "screens/analysis/PredictionRecord.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

class PredictionRecordTest : public ::testing::Test {
protected:
    // The shipped scenario; with primaries the stress scenario (every party holds several
    // candidates there).
    void start(bool primaries)
    {
        GameSetupChoices choices;
        choices.primariesOn = primaries;
        scenario = primaries ? LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress",
                                                      "stress", choices)
                             : LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine",
                                                      "tessarine", choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->startGame();
        root = game->getRootUnit();
        player = game->getCurrentPlayer();
        record = std::make_unique<PredictionRecord>(*game);
    }
    // at reads the record's own results through Record(), not the player's poll, so every check
    // sees what Commit wrote.
    TPercentages* at(const TPoliticalUnit* unit) { return record->Record()->GetPercentages(unit); }
    // decided is a candidate's kTotal votes in a unit; partyVotes is the party total of that same
    // kind.
    double decided(const TPoliticalUnit* unit, const TLeader* c) { return at(unit)->GetPercentageByKind(c, TPercentages::kTotal); }
    double partyVotes(const TPoliticalUnit* unit, const TParty* p) { return at(unit)->GetPartyTotal(p, TPercentages::kTotal); }
    // leaves lists a unit's fundamental units, the seats that a commit spreads votes over.
    std::vector<TPoliticalUnit*> leaves(TPoliticalUnit* unit)
    {
        std::vector<TPoliticalUnit*> list;
        for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i)
            list.push_back(unit->GetFundamentalUnit(i));
        return list;
    }
    // Entries past the given values are set to 0, so setShares({}, u) zeroes every share and
    // leaves only the undecided part u.
    void setShares(const std::vector<double>& values, double undecided)
    {
        for (int i = 0; i < record->shares.Count(); ++i)
            record->shares.SetValue(i, i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0.0);
        record->undecidedShare = undecided;
    }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    TPoliticalUnit* root = nullptr;
    TPlayer* player = nullptr;
    std::unique_ptr<PredictionRecord> record;
};

TEST_F(PredictionRecordTest, ANationalCommitOfTheCurrentSharesKeepsEachPartysVotes)
{
    start(false);
    // Reset with the player selects the nation and loads its current shares, so committing
    // straight away re-applies the shares already there.
    record->Reset(player);
    ASSERT_EQ(record->selectedUnit, root);
    const TParties* parties = game->getParties();
    const double voters = at(root)->GetGrandTotal();
    ASSERT_GT(voters, 0.0);
    std::vector<double> before;
    for (int j = 0; j < parties->GetCount(); ++j)
        before.push_back(partyVotes(root, parties->GetParty(j)));
    // Shares hold one decimal, so a party can shift by at most 0.05 percentage points, a fraction
    // 0.0005 of all voters: with 10,000 voters that is 5 votes either way.
    record->Commit();
    for (int j = 0; j < parties->GetCount(); ++j) {
        const TParty* party = parties->GetParty(j);
        // The one-decimal share costs at most half a tenth of a percent of the voters.
        EXPECT_NEAR(partyVotes(root, party), before[static_cast<std::size_t>(j)], voters * 0.0005 + 1e-6) << party->name;
        for (const TLeader* candidate : party->leaders) {
            // After a commit no candidate keeps any kCommitted vote, at the nation or in any of
            // its seats.
            EXPECT_EQ(at(root)->GetPercentageByKind(candidate, TPercentages::kCommitted), 0.0);
            for (TPoliticalUnit* seat : leaves(root))
                EXPECT_EQ(at(seat)->GetPercentageByKind(candidate, TPercentages::kCommitted), 0.0);
        }
    }
    // In general mode every candidate of a party gets the same part.
    for (int j = 0; j < parties->GetCount(); ++j) {
        const TParty* party = parties->GetParty(j);
        // Each leader from the second on is compared with the first, so all of a party's
        // candidates must hold the same decided votes.
        for (std::size_t k = 1; k < party->leaders.size(); ++k)
            EXPECT_NEAR(decided(root, party->leaders[k]), decided(root, party->leaders[0]), 1e-6);
    }
    // The nation is the sum of its regions, votes and seats.
    double sum = 0.0;
    int seats = 0;
    // Both votes and seats at the nation must equal the sums over its direct regions; seats are
    // read with a null party.
    for (int c = 0; c < root->getChildCount(); ++c) {
        sum += at(root->GetChild(c))->GetGrandTotal();
        seats += record->Record()->GetSeats(nullptr, root->GetChild(c));
    }
    EXPECT_NEAR(at(root)->GetGrandTotal(), sum, 1e-6 * voters);
    EXPECT_EQ(record->Record()->GetSeats(nullptr, root), seats);
}

// Region 0's shares are loaded by RecomputeTotals after selecting it; with undecided at 0 every
// seat's undecided entries must also be 0 after the commit.
TEST_F(PredictionRecordTest, AZeroBaseSpreadsByVotersAndUndecidedZeroLeavesNone)
{
    start(false);
    record->Reset(player);
    TPoliticalUnit* region = root->GetChild(0);
    record->selectedUnit = region;
    record->RecomputeTotals();
    const TParty* first = game->getParties()->GetParty(0);
    // First take every vote from the first party in the region, then give it 10%.
    std::vector<double> values;
    for (int i = 0; i < record->shares.Count(); ++i)
        values.push_back(record->shares.GetValue(i));
    // The first party's whole share is moved to the second so the totals stay at 100 while the
    // first party drops to 0 votes in every seat.
    const double moved = values[0];
    values[0] = 0.0;
    values[1] += moved;
    setShares(values, 0.0);
    record->Commit();
    EXPECT_EQ(partyVotes(region, first), 0.0);
    for (TPoliticalUnit* seat : leaves(region))
        for (int i = 0; i < at(seat)->GetCount(TPercentages::kUndecided); ++i)
            EXPECT_EQ(at(seat)->GetValueAt(i, TPercentages::kUndecided), 0.0);
    // The first party now has no votes to scale from, so its 10% is spread in proportion to each
    // seat's voters: a seat with 2,000 voters gets 200.
    values[0] = 10.0;
    values[1] -= 10.0;
    setShares(values, 0.0);
    const double regionVoters = at(region)->GetGrandTotal();
    std::vector<double> seatVoters;
    // Seat voters are read before the second commit, because the expected 10% is of those totals.
    for (TPoliticalUnit* seat : leaves(region))
        seatVoters.push_back(at(seat)->GetGrandTotal());
    record->Commit();
    // The seats' shares of the region's voters before this commit.
    for (std::size_t i = 0; i < seatVoters.size(); ++i)
        EXPECT_NEAR(partyVotes(leaves(region)[i], first), 0.1 * seatVoters[i], 1e-6 * regionVoters);
}

// Region 0 is changed while region 1 serves as the control; the first seat of region 0 is marked
// resolved, and its candidates' seat counts are saved so they can be checked after the commit.
TEST_F(PredictionRecordTest, ARegionsCommitReachesTheNationOnlyThroughThatRegion)
{
    start(false);
    record->Reset(player);
    TPoliticalUnit* changed = root->GetChild(0);
    TPoliticalUnit* other = root->GetChild(1);
    // A seat already resolved keeps its seats.
    TPoliticalUnit* resolvedSeat = changed->GetFundamentalUnit(0);
    resolvedSeat->GetElectionEventForParty(nullptr)->resolved = true;
    TSeats* resolvedRecord = record->Record()->GetUnitRecord(resolvedSeat);
    std::vector<std::pair<TLeader*, int>> heldSeats;
    for (int c = 0; c < resolvedRecord->GetCandidateCount(); ++c)
        heldSeats.push_back({resolvedRecord->GetCandidateAt(c), resolvedRecord->GetSeatsAt(c)});

    // Region 1's candidate totals are saved before the commit; afterwards they must match exactly,
    // not within a tolerance.
    std::vector<std::pair<TLeader*, double>> otherBefore;
    for (int i = 0; i < at(other)->GetCount(TPercentages::kTotal); ++i)
        otherBefore.push_back({at(other)->GetCandidateAt(i, TPercentages::kTotal), at(other)->GetValueAt(i, TPercentages::kTotal)});
    record->selectedUnit = changed;
    record->RecomputeTotals();
    std::vector<double> values(static_cast<std::size_t>(record->shares.Count()), 0.0);
    values[0] = 60.0;
    values[1] = 30.0;
    // 60 + 30 + 10 undecided make 100, with every other party at 0, so the commit opens.
    setShares(values, 10.0);
    ASSERT_TRUE(record->CanCommit());
    record->Commit();
    // After the commit the record reloads the region's shares, which give back 60 and 10 within
    // one-decimal rounding.
    EXPECT_NEAR(record->shares.GetValue(0), 60.0, 0.05);
    EXPECT_NEAR(record->undecidedShare, 10.0, 0.05);
    for (const auto& [candidate, votes] : otherBefore)
        EXPECT_DOUBLE_EQ(decided(other, candidate), votes);
    // The nation adds up its regions again.
    for (const TLeader* candidate : game->getParties()->GetParty(0)->leaders) {
        double sum = 0.0;
        for (int c = 0; c < root->getChildCount(); ++c)
            sum += decided(root->GetChild(c), candidate);
        EXPECT_NEAR(decided(root, candidate), sum, 1e-6 * at(root)->GetGrandTotal());
    }
    // The resolved seat's candidates keep the exact seat counts saved before the commit.
    for (const auto& [candidate, seats] : heldSeats)
        EXPECT_EQ(resolvedRecord->GetSeats(candidate), seats);
}

TEST_F(PredictionRecordTest, TheCommitOpensAtOneHundredAndBoxesRead)
{
    start(false);
    record->Reset(player);
    // 33.3 + 33.3 + 33.4 reaches 100 and opens the commit; 33.3 three times is 99.9 and keeps it
    // closed.
    setShares({33.3, 33.3, 33.4}, 0.0);
    EXPECT_NE(33.3 + 33.3 + 33.4, 100.0 + 1e-13);
    EXPECT_TRUE(record->CanCommit());
    setShares({33.3, 33.3, 33.3}, 0.0);
    EXPECT_FALSE(record->CanCommit());

    struct Case {
        std::string text;
        bool number;
        double value;
    };
    // Empty text is a number reading 0; values round to one decimal (12.34 to 12.3, 12.35 to
    // 12.4); a comma is read as the decimal point; a trailing point is allowed. A lone point or
    // comma, letters and a second point are refused, and the value is still set to 0, as the -1
    // start shows.
    for (const Case& c : std::vector<Case>{{"", true, 0.0},
                                           {"12.34", true, 12.3},
                                           {"12.35", true, 12.4},
                                           {"7,5", true, 7.5},
                                           {"5.", true, 5.0},
                                           {".", false, 0.0},
                                           {",", false, 0.0},
                                           {"abc", false, 0.0},
                                           {"1.2.3", false, 0.0}}) {
        double value = -1.0;
        EXPECT_EQ(PredictionRecord::ReadBoxNumber(c.text, value), c.number) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // The boxes from the row offset on; a box that is no number keeps the commit closed.
    const int parties = record->EntryCount();
    ASSERT_GE(parties, 2);
    setShares({}, 0.0);
    // The rows fill entries from the given offset; 60 and 40 with an empty undecided box read as 0
    // add up to 100.
    record->ReadAllBoxes({"60", "40", "", ""}, "", 0);
    EXPECT_TRUE(record->CanCommit());
    EXPECT_DOUBLE_EQ(record->shares.GetValue(0), 60.0);
    // An undecided box that is no number closes the commit and reads as 0.
    record->ReadAllBoxes({"60", "40", "", ""}, ".", 0);
    EXPECT_FALSE(record->CanCommit());
    EXPECT_EQ(record->undecidedShare, 0.0);
    record->ReadAllBoxes({"60", "40", "", ""}, "0", 0);
    EXPECT_TRUE(record->CanCommit());
    // Rows past the list are not read; the entries before the offset keep their values.
    record->ReadAllBoxes({"1", "2", "3", "4"}, "0", parties - 1);
    EXPECT_DOUBLE_EQ(record->shares.GetValue(parties - 1), 1.0);
    EXPECT_DOUBLE_EQ(record->shares.GetValue(0), parties - 1 == 0 ? 1.0 : 60.0);
}

TEST_F(PredictionRecordTest, APrimariesCommitOnARegion)
{
    start(true);
    // mode and partyIndex are set before Reset so that Reset loads the player's own party's
    // primary race.
    record->mode = 1;
    record->partyIndex = player->leader->party->index;
    record->Reset(player);
    TPoliticalUnit* region = root->GetChild(0);
    record->selectedUnit = region;
    record->RecomputeTotals();
    const TParty* party = record->ChosenParty();
    const int n = record->EntryCount();
    ASSERT_GE(n, 1);
    ASSERT_NE(at(region), nullptr);
    const double voters = at(region)->GetGrandTotal();
    ASSERT_GT(voters, 0.0);
    std::vector<double> values(static_cast<std::size_t>(n), 0.0);
    // The first leader gets 70 and undecided 30, which make 100 with every other leader at 0.
    values[0] = 70.0;
    setShares(values, 30.0);
    ASSERT_TRUE(record->CanCommit());
    record->Commit();
    // Decided votes for the first leader become 70% of the region's voters: 50,000 voters give
    // 35,000.
    EXPECT_NEAR(decided(region, party->leaders[0]), 0.7 * voters, 1e-6 * voters);
    EXPECT_NEAR(record->shares.GetValue(0), 70.0, 0.05);
    EXPECT_NEAR(record->undecidedShare, 30.0, 0.05);
    double sum = 0.0;
    // Regions without percentages for this race return null and are skipped in the sum.
    for (int c = 0; c < root->getChildCount(); ++c)
        if (const TPercentages* p = at(root->GetChild(c)))
            sum += p->GetPercentageByKind(party->leaders[0], TPercentages::kTotal);
    EXPECT_NEAR(decided(root, party->leaders[0]), sum, 1e-6 * voters);

    // Another party's race is read from that party's own primary poll.
    const int other = (record->partyIndex + 1) % game->getParties()->GetCount();
    record->partyIndex = other;
    record->Reset(player);
    const TParty* otherParty = record->ChosenParty();
    // Each share must equal that party's latest own poll at the nation rounded to one decimal:
    // 23.46 times 10 is 234.6, rounds to 235, gives 23.5.
    if (otherParty->GetPollCount() > 0) {
        const TPollData* own = otherParty->GetPoll(otherParty->GetPollCount() - 1);
        for (std::size_t i = 0; i < otherParty->leaders.size(); ++i)
            EXPECT_DOUBLE_EQ(record->shares.GetValue(static_cast<int>(i)),
                             std::round(10 * own->GetPercentages(root)->GetPercentage(otherParty->leaders[i],
                                                                                   TPercentages::kTotal, -1)) /
                                 10);
    }
}

}  // namespace
