// Ads file: the ad types, in file order, with their quality levels and broadcast costs.
#include <cmath>
#include <memory>
#include <string>

#include "data/campaign/AdType.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// A budget is money written as a decimal and kept as whole money, cut toward zero; its range
// keeps it within a whole number.
int readBudget(const CheckedNode& budget) { return static_cast<int>(std::trunc(budget.Decimal())); }

}  // namespace

void TGameXml::readAdTypes()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kAds));
    if (!adTypes)
        adTypes = std::make_unique<TAdTypes>();

    for (const CheckedNode& element : root.Children()) {
        auto type = std::make_unique<TAdType>();
        type->id = element.Id();
        type->name = element.ChildText("name");
        type->description = element.ChildText("description");
        type->universalDistribution = element.ChildSwitch("universal_distribution");
        type->basePower = element.ChildWholeNumber("base_power");
        type->attackBackfireChance = element.ChildWholeNumber("attack_backfire_chance");
        type->attackPowerBonus = element.ChildWholeNumber("attack_power_bonus");
        type->maxTurnsCanRun = element.ChildWholeNumber("max_turns_can_run");
        type->defaultBroadcastCost = element.ChildDecimal("broadcast_cost_default");
        type->universalBroadcastCost = element.ChildDecimal("broadcast_cost_universal_political_unit");

        const CheckedNode qualities = element.Child("ad_qualities");
        for (const CheckedNode& quality : qualities.Children())
            type->AddQuality(quality.ChildText("name"), readBudget(quality.Child("budget")),
                             quality.ChildWholeNumber("turns_to_make"),
                             quality.ChildWholeNumber("chance_highly_successful"));
        // Campaigns are made at all three levels (the computer players always take HIGH).
        for (const char* level : TAdType::kLevelNames)
            if (!type->FindQuality(level))
                qualities.Fail(std::string("no quality is named \"") + level + "\"");

        TAdType* added = type.get();
        adTypes->AddAdType(std::move(type));

        // A unit name the tree does not know keeps its entry, which then matches no unit.
        if (const auto costs = element.OptionalChild("broadcast_costs"))
            for (const CheckedNode& entry : costs->Children()) {
                const std::string unitName = entry.Id();
                const double cost = entry.AttributeDecimal("cost");
                added->AddBroadcastCost(cost, rootUnit ? rootUnit->FindUnitByName(unitName) : nullptr);
            }
    }
}
