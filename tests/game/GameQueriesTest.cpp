#include <gtest/gtest.h>

#include <string>

#include "GameScenarioFiles.h"
#include "data/Issue.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

TEST(GameQueries, EmptyGameHasNothingToPlay)
{
    TGameXml game;
    EXPECT_FALSE(game.isBuilt());
    EXPECT_EQ(game.getPlayerCount(), 0);
    EXPECT_EQ(game.getPlayer(0), nullptr);
    EXPECT_EQ(game.getIssueCount(), 0);
    EXPECT_EQ(game.getIssue(0), nullptr);
    EXPECT_EQ(game.findIssueByName("x"), nullptr);
    EXPECT_EQ(game.getRandomScandalIssue(), nullptr);
    EXPECT_EQ(game.getRootUnit(), nullptr);
    EXPECT_EQ(game.getPreferenceVotingRoot(), nullptr);
    EXPECT_EQ(game.getNewsDayCount(), 0);
    EXPECT_TRUE(game.hostFlag);
    EXPECT_FALSE(game.networkFlag);
    EXPECT_DOUBLE_EQ(game.dates.start, 0.0);
}

TEST(GameQueries, RaceDescriptionByMargin)
{
    TGameXml game;
    game.polls.edgeMargin = 5;
    game.polls.tieMargin = 2;
    struct Case {
        double margin;
        bool final;
        int status;
        const char* text;
    };
    const Case cases[] = {
        {20.0, false, 4, "This is Ann country."}, {19.9, false, 3, "Ann solid."},
        {11.0, false, 3, "Ann solid."},           {10.9, false, 2, "Ann ahead."},
        {5.0, false, 1, "Ann edge."},             {2.5, false, 1, "Ann edge."},
        {2.0, false, 0, "Ann vs. Bob tie!"},      {2.0, true, 1, "Ann edge."},
        {0.0, true, 0, "Ann vs. Bob tie!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        int status = -9;
        std::string text;
        game.describeRaceInRegion(c.margin, "Ann", "Bob", status, text, c.final);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(text, c.text);
    }
}

TEST(GameQueries, FirstAndLastDayOfASevenDayTurn)
{
    TGameXml game;
    game.daysPerTurn = 7;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        game.dayIndex = day;
        game.markFirstDayOfTurn();
        EXPECT_EQ(game.isFirstDayOfTurn(), day == 0);
        EXPECT_EQ(game.firstDayOfTurn, day == 0);
        EXPECT_EQ(game.isLastDayOfTurn(), day == 6);
    }
    game.daysPerTurn = 1;
    game.dayIndex = 0;
    EXPECT_TRUE(game.isFirstDayOfTurn());
    EXPECT_TRUE(game.isLastDayOfTurn());
}

TEST(GameQueries, AdBanAndDaysToElection)
{
    TGameXml game;
    game.dates.election = EncodeDate(2031, 4, 14);
    game.dates.current = EncodeDate(2031, 4, 10) + 0.75;
    EXPECT_EQ(game.getDaysToElection(), 4);
    struct Case {
        int banDays;
        bool allowed;
    };
    const Case cases[] = {{-1, true}, {-2, false}, {3, true}, {4, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banDays);
        game.advertising.banDaysBeforeElection = c.banDays;
        EXPECT_EQ(game.areAdsAllowed(), c.allowed);
    }
    game.dates.current = game.dates.election;
    game.advertising.banDaysBeforeElection = 0;
    EXPECT_FALSE(game.areAdsAllowed());
}

TEST(GameQueries, PrimariesEndOnTheGeneralElectionStart)
{
    TGameXml game;
    game.switches.primaries = true;
    game.dates.generalElectionStart = EncodeDate(2031, 3, 3);
    game.dates.current = game.dates.generalElectionStart - 1;
    game.endPrimariesPhase();
    EXPECT_TRUE(game.switches.primaries);
    game.dates.current = game.dates.generalElectionStart;
    game.endPrimariesPhase();
    EXPECT_FALSE(game.switches.primaries);
}

TEST(GameQueries, TurnLengthFollowsThePrimaries)
{
    TGameXml game;
    game.dates.generalElectionStart = EncodeDate(2031, 3, 3);
    struct Case {
        bool primaries;
        int daysLeft;
        int daysPerTurn;
    };
    const Case cases[] = {{false, 30, 1}, {true, 30, 7}, {true, 7, 7}, {true, 3, 3}, {true, 0, 1}, {true, -2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysLeft);
        game.switches.primaries = c.primaries;
        game.dates.current = game.dates.generalElectionStart - c.daysLeft;
        game.setDaysPerTurn();
        EXPECT_EQ(game.getDaysPerTurn(), c.daysPerTurn);
    }
}

TEST(GameQueries, RandomScandalIssueDrawsAmongScandalIssuesOnly)
{
    TempFolder folder;
    const auto scenario = WriteScenario(
        folder, ValidScenarioXml(),
        ApplyEdits(ValidIssuesXml(), {{"<local_issue>1</local_issue>", "<scandals_apply>7</scandals_apply>"}}));
    const TGameXml game(scenario.get(), false);
    ScriptedRandom random({0, 1, 3});
    EXPECT_EQ(game.getRandomScandalIssue()->key, "i-tax");
    EXPECT_EQ(game.getRandomScandalIssue()->key, "i-rail");
    EXPECT_EQ(game.getRandomScandalIssue()->key, "i-rail");
}

TEST(GameQueries, PlayerColours)
{
    EXPECT_EQ(GetPlayerColor(1), 0x00FFFF);
    EXPECT_EQ(GetPlayerColor(2), 0x0080FF);
    EXPECT_EQ(GetPlayerColor(3), 0x0000FF);
    EXPECT_EQ(GetPlayerColor(4), 0xFF00FF);
    EXPECT_EQ(GetPlayerColor(0), 0xFFFFFF);
    EXPECT_EQ(GetPlayerColor(5), 0xFFFFFF);
}

TEST(GameQueries, NotYetBuiltOperationsRecordTheirName)
{
    TGameXml game;
    game.postMessage(nullptr, "hello", false);
    EXPECT_EQ(game.chooseCrusaderUnit(nullptr), nullptr);
    EXPECT_EQ(game.getIssueEffect(nullptr, nullptr, nullptr, nullptr, false), 0);
    const StringList expected = {"postMessage", "chooseCrusaderUnit", "getIssueEffect"};
    EXPECT_EQ(game.getPendingCalls(), expected);
}
