// The whole campaign, headless: every party computer-played but one human who ends each turn
// without acting, from a fixed random start to the day after election day. After every turn the
// model must still hold together, whatever steps are built so far.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/turn/CampaignRunChecks.h"
#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/People.h"
#include "data/units/Percentages.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "data/campaign/AdBox.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Dates.h"

namespace campaign_run {

// Ledger categories through which a candidate's funds may fall below 0: ad production is
// ordered whatever the funds, and crusaders, spies and seat operations are charged whenever funds
// are above 0, so one charge can cross 0; scenario events may take money too.
const std::set<std::string> kOverdraftCategories = {
    "Ads - Create", "Crusaders", "Spies", "Targeted Districts", "Ground Ops", "Ground Ops - Create", "miscellaneous",
    "Transfer Funds",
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
void expectOverdrawnOnlyByOverdrafts(const TPlayer& player, double fundsBefore)
{
    if (player.leader->funds >= 0.0)
        return;
    // Without the charges that may overdraw, the funds would not have fallen below 0 (or below a
    // debt they started the turn with): a gated charge of the same day, such as an ad's run, may
    // come before the one that crossed.
    double withoutOverdrafts = player.leader->funds;
    std::string ledger;
    for (const std::string& line : player.financeLedger) {
        ledger += line + "; ";
        const size_t equals = line.find('=');
        if (kOverdraftCategories.count(line.substr(0, equals)) > 0)
            withoutOverdrafts -= std::stod(line.substr(equals + 1));
    }
    EXPECT_GE(withoutOverdrafts, std::min(0.0, fundsBefore) - 1e-6) << "funds below 0 through " << ledger;
}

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
        if (!removed)
            expectOverdrawnOnlyByOverdrafts(*player, fundsBefore[static_cast<size_t>(i)]);
        if (player->type == 1) {
            EXPECT_LE(player->GetAdBox()->getCount(), 5);
            // A pact partner is never a computer's theme target.
            for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
                const TPlayer* who = player->GetTheme()->GetSlotWho(slot);
                if (who && who != player && who->leader) {
                    EXPECT_FALSE(game.hasPactWith(leader->relations, who->leader)) << "theme slot " << slot;
                }
            }
        }
        if (!player->withdrawn) {
            EXPECT_GE(player->GetHQ()->total, 1);
            EXPECT_GE(player->GetHQ()->used, 0);
        }
        EXPECT_EQ(countSummaryLines(player), days);
    }
    EXPECT_EQ(game.getCurrentPlayer(), human);
}

// What the human does at its screen before ending a turn, and what it reads after one.
struct HumanPlay {
    std::function<void(TGameXml&, TPlayer*)> setup;
    std::function<void(TGameXml&, TPlayer*)> act;
    std::function<void(const TPlayer*)> read;
};

// Plays the campaign through; returns the turns processed.
int runCampaign(bool primaries, const HumanPlay& play = {})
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
    if (play.setup)
        play.setup(game, human);

    // The computer players' decisions spend only the Command Points that are free.
    std::vector<int> usedBeforeDecisions;
    bool decided = false;
    game.setTurnStepObserver([&](const char* id, const char*) {
        if (decided) {
            decided = false;
            for (int i = 0; i < game.getPlayerCount() && i < static_cast<int>(usedBeforeDecisions.size()); ++i) {
                const HQ* hq = game.getPlayer(i)->GetHQ();
                EXPECT_LE(hq->used, std::max(hq->total, usedBeforeDecisions[static_cast<size_t>(i)])) << "player " << i;
            }
        }
        if (std::string(id) == "D6") {
            usedBeforeDecisions.clear();
            for (int i = 0; i < game.getPlayerCount(); ++i)
                usedBeforeDecisions.push_back(game.getPlayer(i)->GetHQ()->used);
            decided = true;
        }
        return true;
    });
    int turns = 0;
    while (game.getDaysToElection() >= 0 && turns < kMaxTurns) {
        const std::vector<double> voters = votersPerLeaf(game);
        const std::vector<double> funds = fundsPerPlayer(game);
        const int players = game.getPlayerCount();
        const TDateTime before = game.getCurrentDate();
        if (play.act)
            play.act(game, human);
        game.nextPlayer();
        ++turns;
        EXPECT_EQ(game.getLastTurnError(), "");
        const int days = WholeDay(game.getCurrentDate()) - WholeDay(before);
        EXPECT_GE(days, 1);
        std::ostringstream where;
        where << (primaries ? "primaries on" : "primaries off") << ", turn " << turns << " ending "
              << FormatDatePattern(game.getCurrentDate(), "mm/dd/yyyy");
        expectWholeAfterTurn(game, human, voters, funds, players, days, where.str());
        if (play.read)
            play.read(human);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(game.getDaysToElection(), -1);
    return turns;
}

}  // namespace campaign_run

using campaign_run::HumanPlay;
using campaign_run::runCampaign;

namespace {

bool hasPact(const TPlayer* player, const TPlayer* other)
{
    const TRelations* relations = player->leader ? player->leader->relations : nullptr;
    const TRelations::TPactTimer* pact = relations && other->leader ? relations->GetPactTimer(other->leader) : nullptr;
    return pact && pact->turnsLeft > 0;
}

// The rival in the race with the largest national share in the latest public poll.
TPlayer* topRival(TGameXml& game, const TPlayer* human)
{
    const TPollData* poll = game.getPublicPolls().empty() ? nullptr : game.getPublicPolls().back().get();
    TPlayer* best = nullptr;
    double bestShare = -1.0;
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        TPlayer* other = game.getPlayer(i);
        if (other == human || other->withdrawn || !other->leader)
            continue;
        const double share =
            poll ? poll->GetPercent(other->leader, game.getRootUnit(), TPercentages::kTotal, -1) : 0.0;
        if (share > bestShare) {
            best = other;
            bestShare = share;
        }
    }
    return best;
}

bool runsIn(TPoliticalUnit* unit, const TPlayer* player)
{
    const TElectionEvent* election = unit->GetElectionEventForParty(nullptr);
    const TPartyOnBallot* entry = election && election->ballot && player->leader->party
                                      ? election->ballot->GetPartyOnBallot(player->leader->party->id)
                                      : nullptr;
    return entry && entry->running;
}

// The research screen: a scandal on the rival in the unit when nothing there is under research,
// the turn's cost is free and the rival has a candidate there.
bool beginScandalResearch(TGameXml& game, TPlayer* human, TPlayer* rival, TPoliticalUnit* unit, TIssue* issue)
{
    TResearch* research = human->GetResearch();
    HQ* hq = human->GetHQ();
    const int cost = research->commandPointsPerTurn * game.daysPerTurn;
    if (!unit || research->IsResearching(unit) || hq->CanSpendCommandPoints(cost, false) != cost ||
        !runsIn(unit, rival))
        return false;
    hq->SpendCommandPoints(cost, false);
    research->StartResearch(issue, rival, TBreakthrough::kScandal, unit);
    return true;
}

// The research screen's leak of every completed scandal shown for the unit, unless a pact holds.
void leakScandals(TPlayer* human, TPoliticalUnit* unit)
{
    for (int n = 0; n < 3; ++n) {
        TBreakthrough* record = human->GetResearch()->GetNthCompletedOpponentResearch(n, unit);
        if (!record)
            return;
        if (record->target && !hasPact(human, record->target))
            TResearch::SetUse(record, TBreakthrough::kUsed);
    }
}

// The spin screen on the last news day: points into the first spinnable story until the screen
// refuses another.
void spinFirstStory(TGameXml& game, TPlayer* human)
{
    TNewsBox* box = game.getNewsDay(game.getNewsDayCount() - 1);
    HQ* hq = human->GetHQ();
    for (int i = 0; box && i < box->GetCount() && i < 3; ++i) {
        TNewsStory* story = box->GetStory(i);
        if (!story->spinnable || !story->player)
            continue;
        if (hasPact(human, story->player))
            return;
        for (;;) {
            int onPage = 0;
            for (int k = 0; k < box->GetCount() && k < 3; ++k)
                onPage += human->GetSpin(box->GetStory(k));
            if (game.switches.primaries &&
                onPage >= hq->CommandPointsPerTurn(game.computerDifficulty, game.cpPerCommandStrength))
                return;
            if (hq->CanSpendCommandPoints(1, false) != 1 || game.getSpinChance(human, story) >= 100)
                return;
            hq->SpendCommandPoints(1, false);
            human->AddSpin(story, 1);
        }
    }
}

}  // namespace

TEST(CampaignRun, WholeCampaignKeepsTheModelWholeAfterEveryTurn)
{
    for (bool primaries : {false, true}) {
        SCOPED_TRACE(primaries ? "primaries on" : "primaries off");
        EXPECT_GT(runCampaign(primaries), 0);
        if (::testing::Test::HasFailure())
            break;
    }
}

// The human digs for scandals on its leading rival, nationally and in one seat, leaks what it
// finds and spins the news, all through what its screens would call; the model must hold
// together as before, and the whole life of a scandal must have been seen.
TEST(CampaignRun, AHumanWhoResearchesLeaksAndSpinsKeepsTheModelWhole)
{
    for (bool primaries : {false, true}) {
        SCOPED_TRACE(primaries ? "primaries on" : "primaries off");
        int national = 0, local = 0, spun = 0, exhausted = 0, researched = 0;
        HumanPlay play;
        // A skilled researcher against corrupt rivals, so that research completes within the
        // campaign.
        play.setup = [](TGameXml& game, TPlayer* human) {
            human->leader->researchStrength = 5.0;
            for (int i = 0; i < game.getPlayerCount(); ++i)
                if (game.getPlayer(i) != human)
                    game.getPlayer(i)->leader->corruption = 5.0;
        };
        play.act = [&](TGameXml& game, TPlayer* human) {
            TPlayer* rival = topRival(game, human);
            TIssue* issue = nullptr;
            for (int i = 0; i < game.getIssueCount() && !issue; ++i)
                if (game.getIssue(i)->scandalsApply && !game.getIssue(i)->localIssue)
                    issue = game.getIssue(i);
            ASSERT_NE(issue, nullptr);
            TPoliticalUnit* root = game.getRootUnit();
            TPoliticalUnit* seat = nullptr;
            for (int u = 0; rival && u < root->GetFundamentalUnitCount() && !seat; ++u)
                if (runsIn(root->GetFundamentalUnit(u), rival))
                    seat = root->GetFundamentalUnit(u);
            leakScandals(human, root);
            leakScandals(human, seat);
            if (rival) {
                researched += beginScandalResearch(game, human, rival, root, issue);
                researched += beginScandalResearch(game, human, rival, seat, issue);
            }
            spinFirstStory(game, human);
        };
        play.read = [&](const TPlayer* human) {
            for (const std::string& line : human->turnMessages) {
                national += line.rfind("Scandal on ", 0) == 0 && line.back() == '!';
                local += line.rfind("Local scandal on ", 0) == 0;
                spun += line.find(" successfully spun story ") != std::string::npos;
                exhausted += line.rfind("Local scandal in ", 0) == 0 &&
                             line.find(" exhausted itself.") != std::string::npos;
            }
        };
        EXPECT_GT(runCampaign(primaries, play), 0);
        EXPECT_GT(researched, 0);
        EXPECT_GT(national, 0);
        EXPECT_GT(local, 0);
        EXPECT_GT(spun, 0);
        EXPECT_GT(exhausted, 0);
        if (::testing::Test::HasFailure())
            break;
    }
}
