/*
 * Tests TNumberList, a list of values with optional tag pointers. The tests cover its growth, its
 * exchange sort, adds into a sorted list, out-of-range defaults and copying. everyPairSort models
 * the sort as its rule reads, and expectSortsAsEveryPair checks the list against that model on
 * seeded random lists, in both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdint>
#include <random>
#include <vector>

#include "util/NumberList.h"

namespace {

// These four are used only for their addresses, as distinct tags.
char a, b, c, t;

TEST(NumberList, GrowsInStepsOfTen)
{
    TNumberList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    for (int i = 0; i < 10; ++i)
        list.Add(i);
    EXPECT_EQ(list.Capacity(), 10);
    list.Add(10);
    EXPECT_EQ(list.Capacity(), 20);
    for (int i = 11; i < 21; ++i)
        list.Add(i);
    EXPECT_EQ(list.Capacity(), 30);
    EXPECT_EQ(list.Count(), 21);
    EXPECT_EQ(list.Sum(), 210);
}

TEST(NumberList, ExchangeSortPlacesTiesTheSameWay)
{
    TNumberList<int> ints;
    ints.Add(1, &a);
    ints.Add(1, &b);
    ints.Add(0, &c);
    // In ascending order, traced pair by pair, only i=2 against j=0 swaps (0 with the first 1),
    // giving c, b, a. The tie ends reversed.
    ints.Sort(0);
    EXPECT_EQ(ints.GetValue(0), 0);
    EXPECT_EQ(ints.GetTag(0), &c);
    EXPECT_EQ(ints.GetTag(1), &b);
    EXPECT_EQ(ints.GetTag(2), &a);

    // The pairs are visited row by row, so equal values do not keep their insertion order.
    TNumberList<double> doubles;
    doubles.Add(0.5, &a);
    doubles.Add(2.0, &b);
    doubles.Add(2.0, &c);
    doubles.Sort(1);
    EXPECT_EQ(doubles.GetTag(0), &b);
    EXPECT_EQ(doubles.GetTag(1), &c);
    EXPECT_EQ(doubles.GetTag(2), &a);

    TNumberList<bool> bools;
    bools.Add(true, &a);
    bools.Add(false, &b);
    bools.Add(true, &c);
    // False sorts before true. Only i=1 against j=0 swaps, giving b, a, c.
    bools.Sort(0);
    EXPECT_FALSE(bools.GetValue(0));
    EXPECT_EQ(bools.GetTag(0), &b);
    EXPECT_EQ(bools.GetTag(1), &a);
    EXPECT_EQ(bools.GetTag(2), &c);
    bools.Sort(1);
    EXPECT_EQ(bools.GetTag(0), &a);
    EXPECT_EQ(bools.GetTag(1), &c);
    EXPECT_EQ(bools.GetTag(2), &b);
}

// The exchange sort as its rule reads: every ordered pair, nothing skipped.
template <typename T>
void everyPairSort(std::vector<T>& values, std::vector<uintptr_t>& tags, int direction)
{
    // Every ordered pair is compared, i after j as well as before. A NaN compares false with
    // everything, so no comparison ever moves it.
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (direction == 0 ? values[i] < values[j] : values[i] > values[j]) {
                const T value = values[i];  // (a bool vector's elements do not swap by reference)
                values[i] = values[j];
                values[j] = value;
                std::swap(tags[i], tags[j]);
            }
}

template <typename T, typename Draw>
void expectSortsAsEveryPair(Draw draw, int lists, bool ranked = false)
{
    // The fixed seed makes every run draw the same lists, of 0 to 23 entries each.
    std::mt19937 random(7);
    for (int round = 0; round < lists; ++round) {
        const size_t n = random() % 24;
        std::vector<T> values;
        std::vector<uintptr_t> tags;
        TNumberList<T> list;
        for (size_t k = 0; k < n; ++k)
            values.push_back(draw(random));
        // A ranking is mostly sorted again from the order it had the day before.
        if (ranked)
            std::sort(values.begin(), values.end(), std::greater<T>());
        for (size_t k = 0; k < n; ++k) {
            // Tags count from 1, so no tag is null and each one names its entry's first place.
            tags.push_back(k + 1);
            list.Add(values[k], reinterpret_cast<void*>(tags.back()));
        }
        // Even rounds sort ascending and odd rounds descending.
        const int direction = static_cast<int>(round % 2);
        everyPairSort(values, tags, direction);
        list.Sort(direction);
        for (size_t k = 0; k < n; ++k) {
            const int i = static_cast<int>(k);
            const T value = list.GetValue(i);
            // NaN equals nothing, so two NaNs in the same place count as a match.
            const bool same = value == values[k] || (value != value && values[k] != values[k]);
            EXPECT_TRUE(same) << "list " << round << " entry " << k;
            EXPECT_EQ(list.GetTag(i), reinterpret_cast<void*>(tags[k])) << "list " << round << " entry " << k;
        }
    }
}

TEST(NumberList, ExchangeSortEndsAsVisitingEveryPairDoes)
{
    // Few distinct values, so that runs of ties are long; and lists with a NaN, which compares
    // with nothing.
    expectSortsAsEveryPair<int>([](std::mt19937& r) { return static_cast<int>(r() % 4); }, 400);
    expectSortsAsEveryPair<bool>([](std::mt19937& r) { return r() % 2 == 0; }, 100);
    expectSortsAsEveryPair<double>([](std::mt19937& r) { return 0.5 * static_cast<double>(r() % 5) - 1.0; }, 400);
    expectSortsAsEveryPair<double>(
        [](std::mt19937& r) { return r() % 6 == 0 ? std::nan("") : (r() % 2 == 0 ? -0.0 : 0.0) + static_cast<double>(r() % 3); },
        400);
    // Mostly distinct values, a tie now and then.
    expectSortsAsEveryPair<double>([](std::mt19937& r) { return 0.125 * static_cast<double>(r() % 200); }, 400);
    // With the last argument true, each list starts sorted descending before alternately being
    // sorted either way.
    expectSortsAsEveryPair<int>([](std::mt19937& r) { return static_cast<int>(r() % 4); }, 200, true);
    expectSortsAsEveryPair<double>([](std::mt19937& r) { return 0.5 * static_cast<double>(r() % 7); }, 200, true);
}

TEST(NumberList, AddToSortedListReturnsAppendIndexAndResorts)
{
    TNumberList<int> list;
    list.Add(3, &a);
    list.Add(1, &b);
    list.Sort(1);
    // Add returns 2, the index where the value was appended. The re-sort then moves it to index 1,
    // between 3 and 1.
    EXPECT_EQ(list.Add(2, &t), 2);
    EXPECT_EQ(list.GetValue(0), 3);
    EXPECT_EQ(list.GetValue(1), 2);
    EXPECT_EQ(list.GetValue(2), 1);
    EXPECT_EQ(list.GetTag(1), &t);

    // SetValue never re-sorts; Clear stops later adds from sorting.
    list.SetValue(0, 0);
    EXPECT_EQ(list.GetValue(0), 0);
    list.Clear();
    list.Add(1);
    list.Add(5);
    EXPECT_EQ(list.GetValue(0), 1);
    // After Clear the list no longer counts as sorted, so 1 and 5 stay in the order they were
    // added.
    EXPECT_FALSE(list.IsSorted());
}

TEST(NumberList, OutOfRangeAndTagLookups)
{
    TNumberList<int> ints;
    TNumberList<double> doubles;
    TNumberList<bool> bools;
    // Out-of-range reads give -1 for int and double, true for bool and a null tag.
    EXPECT_EQ(ints.GetValue(-1), -1);
    EXPECT_EQ(ints.GetValue(0), -1);
    EXPECT_EQ(doubles.GetValue(0), -1.0);
    EXPECT_TRUE(bools.GetValue(0));
    EXPECT_EQ(ints.GetTag(0), nullptr);
    EXPECT_EQ(ints.Sum(), 0);
    EXPECT_EQ(doubles.Sum(), 0.0);

    ints.Add(4);
    ints.Add(5);
    // With no tagged entries, even a search for null finds nothing.
    EXPECT_EQ(ints.IndexOfTag(nullptr), -1);  // no tags at all
    ints.Add(6, &a);
    ints.Add(7, &a);
    // The first of two entries with the same tag is found.
    EXPECT_EQ(ints.IndexOfTag(&a), 2);
    EXPECT_EQ(ints.GetTag(0), nullptr);
    ints.Delete(0);
    EXPECT_EQ(ints.IndexOfTag(&a), 1);
    // An index past the end is ignored and the count stays 3.
    ints.Delete(9);
    EXPECT_EQ(ints.Count(), 3);
    EXPECT_EQ(ints.GetValue(ints.Count()), -1);
}

TEST(NumberList, AssignCopiesEntriesAndSortState)
{
    TNumberList<int> empty;
    empty.Sort(1);
    TNumberList<int> target;
    target.Add(9, &a);
    // An empty source, even after Sort, leaves the target empty and not sorted.
    target.Assign(empty);
    EXPECT_EQ(target.Count(), 0);
    EXPECT_FALSE(target.IsSorted());

    TNumberList<int> source;
    source.Add(2, &a);
    source.Add(5, &b);
    source.Sort(1);
    // The copy keeps the descending order, so the 3 added next lands between 5 and 2. The source
    // stays at two entries.
    TNumberList<int> copy(source);
    EXPECT_TRUE(copy.IsSorted());
    EXPECT_EQ(copy.Direction(), 1);
    EXPECT_EQ(copy.GetTag(0), &b);
    copy.Add(3, &c);  // still sorted descending
    EXPECT_EQ(copy.GetTag(1), &c);
    EXPECT_EQ(source.Count(), 2);

    TNumberList<int> untagged;
    untagged.Add(1);
    TNumberList<int> plain;
    plain = untagged;
    EXPECT_FALSE(plain.HasTags());
    EXPECT_EQ(plain.GetValue(0), 1);
}

}  // namespace
