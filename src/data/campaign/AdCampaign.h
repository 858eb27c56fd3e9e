#pragma once
// One advertisement a player has ordered: an ad type at a quality level, about one issue and one
// player (its own side, or an opponent for an attack ad), localized to a unit. It is produced
// over some days, then runs in the units flagged for it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TAdType;
class TGameServices;
class TIssue;
class TPlayer;
class TPoliticalUnit;

class TAdCampaign {
public:
    // A new campaign of the type at the level, with one entry (not running, no runs) per unit of
    // the list, in order.
    TAdCampaign(TPlayer* subject, TGameServices* game, int qualityLevel, TAdType* type,
                std::vector<TPoliticalUnit*> units, TPoliticalUnit* focus, bool targetedDistricts);
    // For loading.
    explicit TAdCampaign(TGameServices* game);
    ~TAdCampaign();
    TAdCampaign(const TAdCampaign&) = delete;
    TAdCampaign& operator=(const TAdCampaign&) = delete;

    // One day of production; a delay writes "Ad production delayed." to the lines.
    void AdvanceDay(StringList& lines);
    // A 5 percent delay (false, outcome kept), else success decides the outcome (true).
    bool FinishProduction();
    void Run();
    void ClearTargetUnits();
    // A unit without an entry is ignored.
    void SetTargetUnit(const TPoliticalUnit* unit, int flag);
    bool IsTargetUnit(const TPoliticalUnit* unit) const;
    void IncrementUnitRuns(const TPoliticalUnit* unit);
    int GetUnitRuns(const TPoliticalUnit* unit) const;
    // IncrementUnitRuns, then GetUnitRuns, in one lookup: the unit's runs after this one (0 for a
    // unit without an entry). The entry where IsTargetUnit last found a unit is tried first, as a
    // walk over the units asks whether one is a target just before it runs there.
    int AddUnitRun(const TPoliticalUnit* unit);
    // What one day's broadcasts in the flagged units cost: a running total kept as flags change,
    // so asking costs nothing; exact as long as the unit costs are whole numbers. Summed afresh
    // whenever the ad type or its costs have changed since.
    double GetBroadcastCost() const;
    // The same summed afresh over the flagged units.
    double CountBroadcastCost() const;
    double GetBaseFactor() const { return 1.0; }
    // The power of a broadcast for the player in the unit; 0 once backfired.
    int GetEffect(TPlayer* player, TPoliticalUnit* unit) const;
    int GetIssueModifier(TPlayer* player, TPoliticalUnit* unit) const;
    // GetEffect in two parts, for a caller that asks about many units: the part that is the same
    // in every unit (0 once backfired, and then the place part is not to be added), and the fit
    // of the campaign's stand with the unit's voters.
    int GetEffectApartFromPlace(TPlayer* player) const;
    int GetPlaceEffect(TPlayer* player, TPoliticalUnit* unit) const;

    // Takes the production figures of another type at this campaign's level (the type must have
    // all three levels).
    void TakeTypeFigures(TAdType* type, int chance);

    TAdType* GetAdType() const { return adType; }
    // Whether the type is this campaign's own copy (a loaded campaign's).
    bool OwnsAdType() const { return ownedType != nullptr; }

    void Save(LineSink lines) const;
    // Issue, subject and focus are required when named: a name matching nothing throws RecordError.
    int Load(LineSpan lines, int index, TGameServices* owningGame);

    int productionDaysLeft = 0;
    int productionDaysAtCreation = 0;
    int productionDaysPlanned = 0;
    bool targetedDistricts = false;
    int basePower = 0;
    int attackPowerBonus = 0;
    int selfPromotionBonus = 0;
    bool insightUsed = false;
    double productionBudget = 0.0;
    bool inSetup = true;
    bool productionStarted = false;
    bool halted = false;
    bool justCompleted = false;
    // 0 backfired, 1 successful, 2 highly successful.
    int outcome = 1;
    int chanceHighlySuccessful = 0;
    int leaderChanceBonus = 0;
    int insightChanceBonus = 0;
    int attackBackfireChance = 0;
    int maxTurnsCanRun = 0;
    TGameServices* game = nullptr;
    TIssue* issue = nullptr;
    TPlayer* subject = nullptr;
    TPoliticalUnit* focusUnit = nullptr;
    int qualityLevel = 0;
    bool universalDistribution = false;

    const TNumberList<int>& GetTargetUnits() const { return targetUnits; }
    const TNumberList<int>& GetUnitRunsList() const { return unitRuns; }

private:
    // False when the unit already had an entry (the index keeps the first).
    static bool addEntry(TNumberList<int>& list, std::unordered_map<const TPoliticalUnit*, int>& index, int value,
                         TPoliticalUnit* unit);
    // The unit's entry, or -1. Walks ask in list order, so the entry after the last one found is
    // tried first; that is the index's answer only while every unit has one entry.
    int findEntry(const TNumberList<int>& list, const std::unordered_map<const TPoliticalUnit*, int>& index,
                  const TPoliticalUnit* unit, int& hint) const;

    TAdType* adType = nullptr;
    std::unique_ptr<TAdType> ownedType;
    TNumberList<int> targetUnits;
    TNumberList<int> unitRuns;
    std::unordered_map<const TPoliticalUnit*, int> targetIndex;
    std::unordered_map<const TPoliticalUnit*, int> runsIndex;
    bool oneEntryPerUnit = true;
    mutable int targetHint = -1;
    mutable int runsHint = -1;
    // The running total and the type's costs it was counted with.
    bool costCounted() const;
    mutable double broadcastCost = 0.0;
    mutable bool counted = false;
    mutable const TAdType* countedType = nullptr;
    mutable double countedDefaultCost = 0.0;
    mutable double countedUniversalCost = 0.0;
    mutable int countedCostEntries = 0;
};
