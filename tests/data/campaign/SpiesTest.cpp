/*
 * Tests spies sent at players. Each spy starts with a 1 percent infiltration chance and takes its
 * cost per turn from the box, and each report attempt raises the chance before rolling against it
 * until infiltration succeeds. The box allows three spies per target, treats spies that are not
 * yet infiltrated as active, removes spies by index and saves to lines that load back. A damaged
 * record leaves the box as it was.
 */
#include <gtest/gtest.h>

#include "data/Leader.h"
#include "data/Player.h"
#include "data/campaign/Spies.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

namespace {

struct SpiesFixture : ::testing::Test {
    SpiesFixture()
    {
        // Three candidates of one party, each with a player of their own.
        TParty* party = game.AddParty("blue");
        a = game.PlayerOf(game.AddCandidate(party, "adams"));
        b = game.PlayerOf(game.AddCandidate(party, "baker"));
        c = game.PlayerOf(game.AddCandidate(party, "clark"));
    }
    // Makes the spy at the index infiltrated at once.
    static void infiltrate(SpiesBox& box, int index) { box.GetSpy(index)->infiltrated = true; }

    FakeGame game;
    TPlayer* a = nullptr;
    TPlayer* b = nullptr;
    TPlayer* c = nullptr;
};

}  // namespace

TEST_F(SpiesFixture, ChanceGrowsByTwoAndTheFiftiethAttemptSucceeds)
{
    // 5000 becomes the cost per turn of every spy this box adds.
    SpiesBox box(5000);
    ASSERT_EQ(box.AddSpy(a), 0);
    const TSpy* spy = box.GetSpy(0);
    EXPECT_EQ(spy->infiltrationChance, 1);
    EXPECT_EQ(spy->costPerTurn, 5000.0);
    EXPECT_EQ(spy->target, a);

    ScriptedRandom random;
    // kNo is taken as the highest draw. Starting from 1, the chance reads 2, 4, 6 and so on after
    // each failed attempt, and 98 after the 49th, with no report text.
    for (int attempt = 1; attempt <= 49; ++attempt) {
        random.Push(kNo);
        EXPECT_EQ(box.GetSpyReportText(0), "");
        EXPECT_EQ(spy->infiltrationChance, 2 * attempt);
    }
    EXPECT_EQ(spy->infiltrationChance, 98);
    EXPECT_FALSE(spy->infiltrated);
    random.Push(kNo);  // 100 percent succeeds even on the highest draw
    EXPECT_EQ(box.GetSpyReportText(0), "Our spy has infiltrated our opponent's headquarters!");
    EXPECT_EQ(spy->infiltrationChance, 100);
    EXPECT_TRUE(spy->infiltrated);
    EXPECT_EQ(spy->infiltrations, 1);
}

TEST_F(SpiesFixture, AttemptSucceedsBelowTheChance)
{
    struct Case {
        int startChance;
        int draw;
        bool success;
    };
    // The first attempt rolls 2 percent: draws 0..199 of 10000 succeed.
    const Case cases[] = {{1, 199, true}, {1, 200, false}, {2, 399, true}, {2, 400, false}, {120, kNo, true}};
    // A start of 2 rolls at 4 percent, and a start of 120 succeeds even on kNo.
    for (const Case& c : cases) {
        TSpy spy(10, a);
        spy.infiltrationChance = c.startChance;
        ScriptedRandom random({c.draw});
        // TryInfiltrate also records its result in infiltrated.
        EXPECT_EQ(spy.TryInfiltrate(), c.success) << c.startChance << " " << c.draw;
        EXPECT_EQ(spy.infiltrated, c.success);
    }
}

TEST_F(SpiesFixture, AtMostThreeSpiesOnOneTarget)
{
    // The limit of three per target counts infiltrated spies as well.
    SpiesBox box(100);
    EXPECT_EQ(box.AddSpy(a), 0);
    EXPECT_EQ(box.AddSpy(a), 1);
    infiltrate(box, 0);
    infiltrate(box, 1);
    EXPECT_EQ(box.AddSpy(a), 2);  // beside two infiltrated spies
    EXPECT_EQ(box.AddSpy(a), 3);  // refused: the result is the count
    EXPECT_EQ(box.getCount(), 3);
    EXPECT_EQ(box.CountSpiesOn(a), 3);
    EXPECT_EQ(box.AddSpy(b), 3);  // another target is still open
    EXPECT_EQ(box.CountSpiesOn(b), 1);
}

TEST_F(SpiesFixture, ActiveMeansNotYetInfiltrated)
{
    SpiesBox box(100);
    box.AddSpy(a);
    box.AddSpy(a);
    infiltrate(box, 0);
    // Spy 0 is infiltrated, so the active spy is spy 1.
    EXPECT_EQ(box.IndexOfActiveSpyOn(a), 1);
    EXPECT_TRUE(box.HasActiveSpyOn(a));
    infiltrate(box, 1);
    EXPECT_EQ(box.IndexOfActiveSpyOn(a), -1);
    EXPECT_FALSE(box.HasActiveSpyOn(a));
    EXPECT_FALSE(box.HasActiveSpy());
    // With every spy infiltrated, no spy has a report.
    EXPECT_EQ(box.GetLastSpyWithReport(), nullptr);

    SpiesBox mixed(100);
    mixed.AddSpy(a);
    mixed.AddSpy(b);
    mixed.AddSpy(c);
    infiltrate(mixed, 1);
    EXPECT_TRUE(mixed.HasActiveSpy());
    // The search runs from the end and skips infiltrated spies. Once spy 2's chance is -1, it is
    // skipped too, which leaves spy 0.
    EXPECT_EQ(mixed.GetLastSpyWithReport(), mixed.GetSpy(2));
    mixed.GetSpy(2)->infiltrationChance = -1;  // no report to show
    EXPECT_EQ(mixed.GetLastSpyWithReport(), mixed.GetSpy(0));
}

TEST_F(SpiesFixture, RemoveMovesTheRestUpAndIgnoresBadIndexes)
{
    SpiesBox box(100);
    box.AddSpy(a);
    box.AddSpy(b);
    // Kept so the next check can show that the same spy object moves up to index 0.
    const TSpy* second = box.GetSpy(1);
    box.RemoveSpy(0);
    EXPECT_EQ(box.getCount(), 1);
    EXPECT_EQ(box.GetSpy(0), second);

    // Nothing is pushed, so any draw would be counted by the check below.
    ScriptedRandom random;
    box.RemoveSpy(1);
    box.RemoveSpy(-1);
    EXPECT_EQ(box.getCount(), 1);
    EXPECT_EQ(box.GetSpy(1), nullptr);
    EXPECT_EQ(box.GetSpy(-1), nullptr);
    // A report for a missing index is empty and takes no draw.
    EXPECT_EQ(box.GetSpyReportText(3), "");
    EXPECT_EQ(random.Draws(), 0);
}

TEST_F(SpiesFixture, TwoSpiesSaveAsTwelveLinesAndLoadBack)
{
    SpiesBox box(2500);
    box.AddSpy(a);
    box.AddSpy(b);
    box.GetSpy(1)->infiltrated = true;
    box.GetSpy(1)->infiltrations = 1;
    box.GetSpy(1)->infiltrationChance = 14;
    StringList lines = {"x"};
    box.Save(lines);
    // A count line, then five lines per spy (target name, infiltrated, cost, infiltrations,
    // chance), then the box's cost: 1 + 2 × 5 + 1 = 12 lines after "x".
    EXPECT_EQ(lines, (StringList{"x", "2", "adams", "0", "2500", "0", "1", "baker", "1", "2500", "1", "14", "2500"}));

    SpiesBox loaded;
    // Reading starts at index 1, past "x", and Load returns 13, the index after the record.
    EXPECT_EQ(loaded.Load(lines, 1, &game), 13);
    ASSERT_EQ(loaded.getCount(), 2);
    EXPECT_EQ(loaded.getCostPerTurn(), 2500);
    EXPECT_EQ(loaded.GetSpy(0)->target, a);
    EXPECT_EQ(loaded.GetSpy(1)->target, b);
    EXPECT_TRUE(loaded.GetSpy(1)->infiltrated);
    EXPECT_EQ(loaded.GetSpy(1)->infiltrationChance, 14);
    EXPECT_EQ(loaded.GetSpy(1)->costPerTurn, 2500.0);
    StringList again = {"x"};
    loaded.Save(again);
    EXPECT_EQ(again, lines);
}

TEST_F(SpiesFixture, SpyWithoutTargetWritesNull)
{
    SpiesBox box(10);
    box.AddSpy(nullptr);
    StringList lines;
    box.Save(lines);
    // A spy with no target writes "NULL" as its name.
    EXPECT_EQ(lines[1], "NULL");

    // A name that matches no player's candidate leaves the spy without a target too.
    lines[1] = "nobody";
    SpiesBox loaded;
    loaded.Load(lines, 0, &game);
    EXPECT_EQ(loaded.GetSpy(0)->target, nullptr);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again[1], "NULL");
}

TEST_F(SpiesFixture, DamagedRecordIsRefusedAndLeavesTheBox)
{
    const StringList cases[] = {
        {"-1", "10"},                                      // negative count
        {"2", "adams", "0", "10", "0", "1", "10"},         // count beyond the lines left
        {"1", "adams", "none", "10", "0", "1", "10"},      // a word where a number stands
        {"1", "adams", "0", "10", "0", "1"},               // cut short before the cost
        {"1", "adams", "0", "ten", "0", "1", "10"},
    };
    // Each case starts from a box with one spy and a cost of 7, and a refused load must leave both
    // unchanged.
    for (const StringList& lines : cases) {
        SpiesBox box(7);
        box.AddSpy(a);
        EXPECT_THROW(box.Load(lines, 0, &game), RecordError);
        EXPECT_EQ(box.getCount(), 1);
        EXPECT_EQ(box.getCostPerTurn(), 7);
    }
}
