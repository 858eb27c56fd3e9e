// Spies at work: the daily infiltration attempts, the end-of-turn bill and the catch, and a whole
// campaign with spies in it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/turn/DailyStepsGame.h"
#include "data/Issue.h"
#include "data/Party.h"
#include "data/campaign/Spies.h"
#include "support/TestSupport.h"
#include "util/Chance.h"

namespace {

// The amount booked under the category in the player's ledger; 0 without a line.
double booked(const TPlayer* player, const std::string& category)
{
    double sum = 0.0;
    for (const std::string& line : player->financeLedger)
        if (line.substr(0, line.find('=')) == category)
            sum += std::stod(line.substr(line.find('=') + 1));
    return sum;
}

// A chance so high (or low) that the next attempt surely succeeds (or fails), whatever is drawn.
constexpr int kSureSuccess = 200;
constexpr int kSureFailure = -200;

std::string partyName(const TPlayer* player) { return player->leader->party->name; }

}  // namespace

TEST(SpyOperations, OneAttemptPerOpponentADay)
{
    DailyStepsGame g;
    TPlayer* owner = g.player(0);
    TPlayer* target = g.player(1);
    SpiesBox* box = owner->GetSpies();
    for (int i = 0; i < 3; ++i)
        box->AddSpy(target);
    ASSERT_EQ(box->getCount(), 3);
    for (int i = 0; i < 3; ++i)
        box->GetSpy(i)->infiltrationChance = kSureSuccess;
    StartRandomAt(2121);

    const std::string infiltrated = "Our spy has infiltrated our opponent's headquarters!";
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        g.runTurn({"D26"});
        // Today's spy made its attempt; the ones after it wait.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(box->GetSpy(i)->infiltrated, i <= day);
            EXPECT_EQ(box->GetSpy(i)->infiltrationChance, i <= day ? kSureSuccess + 2 : kSureSuccess);
        }
        int lines = 0;
        for (const std::string& line : owner->turnMessages)
            lines += line == infiltrated ? 1 : 0;
        EXPECT_EQ(lines, 1);
        for (int other : {1, 2})
            for (const std::string& line : g.player(other)->turnMessages)
                EXPECT_NE(line, infiltrated);
    }
    // All in: no more attempts.
    g.runTurn({"D26"});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(box->GetSpy(i)->infiltrationChance, kSureSuccess + 2);
}

TEST(SpyOperations, FailedAttemptsAndWithdrawnCampaigns)
{
    DailyStepsGame g;
    SpiesBox* box = g.player(0)->GetSpies();
    box->AddSpy(g.player(1));
    box->AddSpy(g.player(2));
    box->GetSpy(0)->infiltrationChance = kSureFailure;
    box->GetSpy(1)->infiltrationChance = kSureSuccess;
    // A spy on a withdrawn campaign still tries; a failure is not reported.
    g.player(2)->withdrawn = true;
    StartRandomAt(2122);
    g.runTurn({"D26"});
    EXPECT_EQ(box->GetSpy(0)->infiltrationChance, kSureFailure + 2);
    EXPECT_FALSE(box->GetSpy(0)->infiltrated);
    EXPECT_TRUE(box->GetSpy(1)->infiltrated);

    // A withdrawn owner's spies make no attempt.
    g.player(0)->withdrawn = true;
    g.runTurn({"D26"});
    EXPECT_EQ(box->GetSpy(0)->infiltrationChance, kSureFailure + 2);
}

TEST(SpyOperations, SpiesArePaidOnTheLastDayOfATurn)
{
    DailyStepsGame g;
    g.game().spies.catchChancePerDay = 0.0;
    TPlayer* owner = g.player(0);
    SpiesBox* box = owner->GetSpies();
    box->AddSpy(g.player(1));
    box->AddSpy(g.player(2));
    box->GetSpy(0)->costPerTurn = 5000;
    box->GetSpy(1)->costPerTurn = 5000;
    box->GetSpy(1)->infiltrated = true;
    g.game().daysPerTurn = 3;
    const double funds = owner->leader->funds;
    // One roll per spy, on the last of the three days only.
    ScriptedRandom random({kYes, kYes});
    g.runTurn({"D24"});
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(owner->leader->funds, funds - 10000);
    EXPECT_EQ(booked(owner, "Spies"), -10000);
    EXPECT_EQ(box->getCount(), 2);
    EXPECT_TRUE(owner->turnMessages.empty());
}

TEST(SpyOperations, EveryCaughtSpyCostsRelationsAndMayCauseAScandal)
{
    DailyStepsGame g;
    g.game().spies.catchChancePerDay = 100.0;
    g.game().spies.relationsCost = 10;
    g.game().setRelationsBoth(g.leader(0), g.leader(1), 50);
    TPlayer* owner = g.player(0);
    TPlayer* target = g.player(1);
    SpiesBox* box = owner->GetSpies();
    box->AddSpy(target);
    box->AddSpy(target);
    box->GetSpy(1)->infiltrated = true;
    const double funds = owner->leader->funds;
    // Catch, scandal, its issue; catch, no scandal.
    ScriptedRandom random({kNo, kYes, 0, kNo, kNo});
    g.runTurn({"D24"});
    EXPECT_EQ(random.Left(), 0);

    const std::string relations = "Causes relations to decrease by 10.";
    const std::string caught = "One of our " + partyName(target) + " party spies has been caught!";
    EXPECT_EQ(owner->turnMessages, (Lines{caught, relations, "Our spy has caused a scandal!", caught, relations,
                                          "No scandal caused by spy being caught."}));
    const std::string found = "We have caught a spy from the " + partyName(owner) + " party!";
    EXPECT_EQ(target->turnMessages, (Lines{found, relations, found, relations}));
    EXPECT_TRUE(g.player(2)->turnMessages.empty());
    EXPECT_EQ(g.relation(0, 1), 30);
    EXPECT_EQ(g.relation(1, 0), 30);
    EXPECT_EQ(box->getCount(), 0);
    EXPECT_EQ(owner->leader->funds, funds - 2 * g.game().getSpyCostPerTurn());

    ASSERT_EQ(g.news()->GetCount(), 1);
    const TNewsStory* story = g.news()->GetStory(0);
    EXPECT_EQ(story->text, "Spy Caught By " + partyName(target) + " Party!");
    EXPECT_EQ(story->player, owner);
    ASSERT_NE(story->issue, nullptr);
    EXPECT_TRUE(story->issue->scandalsApply);
    EXPECT_EQ(story->days, 3);
    EXPECT_EQ(story->effect, -1);
    EXPECT_EQ(story->type, 2);
}

TEST(SpyOperations, ASpyWithoutTargetIsPaidAndKept)
{
    DailyStepsGame g;
    g.game().spies.catchChancePerDay = 100.0;
    TPlayer* owner = g.player(0);
    SpiesBox* box = owner->GetSpies();
    box->AddSpy(g.player(1));
    box->GetSpy(0)->target = nullptr;
    box->AddSpy(g.player(2));
    const double funds = owner->leader->funds;
    ScriptedRandom random({kYes, kYes, kNo});
    g.runTurn({"D24"});
    EXPECT_EQ(random.Left(), 0);
    ASSERT_EQ(box->getCount(), 1);
    EXPECT_EQ(box->GetSpy(0)->target, nullptr);
    EXPECT_EQ(owner->leader->funds, funds - 2 * g.game().getSpyCostPerTurn());
    EXPECT_EQ(g.player(2)->turnMessages.size(), 2u);
    EXPECT_TRUE(g.player(1)->turnMessages.empty());

    // A withdrawn owner pays nothing and nobody is caught.
    owner->withdrawn = true;
    box->AddSpy(g.player(2));
    ScriptedRandom none;
    g.runTurn({"D24"});
    EXPECT_EQ(none.Draws(), 0);
    EXPECT_EQ(box->getCount(), 2);
}

// The idle human of the whole-campaign run holds two spies on a computer player: every turn runs
// through to election day without an error, money and relations stay sound.
TEST(SpyOperations, WholeCampaignWithSpiesOnAComputerPlayer)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    StartRandomAt(20310101);
    game.startGame();
    game.nextPlayer();
    TPlayer* human = game.getCurrentPlayer();
    ASSERT_TRUE(human && human->type == 0);
    TPlayer* watched = nullptr;
    for (int i = 0; i < game.getPlayerCount() && !watched; ++i)
        if (game.getPlayer(i)->type == 1)
            watched = game.getPlayer(i);
    ASSERT_NE(watched, nullptr);
    human->GetSpies()->AddSpy(watched);
    human->GetSpies()->AddSpy(watched);

    int turns = 0;
    int paidTurns = 0;
    while (game.getDaysToElection() >= 0 && turns < 400) {
        const double funds = human->leader->funds;
        game.nextPlayer();
        ++turns;
        ASSERT_EQ(game.getLastTurnError(), "") << "turn " << turns;
        ASSERT_EQ(game.getCurrentPlayer(), human);
        EXPECT_TRUE(std::isfinite(human->leader->funds));
        EXPECT_NEAR(human->leader->funds - funds, human->leader->netChange, 1e-6);
        EXPECT_LE(human->GetSpies()->getCount(), 2);
        for (int i = 0; i < human->GetSpies()->getCount(); ++i)
            EXPECT_EQ(human->GetSpies()->GetSpy(i)->target, watched);
        if (booked(human, "Spies") < 0.0)
            ++paidTurns;
        const int relation = human->leader->relations->GetRelation(watched);
        EXPECT_GE(relation, 1);
        EXPECT_LE(relation, 100);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(game.getDaysToElection(), -1);
    EXPECT_GT(turns, 1);
    // The spies were paid for, at least while they were not all caught.
    EXPECT_GT(paidTurns, 0);
}
