/*
 * Checks how political_units.xml becomes the unit tree. It covers the tree's shape and unit kinds,
 * populations summed from the seats upward, and description texts inherited from parents. It also
 * covers each unit's issue copies, with centres inherited or shifted and profiles switched by
 * primaries, and the per-player standing entries. Finally it checks that malformed files are
 * refused with the offending element's path. Each test builds a MiniGame, sometimes with text
 * edits and set-up choices, and reads units back by id through helpers that record a failure when
 * a unit or issue is missing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/MiniGame.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "xml/ScenarioData.h"

namespace {

// The partyStatus map takes a party id to a status word such as "computer". It defaults to empty,
// so unless a test names a party, every party keeps the scenario's default status.
GameSetupChoices unitsChoices(bool primariesOn, std::map<std::string, std::string> partyStatus = {})
{
    GameSetupChoices choices;
    choices.primariesOn = primariesOn;
    choices.partyStatus = std::move(partyStatus);
    return choices;
}

// These are element paths in the form the refusal checks expect. The regions nest under the
// nation's own political_units list, and a seat's path is built by appending to its region's path.
const std::string kNationUnit = "political_units/political_unit[id=u-nat]";
const std::string kNorthUnit = kNationUnit + "/political_units/political_unit[id=u-north]";
const std::string kSouthUnit = kNationUnit + "/political_units/political_unit[id=u-south]";

// FindUnitByName searches the whole tree from the root by id. A miss is recorded as a failure
// naming the key, using EXPECT so the test goes on, and null is returned.
TPoliticalUnit* unitNamed(const MiniGame& mini, const std::string& key)
{
    TPoliticalUnit* unit = mini.game->getRootUnit()->FindUnitByName(key);
    EXPECT_NE(unit, nullptr) << key;
    return unit;
}

const TIssue* copyOf(const MiniGame& mini, const std::string& unit, const std::string& issue)
{
    // Each unit holds its own copies of the issues, so this looks up the copy belonging to that
    // unit rather than a shared issue.
    const TIssue* copy = unitNamed(mini, unit)->GetIssues()->FindIssueByName(issue);
    EXPECT_NE(copy, nullptr) << unit << " " << issue;
    return copy;
}

}  // namespace

TEST(GameUnits, BuildsTheTreeWithDescriptionsAndBottomUpPopulations)
{
    const MiniGame mini;
    const TPoliticalUnit* nation = mini.game->getRootUnit();
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(nation->name, "u-nat");
    EXPECT_EQ(nation->kind, TPoliticalUnit::kAbstract);
    EXPECT_EQ(nation->GetParent(), nullptr);
    // The test asserts the child count so that the GetChild calls below only index children that
    // exist.
    ASSERT_EQ(nation->getChildCount(), 2);
    const TPoliticalUnit* north = nation->GetChild(0);
    const TPoliticalUnit* south = nation->GetChild(1);
    EXPECT_EQ(north->name, "u-north");
    EXPECT_EQ(north->kind, TPoliticalUnit::kAbstract);
    EXPECT_EQ(north->GetParent(), nation);
    // Southmark has no sub-unit list, so it is a fundamental unit, a seat itself, even though it
    // is a region.
    EXPECT_EQ(south->kind, TPoliticalUnit::kFundamental);
    // Northshire's three seats keep file order, which puts w-3 at index 2.
    ASSERT_EQ(north->getChildCount(), 3);
    EXPECT_EQ(north->GetChild(2)->name, "w-3");
    EXPECT_EQ(north->GetChild(2)->kind, TPoliticalUnit::kFundamental);

    // Abstract units add up their children: the seats, then the regions.
    const struct {
        const char* unit;
        double population;
        double voters;
    } populations[] = {
        {"w-1", 30000, 21000}, {"u-north", 75000, 52500}, {"u-south", 40000, 28000}, {"u-nat", 115000, 80500}};
    for (const auto& row : populations) {
        SCOPED_TRACE(row.unit);
        EXPECT_DOUBLE_EQ(unitNamed(mini, row.unit)->GetDescription()->population, row.population);
        EXPECT_DOUBLE_EQ(unitNamed(mini, row.unit)->GetDescription()->eligibleVoters, row.voters);
    }

    // Texts a unit leaves out come from its parent, its own from itself.
    const TPoliticalUnitDescription* seat = unitNamed(mini, "w-1")->GetDescription();
    // A seat's name, layer and abbreviation are its own. The capital, motto, logo, nickname,
    // blurb, year and party fields are all taken from the nation.
    EXPECT_EQ(seat->name, "Ashford");
    EXPECT_EQ(seat->layer, "Ward");
    EXPECT_EQ(seat->abbreviation, "ASH");
    EXPECT_EQ(seat->capital, "Mini City");
    EXPECT_EQ(seat->motto, "Small is enough");
    EXPECT_EQ(seat->logo, "nsh.bmp");
    EXPECT_EQ(seat->nickname, "The Small Country");
    EXPECT_EQ(seat->blurb, "A test nation.");
    EXPECT_EQ(seat->yearOfEntry, 1900);
    // The seat inherits the nearest ancestor's closing time. That is Northshire's 1930, not the
    // nation's 1900 checked at the end of the test.
    EXPECT_EQ(seat->pollCloseTime, 1930);
    EXPECT_EQ(seat->partyWithGovernor, "pa");
    EXPECT_EQ(seat->partyWithExistingMajority, "pa");
    EXPECT_EQ(seat->texts, StringList{"Ashford Town"});
    // A seat without a map block gets no fill points and a zero abbreviation position. Those
    // values are not inherited from Northshire's map.
    EXPECT_EQ(seat->GetPointCount(), 0);
    EXPECT_EQ(seat->abbreviationPosition.x, 0);

    const TPoliticalUnitDescription* region = north->GetDescription();
    EXPECT_EQ(region->pollCloseTime, 1930);
    ASSERT_EQ(region->GetPointCount(), 1);
    EXPECT_EQ(region->GetPoint(0).x, 100);
    EXPECT_EQ(region->abbreviationPosition.y, 90);
    EXPECT_EQ(nation->GetDescription()->pollCloseTime, 1900);
}

TEST(GameUnits, EmptySubUnitListMakesAFundamentalRegionThatCounts)
{
    // Each edit pair replaces the first text with the second in the named file. Here an empty
    // political_units list is inserted after Southmark's logo. Southmark must stay fundamental and
    // keep counting towards the nation's 115000.
    const MiniGame mini({{"political_units.xml",
                          {{"<logo>smk.bmp</logo>", "<logo>smk.bmp</logo><political_units></political_units>"}}}});
    EXPECT_EQ(unitNamed(mini, "u-south")->kind, TPoliticalUnit::kFundamental);
    EXPECT_DOUBLE_EQ(unitNamed(mini, "u-south")->GetDescription()->population, 40000);
    EXPECT_DOUBLE_EQ(mini.game->getRootUnit()->GetDescription()->population, 115000);
}

TEST(GameUnits, CentresAndProfilesAreInheritedShiftedOrOwn)
{
    const MiniGame mini;
    // unit, issue, centre, profile. Northshire shifts its parent's centres one step right;
    // its seats inherit the shifted centres; Southmark gives its own entry for one issue.
    const struct {
        // These are unit and issue ids as they appear in the file.
        const char* unit;
        const char* issue;
        // The centre is a position on the 1 to 7 scale; the shift test shows Far-Left 1 and Center
        // 4. For example, the nation's i-pol centre of 4 becomes 5 in u-north and its seat w-2
        // after Northshire's one-step right shift.
        double centre;
        // The shift moves only centres. i-pol's profile stays 3 from the nation down to w-2.
        double profile;
    } rows[] = {
        {"u-nat", "i-pol", 4, 3},   {"u-nat", "i-two", 2, 1},   {"u-nat", "i-loc", 4, 2},
        {"u-north", "i-pol", 5, 3}, {"u-north", "i-two", 3, 1}, {"w-2", "i-pol", 5, 3},
        {"w-2", "i-two", 3, 1},     {"u-south", "i-loc", 6, 4}, {"u-south", "i-pol", 4, 3},
        {"u-nat", "leadership", 5, 2}, {"w-1", "integrity", 5, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.unit) + " " + row.issue);
        // If copyOf finds no copy it returns null after recording a failure, and the lines below
        // then dereference it.
        const TIssue* copy = copyOf(mini, row.unit, row.issue);
        EXPECT_DOUBLE_EQ(copy->centre, row.centre);
        EXPECT_DOUBLE_EQ(copy->profile, row.profile);
    }

    // Each copy stands at its place in the issues file, with the file's flags and positions; a
    // unit's copy of an attribute has four strengths.
    const TPoliticalUnitIssues* seatIssues = unitNamed(mini, "w-3")->GetIssues();
    // A seat carries all five issues, not only those its file names. Each copy's index equals its
    // position in the issues file, 0 to 4.
    ASSERT_EQ(seatIssues->GetIssueCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(seatIssues->GetIssue(i)->index, i);
    const TIssue* policy = seatIssues->GetIssue(0);
    EXPECT_EQ(policy->name, "Policy Issue");
    EXPECT_TRUE(policy->scandalsApply);
    // The policy issue keeps the file's seven positions, with p-fr last.
    ASSERT_EQ(policy->GetPositionCount(), 7);
    EXPECT_EQ(policy->GetPosition(6)->id, "p-fr");
    EXPECT_TRUE(seatIssues->GetIssue(2)->localIssue);
    const TIssue* integrity = seatIssues->GetIssue(4);
    EXPECT_EQ(integrity->kind, TIssue::kAttribute);
    EXPECT_TRUE(integrity->scandalsApply);
    // An attribute copy is given four generated positions. The fourth has code 4, and its id and
    // description come from TIssue's static text helpers with the flag false.
    ASSERT_EQ(integrity->GetPositionCount(), 4);
    EXPECT_EQ(integrity->GetPosition(3)->code, 4);
    EXPECT_EQ(integrity->GetPosition(3)->id, TIssue::GetPositionText(4, false));
    EXPECT_EQ(integrity->GetPosition(3)->description, TIssue::GetPositionName(4, false));
}

// Worked cases: Far-Right moved two steps right stays at 7, as does Center-Right moved RIGHT_TWO
// (the shift word is read case-insensitively). Far-Left moved left stays at 1. Center moved
// left_two gives 2. The unrecognised word "sideways" leaves Center at 4.
TEST(GameUnits, ShiftIsLimitedToTheScale)
{
    const struct {
        const char* nationCentre;
        const char* shift;
        double expected;
    } rows[] = {
        {"Far-Right", "right_two", 7.0}, {"Center-Right", "RIGHT_TWO", 7.0}, {"Far-Left", "left", 1.0},
        {"Center", "left_two", 2.0},     {"Center", "sideways", 4.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.nationCentre) + " " + row.shift);
        // Two edits are made per row: the nation's i-pol centre, and Northshire's shift word in
        // place of "right".
        const MiniGame mini({{"political_units.xml",
                              {{"<issue id=\"i-pol\"><center>Center</center>",
                                std::string("<issue id=\"i-pol\"><center>") + row.nationCentre + "</center>"},
                               {"<shift>right</shift>", std::string("<shift>") + row.shift + "</shift>"}}}});
        EXPECT_DOUBLE_EQ(copyOf(mini, "u-north", "i-pol")->centre, row.expected);
        // The seat w-1 has no entry of its own, so it must inherit the already clamped centre of
        // its region.
        EXPECT_DOUBLE_EQ(copyOf(mini, "w-1", "i-pol")->centre, row.expected);
    }
}

TEST(GameUnits, WithPrimariesEveryProfileIsTheNationsPrimariesProfile)
{
    // With primaries on, every unit's profile is the nation's primaries profile: 2 for i-pol and 1
    // for i-loc. This holds even for Southmark, whose own entry gives i-loc a profile of 4.
    const MiniGame mini({}, unitsChoices(true));
    for (const char* unit : {"u-nat", "u-north", "w-1", "u-south"}) {
        SCOPED_TRACE(unit);
        EXPECT_DOUBLE_EQ(copyOf(mini, unit, "i-pol")->profile, 2.0);
        EXPECT_DOUBLE_EQ(copyOf(mini, unit, "i-loc")->profile, 1.0);
    }
    // The centres do not depend on the primaries.
    EXPECT_DOUBLE_EQ(copyOf(mini, "u-south", "i-loc")->centre, 6.0);
}

TEST(GameUnits, EveryUnitHoldsOneStandingEntryPerPlayerInPlayerOrder)
{
    // Making pc a computer player gives the expected three players.
    const MiniGame mini({}, unitsChoices(false, {{"pc", "computer"}}));
    const int playerCount = mini.game->getPlayerCount();
    ASSERT_EQ(playerCount, 3);
    std::vector<TPoliticalUnit*> units;
    // CollectAllUnits fills the vector with every unit of the tree, the nation and regions as well
    // as the seats.
    mini.game->getRootUnit()->CollectAllUnits(units);
    for (const TPoliticalUnit* unit : units) {
        SCOPED_TRACE(unit->name);
        const TPoliticalUnitIssues* standing = unit->GetIssues();
        // There is one score entry per player, in player order.
        ASSERT_EQ(standing->GetScoreCount(), playerCount);
        for (int i = 0; i < standing->GetIssueCount(); ++i) {
            const TIssue* issue = standing->GetIssue(i);
            // Both value lists of every issue copy are sized to the player count.
            ASSERT_EQ(issue->GetValueCount(), playerCount);
            ASSERT_EQ(issue->GetValue2Count(), playerCount);
            for (int p = 0; p < playerCount; ++p) {
                TLeader* candidate = mini.game->getPlayer(p)->leader;
                // Slot p of each list holds player p's leader, so the lists follow player order,
                // and each starting value is 0.
                EXPECT_EQ(issue->GetValueCandidateAt(p), candidate);
                EXPECT_EQ(issue->IndexOfValue2(candidate, -1), p);
                EXPECT_DOUBLE_EQ(issue->GetValueAt(p), 0.0);
            }
        }
    }
}

TEST(GameUnits, MalformedUnitsAreRefusedNamingFileAndElement)
{
    // The path of seat w-1, used by the cases that break seat fields.
    const std::string seat1 = kNorthUnit + "/political_units/political_unit[id=w-1]";
    const struct {
        // The replacements applied to political_units.xml, in order.
        TextEdits edits;
        // The element path that the refusal message must name.
        std::string path;
        // This is true only in the case that deletes the nation's initial_primaries_profile. That
        // profile is read with primaries on.
        bool primaries = false;
    } cases[] = {
        // The nation must give what the others inherit.
        {{{"<capital>Mini City</capital>", ""}}, kNationUnit + "/capital"},
        {{{"<year_of_entry>1900</year_of_entry>", ""}}, kNationUnit + "/year_of_entry"},
        {{{"<party_with_governor id=\"pa\"/>", ""}}, kNationUnit + "/party_with_governor"},
        {{{"<party_with_governor id=\"pa\"/>", "<party_with_governor/>"}}, kNationUnit + "/party_with_governor"},
        {{{"<year_of_entry>1900", "<year_of_entry>19x0"}}, kNationUnit + "/year_of_entry"},
        {{{"<cities><city>Mini City</city></cities>", ""}}, kNationUnit + "/cities"},
        {{{"<issue_centers>\n", "<centres>\n"}, {"</issue_centers>\n    <political_units>", "</centres>\n    <political_units>"}},
         kNationUnit + "/issue_centers"},
        {{{"<name>Northshire</name>", ""}}, kNorthUnit + "/name"},
        {{{"<layer>Shire</layer>", ""}}, kNorthUnit + "/layer"},
        {{{"<abbreviation>NSH</abbreviation>", ""}}, kNorthUnit + "/abbreviation"},
        {{{"<poll_close_time>1930", "<poll_close_time>7pm"}}, kNorthUnit + "/poll_close_time"},
        {{{"<poll_close_time>1930", "<poll_close_time>2430"}}, kNorthUnit + "/poll_close_time"},
        {{{"<poll_close_time>1930", "<poll_close_time>1975"}}, kNorthUnit + "/poll_close_time"},
        {{{"<poll_close_time>1900", "<poll_close_time>-100"}}, kNationUnit + "/poll_close_time"},
        {{{"<x>100</x>", "<x>left</x>"}}, kNorthUnit + "/map/fill_positions/point/x"},
        {{{"<y>90</y>", ""}}, kNorthUnit + "/map/abbreviation_position/y"},
        {{{"<population>30000</population>", ""}}, seat1 + "/population"},
        {{{"<eligible_voters>21000", "<eligible_voters>many"}}, seat1 + "/eligible_voters"},
        {{{"<population>40000", "<population>forty"}}, kSouthUnit + "/population"},
        // Ids name units everywhere, so they must be unique in the whole tree.
        {{{"<political_unit id=\"w-3\">", "<political_unit id=\"u-south\">"}},
         kNorthUnit + "/political_units/political_unit[id=u-south]"},
        {{{"<political_unit id=\"w-2\">", "<political_unit id=\"u-nat\">"}},
         kNorthUnit + "/political_units/political_unit[id=u-nat]"},
        {{{"<political_unit id=\"w-3\">", "<political_unit>"}}, kNorthUnit + "/political_units/political_unit"},
        // Three levels only.
        {{{"<abbreviation>CIN</abbreviation>",
           "<abbreviation>CIN</abbreviation><political_units><political_unit id=\"w-3a\"/></political_units>"}},
         kNorthUnit + "/political_units/political_unit[id=w-3]/political_units"},
        {{{"<political_units>\n      <political_unit id=\"u-north\">", "<regions>\n      <political_unit id=\"u-north\">"},
          {"</political_units>\n  </political_unit>\n</political_units>", "</regions>\n  </political_unit>\n</political_units>"}},
         kNationUnit + "/political_units"},
        // Position and profile words must name something.
        {{{"<center>Left</center>", "<center>Sideways</center>"}}, kNationUnit + "/issue_centers/issue[id=i-two]/center"},
        {{{"<initial_generalelection_profile>HIGH", "<initial_generalelection_profile>HUGE"}},
         kNationUnit + "/issue_centers/issue[id=i-pol]/initial_generalelection_profile"},
        {{{"VERY HIGH", "EXTREME"}}, kSouthUnit + "/issue_centers/issue[id=i-loc]/initial_generalelection_profile"},
        {{{"<center>Right</center>", "<center>Up</center>"}}, kSouthUnit + "/issue_centers/issue[id=i-loc]/center"},
        {{{"<center>Right</center>", ""}}, kSouthUnit + "/issue_centers/issue[id=i-loc]/center"},
        {{{"<initial_primaries_profile>MEDIUM</initial_primaries_profile></issue>", "</issue>"}},
         kNationUnit + "/issue_centers/issue[id=i-pol]/initial_primaries_profile", true},
        // The nation gives every issue.
        {{{"<issue id=\"integrity\">", "<issue id=\"honesty\">"}}, kNationUnit + "/issue_centers"},
    };
    for (const auto& c : cases) {
        // The trace names the expected path and the first replacement text, so a failing case can
        // be told apart.
        SCOPED_TRACE(c.path + " / " + c.edits.front().second);
        // Each case expects the game to be refused, with the error naming both the file and the
        // element path.
        ExpectMiniRefused({{"political_units.xml", c.edits}}, c.path, "political_units.xml",
                          unitsChoices(c.primaries));
    }
}
