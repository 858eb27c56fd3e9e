#pragma once
// A player's ranking of the seats: every seat has a priority value and a targeted flag, and the
// seats read back in descending order of value. Ties land where the number list's exchange sort
// puts them, so every ranking orders them the same way; the list is sorted only when read.

#include <memory>
#include <unordered_map>
#include <vector>

#include "util/TextLines.h"

class TPoliticalUnit;

// Reorders the values, and their tags with them, exactly as the number list's descending exchange
// sort does, ties included, in O(n log n) instead of its n x n comparisons.
void ExchangeSortDescending(std::vector<int>& values, std::vector<void*>& tags);

class TElectoralStrategy {
public:
    // The loading construction: an empty list.
    TElectoralStrategy();
    // One entry per seat below the root, in tree order, value 0, not targeted.
    explicit TElectoralStrategy(TPoliticalUnit* root);
    ~TElectoralStrategy();
    TElectoralStrategy(const TElectoralStrategy&) = delete;
    TElectoralStrategy& operator=(const TElectoralStrategy&) = delete;

    // The position of the unit's entry in the current order; -1 when it has none.
    int IndexOfUnit(const TPoliticalUnit* unit) const;
    // False, and nothing set, for a unit without an entry.
    bool IsTargeted(const TPoliticalUnit* unit) const;
    void SetTargeted(const TPoliticalUnit* unit, bool targeted);
    void ClearTargets();
    void SetValue(const TPoliticalUnit* unit, int value);
    // The unit's own value (0 without an entry), read after the pending sort.
    int GetValue(const TPoliticalUnit* unit);
    // By rank, highest value first: 0 and none outside the list.
    int GetValueAt(int i);
    TPoliticalUnit* GetUnitAt(int i);
    // By rank, the entry's fixed place in the list as built or loaded (for a strategy built from a
    // tree, its seat's place among the tree's seats); -1 outside the list.
    int GetPlaceAt(int i);
    int Count() const { return static_cast<int>(values.size()); }

    // The count, then value, seat name and targeted flag of each entry in its current order.
    void Save(LineSink lines) const;
    // Seats are found by name among the root's seats. A damaged record throws RecordError and
    // leaves the strategy as it was.
    int Load(LineSpan lines, int index, TPoliticalUnit* root);

private:
    struct SeatEntry {
        TPoliticalUnit* unit = nullptr;
        bool targeted = false;
        // The entry's place in the current order, kept with every sort, so a unit's value is
        // found through the map instead of by walking the list.
        size_t position = 0;
        // Its fixed place in `seats`.
        size_t slot = 0;
    };

    SeatEntry* entryOf(const TPoliticalUnit* unit) const;
    void sortIfNeeded();

    // Parallel: the priority of each entry and its seat entry (as the sort's tag), in the
    // current order.
    std::vector<int> values;
    std::vector<void*> entries;
    std::vector<std::unique_ptr<SeatEntry>> seats;
    std::unordered_map<const TPoliticalUnit*, SeatEntry*> byUnit;
    bool needsSorting = false;
    // Every entry has a seat of its own (as built from a tree, and as most loads are): only then
    // is an entry whose seat matches the map's answer for it, so only then is the guess below
    // tried before the map.
    bool distinctSeats = false;
    // The slot of the entry found last. Most callers walk the seats in tree order, the order of
    // `seats`, so the entry after it is tried first.
    mutable size_t lastSlot = 0;
};
