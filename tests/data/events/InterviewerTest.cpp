/*
 * Tests for TInterviewer, a plain value with a name, stance, visibility and contentiousness. It
 * turns level words into numbers and saves and loads itself as four lines. The tests check the
 * defaults, which words the parsers know, an exact round trip at an offset, and that a bad record
 * throws without changing the object.
 */
#include <gtest/gtest.h>

#include "data/events/Interviewer.h"
#include "util/Errors.h"

TEST(Interviewer, DefaultsAreAMediumCentreInterviewer)
{
    const TInterviewer interviewer;
    EXPECT_EQ(interviewer.getName(), "None");
    EXPECT_EQ(interviewer.getStance(), 4);
    EXPECT_EQ(interviewer.getVisibility(), 1);
    EXPECT_EQ(interviewer.getContentiousness(), 1);
}

TEST(Interviewer, LevelWordsIgnoreCaseAndKnowOnlyMed)
{
    struct Case {
        const char* word;
        int visibility;
        int contentiousness;
    };
    // Only low, med and high are known, in any case. Anything else, including "MEDIUM", the empty
    // string or a leading space, gives visibility 0 and contentiousness 1. Contentiousness is
    // always one above visibility for the known words.
    const Case cases[] = {
        {"low", 0, 1},    {"LOW", 0, 1},     {"MED", 1, 2},  {"med", 1, 2},       {"high", 2, 3},
        {"High", 2, 3},   {"HIGH", 2, 3},    {"MEDIUM", 0, 1}, {"medium", 0, 1}, {"", 0, 1},
        {" HIGH", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(TInterviewer::ParseVisibility(c.word), c.visibility);
        EXPECT_EQ(TInterviewer::ParseContentiousness(c.word), c.contentiousness);
    }
}

TEST(Interviewer, RecordRoundTripsInFourLines)
{
    TInterviewer interviewer;
    interviewer.SetName("Jane Q. Anchor");
    interviewer.SetStance(-1);
    interviewer.SetVisibility(2);
    interviewer.SetContentiousness(3);
    // Save appends after lines already present, and the record is name, stance, visibility,
    // contentiousness.
    StringList lines = {"before"};
    interviewer.Save(lines);
    EXPECT_EQ(lines, (StringList{"before", "Jane Q. Anchor", "-1", "2", "3"}));

    TInterviewer loaded;
    // Loading from index 1 reads four lines and returns 5, the index after the record.
    EXPECT_EQ(loaded.Load(lines, 1), 5);
    EXPECT_EQ(loaded.getName(), "Jane Q. Anchor");
    EXPECT_EQ(loaded.getStance(), -1);
    EXPECT_EQ(loaded.getVisibility(), 2);
    EXPECT_EQ(loaded.getContentiousness(), 3);

    // A plain value: a copy is independent of the original.
    TInterviewer copy = loaded;
    copy.SetName("Other");
    EXPECT_EQ(loaded.getName(), "Jane Q. Anchor");
}

TEST(Interviewer, DamagedRecordIsRefusedAndLeavesTheInterviewer)
{
    // The third record has a fraction where a whole number is read, and it is refused as well.
    const StringList cases[] = {
        {"Name", "four", "1", "1"},  // a word where a number stands
        {"Name", "4", "1"},          // the record is cut short
        {"Name", "4", "1", "1.5"},
    };
    for (const StringList& lines : cases) {
        TInterviewer interviewer;
        // After the throw, name and stance still hold the defaults, so a failed load writes no
        // field.
        EXPECT_THROW(interviewer.Load(lines, 0), RecordError);
        EXPECT_EQ(interviewer.getName(), "None");
        EXPECT_EQ(interviewer.getStance(), 4);
    }
}
