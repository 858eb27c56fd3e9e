/*
 * Tests for Theme, which keeps slots that each name an issue and an optional focus, counts
 * progress per issue, and turns that progress into levels and bonuses. Levels follow progress only
 * after RecalcLevels, so every check of a level or bonus comes after that call. The cases set
 * progress directly, advance slots, replace a slot's issue, and save and reload the theme as lines
 * of text against a CampaignWorld.
 */
#include <gtest/gtest.h>

#include "data/campaign/Theme.h"
#include "support/CampaignFixture.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

TEST(ThemeTest, ProgressMakesLevelsAndBonuses)
{
    CampaignWorld world;
    Theme theme(world.game.issues);
    theme.SetSlotIssue(world.econ, 0);
    struct Case {
        int progress;
        int level;
        int bonus;
        int slotProgress;
        int nextBonus;
    };
    // Four progress makes a level in these rows. For example, 7 gives level 1 with 3 left toward
    // the next, and 8 gives level 2 with 0 left. The next bonus is 1 at level 0 and 2 from level 1
    // on.
    const Case cases[] = {{0, 0, 0, 0, 1}, {3, 0, 0, 3, 1}, {4, 1, 1, 0, 2},
                          {7, 1, 1, 3, 2}, {8, 2, 2, 0, 2}};
    for (const Case& c : cases) {
        theme.SetIssueProgress(world.econ, c.progress);
        theme.RecalcLevels();
        EXPECT_EQ(theme.GetSlotLevel(0), c.level) << c.progress;
        EXPECT_EQ(theme.GetSlotBonus(0), c.bonus) << c.progress;
        EXPECT_EQ(theme.GetIssueBonus("econ"), c.bonus) << c.progress;
        EXPECT_EQ(theme.GetSlotProgress(0), c.slotProgress) << c.progress;
        EXPECT_EQ(theme.GetSlotNextBonus(0), c.nextBonus) << c.progress;
    }
    // Progress is 8 here, and the test expects advancing the slot not to raise it.
    theme.AdvanceSlot(0);
    EXPECT_EQ(theme.GetIssueProgress(world.econ), 8);
}

TEST(ThemeTest, SlotsAdvanceOnlyWhileTheIssueIsInTheTheme)
{
    CampaignWorld world;
    Theme theme(world.game.issues);
    // No issue has progress yet, and the later counts of 5 and 1 show this call added none.
    theme.AdvanceSlot(1);  // empty slot
    theme.SetSlotIssue(world.econ, 0);
    theme.SetSlotWho(world.pb, 0);
    for (int i = 0; i < 5; ++i)
        theme.AdvanceSlot(0);
    theme.RecalcLevels();
    EXPECT_TRUE(theme.IsIssueInTheme("econ"));
    // The match is on the key exactly, so a different string such as "The econ" is not found.
    EXPECT_FALSE(theme.IsIssueInTheme("The econ"));
    EXPECT_EQ(theme.GetWhoForIssue(world.econ), world.pb);

    // Replaced: the old issue keeps its bonus and stops advancing.
    theme.SetSlotIssue(world.health, 0);
    EXPECT_FALSE(theme.IsIssueInTheme("econ"));
    EXPECT_EQ(theme.GetIssueBonus("econ"), 1);
    // Only the slot's current issue moves: health goes to 1 and econ stays at 5.
    theme.AdvanceSlot(0);
    EXPECT_EQ(theme.GetIssueProgress(world.econ), 5);
    EXPECT_EQ(theme.GetIssueProgress(world.health), 1);

    // The recorder collects internal-error reports made while it exists. No slot holds crime, so
    // the lookup returns null and records one report under the method's caption.
    InternalErrorRecorder errors;
    EXPECT_EQ(theme.GetWhoForIssue(world.crime), nullptr);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "Theme::GetWhoForIssue");
    // The single scripted draw is 0, and health is the only issue in a slot, so it is picked.
    ScriptedRandom chance({0});
    EXPECT_EQ(theme.GetRandomSlotIssue(), world.health);
}

TEST(ThemeTest, RecordRoundTripsWithEmptySlotAndRefusesUnknownNames)
{
    CampaignWorld world;
    Theme theme(world.game.issues);
    theme.SetSlotIssue(world.econ, 0);
    theme.SetSlotWho(world.pa, 0);
    theme.SetSlotIssue(world.crime, 1);
    theme.SetSlotWho(world.pb, 1);
    theme.SetIssueProgress(world.crime, 6);
    theme.RecalcLevels();
    StringList lines;
    theme.Save(lines);
    // In the saved lines, index 5 is a slot's issue, index 7 is the unset third slot, and index 9
    // is a slot's focus, as the damage loop below also uses.
    EXPECT_EQ(lines[7], "NULL");  // the empty third slot
    Theme loaded;
    // Load returns the index just past the last line it read, so from 0 it returns the whole
    // list's size.
    EXPECT_EQ(loaded.Load(lines, 0, &world.game), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.GetSlotIssue(1), world.crime);
    EXPECT_EQ(loaded.GetSlotWho(1), world.pb);
    EXPECT_FALSE(loaded.IsSlotSet(2));
    // Crime progress 6 gives level 1, matching four progress per level.
    EXPECT_EQ(loaded.GetSlotLevel(1), 1);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    for (size_t line : {5u, 9u}) {  // a slot's issue, a slot's focus
        StringList damaged = lines;
        damaged[line] = "nobody";
        Theme refused;
        // A name the game does not know makes Load throw RecordError instead of leaving a null
        // link.
        EXPECT_THROW(refused.Load(damaged, 0, &world.game), RecordError) << line;
    }

    // A level of 3 or more from an edited file is reported and kept.
    InternalErrorRecorder errors;
    // Progress 13 gives level 3. This is one report, and the level is still stored.
    loaded.SetIssueProgress(world.crime, 13);
    loaded.RecalcLevels();
    EXPECT_EQ(loaded.GetIssueLevel(world.crime), 3);
    EXPECT_EQ(errors.Count(), 1u);
}
