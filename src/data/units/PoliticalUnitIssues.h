#pragma once
// A unit's issue standing: the unit's own copy of every issue and each candidate's momentum score
// in the unit, which the momentum step turns into voter movement.
//
// The readers keep one entry per player, in the game's player order, in every issue copy's two
// tables and in the score table; the roll-up and the decay address the entries by player index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "data/Issue.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

class TIssue;
class TLeader;
class TParties;
class TPlayer;
class TPoliticalUnit;

class TPoliticalUnitIssues {
public:
    explicit TPoliticalUnitIssues(TPoliticalUnit* unit);
    ~TPoliticalUnitIssues();
    TPoliticalUnitIssues(const TPoliticalUnitIssues&) = delete;
    TPoliticalUnitIssues& operator=(const TPoliticalUnitIssues&) = delete;

    // Takes ownership; returns the issue's index.
    int AddIssue(TIssue* issue);
    int GetIssueCount() const { return static_cast<int>(issues.size()); }
    TIssue* GetIssue(int i) const;
    TIssue* FindIssueByName(const std::string& key) const;
    // The issue after (before) the named one by its index field, wrapping round the list; a key no
    // issue has counts from the first issue. None without issues.
    TIssue* GetNextIssue(const std::string& key) const;
    TIssue* GetPreviousIssue(const std::string& key) const;

    // Adds an entry when the candidate has none.
    void SetScore(TLeader* candidate, double value);
    // Gives each candidate, in order, a 0.0 entry in every issue's values and weighted values and
    // then a 0.0 score, and lays the tables out in one block again.
    void AddCandidates(const std::vector<TLeader*>& candidates);
    int GetScoreCount() const { return scores.Count(); }
    double GetScoreAt(int i) const;
    // The candidate of the score at i; none out of range.
    const TLeader* GetScoreCandidateAt(int i) const { return static_cast<const TLeader*>(scores.GetTag(i)); }
    double GetScore(const TLeader* candidate) const;

    // The mean profile of the issues; 0.0 without issues.
    double GetAverageImportance() const;
    // An issue chosen with a chance in proportion to its profile; none (reported) when no issue
    // has a profile of at least 1.
    TIssue* GetRandomWeightedIssue() const;
    // The mean centre of the policy issues, each weighted by its profile when asked; 0.0 when
    // nothing weighs.
    double GetAverageCenter(bool weighted) const;

    // Rolls the momentum of the children up into every abstract unit below and including this
    // one (population-weighted), then recomputes the weighted values and the scores. A unit whose
    // roll-up would give what it holds already (nothing it reads has changed since its last one)
    // is left as it is.
    void AggregateFromChildren(int playerCount);
    // For each player index p: the weighted values of that player's candidate become profile x
    // momentum, and the score at p the sum of the weighted values at p of the issues where the
    // candidate's momentum is not 0.0. The candidates stand in player order.
    void RecomputeScores(const std::vector<TLeader*>& candidates);
    // Lets every non-zero momentum fall toward 0 by one day's share of the turn, by chance.
    void DecayMomentum();
    // Asks the cache for the issue copies of every standing in the list (none are skipped) at
    // once, level by level so that the misses of each level overlap, ahead of a pass over them.
    static void PrefetchIssuesOf(const TPoliticalUnitIssues* const* standings, size_t count);

    // Whether the player's candidate's momentum on this unit's copy of the issue (found by key)
    // is above (below) 0.0.
    bool HasPositiveMomentum(const TPlayer* player, const TIssue* issue) const;
    bool HasNegativeMomentum(const TPlayer* player, const TIssue* issue) const;

    void RemovePlayer(const TPlayer* player);

    void Save(LineSink lines) const;
    // A damaged record throws RecordError and leaves the standing as it was.
    int Load(LineSpan lines, int index, const TParties* parties);

    // Written at the end of the record and read back; nothing else uses it.
    int spare = 0;
    TPoliticalUnit* owner = nullptr;

private:
    TIssue* neighbourIssue(const std::string& key, int step) const;
    // What the last roll-up of this unit read, so that the next one can tell whether it would
    // come out the same.
    struct RollUpRecord {
        // The candidate list it ran with (see AggregateFromChildren); 0 for none.
        std::uint64_t candidateSet = 0;
        // The change counts when it ended, with its own writes.
        std::uint64_t changes = 0;
        std::uint64_t layoutChanges = 0;
        const TPoliticalUnit* unit = nullptr;
        int kind = 0;
        double population = 0.0;
        // Whether every candidate's entries stood at the player's index. Only then does a second
        // roll-up repeat the first: out of order, a score reads a weighted value the roll-up
        // itself has written.
        bool aligned = false;
        // An abstract unit's children's standings, in order, with the weight of each.
        std::vector<const TPoliticalUnitIssues*> children;
        std::vector<double> weights;
        // Of an abstract unit: for child k and issue i at k x issues + i, the child's copy of the
        // issue (none when it lacks it) and that copy's own change count as it was read; and the
        // own change count of each of the unit's copies when the roll-up ended. A row of sums
        // whose counts all still stand would come out as the unit holds it.
        std::vector<std::pair<const TIssue*, std::uint64_t>> childCopies;
        std::vector<std::uint64_t> ownCopies;
    };
    // Whether a roll-up of this unit and everything below it with the candidate list would leave
    // everything as it is.
    bool rollUpIsCurrent(std::uint64_t candidateSet) const;
    // Whether every candidate of the list still has its entries at the player's index, as at the
    // last roll-up, so that a recomputation need not look for them.
    bool entriesStillAtPlayers(std::uint64_t candidateSet) const;

    // Asks the cache for every issue copy at once, ahead of a pass over all of them.
    void prefetchIssues() const;
    // Working space of one roll-up, shared down the tree so that no unit allocates its own.
    struct RollUpSpace;
    // The roll-up of this unit and everything below it.
    void aggregate(const std::vector<TLeader*>& candidates, RollUpSpace& space);
    // Leaves each candidate's value on each issue in the space, where the unit above reads it.
    // Returns whether every candidate's entries stood at the player's index.
    bool recomputeScores(const std::vector<TLeader*>& candidates, RollUpSpace& space);
    // Adds weight x each candidate's value on this unit's copy of issue i (0.0 without one) to
    // sums, as the unit's last roll-up left it.
    void addRolledUpValues(size_t i, const std::vector<TLeader*>& candidates, double weight, double* sums) const;
    double momentumOf(const TPlayer* player, const TIssue* issue) const;

    // Lays the candidate tables of every issue out in one new block (see TIssue::MoveTablesInto).
    void layOutTables();

    struct BlockDeleter {
        void operator()(std::byte* bytes) const { ::operator delete(bytes, std::align_val_t{64}); }
    };
    // Declared before the issues, so that it outlives the tables placed in it.
    std::unique_ptr<std::byte[], BlockDeleter> tableBlock;
    // The size of the values at the start of the block.
    size_t blockValueBytes = 0;
    std::vector<std::unique_ptr<TIssue>> issues;
    TNumberList<double> scores;
    // Counts every change of the issue list, the issues (their profiles and tables, through
    // TIssue::CountChangesOn) and the scores.
    TIssueChangeCount changes;
    RollUpRecord rolledUp;
    // Of a unit rolled up from here: the candidate list of its last roll-up, and the number that
    // stands for that list in the records below.
    std::vector<TLeader*> rolledUpCandidates;
    std::uint64_t rolledUpCandidateSet = 0;
};
