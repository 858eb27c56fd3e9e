/*
 * Tests research records of two kinds, insights and scandals, from the start through daily
 * progress to completion. It also tests the damage rolled for a finished scandal and how insights
 * are counted, used and released per unit. ScriptedRandom supplies the draws out of 10000: a draw
 * succeeds when it lies below the chance in hundredths of a percent, so 1999 passes a 20 percent
 * chance and 2000 fails it. Records save to lines and load back against the game, and a load that
 * cannot find a named issue, unit or target throws RecordError.
 */
#include <gtest/gtest.h>

#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "support/CampaignFixture.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

TEST(ResearchTest, ProgressCompletesAndGrows)
{
    CampaignWorld world;
    TResearch research;
    StringList report;
    // StartResearch returns the new record's index.
    const int insight = research.StartResearch(world.econ, world.pb, TBreakthrough::kInsight, world.n1);
    TBreakthrough* record = research.GetAt(insight);
    EXPECT_EQ(record->target, nullptr);  // an insight has no target

    // An insight's advance takes one draw, for completion; the scandal's advances below take two.
    ScriptedRandom chance({9999, 9999});
    // A failing draw of 9999 leaves the record unfinished, while progress still moves on, here to
    // 4.
    EXPECT_FALSE(research.AdvanceResearch(report, 3, record, 2));
    EXPECT_EQ(record->progress, 4);
    record->progress = 99;
    EXPECT_FALSE(research.AdvanceResearch(report, 3, record, 2));
    EXPECT_EQ(record->progress, 100);  // held at 100
    chance.Push(9999);  // any draw is below 100 percent
    // Once progress is held at 100, the draw completes the research and adds one report line.
    EXPECT_TRUE(research.AdvanceResearch(report, 3, record, 2));
    EXPECT_EQ(record->state, TBreakthrough::kComplete);
    EXPECT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].rfind("Research breakthrough for ", 0), 0u);

    // A scandal grows by one only when its chance (20 + 0 = 20 percent) succeeds.
    const int scandal = research.StartResearch(world.econ, world.pb, TBreakthrough::kScandal, world.n2);
    TBreakthrough* dirt = research.GetAt(scandal);
    // A chance of 20 percent means draws 0 to 1999 make the scandal grow.
    EXPECT_EQ(TResearch::ScandalProgressChance(3, 2), 20);
    chance.Push(9999);
    // The first draw fails the completion roll; 1999 lies below 2000, so the scandal grows to 2.
    chance.Push(1999);
    EXPECT_FALSE(research.AdvanceResearch(report, 3, dirt, 2));
    EXPECT_EQ(dirt->progress, 2);
    chance.Push(9999);
    // 2000 is not below 2000, so progress stays at 2.
    chance.Push(2000);
    research.AdvanceResearch(report, 3, dirt, 2);
    EXPECT_EQ(dirt->progress, 2);
    dirt->progress = 99;
    chance.Push(9999);
    // From 99, a successful growth draw brings the scandal to 100.
    chance.Push(0);
    research.AdvanceResearch(report, 3, dirt, 2);
    EXPECT_EQ(dirt->progress, 100);
    // AddProgress keeps progress within 0 to 100 in both directions.
    dirt->AddProgress(5);
    EXPECT_EQ(dirt->progress, 100);
    dirt->AddProgress(-200);
    EXPECT_EQ(dirt->progress, 0);
}

TEST(ResearchTest, ScandalDamageRolls)
{
    CampaignWorld world;
    struct Case {
        int mediumDraw;
        int highDraw;
        int damage;
        const char* text;
    };
    // Medium damage needs the first draw below 2500, and high damage needs the second below 500.
    // High wins even when medium also succeeds, as the last case shows.
    const Case cases[] = {{9999, 9999, 0, "Low"}, {2499, 9999, 1, "Medium"}, {9999, 499, 2, "High"}, {0, 0, 2, "High"}};
    for (const Case& c : cases) {
        TResearch research;
        ScriptedRandom chance({c.mediumDraw, c.highDraw});
        research.AddCompleted(world.econ, world.pb, TBreakthrough::kScandal, world.n1);
        EXPECT_EQ(research.GetAt(0)->damage, c.damage);
        EXPECT_EQ(research.GetDamageString(0), c.text);
    }
    TResearch research;
    // An insight completes without a damage roll; a damage of 5, outside 0 to 2, gives the error
    // text.
    research.AddCompleted(world.econ, nullptr, TBreakthrough::kInsight, world.n1);  // no roll
    research.GetAt(0)->damage = 5;
    EXPECT_EQ(research.GetDamageString(0), "error in TResearch::GetDamageString");
}

TEST(ResearchTest, StoppedRecordNeverAdvancesAndFreesItsUnit)
{
    CampaignWorld world;
    InternalErrorRecorder errors;
    TResearch research;
    StringList report;
    research.StartResearch(world.econ, nullptr, TBreakthrough::kInsight, world.n1);
    EXPECT_TRUE(research.IsResearching(world.n1));
    EXPECT_EQ(research.GetResearchIssue(world.n1), world.econ);
    research.StopResearch(world.n1);
    EXPECT_FALSE(research.IsResearching(world.n1));
    ScriptedRandom chance;
    // Advancing a stopped record takes no draw, returns false and leaves one internal error
    // report.
    EXPECT_FALSE(research.AdvanceResearch(report, 3, research.GetAt(0), 5));
    EXPECT_EQ(chance.Draws(), 0);
    EXPECT_EQ(research.GetResearchProgress(world.n1), 0);
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].text, "error in TResearch::findBreakthroughBeingResearched");
}

TEST(ResearchTest, InsightCountsAndUse)
{
    CampaignWorld world;
    TResearch research;
    // Sets up two completed insights on econ for n1, a scandal against pb, and an insight still
    // under way.
    research.AddCompleted(world.econ, nullptr, TBreakthrough::kInsight, world.n1);
    research.AddCompleted(world.econ, nullptr, TBreakthrough::kInsight, world.n1);
    {
        ScriptedRandom chance({9999, 9999});
        research.AddCompleted(world.econ, world.pb, TBreakthrough::kScandal, world.n1);
    }
    research.StartResearch(world.econ, nullptr, TBreakthrough::kInsight, world.n1);
    EXPECT_EQ(research.CountInsightsForIssue("econ", world.n1), 2);
    // Only the issue key "econ" matches.
    EXPECT_EQ(research.CountInsightsForIssue("The econ", world.n1), 0);
    // Only completed insights that are not in use count as available.
    EXPECT_EQ(research.CountAvailable(world.econ, nullptr, world.n1), 2);
    research.UseInsight("econ", world.n1);
    // Used insights are still counted for the issue; they are just no longer available.
    EXPECT_EQ(research.CountInsightsForIssue("econ", world.n1), 2);
    EXPECT_EQ(research.CountAvailable(world.econ, nullptr, world.n1), 0);
    EXPECT_EQ(research.GetAt(2)->use, TBreakthrough::kAvailable);  // the scandal keeps its use
    EXPECT_EQ(research.GetAt(3)->use, TBreakthrough::kAvailable);  // so does research under way
    // Releasing makes both insights available again.
    research.ReleaseInsight("econ", world.n1);
    EXPECT_EQ(research.CountAvailable(world.econ, nullptr, world.n1), 2);
    EXPECT_EQ(research.CountCompletedOpponentResearch(world.n1), 1);
    // Index 1 lies past the only completed opponent research, so the result is null.
    EXPECT_EQ(research.GetNthCompletedOpponentResearch(1, world.n1), nullptr);
    EXPECT_EQ(research.CountInsightsUnderResearch(world.n1), 1);
    // Removing pb as a target drops the scandal, which leaves 3 records.
    research.RemoveTarget(world.pb);
    EXPECT_EQ(research.getCount(), 3);
}

TEST(ResearchTest, RecordRoundTripsAndRefusesUnknownLinks)
{
    CampaignWorld world;
    TResearch research;
    research.StartResearch(world.econ, nullptr, TBreakthrough::kInsight, world.n1);
    {
        ScriptedRandom chance({0, 9999});
        research.AddCompleted(world.health, world.pb, TBreakthrough::kScandal, world.north);
    }
    StringList lines;
    research.Save(lines);
    EXPECT_EQ(lines[7], "NULL");  // the insight's target
    TResearch loaded;
    EXPECT_EQ(loaded.Load(lines, 0, &world.game), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.GetAt(0)->target, nullptr);
    EXPECT_EQ(loaded.GetAt(1)->target, world.pb);
    EXPECT_EQ(loaded.GetAt(1)->unit, world.north);
    // Draws of 0 and then 9999 gave medium damage only.
    EXPECT_EQ(loaded.GetAt(1)->damage, 1);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    for (int line : {6, 8, 16}) {  // issue, unit, scandal target
        StringList damaged = lines;
        damaged[static_cast<size_t>(line)] = "nowhere";
        TResearch refused;
        EXPECT_THROW(refused.Load(damaged, 0, &world.game), RecordError) << line;
    }
}

TEST(ScandalTest, RecordRoundTripsAndRefusesUnknownLinks)
{
    CampaignWorld world;
    // Saves six lines: unit key, 6, issue key, target name, 0 and the counter. Load returns that
    // count.
    TScandal scandal(world.crime, world.pa, world.n2, 6);
    scandal.counter = 2;
    StringList lines;
    scandal.Save(lines);
    EXPECT_EQ(lines, (StringList{"N2", "6", "crime", "a", "0", "2"}));
    TScandal loaded;
    EXPECT_EQ(loaded.Load(lines, 0, world.nation.get(), world.Players(), world.game.issues), 6);
    EXPECT_EQ(loaded.unit, world.n2);
    EXPECT_EQ(loaded.issue, world.crime);
    EXPECT_EQ(loaded.target, world.pa);
    // "NULL" in the unit, issue or target line is refused rather than loaded as an empty link.
    for (size_t line : {0u, 2u, 3u}) {
        StringList damaged = lines;
        damaged[line] = "NULL";
        TScandal refused;
        EXPECT_THROW(refused.Load(damaged, 0, world.nation.get(), world.Players(), world.game.issues), RecordError);
    }
}
