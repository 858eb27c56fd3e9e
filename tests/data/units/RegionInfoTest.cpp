/*
 * Tests how RegionInfo saves and loads its record. A fresh record writes 29 lines and points at
 * the same shared track as every other fresh record. Loading returns the number of lines it
 * consumed. Lines that match the shared track keep the record on that track, while a different
 * track gives the record its own copy. Damaged input throws RecordError and leaves the record as
 * it was.
 */
#include <gtest/gtest.h>

#include "data/units/RegionInfo.h"
#include "util/Errors.h"

TEST(RegionInfoTest, AFreshRecordWritesTheTrackAndCounters)
{
    RegionInfo region;
    StringList lines;
    region.Save(lines);
    EXPECT_EQ(lines, (StringList{"4", "0", "0", "0", "1", "1", "0", "0", "1", "1", "5", "None", "Outpost", "War-room",
                                 "Comm Center", "Headquarters", "4", "3", "3", "3", "3", "4", "0", "1", "2", "3",
                                 "0", "0", "0"}));
    EXPECT_TRUE(region.SharesFreshTrack());
    // Two separate default-built records return the same track address, so a fresh record refers
    // to one shared track rather than holding its own copy.
    EXPECT_EQ(&region.GetTrack(), &RegionInfo().GetTrack());

    RegionInfo loaded;
    // Load returns the number of lines it read, which equals the whole 29-line record written
    // above.
    EXPECT_EQ(loaded.Load(lines, 0), 29);
    EXPECT_TRUE(loaded.SharesFreshTrack());
}

TEST(RegionInfoTest, ADifferentTrackReadsExactlyItsCountedLines)
{
    StringList lines{"2", "0", "0", "0", "1", "1", "0", "0", "1", "1", "3", "Low", "Mid", "High",
                     "1", "7", "2", "0", "9", "5", "6", "7", "next"};
    RegionInfo region;
    // The trailing "next" is left unread: Load stops after the lines its counts call for, 22 of
    // the 23.
    EXPECT_EQ(region.Load(lines, 0), 22);
    EXPECT_FALSE(region.SharesFreshTrack());
    EXPECT_EQ(region.GetTrack().levelNames, (StringList{"Low", "Mid", "High"}));
    EXPECT_EQ(region.GetTrack().levelCosts, (StringList{"7"}));
    EXPECT_EQ(region.counter2, 6);
    StringList again;
    region.Save(again);
    // Saving writes back exactly the lines that were read, without the unread "next".
    EXPECT_EQ(again, StringList(lines.begin(), lines.end() - 1));
    EXPECT_TRUE(RegionInfo().SharesFreshTrack());  // the shared track is untouched
}

TEST(RegionInfoTest, DamagedRecordsAreRefusedAndChangeNothing)
{
    StringList good;
    RegionInfo().Save(good);
    StringList word = good;
    // Index 4 holds a number in a fresh record, so a word there must be refused.
    word[4] = "one";
    StringList count = good;
    // Index 10 holds a count of the lines that follow, so 50 points far past the end of the
    // record.
    count[10] = "50";
    StringList cut(good.begin(), good.end() - 1);
    for (const StringList* damaged : {&word, &count, &cut}) {
        RegionInfo region;
        // This sentinel value shows that a failed Load changes nothing.
        region.counter1 = 8;
        EXPECT_THROW(region.Load(*damaged, 0), RecordError);
        EXPECT_EQ(region.counter1, 8);
        EXPECT_TRUE(region.SharesFreshTrack());
    }
}
