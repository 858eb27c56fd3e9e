/*
 * Holds the scenario's ad types and reads and writes them as line records. A type looks its
 * quality levels up by name, so a level number maps to a name in kLevelNames rather than to a list
 * position. Its broadcast costs sit in a list kept in file order, beside a map from unit to that
 * unit's first entry, which AddBroadcastCost fills and GetUnitBroadcastCost reads. Save and Load
 * handle the same fields in the same order, and TAdTypes starts each type's Load at the line where
 * the previous one stopped.
 */
#include "data/campaign/AdType.h"

#include <algorithm>

#include "data/campaign/CampaignLinks.h"
#include "data/units/PoliticalUnit.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

int TAdType::AddQuality(const std::string& qualityName, int budget, int turnsToMake, int chanceHighlySuccessful)
{
    // Duplicate names are kept, but FindQuality returns the first match, so a later quality with
    // the same name is never found.
    qualities.push_back({qualityName, budget, turnsToMake, chanceHighlySuccessful});
    return static_cast<int>(qualities.size()) - 1;
}

const AdQualityStruct* TAdType::FindQuality(const std::string& qualityName) const
{
    for (const auto& quality : qualities)
        if (quality.name == qualityName)
            return &quality;
    return nullptr;
}

const AdQualityStruct* TAdType::GetQuality(int level) const
{
    return level >= 0 && level < 3 ? FindQuality(kLevelNames[level]) : nullptr;
}

bool TAdType::HasAllQualities() const { return GetQuality(0) && GetQuality(1) && GetQuality(2); }

void TAdType::AddBroadcastCost(double cost, TPoliticalUnit* unit)
{
    const int i = broadcastCosts.Add(cost, unit);
    // Only a named unit is indexed, and emplace leaves an existing key alone, so a second cost for
    // the same unit is saved but never looked up.
    if (unit)
        costIndex.emplace(unit, i);
}

double TAdType::GetUnitBroadcastCost(const TPoliticalUnit* unit) const
{
    if (const auto found = costIndex.find(unit); unit && found != costIndex.end())
        return broadcastCosts.GetValue(found->second);
    // A unit with a parent lies below the root and takes the default; the root itself, or no unit
    // at all, takes the universal cost.
    if (unit && unit->GetParent())
        return defaultBroadcastCost;
    return universalBroadcastCost;
}

void TAdType::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(static_cast<int>(qualities.size()));
    for (const auto& quality : qualities) {
        out.Text(quality.name);
        out.Int(quality.budget);
        out.Int(quality.turnsToMake);
        out.Int(quality.chanceHighlySuccessful);
    }
    out.Text(id);
    out.Text(name);
    out.Text(description);
    out.Flag(universalDistribution);
    out.Int(basePower);
    out.Int(attackBackfireChance);
    out.Int(attackPowerBonus);
    out.Int(maxTurnsCanRun);
    out.Int(broadcastCosts.Count());
    for (int i = 0; i < broadcastCosts.Count(); ++i) {
        out.Decimal(broadcastCosts.GetValue(i));
        out.Link(UnitNameOf(static_cast<const TPoliticalUnit*>(broadcastCosts.GetTag(i))));
    }
    out.Decimal(defaultBroadcastCost);
    out.Decimal(universalBroadcastCost);
}

int TAdType::Load(LineSpan lines, int index, TPoliticalUnit* root)
{
    LineReader in(lines, index);
    qualities.clear();
    // Each quality takes four lines, in the order Save writes them; every figure is checked
    // against the range the scenario sets for its field.
    for (int i = 0, n = in.Count(4); i < n; ++i) {
        AdQualityStruct quality;
        quality.name = in.Text();
        quality.budget = in.Int(ScenarioRange("ads.xml", "budget"));
        quality.turnsToMake = in.Int(ScenarioRange("ads.xml", "turns_to_make"));
        quality.chanceHighlySuccessful = in.Int(ScenarioRange("ads.xml", "chance_highly_successful"));
        qualities.push_back(quality);
    }
    id = in.Text();
    name = in.Text();
    description = in.Text();
    universalDistribution = in.Flag();
    basePower = in.Int(ScenarioRange("ads.xml", "base_power"));
    attackBackfireChance = in.Int(ScenarioRange("ads.xml", "attack_backfire_chance"));
    attackPowerBonus = in.Int(ScenarioRange("ads.xml", "attack_power_bonus"));
    maxTurnsCanRun = in.Int(ScenarioRange("ads.xml", "max_turns_can_run"));
    broadcastCosts.Clear();
    costIndex.clear();
    for (int i = 0, n = in.Count(2); i < n; ++i) {
        const double cost = in.Decimal(ScenarioRange("ads.xml", "@cost"));
        // A unit name that matches nothing still adds an entry, which keeps the list at its saved
        // length, but that entry is never indexed.
        AddBroadcastCost(cost, FindUnitLink(root, in.Text()));
    }
    defaultBroadcastCost = in.Decimal(ScenarioRange("ads.xml", "broadcast_cost_default"));
    universalBroadcastCost = in.Decimal(ScenarioRange("ads.xml", "broadcast_cost_universal_political_unit"));
    return in.Position();
}

int TAdTypes::AddAdType(std::unique_ptr<TAdType> type)
{
    types.push_back(std::move(type));
    return static_cast<int>(types.size()) - 1;
}

TAdType* TAdTypes::GetAdType(int i) const
{
    return i >= 0 && i < getCount() ? types[static_cast<size_t>(i)].get() : nullptr;
}

TAdType* TAdTypes::FindAdTypeById(const std::string& id) const
{
    for (const auto& type : types)
        if (type->id == id)
            return type.get();
    return nullptr;
}

TAdType* TAdTypes::GetNextAdType(const TAdType* type) const
{
    // Modulo wraps the last type to the first: with three types, the third gives the first. An
    // empty list skips the loop, and GetAdType(0) then gives none.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].get() == type)
            return types[(i + 1) % types.size()].get();
    return GetAdType(0);
}

int TAdTypes::ClampPercent(const TAdType* type, int level)
{
    if (!type)
        return 0;
    const AdQualityStruct* quality = type->GetQuality(level);
    // Only the top is capped: 120 gives 100, while a negative chance is returned unchanged.
    return quality ? std::min(quality->chanceHighlySuccessful, 100) : 0;
}

void TAdTypes::Save(LineSink lines) const
{
    LineWriter(lines).Int(getCount());
    for (const auto& type : types)
        type->Save(lines);
}

int TAdTypes::Load(LineSpan lines, int index, TPoliticalUnit* root)
{
    LineReader in(lines, index);
    // New types are appended to any already held; each type's Load returns the line after its
    // record, and the next type starts there.
    const int count = in.Count();
    int next = in.Position();
    for (int i = 0; i < count; ++i) {
        auto type = std::make_unique<TAdType>();
        next = type->Load(lines, next, root);
        types.push_back(std::move(type));
    }
    return next;
}
