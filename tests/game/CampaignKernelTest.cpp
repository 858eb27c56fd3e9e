// The campaign kernel (chance rolls by power moving one candidate's score in one unit and feeding
// the issue's national buzz) and the daily steps that feed it: the governing party's theme,
// today's news, and the recognition good news brings.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MiniGame.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Party a human, party b computer, party c out; primaries off.
GameSetupChoices humanAndComputer()
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "off"}};
    return choices;
}

TIssue* CopyIn(const TPoliticalUnit* unit, const std::string& key)
{
    return unit->GetIssues()->FindIssueByName(key);
}

double Score(const TPoliticalUnit* unit, const std::string& key, const TPlayer* player)
{
    return CopyIn(unit, key)->GetValue(player->leader);
}

void SetScore(const TPoliticalUnit* unit, const std::string& key, const TPlayer* player, double value)
{
    CopyIn(unit, key)->SetValueFor(player->leader, value);
}

// Processes one turn in which only the steps named run; `before` runs ahead of each of them.
void RunOnly(TGameXml& game, const std::vector<std::string>& ids,
             const std::function<void(const std::string&)>& before = {})
{
    game.setTurnStepObserver([&](const char* id, const char*) {
        for (const std::string& wanted : ids)
            if (wanted == id) {
                if (before)
                    before(id);
                return true;
            }
        return false;
    });
    // The first call seats the human; a call with the human seated processes the turn.
    if (game.getHotSeatIndex() < 0)
        game.nextPlayer();
    game.nextPlayer();
    game.setTurnStepObserver({});
}

// Mini with its human and computer player, one seat holding half the nation's people (so each
// successful roll there adds 0.75 buzz), and the national record of the first issue at a known
// level.
class CampaignKernelTest : public ::testing::Test {
protected:
    CampaignKernelTest() : mini({}, humanAndComputer()), game(*mini.game)
    {
        human = game.getPlayer(0);
        computer = game.getPlayer(1);
        root = game.getRootUnit();
        seat = root->GetFundamentalUnit(0);
        issue = game.getIssue(0);
        national = CopyIn(root, issue->key);
        root->GetDescription()->population = 100000.0;
        seat->GetDescription()->population = 50000.0;
        reset();
    }

    void reset(double score = 0.0, double profile = 2.0, double buzz = 0.0)
    {
        SetScore(seat, issue->key, human, score);
        SetScore(seat, issue->key, computer, 0.0);
        national->profile = profile;
        national->buzz = buzz;
    }

    MiniGame mini;
    TGameXml& game;
    TPlayer* human = nullptr;
    TPlayer* computer = nullptr;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* seat = nullptr;
    TIssue* issue = nullptr;
    TIssue* national = nullptr;
};

}  // namespace

TEST_F(CampaignKernelTest, PowerBecomesRollsOfTenPercentPerPoint)
{
    enum Actor { kNone, kHuman, kComputer };
    // Each draw is a raw value of the percent roll: 100 x percent - 1 is the highest that still
    // succeeds, 100 x percent the lowest that fails, so the rows pin the percent of every roll.
    struct Case {
        const char* name;
        int difficulty;
        Actor actor;
        int power;
        double cost;
        std::vector<int> draws;
        int successes;
        double change;
    };
    const Case cases[] = {
        {"power 0 rolls once at 0 percent, still charged", 1, kComputer, 0, 250.0, {0}, 0, 0.0},
        {"no actor, -25: 100, 100, 50 percent downward", 1, kNone, -25, 0.0, {9999, 9999, 4999}, 3, -2.0},
        {"no actor, -25: the last roll is at 50 percent", 1, kNone, -25, 0.0, {9999, 9999, 5000}, 2, -2.0},
        {"no actor, +3 raises", 1, kNone, 3, 0.0, {2999}, 1, 1.0},
        {"power 15: a sure roll, then 50 percent", 1, kHuman, 15, 0.0, {9999, 5000}, 1, 1.0},
        {"human at difficulty 0: 9 rolls at 100", 0, kHuman, 9, 0.0, {9999}, 1, 1.0},
        {"human at difficulty 1: 9 rolls at 90", 1, kHuman, 9, 0.0, {9000}, 0, 0.0},
        {"human at difficulty 2: 5 rolls at 40", 2, kHuman, 5, 0.0, {3999}, 1, 1.0},
        {"human at difficulty 2: 5 does not roll at 50", 2, kHuman, 5, 0.0, {4000}, 0, 0.0},
        {"human at difficulty 2: 1 stays 1", 2, kHuman, 1, 0.0, {999}, 1, 1.0},
        {"human at difficulty 2: 1 not raised", 2, kHuman, 1, 0.0, {1000}, 0, 0.0},
        {"computer at difficulty 0 is not helped", 0, kComputer, 9, 0.0, {9000}, 0, 0.0},
        {"computer at difficulty 2 is not handicapped", 2, kComputer, 5, 0.0, {4999}, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        SetScore(seat, issue->key, computer, 0.0);
        game.computerDifficulty = c.difficulty;
        TPlayer* actor = c.actor == kHuman ? human : c.actor == kComputer ? computer : nullptr;
        // Without an actor the human's score moves; with one, the actor's own.
        TPlayer* target = actor ? actor : human;
        const double funds = target->leader->funds;
        ScriptedRandom random(c.draws);
        EXPECT_DOUBLE_EQ(game.applyCampaignEffect(seat, c.power, issue, actor, actor ? nullptr : human, c.cost),
                         c.change);
        EXPECT_EQ(random.Left(), 0);
        EXPECT_DOUBLE_EQ(Score(seat, issue->key, target), c.change);
        EXPECT_DOUBLE_EQ(national->buzz, 0.75 * c.successes);
        EXPECT_DOUBLE_EQ(target->leader->funds, funds - c.cost);
    }
    ASSERT_FALSE(computer->financeLedger.empty());
    EXPECT_EQ(computer->financeLedger.front().rfind("miscellaneous=", 0), 0u);
}

TEST_F(CampaignKernelTest, ScoresStayWithinTwoWhileBuzzLiftsTheProfile)
{
    // One sure roll by the human for itself in the half-nation seat.
    struct Case {
        const char* name;
        double score;
        double profile;
        double buzz;
        double scoreAfter;
        double profileAfter;
        double buzzAfter;
    };
    const Case cases[] = {
        {"+2 stays +2, buzz still grows", 2.0, 2.0, 10.0, 2.0, 2.0, 10.75},
        {"a step short of the cap", 1.5, 2.0, 10.0, 2.0, 2.0, 10.75},
        {"buzz past 100 lifts the profile and starts again", 0.0, 2.0, 99.5, 1.0, 3.0, 0.0},
        {"exactly 100 is not past it", 0.0, 2.0, 99.25, 1.0, 2.0, 100.0},
        {"at the top profile the buzz stops at 100", 0.0, 4.0, 99.5, 1.0, 4.0, 100.0},
    };
    game.computerDifficulty = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(c.score, c.profile, c.buzz);
        ScriptedRandom random({0});
        EXPECT_DOUBLE_EQ(game.applyCampaignEffect(seat, 10, issue, human, human, 0.0), c.scoreAfter - c.score);
        EXPECT_DOUBLE_EQ(Score(seat, issue->key, human), c.scoreAfter);
        EXPECT_DOUBLE_EQ(national->profile, c.profileAfter);
        EXPECT_DOUBLE_EQ(national->buzz, c.buzzAfter);
    }
}

TEST_F(CampaignKernelTest, AnAttackLowersTheTargetAndAnyCopyOfTheIssueIsMatchedById)
{
    game.computerDifficulty = 1;
    // The seat's own copy of the issue stands for the issue.
    ScriptedRandom random({0, 0});
    EXPECT_DOUBLE_EQ(game.applyCampaignEffect(seat, 10, CopyIn(seat, issue->key), human, computer, 0.0), -1.0);
    EXPECT_DOUBLE_EQ(Score(seat, issue->key, computer), -1.0);
    EXPECT_DOUBLE_EQ(Score(seat, issue->key, human), 0.0);
    EXPECT_DOUBLE_EQ(game.applyCampaignEffect(seat, 10, issue, computer, computer, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(Score(seat, issue->key, computer), 0.0);
}

TEST_F(CampaignKernelTest, WithoutAnIssueTheKernelPicksOneOfTheGame)
{
    game.computerDifficulty = 1;
    const TIssue* picked = game.getIssue(2);
    const double before = Score(seat, picked->key, human);
    ScriptedRandom random({2, 0});
    EXPECT_DOUBLE_EQ(game.applyCampaignEffect(seat, 10, nullptr, human, nullptr, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(Score(seat, picked->key, human), before + 1.0);
    EXPECT_DOUBLE_EQ(Score(seat, issue->key, human), 0.0);
}

TEST_F(CampaignKernelTest, ANationWithoutPeopleGetsNoBuzz)
{
    game.computerDifficulty = 1;
    root->GetDescription()->population = 0.0;
    ScriptedRandom random({0});
    EXPECT_DOUBLE_EQ(game.applyCampaignEffect(seat, 10, issue, human, nullptr, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(national->buzz, 0.0);
}

TEST(CampaignKernel, WithoutGameIssuesACallWithoutAnIssueDoesNothing)
{
    TGameXml empty;
    ScriptedRandom random;  // any draw fails the test
    EXPECT_DOUBLE_EQ(empty.applyCampaignEffect(nullptr, 50, nullptr, nullptr, nullptr, 10.0), 0.0);
}

TEST(CampaignKernelSteps, TheGoverningPartysThemeActsInTheUnitsItGoverns)
{
    // Brookley is governed by party b; the other seats inherit party a from the nation.
    MiniGame mini({{"political_units.xml",
                    {{"<abbreviation>BRO</abbreviation>", "<abbreviation>BRO</abbreviation><party_with_governor id=\"pb\"/>"}}}},
                  humanAndComputer());
    TGameXml& game = *mini.game;
    game.computerDifficulty = 1;
    TPlayer* a = game.getPlayer(0);
    TPlayer* b = game.getPlayer(1);
    TPoliticalUnit* root = game.getRootUnit();
    TPoliticalUnit* ashford = root->FindUnitByName("w-1");
    TPoliticalUnit* brookley = root->FindUnitByName("w-2");
    TPoliticalUnit* cindervale = root->FindUnitByName("w-3");
    TPoliticalUnit* southmark = root->FindUnitByName("u-south");
    ASSERT_TRUE(ashford && brookley && cindervale && southmark);
    // a stresses the first issue for itself, its other slots empty; b attacks a on the second.
    a->GetTheme()->SetSlotIssue(game.getIssue(0), 0);
    a->GetTheme()->SetSlotWho(a, 0);
    a->GetTheme()->SetSlotIssue(nullptr, 1);
    a->GetTheme()->SetSlotIssue(nullptr, 2);
    b->GetTheme()->SetSlotIssue(game.getIssue(1), 0);
    b->GetTheme()->SetSlotWho(a, 0);
    const std::string first = game.getIssue(0)->key;
    const std::string second = game.getIssue(1)->key;
    for (TPoliticalUnit* unit : {ashford, brookley, cindervale, southmark})
        for (const std::string& key : {first, second})
            for (TPlayer* player : {a, b})
                SetScore(unit, key, player, 0.0);

    {
        // With primaries on nothing is drawn or moved.
        game.switches.primaries = true;
        ScriptedRandom random;
        RunOnly(game, {"D13"});
        game.switches.primaries = false;
    }

    // a's seats in list order (slot, roll), Cindervale drawing an empty slot and so the issue
    // (second) from the game's list; then b in Brookley.
    InternalErrorRecorder errors;
    ScriptedRandom random({0, 0, 1, 1, 0, 0, 0, 0, 0});
    RunOnly(game, {"D13"});
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(errors.Count(), 0u);
    EXPECT_DOUBLE_EQ(Score(ashford, first, a), 1.0);
    EXPECT_DOUBLE_EQ(Score(southmark, first, a), 1.0);
    EXPECT_DOUBLE_EQ(Score(cindervale, second, a), 1.0);
    EXPECT_DOUBLE_EQ(Score(brookley, second, a), -1.0);
    EXPECT_DOUBLE_EQ(Score(brookley, first, a), 0.0);
    for (TPoliticalUnit* unit : {ashford, brookley, cindervale, southmark})
        for (const std::string& key : {first, second})
            EXPECT_DOUBLE_EQ(Score(unit, key, b), 0.0);
}

TEST(CampaignKernelSteps, TodaysStoriesMoveTheirSubjectsEverywhereByMagnitudeTimesEffect)
{
    MiniGame mini({}, humanAndComputer());
    TGameXml& game = *mini.game;
    TPlayer* a = game.getPlayer(0);
    TPlayer* b = game.getPlayer(1);
    TIssue* first = game.getIssue(0);
    TIssue* second = game.getIssue(1);
    TIssue* third = game.getIssue(2);
    TPoliticalUnit* root = game.getRootUnit();
    const int seats = root->GetFundamentalUnitCount();
    for (int i = 0; i < seats; ++i)
        for (TIssue* issue : {first, second, third})
            for (TPlayer* player : {a, b})
                SetScore(root->GetFundamentalUnit(i), issue->key, player, 0.0);

    // Each draw succeeds at 20 percent or more: power 2 x 1 rolls at 20, -1 x 3 at 30 downward,
    // 5 x 0 at 0. Stories without a subject or an issue draw nothing.
    ScriptedRandom random(std::vector<int>(static_cast<size_t>(3 * seats), 1999));
    RunOnly(game, {"B2", "D42"}, [&](const std::string& id) {
        if (id != "D42")
            return;
        TNewsBox* box = game.getTodaysNews();
        box->AddStory(a, first, 2, 1, "good for a", 0);
        box->AddStory(b, second, 3, -1, "bad for b", 0);
        box->AddStory(a, third, 5, 0, "nothing for a", 0);
        box->AddStory(nullptr, first, 9, 1, "about nobody", 0);
        box->AddStory(b, nullptr, 9, 1, "about nothing", 0);
    });
    EXPECT_EQ(random.Left(), 0);
    for (int i = 0; i < seats; ++i) {
        const TPoliticalUnit* unit = root->GetFundamentalUnit(i);
        SCOPED_TRACE(unit->name);
        EXPECT_DOUBLE_EQ(Score(unit, first->key, a), 1.0);
        EXPECT_DOUBLE_EQ(Score(unit, second->key, b), -1.0);
        EXPECT_DOUBLE_EQ(Score(unit, third->key, a), 0.0);
        EXPECT_DOUBLE_EQ(Score(unit, first->key, b), 0.0);
    }
}

TEST(CampaignKernelSteps, GoodNewsMakesItsSubjectBetterKnown)
{
    MiniGame mini({}, humanAndComputer());
    TGameXml& game = *mini.game;
    TPlayer* a = game.getPlayer(0);
    TPlayer* b = game.getPlayer(1);
    a->leader->howWellKnownProgress = 10;
    b->leader->howWellKnownProgress = 10;
    ScriptedRandom random;
    RunOnly(game, {"B2", "D55"}, [&](const std::string& id) {
        if (id != "D55")
            return;
        TNewsBox* box = game.getTodaysNews();
        box->AddStory(a, game.getIssue(0), 3, 1, "good for a", 0);
        box->AddStory(a, nullptr, 2, 1, "good for a without an issue", 0);
        box->AddStory(b, game.getIssue(0), 4, -1, "bad for b", 0);
        box->AddStory(b, game.getIssue(1), 6, 0, "neither for b", 0);
    });
    EXPECT_EQ(a->leader->howWellKnownProgress, 15);
    EXPECT_EQ(b->leader->howWellKnownProgress, 10);
    EXPECT_TRUE(a->messages.empty());
}
