#pragma once
// A running mate: a second person of the campaign who keeps a schedule of his own and barnstorms
// beside the candidate. Made from a candidate by the nomination and running-mate steps; the player
// whose running mate it is owns it, and a party's pool holds the ones no player has taken.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class ActivitySchedule;
class TActivity;
class TParties;
class TParty;
class TPlayer;
class TPoliticalUnit;

class TViceLeader {
public:
    // The empty running mate: empty tables and texts, every number 0 (energy too).
    TViceLeader();
    // One visit entry (0) per seat below the root (none without a root); debating skill progress
    // 50 and energy 100.
    explicit TViceLeader(TPoliticalUnit* root);
    ~TViceLeader();
    TViceLeader(const TViceLeader&) = delete;
    TViceLeader& operator=(const TViceLeader&) = delete;

    // Barnstorm visits per unit: -1 for a unit without an entry.
    int GetUnitVisits(const TPoliticalUnit* unit) const;
    // A running mate made from a candidate starts with no entries, so a unit's first visit makes
    // its entry; otherwise the overuse limit of the running mate's barnstorms could never apply.
    void AddUnitVisits(TPoliticalUnit* unit, int n);
    void SetAllUnitVisits(int n);
    int GetUnitVisitCount() const { return unitVisits.Count(); }

    // The running mate's starting percentage bonus per unit.
    int AddPercentageBonus(int value, TPoliticalUnit* unit);
    int GetPercentageBonusCount() const { return percentageBonuses.Count(); }
    // (unit, bonus) of entry i; (none, -1) outside the table.
    std::pair<TPoliticalUnit*, int> GetUnitEntry(int i) const;

    // The running mate's day-by-day schedule, the same operations as the candidate's; the list
    // is made by the first insertion.
    int getActivityCount() const;
    // None outside the schedule.
    TActivity* GetActivity(int i) const;
    int InsertActivity(int i, std::unique_ptr<TActivity> activity);
    int AddActivity(std::unique_ptr<TActivity> activity);
    void SwapActivities(int i, int j);
    void DeleteActivity(int i);
    // Made when missing.
    ActivitySchedule& GetSchedule();

    // Energy never goes below 0.
    void AddEnergy(int points);

    // Every field in declaration order, so that a loaded running mate is the one saved: the
    // schedule count, both unit tables (count, then value and unit name), the party's id, the
    // home region's name or "NULL", and the PIP cost and strengths last.
    void Save(LineSink lines) const;
    // Takes the given party, or (without one) finds the saved id among the parties. Unit names
    // wait for RelinkUnits. A damaged record throws RecordError.
    int Load(LineSpan lines, int index, TParty* owningParty, const TParties* parties = nullptr);
    // Links the units saved as names: visits to seats anywhere below the root, percentage
    // bonuses and the home region to the root's direct children (none where no unit has the
    // name); an unresolved party id is looked up among the parties.
    void RelinkUnits(TPoliticalUnit* root, const TParties* parties);

    // The id of the candidate the running mate was made from; lookups by name compare it exactly.
    std::string name;
    TParty* party = nullptr;
    // The player whose running mate it is; set by the player.
    TPlayer* owner = nullptr;
    int howWellKnown = 0;
    // 1 when made from a candidate.
    int madeFromCandidate = 0;
    int age = 0;
    int reservedA = 0;
    std::string firstName;
    std::string lastName;
    // No operation sets it; a screen showing it must allow for none.
    TPoliticalUnit* homeRegion = nullptr;
    int reservedB = 0;
    // Region names, as for the candidate.
    std::string currentUnit;
    std::string homeUnit;
    bool reservedFlag1 = false;
    bool reservedFlag2 = false;
    bool reservedFlag3 = false;
    int leadership = 0;
    int integrity = 0;
    int experience = 0;
    int issueFamiliarity = 0;
    int charisma = 0;
    int stamina = 0;
    int debating = 0;
    int debatingSkillProgress = 0;
    int reservedC = 0;
    int energy = 0;
    int dailyStamina = 0;
    int reservedD = 0;
    int reservedE = 0;
    // Political influence points that taking this running mate costs.
    int pipCost = 0;
    // Whole-number strengths, from the candidate the running mate was made from.
    int commandStrength = 0;
    int strategicStrength = 0;
    int adsStrength = 0;
    int spinStrength = 0;
    int fundraisingStrength = 0;
    int researchStrength = 0;

private:
    std::unique_ptr<ActivitySchedule> schedule;
    TNumberList<int> unitVisits;
    TNumberList<int> percentageBonuses;
    // Names read from a record, waiting for RelinkUnits; empty once linked.
    StringList pendingVisitUnits;
    StringList pendingBonusUnits;
    std::string pendingHomeRegion;
    std::string pendingPartyId;
};
