/*
 * Tests for TDebate's keyword parsers and its three-line record of date, qualifying percent and
 * language. Parsing ignores case, and a word that is not known falls back to the "any" or
 * "leaders" value. Saving keeps only the whole day of the date.
 */
#include <gtest/gtest.h>

#include "data/events/Debate.h"
#include "util/Errors.h"

namespace {

TEST(DebateTest, KeywordsParseInAnyCase)
{
    EXPECT_EQ(TDebate::ParseLanguage("french"), TDebate::kFrench);
    EXPECT_EQ(TDebate::ParseLanguage("FRENCH"), TDebate::kFrench);
    EXPECT_EQ(TDebate::ParseLanguage("English"), TDebate::kAnyLanguage);
    EXPECT_EQ(TDebate::ParseLanguage(""), TDebate::kAnyLanguage);
    EXPECT_EQ(TDebate::ParseParticipants("ViceLeader"), TDebate::kViceLeaders);
    EXPECT_EQ(TDebate::ParseParticipants("Leader"), TDebate::kLeaders);
    // Only the joined word is known, so "vice leader" with a space falls back to kLeaders.
    EXPECT_EQ(TDebate::ParseParticipants("vice leader"), TDebate::kLeaders);
}

TEST(DebateTest, RecordRoundTripsTheDayNumber)
{
    TDebate debate;
    debate.date = 45123.5;
    debate.percentToQualify = 15;
    debate.language = TDebate::kFrench;
    StringList lines;
    debate.Save(lines);
    // The date 45123.5 is written as day 45123, followed by 15 and the French code 1.
    EXPECT_EQ(lines, (StringList{"45123", "15", "1"}));

    TDebate loaded;
    EXPECT_EQ(loaded.Load(lines, 0), 3);
    EXPECT_DOUBLE_EQ(loaded.date, 45123.0);
    EXPECT_EQ(loaded.percentToQualify, 15);
    EXPECT_EQ(loaded.language, TDebate::kFrench);

    StringList damaged{"45123", "x15", "1"};
    // A number field holding other text, or a record with fewer than three lines, is refused with
    // RecordError.
    EXPECT_THROW(loaded.Load(damaged, 0), RecordError);
    StringList cut{"45123"};
    EXPECT_THROW(loaded.Load(cut, 0), RecordError);
}

}  // namespace
