/*
 * Builds games from a scenario with its issues file written to a temporary folder, then checks how
 * issues are read. The checks cover file order, index, exact-key lookup, kind, position codes and
 * fundraising, and the fixed strength list that replaces an attribute's positions. Each test
 * writes its own scenario, so edits to the stock issues text stay within that test. Malformed or
 * too-sparse issue files must be refused, and the refusal must name issues.xml and the offending
 * element path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/readers/GameScenarioFiles.h"
#include "data/Issue.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

TEST(GameIssues, ReadsIssuesInFileOrder)
{
    TempFolder folder;
    const auto scenario = WriteScenario(folder, ValidScenarioXml(), ValidIssuesXml());
    // The game is built straight from the written scenario.
    const TGameXml game(scenario.get(), false);

    // There are three issues and one attribute, in the order the file lists them, with index equal
    // to position.
    ASSERT_EQ(game.getIssueCount(), 4);
    const char* keys[] = {"i-tax", "i-rail", "i-fish", "Leadership"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i]);
        const TIssue* issue = game.getIssue(i);
        EXPECT_EQ(issue->key, keys[i]);
        EXPECT_EQ(issue->index, i);
        // Every issue starts at medium profile whatever the file says.
        EXPECT_DOUBLE_EQ(issue->profile, 2.0);
        EXPECT_EQ(game.findIssueByName(keys[i]), issue);
    }
    // An index past the end or below zero gives null rather than failing.
    EXPECT_EQ(game.getIssue(4), nullptr);
    EXPECT_EQ(game.getIssue(-1), nullptr);
    // Lookups compare the identifier exactly, never the display name.
    EXPECT_EQ(game.findIssueByName("Taxes"), nullptr);
    EXPECT_EQ(game.findIssueByName("leadership"), nullptr);

    const TIssue* tax = game.getIssue(0);
    EXPECT_EQ(tax->name, "Taxes");
    EXPECT_EQ(tax->kind, TIssue::kPolicyIssue);
    EXPECT_TRUE(tax->scandalsApply);
    EXPECT_FALSE(tax->localIssue);
    EXPECT_FALSE(tax->locked);
    // The tax issue's centre is 4.0 after loading.
    EXPECT_DOUBLE_EQ(tax->centre, 4.0);
    ASSERT_EQ(tax->GetPositionCount(), 2);
    EXPECT_EQ(tax->GetPosition(0)->id, "tax-l");
    // The file's position words become codes, here 2 and 7, and the fundraising values stay
    // signed.
    EXPECT_EQ(tax->GetPosition(0)->code, 2);
    EXPECT_EQ(tax->GetPosition(0)->description, "Raise them");
    EXPECT_EQ(tax->GetPosition(0)->fundraising, 2);
    EXPECT_EQ(tax->GetPosition(1)->code, 7);
    EXPECT_EQ(tax->GetPosition(1)->fundraising, -3);

    // A policy issue without positions has none; "Policy" in any case is still a policy issue.
    const TIssue* rail = game.getIssue(1);
    EXPECT_EQ(rail->kind, TIssue::kPolicyIssue);
    EXPECT_TRUE(rail->localIssue);
    EXPECT_FALSE(rail->scandalsApply);
    EXPECT_EQ(rail->GetPositionCount(), 0);
    EXPECT_FALSE(rail->HasPositionList());
    // The third issue, i-fish, has an empty positions element, so it also has no positions.
    EXPECT_EQ(game.getIssue(2)->GetPositionCount(), 0);

    // An attribute, whatever the case of its type word: locked at 5.0 with its seven strengths,
    // and the file's positions are not read.
    const TIssue* leadership = game.getIssue(3);
    EXPECT_EQ(leadership->kind, TIssue::kAttribute);
    EXPECT_TRUE(leadership->locked);
    EXPECT_DOUBLE_EQ(leadership->centre, 5.0);
    ASSERT_EQ(leadership->GetPositionCount(), 7);
    for (int code = 1; code <= 7; ++code) {
        const TIssuePosition* position = leadership->GetPosition(code - 1);
        EXPECT_EQ(position->code, code);
        // Each strength's id and description come from TIssue's text functions for its code, not
        // from the file.
        EXPECT_EQ(position->id, TIssue::GetPositionText(code, false));
        EXPECT_EQ(position->description, TIssue::GetPositionName(code, false));
        EXPECT_EQ(position->fundraising, 0);
    }
}

TEST(GameIssues, UnknownPositionWordKeepsTheUnknownCode)
{
    TempFolder folder;
    // Only the first Left name in the file is replaced, which is the first position of i-tax.
    const auto scenario =
        WriteScenario(folder, ValidScenarioXml(), ApplyEdits(ValidIssuesXml(), {{"<name>Left</name>", "<name>Sideways</name>"}}));
    const TGameXml game(scenario.get(), false);
    EXPECT_EQ(game.getIssue(0)->GetPosition(0)->code, -1);
    // An unknown position word loads with code -1 and the name Unknown; it is not refused.
    EXPECT_EQ(game.getIssue(0)->GetPosition(0)->name, "Unknown");
}

TEST(GameIssues, AttributeKeysAcceptedInAnyCase)
{
    for (const char* key : {"INTEGRITY", "experience", "Issue Familiarity", "issue_familiarity"}) {
        SCOPED_TRACE(key);
        TempFolder folder;
        const auto scenario = WriteScenario(
            folder, ValidScenarioXml(),
            ApplyEdits(ValidIssuesXml(), {{"<attr id=\"Leadership\">", std::string("<attr id=\"") + key + "\">"}}));
        const TGameXml game(scenario.get(), false);
        // The key is kept exactly as written, in whatever case or spelling variant.
        EXPECT_EQ(game.getIssue(3)->key, key);
    }
}

// One malformed issues case: the edits and the path the refusal must name.
struct MalformedIssuesCase {
    TextEdits edits;
    const char* path;
};

TEST(GameIssues, MalformedIssuesAreRefusedNamingFileAndElement)
{
    const MalformedIssuesCase cases[] = {
        {{{"<issue id=\"i-rail\">", "<issue>"}}, "issues/issue"},
        {{{"<name>Railways</name>", ""}}, "issues/issue[id=i-rail]/name"},
        {{{"<type>Policy</type>", ""}}, "issues/issue[id=i-rail]/type"},
        {{{"<scandals_apply>0", "<scandals_apply>no"}}, "issues/issue[id=i-fish]/scandals_apply"},
        {{{"<local_issue>1", "<local_issue>yes"}}, "issues/issue[id=i-rail]/local_issue"},
        {{{"<position id=\"tax-l\">", "<position>"}}, "issues/issue[id=i-tax]/positions/position"},
        {{{"<name>Far-Right</name>", ""}}, "issues/issue[id=i-tax]/positions/position[id=tax-r]/name"},
        {{{"<description>Cut them</description>", ""}},
         "issues/issue[id=i-tax]/positions/position[id=tax-r]/description"},
        {{{"<fundraising>2", "<fundraising>2.5"}}, "issues/issue[id=i-tax]/positions/position[id=tax-l]/fundraising"},
        // An attribute no candidate has a strength in.
        {{{"<attr id=\"Leadership\">", "<attr id=\"Charm\">"}}, "issues/attr[id=Charm]"},
        // Scandals need an issue to fall on; themes need three issues.
        {{{"<scandals_apply>1", "<scandals_apply>0"}}, "issues"},
        {{{"<issue id=\"i-rail\">\n    <name>Railways</name>\n    <type>Policy</type>\n    <local_issue>1</local_issue>\n  </issue>", ""},
          {"<issue id=\"i-fish\">", "<!--"},
          {"<positions></positions>\n  </issue>", "-->"}},
         "issues"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the issues file is edited; the scenario file stays valid.
        ExpectScenarioRefused(ValidScenarioXml(), ApplyEdits(ValidIssuesXml(), c.edits), c.path, "issues.xml");
    }
}

TEST(GameIssues, EmptyIssueListIsRefused)
{
    TempFolder folder;
    const auto scenario = WriteScenario(folder, ValidScenarioXml(), "<?xml version=\"1.0\"?>\n<issues/>\n");
    // An issues element with no children is refused by throwing ScenarioError while the game is
    // being built.
    EXPECT_THROW(TGameXml(scenario.get(), false), ScenarioError);
}
