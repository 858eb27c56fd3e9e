// A whole campaign on the default scenario with political action committees running and one day
// of advertising ban, in which the human orders three ads (a national attack ad, a regional ad
// and a seat ad), sets them running once they are made, and otherwise ends each turn. After every
// turn the model must hold together; the ads must be made, air, and stop on the ban day.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/turn/CampaignRunChecks.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/People.h"
#include "data/units/Percentages.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kShippedFolder = std::string(QUORVANE_GAME_DIR) + "/scenarios/tessarine";

// Categories through which a candidate's funds may fall below 0, as the whole-campaign test keeps
// them: ad production is ordered whatever the funds, seat operations, crusaders and spies are
// charged whenever funds are above 0, transfers follow the spending pace, and scenario events may
// take money too.

constexpr int kMaxTurns = 400;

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
        funds.push_back(game.getPlayer(i)->leader->funds);
    return funds;
}

// The model's invariants after a turn: voters neither made nor lost, every vote table whole,
// issue scores within -2..+2, funds finite and moved by the turn's net change, and funds below 0
// only through the categories allowed to overdraw.
void expectWhole(TGameXml& game, const std::vector<double>& votersBefore, const std::vector<double>& fundsBefore,
                 int playersBefore)
{
    const bool removed = game.getPlayerCount() != playersBefore;
    if (!removed) {
        const std::vector<double> voters = votersPerLeaf(game);
        ASSERT_EQ(voters.size(), votersBefore.size());
        for (size_t i = 0; i < voters.size(); ++i)
            EXPECT_NEAR(voters[i], votersBefore[i], 1e-6 * std::max(1.0, std::fabs(votersBefore[i]))) << "leaf " << i;
    }
    std::vector<TPoliticalUnit*> units;
    game.getRootUnit()->CollectAllUnits(units);
    for (TPoliticalUnit* unit : units) {
        for (int e = 0; e < unit->GetElectionEventCount(); ++e) {
            const TElectionEvent* election = unit->GetElectionEvent(e);
            if (!election || !election->seats)
                continue;
            const TPercentages& table = election->seats->GetPercentages();
            if (table.GetGrandTotal() == 0.0)
                continue;
            double sum = 0.0;
            for (int kind : {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided})
                for (int i = 0; i < table.GetCount(kind); ++i)
                    sum += table.ToPercent(table.GetValueAt(i, kind), -1);
            EXPECT_NEAR(sum, 100.0, 1e-6) << unit->name << " election " << e;
        }
        if (const TPoliticalUnitIssues* issues = unit->GetIssues())
            for (int k = 0; k < issues->GetIssueCount(); ++k) {
                const TIssue* issue = issues->GetIssue(k);
                for (int i = 0; i < issue->GetValueCount(); ++i) {
                    // Regions average their seats' scores, which may round past the bound.
                    EXPECT_GE(issue->GetValueAt(i), -2.0 - 1e-9) << unit->name << " " << issue->key;
                    EXPECT_LE(issue->GetValueAt(i), 2.0 + 1e-9) << unit->name << " " << issue->key;
                }
            }
    }
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        const TPlayer* player = game.getPlayer(i);
        SCOPED_TRACE("player " + std::to_string(i));
        const TLeader* leader = player->leader;
        EXPECT_TRUE(std::isfinite(leader->funds));
        if (!removed) {
            EXPECT_NEAR(leader->funds - fundsBefore[static_cast<size_t>(i)], leader->netChange, 1e-6);
        }
        if (!removed)
            campaign_run::expectOverdrawnOnlyByOverdrafts(*player, fundsBefore[static_cast<size_t>(i)]);
    }
}

bool HasLineStarting(const StringList& lines, const std::string& start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

int TotalRuns(const TAdCampaign* campaign)
{
    int runs = 0;
    const TNumberList<int>& list = campaign->GetUnitRunsList();
    for (int i = 0; i < list.Count(); ++i)
        runs += list.GetValue(i);
    return runs;
}

}  // namespace

TEST(AdCampaignRun, TheHumansAdsAreMadeAirAndStopForTheBanOnTheDefaultScenario)
{
    const auto scenario = LoadScenarioForNewGame(kShippedFolder, "tessarine", GameSetupChoices{});
    TGameXml game(scenario.get(), false);
    game.advertising.pac = 1;
    game.advertising.banDaysBeforeElection = 1;
    StartRandomAt(20310101);
    game.startGame();
    game.nextPlayer();
    TPlayer* human = game.getCurrentPlayer();
    ASSERT_TRUE(human && human->type == 0);
    ASSERT_GE(game.getPlayerCount(), 2);
    TPlayer* rival = game.getPlayer(human->index == 0 ? 1 : 0);

    // The three orders, as the advertising screen places them: focus unit, issue, quality.
    TPoliticalUnit* nation = game.getRootUnit();
    TPoliticalUnit* region = nation->FindUnitByName("Northvane");
    TPoliticalUnit* seat = nation->FindUnitByName("NTV-03");
    ASSERT_TRUE(region && seat);
    std::vector<TPoliticalUnit*> units;
    nation->CollectAllUnits(units);
    AdBox* box = human->GetAdBox();
    struct Order {
        const char* type;
        TPlayer* subject;
        TPoliticalUnit* where;
        TAdCampaign* campaign = nullptr;
        bool placed = false;
    };
    Order orders[] = {{"atk", rival, nation}, {"pos", human, region}, {"iss", human, seat}};
    for (Order& order : orders) {
        order.campaign = box->AddAd(order.subject, game.getAdTypes()->FindAdTypeById(order.type), 0, units, order.where,
                                    false);
        ASSERT_TRUE(order.campaign) << order.type;
        order.campaign->issue = game.getIssue(0);
    }

    const int banDay = WholeDay(game.dates.election) - 1;
    int completions = 0;
    bool adsRunCharged = false;
    bool banDaySeen = false;
    int turns = 0;
    while (game.getDaysToElection() >= 0 && turns < kMaxTurns) {
        // A made ad is set running: the attack ad nationwide, the regional ad in its region and
        // the seat ad in every seat of the seat's name on the map.
        for (int i = 0; i < 3; ++i) {
            Order& order = orders[i];
            if (order.placed || !order.campaign->productionStarted || order.campaign->productionDaysLeft > 0)
                continue;
            if (order.where == seat)
                game.setAdUnitsByGroup(human, i, seat, true);
            else
                order.campaign->SetTargetUnit(order.where, 1);
            order.placed = true;
        }
        const std::vector<double> voters = votersPerLeaf(game);
        const std::vector<double> funds = fundsPerPlayer(game);
        const int players = game.getPlayerCount();
        const int day = WholeDay(game.getCurrentDate());
        std::vector<int> runsBefore;
        for (const Order& order : orders)
            runsBefore.push_back(TotalRuns(order.campaign));

        game.nextPlayer();
        ++turns;
        std::ostringstream where;
        where << "turn " << turns << " on " << FormatDatePattern(TDateTime(day), "mm/dd/yyyy");
        SCOPED_TRACE(where.str());
        EXPECT_EQ(game.getLastTurnError(), "");
        expectWhole(game, voters, funds, players);
        ASSERT_EQ(game.getCurrentPlayer(), human);
        ASSERT_EQ(box->getCount(), 3);

        for (const std::string& line : human->turnMessages)
            if (line.rfind("Ad completed on ", 0) == 0)
                ++completions;
        if (HasLineStarting(human->financeLedger, "Ads - Run="))
            adsRunCharged = true;
        if (day >= banDay) {
            // No ad airs from the ban on: every flag dropped, nothing charged, no run counted.
            banDaySeen = banDaySeen || day == banDay;
            EXPECT_FALSE(HasLineStarting(human->financeLedger, "Ads - Run="));
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(orders[i].campaign->GetBroadcastCost(), 0.0) << orders[i].type;
                EXPECT_EQ(TotalRuns(orders[i].campaign), runsBefore[i]) << orders[i].type;
            }
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(game.getDaysToElection(), -1);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(adsRunCharged);
    EXPECT_TRUE(banDaySeen);
    for (const Order& order : orders) {
        EXPECT_TRUE(order.placed) << order.type;
        EXPECT_GT(TotalRuns(order.campaign), 0) << order.type;
    }
    // The regional ad ran in every seat of its region.
    for (int i = 0; i < region->GetFundamentalUnitCount(); ++i)
        EXPECT_GT(orders[1].campaign->GetUnitRuns(region->GetFundamentalUnit(i)), 0);
}
