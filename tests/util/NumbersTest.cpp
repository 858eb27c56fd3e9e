/*
 * Checks the random helpers against scripted draws and a fixed seed, and the clamping, rounding,
 * formatting, separator and colour helpers against worked values. While a ScriptedRandom is in
 * scope, RandomInt and the percent functions take its listed draws in order, and Draws() counts
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/TestSupport.h"
#include "util/Chance.h"
#include "util/Numbers.h"

TEST(Chance, RandomIntAtItsBoundaries)
{
    // Draw 7 serves both RandomInt(1) and RandomInt(-5): bound 1 still uses a draw, and -5 gives
    // 2, the remainder of 7 by 5; 2147483647 is reduced to 3647 by bound 10000.
    ScriptedRandom random({7, 7, 2147483647, 9});
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(random.Draws(), 0);  // n = 0 draws nothing
    EXPECT_EQ(RandomInt(1), 0);
    EXPECT_EQ(RandomInt(-5), 2);
    EXPECT_EQ(RandomInt(10000), 2147483647 % 10000);
    EXPECT_EQ(RandomInt(10), 9);
    EXPECT_EQ(random.Draws(), 4);
}

TEST(Chance, PercentChanceComparesAgainstADrawOfTenThousand)
{
    struct Case {
        double percent;
        int draw;
        bool expected;
    };
    // True when the draw is below percent times 100: 50 wins at 4999 and loses at 5000, and 0.005
    // (0.5 of 10000) wins only at 0. Here 0 and -3 lose even at draw 0, and 150 wins at 9999.
    const Case cases[] = {
        {0, 0, false},      {100, 9999, true},  {150, 9999, true}, {-3, 0, false},
        {50, 4999, true},   {50, 5000, false},  {0.005, 0, true},  {0.005, 1, false},
    };
    for (const Case& c : cases) {
        ScriptedRandom random({c.draw});
        EXPECT_EQ(PercentChance(c.percent), c.expected) << c.percent << " against " << c.draw;
    }
}

TEST(Chance, PercentChancesDrawAsTheSameNumberOfSingleCalls)
{
    // Straight from the default generator, and through an installed source.
    constexpr size_t kDraws = 2000;
    for (const double percent : {0.0, 0.005, 37.5, 50.0, 100.0}) {
        SCOPED_TRACE(percent);
        // Restarting from the same seed gives both runs one sequence; the RandomInt afterwards
        // shows the batch uses exactly one draw per outcome, like the single calls.
        StartRandomAt(20310101);
        std::vector<bool> single;
        for (size_t k = 0; k < kDraws; ++k)
            single.push_back(PercentChance(percent));
        const int after = RandomInt(1000000);
        StartRandomAt(20310101);
        std::unique_ptr<bool[]> batch(new bool[kDraws]);
        PercentChances(percent, batch.get(), kDraws);
        EXPECT_EQ(std::vector<bool>(batch.get(), batch.get() + kDraws), single);
        EXPECT_EQ(RandomInt(1000000), after);
    }
    ScriptedRandom random({4999, 5000, 0});
    bool outcomes[3] = {};
    PercentChances(50.0, outcomes, 3);
    EXPECT_TRUE(outcomes[0]);
    EXPECT_FALSE(outcomes[1]);
    EXPECT_TRUE(outcomes[2]);
    EXPECT_EQ(random.Draws(), 3);
}

TEST(Numbers, ClampingAndRounding)
{
    // ClampInt takes the lower bound, the upper bound, then the value; AddClamped adds the second
    // argument to the first and clamps to the last two.
    EXPECT_EQ(ClampInt(0, 10, -4), 0);
    EXPECT_EQ(ClampInt(0, 10, 14), 10);
    EXPECT_EQ(ClampInt(0, 10, 5), 5);
    EXPECT_EQ(AddClamped(95, 10, 0, 100), 100);
    EXPECT_EQ(AddClamped(5, -10, 0, 100), 0);
    EXPECT_EQ(AbsDifference(3, 1), 2);
    EXPECT_EQ(AbsDifference(1, 3), 2);
    EXPECT_EQ(Abs(-4), 4);

    struct Case {
        double x;
        int decimals;
        double expected;
    };
    // Halves round upward: 1.5 gives 2 but -0.5 gives 0. With -1 decimals, 1.25 gives 1, as 0
    // decimals would.
    const Case cases[] = {
        {1.5, 0, 2},    {1.4, 0, 1},        {1.25, -1, 1},   {-0.5, 0, 0},     {-2.6, 0, -3},
        {-2.4, 0, -2},  {12.345, 2, 12.35}, {2.5, 1, 2.5},   {30000000.126, 2, 30000000.13},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(Numbers, NumberTexts)
{
    struct Case {
        double x;
        int decimals;
        const char* expected;
    };
    // 999.996 carries into a new thousands group as 1,000.00, and -0.2 rounds to "0" with no minus
    // sign.
    const Case cases[] = {
        {1234.5, 0, "1,235"}, {1234.5, 2, "1,234.50"}, {0, 0, "0"},       {-1234567, 0, "-1,234,567"},
        {999.996, 2, "1,000.00"}, {-0.2, 0, "0"},      {12, 1, "12.0"},   {0.05, 1, "0.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.x, c.decimals), c.expected) << c.x;

    // Zero is always "+-". With the second argument true, the unit and a space follow the sign and
    // thousands get commas; with it false neither appears.
    EXPECT_EQ(FormatSignedNumber(0, true, "$"), "+-");
    EXPECT_EQ(FormatSignedNumber(0, false, ""), "+-");
    EXPECT_EQ(FormatSignedNumber(2.5, false, ""), "+2.5");
    EXPECT_EQ(FormatSignedNumber(-1234567, true, "$"), "-$ 1,234,567");
    EXPECT_EQ(FormatSignedNumber(1250, true, "$"), "+$ 1,250");
    EXPECT_EQ(FormatSignedNumber(-0.1 - 0.2, false, "%"), "-0.3");
    EXPECT_EQ(FormatSignedNumber(1234567, false, ""), "+1234567");
}

TEST(Numbers, LocalizeDecimalSeparator)
{
    // With the default '.', a lone comma becomes a dot, but "1,234.5", which has a dot, is left
    // alone; with ',' its dot becomes a comma.
    EXPECT_EQ(LocalizeDecimalSeparator("12,5"), "12.5");
    EXPECT_EQ(LocalizeDecimalSeparator("1,234.5"), "1,234.5");
    EXPECT_EQ(LocalizeDecimalSeparator("12.5", ','), "12,5");
    EXPECT_EQ(LocalizeDecimalSeparator("12,5", ','), "12,5");
    EXPECT_EQ(LocalizeDecimalSeparator("1,234.5", ','), "1,234,5");
    EXPECT_EQ(LocalizeDecimalSeparator("7"), "7");
}

TEST(Numbers, AdjustColorBrightness)
{
    // The expected bytes match scaling each by (255 + 51) / 255 = 1.2: 200 and 100 give 240 and
    // 120; by 255 they double, 400 clamping to 255.
    const int colour = 200 | (100 << 8);
    EXPECT_EQ(AdjustColorBrightness(colour, true, 51), 240 | (120 << 8));
    EXPECT_EQ(AdjustColorBrightness(colour, true, 255), 255 | (200 << 8));
    EXPECT_EQ(AdjustColorBrightness(colour, false, 255), 0);
    // The top byte is dropped and blue is kept in its place.
    EXPECT_EQ(AdjustColorBrightness(0x7F000000 | (10 << 16), true, 0), 10 << 16);
}
