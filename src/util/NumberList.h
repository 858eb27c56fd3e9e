#pragma once
// TNumberList<T>: a growable list of numbers, each paired with an untyped tag (the object the
// number belongs to). It carries the per-candidate and per-unit tables of the model. The list
// never owns its tags. Its sort is a full exchange sort whose placing of equal values is part of
// the game's rules: every ranking built on it orders ties the same way.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
//
// Copies share their storage until either side changes it (polls copy thousands of tables a day
// and change few of them), so a copy costs no allocation and an unchanged table is kept once.

template <typename T>
class TNumberList {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, bool>);

public:
    TNumberList() = default;
    TNumberList(const TNumberList& source) { copyFrom(source); }
    TNumberList& operator=(const TNumberList& source)
    {
        if (this != &source)
            Assign(source);
        return *this;
    }
    ~TNumberList() { release(); }

    TNumberList& Assign(const TNumberList& source)
    {
        if (this == &source)
            return *this;
        Clear();
        copyFrom(source);
        return *this;
    }

    // Appends an entry and re-sorts a sorted list; returns the index at which it was appended
    // (even when the sort has since moved it).
    int Add(T value, void* tag)
    {
        makeRoom();
        if (Capacity() <= count)
            return -1;
        if (!hasTags) {
            hasTags = true;
            std::memset(tagData(), 0, sizeof(void*) * static_cast<size_t>(Capacity()));
        }
        const int index = count;
        valueData()[index] = value;
        tagData()[index] = tag;
        ++count;
        if (sorted)
            exchangeSort();
        return index;
    }

    int Add(T value)
    {
        makeRoom();
        if (Capacity() <= count)
            return -1;
        const int index = count;
        valueData()[index] = value;
        if (hasTags)
            tagData()[index] = nullptr;
        ++count;
        if (sorted)
            exchangeSort();
        return index;
    }

    T GetValue(int i) const
    {
        if (i < 0 || i >= count)
            return outOfRange();
        return valueData()[i];
    }

    // Never re-sorts, even in a sorted list.
    void SetValue(int i, T value)
    {
        if (i < 0 || i >= count)
            return;
        // Writing the same value back leaves shared storage shared.
        if (std::memcmp(&valueData()[i], &value, sizeof(T)) == 0)
            return;
        own();
        valueData()[i] = value;
    }

    void* GetTag(int i) const
    {
        if (i < 0 || i >= count || !hasTags)
            return nullptr;
        return tagData()[i];
    }

    int IndexOfTag(const void* tag) const
    {
        if (!hasTags)
            return -1;
        void* const* tags = tagData();
        for (int i = 0; i < count; ++i)
            if (tags[i] == tag)
                return i;
        return -1;
    }

    // int sums wrap in 32 bits, as the stored totals always have.
    T Sum() const
    {
        const T* values = valueData();
        if constexpr (std::is_same_v<T, int>) {
            unsigned int total = 0;
            for (int i = 0; i < count; ++i)
                total += static_cast<unsigned int>(values[i]);
            return static_cast<int>(total);
        } else if constexpr (std::is_same_v<T, double>) {
            double total = 0.0;
            for (int i = 0; i < count; ++i)
                total += values[i];
            return total;
        } else {
            bool total = false;
            for (int i = 0; i < count; ++i)
                total = total || values[i];
            return total;
        }
    }

    void Delete(int i)
    {
        if (i < 0 || i >= count)
            return;
        own();
        T* values = valueData();
        void** tags = hasTags ? tagData() : nullptr;
        for (int k = i; k < count - 1; ++k) {
            values[k] = values[k + 1];
            if (tags)
                tags[k] = tags[k + 1];
        }
        --count;
    }

    // Frees the storage; the direction stays.
    void Clear()
    {
        release();
        hasTags = false;
        count = 0;
        sorted = false;
    }

    // Empties the list but keeps its storage for the entries added next; sortedness and
    // direction stay.
    void RemoveAll()
    {
        if (block && headerOf(block)->refs > 1) {
            const bool keepSorted = sorted;
            Clear();
            sorted = keepSorted;
        }
        count = 0;
    }

    void Sort(int newDirection)
    {
        sorted = true;
        direction = static_cast<signed char>(newDirection);
        exchangeSort();
    }

    // Direct access for loops over whole lists; the values are this list's own (copied out of
    // shared storage first), and the tags are none before any entry has one.
    T* MutableValues()
    {
        own();
        return valueData();
    }
    const T* Values() const { return valueData(); }
    void* const* Tags() const { return hasTags ? tagData() : nullptr; }

    // Whether the other list holds the same entries to the bit, in the same order, and sorts
    // alike.
    bool SameEntries(const TNumberList& other) const
    {
        if (count != other.count || sorted != other.sorted || direction != other.direction)
            return false;
        if (count == 0 || block == other.block)
            return true;
        if (hasTags != other.hasTags)
            return false;
        const size_t n = static_cast<size_t>(count);
        if (std::memcmp(valueData(), other.valueData(), sizeof(T) * n) != 0)
            return false;
        return !hasTags || std::memcmp(tagData(), other.tagData(), sizeof(void*) * n) == 0;
    }

    int Count() const { return count; }
    int Capacity() const { return block ? headerOf(block)->slotCount : 0; }
    bool IsSorted() const { return sorted; }
    int Direction() const { return direction; }
    bool HasTags() const { return hasTags; }
    // Whether the storage is shared with a copy (a change would copy it out first).
    bool SharesStorage() const { return block && headerOf(block)->refs > 1; }

private:
    static constexpr int growStep = 10;

    // One allocation: this header, room for `slotCount` tags, then room for `slotCount` values (a tag is at
    // least as strictly aligned as any value type). Tags are only read once the list has any.
    struct Block {
        int refs;
        int slotCount;
    };
    static constexpr size_t kHeader = sizeof(void*) * 2;
    static_assert(sizeof(Block) <= kHeader);

    static char* allocateBlock(int slotCount)
    {
        const size_t bytes = kHeader + (sizeof(void*) + sizeof(T)) * static_cast<size_t>(slotCount);
        char* raw = static_cast<char*>(::operator new(bytes));
        std::memset(raw, 0, bytes);
        new (raw) Block{1, slotCount};
        return raw;
    }
    static Block* headerOf(char* of) { return std::launder(reinterpret_cast<Block*>(of)); }
    static void** tagsOf(char* of) { return reinterpret_cast<void**>(of + kHeader); }
    static T* valuesOf(char* of)
    {
        return reinterpret_cast<T*>(of + kHeader + sizeof(void*) * static_cast<size_t>(headerOf(of)->slotCount));
    }
    void** tagData() const { return tagsOf(block); }
    T* valueData() const { return block ? valuesOf(block) : nullptr; }

    static T outOfRange()
    {
        if constexpr (std::is_same_v<T, bool>)
            return true;
        else
            return static_cast<T>(-1);
    }

    // Moves the entries into a block of its own of `newCapacity` slots.
    void reallocate(int newCapacity)
    {
        char* newBlock = allocateBlock(newCapacity);
        if (char* old = block; old && count > 0) {
            std::memcpy(valuesOf(newBlock), valuesOf(old), sizeof(T) * static_cast<size_t>(count));
            if (hasTags)
                std::memcpy(tagsOf(newBlock), tagsOf(old), sizeof(void*) * static_cast<size_t>(count));
        }
        release();
        block = newBlock;
    }

    void grow() { reallocate((count / growStep + 1) * growStep); }

    // Before any change: storage shared with a copy becomes this list's own, with room for the
    // entries it holds.
    void own()
    {
        if (block && headerOf(block)->refs > 1)
            reallocate(count);
    }

    // Before an append: storage of its own with room for one more entry. A copy shares its
    // source's storage, so it has the source's room.
    void makeRoom()
    {
        if (count == Capacity())
            grow();
        else if (block && headerOf(block)->refs > 1)
            reallocate(Capacity());
    }

    // Over all ordered pairs (i, j): ascending swaps when values[i] < values[j], descending when
    // values[i] > values[j]. The exact order of the exchanges decides where equal values land.
    // The first pass leaves a last-ranked value at the front; after it, pass i carries one to
    // place i by the time j reaches i, so the pairs with j >= i > 0 exchange nothing and are
    // skipped. That holds where all values compare with each other: with a NaN every pair runs.
    void exchangeSort()
    {
        bool ordered = true;
        if constexpr (std::is_same_v<T, double>) {
            const T* values = valueData();
            for (int k = 0; ordered && k < count; ++k)
                ordered = values[k] == values[k];
        }
        for (int i = 0; i < count; ++i) {
            const int pairs = ordered && i > 0 ? i : count;
            // The places before i then hold their values in rank order, so the pairs that
            // exchange are those from the first place value i ranks ahead of to i - 1, and the
            // pairs before it, which exchange nothing, are skipped. Each of those exchanges carries
            // the entry displaced one place on; where no two of those places hold equal values,
            // that is the run moved one place on as a block, value i taking the first place
            // (equal values would be left where they stand, so then the pairs run one by one).
            int first = 0;
            if (ordered && i > 0) {
                T* values = valueData();
                const T value = values[i];
                bool distinct = true;
                first = i;
                while (first > 0 && (direction == 0 ? value < values[first - 1] : value > values[first - 1])) {
                    --first;
                    distinct = distinct && (first + 1 == i || values[first] != values[first + 1]);
                }
                if (first == i)
                    continue;
                if (distinct) {
                    own();
                    values = valueData();
                    void** tags = hasTags ? tagData() : nullptr;
                    void* tag = tags ? tags[i] : nullptr;
                    for (int k = i; k > first; --k) {
                        values[k] = values[k - 1];
                        if (tags)
                            tags[k] = tags[k - 1];
                    }
                    values[first] = value;
                    if (tags)
                        tags[first] = tag;
                    continue;
                }
            }
            for (int j = first; j < pairs; ++j) {
                T* values = valueData();
                const bool exchange = direction == 0 ? values[i] < values[j] : values[i] > values[j];
                if (exchange) {
                    own();
                    values = valueData();
                    T value = values[i];
                    values[i] = values[j];
                    values[j] = value;
                    if (hasTags) {
                        void** tags = tagData();
                        void* tag = tags[i];
                        tags[i] = tags[j];
                        tags[j] = tag;
                    }
                }
            }
        }
    }

    // A copy shares the source's storage; the first change gives it storage of its own (an
    // append keeps the source's room), and a later Add grows it in the usual steps.
    void copyFrom(const TNumberList& source)
    {
        if (source.count == 0) {
            sorted = false;
            return;
        }
        count = source.count;
        sorted = source.sorted;
        direction = source.direction;
        hasTags = source.hasTags;
        block = source.block;
        ++headerOf(block)->refs;
    }

    void release()
    {
        if (block && --headerOf(block)->refs == 0)
            ::operator delete(block);
        block = nullptr;
    }

    // The room is the block's: a list is one pointer and a few small fields, as a poll history
    // holds millions of them.
    char* block = nullptr;
    int count = 0;
    signed char direction = 0;
    bool sorted = false;
    bool hasTags = false;
};
