/*
 * Tests MARLintArray: out-of-bounds calls are reported and leave the cells unchanged, Save and
 * Load round-trip with loaded clamps, and damaged records are refused without changing the array.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/Errors.h"
#include "util/MARLintArray.h"

TEST(MARLintArray, OutOfBoundsReportsTheMethodAndChangesNothing)
{
    InternalErrorRecorder errors;
    MARLintArray array(3);
    array.setValue(0, 1);

    // Each out-of-bounds call gives 0 or false and records one internal error. Its caption names
    // the bounds check and its text names the method that called it.
    EXPECT_EQ(array.getValue(3), 0);
    EXPECT_EQ(array.getValue(-1), 0);
    EXPECT_FALSE(array.setValue(5, 1));
    EXPECT_FALSE(array.incrementValue(-2, 1));
    ASSERT_EQ(errors.Count(), 4u);
    const char* expected[] = {"MARLintArray::getValue", "MARLintArray::getValue", "MARLintArray::setValue",
                              "MARLintArray::incrementValue"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(errors.Reports()[i].caption, "error in MARLintArray::isNumCellWithinBounds");
        EXPECT_EQ(errors.Reports()[i].text, expected[i]);
    }
    EXPECT_EQ(array.getValue(0), 1);
    EXPECT_EQ(array.getValue(1), 0);
    // Without loaded clamps a cell may go below zero: 1 + (-4) gives -3.
    EXPECT_TRUE(array.incrementValue(0, -4));
    EXPECT_EQ(array.getValue(0), -3);
    EXPECT_TRUE(MARLintArray().setAll(7));
}

TEST(MARLintArray, SaveLoadRoundTripWithClamps)
{
    MARLintArray array(2);
    array.setValue(0, 7);
    array.setValue(1, -1);
    StringList lines = {"a", "b", "c", "d"};
    array.Save(lines);
    // Save appends after the lines already there. Two cells take seven lines: the count, the
    // values and five more.
    EXPECT_EQ(StringList(lines.begin() + 4, lines.end()), (StringList{"2", "7", "-1", "0", "0", "0", "0"}));
    MARLintArray loaded;
    // Load returns the index just past the record: 4 + 7 = 11.
    EXPECT_EQ(loaded.Load(lines, 4), 11);  // n cells span n + 5 lines
    EXPECT_EQ(loaded.getCount(), 2);
    EXPECT_EQ(loaded.getValue(1), -1);

    // Clamps take effect only as loaded.
    StringList clamped = {"1", "0", "0", "10", "1", "1"};
    MARLintArray bounded;
    bounded.Load(clamped, 0);
    bounded.incrementValue(0, 25);
    EXPECT_EQ(bounded.getValue(0), 10);
    bounded.setValue(0, -3);
    EXPECT_EQ(bounded.getValue(0), 0);
    StringList again;
    bounded.Save(again);
    EXPECT_EQ(again, clamped);
}

TEST(MARLintArray, DamagedRecordIsRefusedAndLeavesTheArray)
{
    // Each case throws RecordError and leaves the earlier count of 1 and value of 42 in place.
    const StringList cases[] = {
        {"1000000000", "1", "0", "0", "0", "0"},  // count beyond the lines left
        {"-2", "0", "0", "0", "0"},               // negative count
        {"2", "7", "x", "0", "0", "0", "0"},       // a word where a number stands
        {"1", "5", "0", "0"},                     // cut short
    };
    for (const StringList& lines : cases) {
        MARLintArray array(1);
        array.setValue(0, 42);
        EXPECT_THROW(array.Load(lines, 0), RecordError) << lines[0];
        EXPECT_EQ(array.getCount(), 1);
        EXPECT_EQ(array.getValue(0), 42);
    }
}
