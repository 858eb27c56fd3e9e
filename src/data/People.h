#pragma once
// The voter groups of one fundamental unit. Every movement of voters in the game goes through
// ChangeSupport, which moves a percentage of some groups' voters into another group.

#include <cstddef>
#include <cstdint>
#include <utility>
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

    // Takes ownership. A group's candidate and level may still be set after adding it, but not
    // changed once the groups have been read.
    void AddPerson(TPerson* person);
    int GetPersonCount() const { return static_cast<int>(groups.size()); }
    // Out of range it reports an internal error and gives none.
    TPerson* GetPerson(int i) const;
    // The first group at or after `start` with that candidate and level (and party, when given).
    TPerson* FindPerson(const TLeader* candidate, int level, const TParty* party = nullptr) const;
    // The same, moving `start` past the group found so that repeated calls walk every match.
    TPerson* FindPerson(const TLeader* candidate, int level, const TParty* party, int& start) const;
    double GetSupport(const TLeader* candidate, int level, const TParty* partyFilter = nullptr) const;
    // GetSupport at levels 0, 1 and 2 into sums[0..2], in one look-up.
    void GetSupportByLevel(const TLeader* candidate, const TParty* partyFilter, double* sums) const;
    // Asks the memory for every group ahead of a pass over them: a seat's groups are cold by the
    // time a day's step comes back to them, and fetched in parallel they cost one wait, not one
    // per group. Changes nothing.
    void Prefetch() const;
    // Fixes the total of counted voters (every level but alienated); nothing recomputes it in play.
    void ComputeTotal();
    double GetCandidateTotal(const TLeader* candidate) const;
    // Moves `percent` per cent of the `from` groups at `fromLevel` into `to`'s group at `toLevel`.
    // Returns the voters moved as a percentage of the total.
    double ChangeSupport(TLeader* to, TLeader* from, int toLevel, int fromLevel, double percent,
                         TParty* party);
    // ChangeSupport(candidate, candidate, toLevel, fromLevel, percent, nullptr) without the share
    // moved, in one look-up of the candidate's groups.
    void MoveWithin(TLeader* candidate, int toLevel, int fromLevel, double percent);
    // For each candidate (none null) and percentage in order, moves that percentage of the
    // candidate's groups at `fromLevel` into `to`'s group at `toLevel`: the same as one
    // ChangeSupport per candidate without a party filter.
    void GatherSupport(TLeader* to, int toLevel, int fromLevel, const std::vector<std::pair<TLeader*, double>>& moves);
    // GatherSupport in parts, for a caller that moves from the same groups many times. The
    // candidate's first group at that level, created with that party when missing.
    TPerson* TargetOf(TLeader* candidate, int level, TParty* party);
    // Appends the candidate's groups at that level, in list order; they stay valid as sources
    // while no group is deleted.
    void CollectGroups(const TLeader* candidate, int level, std::vector<TPerson*>& out) const;
    // One move of GatherSupport: `percent` per cent of the sources' voters, the amount fixed over
    // all of them first, taken from them in order into the target.
    static void PoolInto(TPerson* target, TPerson* const* sources, size_t count, double percent);
    // Hands a leaving candidate's voters to its closest eligible rival and deletes its groups.
    void RemovePlayer(const TPlayer* player);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TParties* parties, TPoliticalUnit* owningUnit);

    double population = 0.0;
    double eligibleVoters = 0.0;
    double total = 0.0;
    TPoliticalUnit* unit = nullptr;

private:
    // One group under its candidate and level; the index keeps these sorted by candidate and
    // level and, within one candidate and level, in list order.
    struct Keyed {
        const TLeader* candidate;
        int level;
        TPerson* group;
    };
    struct KeyedRange {
        const Keyed* first;
        const Keyed* last;
    };
    // Where one candidate's groups (all levels) lie in the index; an unused slot has last 0. One
    // entry per candidate keeps the table small enough to stay in cache while a seat is worked.
    struct KeySlot {
        const TLeader* candidate = nullptr;
        uint32_t first = 0;
        uint32_t last = 0;
    };

    bool isEligibleHeir(const TLeader* candidate, const TLeader* from, const TParty* party) const;
    void deleteGroups();
    // The groups of one candidate at one level, in list order.
    KeyedRange groupsOf(const TLeader* candidate, int level) const;
    TPerson* firstOf(const TLeader* candidate, int level, const TParty* party) const;
    // The open-addressed table of the index's candidates, twice as large as their number at least.
    void buildKeySlots() const;
    size_t slotOf(const TLeader* candidate) const;
    // All of one candidate's groups, by level and within one level in list order.
    KeyedRange candidateGroups(const TLeader* candidate) const;
    // Appends a group whose candidate and level are already set, keeping a built index.
    void appendGroup(TPerson* group);
    void forgetIndex() { indexBuilt = false; }

    std::vector<TPerson*> groups;
    // Built when first needed after the groups were added or removed: moving voters looks up the
    // same few candidates and levels among hundreds of groups many times a day.
    mutable std::vector<Keyed> index;
    mutable std::vector<KeySlot> keySlots;
    mutable bool indexBuilt = false;
};
