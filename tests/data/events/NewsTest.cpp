/*
 * Tests for TNewsBox, a list of stories that each have a player, an issue, days left, an effect,
 * text and flags. AdvanceDay ages stories and drops the ones that are due. SortAndTrim ranks
 * stories and cuts the list, using the game's initial headline and the spinners' strengths. The
 * other tests cover clamping an effect, copying with Assign, dropping one party's link with
 * ForgetParty, and a Load/Save round trip that links players and issues back by name.
 */
#include <gtest/gtest.h>

#include "data/Leader.h"
#include "data/events/News.h"
#include "support/CampaignFixture.h"

namespace {
// Collects story texts in box order so that one comparison checks both which stories remain and
// their order.
std::vector<std::string> texts(const TNewsBox& box)
{
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i)
        out.push_back(box.GetStory(i)->text);
    return out;
}
}  // namespace

TEST(NewsTest, AdvanceDayDropsOneDayAndExpiredStories)
{
    CampaignWorld world;
    TNewsBox box;
    // The arguments are player, issue, days, effect, text and flags.
    box.AddStory(world.pa, world.econ, 5, 1, "one-day", TNewsStory::kOneDay);
    box.AddStory(world.pa, world.econ, 1, 1, "last day", 0);
    box.AddStory(world.pa, world.econ, 1, 1, "also last", 0);
    box.AddStory(world.pa, world.econ, 3, 1, "stays", 0);
    // The one-day story goes even though it had 5 days, both 1-day stories expire, and the 3-day
    // story drops to 2.
    box.AdvanceDay();
    EXPECT_EQ(texts(box), std::vector<std::string>{"stays"});
    EXPECT_EQ(box.GetStory(0)->days, 2);
}

TEST(NewsTest, SortAndTrimKeepsTheLongestAndDropsTheHeadline)
{
    CampaignWorld world;
    world.game.initialHeadline = "Campaign begins";
    world.a->spinStrength = 2.9;
    world.b->spinStrength = 5.0;
    TNewsBox box;
    box.AddStory(world.pa, world.econ, 1, 1, "short", 0);
    box.AddStory(world.pa, world.econ, 4, 1, "weak spinner", 0);
    box.AddStory(world.pb, world.econ, 4, 1, "strong spinner", 0);
    box.AddStory(nullptr, nullptr, 4, 0, "no player", 0);
    box.AddStory(world.pa, world.econ, 2, 1, "middling", 0);
    // The two shortest stories are cut. Of the three 4-day stories, the one with no player comes
    // first, then the spinner with strength 5.0 ahead of the one with 2.9.
    box.SortAndTrim(&world.game);
    EXPECT_EQ(texts(box), (std::vector<std::string>{"no player", "strong spinner", "weak spinner"}));

    TNewsBox opening;
    opening.AddStory(nullptr, nullptr, 9, 0, "Campaign begins", 0);
    opening.AddStory(nullptr, nullptr, 9, 0, "Campaign begins", 0);
    opening.AddStory(world.pa, world.econ, 3, 1, "kept", 0);
    opening.AddStory(world.pa, world.econ, 3, 1, "trimmed first", 0);
    // Both copies of the initial headline are removed, and only one of the two 3-day stories is
    // expected to stay.
    opening.SortAndTrim(&world.game);
    EXPECT_EQ(texts(opening), std::vector<std::string>{"kept"});
}

TEST(NewsTest, ClampStoryEffect)
{
    CampaignWorld world;
    TNewsBox box;
    box.AddStory(world.pa, world.econ, 2, 3, "up", 0);
    box.AddStory(world.pa, world.econ, 2, -4, "down", 0);
    box.AddStory(world.pa, world.econ, 2, 1, "scandal", TNewsStory::kScandal);
    for (int i = 0; i < 3; ++i)
        box.ClampStoryEffect(i);
    EXPECT_EQ(box.GetStory(0)->effect, 1);
    EXPECT_EQ(box.GetStory(1)->effect, -1);
    EXPECT_EQ(box.GetStory(2)->effect, 0);
    // A story with 2 days and a clamped effect of -1 gives a weighted value of 2.
    EXPECT_EQ(box.GetStory(1)->GetWeightedValue(), 2);
}

TEST(NewsTest, SpinnableAssignForgetAndRecord)
{
    CampaignWorld world;
    TNewsBox box;
    box.AddStory(world.pa, nullptr, 2, 1, "no issue", 0);
    box.AddStory(world.pb, world.crime, 3, -1, "about b", TNewsStory::kScandal);
    // Without an issue a story cannot be spun. A scandal with an issue still can.
    EXPECT_FALSE(box.GetStory(0)->spinnable);
    EXPECT_TRUE(box.GetStory(1)->spinnable);

    TNewsBox copy;
    // Assign makes new story objects, so the pointers differ while player links stay the same.
    copy.Assign(box);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetStory(1), box.GetStory(1));
    EXPECT_EQ(copy.GetStory(1)->player, world.pb);

    StringList lines;
    box.Save(lines);
    TNewsBox loaded;
    // Load finds players and issues through the lists passed in, and a story with no issue stays
    // null.
    EXPECT_EQ(loaded.Load(lines, 0, world.Players(), world.game.issues), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.GetStory(1)->issue, world.crime);
    EXPECT_EQ(loaded.GetStory(1)->player, world.pb);
    EXPECT_EQ(loaded.GetStory(0)->issue, nullptr);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    // Only stories of the forgotten party lose their player and have their effect set to 0. The
    // other story keeps effect 1.
    copy.ForgetParty(world.pb);
    EXPECT_EQ(copy.GetStory(1)->player, nullptr);
    EXPECT_EQ(copy.GetStory(1)->effect, 0);
    EXPECT_EQ(copy.GetStory(0)->effect, 1);
}
