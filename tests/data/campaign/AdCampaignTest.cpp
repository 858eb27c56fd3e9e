/*
 * Tests advertising campaigns and AdBox, which creates, holds, changes, deletes and saves them.
 * AdWorld adds one ad type with three qualities and several broadcast costs, and sets the game's
 * localisation bonuses. Its add helper creates campaigns through AddAd over nation, north, n1 and
 * n2 and sets their issue to econ. The tests follow the broadcast cost as target flags change, the
 * effect formula, daily production driven by scripted random draws, error reports, record round
 * trips in which each loaded campaign gets its own copy of the type, and per-unit run counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "support/CampaignFixture.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

namespace {
struct AdWorld : CampaignWorld {
    AdWorld()
    {
        type.id = "tv";
        type.basePower = 4;
        type.attackPowerBonus = 2;
        type.attackBackfireChance = 15;
        type.maxTurnsCanRun = 3;
        // Each quality takes a name, a budget, production days and a percentage; in ChangeAdType
        // level 2 reads its budget and days from the HIGH entry, and the production test starts
        // its highly successful chance from LOW's 20.
        type.AddQuality("LOW", 1000, 3, 20);
        type.AddQuality("MED", 2000, 1, 30);
        type.AddQuality("HIGH", 3000, 0, 40);
        type.defaultBroadcastCost = 10;
        type.universalBroadcastCost = 100;
        // n1 gets its own cost of 1; other units fall back to defaultBroadcastCost 10, and the
        // nation to universalBroadcastCost 100.
        type.AddBroadcastCost(1, n1);
        game.bonusLocalizedRegion = 20;
        game.bonusLocalizedConstituency = 30;
    }
    std::vector<TPoliticalUnit*> units() const { return {nation.get(), north, n1, n2}; }
    TAdCampaign* add(AdBox& box, int level, TPoliticalUnit* focus, bool districts = false)
    {
        TAdCampaign* campaign = box.AddAd(pa, &type, level, units(), focus, districts);
        campaign->issue = econ;
        return campaign;
    }
    TAdType type;
};
}  // namespace

TEST(AdCampaignTest, BroadcastCostSumsFlaggedUnits)
{
    AdWorld world;
    AdBox box(&world.game);
    TAdCampaign* ad = world.add(box, 0, world.nation.get());
    EXPECT_EQ(ad->GetBroadcastCost(), 0.0);
    ad->SetTargetUnit(world.nation.get(), 1);
    ad->SetTargetUnit(world.n1, 1);
    ad->SetTargetUnit(world.n2, 1);
    // nation 100 from the universal cost, n1 its own 1, n2 the default 10; giving the nation its
    // own 55 replaces the universal cost at once, 55 + 1 + 10 = 66.
    EXPECT_EQ(ad->GetBroadcastCost(), 100 + 1 + 10);
    world.type.AddBroadcastCost(55, world.nation.get());
    EXPECT_EQ(ad->GetBroadcastCost(), 55 + 1 + 10);
    EXPECT_TRUE(ad->IsTargetUnit(world.n1));
    EXPECT_FALSE(ad->IsTargetUnit(world.north));
    EXPECT_EQ(box.CountAdsRunningInUnit(world.n1), 1);
    ad->halted = true;
    // A halted campaign no longer counts as running in n1.
    EXPECT_EQ(box.CountAdsRunningInUnit(world.n1), 0);
    ad->ClearTargetUnits();
    EXPECT_EQ(ad->GetBroadcastCost(), 0.0);
}

TEST(AdCampaignTest, PowerFormula)
{
    AdWorld world;
    world.game.generalIssueEffect = -1;
    world.a->GetIssueBonusList().Add(2, world.econ);
    world.b->GetIssueBonusList().Add(5, world.econ);
    struct Case {
        TPlayer* subject;
        int outcome;
        TPoliticalUnit* focus;
        int expected;
    };
    // base 4; attack +2; outcome 1 +1, 2 +3; localisation nation 0, region 20, seat 30;
    // general effect -1; subject's bonus + for own, - for attack.
    const Case cases[] = {
        {world.pa, 1, world.nation.get(), 4 + 1 - 1 + 2},
        {world.pa, 2, world.nation.get(), 4 + 3 - 1 + 2},
        {world.pb, 1, world.nation.get(), 4 + 2 + 1 - 1 - 5},
        {world.pa, 1, world.north, 4 + 1 + 20 - 1 + 2},
        {world.pa, 1, world.n1, 4 + 1 + 30 - 1 + 2},
        {world.pb, 0, world.n1, 0},
    };
    AdBox box(&world.game);
    // Each case adds a fresh campaign with its own focus, subject and outcome and asks the effect
    // for pa in n1. For example, pb with outcome 1 at the nation gives 4 + 2 + 1 - 1 - 5 = 1, the
    // 5 coming from b's econ bonus; outcome 0 gives 0 whatever else is set.
    for (const Case& c : cases) {
        TAdCampaign* ad = world.add(box, 0, c.focus);
        ad->subject = c.subject;
        ad->outcome = c.outcome;
        EXPECT_EQ(ad->GetEffect(world.pa, world.n1), c.expected) << c.outcome << " " << c.focus->name;
    }
}

TEST(AdCampaignTest, ProductionWithScriptedChance)
{
    AdWorld world;
    AdBox box(&world.game);
    StringList report;

    // 3 days: success on the third (no delay, highly successful at 20 + 5 + 0 percent).
    TAdCampaign* ad = world.add(box, 0, world.n1);
    ad->leaderChanceBonus = 5;
    // The draws are supplied in this order; none is taken on the first two days, and the third day
    // ends production with outcome 2 and justCompleted set.
    ScriptedRandom chance({9999, 2400});
    ad->AdvanceDay(report);
    ad->AdvanceDay(report);
    EXPECT_EQ(chance.Draws(), 0);
    EXPECT_EQ(ad->productionDaysLeft, 1);
    ad->AdvanceDay(report);
    EXPECT_EQ(ad->productionDaysLeft, 0);
    EXPECT_TRUE(ad->justCompleted);
    EXPECT_EQ(ad->outcome, 2);
    EXPECT_TRUE(ad->productionStarted);

    // A delay adds the planned days and keeps the outcome.
    TAdCampaign* late = world.add(box, 0, world.n1);
    // With one day left, a pushed draw of 0 delays production: days become 3, LOW's planned days,
    // outcome stays 1, and the report gains one line.
    late->productionDaysLeft = 1;
    chance.Push(0);
    late->AdvanceDay(report);
    EXPECT_EQ(late->productionDaysLeft, 3);
    EXPECT_EQ(late->outcome, 1);
    EXPECT_FALSE(late->justCompleted);
    EXPECT_EQ(report, StringList{"Ad production delayed."});

    // 1 day with targeted districts is finished at creation and never rolled; 0 stays 0.
    TAdCampaign* quick = world.add(box, 1, world.n1, true);
    TAdCampaign* instant = world.add(box, 2, world.n1, true);
    EXPECT_EQ(quick->productionDaysLeft, 0);
    EXPECT_EQ(instant->productionDaysLeft, 0);
    const int draws = chance.Draws();
    quick->AdvanceDay(report);
    instant->AdvanceDay(report);
    EXPECT_EQ(chance.Draws(), draws);
    EXPECT_FALSE(quick->justCompleted);
}

TEST(AdBoxTest, FirstAdMakingAndRefusedTypes)
{
    AdWorld world;
    InternalErrorRecorder errors;
    AdBox box(&world.game);
    // On an empty box GetFirstAdMaking returns -1 and sends one internal error with this text and
    // caption.
    EXPECT_EQ(box.GetFirstAdMaking(), -1);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].text, "Error in AdBox::GetFirstAdMaking");
    EXPECT_EQ(errors.Reports()[0].caption, "Error");
    world.add(box, 2, world.n1);
    world.add(box, 0, world.n1);
    // The level 2 ad at index 0 is not counted as being made, so the level 0 ad at index 1 is the
    // first.
    EXPECT_EQ(box.GetFirstAdMaking(), 1);
    EXPECT_TRUE(box.IsAnyAdBeingMade());

    TAdType partial;
    partial.AddQuality("LOW", 1, 1, 1);
    errors.Clear();
    // A type with only a LOW quality is refused twice: AddAd returns null and ChangeAdType leaves
    // world.type in place, each reporting one error, and the box still holds 2 ads.
    EXPECT_EQ(box.AddAd(world.pa, &partial, 0, world.units(), world.n1, false), nullptr);
    box.ChangeAdType(box.GetAd(0), &partial, 50);
    EXPECT_EQ(errors.Count(), 2u);
    EXPECT_EQ(box.GetAd(0)->GetAdType(), &world.type);
    EXPECT_EQ(box.getCount(), 2);

    TAdType other;
    other.AddQuality("LOW", 5, 6, 7);
    other.AddQuality("MED", 5, 6, 7);
    other.AddQuality("HIGH", 9, 8, 7);
    other.basePower = 11;
    // The ad at index 0 was made at level 2, so it takes HIGH's 8 days and 9 budget, the type's
    // base power 11, and the 77 passed in as its chance.
    box.ChangeAdType(box.GetAd(0), &other, 77);
    EXPECT_EQ(box.GetAd(0)->productionDaysLeft, 8);
    EXPECT_EQ(box.GetAd(0)->productionBudget, 9);
    EXPECT_EQ(box.GetAd(0)->basePower, 11);
    EXPECT_EQ(box.GetAd(0)->chanceHighlySuccessful, 77);
    box.DeleteAd(box.GetAd(0));
    // Index 5 lies past the box, so only the delete by pointer removes an ad.
    box.DeleteAd(5);
    EXPECT_EQ(box.getCount(), 1);
}

TEST(AdBoxTest, RecordRoundTripsWithOwnTypeCopies)
{
    AdWorld world;
    AdBox box(&world.game);
    TAdCampaign* ad = world.add(box, 1, world.north);
    ad->subject = world.pb;
    ad->productionBudget = 2500.5;
    ad->SetTargetUnit(world.n2, 1);
    ad->IncrementUnitRuns(world.n2);
    // The second ad has no units, focus, issue or subject, so the record must also carry empty
    // links and bring them back as null.
    box.AddAd(world.pa, &world.type, 0, {}, nullptr, false);  // no issue, subject or focus
    box.GetAd(1)->subject = nullptr;
    StringList lines;
    box.Save(lines);

    AdBox loaded;
    EXPECT_EQ(loaded.Load(lines, 0, &world.game), static_cast<int>(lines.size()));
    ASSERT_EQ(loaded.getCount(), 2);
    const TAdCampaign* back = loaded.GetAd(0);
    EXPECT_EQ(back->issue, world.econ);
    EXPECT_EQ(back->subject, world.pb);
    EXPECT_EQ(back->focusUnit, world.north);
    EXPECT_EQ(back->productionBudget, 2500.5);
    EXPECT_TRUE(back->IsTargetUnit(world.n2));
    EXPECT_EQ(back->GetUnitRuns(world.n2), 1);
    // Each loaded campaign owns a separate copy of the type, distinct from world.type and from its
    // neighbour's, yet it keeps n1's cost of 1.
    EXPECT_TRUE(back->OwnsAdType());
    EXPECT_NE(back->GetAdType(), &world.type);
    EXPECT_NE(back->GetAdType(), loaded.GetAd(1)->GetAdType());
    EXPECT_EQ(back->GetAdType()->GetUnitBroadcastCost(world.n1), 1);
    EXPECT_EQ(loaded.GetAd(1)->issue, nullptr);
    EXPECT_EQ(loaded.GetAd(1)->focusUnit, nullptr);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    // A name matching nothing where a campaign needs a link refuses the record.
    for (const std::string& bad : {std::string("econ"), std::string("b"), std::string("NTH")}) {
        StringList damaged = lines;
        for (auto& line : damaged)
            if (line == bad) {
                line = "nowhere";
            }
        AdBox refused;
        EXPECT_THROW(refused.Load(damaged, 0, &world.game), RecordError) << bad;
    }
}

TEST(AdCampaignTest, TheRunningBroadcastCostAgreesWithARecount)
{
    AdWorld world;
    AdBox box(&world.game);
    TAdCampaign* ad = world.add(box, 0, world.nation.get());
    struct Step {
        TPoliticalUnit* unit;
        int flag;
        double cost;
    };
    // Flags set twice, cleared twice, and a unit the campaign does not know.
    TPoliticalUnit* stranger = nullptr;
    // Trace: n1 gives 1; n2 adds 10 for 11; setting n2 again leaves 11; nation adds 100 for 111;
    // clearing n1 gives 110, and a second clear changes nothing; a null unit changes nothing;
    // north adds 10 for 120; clearing the nation leaves 20.
    const Step steps[] = {
        {world.n1, 1, 1},          {world.n2, 1, 11},   {world.n2, 2, 11}, {world.nation.get(), 1, 111},
        {world.n1, 0, 110},        {world.n1, 0, 110},  {stranger, 1, 110}, {world.north, 1, 120},
        {world.nation.get(), 0, 20},
    };
    for (const Step& s : steps) {
        ad->SetTargetUnit(s.unit, s.flag);
        EXPECT_EQ(ad->GetBroadcastCost(), s.cost);
        // After every step the running cost must equal a fresh recount by CountBroadcastCost.
        EXPECT_EQ(ad->GetBroadcastCost(), ad->CountBroadcastCost());
    }
    // New costs of the type are counted afresh.
    world.type.defaultBroadcastCost = 7;
    // With the default raised to 7, north and n2 cost 7 each, 14; flagging n1 then adds its own 1,
    // giving 15.
    EXPECT_EQ(ad->GetBroadcastCost(), 14.0);
    ad->SetTargetUnit(world.n1, 1);
    EXPECT_EQ(ad->GetBroadcastCost(), 15.0);
    EXPECT_EQ(ad->GetBroadcastCost(), ad->CountBroadcastCost());
    ad->ClearTargetUnits();
    EXPECT_EQ(ad->GetBroadcastCost(), 0.0);
}

// A run counted in one lookup lands on the unit asked for, wherever the last target question
// left off, and gives that unit's runs; a unit the campaign does not know gets none.
TEST(AdCampaignTest, AddUnitRunCountsTheUnitAskedFor)
{
    AdWorld world;
    TPoliticalUnit elsewhere(&world.game, "elsewhere", nullptr);
    TPoliticalUnit* stranger = &elsewhere;
    // The second pass appends n1 to the unit list again, and the run totals must come out the same
    // as with one entry per unit.
    for (const bool repeatedUnit : {false, true}) {
        SCOPED_TRACE(repeatedUnit ? "a unit listed twice" : "one entry per unit");
        std::vector<TPoliticalUnit*> units = world.units();
        if (repeatedUnit)
            units.push_back(world.n1);
        TAdCampaign ad(world.pa, &world.game, 0, &world.type, units, world.nation.get(), false);
        struct Step {
            TPoliticalUnit* asked;  // the target question just before the run
            TPoliticalUnit* run;
            int runs;
        };
        const Step steps[] = {
            {world.n1, world.n1, 1},      {world.n1, world.n2, 1},   {world.n2, world.n2, 2},
            {world.north, world.n1, 2},   {nullptr, world.n1, 3},    {world.n2, stranger, 0},
            {stranger, world.north, 1},   {world.n1, world.nation.get(), 1},
        };
        for (const Step& step : steps) {
            // The target question comes first so that AddUnitRun is called wherever that lookup
            // left off; the run must still land on the unit passed in.
            if (step.asked)
                ad.IsTargetUnit(step.asked);
            // AddUnitRun returns the unit's new total, which GetUnitRuns must match; for stranger
            // both are 0.
            EXPECT_EQ(ad.AddUnitRun(step.run), step.runs);
            EXPECT_EQ(ad.GetUnitRuns(step.run), step.runs);
        }
        // Final totals: n1 three runs, n2 two, and north and the nation one each.
        EXPECT_EQ(ad.GetUnitRuns(world.n1), 3);
        EXPECT_EQ(ad.GetUnitRuns(world.n2), 2);
        EXPECT_EQ(ad.GetUnitRuns(world.north), 1);
        EXPECT_EQ(ad.GetUnitRuns(world.nation.get()), 1);
    }
}
