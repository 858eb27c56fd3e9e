/*
 * Tests campaign activities and the pieces around them. They cover type names and the flags
 * SetType sets, the news-chance and power arithmetic, copying, and the line record with icon
 * pixels and links saved by key. They also cover PrepareActivity, placing activities in a dated
 * schedule, PolicySpeechesBox availability and the ActivitySchedule list operations. Each record
 * test runs the same order: Save, Load, ResolveLinks against the game and nation, then Save again,
 * which must give identical lines. Loaded links hold only saved keys and stay null until
 * ResolveLinks runs.
 */
#include <gtest/gtest.h>

#include "data/campaign/Activity.h"
#include "data/Issue.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/campaign/Theme.h"
#include "support/CampaignFixture.h"
#include "util/Errors.h"
#include "util/LineRecord.h"

TEST(ActivityTest, TypeFromNameLowerCasesAndFallsBackToCustom)
{
    // Names are matched without regard to case, so "Barn_Storming" and "ISSUE_KNOWLEDGE" still
    // map; an unknown name such as "picnic" gives 8, the same as "custom".
    const std::pair<const char*, int> cases[] = {{"Barn_Storming", 0}, {"fundraiser", 1}, {"ISSUE_KNOWLEDGE", 2},
                                                 {"policy_speech", 3}, {"debate_prep", 4}, {"develop_campaign", 5},
                                                 {"convention", 6},    {"rest", 7},        {"custom", 8},
                                                 {"picnic", 8}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(TActivity::TypeFromName(name), type) << name;
}

TEST(ActivityTest, ConventionIsNeitherReservedNorEditable)
{
    TActivity activity;
    // Type 6 clears both reserved and editable, while type 7 sets both.
    activity.SetType(6);
    EXPECT_FALSE(activity.reserved);
    EXPECT_FALSE(activity.editable);
    activity.SetType(7);
    EXPECT_TRUE(activity.reserved);
    EXPECT_TRUE(activity.editable);
}

TEST(ActivityTest, ChanceOfNewsIsHeldWithinPercent)
{
    TActivity activity;
    activity.howWellKnownInput = 5;
    activity.commandStrengthInput = 4;
    activity.chanceOfNationalNews = 30;
    activity.newsFlag = true;
    // Inputs 5 and 4 with news 30 and the flag give 95; inputs 1, 1, news 0 and no flag give 0;
    // raising how-well-known to 20 gives exactly 100, so the result stays within 0 to 100.
    EXPECT_EQ(activity.ChanceOfNews(), 95);
    activity.howWellKnownInput = 1;
    activity.commandStrengthInput = 1;
    activity.chanceOfNationalNews = 0;
    activity.newsFlag = false;
    EXPECT_EQ(activity.ChanceOfNews(), 0);
    activity.howWellKnownInput = 20;
    activity.newsFlag = true;
    EXPECT_EQ(activity.ChanceOfNews(), 100);
}

TEST(ActivityTest, AttackBonusCountsOnlyForAnotherPlayer)
{
    CampaignWorld world;
    TActivity activity;
    activity.basePower = 4;
    activity.themeBonus = 1;
    activity.charismaInput = 2;
    activity.attackPowerBonus = 10;
    activity.aimedAt = world.pa;
    // The activity is aimed at the player asked about, so no attack bonus applies: 4 + 1 + 2 = 7;
    // for pb the 10 is added, giving 17.
    EXPECT_EQ(activity.TotalPower(world.pa), 7);
    EXPECT_EQ(activity.TotalPower(world.pb), 17);
}

TEST(ActivityTest, CopyKeepsItsPictureAfterTheTemplateGoes)
{
    CampaignWorld world;
    TActivity copy;
    // picturePath and savedUnitName are set before CopyFrom and must keep their values through it.
    copy.picturePath = "mine.bmp";
    copy.savedUnitName = "kept";
    {
        TActivity original;
        original.icon = Bitmap(2, 2, 0x123456);
        original.picturePath = "template.bmp";
        original.savedUnitName = "N1";
        original.name = "Rally";
        original.SetType(0);
        original.basePower = 3;
        original.issue = world.econ;
        original.unit = world.n1;
        copy.CopyFrom(original);
    }
    // The template was destroyed at the end of the inner scope, yet the copy's icon still compares
    // equal to it.
    EXPECT_EQ(copy.icon, Bitmap(2, 2, 0x123456));
    EXPECT_EQ(copy.name, "Rally");
    EXPECT_EQ(copy.basePower, 3);
    EXPECT_EQ(copy.issue, world.econ);
    EXPECT_EQ(copy.unit, world.n1);
    EXPECT_EQ(copy.picturePath, "mine.bmp");
    EXPECT_EQ(copy.savedUnitName, "kept");
}

TEST(ActivityTest, RecordKeepsIconPixelsAndResolvesLinks)
{
    CampaignWorld world;
    TActivity activity;
    activity.icon = Bitmap(32, 32, 0);
    activity.icon.SetPixel(3, 0, 0x0A0B0C);
    activity.energyPoints = 15;
    activity.cost = 2500;
    activity.issue = world.econ;
    activity.aimedAt = world.pb;
    activity.unit = world.n2;
    activity.date = 46000.7;
    activity.issueEffect = -2;
    StringList lines;
    activity.Save(lines);
    // Layout: four leading lines, with lines[2] and lines[3] holding width and height 32. Then
    // come 32 × 32 = 1024 pixel lines with x varying fastest, so pixel (3,0) sits at 4 + 3. Then
    // come 25 field lines.
    ASSERT_EQ(lines.size(), 4u + 1024u + 25u);
    EXPECT_EQ(lines[2], "32");
    EXPECT_EQ(lines[3], "32");
    EXPECT_EQ(lines[4 + 3], std::to_string(0x0A0B0C));
    EXPECT_EQ(lines[4 + 1024], "15");  // energy points follow the pixels
    // The issue is stored by its key, 15 lines after the pixels.
    EXPECT_EQ(lines[4 + 1024 + 15], "econ");  // the issue by key

    TActivity loaded;
    EXPECT_EQ(loaded.Load(lines, 0), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.icon.GetPixel(3, 0), 0x0A0B0C);
    // Straight after Load, only savedIssueId holds the key; issue stays null until ResolveLinks
    // fills issue, aimedAt and unit.
    EXPECT_EQ(loaded.issue, nullptr);
    EXPECT_EQ(loaded.savedIssueId, "econ");
    loaded.ResolveLinks(&world.game, world.nation.get());
    EXPECT_EQ(loaded.issue, world.econ);
    EXPECT_EQ(loaded.aimedAt, world.pb);
    EXPECT_EQ(loaded.unit, world.n2);
    // The saved 46000.7 comes back as 46000.0, so only the whole day survives the record.
    EXPECT_EQ(loaded.date, 46000.0);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    // An activity with no links must save, load and resolve to null links without throwing.
    TActivity empty;
    StringList emptyLines;
    empty.Save(emptyLines);
    TActivity back;
    back.Load(emptyLines, 0);
    back.ResolveLinks(&world.game, world.nation.get());
    EXPECT_EQ(back.issue, nullptr);
    EXPECT_EQ(back.aimedAt, nullptr);
    EXPECT_EQ(back.unit, nullptr);
}

TEST(ActivityTest, OversizedIconIsRefusedBeforeAllocating)
{
    TActivity activity;
    StringList lines;
    activity.Save(lines);
    // A width and height of 100000 each must be refused, and so must a width of -1 with a height
    // of 0.
    lines[2] = "100000";
    lines[3] = "100000";
    TActivity loaded;
    EXPECT_THROW(loaded.Load(lines, 0), RecordError);
    lines[2] = "-1";
    lines[3] = "0";
    EXPECT_THROW(loaded.Load(lines, 0), RecordError);
}

// Fixture: fixed player stats go into ActivityPreparation; econ is put in theme slot 0 with
// progress 4 before RecalcLevels; the speeches box starts without insight; the game's issueEffect
// returns 2.
struct PreparationTest : ::testing::Test {
    CampaignWorld world;
    Theme theme{world.game.issues};
    PolicySpeechesBox speeches{world.game.issues};
    ActivityPreparation inputs;

    void SetUp() override
    {
        inputs.game = &world.game;
        inputs.player = world.pa;
        inputs.organisation = 6;
        inputs.howWellKnown = 4;
        inputs.commandStrength = 3.9;
        inputs.charisma = 5;
        inputs.theme = &theme;
        inputs.speeches = &speeches;
        world.game.issueEffect = 2;
        theme.SetSlotIssue(world.econ, 0);
        theme.SetIssueProgress(world.econ, 4);
        theme.RecalcLevels();
    }
};

TEST_F(PreparationTest, BarnstormingTakesCharismaAndNoIssueEffect)
{
    TActivity activity;
    activity.SetType(0);
    activity.issue = world.econ;
    activity.aimedAt = world.pb;
    PrepareActivity(activity, inputs);
    EXPECT_EQ(activity.organisationInput, 6);
    EXPECT_EQ(activity.howWellKnownInput, 4);
    // commandStrength 3.9 arrives as 3 and charisma 5 gives charismaInput 2; econ in the theme
    // gives themeBonus 1; barnstorming makes no issue-effect call, so issueEffect stays 0.
    EXPECT_EQ(activity.commandStrengthInput, 3);
    EXPECT_EQ(activity.charismaInput, 2);
    EXPECT_EQ(activity.themeBonus, 1);
    EXPECT_EQ(activity.insightBonus, 0);
    EXPECT_EQ(activity.issueEffect, 0);
    EXPECT_TRUE(world.game.issueEffectCalls.empty());
}

TEST_F(PreparationTest, SpeechTakesThemeInsightAndIssueEffect)
{
    TActivity activity;
    activity.SetType(3);
    activity.issue = world.econ;
    activity.aimedAt = world.pb;
    activity.unit = world.n1;
    speeches.insight = true;
    inputs.runningMate = true;
    PrepareActivity(activity, inputs);
    // A speech takes no charisma. The insight in the speeches box gives 5. The single issue-effect
    // call passes the player, the rival aimed at, the unit, the issue and the running-mate flag,
    // and its result 2 becomes issueEffect.
    EXPECT_EQ(activity.charismaInput, 0);
    EXPECT_EQ(activity.themeBonus, 1);
    EXPECT_EQ(activity.insightBonus, 5);
    EXPECT_EQ(activity.issueEffect, 2);
    ASSERT_EQ(world.game.issueEffectCalls.size(), 1u);
    const auto& call = world.game.issueEffectCalls[0];
    EXPECT_EQ(call.player, world.pa);
    EXPECT_EQ(call.rival, world.pb);
    EXPECT_EQ(call.unit, world.n1);
    EXPECT_EQ(call.issue, world.econ);
    EXPECT_TRUE(call.runningMate);

    // An issue out of the theme gives no theme bonus, though it keeps its own.
    TActivity other;
    other.SetType(3);
    other.issue = world.health;
    PrepareActivity(other, inputs);
    // health is not in the theme slot, so themeBonus drops to 0.
    EXPECT_EQ(other.themeBonus, 0);
}

TEST(ScheduleTest, PlacesAtTheFirstFreeDay)
{
    std::vector<std::unique_ptr<TActivity>> schedule;
    const TDateTime today = 100.0;
    auto dated = [](TDateTime date) {
        auto activity = std::make_unique<TActivity>();
        activity->date = date;
        return activity;
    };
    schedule.push_back(dated(100));
    schedule.push_back(dated(102));  // day 101 is free
    // With days 100 and 102 taken and today at 100, the first new activity takes day 101 and index
    // 1, keeping date order; the next goes past 102, to day 103 at index 3.
    EXPECT_EQ(PlaceInSchedule(schedule, std::make_unique<TActivity>(), today), 1);
    EXPECT_EQ(schedule[1]->date, 101.0);
    EXPECT_EQ(PlaceInSchedule(schedule, std::make_unique<TActivity>(), today), 3);
    EXPECT_EQ(schedule[3]->date, 103.0);
    std::vector<std::unique_ptr<TActivity>> empty;
    // An empty schedule takes the activity at today, at index 0.
    EXPECT_EQ(PlaceInSchedule(empty, std::make_unique<TActivity>(), today), 0);
    EXPECT_EQ(empty[0]->date, 100.0);
}

TEST(PolicySpeechesBoxTest, UsesAndFreesSpeechesByIssue)
{
    CampaignWorld world;
    PolicySpeechesBox box(world.game.issues);
    // LastAvailable gives the last issue in box order that is still available: crime while all
    // are, health once crime is used, and null once none are.
    EXPECT_EQ(box.LastAvailable(), world.crime);
    box.SetAvailable(world.crime, false);
    EXPECT_EQ(box.LastAvailable(), world.health);
    EXPECT_FALSE(box.IsAvailable("crime"));
    EXPECT_TRUE(box.IsAvailable("econ"));
    // IsAvailable matches by issue key, so "The econ" is not found.
    EXPECT_FALSE(box.IsAvailable("The econ"));  // by key, not display name
    box.SetAvailable(world.econ, false);
    box.SetAvailable(world.health, false);
    EXPECT_FALSE(box.AnyAvailable());
    EXPECT_EQ(box.LastAvailable(), nullptr);
    box.ResetAll();
    EXPECT_TRUE(box.AnyAvailable());
}

TEST(PolicySpeechesBoxTest, RecordKeepsOrderAndFlag)
{
    CampaignWorld world;
    PolicySpeechesBox box(world.game.issues);
    box.SetAvailable(world.health, false);
    box.insight = true;
    StringList lines;
    box.Save(lines);
    // Layout: the count 3, then each issue's availability followed by its key in box order, then
    // the insight flag last, 8 lines in all.
    EXPECT_EQ(lines, (StringList{"3", "1", "econ", "0", "health", "1", "crime", "1"}));
    PolicySpeechesBox loaded;
    EXPECT_EQ(loaded.Load(lines, 0, &world.game), 8);
    EXPECT_EQ(loaded.GetIssue(1), world.health);
    EXPECT_TRUE(loaded.insight);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);
}

TEST(ScheduleTest, OperationsAndRemovalOfAnAimedAtPlayer)
{
    CampaignWorld world;
    ActivitySchedule schedule;
    // Each activity carries health and n1 as well as its target, so every link has a key to save.
    auto named = [&](const char* name, TPlayer* aimedAt) {
        auto activity = std::make_unique<TActivity>();
        activity->name = name;
        activity->aimedAt = aimedAt;
        activity->issue = world.health;
        activity->unit = world.n1;
        return activity;
    };
    schedule.AddActivity(named("Rally", world.pa));
    schedule.AddActivity(named("Attack", world.pb));
    // Inserting at 0 puts "Speech" first and returns 0; an index of 9, past the end, appends and
    // returns 3.
    EXPECT_EQ(schedule.InsertActivity(0, named("Speech", world.pa)), 0);
    EXPECT_EQ(schedule.InsertActivity(9, named("Second attack", world.pb)), 3);
    // After this swap the order is Rally, Speech, Attack, Second attack; the swap with 7 and the
    // delete at -1 leave the count at 4 and Rally first.
    schedule.SwapActivities(0, 1);
    schedule.SwapActivities(0, 7);
    schedule.DeleteActivity(-1);
    EXPECT_EQ(schedule.GetActivity(0)->name, "Rally");
    EXPECT_EQ(schedule.getActivityCount(), 4);

    StringList lines;
    schedule.Save(lines);
    ActivitySchedule loaded;
    EXPECT_EQ(loaded.Load(lines, 0), static_cast<int>(lines.size()));
    loaded.ResolveLinks(&world.game, world.nation.get());
    // Index 2 is "Attack", so its pb and health links must resolve after the reload.
    EXPECT_EQ(loaded.GetActivity(2)->aimedAt, world.pb);
    EXPECT_EQ(loaded.GetActivity(2)->issue, world.health);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    StringList messages;
    // Both activities aimed at pb are dropped, 4 down to 2, and each adds one message naming it
    // and the display name passed in.
    schedule.RemoveAimedAt(world.pb, "Brown", messages);
    EXPECT_EQ(schedule.getActivityCount(), 2);
    EXPECT_EQ(messages, (StringList{"Attack could not be completed because Brown has been removed from the race.",
                                    "Second attack could not be completed because Brown has been removed from the race."}));
}
