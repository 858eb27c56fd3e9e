#pragma once
// The voter groups of one fundamental unit. Every movement of voters in the game goes through
// ChangeSupport, which moves a percentage of some groups' voters into another group.

#include <vector>

#include "util/TextLines.h"

class TLeader;
class TParties;
class TParty;
class TPerson;
class TPlayer;
class TPoliticalUnit;

class TPeople {
public:
    explicit TPeople(TPoliticalUnit* unit);
    ~TPeople();
    TPeople(const TPeople&) = delete;
    TPeople& operator=(const TPeople&) = delete;

    // Takes ownership.
    void AddPerson(TPerson* person);
    int GetPersonCount() const { return static_cast<int>(groups.size()); }
    // Out of range it reports an internal error and gives none.
    TPerson* GetPerson(int i) const;
    // The first group at or after `start` with that candidate and level (and party, when given).
    TPerson* FindPerson(const TLeader* candidate, int level, const TParty* party = nullptr) const;
    // The same, moving `start` past the group found so that repeated calls walk every match.
    TPerson* FindPerson(const TLeader* candidate, int level, const TParty* party, int& start) const;
    double GetSupport(const TLeader* candidate, int level, const TParty* partyFilter = nullptr) const;
    // Fixes the total of counted voters (every level but alienated); nothing recomputes it in play.
    void ComputeTotal();
    double GetCandidateTotal(const TLeader* candidate) const;
    // Moves `percent` per cent of the `from` groups at `fromLevel` into `to`'s group at `toLevel`.
    // Returns the voters moved as a percentage of the total.
    double ChangeSupport(TLeader* to, TLeader* from, int toLevel, int fromLevel, double percent,
                         TParty* party);
    // Hands a leaving candidate's voters to its closest eligible rival and deletes its groups.
    void RemovePlayer(const TPlayer* player);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TParties* parties, TPoliticalUnit* owningUnit);

    double population = 0.0;
    double eligibleVoters = 0.0;
    double total = 0.0;
    TPoliticalUnit* unit = nullptr;

private:
    bool isEligibleHeir(const TLeader* candidate, const TLeader* from, const TParty* party) const;
    void deleteGroups();

    std::vector<TPerson*> groups;
};
