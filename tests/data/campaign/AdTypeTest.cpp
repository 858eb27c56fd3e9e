/*
 * Checks an ad type's broadcast cost per unit, its three quality levels and clamped chance, the
 * wrap-around walk through a list of types, and that a saved list loads back and saves to the same
 * lines. Every test builds its type with makeType, so each expected number below comes from the
 * qualities and costs set there.
 */
#include <gtest/gtest.h>

#include "data/campaign/AdType.h"
#include "support/CampaignFixture.h"
#include "util/LineRecord.h"

namespace {
// Adds three qualities in level order 0 to 2, so GetQuality(1) is "MED" with budget 2000. The
// default unit cost is 50 and the universal cost is 900.
std::unique_ptr<TAdType> makeType(const std::string& id)
{
    auto type = std::make_unique<TAdType>();
    type->id = id;
    type->AddQuality("LOW", 1000, 3, 10);
    type->AddQuality("MED", 2000, 4, 150);
    type->AddQuality("HIGH", 3000, 5, 40);
    type->defaultBroadcastCost = 50;
    type->universalBroadcastCost = 900;
    return type;
}
}  // namespace

TEST(AdTypeTest, BroadcastCostOfOwnEntryDefaultAndUniversal)
{
    CampaignWorld world;
    auto type = makeType("tv");
    // With no entries yet, the nation root reads the universal cost of 900, while a region and a
    // seat read the default of 50.
    EXPECT_EQ(type->GetUnitBroadcastCost(world.nation.get()), 900);
    EXPECT_EQ(type->GetUnitBroadcastCost(world.north), 50);
    EXPECT_EQ(type->GetUnitBroadcastCost(world.n1), 50);
    type->AddBroadcastCost(700, world.nation.get());
    type->AddBroadcastCost(70, world.north);
    type->AddBroadcastCost(7, world.n1);
    // Once a unit has its own entry, that entry wins over both fallbacks; n2 has none and still
    // reads 50.
    EXPECT_EQ(type->GetUnitBroadcastCost(world.nation.get()), 700);
    EXPECT_EQ(type->GetUnitBroadcastCost(world.north), 70);
    EXPECT_EQ(type->GetUnitBroadcastCost(world.n1), 7);
    EXPECT_EQ(type->GetUnitBroadcastCost(world.n2), 50);
}

TEST(AdTypeTest, QualitiesByLevelAndClampedChance)
{
    auto type = makeType("tv");
    EXPECT_EQ(type->GetQuality(1)->budget, 2000);
    // Only levels 0 to 2 exist, and name lookups are case-sensitive, so "low" finds nothing.
    EXPECT_EQ(type->GetQuality(3), nullptr);
    EXPECT_EQ(type->FindQuality("low"), nullptr);
    // The expected chances follow the last AddQuality argument, held to 100: MED's 150 reads 100,
    // HIGH's 40 stays 40, and a null type gives 0.
    EXPECT_EQ(TAdTypes::ClampPercent(type.get(), 1), 100);
    EXPECT_EQ(TAdTypes::ClampPercent(type.get(), 2), 40);
    EXPECT_EQ(TAdTypes::ClampPercent(nullptr, 0), 0);
    TAdType partial;
    partial.AddQuality("LOW", 1, 1, 1);
    // A type that has only one quality counts as incomplete.
    EXPECT_FALSE(partial.HasAllQualities());
    EXPECT_TRUE(type->HasAllQualities());
}

TEST(AdTypeTest, NextTypeWraps)
{
    TAdTypes types;
    types.AddAdType(makeType("tv"));
    types.AddAdType(makeType("radio"));
    TAdType stranger;
    // The last type wraps back to the first, and a type that is not in the list also leads to the
    // first.
    EXPECT_EQ(types.GetNextAdType(types.GetAdType(0)), types.GetAdType(1));
    EXPECT_EQ(types.GetNextAdType(types.GetAdType(1)), types.GetAdType(0));
    EXPECT_EQ(types.GetNextAdType(&stranger), types.GetAdType(0));
    EXPECT_EQ(types.FindAdTypeByName("radio"), types.GetAdType(1));
    EXPECT_EQ(types.GetAdType(2), nullptr);
    TAdTypes single;
    single.AddAdType(makeType("tv"));
    // With a single type, the next type is the type itself.
    EXPECT_EQ(single.GetNextAdType(single.GetAdType(0)), single.GetAdType(0));
}

TEST(AdTypeTest, RecordKeepsQualitiesCostsAndUnits)
{
    CampaignWorld world;
    TAdTypes types;
    auto type = makeType("tv");
    type->AddBroadcastCost(12.5, world.n1);
    type->AddBroadcastCost(3, world.north);
    // These values are set so the record also has to carry these fields through the round trip.
    type->maxTurnsCanRun = -1;
    type->universalDistribution = true;
    types.AddAdType(std::move(type));
    StringList lines;
    types.Save(lines);
    TAdTypes loaded;
    // Load resolves the saved units against the nation root and returns the index just past the
    // record, which here is the whole list.
    EXPECT_EQ(loaded.Load(lines, 0, world.nation.get()), static_cast<int>(lines.size()));
    const TAdType* back = loaded.GetAdType(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetQuality(2)->turnsToMake, 5);
    EXPECT_EQ(back->GetUnitBroadcastCost(world.n1), 12.5);
    // The cost list keeps insertion order: n1 is at 0 and north is at 1.
    EXPECT_EQ(back->GetBroadcastCosts().GetTag(1), world.north);
    EXPECT_EQ(back->universalBroadcastCost, 900);
    StringList again;
    loaded.Save(again);
    // Saving the loaded list must reproduce the original lines exactly.
    EXPECT_EQ(again, lines);
}
