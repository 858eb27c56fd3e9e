/*
 * Tests a strategy that keeps a value and a target flag for every seat under a root unit and ranks
 * the seats by value, highest first. Reads by rank (GetUnitAt, GetValueAt) follow the ranking,
 * while GetValue and IndexOfUnit follow the seat, even after a change reorders the ranking. Ties
 * are placed by ExchangeSortDescending, which the last test checks against TNumberList's sort. A
 * save made before any read by rank comes out in the order of the tree, and Load rebuilds the
 * entries from the root's seats.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "data/campaign/ElectoralStrategy.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"
#include "util/NumberList.h"

class StrategyFixture : public ::testing::Test {
protected:
    StrategyFixture() : country(game) {}

    FakeGame game;
    SmallCountry country;
};

TEST_F(StrategyFixture, RanksSeatsByValueHighestFirst)
{
    // Built from the nation root, the strategy holds the four seats; the regions get no entries.
    TElectoralStrategy strategy(country.nation.get());
    ASSERT_EQ(strategy.Count(), 4);
    strategy.SetValue(country.n1, 5);
    strategy.SetValue(country.n2, 9);
    EXPECT_EQ(strategy.GetUnitAt(0), country.n2);
    EXPECT_EQ(strategy.GetUnitAt(1), country.n1);
    EXPECT_EQ(strategy.GetValueAt(0), 9);
    EXPECT_EQ(strategy.GetValue(country.n1), 5);
    // Ranks out of range give null and 0 rather than failing.
    EXPECT_EQ(strategy.GetUnitAt(4), nullptr);
    EXPECT_EQ(strategy.GetValueAt(-1), 0);

    // A change that reorders the ranking: each seat still reads its own new value.
    strategy.SetValue(country.s2, 20);
    EXPECT_EQ(strategy.GetValue(country.s2), 20);
    EXPECT_EQ(strategy.GetValue(country.n2), 9);
    EXPECT_EQ(strategy.GetUnitAt(0), country.s2);
    // A unit that is not a seat reads a value of 0.
    EXPECT_EQ(strategy.GetValue(country.north), 0);
}

TEST_F(StrategyFixture, TiesFallWhereTheExchangeSortPutsThem)
{
    TElectoralStrategy strategy(country.nation.get());
    strategy.SetValue(country.n1, 1);
    strategy.SetValue(country.n2, 1);
    strategy.SetValue(country.s1, 2);
    strategy.SetValue(country.s2, 1);
    // The exchange sort over every ordered pair of N1, N2, S1, S2 with values 1, 1, 2, 1.
    EXPECT_EQ(strategy.GetUnitAt(0), country.s1);
    EXPECT_EQ(strategy.GetUnitAt(1), country.n2);
    EXPECT_EQ(strategy.GetUnitAt(2), country.n1);
    EXPECT_EQ(strategy.GetUnitAt(3), country.s2);
}

TEST_F(StrategyFixture, TargetsBelongToSeatsOfTheTree)
{
    TElectoralStrategy strategy(country.nation.get());
    strategy.SetTargeted(country.s1, true);
    // Targeting a region is ignored, because it has no entry.
    strategy.SetTargeted(country.south, true);
    EXPECT_TRUE(strategy.IsTargeted(country.s1));
    EXPECT_FALSE(strategy.IsTargeted(country.south));
    EXPECT_EQ(strategy.IndexOfUnit(country.south), -1);
    strategy.ClearTargets();
    EXPECT_FALSE(strategy.IsTargeted(country.s1));
}

TEST_F(StrategyFixture, ALoadedStrategyRanksTheSame)
{
    TElectoralStrategy strategy(country.nation.get());
    const int values[] = {3, 7, 3, 5};
    TPoliticalUnit* seats[] = {country.n1, country.n2, country.s1, country.s2};
    for (int i = 0; i < 4; ++i)
        strategy.SetValue(seats[i], values[i]);
    strategy.SetTargeted(country.s2, true);
    StringList lines;
    strategy.Save(lines);  // unsorted: the order of the tree
    // After the count line, each seat takes three lines: value, name, and a target flag of 0 or 1.
    // Four seats therefore make 1 + 4 × 3 = 13 lines, which is what Load returns.
    EXPECT_EQ(StringList(lines.begin(), lines.begin() + 4), (StringList{"4", "3", "N1", "0"}));
    TElectoralStrategy loaded;
    EXPECT_EQ(loaded.Load(lines, 0, country.nation.get()), 13);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded.GetUnitAt(i), strategy.GetUnitAt(i));
    EXPECT_TRUE(loaded.IsTargeted(country.s2));
    StringList sorted;
    // This is saved after the reads by rank above, so the lines are in ranked order and must match
    // the loaded copy's save.
    strategy.Save(sorted);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, sorted);

    StringList word = lines;
    word[4] = "high";
    StringList count = lines;
    // A count of 5 does not match the four seats and 13 lines.
    count[0] = "5";
    for (const StringList* damaged : {&word, &count}) {
        TElectoralStrategy refused(country.nation.get());
        EXPECT_THROW(refused.Load(*damaged, 0, country.nation.get()), RecordError);
        // A refused load leaves the strategy's four seats in place.
        EXPECT_EQ(refused.Count(), 4);
    }
}

TEST_F(StrategyFixture, EachSeatKnowsItsRankAfterEverySortAndLoad)
{
    TElectoralStrategy strategy(country.nation.get());
    TPoliticalUnit* seats[] = {country.n1, country.n2, country.s1, country.s2};
    // Checks that IndexOfUnit, which follows the seat, agrees with the rank each seat is read at.
    auto expectRanksAgree = [&](TElectoralStrategy& ranked) {
        for (int i = 0; i < ranked.Count(); ++i)
            EXPECT_EQ(ranked.IndexOfUnit(ranked.GetUnitAt(i)), i) << "rank " << i;
    };
    // Before any sort the ranks are the order of the tree.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(strategy.IndexOfUnit(seats[i]), i);
    // Three rounds of values, with ties, so each new sort has to move seats out of the previous
    // order.
    const int rounds[][4] = {{3, 7, 3, 5}, {9, 1, 4, 4}, {0, 0, 8, 2}};
    for (const auto& values : rounds) {
        for (int i = 0; i < 4; ++i)
            strategy.SetValue(seats[i], values[i]);
        expectRanksAgree(strategy);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(strategy.GetValue(seats[i]), values[i]);
    }
    StringList lines;
    strategy.Save(lines);
    TElectoralStrategy loaded;
    loaded.Load(lines, 0, country.nation.get());
    expectRanksAgree(loaded);
    // A region has no rank in the loaded strategy either.
    EXPECT_EQ(loaded.IndexOfUnit(country.north), -1);
}

TEST(ExchangeSortTest, MatchesTheNumberListsSortTiesIncluded)
{
    std::mt19937 draw(7);  // a fixed sequence: the same lists every run
    for (int round = 0; round < 400; ++round) {
        // Lists of 0 to 39 values, drawn from 1 to 6 distinct values and shifted down by 2 (for a
        // spread of 6, that is -2 to 3), so ties and negatives are common.
        const int n = static_cast<int>(draw() % 40);
        const int spread = 1 + static_cast<int>(draw() % 6);
        std::vector<int> values;
        std::vector<void*> tags;
        TNumberList<int> reference;
        std::vector<int> owners(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            values.push_back(static_cast<int>(draw() % static_cast<unsigned>(spread)) - 2);
            // Each tag points at its own int, so tied values can still be told apart by their tag.
            tags.push_back(&owners[static_cast<size_t>(i)]);
            reference.Add(values.back(), tags.back());
        }
        // Sort(1) is expected to give exactly the order, tags included, that
        // ExchangeSortDescending gives.
        reference.Sort(1);
        ExchangeSortDescending(values, tags);
        ASSERT_EQ(static_cast<int>(values.size()), reference.Count());
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(values[static_cast<size_t>(i)], reference.GetValue(i)) << "round " << round;
            ASSERT_EQ(tags[static_cast<size_t>(i)], reference.GetTag(i)) << "round " << round << " at " << i;
        }
    }
}
