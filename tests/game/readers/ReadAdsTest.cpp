// The ads file: the ad types, their quality levels and broadcast costs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/AdType.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "xml/ScenarioData.h"

namespace {

// Refusals report this path for the first ad type: element names joined by slashes, with the id in
// brackets. The refusal cases below add child names to it.
const std::string kAdA = "ads/ad[id=ad-a]";

}  // namespace

// The fixture has two types, ad-a and ad-b. GetNextAdType wraps around, so stepping past the last
// type returns the first one rather than null.
TEST(GameAdTypes, ReadsTypesInFileOrder)
{
    const MiniGame mini;
    const TAdTypes* types = mini.game->getAdTypes();
    ASSERT_EQ(types->getCount(), 2);
    const TAdType* first = types->GetAdType(0);
    const TAdType* second = types->GetAdType(1);
    EXPECT_EQ(first->id, "ad-a");
    EXPECT_EQ(second->id, "ad-b");
    EXPECT_EQ(types->GetNextAdType(first), second);
    EXPECT_EQ(types->GetNextAdType(second), first);

    EXPECT_EQ(second->name, "Attack Spot");
    EXPECT_EQ(second->description, "A short attack advert.");
    EXPECT_FALSE(second->universalDistribution);
    EXPECT_TRUE(first->universalDistribution);
    EXPECT_EQ(second->basePower, 3);
    EXPECT_EQ(second->attackBackfireChance, 25);
    EXPECT_EQ(second->attackPowerBonus, 2);
    EXPECT_EQ(second->maxTurnsCanRun, 2);
    EXPECT_EQ(first->maxTurnsCanRun, -1);
    // A comma is a decimal mark too.
    EXPECT_DOUBLE_EQ(second->defaultBroadcastCost, 2.5);
    EXPECT_DOUBLE_EQ(second->universalBroadcastCost, 12.5);

    // Qualities keep the file's order; budgets are cut to whole money.
    struct Quality {
        const char* name;
        int budget;
        int turns;
        int chance;
    };
    // The array is in name order, not file order. That is harmless because the loop looks each
    // quality up by name.
    const Quality expected[] = {{"HIGH", 1500, 3, 150}, {"LOW", 500, 1, 0}, {"MED", 900, 2, 8}};
    ASSERT_EQ(second->getQualityCount(), 3);
    // FindQuality matches the whole name. Only the GetQuality call after the loop checks
    // positions: HIGH sits third in the file.
    for (int level = 0; level < 3; ++level) {
        const AdQualityStruct* quality = second->FindQuality(expected[level].name);
        ASSERT_NE(quality, nullptr) << expected[level].name;
        EXPECT_EQ(quality->budget, expected[level].budget);
        EXPECT_EQ(quality->turnsToMake, expected[level].turns);
        EXPECT_EQ(quality->chanceHighlySuccessful, expected[level].chance);
    }
    EXPECT_EQ(second->GetQuality(2)->name, "HIGH");
    // The first type's budget is written 1000.9 in the file, as the refusal cases show. Cutting to
    // whole money gives 1000; rounding would give 1001.
    EXPECT_EQ(first->GetQuality(0)->budget, 1000);
}

TEST(GameAdTypes, BroadcastCostsFollowTheUnitTree)
{
    // The edit keeps u-north's entry and adds two more. One names w-9, which no unit has. The
    // other gives the nation a cost padded with spaces and written with a decimal comma.
    const MiniGame mini({{"ads.xml",
                          {{"<broadcast_cost id=\"u-north\" cost=\"4.5\"/>",
                            "<broadcast_cost id=\"u-north\" cost=\"4.5\"/><broadcast_cost id=\"w-9\" cost=\"7\"/>"
                            "<broadcast_cost id=\"u-nat\" cost=\" 3,25 \"/>"}}}});
    TPoliticalUnit* root = mini.game->getRootUnit();
    const TAdType* withCosts = mini.game->getAdTypes()->GetAdType(0);
    const TAdType* withoutCosts = mini.game->getAdTypes()->GetAdType(1);

    // There are three entries in file order: u-north, w-9 and u-nat. The unmatched w-9 keeps its
    // slot at index 1.
    ASSERT_EQ(withCosts->GetBroadcastCosts().Count(), 3);
    // A name no unit has keeps its entry, which matches no unit.
    EXPECT_EQ(withCosts->GetBroadcastCosts().GetTag(1), nullptr);
    EXPECT_DOUBLE_EQ(withCosts->GetUnitBroadcastCost(root->FindUnitByName("u-north")), 4.5);
    // The nation's own entry " 3,25 " is trimmed and read as 3.25. It replaces the figure the
    // nation would otherwise get.
    EXPECT_DOUBLE_EQ(withCosts->GetUnitBroadcastCost(root), 3.25);
    // w-1 has no entry of its own. It does not inherit its parent u-north's 4.5.
    EXPECT_DOUBLE_EQ(withCosts->GetUnitBroadcastCost(root->FindUnitByName("w-1")), 1.5);

    // Without entries, the nation costs the universal figure and every other unit the default.
    EXPECT_EQ(withoutCosts->GetBroadcastCosts().Count(), 0);
    EXPECT_DOUBLE_EQ(withoutCosts->GetUnitBroadcastCost(root), 12.5);
    EXPECT_DOUBLE_EQ(withoutCosts->GetUnitBroadcastCost(root->FindUnitByName("u-north")), 2.5);
}

TEST(GameAdTypes, EmptyFileGivesNoTypes)
{
    // The root becomes a self-closing <ads/> and the types are commented out. The file is still
    // well formed, so it is read rather than refused.
    const MiniGame mini({{"ads.xml", {{"<ads>", "<ads/><!--"}, {"</ads>", "-->"}}}});
    EXPECT_EQ(mini.game->getAdTypes()->getCount(), 0);
}

// A set of text edits to ads.xml, and the element path the refusal must name.
struct MalformedAdsCase {
    TextEdits edits;
    std::string path;
};

TEST(GameAdTypes, MalformedAdsAreRefusedNamingFileAndElement)
{
    // Every case must be refused with both its own path and the file name ads.xml.
    std::vector<MalformedAdsCase> cases = {
        {{{"<ad id=\"ad-a\">", "<ad>"}}, "ads/ad"},
        // Campaigns are made at all three levels.
        {{{"<name>MED</name>", "<name>MEDIUM</name>"}}, kAdA + "/ad_qualities"},
        {{{"<name>HIGH</name>", "<name>high</name>"}}, kAdA + "/ad_qualities"},
        {{{"<quality><name>LOW</name>", "<quality><nom>LOW</nom>"}}, kAdA + "/ad_qualities/quality/name"},
        {{{"<budget>1000.9</budget>", "<budget>lots</budget>"}}, kAdA + "/ad_qualities/quality/budget"},
        {{{"<budget>1000.9</budget>", "<budget>1e12</budget>"}}, kAdA + "/ad_qualities/quality/budget"},
        {{{"<budget>1000.9</budget>", ""}}, kAdA + "/ad_qualities/quality/budget"},
        {{{"<turns_to_make>1</turns_to_make>", "<turns_to_make>1.5</turns_to_make>"}},
         kAdA + "/ad_qualities/quality/turns_to_make"},
        {{{"<turns_to_make>1</turns_to_make>", ""}}, kAdA + "/ad_qualities/quality/turns_to_make"},
        {{{"<chance_highly_successful>5<", "<chance_highly_successful>five<"}},
         kAdA + "/ad_qualities/quality/chance_highly_successful"},
        {{{"<chance_highly_successful>5</chance_highly_successful>", ""}},
         kAdA + "/ad_qualities/quality/chance_highly_successful"},
        // Broadcast costs are optional, but an entry must be whole.
        {{{"cost=\"4.5\"", "cost=\"dear\""}}, kAdA + "/broadcast_costs/broadcast_cost[id=u-north]"},
        {{{"cost=\"4.5\"", "cost=\"\""}}, kAdA + "/broadcast_costs/broadcast_cost[id=u-north]"},
        {{{"cost=\"4.5\"", ""}}, kAdA + "/broadcast_costs/broadcast_cost[id=u-north]"},
        {{{"<broadcast_cost id=\"u-north\"", "<broadcast_cost"}}, kAdA + "/broadcast_costs/broadcast_cost"},
    };
    // Every child but the broadcast costs is required; the figures must be numbers.
    for (const char* field : {"name", "description", "universal_distribution", "base_power", "attack_backfire_chance",
                              "attack_power_bonus", "max_turns_can_run", "broadcast_cost_default",
                              "broadcast_cost_universal_political_unit", "ad_qualities"}) {
        // Renaming both tags to <missing> removes the element while keeping the XML well formed.
        // The failure is then a missing child, not a parse error.
        const std::string open = std::string("<") + field + ">";
        const std::string close = std::string("</") + field + ">";
        cases.push_back({{{open, "<missing>"}, {close, "</missing>"}}, kAdA + "/" + field});
        // These fields get a second case where x is prefixed to the value, so it is no longer a
        // number. Name, description and ad_qualities are skipped: they hold text or nested
        // elements, so they have no figure to spoil.
        if (std::string(field) != "name" && std::string(field) != "description" && std::string(field) != "ad_qualities")
            cases.push_back({{{open, open + "x"}}, kAdA + "/" + field});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectMiniRefused({{"ads.xml", c.edits}}, c.path, "ads.xml");
    }
}
