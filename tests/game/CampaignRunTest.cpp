// The whole campaign, headless: every party computer-played but one human who ends each turn
// without acting, from a fixed random start to the day after election day. After every turn the
// model must still hold together, whatever steps are built so far.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignRunChecks.h"
#include "MiniGame.h"
#include "data/ElectionEvent.h"
#include "data/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Percentages.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "data/PoliticalUnitIssues.h"
#include "data/Seats.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Dates.h"

namespace campaign_run {

// Ledger categories through which a candidate's funds may fall below 0: ad production is
// ordered whatever the funds, and crusaders, spies and seat operations are charged whenever funds
// are above 0, so one charge can cross 0; scenario events may take money too.
const std::set<std::string> kOverdraftCategories = {
    "Ads - Create", "Crusaders", "Spies", "Targeted Districts", "Ground Ops", "Ground Ops - Create", "miscellaneous",
};

const int kLevels[] = {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided};

// Far more calls than any campaign of the fixture has turns.
constexpr int kMaxTurns = 400;

std::vector<TPoliticalUnit*> allUnits(TGameXml& game)
{
    std::vector<TPoliticalUnit*> units;
    game.getRootUnit()->CollectAllUnits(units);
    return units;
}

std::vector<double> votersPerLeaf(TGameXml& game)
{
    std::vector<double> voters;
    TPoliticalUnit* root = game.getRootUnit();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        double sum = 0.0;
        if (TPeople* people = root->GetFundamentalUnit(i)->GetPeople())
            for (int g = 0; g < people->GetPersonCount(); ++g)
                sum += people->GetPerson(g)->count;
        voters.push_back(sum);
    }
    return voters;
}

std::vector<double> fundsPerPlayer(const TGameXml& game)
{
    std::vector<double> funds;
    for (int i = 0; i < game.getPlayerCount(); ++i)
        funds.push_back(game.getPlayer(i)->leader ? game.getPlayer(i)->leader->funds : 0.0);
    return funds;
}

int countSummaryLines(const TPlayer* player)
{
    int lines = 0;
    for (const std::string& message : player->turnMessages)
        for (size_t at = message.find("Summary for : "); at != std::string::npos;
             at = message.find("Summary for : ", at + 1))
            ++lines;
    return lines;
}

// Checks every invariant of the model after a turn of `days` days; `where` names the turn.
void expectWholeAfterTurn(TGameXml& game, TPlayer* human, const std::vector<double>& votersBefore,
                          const std::vector<double>& fundsBefore, int playersBefore, int days,
                          const std::string& where)
{
    SCOPED_TRACE(where);
    const bool removed = game.getPlayerCount() != playersBefore;
    if (!removed) {
        const std::vector<double> voters = votersPerLeaf(game);
        ASSERT_EQ(voters.size(), votersBefore.size());
        for (size_t i = 0; i < voters.size(); ++i)
            EXPECT_NEAR(voters[i], votersBefore[i], 1e-6 * std::max(1.0, std::fabs(votersBefore[i])))
                << "voters of leaf " << i;
    }

    TPoliticalUnit* root = game.getRootUnit();
    for (TPoliticalUnit* unit : allUnits(game)) {
        // Committed, leaning and undecided of all candidates make the whole of every vote table
        // that holds voters.
        for (int e = 0; e < unit->GetElectionEventCount(); ++e) {
            const TElectionEvent* election = unit->GetElectionEvent(e);
            if (!election || !election->seats)
                continue;
            const TPercentages& table = election->seats->GetPercentages();
            if (table.GetGrandTotal() == 0.0)
                continue;
            double sum = 0.0;
            for (int kind : kLevels)
                for (int i = 0; i < table.GetCount(kind); ++i)
                    sum += table.ToPercent(table.GetValueAt(i, kind), -1);
            // A decided election keeps its total when a candidate leaves the game afterwards, so
            // the leaver's share is simply gone from it.
            if (election->resolved)
                EXPECT_LE(sum, 100.0 + 1e-6) << unit->name << " election " << e;
            else
                EXPECT_NEAR(sum, 100.0, 1e-6) << unit->name << " election " << e;
        }
        const TPoliticalUnitIssues* issues = unit->GetIssues();
        if (!issues)
            continue;
        for (int k = 0; k < issues->GetIssueCount(); ++k) {
            const TIssue* issue = issues->GetIssue(k);
            for (int i = 0; i < issue->GetValueCount(); ++i) {
                EXPECT_GE(issue->GetValueAt(i), -2.0) << unit->name << " " << issue->key;
                EXPECT_LE(issue->GetValueAt(i), 2.0) << unit->name << " " << issue->key;
            }
            if (unit == root) {
                EXPECT_GE(issue->profile, 1.0) << issue->key;
                EXPECT_LE(issue->profile, 4.0) << issue->key;
                EXPECT_LE(issue->buzz, 100.0) << issue->key;
            }
        }
    }

    for (int i = 0; i < game.getPlayerCount(); ++i) {
        const TPlayer* player = game.getPlayer(i);
        SCOPED_TRACE("player " + std::to_string(i));
        ASSERT_TRUE(player->leader);
        const TLeader* leader = player->leader;
        EXPECT_TRUE(std::isfinite(leader->funds));
        if (!removed) {
            EXPECT_NEAR(leader->funds - fundsBefore[static_cast<size_t>(i)], leader->netChange, 1e-6);
        }
        if (leader->funds < 0.0) {
            for (const std::string& line : player->financeLedger)
                EXPECT_TRUE(kOverdraftCategories.count(line.substr(0, line.find('='))) > 0)
                    << "funds below 0 through " << line;
        }
        if (!player->withdrawn) {
            EXPECT_GE(player->GetHQ()->total, 1);
            EXPECT_GE(player->GetHQ()->used, 0);
        }
        EXPECT_EQ(countSummaryLines(player), days);
    }
    EXPECT_EQ(game.getCurrentPlayer(), human);
}

// Plays the campaign through; returns the turns processed.
int runCampaign(bool primaries)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    choices.primariesOn = primaries;
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    StartRandomAt(20310101);
    game.startGame();
    game.nextPlayer();
    TPlayer* human = game.getCurrentPlayer();
    EXPECT_TRUE(human && human->type == 0);
    EXPECT_EQ(human->leader->party->id, "pb");

    int turns = 0;
    while (game.getDaysToElection() >= 0 && turns < kMaxTurns) {
        const std::vector<double> voters = votersPerLeaf(game);
        const std::vector<double> funds = fundsPerPlayer(game);
        const int players = game.getPlayerCount();
        const TDateTime before = game.getCurrentDate();
        game.nextPlayer();
        ++turns;
        EXPECT_EQ(game.getLastTurnError(), "");
        const int days = WholeDay(game.getCurrentDate()) - WholeDay(before);
        EXPECT_GE(days, 1);
        std::ostringstream where;
        where << (primaries ? "primaries on" : "primaries off") << ", turn " << turns << " ending "
              << FormatDatePattern(game.getCurrentDate(), "mm/dd/yyyy");
        expectWholeAfterTurn(game, human, voters, funds, players, days, where.str());
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(game.getDaysToElection(), -1);
    return turns;
}

}  // namespace campaign_run

using campaign_run::runCampaign;

TEST(CampaignRun, WholeCampaignKeepsTheModelWholeAfterEveryTurn)
{
    for (bool primaries : {false, true}) {
        SCOPED_TRACE(primaries ? "primaries on" : "primaries off");
        EXPECT_GT(runCampaign(primaries), 0);
        if (::testing::Test::HasFailure())
            break;
    }
}
