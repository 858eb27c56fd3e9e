#pragma once
// An issue of the campaign (a policy issue or a candidate attribute). The same record serves the
// game's issue list, each unit's copy (its centre, profile and each candidate's momentum there),
// each candidate's platform entry (its position) and each party's platform.

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

struct FigureRange;
class LineReader;
class LineWriter;
class TLeader;
class TLeaderIndex;
class TParties;
class TPlayer;

// One position of an issue: for a policy issue a place from far left to far right, for an
// attribute a strength.
class TIssuePosition {
public:
    TIssuePosition() = default;
    // The code with the standard name of that code for the kind.
    TIssuePosition(int code, bool isPolicyIssue);

    // Sets the code and the matching standard name.
    void SetCode(int newCode, bool isPolicyIssue);
    void Assign(const TIssuePosition& other);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

    // From the issues file; for an attribute, its strength word.
    std::string id;
    std::string name;
    // 1..7.
    int code = 0;
    std::string description;
    // 0 for an attribute's positions.
    int fundraising = 0;
};

// What a unit counts of the changes to its copies of the issues.
struct TIssueChangeCount {
    // Every change: a profile, a value, a weighted value, an entry added or removed.
    std::uint64_t all = 0;
    // The changes that may move an entry to another index: one added or removed, a table copied
    // or read.
    std::uint64_t layout = 0;
};

// A profile level that reads and is assigned like a double and counts every assignment on a
// count set from outside (none: nothing is counted). A unit's copy of an issue carries its
// unit's count here, so that the unit learns of every change to its issues, whoever writes them.
class TCountedLevel {
public:
    TCountedLevel() : own(NewCountBase()) {}
    TCountedLevel(const TCountedLevel&) = delete;
    TCountedLevel& operator=(const TCountedLevel& other) { return *this = other.level; }
    TCountedLevel& operator=(double newLevel)
    {
        level = newLevel;
        NoteChange();
        return *this;
    }
    TCountedLevel& operator+=(double change) { return *this = level + change; }
    TCountedLevel& operator-=(double change) { return *this = level - change; }
    operator double() const { return level; }

    void CountChangesOn(TIssueChangeCount* newCount) { count = newCount; }
    void NoteChange() const { NoteChanges(1); }
    void NoteChanges(std::uint64_t changes) const
    {
        own += changes;
        if (count)
            count->all += changes;
    }
    void NoteLayoutChange() const
    {
        ++own;
        if (count) {
            ++count->all;
            ++count->layout;
        }
    }
    // The changes of this one copy, counted from a start no other copy shares, so that a copy
    // made where another was freed never shows a count seen on the old one.
    std::uint64_t OwnChanges() const { return own; }

private:
    // A start far from every other copy's.
    static std::uint64_t NewCountBase()
    {
        static std::atomic<std::uint64_t> copies{0};
        return (copies.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
    }

    double level = 0.0;
    TIssueChangeCount* count = nullptr;
    mutable std::uint64_t own = 0;
};

class TIssue {
public:
    static constexpr int kAttribute = 0;
    static constexpr int kPolicyIssue = 1;
    // The lines a position record takes.
    static constexpr int kPositionLines = 5;

    TIssue();
    ~TIssue();
    TIssue(const TIssue&) = delete;
    TIssue& operator=(const TIssue&) = delete;

    // Vocabulary of positions, strengths and profile levels. The scenario words of an attribute
    // run over seven codes and the names over five, so a word and the name of its code differ.
    static const char* GetPositionName(int code, bool isPolicyIssue);
    static std::string GetPositionText(int code, bool isPolicyIssue);
    // Upper-cased, then matched with the policy words first and the attribute words next; -1
    // when nothing matches.
    static int ParsePosition(const std::string& text);
    static int CopyPositionCode(int code) { return code; }
    // "ATTRIBUTE" (any case) 0, anything else 1.
    static int ParseKind(const std::string& text);
    // "LOW" 1 .. "VERY HIGH" 4 (any case); -1 for another word.
    static int ParseLevel(const std::string& text);
    // "Error" for a level outside 1..4.
    static std::string GetLevelText(int level);

    // Makes this issue a copy of the other; the index, the locked flag, the start position and
    // the buzz keep their own values. The positions are copied into new records.
    void Assign(const TIssue& other);

    // Positions. The list is made by the first AddPosition, so an issue may have none.
    int AddPosition(TIssuePosition* newPosition);
    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    bool HasPositionList() const { return hasPositionList; }
    TIssuePosition* GetPosition(int i) const;
    TIssuePosition* FindPositionByName(const std::string& positionId) const;

    // Per-candidate values (in a unit's copy, the candidate's momentum on the issue there).
    int GetValueCount() const;
    // 0.0 when i is out of range.
    double GetValueAt(int i) const { return values.ValueAt(i); }
    double GetValue(const TLeader* candidate) const;
    TLeader* GetValueCandidateAt(int i) const;
    // Adds an entry when the candidate has none.
    void SetValue(double value, TLeader* candidate);
    // Ignored when i is out of range.
    void SetValueAt(int i, double value) { profile.NoteChanges(values.SetAt(i, value)); }
    // Only when the candidate already has an entry.
    void SetValueFor(const TLeader* candidate, double value);

    // The weighted values (momentum times profile), the same set on the second table.
    int GetValue2Count() const;
    double GetValue2At(int i) const { return weightedValues.ValueAt(i); }
    double GetValue2(const TLeader* candidate) const;
    void SetValue2(double value, TLeader* candidate);
    void SetValue2At(int i, double value) { profile.NoteChanges(weightedValues.SetAt(i, value)); }
    void SetValue2For(const TLeader* candidate, double value);

    // The index of the candidate's entry, looking first at `hint` (where the tables keep one entry
    // per player in player order, the player's index); -1 when it has none.
    int IndexOfValue(const TLeader* candidate, int hint) const { return indexOf(values, candidate, hint); }
    int IndexOfValue2(const TLeader* candidate, int hint) const { return indexOf(weightedValues, candidate, hint); }

    // For an issue whose candidates' entries all stand at their players' indexes (candidates[p] is
    // player p's; none for a player without one): for each player p with a candidate, the
    // weighted value at p becomes profile x the value at p, which is added to score[p] when the
    // value is not 0.0. candidateSet names
    // the candidate list (0: one not named): when the copy has not changed since it was last
    // weighed with the same named list, the weighted values hold those products already and are
    // neither read nor written.
    void WeighAtPlayers(const TLeader* const* candidates, size_t playerCount, std::uint64_t candidateSet,
                        double* __restrict score);
    // For the same layout: adds weight x the value at p to sums[p] for each player p with a
    // candidate.
    void AddWeightedAtPlayers(const TLeader* const* candidates, size_t playerCount, double weight,
                              double* __restrict sums) const;

    // Asks the cache for what a pass over a unit's issues reads of each (the profile and both
    // tables' headers), so that the misses of all the issues overlap.
    void PrefetchWeighing() const
    {
        // From the profile to the end of the tables, one cache line at a time or closer.
        const char* const first = reinterpret_cast<const char*>(&profile);
        const char* const last = reinterpret_cast<const char*>(&weightedValues + 1) - 1;
        for (const char* at = first; at < last; at += 32)
            __builtin_prefetch(at);
        __builtin_prefetch(last);
    }

    // Asks the cache for what a change of one candidate's value reads (the profile with its
    // count, the table's header and every entry of the table), ahead of a run of such changes.
    void PrefetchValues() const
    {
        __builtin_prefetch(&profile);
        __builtin_prefetch(reinterpret_cast<const char*>(&values + 1) - 1);
        values.Prefetch();
    }

    // Asks the cache for the header alone (the centre, the profile with its count and the
    // table's header), so that a later PrefetchValueAt finds it at hand.
    void PrefetchHeader() const
    {
        __builtin_prefetch(&centre);
        __builtin_prefetch(&profile);
        __builtin_prefetch(reinterpret_cast<const char*>(&values + 1) - 1);
    }
    // Asks the cache for the value at i and its candidate (nothing when i is out of range).
    void PrefetchValueAt(int i) const { values.PrefetchAt(i); }

    // Moves the entries of both tables into storage the caller keeps alive and untouched for as
    // long as this issue lives, with room for exactly the entries there are now (GetValueCount and
    // GetValue2Count of each). A unit lays the tables of all its copies out in one block this way,
    // so a pass over the unit reads one stretch of memory instead of four scattered arrays per
    // issue. A table that later outgrows its room moves back to storage of its own.
    void MoveTablesInto(double* newValues, TLeader** newCandidates, double* newWeightedValues,
                        TLeader** newWeightedCandidates);

    // Every later change of this issue's profile or tables is counted there (none: nothing is
    // counted); the unit holding the copy sets it to its own.
    void CountChangesOn(TIssueChangeCount* count) { profile.CountChangesOn(count); }

    // Deletes the entries of the player's candidate from both tables.
    void RemovePlayer(const TPlayer* player);

    void Save(LineSink lines) const;
    // Returns the index after the record. Candidates are found by id; an id no party knows
    // leaves its entry without a candidate, written back as "NULL".
    int Load(LineSpan lines, int index, const TParties* parties);
    // The same with the candidates looked up in an index built once for a larger load.
    int Load(LineSpan lines, int index, const TLeaderIndex& candidates);

    // The issue's identifier; every lookup of an issue by name compares it, exactly.
    std::string key;
    std::string name;
    // The issue's place in the list that holds it.
    int index = 0;
    // In the game's list 4.0 for a policy issue and 5.0 for an attribute; in a unit's copy the
    // unit's centre on the 1..7 scale.
    double centre = 0.0;
    // Set for attributes, and in a platform for a position that cannot be changed.
    bool locked = false;
    bool scandalsApply = false;
    bool localIssue = false;
    // 0 attribute, 1 policy issue.
    int kind = kAttribute;
    // In a platform, the candidate's position at the last daily check (at the start, its
    // starting position).
    int startPosition = 0;
    // In a platform, the candidate's current position code 1..7.
    int position = 0;
    // 1 low .. 4 very high. In a unit's copy it also counts, on the unit's count, every change of
    // the copy (profile, values, weighted values); see CountChangesOn.
    TCountedLevel profile;
    // In the national record: the campaign's attention to the issue, which moves the profile.
    double buzz = 50.0;

private:
    // A table of values, each with its candidate (or none), in the order the entries were added;
    // it is never sorted. Its storage is its own (values, then candidates, in one allocation) or a
    // place in a block kept by the unit that holds the issue.
    class CandidateTable {
    public:
        CandidateTable() = default;
        CandidateTable(const CandidateTable&) = delete;
        CandidateTable& operator=(const CandidateTable&) = delete;
        ~CandidateTable() { release(); }

        int Count() const { return count; }
        // 0.0 when i is out of range.
        double ValueAt(int i) const { return i >= 0 && i < count ? values[i] : 0.0; }
        // Ignored when i is out of range. Whether the entry changed (by its bits, so that 0.0
        // and -0.0, which are written differently, count as different); the entry is written
        // either way, without a jump on whether it changed, which a caller writing values back
        // unchanged at random would mispredict.
        bool SetAt(int i, double value)
        {
            if (i < 0 || i >= count)
                return false;
            const bool changed = std::bit_cast<std::uint64_t>(values[i]) != std::bit_cast<std::uint64_t>(value);
            values[i] = value;
            return changed;
        }
        TLeader* CandidateAt(int i) const { return i >= 0 && i < count ? candidates[i] : nullptr; }
        double* Values() const { return values; }
        void PrefetchAt(int i) const
        {
            if (i >= 0 && i < count) {
                prefetchLines(values + i, values + i + 1);
                prefetchLines(candidates + i, candidates + i + 1);
            }
        }
        void Prefetch() const
        {
            if (count <= 0)
                return;
            prefetchLines(values, values + count);
            prefetchLines(candidates, candidates + count);
        }
        int IndexOf(const TLeader* candidate) const
        {
            for (int i = 0; i < count; ++i)
                if (candidates[i] == candidate)
                    return i;
            return -1;
        }
        // 0.0 when the candidate has no entry.
        double ValueOf(const TLeader* candidate) const
        {
            const int i = IndexOf(candidate);
            return i >= 0 ? values[i] : 0.0;
        }
        // Adds an entry when the candidate has none.
        void SetOrAdd(double value, TLeader* candidate);
        // Only when the candidate already has an entry.
        void SetExisting(const TLeader* candidate, double value);
        void Add(double value, TLeader* candidate);
        // Shifts the later entries down; ignored when i is out of range.
        void Delete(int i);
        void Assign(const CandidateTable& source);
        void MoveInto(double* newValues, TLeader** newCandidates);
        void Save(LineWriter& out) const;
        void Load(LineReader& in, const TLeaderIndex& index, const FigureRange& range);

    private:
        void reserve(int newCapacity);
        void release();

        double* values = nullptr;
        TLeader** candidates = nullptr;
        int count = 0;
        int capacity = 0;
        bool ownsStorage = false;
    };

    // Asks the cache for every line of [begin, end). The empty statement keeps the loop: the
    // compiler would otherwise drop a loop that does nothing but prefetch.
    static void prefetchLines(const void* begin, const void* end)
    {
        constexpr std::uintptr_t kLine = 64;
        for (auto line = reinterpret_cast<std::uintptr_t>(begin) & ~(kLine - 1);
             line < reinterpret_cast<std::uintptr_t>(end); line += kLine) {
            __builtin_prefetch(reinterpret_cast<const void*>(line));
            asm volatile("");
        }
    }

    static int indexOf(const CandidateTable& table, const TLeader* candidate, int hint)
    {
        if (hint >= 0 && hint < table.Count() && table.CandidateAt(hint) == candidate)
            return hint;
        return table.IndexOf(candidate);
    }

    // The tables come first, right after the profile, so that a pass weighing a unit's issues
    // reads two cache lines of each issue rather than four.
    // The last WeighAtPlayers: the candidate list it ran with (0 for none) and the copy's own
    // change count when it ended. Between the profile and the tables, which a weighing reads
    // with them.
    std::uint64_t weighedSet = 0;
    std::uint64_t weighedChanges = 0;
    CandidateTable values;
    CandidateTable weightedValues;
    std::vector<std::unique_ptr<TIssuePosition>> positions;
    bool hasPositionList = false;
};
