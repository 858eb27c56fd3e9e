#pragma once
// A node of the unit tree: the nation at the root, regions below it, seats at the leaves. Only
// "fundamental" leaves hold voters; "abstract" units add up their children's figures. Every unit
// holds its own elections, its description and its issue standing.

#include <string>
#include <utility>
#include <vector>

#include "util/TextLines.h"

class TElectionEvent;
class TGameServices;
class TLeader;
class TParties;
class TParty;
class TPeople;
class TPlayer;
class TPoliticalUnitDescription;
class TPoliticalUnitIssues;
class TSeats;

class TPoliticalUnit {
public:
    static constexpr int kFundamental = 0;
    static constexpr int kAbstract = 1;

    TPoliticalUnit(TGameServices* game, const std::string& name, TPoliticalUnit* parent);
    // A unit without a name, to be loaded.
    TPoliticalUnit(TGameServices* game, TPoliticalUnit* parent);
    ~TPoliticalUnit();
    TPoliticalUnit(const TPoliticalUnit&) = delete;
    TPoliticalUnit& operator=(const TPoliticalUnit&) = delete;

    // Structure. The unit owns its children and elections.
    int AddChild(TPoliticalUnit* unit);
    int AddElectionEvent(TElectionEvent* election);
    int getChildCount() const { return static_cast<int>(children.size()); }
    TPoliticalUnit* GetChild(int i) const;
    TPoliticalUnit* FindChildByName(const std::string& unitName) const;
    int IndexOfChildByName(const std::string& unitName) const;
    // This unit, else a direct child of that name, else the first hit deeper down, child by child.
    TPoliticalUnit* FindUnitByName(const std::string& unitName);
    // The leaves below this unit, listed once on first use.
    int GetFundamentalUnitCount();
    TPoliticalUnit* GetFundamentalUnit(int i);
    // Appends this unit and then every unit below it, each before its children; returns the
    // number of children.
    int CollectAllUnits(std::vector<TPoliticalUnit*>& list);
    bool HasChildList() const { return hasChildList; }
    bool HasElectionList() const { return hasElectionList; }

    // Elections.
    int GetElectionEventCount() const { return static_cast<int>(elections.size()); }
    TElectionEvent* GetElectionEvent(int i) const;
    // With no party, the general election.
    TElectionEvent* GetElectionEventForParty(const TParty* party) const;
    // An abstract unit's election and its children's are matched by seat method and party.
    TSeats* FindElectionSeats(int method, const TParty* party) const;
    void CreateAbstractElectionEvents();

    // Roll-ups and voters.
    void UpdatePercentages();
    void UpdateSeats();
    // Returns the percentage of the unit's voters that moved (summed over children above the
    // leaves).
    double ChangeSupport(TLeader* to, TLeader* from, int toLevel, int fromLevel, double percent, TParty* party);
    // One ChangeSupport per candidate and percentage, in order, without a party filter.
    void GatherSupport(TLeader* to, int toLevel, int fromLevel, const std::vector<std::pair<TLeader*, double>>& moves);
    // Turns each candidate's momentum score in every leaf into voter movement. An error inside
    // comes out with "DoMomentumEffects::" before its message.
    void DoMomentumEffects(double strength);
    void RemovePlayer(const TPlayer* player);
    // As RemovePlayer for each of the players in turn, in one walk over the tree: in every unit
    // each table forgets them in this order, and no unit's tables depend on another's.
    void RemovePlayers(const std::vector<const TPlayer*>& players);

    // Counting and listing.
    int CountUnitsOnBallot(const TPlayer* player);
    int CountUnitsWithFlag(bool flag, const TParty* party);
    int CountOpenUnitsOnBallot(int ignored, const TParty* party, const TPlayer* player);
    TPoliticalUnit* GetRandomUnitWithParty(const TParty* party);
    std::string GetKindText() const;
    // The name a player reads: the description's name, else the key.
    std::string GetReadableName() const;
    void ListChildrenText(StringList& lines) const;
    void ListFundamentalUnitsText(StringList& lines) const;

    TPeople* GetPeople() const { return people; }
    // Takes ownership, deleting any set the unit had.
    void SetPeople(TPeople* newPeople);
    TPoliticalUnitDescription* GetDescription() const { return description; }
    TPoliticalUnitIssues* GetIssues() const { return issues; }
    TPoliticalUnit* GetParent() const { return parent; }

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TPoliticalUnit* owningParent, TGameServices* owningGame,
             const TParties* parties);

    // The unit's key; every lookup by name compares it exactly.
    std::string name;
    TGameServices* game = nullptr;
    // Kept only in the saved record.
    int id = 0;
    // 0 fundamental, 1 abstract.
    int kind = kFundamental;

private:
    void buildFundamentalUnits();
    void momentumStep(double strength);

    TPeople* people = nullptr;
    TPoliticalUnitDescription* description = nullptr;
    TPoliticalUnit* parent = nullptr;
    std::vector<TPoliticalUnit*> children;
    bool hasChildList = false;
    std::vector<TPoliticalUnit*> fundamentalUnits;
    bool fundamentalUnitsBuilt = false;
    std::vector<TElectionEvent*> elections;
    bool hasElectionList = false;
    TPoliticalUnitIssues* issues = nullptr;
};
