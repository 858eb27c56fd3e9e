#pragma once
// The kinds of political advertisement a scenario offers: strength, production cost and time at
// three quality levels, attack risk, run limit and the cost of one broadcast in each unit.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TPoliticalUnit;

// One quality level of an ad type.
struct AdQualityStruct {
    std::string name;
    int budget = 0;
    int turnsToMake = 0;
    int chanceHighlySuccessful = 0;
};

class TAdType {
public:
    static constexpr const char* kLevelNames[3] = {"LOW", "MED", "HIGH"};

    int AddQuality(const std::string& qualityName, int budget, int turnsToMake, int chanceHighlySuccessful);
    const AdQualityStruct* FindQuality(const std::string& qualityName) const;
    // 0 "LOW", 1 "MED", 2 "HIGH"; none for another level or a missing quality.
    const AdQualityStruct* GetQuality(int level) const;
    // Whether the type has all three levels a campaign needs.
    bool HasAllQualities() const;
    int getQualityCount() const { return static_cast<int>(qualities.size()); }

    // Appends an entry of the cost list (the unit may be none: such an entry never matches).
    void AddBroadcastCost(double cost, TPoliticalUnit* unit);
    const TNumberList<double>& GetBroadcastCosts() const { return broadcastCosts; }
    // The unit's own entry; else the default cost below the root, the universal cost at the root.
    double GetUnitBroadcastCost(const TPoliticalUnit* unit) const;

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TPoliticalUnit* root);

    std::string id;
    std::string name;
    std::string description;
    bool universalDistribution = false;
    int basePower = 0;
    int attackBackfireChance = 0;
    int attackPowerBonus = 0;
    // -1: no limit.
    int maxTurnsCanRun = 0;
    double defaultBroadcastCost = 0.0;
    double universalBroadcastCost = 0.0;

private:
    std::vector<AdQualityStruct> qualities;
    // In file order for saving; the map finds a unit's first entry.
    TNumberList<double> broadcastCosts;
    std::unordered_map<const TPoliticalUnit*, int> costIndex;
};

class TAdTypes {
public:
    int AddAdType(std::unique_ptr<TAdType> type);
    // None outside the list.
    TAdType* GetAdType(int i) const;
    int getCount() const { return static_cast<int>(types.size()); }
    TAdType* FindAdTypeById(const std::string& id) const;
    TAdType* FindAdTypeByName(const std::string& id) const { return FindAdTypeById(id); }
    // The next type in list order, wrapping; the first for a type not in the list.
    TAdType* GetNextAdType(const TAdType* type) const;
    // The chance highly successful of the level, at most 100; 0 without a type.
    static int ClampPercent(const TAdType* type, int level);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TPoliticalUnit* root);

private:
    std::vector<std::unique_ptr<TAdType>> types;
};
