/*
 * Holds one ad campaign, from its production countdown to its power and broadcast cost. Two unit
 * tables run side by side: target flags and run counts, each with a map from unit to its first
 * entry and a hint for repeated lookups. The shortcuts in findEntry apply only while no unit
 * appears twice (oneEntryPerUnit). The broadcast cost is counted once and then updated by
 * SetTargetUnit, and it is recounted whenever the type or its cost figures change. Save writes the
 * campaign's type record inside its own record, and Load rebuilds an owned copy of that type.
 */
#include "data/campaign/AdCampaign.h"

#include "data/campaign/AdType.h"
#include "data/campaign/CampaignLinks.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/SavedRanges.h"
#include "data/campaign/Theme.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

TAdCampaign::TAdCampaign(TPlayer* subjectPlayer, TGameServices* owningGame, int level, TAdType* type,
                         std::vector<TPoliticalUnit*> units, TPoliticalUnit* focus, bool districts)
    : targetedDistricts(districts), game(owningGame), subject(subjectPlayer), focusUnit(focus), qualityLevel(level)
{
    // A null type or a missing quality level gives zero production days and zero budget.
    const AdQualityStruct* quality = type ? type->GetQuality(level) : nullptr;
    adType = type;
    int days = quality ? quality->turnsToMake : 0;
    // Targeted districts save one production day. For example, a quality level taking 3 turns
    // gives 2 days, and one taking 0 stays 0.
    if (districts && days > 0)
        --days;
    productionDaysLeft = productionDaysAtCreation = productionDaysPlanned = days;
    productionBudget = quality ? quality->budget : 0;
    chanceHighlySuccessful = quality ? quality->chanceHighlySuccessful : 0;
    if (type) {
        basePower = type->basePower;
        attackPowerBonus = type->attackPowerBonus;
        attackBackfireChance = type->attackBackfireChance;
        maxTurnsCanRun = type->maxTurnsCanRun;
        universalDistribution = type->universalDistribution;
    }
    for (TPoliticalUnit* unit : units) {
        // Both tables get a 0 entry for each unit, in the same order. A unit given twice clears
        // oneEntryPerUnit.
        oneEntryPerUnit = addEntry(targetUnits, targetIndex, 0, unit) && oneEntryPerUnit;
        oneEntryPerUnit = addEntry(unitRuns, runsIndex, 0, unit) && oneEntryPerUnit;
    }
}

TAdCampaign::TAdCampaign(TGameServices* owningGame) : game(owningGame) {}

TAdCampaign::~TAdCampaign() = default;

bool TAdCampaign::addEntry(TNumberList<int>& list, std::unordered_map<const TPoliticalUnit*, int>& index, int value,
                           TPoliticalUnit* unit)
{
    const int i = list.Add(value, unit);
    // A null unit is added to the list but not to the map, and it never clears the flag. For a
    // unit already in the map, the map keeps the first index and the call returns false.
    return !unit || index.emplace(unit, i).second;
}

int TAdCampaign::findEntry(const TNumberList<int>& list, const std::unordered_map<const TPoliticalUnit*, int>& index,
                           const TPoliticalUnit* unit, int& hint) const
{
    // Walks over the units usually ask for one unit twice in a row, or for the next one.
    if (oneEntryPerUnit && unit) {
        // With a repeated unit, the entry at the hint might not be the first one that the map
        // gives, so the hint shortcuts are used only while every unit is unique.
        if (hint >= 0 && hint < list.Count() && list.GetTag(hint) == unit)
            return hint;
        const int next = hint + 1;
        if (next >= 0 && next < list.Count() && list.GetTag(next) == unit)
            return hint = next;
    }
    // A null unit, or a unit not in the table, gives -1. A successful lookup moves the hint to the
    // index it found.
    const auto found = index.find(unit);
    if (found == index.end())
        return -1;
    return hint = found->second;
}

void TAdCampaign::AdvanceDay(StringList& lines)
{
    productionStarted = true;
    if (productionDaysLeft <= 0)
        return;
    // When the countdown reaches 0, production finishes or is delayed. For example, with 2 planned
    // days, the first day leaves 1 and the second day reaches 0. A delay adds 2 days again and
    // adds a line to the day's messages.
    if (--productionDaysLeft > 0)
        return;
    if (FinishProduction())
        justCompleted = true;
    else {
        productionDaysLeft += productionDaysPlanned;
        lines.push_back("Ad production delayed.");
    }
}

bool TAdCampaign::FinishProduction()
{
    // Finishing fails 5% of the time. Otherwise, outcome is 2 when the highly-successful roll
    // succeeds, with the leader and insight bonuses added to its chance, and 1 when it fails.
    if (PercentChance(5.0))
        return false;
    outcome = PercentChance(chanceHighlySuccessful + leaderChanceBonus + insightChanceBonus) ? 2 : 1;
    return true;
}

void TAdCampaign::Run()
{
    productionStarted = true;
    // Production ends at once. An outcome of 2 is kept, and any other outcome becomes 1.
    productionDaysLeft = 0;
    if (outcome != 2)
        outcome = 1;
}

void TAdCampaign::ClearTargetUnits()
{
    halted = true;
    for (int i = 0; i < targetUnits.Count(); ++i)
        targetUnits.SetValue(i, 0);
    // With every flag at 0, a cost of 0 agrees with what CountBroadcastCost would give, so the
    // cached count stays usable.
    broadcastCost = 0.0;
}

void TAdCampaign::SetTargetUnit(const TPoliticalUnit* unit, int flag)
{
    const int i = findEntry(targetUnits, targetIndex, unit, targetHint);
    if (i < 0)
        return;
    const bool was = targetUnits.GetValue(i) != 0;
    targetUnits.SetValue(i, flag);
    // The running cost changes only when the flag actually turns on or off, and only while the
    // cached count is current. Otherwise, the next GetBroadcastCost recounts the cost from
    // scratch.
    if (was != (flag != 0) && costCounted()) {
        const double cost = adType->GetUnitBroadcastCost(unit);
        broadcastCost += flag != 0 ? cost : -cost;
    }
}

bool TAdCampaign::IsTargetUnit(const TPoliticalUnit* unit) const
{
    const int i = findEntry(targetUnits, targetIndex, unit, targetHint);
    return i >= 0 && targetUnits.GetValue(i) != 0;
}

void TAdCampaign::IncrementUnitRuns(const TPoliticalUnit* unit)
{
    if (const int i = findEntry(unitRuns, runsIndex, unit, runsHint); i >= 0)
        unitRuns.SetValue(i, unitRuns.GetValue(i) + 1);
}

int TAdCampaign::GetUnitRuns(const TPoliticalUnit* unit) const
{
    const int i = findEntry(unitRuns, runsIndex, unit, runsHint);
    return i >= 0 ? unitRuns.GetValue(i) : 0;
}

int TAdCampaign::AddUnitRun(const TPoliticalUnit* unit)
{
    // Both lists hold the units in the same order, so with one entry per unit the target entry's
    // place is the runs entry's place when it holds the same unit.
    int i = -1;
    // This reuses the place found by the last target lookup when the runs table holds the same
    // unit there, which saves a second search.
    if (oneEntryPerUnit && unit && targetHint >= 0 && targetHint < unitRuns.Count() && unitRuns.GetTag(targetHint) == unit)
        i = runsHint = targetHint;
    else
        i = findEntry(unitRuns, runsIndex, unit, runsHint);
    // A unit without a runs entry gets no run, and the call returns 0.
    if (i < 0)
        return 0;
    const int runs = unitRuns.GetValue(i) + 1;
    unitRuns.SetValue(i, runs);
    return runs;
}

bool TAdCampaign::costCounted() const
{
    // The cached cost is valid only while it was counted for this same type and that type's
    // default cost, universal cost and cost-table size are unchanged.
    return counted && adType && countedType == adType && countedDefaultCost == adType->defaultBroadcastCost &&
           countedUniversalCost == adType->universalBroadcastCost &&
           countedCostEntries == adType->GetBroadcastCosts().Count();
}

double TAdCampaign::GetBroadcastCost() const
{
    if (!adType)
        return 0.0;
    if (!costCounted()) {
        broadcastCost = CountBroadcastCost();
        counted = true;
        countedType = adType;
        countedDefaultCost = adType->defaultBroadcastCost;
        countedUniversalCost = adType->universalBroadcastCost;
        countedCostEntries = adType->GetBroadcastCosts().Count();
    }
    return broadcastCost;
}

double TAdCampaign::CountBroadcastCost() const
{
    double total = 0.0;
    if (!adType)
        return total;
    for (int i = 0; i < targetUnits.Count(); ++i)
        if (targetUnits.GetValue(i) != 0)
            total += adType->GetUnitBroadcastCost(static_cast<const TPoliticalUnit*>(targetUnits.GetTag(i)));
    return total;
}

int TAdCampaign::GetEffect(TPlayer* player, TPoliticalUnit* unit) const
{
    // An outcome of 0 means production has not finished, so the ad has no effect anywhere.
    if (outcome == 0)
        return 0;
    return GetEffectApartFromPlace(player) + GetPlaceEffect(player, unit);
}

int TAdCampaign::GetEffectApartFromPlace(TPlayer* player) const
{
    if (outcome == 0)
        return 0;
    int power = basePower;
    // An attack bonus is added against any player other than the subject. Outcome 2 adds 3 and
    // outcome 1 adds 1.
    if (player != subject)
        power += attackPowerBonus;
    power += outcome == 2 ? 3 : 1;
    power += selfPromotionBonus;
    // A fundamental unit gets the constituency bonus, and any other unit with a parent gets the
    // region bonus. The root, which has no parent, gets neither.
    if (focusUnit && game) {
        if (focusUnit->kind == TPoliticalUnit::kFundamental)
            power += game->getBonusLocalizedConstituency();
        else if (focusUnit->GetParent())
            power += game->getBonusLocalizedRegion();
    }
    const std::string key = IssueKeyOf(issue);
    if (const Theme* theme = ThemeOf(player))
        power += theme->GetIssueBonus(key);
    if (subject && subject->leader.get()) {
        const int bonus = subject->leader->GetIssueBonus(key);
        // The subject's leader bonus for the issue helps the subject and counts against every
        // other player. For example, a bonus of 2 gives +2 for the subject and -2 for a rival.
        power += player == subject ? bonus : -bonus;
    }
    return power;
}

int TAdCampaign::GetPlaceEffect(TPlayer* player, TPoliticalUnit* unit) const
{
    return game ? game->getGeneralIssueEffect(unit, player, subject, issue) : 0;
}

// This uses the same theme, place and leader terms as the power, without base power, outcome,
// attack, self-promotion or focus bonuses.
int TAdCampaign::GetIssueModifier(TPlayer* player, TPoliticalUnit* unit) const
{
    int modifier = 0;
    const std::string key = IssueKeyOf(issue);
    if (const Theme* theme = ThemeOf(player))
        modifier += theme->GetIssueBonus(key);
    modifier += GetPlaceEffect(player, unit);
    if (subject && subject->leader.get()) {
        const int bonus = subject->leader->GetIssueBonus(key);
        modifier += player == subject ? bonus : -bonus;
    }
    return modifier;
}

void TAdCampaign::TakeTypeFigures(TAdType* type, int chance)
{
    const AdQualityStruct* quality = type->GetQuality(qualityLevel);
    adType = type;
    // Once the campaign points at the new type, the type copy owned from a loaded record is
    // released. Clearing counted forces the broadcast cost to be recounted for the new type.
    ownedType.reset();
    productionBudget = quality->budget;
    int days = quality->turnsToMake;
    if (targetedDistricts && days > 0)
        --days;
    productionDaysLeft = productionDaysAtCreation = productionDaysPlanned = days;
    universalDistribution = type->universalDistribution;
    basePower = type->basePower;
    maxTurnsCanRun = type->maxTurnsCanRun;
    attackBackfireChance = type->attackBackfireChance;
    attackPowerBonus = type->attackPowerBonus;
    chanceHighlySuccessful = chance;
    counted = false;
}

void TAdCampaign::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(productionDaysLeft);
    out.Int(productionDaysAtCreation);
    out.Int(productionDaysPlanned);
    out.Flag(targetedDistricts);
    out.Int(basePower);
    out.Int(attackPowerBonus);
    out.Int(selfPromotionBonus);
    out.Flag(insightUsed);
    out.Decimal(productionBudget);
    for (const TNumberList<int>* list : {&targetUnits, &unitRuns}) {
        out.Int(list->Count());
        for (int i = 0; i < list->Count(); ++i) {
            out.Int(list->GetValue(i));
            out.Link(UnitNameOf(static_cast<const TPoliticalUnit*>(list->GetTag(i))));
        }
    }
    out.Flag(inSetup);
    out.Flag(productionStarted);
    out.Flag(halted);
    out.Flag(justCompleted);
    for (int value : {outcome, chanceHighlySuccessful, leaderChanceBonus, insightChanceBonus, attackBackfireChance,
                      maxTurnsCanRun})
        out.Int(value);
    // Without a type, a default type is saved, so the record always has a type block where Load
    // expects one.
    if (adType)
        adType->Save(lines);
    else
        TAdType().Save(lines);
    out.Link(IssueKeyOf(issue));
    out.Link(LeaderNameOf(subject));
    out.Link(UnitNameOf(focusUnit));
    out.Int(qualityLevel);
    out.Flag(universalDistribution);
}

int TAdCampaign::Load(LineSpan lines, int index, TGameServices* owningGame)
{
    game = owningGame;
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    LineReader in(lines, index);
    productionDaysLeft = in.Int(saved::kDays);
    productionDaysAtCreation = in.Int(saved::kDays);
    productionDaysPlanned = in.Int(saved::kDays);
    targetedDistricts = in.Flag();
    basePower = in.Int(saved::kPowerInPlay);
    attackPowerBonus = in.Int(saved::kPowerInPlay);
    selfPromotionBonus = in.Int(saved::kPowerInPlay);
    insightUsed = in.Flag();
    productionBudget = in.Decimal(saved::kMoney);
    // Both tables, their maps and their hints are reset before reading, and oneEntryPerUnit starts
    // true again. The unit names are linked to units under the game's root as they are read.
    targetUnits.Clear();
    unitRuns.Clear();
    targetIndex.clear();
    runsIndex.clear();
    oneEntryPerUnit = true;
    targetHint = runsHint = -1;
    for (int i = 0, n = in.Count(2); i < n; ++i) {
        const int flag = in.Int();
        oneEntryPerUnit = addEntry(targetUnits, targetIndex, flag, FindUnitLink(root, in.Text())) && oneEntryPerUnit;
    }
    for (int i = 0, n = in.Count(2); i < n; ++i) {
        const int runs = in.Int(saved::kDays);
        oneEntryPerUnit = addEntry(unitRuns, runsIndex, runs, FindUnitLink(root, in.Text())) && oneEntryPerUnit;
    }
    inSetup = in.Flag();
    productionStarted = in.Flag();
    halted = in.Flag();
    justCompleted = in.Flag();
    for (int* value : {&outcome, &chanceHighlySuccessful, &leaderChanceBonus, &insightChanceBonus,
                       &attackBackfireChance, &maxTurnsCanRun})
        *value = in.Int(saved::kPowerInPlay);
    // The saved type becomes a copy that this campaign owns, and adType points into it. Reading
    // continues after the type's lines with a second reader.
    auto type = std::make_unique<TAdType>();
    LineReader rest(lines, type->Load(lines, in.Position(), root));
    ownedType = std::move(type);
    adType = ownedType.get();
    issue = ReadIssueLink(rest, game, true);
    subject = ReadPlayerLink(rest, game, true);
    focusUnit = ReadUnitLink(rest, root, true);
    qualityLevel = rest.Int();
    universalDistribution = rest.Flag();
    // The saved record holds no broadcast cost, so clearing counted makes the first
    // GetBroadcastCost count it again.
    counted = false;
    return rest.Position();
}
