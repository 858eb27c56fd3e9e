#pragma once
// TNumberList<T>: a growable list of numbers, each paired with an untyped tag (the object the
// number belongs to). It carries the per-candidate and per-unit tables of the model. The list
// never owns its tags. Its sort is a full exchange sort whose placing of equal values is part of
// the game's rules: every ranking built on it orders ties the same way.

#include <cstring>
#include <type_traits>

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
    ~TNumberList() { freeArrays(); }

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
        if (count == capacity)
            grow();
        if (capacity <= count)
            return -1;
        if (!tags) {
            tags = new void*[capacity];
            std::memset(tags, 0, sizeof(void*) * static_cast<size_t>(capacity));
        }
        const int index = count;
        values[index] = value;
        tags[index] = tag;
        ++count;
        if (sorted)
            exchangeSort();
        return index;
    }

    int Add(T value)
    {
        if (count == capacity)
            grow();
        if (capacity <= count)
            return -1;
        const int index = count;
        values[index] = value;
        if (tags)
            tags[index] = nullptr;
        ++count;
        if (sorted)
            exchangeSort();
        return index;
    }

    T GetValue(int i) const
    {
        if (i < 0 || i >= count)
            return outOfRange();
        return values[i];
    }

    // Never re-sorts, even in a sorted list.
    void SetValue(int i, T value)
    {
        if (i >= 0 && i < count)
            values[i] = value;
    }

    void* GetTag(int i) const
    {
        if (i < 0 || i >= count || !tags)
            return nullptr;
        return tags[i];
    }

    int IndexOfTag(const void* tag) const
    {
        if (!tags)
            return -1;
        for (int i = 0; i < count; ++i)
            if (tags[i] == tag)
                return i;
        return -1;
    }

    // int sums wrap in 32 bits, as the stored totals always have.
    T Sum() const
    {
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
        for (int k = i; k < count - 1; ++k) {
            values[k] = values[k + 1];
            if (tags)
                tags[k] = tags[k + 1];
        }
        --count;
    }

    // Frees both arrays; direction and growStep stay.
    void Clear()
    {
        freeArrays();
        count = 0;
        capacity = 0;
        sorted = false;
    }

    void Sort(int newDirection)
    {
        sorted = true;
        direction = newDirection;
        exchangeSort();
    }

    int Count() const { return count; }
    int Capacity() const { return capacity; }
    bool IsSorted() const { return sorted; }
    int Direction() const { return direction; }
    bool HasTags() const { return tags != nullptr; }

private:
    static T outOfRange()
    {
        if constexpr (std::is_same_v<T, bool>)
            return true;
        else
            return static_cast<T>(-1);
    }

    void grow()
    {
        const int newCapacity = (count / growStep + 1) * growStep;
        T* newValues = new T[newCapacity]();
        for (int i = 0; i < count; ++i)
            newValues[i] = values[i];
        void** newTags = nullptr;
        if (tags) {
            newTags = new void*[newCapacity]();
            for (int i = 0; i < count; ++i)
                newTags[i] = tags[i];
        }
        freeArrays();
        values = newValues;
        tags = newTags;
        capacity = newCapacity;
    }

    // Over all ordered pairs (i, j): ascending swaps when values[i] < values[j], descending when
    // values[i] > values[j]. The exact order of the exchanges decides where equal values land.
    void exchangeSort()
    {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j) {
                const bool exchange = direction == 0 ? values[i] < values[j] : values[i] > values[j];
                if (exchange) {
                    T value = values[i];
                    values[i] = values[j];
                    values[j] = value;
                    if (tags) {
                        void* tag = tags[i];
                        tags[i] = tags[j];
                        tags[j] = tag;
                    }
                }
            }
        }
    }

    void copyFrom(const TNumberList& source)
    {
        if (source.count == 0) {
            sorted = false;
            return;
        }
        capacity = source.capacity;
        count = source.count;
        sorted = source.sorted;
        direction = source.direction;
        values = new T[capacity]();
        for (int i = 0; i < count; ++i)
            values[i] = source.values[i];
        if (source.tags) {
            tags = new void*[capacity]();
            for (int i = 0; i < count; ++i)
                tags[i] = source.tags[i];
        }
    }

    void freeArrays()
    {
        delete[] values;
        delete[] tags;
        values = nullptr;
        tags = nullptr;
    }

    T* values = nullptr;
    void** tags = nullptr;
    bool sorted = false;
    int direction = 0;
    int count = 0;
    int capacity = 0;
    int growStep = 10;
};
