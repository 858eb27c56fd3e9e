/*
 * Checks TIssue's word tables for positions, kinds and levels, then the issue's two per-candidate
 * value tables, Assign, and its line record. The fixture builds a FakeGame with one party and two
 * candidates, whose pointers key the value tables. makePosition creates heap position entries that
 * the tests hand to AddPosition. Save and Load are tested as a pair: written lines load back and
 * save again unchanged, including under a comma decimal locale and with unknown candidates.
 * Damaged records must throw RecordError and leave the target issue as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "support/CommaLocale.h"
#include "support/FakeGame.h"
#include "util/Errors.h"

namespace {

struct PositionCase {
    const char* text;
    int code;
};


}  // namespace

TEST(IssueVocabulary, WordsNamesAndLevels)
{
    // Position words parse regardless of case to codes 1..7, on both the left-right scale and the
    // strength scale. Unknown spellings such as "centre", and empty text, give -1.
    const PositionCase positions[] = {
        {"left", 2},        {"LEFT", 2},   {"Center-Left", 3},      {"far-right", 7},        {"Normal", 4},
        {"VERY STRONG", 6}, {"weak", 3},   {"extremely strong", 7}, {"centre", -1},          {"", -1},
    };
    for (const auto& c : positions)
        EXPECT_EQ(TIssue::ParsePosition(c.text), c.code) << c.text;

    // The second argument picks the scale: code 3 is "Center-Left" on the left-right scale and
    // "Normal" on the strength scale. Codes with no name on the chosen scale give "Unknown".
    EXPECT_STREQ(TIssue::GetPositionName(3, true), "Center-Left");
    EXPECT_STREQ(TIssue::GetPositionName(3, false), "Normal");
    EXPECT_STREQ(TIssue::GetPositionName(1, false), "Very Weak");
    EXPECT_STREQ(TIssue::GetPositionName(6, false), "Unknown");
    EXPECT_STREQ(TIssue::GetPositionName(0, true), "Unknown");
    EXPECT_STREQ(TIssue::GetPositionName(8, true), "Unknown");
    EXPECT_EQ(TIssue::GetPositionText(7, true), "Far-Right");
    // CopyPositionCode returns the code it is given.
    EXPECT_EQ(TIssue::CopyPositionCode(5), 5);

    // Only "attribute" gives kind 0; any other text, empty included, gives 1.
    EXPECT_EQ(TIssue::ParseKind("attribute"), 0);
    EXPECT_EQ(TIssue::ParseKind("Issue"), 1);
    EXPECT_EQ(TIssue::ParseKind(""), 1);

    const PositionCase levels[] = {{"low", 1}, {"Medium", 2}, {"HIGH", 3}, {"very high", 4}, {"MED", -1}, {"", -1}};
    for (const auto& c : levels)
        EXPECT_EQ(TIssue::ParseLevel(c.text), c.code) << c.text;
    // Level text covers 1..4 and gives "Error" outside that range.
    EXPECT_EQ(TIssue::GetLevelText(4), "Very High");
    EXPECT_EQ(TIssue::GetLevelText(0), "Error");
    EXPECT_EQ(TIssue::GetLevelText(5), "Error");

    // A position entry's name follows its code and scale, and SetCode renames it.
    TIssuePosition attribute(2, false);
    EXPECT_EQ(attribute.name, "Weak");
    attribute.SetCode(2, true);
    EXPECT_EQ(attribute.name, "Left");
}

class IssueFixture : public ::testing::Test {
protected:
    IssueFixture()
    {
        TParty* party = game.AddParty("P");
        a = game.AddCandidate(party, "ann");
        b = game.AddCandidate(party, "bob");
    }

    // Returns a new left-right scale entry whose id, description and fundraising (code times 10)
    // let the tests tell copies apart.
    static TIssuePosition* makePosition(int code, const std::string& id)
    {
        auto* entry = new TIssuePosition(code, true);
        entry->id = id;
        entry->description = "about " + id;
        entry->fundraising = code * 10;
        return entry;
    }

    FakeGame game;
    TLeader* a = nullptr;
    TLeader* b = nullptr;
};

TEST_F(IssueFixture, ValueTablesAddOnlyThroughSetValue)
{
    // SetValueFor and SetValue2For only change rows that already exist, so on empty tables they
    // add nothing.
    TIssue issue;
    issue.SetValueFor(a, 1.0);
    issue.SetValue2For(a, 1.0);
    EXPECT_EQ(issue.GetValueCount(), 0);
    EXPECT_EQ(issue.GetValue2Count(), 0);

    // SetValue and SetValue2 add rows, so the first table holds a then b and the second holds only
    // b. SetValueFor then overwrites a's 1.5 with 2.0.
    issue.SetValue(1.5, a);
    issue.SetValue(-0.5, b);
    issue.SetValue2(3.0, b);
    issue.SetValueFor(a, 2.0);
    issue.SetValueAt(5, 9.0);  // out of range: ignored
    EXPECT_EQ(issue.GetValueCount(), 2);
    EXPECT_EQ(issue.GetValue(a), 2.0);
    EXPECT_EQ(issue.GetValueAt(1), -0.5);
    // Indices past the end read as 0.0, as do candidates with no row.
    EXPECT_EQ(issue.GetValueAt(2), 0.0);
    EXPECT_EQ(issue.GetValue2(a), 0.0);
    EXPECT_EQ(issue.GetValue2(b), 3.0);
    EXPECT_EQ(issue.IndexOfValue(b, 0), 1);
    EXPECT_EQ(issue.IndexOfValue(b, 1), 1);

    // Removing b's player drops b's rows from both tables.
    issue.RemovePlayer(game.PlayerOf(b));
    EXPECT_EQ(issue.GetValueCount(), 1);
    EXPECT_EQ(issue.GetValue2Count(), 0);
    EXPECT_EQ(issue.GetValue(a), 2.0);
}

TEST_F(IssueFixture, AssignKeepsItsOwnIndexLockStartAndBuzzAndCopiesPositions)
{
    TIssue source;
    source.key = "TAX";
    source.name = "Taxes";
    source.index = 3;
    source.centre = 4.5;
    source.locked = true;
    source.scandalsApply = true;
    source.localIssue = true;
    source.kind = TIssue::kPolicyIssue;
    source.startPosition = 2;
    source.position = 6;
    source.profile = 3.0;
    source.buzz = 70.0;
    source.AddPosition(makePosition(1, "FL"));
    source.AddPosition(makePosition(6, "R"));
    source.SetValue(0.5, a);
    source.SetValue2(1.5, a);

    TIssue copy;
    copy.index = 9;
    copy.startPosition = 4;
    copy.buzz = 10.0;
    copy.AddPosition(makePosition(4, "old"));
    // Assign copies the source's fields, values and positions, but keeps the target's own index,
    // locked flag, startPosition and buzz.
    copy.Assign(source);

    EXPECT_EQ(copy.key, "TAX");
    EXPECT_EQ(copy.name, "Taxes");
    EXPECT_EQ(copy.centre, 4.5);
    EXPECT_TRUE(copy.scandalsApply);
    EXPECT_TRUE(copy.localIssue);
    EXPECT_EQ(copy.kind, TIssue::kPolicyIssue);
    EXPECT_EQ(copy.position, 6);
    EXPECT_EQ(copy.profile, 3.0);
    EXPECT_EQ(copy.GetValue(a), 0.5);
    EXPECT_EQ(copy.GetValue2(a), 1.5);
    // Its own four fields.
    EXPECT_EQ(copy.index, 9);
    EXPECT_FALSE(copy.locked);
    EXPECT_EQ(copy.startPosition, 4);
    EXPECT_EQ(copy.buzz, 10.0);

    // Positions are replaced, not merged: the old entry is gone. The copies are distinct objects,
    // so later changes to the source's entries and values do not reach the copy.
    ASSERT_EQ(copy.GetPositionCount(), 2);
    EXPECT_NE(copy.GetPosition(1), source.GetPosition(1));
    EXPECT_EQ(copy.FindPositionByName("R")->description, "about R");
    EXPECT_EQ(copy.FindPositionByName("old"), nullptr);
    source.GetPosition(1)->id = "changed";
    source.SetValue(-1.0, a);
    EXPECT_EQ(copy.GetPosition(1)->id, "R");
    EXPECT_EQ(copy.GetValue(a), 0.5);
    // Out-of-range position indices give nullptr.
    EXPECT_EQ(copy.GetPosition(2), nullptr);
    EXPECT_EQ(copy.GetPosition(-1), nullptr);
}

TEST_F(IssueFixture, RecordRoundTripsWithAndWithoutPositions)
{
    // Switches the global locale to a comma decimal mark for this test; the record still writes
    // "4.25" with a point.
    GlobalCommaLocale comma;
    for (bool withPositions : {false, true}) {
        TIssue issue;
        issue.key = "TAX";
        issue.name = "Taxes and spending";
        issue.index = 2;
        issue.centre = 4.25;
        issue.locked = true;
        issue.kind = TIssue::kPolicyIssue;
        issue.position = 3;
        issue.startPosition = 5;
        issue.profile = 2.5;
        issue.buzz = 12.5;
        issue.SetValue(0.1, a);
        issue.SetValue(-1.75, b);
        issue.SetValue2(0.25, a);
        if (withPositions) {
            issue.AddPosition(makePosition(2, "L"));
            issue.AddPosition(makePosition(7, "FR"));
        }
        StringList first;
        issue.Save(first);
        EXPECT_EQ(first[3], "4.25");
        // Record entry 8 holds the position count, or "NULL" when the issue has no position list,
        // and the load restores that difference.
        EXPECT_EQ(first[8], withPositions ? "2" : "NULL");

        TIssue loaded;
        // Candidates are found by name through the parties, and Load returns the index after the
        // record.
        const int end = loaded.Load(first, 0, &game.parties);
        EXPECT_EQ(end, static_cast<int>(first.size()));
        EXPECT_EQ(loaded.HasPositionList(), withPositions);
        EXPECT_EQ(loaded.GetValue(b), -1.75);
        EXPECT_EQ(loaded.buzz, 12.5);
        StringList second;
        loaded.Save(second);
        EXPECT_EQ(second, first);
    }

    // A record written with a comma as the decimal mark reads the same.
    TIssue issue;
    issue.centre = 4.25;
    StringList lines;
    issue.Save(lines);
    // Entry 3 is the centre value, rewritten here with a comma.
    lines[3] = "4,25";
    TIssue loaded;
    loaded.Load(lines, 0, &game.parties);
    EXPECT_EQ(loaded.centre, 4.25);
}

TEST_F(IssueFixture, UnknownCandidateStaysKeylessAndWritesNull)
{
    TIssue issue;
    issue.SetValue(1.0, a);
    issue.SetValue(2.0, b);
    StringList lines;
    issue.Save(lines);

    // The second game has only an "ann". Bob's row therefore loads with no candidate but keeps its
    // value 2.0, and saving writes "NULL" where bob's name stood.
    FakeGame other;  // knows only "ann"
    TLeader* otherAnn = other.AddCandidate(other.AddParty("P"), "ann");
    TIssue loaded;
    loaded.Load(lines, 0, &other.parties);
    ASSERT_EQ(loaded.GetValueCount(), 2);
    EXPECT_EQ(loaded.GetValue(otherAnn), 1.0);
    EXPECT_EQ(loaded.GetValueCandidateAt(1), nullptr);
    EXPECT_EQ(loaded.GetValueAt(1), 2.0);

    StringList again;
    loaded.Save(again);
    StringList expected = lines;
    for (auto& line : expected)
        if (line == "bob")
            line = "NULL";
    EXPECT_EQ(again, expected);
}

TEST_F(IssueFixture, DamagedRecordsAreRefusedAndLeaveTheIssue)
{
    TIssue issue;
    issue.key = "TAX";
    issue.AddPosition(makePosition(2, "L"));
    issue.SetValue(1.0, a);
    StringList good;
    issue.Save(good);

    // Copies the good record with one entry replaced.
    auto damaged = [&](int line, const std::string& text) {
        StringList lines = good;
        lines[static_cast<size_t>(line)] = text;
        return lines;
    };
    StringList truncated(good.begin(), good.end() - 1);
    // With one position, entry 8 is the position count and entry 16 the value count. Each case
    // breaks one of these, a number, or the record's end.
    const StringList cases[] = {
        truncated,
        damaged(8, "-1"),      // negative position count
        damaged(8, "999"),     // more positions than lines left
        damaged(3, "four"),    // bad number
        damaged(16, "-2"),     // negative value count (after the 5 position lines)
    };
    for (const auto& lines : cases) {
        TIssue target;
        target.key = "KEEP";
        target.SetValue(0.5, b);
        // A refused load leaves the key, the values and the absent position list as they were.
        EXPECT_THROW(target.Load(lines, 0, &game.parties), RecordError);
        EXPECT_EQ(target.key, "KEEP");
        EXPECT_EQ(target.GetValue(b), 0.5);
        EXPECT_FALSE(target.HasPositionList());
    }
}
