// The day's spin on today's stories (Command Points and spies), the chance a spin works, and the
// aging of the news that closes the step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/campaign/Spies.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with a human (pa) and two computer players (pb, pc), primaries off: one-day turns. Each
// candidate's committee is "AAA", "BBB", "CCC" and spins at strength 3 (1 point: 25 percent).
struct SpinGame {
    SpinGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        const char* abbreviations[] = {"AAA", "BBB", "CCC"};
        for (int i = 0; i < 3; ++i) {
            player(i)->leader->committeeAbbrev = abbreviations[i];
            player(i)->leader->spinStrength = 3.0;
        }
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    // One day with only the news box, the messages and the spin step; `setup` runs just before
    // the spin step, with today's box.
    void runDay(const std::function<void(TNewsBox&)>& setup = {}) const
    {
        game().setTurnStepObserver([&](const char* id, const char*) {
            const std::string step = id;
            if (step == "D10" && setup)
                setup(*game().getTodaysNews());
            return step == "B2" || step == "B5" || step == "D10";
        });
        game().nextPlayer();
        game().setTurnStepObserver({});
    }
    void addInfiltratedSpy(TPlayer* owner, TPlayer* target, bool infiltrated = true) const
    {
        const int k = owner->GetSpies()->AddSpy(target);
        owner->GetSpies()->GetSpy(k)->infiltrated = infiltrated;
    }
    std::unique_ptr<MiniGame> mini;
};


using Lines = std::vector<std::string>;

}  // namespace

TEST(Spinning, SpinsMoveTheStoryAndAreAnnouncedToEveryone)
{
    // Subject, effect and days before; the spins (player index -> points); the draws; the
    // effect and days after the spin and the day's aging; the public lines.
    struct Case {
        const char* name;
        int subject;
        int effect, days;
        std::vector<std::pair<int, int>> spins;
        std::vector<int> draws;
        int effectAfter, daysAfter;
        Lines everyone;
    };
    // The leading separator never opens an empty queue.
    const Lines aaaSpun = {"AAA successfully spun story \"Headline\"", ""};
    const Case cases[] = {
        // An own bad story shrinks: -1/3 -> 0/2, then a day of aging.
        {"own bad story", 0, -1, 3, {{0, 1}}, {kYes}, 0, 1, aaaSpun},
        // An own good story grows.
        {"own good story", 0, 1, 3, {{0, 1}}, {kYes}, 1, 3, aaaSpun},
        // The first rival always applies, the second only on its 20 percent draw.
        {"two rivals, second lucky", 0, 1, 5, {{1, 1}, {2, 1}}, {kNo, kYes, kNo, kYes, kYes}, -1, 4,
         {"BBB successfully spun story \"Headline\"", "CCC successfully spun story \"Headline\"", ""}},
        {"two rivals, second crowded out", 0, 1, 5, {{1, 1}, {2, 1}}, {kNo, kYes, kNo, kYes, kNo}, 0, 3,
         {"BBB successfully spun story \"Headline\"", ""}},
        // The relation roll, then a failed chance roll: nothing moves, nothing is said.
        {"failed chance", 1, 1, 3, {{0, 1}}, {kNo, kNo}, 1, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinGame spin;
        ScriptedRandom random(c.draws);
        TNewsStory* story = nullptr;
        spin.runDay([&](TNewsBox& box) {
            story = box.AddStory(spin.player(c.subject), spin.game().getIssue(0), c.days, c.effect, "Headline", 0);
            for (auto [who, points] : c.spins)
                spin.player(who)->AddSpin(story, points);
        });
        EXPECT_EQ(random.Left(), 0);
        TNewsBox* box = spin.game().getTodaysNews();
        ASSERT_EQ(box->GetCount(), 1);
        EXPECT_EQ(box->GetStory(0)->effect, c.effectAfter);
        EXPECT_EQ(box->GetStory(0)->days, c.daysAfter);
        EXPECT_FALSE(box->GetStory(0)->spinnable);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(spin.player(i)->turnMessages, c.everyone) << i;
            // The points are used up whether the spin worked or not.
            EXPECT_EQ(spin.player(i)->GetSpinCount(), 0) << i;
        }
    }
}

TEST(Spinning, OnlyAnotherPlayersStoryCostsRelationsOnTheSpinTimesTwentyRoll)
{
    for (const bool rivalStory : {true, false}) {
        SCOPED_TRACE(rivalStory);
        SpinGame spin;
        TPlayer* a = spin.player(0);
        TPlayer* b = spin.player(1);
        // The scenario's "VERY BAD" start is drawn and may already sit at the floor of 1.
        spin.game().setRelationsBoth(a->leader, b->leader, 50);
        const int aToB = a->leader->relations->GetRelation(b);
        const int bToA = b->leader->relations->GetRelation(a);
        // A rival story draws the relation roll (2 points: 40 percent, 3999 succeeds) first.
        ScriptedRandom random(rivalStory ? std::vector<int>{3999, kNo} : std::vector<int>{kNo});
        spin.runDay([&](TNewsBox& box) {
            a->AddSpin(box.AddStory(rivalStory ? b : a, spin.game().getIssue(0), 3, 0, "Headline", 0), 2);
        });
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(a->leader->relations->GetRelation(b), aToB - (rivalStory ? 1 : 0));
        EXPECT_EQ(b->leader->relations->GetRelation(a), bToA - (rivalStory ? 1 : 0));
    }
}

TEST(Spinning, InfiltratedSpiesSpinAtTheSettingsChanceWithTheirOwnThreshold)
{
    SpinGame spin;
    TPlayer* a = spin.player(0);
    TPlayer* b = spin.player(1);
    TPlayer* c = spin.player(2);
    spin.addInfiltratedSpy(b, c);
    // a's rival spin applies first; b's spy still applies without the crowd roll (threshold 2).
    ScriptedRandom random({kNo, kYes, kYes});
    spin.runDay([&](TNewsBox& box) { a->AddSpin(box.AddStory(c, spin.game().getIssue(0), 5, 1, "Headline", 0), 1); });
    EXPECT_EQ(random.Left(), 0);
    const TNewsStory* story = spin.game().getTodaysNews()->GetStory(0);
    EXPECT_EQ(story->effect, -1);
    EXPECT_EQ(story->days, 4);
    const Lines everyone = {"AAA successfully spun story \"Headline\"", "BBB successfully spun story \"Headline\"",
                            ""};
    EXPECT_EQ(a->turnMessages, everyone);
    EXPECT_EQ(c->turnMessages, everyone);
    const Lines forB = {"AAA successfully spun story \"Headline\"", "Our spy has helped us successfully spin!",
                        "BBB successfully spun story \"Headline\"", ""};
    EXPECT_EQ(b->turnMessages, forB);
}

TEST(Spinning, SpiesThatDidNotHelpReportTheirFailureToTheirPlayerOnly)
{
    struct Case {
        int spies;
        const char* line;
    };
    const Case cases[] = {{1, "Our spy's spin attempts for story \"Headline\" were unsuccessful."},
                          {2, "Our spies' spin attempts for story \"Headline\" were unsuccessful."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spies);
        SpinGame spin;
        TPlayer* a = spin.player(0);
        spin.addInfiltratedSpy(a, spin.player(1));
        // A second spy, still working its way in on another player, rolls nothing.
        if (c.spies == 2)
            spin.addInfiltratedSpy(a, spin.player(2), false);
        ScriptedRandom random({kNo});
        spin.runDay([&](TNewsBox& box) { box.AddStory(spin.player(1), spin.game().getIssue(0), 3, 0, "Headline", 0); });
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(a->turnMessages, Lines{c.line});
        EXPECT_TRUE(spin.player(1)->turnMessages.empty());
        EXPECT_EQ(spin.game().getTodaysNews()->GetStory(0)->effect, 0);
    }
}

TEST(Spinning, AnOrdinaryStoryIsSpinnableOneDayAndANationalScandalUntilItExhaustsItself)
{
    SpinGame spin;
    // Day 1: the scandal survives its exhaustion roll; day 2 it exhausts (announced once);
    // day 3 draws nothing.
    ScriptedRandom random({kNo, kYes});
    spin.runDay([&](TNewsBox& box) {
        box.AddStory(spin.player(1), spin.game().getIssue(0), 9, -1, "Scandal", TNewsStory::kScandal);
        box.AddStory(spin.player(1), spin.game().getIssue(0), 9, 1, "Ordinary", 0);
    });
    TNewsBox* box = spin.game().getTodaysNews();
    EXPECT_TRUE(box->GetStory(0)->spinnable);
    EXPECT_FALSE(box->GetStory(1)->spinnable);
    spin.runDay();
    EXPECT_FALSE(box->GetStory(0)->spinnable);
    const std::string exhausted = "The " + spin.player(1)->leader->party->name +
                                  " scandal has exhausted itself - no more spinning on this story.";
    EXPECT_EQ(spin.player(0)->turnMessages, Lines{exhausted});
    spin.runDay();
    EXPECT_EQ(random.Left(), 0);
    EXPECT_TRUE(spin.player(0)->turnMessages.empty());
}

TEST(Spinning, TheStepAgesTheNews)
{
    SpinGame spin;
    // Added after the first day's spin step: on the news for three days in all.
    spin.runDay();
    TNewsBox* box = spin.game().getTodaysNews();
    box->AddStory(spin.player(0), spin.game().getIssue(0), 3, 0, "three days", 0);
    box->AddStory(spin.player(0), spin.game().getIssue(0), 5, 0, "one-day report", TNewsStory::kOneDay);
    // A successful own spin on a good 1-day story adds a day.
    ScriptedRandom random({kYes});
    spin.runDay([&](TNewsBox& today) {
        spin.player(0)->AddSpin(today.AddStory(spin.player(0), spin.game().getIssue(0), 1, 1, "spun", 0), 1);
    });
    EXPECT_EQ(random.Left(), 0);
    auto texts = [&] {
        Lines out;
        for (int i = 0; i < box->GetCount(); ++i)
            out.push_back(box->GetStory(i)->text);
        return out;
    };
    EXPECT_EQ(texts(), (Lines{"three days", "spun"}));
    spin.runDay();
    EXPECT_EQ(texts(), Lines{"three days"});
    spin.runDay();
    EXPECT_TRUE(texts().empty());
}

TEST(Spinning, SpinChanceFollowsPointsStrengthAndSpiesOnTheSubject)
{
    struct Case {
        const char* name;
        int points;
        double strength;
        int subject;
        int spyTarget;  // -1: no spy
        int chance;
    };
    const Case cases[] = {
        {"1 point at strength 3", 1, 3.0, 1, -1, 25},
        {"1 point at strength 1", 1, 1.0, 1, -1, 0},
        {"5 points at strength 5", 5, 5.0, 1, -1, 100},
        {"a spy on the subject", 0, 3.0, 1, 1, 10},
        {"a spy on another player", 0, 3.0, 1, 2, 0},
        {"1 point and a spy", 1, 3.0, 1, 1, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinGame spin;
        TPlayer* a = spin.player(0);
        a->leader->spinStrength = c.strength;
        if (c.spyTarget >= 0)
            spin.addInfiltratedSpy(a, spin.player(c.spyTarget), false);
        TNewsStory story;
        story.player = spin.player(c.subject);
        a->AddSpin(&story, c.points);
        EXPECT_EQ(spin.game().getSpinChance(a, &story), c.chance);
        a->SetSpin(&story, 0);
    }
}
