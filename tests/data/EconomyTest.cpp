/*
 * Exercises TEconomy, a level that drifts toward weighted targets given as {level, weight, speed}.
 * On each AdvanceDay with targets, one draw picks a target by running sum of weights, and a second
 * draw decides whether the level steps toward it. ScriptedRandom supplies the draws in order and
 * counts them, so each test fixes which target is chosen and whether a step happens. Reaching a
 * target removes it together with its weight. The tests also round-trip the saved record, and
 * check that a damaged record throws RecordError and leaves the existing state untouched.
 */
#include <gtest/gtest.h>

#include "data/Economy.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

namespace {

// A raw draw that fails every percent chance below 100.
constexpr int kNoStep = 9999;

// Builds an economy with no parent and adds the targets in order, so their indices follow the
// list, then sets the starting level.
TEconomy economyWith(std::initializer_list<TEconomyTarget> targets, int level)
{
    TEconomy economy(nullptr);
    for (const TEconomyTarget& target : targets)
        economy.AddTarget(target);
    economy.SetLevel(level);
    return economy;
}

}  // namespace

TEST(Economy, NewEconomyAndSpeedWords)
{
    TEconomy economy(nullptr);
    EXPECT_EQ(economy.getLevel(), 3);
    EXPECT_EQ(economy.getStep(), 0);
    EXPECT_EQ(economy.getTotalWeight(), 0);
    EXPECT_EQ(economy.getTargetCount(), 0);
    EXPECT_EQ(economy.GetCurrentTarget(), nullptr);
    // AddTarget returns the new target's index. The second field of a target is its weight, so 2 +
    // 3 gives a total weight of 5.
    EXPECT_EQ(economy.AddTarget({5, 2, 1}), 0);
    EXPECT_EQ(economy.AddTarget({1, 3, 2}), 1);
    EXPECT_EQ(economy.getTotalWeight(), 5);

    struct Case {
        const char* word;
        int speed;
    };
    // Speed words match regardless of case, and unknown or empty words give 0.
    for (const Case& c : {Case{"slow", 1}, Case{"Normal", 2}, Case{"FAST", 3}, Case{"quick", 0}, Case{"", 0}})
        EXPECT_EQ(TEconomy::EconomySpeedFromString(c.word), c.speed) << c.word;
}

TEST(Economy, TargetIsTheFirstWhoseRunningSumReachesTheDraw)
{
    struct Case {
        int draw;
        int expected;
    };
    // The weights are 0 and 5. Draw 0 is reached by the first running sum (0 >= 0). Draws 1 and 4
    // pass it and are reached by 0 + 5 = 5.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 1}}) {
        SCOPED_TRACE(c.draw);
        TEconomy economy = economyWith({{5, 0, 2}, {1, 5, 2}}, 3);
        ScriptedRandom random({c.draw, kNoStep});
        economy.AdvanceDay();
        EXPECT_EQ(economy.getCurrentTargetIndex(), c.expected);
        // One draw picks the target and a second decides the step, and kNoStep keeps the level at
        // 3.
        EXPECT_EQ(random.Draws(), 2);
        EXPECT_EQ(economy.getLevel(), 3);
    }
}

TEST(Economy, NothingHappensWithoutTargets)
{
    TEconomy economy(nullptr);
    ScriptedRandom random;
    economy.AdvanceDay();
    // With no targets, AdvanceDay makes no draws at all.
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(economy.getLevel(), 3);
}

TEST(Economy, LevelAtItsOnlyTargetKeepsItAndDrawsNoMore)
{
    TEconomy economy = economyWith({{3, 5, 2}}, 3);
    // Draw 2 picks the only target (running sum 5 >= 2). The level already equals that target's
    // level 3, so later days draw nothing and the target stays in the list.
    ScriptedRandom random({2});
    for (int day = 0; day < 10; ++day)
        economy.AdvanceDay();
    EXPECT_EQ(random.Draws(), 1);
    EXPECT_EQ(economy.getCurrentTargetIndex(), 0);
    EXPECT_EQ(economy.getTargetCount(), 1);
    EXPECT_EQ(economy.getLevel(), 3);
}

TEST(Economy, OnlyTheLowestOfTenThousandDrawsMakesAStep)
{
    TEconomy economy = economyWith({{6, 1, 2}}, 3);
    // The draws in order: 0 picks the target, then 1, 9999 and 0 are the step draws of three days.
    // Only 0 moves the level toward target level 6.
    ScriptedRandom random({0, 1, kNoStep, 0});
    economy.AdvanceDay();  // target chosen, draw 1: no step
    economy.AdvanceDay();  // draw 9999: no step
    EXPECT_EQ(economy.getLevel(), 3);
    economy.AdvanceDay();  // draw 0: one step up
    EXPECT_EQ(economy.getLevel(), 4);
    // The step counter is back at 0 after a step.
    EXPECT_EQ(economy.getStep(), 0);
    EXPECT_EQ(economy.getCurrentTargetIndex(), 0);
    EXPECT_EQ(random.Left(), 0);
}

TEST(Economy, ReachedTargetLeavesWithItsWeight)
{
    TEconomy economy = economyWith({{2, 2, 1}, {7, 3, 3}}, 3);
    ScriptedRandom random({0, 0});
    economy.AdvanceDay();  // the first target (running sum 2 >= 0), one step down reaches it
    EXPECT_EQ(economy.getLevel(), 2);
    // Reaching level 2 removes that target, so there is no current target and one target is left.
    // Its weight 2 leaves the total: 5 - 2 = 3.
    EXPECT_EQ(economy.getCurrentTargetIndex(), -1);
    EXPECT_EQ(economy.getTargetCount(), 1);
    EXPECT_EQ(economy.getTotalWeight(), 3);
    EXPECT_EQ(economy.GetTarget(0)->level, 7);

    random.Push(2);  // the next day draws among the targets left: RandomInt(3)
    random.Push(kNoStep);
    economy.AdvanceDay();
    EXPECT_EQ(economy.getCurrentTargetIndex(), 0);
    EXPECT_EQ(economy.getLevel(), 2);
}

TEST(Economy, SavedCurrentTargetComesBackCurrent)
{
    TEconomy economy = economyWith({{5, 4, 1}, {1, 6, 3}}, 2);
    {
        // Draw 7 passes the first running sum 4 and is reached by 4 + 6 = 10, which picks index 1.
        ScriptedRandom random({7, kNoStep});
        economy.AdvanceDay();
    }
    ASSERT_EQ(economy.getCurrentTargetIndex(), 1);
    StringList lines;
    economy.Save(lines);
    // The record reads: a leading 0 (no step made yet), total weight 10, target count 2,
    // level/weight/speed for each target, current index 1, and level 2.
    EXPECT_EQ(lines, (StringList{"0", "10", "2", "5", "4", "1", "1", "6", "3", "1", "2"}));

    TEconomy loaded(nullptr);
    // Load returns the index of the line after the record, here the full 11.
    EXPECT_EQ(loaded.Load(lines, 0), 11);
    EXPECT_EQ(loaded.getCurrentTargetIndex(), 1);
    EXPECT_EQ(loaded.GetCurrentTarget()->level, 1);
    EXPECT_EQ(loaded.GetCurrentTarget()->speed, 3);
    EXPECT_EQ(loaded.getTotalWeight(), 10);
    EXPECT_EQ(loaded.getLevel(), 2);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    TEconomy empty(nullptr);
    StringList none;
    empty.Save(none);
    // An empty economy writes zero weight and count, index -1 and the default level 3.
    EXPECT_EQ(none, (StringList{"0", "0", "0", "-1", "3"}));
}

TEST(Economy, DamagedRecordIsRefusedAndLeavesTheEconomy)
{
    // Each record fails one check: an index outside -1 to count-1, a negative or too-large count,
    // a word in a number's place, or a missing final level line.
    const StringList cases[] = {
        {"0", "5", "1", "4", "5", "2", "1", "3"},   // current index beyond the list
        {"0", "5", "1", "4", "5", "2", "-2", "3"},  // current index below -1
        {"0", "0", "0", "0", "3"},                  // current index in an empty list
        {"0", "5", "-1", "-1", "3"},                // negative count
        {"0", "5", "40", "4", "5", "2", "-1", "3"}, // count beyond the lines left
        {"0", "five", "0", "-1", "3"},              // a word where a number stands
        {"0", "5", "1", "4", "5", "2", "-1"},       // cut short
    };
    for (const StringList& lines : cases) {
        TEconomy economy = economyWith({{9, 1, 1}}, 6);
        // A refused load leaves the earlier level, target and weight in place.
        EXPECT_THROW(economy.Load(lines, 0), RecordError);
        EXPECT_EQ(economy.getLevel(), 6);
        EXPECT_EQ(economy.getTargetCount(), 1);
        EXPECT_EQ(economy.getTotalWeight(), 1);
    }
}
