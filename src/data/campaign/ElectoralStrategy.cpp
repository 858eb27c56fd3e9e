/*
 * Keeps each seat's priority in a value array and its SeatEntry in a parallel tag array. Setters
 * only mark the order stale; every read first re-sorts both arrays together and then stores each
 * entry's new position. Unit lookups go through entryOf, which tries the slot after the last one
 * found before asking the map. Entries live on the heap in `seats`, so their pointers stay fixed
 * while the arrays reorder.
 */
#include "data/campaign/ElectoralStrategy.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "data/SavedRanges.h"
#include "data/units/PoliticalUnit.h"
#include "util/LineRecord.h"

namespace {

// Each saved entry is three lines: value, seat name, targeted flag.
constexpr int kEntryLines = 3;

}  // namespace

// The exchange sort compares every ordered pair (i, j) and swaps when values[i] > values[j]. Its
// first pass carries the smallest value to the front; every later pass i inserts element i into
// the sorted prefix after all values not below it, and moves the first element of every lower run
// of equal values to the end of that run. Here each run keeps its elements in a ring whose start
// advances once for every insertion of a larger value, counted in a Fenwick tree over the ranks.
void ExchangeSortDescending(std::vector<int>& values, std::vector<void*>& tags)
{
    const size_t n = values.size();
    if (n < 2)
        return;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // The first pass, done directly: front ends as the smallest value seen. For values {3,1,2},
    // order becomes {1,0,2}, because 3>1 swaps and 1>2 does not.
    size_t front = order[0];
    for (size_t j = 1; j < n; ++j)
        if (values[front] > values[order[j]])
            std::swap(front, order[j]);
    order[0] = front;

    // A run is identified by its rank in the sorted distinct values: for {3,1,3}, distinct is
    // {1,3} and the ranks are {1,0,1}.
    std::vector<int> distinct(values);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const size_t ranks = distinct.size();
    std::vector<size_t> rankOf(n);
    for (size_t i = 0; i < n; ++i)
        rankOf[i] = static_cast<size_t>(std::lower_bound(distinct.begin(), distinct.end(), values[i]) - distinct.begin());

    // Each run of equal values is a ring in its own stretch of one array, sized by its count.
    struct Run {
        size_t offset = 0;
        size_t size = 0;
        size_t start = 0;
        int rotationsSeen = 0;
    };
    std::vector<Run> runs;
    runs.reserve(n);  // ranks never exceed the entries
    runs.resize(ranks);
    for (size_t i = 0; i < n; ++i)
        ++runs[rankOf[i]].offset;  // the count, for now
    // Prefix sums turn the counts into offsets: for ranks {1,0,1}, run 0 starts at slot 0 and run
    // 1 at slot 1.
    for (size_t rank = 0, offset = 0; rank < ranks; ++rank) {
        const size_t count = runs[rank].offset;
        runs[rank].offset = offset;
        offset += count;
    }
    std::vector<size_t> slots(n);
    std::vector<int> fenwick(ranks + 1, 0);
    int inserted = 0;
    // The Fenwick prefix over ranks 0..rank counts the inserted values not above this one, so
    // `larger` counts the larger ones. The start advances once for each of these not yet applied,
    // modulo the run's size. k & (~k + 1) is k's lowest set bit.
    auto catchUp = [&](size_t rank) {
        int upTo = 0;
        for (size_t k = rank + 1; k > 0; k -= k & (~k + 1))
            upTo += fenwick[k];
        Run& run = runs[rank];
        const int larger = inserted - upTo;
        if (run.size > 0)
            run.start = (run.start + static_cast<size_t>(larger - run.rotationsSeen)) % run.size;
        run.rotationsSeen = larger;
    };
    for (size_t item : order) {
        const size_t rank = rankOf[item];
        // The ring must be current before an insertion, since its rotations are taken modulo its
        // size at that moment.
        catchUp(rank);
        Run& run = runs[rank];
        // The ring's logical end is just before its start.
        size_t* ring = slots.data() + run.offset;
        // Shifting the tail up and writing at start, then stepping start past the new item,
        // appends it at the logical end. A ring {a,b} with start 1 reads b,a; inserting c gives
        // slots {a,c,b} with start 2, which reads b,a,c.
        std::copy_backward(ring + run.start, ring + run.size, ring + run.size + 1);
        ring[run.start] = item;
        ++run.size;
        run.start = (run.start + 1) % run.size;
        for (size_t k = rank + 1; k <= ranks; k += k & (~k + 1))
            ++fenwick[k];
        ++inserted;
    }

    std::vector<int> sortedValues;
    std::vector<void*> sortedTags;
    sortedValues.reserve(n);
    sortedTags.reserve(n);
    // Runs go out from the highest rank down. Each gets a last catch-up for larger values inserted
    // since it was touched, then is read from its start around the ring.
    for (size_t rank = ranks; rank-- > 0;) {
        catchUp(rank);
        const Run& run = runs[rank];
        for (size_t k = 0; k < run.size; ++k) {
            const size_t item = slots[run.offset + (run.start + k) % run.size];
            sortedValues.push_back(values[item]);
            sortedTags.push_back(tags[item]);
        }
    }
    values.swap(sortedValues);
    tags.swap(sortedTags);
}

TElectoralStrategy::TElectoralStrategy() = default;

TElectoralStrategy::TElectoralStrategy(TPoliticalUnit* root)
{
    if (!root)
        return;
    const auto count = static_cast<size_t>(root->GetFundamentalUnitCount());
    seats.reserve(count);
    values.reserve(count);
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        seats.push_back(
            std::make_unique<SeatEntry>(SeatEntry{root->GetFundamentalUnit(static_cast<int>(i)), false, i, i}));
        byUnit.emplace(seats.back()->unit, seats.back().get());
        values.push_back(0);
        entries.push_back(seats.back().get());
    }
    // A unit listed twice keeps only its first entry in the map. The map is then smaller than the
    // list, which turns the guess off.
    distinctSeats = byUnit.size() == seats.size();
}

TElectoralStrategy::~TElectoralStrategy() = default;

TElectoralStrategy::SeatEntry* TElectoralStrategy::entryOf(const TPoliticalUnit* unit) const
{
    if (!unit)
        return nullptr;
    if (distinctSeats && !seats.empty()) {
        // The guess is the slot after the last one found, wrapping to 0, then the last slot
        // itself.
        const size_t next = lastSlot + 1 < seats.size() ? lastSlot + 1 : 0;
        if (seats[next]->unit == unit) {
            lastSlot = next;
            return seats[next].get();
        }
        if (lastSlot < seats.size() && seats[lastSlot]->unit == unit)
            return seats[lastSlot].get();
    }
    const auto found = byUnit.find(unit);
    if (found == byUnit.end())
        return nullptr;
    lastSlot = found->second->slot;
    return found->second;
}

void TElectoralStrategy::sortIfNeeded()
{
    if (!needsSorting)
        return;
    // Entries travel as the sort's tags, so afterwards each one learns its index.
    ExchangeSortDescending(values, entries);
    for (size_t i = 0; i < entries.size(); ++i)
        static_cast<SeatEntry*>(entries[i])->position = i;
    needsSorting = false;
}

int TElectoralStrategy::IndexOfUnit(const TPoliticalUnit* unit) const
{
    const SeatEntry* entry = entryOf(unit);
    return entry ? static_cast<int>(entry->position) : -1;
}

bool TElectoralStrategy::IsTargeted(const TPoliticalUnit* unit) const
{
    const SeatEntry* entry = entryOf(unit);
    return entry && entry->targeted;
}

void TElectoralStrategy::SetTargeted(const TPoliticalUnit* unit, bool targeted)
{
    if (SeatEntry* entry = entryOf(unit))
        entry->targeted = targeted;
}

void TElectoralStrategy::ClearTargets()
{
    for (const auto& seat : seats)
        seat->targeted = false;
}

void TElectoralStrategy::SetValue(const TPoliticalUnit* unit, int value)
{
    // A position indexes `values` as last sorted. Values move only in a sort, so the index stays
    // right while a sort is pending.
    const int i = IndexOfUnit(unit);
    if (i < 0)
        return;
    values[static_cast<size_t>(i)] = value;
    needsSorting = true;
}

int TElectoralStrategy::GetValue(const TPoliticalUnit* unit)
{
    sortIfNeeded();
    const int i = IndexOfUnit(unit);
    return i >= 0 ? values[static_cast<size_t>(i)] : 0;
}

int TElectoralStrategy::GetValueAt(int i)
{
    sortIfNeeded();
    return i >= 0 && i < Count() ? values[static_cast<size_t>(i)] : 0;
}

TPoliticalUnit* TElectoralStrategy::GetUnitAt(int i)
{
    sortIfNeeded();
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<const SeatEntry*>(entries[static_cast<size_t>(i)])->unit;
}

int TElectoralStrategy::GetPlaceAt(int i)
{
    sortIfNeeded();
    if (i < 0 || i >= Count())
        return -1;
    return static_cast<int>(static_cast<const SeatEntry*>(entries[static_cast<size_t>(i)])->slot);
}

void TElectoralStrategy::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(Count());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto* entry = static_cast<const SeatEntry*>(entries[i]);
        out.Int(values[i]);
        out.Link(entry->unit ? entry->unit->name : std::string());
        out.Flag(entry->targeted);
    }
}

int TElectoralStrategy::Load(LineSpan lines, int index, TPoliticalUnit* root)
{
    std::unordered_map<std::string, TPoliticalUnit*> seatsByName;
    if (root) {
        const int count = root->GetFundamentalUnitCount();
        seatsByName.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            seatsByName.emplace(root->GetFundamentalUnit(i)->name, root->GetFundamentalUnit(i));  // first wins
    }
    LineReader in(lines, index);
    const auto count = static_cast<size_t>(in.Count(kEntryLines));
    std::vector<int> loadedValues;
    std::vector<void*> loadedEntries;
    std::vector<std::unique_ptr<SeatEntry>> loadedSeats;
    std::unordered_map<const TPoliticalUnit*, SeatEntry*> loadedByUnit;
    loadedValues.reserve(count);
    loadedEntries.reserve(count);
    loadedSeats.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const int value = in.Int(saved::kPriority);
        const std::string seatName = in.Link();
        const bool targeted = in.Flag();
        const auto found = seatsByName.find(seatName);
        // A name with no seat keeps its value and flag but gets no unit and no map entry, so
        // distinctSeats turns false.
        TPoliticalUnit* unit = found != seatsByName.end() ? found->second : nullptr;
        loadedSeats.push_back(std::make_unique<SeatEntry>(SeatEntry{unit, targeted, i, i}));
        if (unit)
            loadedByUnit.emplace(unit, loadedSeats.back().get());
        loadedValues.push_back(value);
        loadedEntries.push_back(loadedSeats.back().get());
    }
    // Nothing is assigned until every line has been read.
    values = std::move(loadedValues);
    entries = std::move(loadedEntries);
    seats = std::move(loadedSeats);
    byUnit = std::move(loadedByUnit);
    distinctSeats = byUnit.size() == seats.size();
    lastSlot = 0;
    // The loaded order need not be sorted; positions equal the load order until the first read.
    needsSorting = true;
    return in.Position();
}
