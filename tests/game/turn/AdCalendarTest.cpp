// Days left to election day and to the end of advertising, from today or from a given date.

#include <gtest/gtest.h>

#include <string>

#include "game/MiniGame.h"
#include "game/GameXml.h"

TEST(AdCalendar, DaysLeftForAdsStopAtTheBan)
{
    MiniGame mini;
    TGameXml& game = *mini.game;
    game.dates.start = 10.0;
    game.dates.election = 100.0;
    game.dates.current = 90.0;
    struct Case {
        int banDays;
        int leftToday;
        int leftFromStart;
        int leftFromDay50;
    };
    // -1 (never banned) and -2 (banned from the start) take nothing off.
    const Case cases[] = {
        {2, 8, 88, 48},
        {0, 10, 90, 50},
        {-1, 10, 90, 50},
        {-2, 10, 90, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ban days " + std::to_string(c.banDays));
        game.advertising.banDaysBeforeElection = c.banDays;
        EXPECT_EQ(game.getDaysToElection(), 10);
        EXPECT_EQ(game.getDaysLeftForAds(), c.leftToday);
        // No date: counted from the campaign's start.
        EXPECT_EQ(game.getDaysLeftForAdsFrom(0.0), c.leftFromStart);
        EXPECT_EQ(game.getDaysLeftForAdsFrom(50.0), c.leftFromDay50);
    }
}

TEST(AdCalendar, DaysToElectionFromADate)
{
    MiniGame mini;
    TGameXml& game = *mini.game;
    game.dates.start = 10.0;
    game.dates.election = 100.75;
    game.dates.current = 90.0;
    EXPECT_EQ(game.daysToElectionFrom(0.0), 90);
    // A time of day on the start does not count; a date in its first day counts as none.
    game.dates.start = 10.5;
    EXPECT_EQ(game.daysToElectionFrom(0.4), 90);
    EXPECT_EQ(game.daysToElectionFrom(60.0), 40);
    EXPECT_EQ(game.daysToElectionFrom(100.0), 0);
    EXPECT_EQ(game.daysToElectionFrom(103.0), -3);
}
