// The range table: one figure of each kind of range, read at both ends of its range and just
// beyond them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioRanges.h"
#include "xml/XmlDom.h"

namespace {

// One kind of range: the document whose file name selects the range table, the figure that is
// read, values that must be taken, and values that must be refused as out of range.
struct KindCase {
    const char* kind;
    const char* file;
    // The figure: an element's name, "@" and an attribute's name, or a reader's name for an
    // element whose own name varies (the element is then named "amount").
    const char* figure;
    // Each list holds both ends of the range and, for some kinds, a value between them.
    std::vector<const char*> inside;
    // Values just beyond each end; an empty list means the kind takes every int, so only
    // acceptance is checked.
    std::vector<const char*> outside;
};

// The people case's twenty nines lie past any 64-bit integer, yet the refusal must still be a
// range refusal and not a 'not a number' one.
const KindCase kKinds[] = {
    {"percentage", "percentages.xml", "committed", {"0", "100", "37.5"}, {"-0.001", "100.5"}},
    {"share with the universal sentinel", "percentages.xml", "alienated", {"-1", "0", "100"}, {"-0.5", "-2", "101"}},
    {"percentage points", "scenario.xml", "poll_tie_percent_difference", {"0", "100"}, {"-1", "101"}},
    {"share shift", "percentages.xml", "relative_percentage", {"-100", "100"}, {"-100.5", "101"}},
    {"chance capped by the rules", "ads.xml", "chance_highly_successful", {"0", "150", "1000"}, {"-1", "1001"}},
    {"people", "political_units.xml", "population", {"0", "10000000000"}, {"-1", "99999999999999999999"}},
    {"money", "parties.xml", "generalelection_block_grant", {"0", "1000000000"}, {"-0.01", "1000000001"}},
    {"funds, which may start in debt", "parties.xml", "funds", {"-1000000000", "1000000000"},
     {"-1000000001", "1000000001"}},
    {"money with the no-cap sentinel", "scenario.xml", "seat_max_funds_can_transfer", {"-1", "0", "1000000000"},
     {"-0.5", "-2", "1e10"}},
    {"money an event gives or takes", "events.xml", "financial effect", {"-1000000000", "1000000000"},
     {"-1000000001", "1000000001"}},
    {"cost before the money coefficient", "activities.xml", "cost", {"0", "100000"}, {"-1", "100001"}},
    {"money coefficient", "scenario.xml", "money_coefficient", {"0", "2.5", "10000"}, {"-1", "10001"}},
    {"voter coefficient", "scenario.xml", "inter_party_coefficient", {"0", "100"}, {"-0.1", "101"}},
    {"command points", "scenario.xml", "base_cp", {"0", "100"}, {"-1", "101"}},
    {"duration", "scenario.xml", "targeted_turns_to_create", {"0", "1000"}, {"-1", "1001"}},
    {"ad ban days", "scenario.xml", "ban_days_before_election", {"-2", "-1", "1000"}, {"-3", "1001"}},
    {"run limit", "ads.xml", "max_turns_can_run", {"-1", "1000"}, {"-2", "1001"}},
    {"occurrences", "events.xml", "times_can_occur", {"-1000", "1000"}, {"-1001", "1001"}},
    {"count a rule repeats for", "endorsers.xml", "footsoldiers", {"0", "1000"}, {"-1", "1001"}},
    {"credits, none for 0 or less", "parties.xml", "credits", {"-1000", "1000"}, {"-1001", "1001"}},
    {"candidates", "parties.xml", "leaders_selected", {"0", "32"}, {"-1", "33"}},
    {"seats", "political_units.xml", "number", {"0", "1000"}, {"-1", "1001"}},
    {"weight", "events.xml", "chance", {"0", "10000"}, {"-1", "10001"}},
    {"power", "activities.xml", "base_power", {"-100", "100"}, {"-101", "101"}},
    {"energy", "activities.xml", "energy_points", {"-100", "100"}, {"-101", "101"}},
    {"momentum", "endorsers.xml", "momentum", {"-100", "100"}, {"-101", "101"}},
    {"bonus", "political_units.xml", "profile_bonus", {"-100", "100"}, {"-101", "101"}},
    {"level", "political_units.xml", "@strength", {"0", "100"}, {"-1", "101"}},
    {"relation points", "scenario.xml", "spy_if_caught_relations_cost", {"0", "100"}, {"-1", "101"}},
    {"support points", "endorsers.xml", "pp_effect", {"0", "100"}, {"-1", "101"}},
    {"influence points", "parties.xml", "political_influence_points", {"0", "1000"}, {"-1", "1001"}},
    {"campaign strength", "parties.xml", "command_strength", {"0", "10"}, {"-1", "11"}},
    {"attribute", "parties.xml", "charisma", {"1", "7"}, {"0", "8"}},
    {"attribute change", "parties.xml", "debating_bonus_alt", {"-6", "6"}, {"-7", "7"}},
    {"profile change", "events.xml", "profile_change", {"-3", "3"}, {"-4", "4"}},
    {"position distance", "events.xml", "distance_issue_center_moves", {"0", "6"}, {"-1", "7"}},
    {"computer level", "scenario.xml", "computer_difficulty", {"0", "2"}, {"-1", "3"}},
    {"economy level", "scenario.xml", "initial", {"0", "100"}, {"-1", "101"}},
    {"year", "political_units.xml", "year_of_entry", {"-9999", "9999"}, {"-10000", "10000"}},
    {"time of day", "political_units.xml", "poll_close_time", {"0", "2359"}, {"-1", "2360"}},
    {"map position", "political_units.xml", "x", {"0", "10000"}, {"-1", "10001"}},
    {"any whole number", "parties.xml", "@red", {"-2147483648", "300", "2147483647"}, {}},
    {"switch", "relations.xml", "coalition_offers", {"-2147483648", "0", "2", "2147483647"}, {}},
};

// Reads the value as the figure of a document with that file name: the element's own text, or
// the attribute of an element.
void readFigure(const TempFolder& folder, const KindCase& c, const std::string& value)
{
    // An '@' figure is an attribute of an element named e, a figure without a space is the
    // element's own name, and one with a space, such as 'financial effect', is a reader's name for
    // an element called amount.
    const std::string figure = c.figure;
    const bool attribute = figure[0] == '@';
    const bool named = figure.find(' ') == std::string::npos;
    const std::string element = attribute ? "e" : named ? figure : "amount";
    // Builds, for instance, <r><e strength="101"/></r> for an attribute or
    // <r><amount>5</amount></r> for a reader's name.
    const std::string text = attribute ? "<r><e " + figure.substr(1) + "=\"" + value + "\"/></r>"
                                       : "<r><" + element + ">" + value + "</" + element + "></r>";
    TXmlDom dom;
    // Written under a Scenario folder with the case's file name, since the range is chosen by the
    // document's file name; every read overwrites the same file.
    ASSERT_TRUE(dom.LoadFromFile(folder.Write(std::string("Scenario/") + c.file, text))) << dom.GetErrorText();
    const CheckedNode node = CheckedNode::Root(dom).Child(element);
    // Only whether the read throws matters: a refused value leaves readFigure as a ScenarioError,
    // and a reader's name is passed to Decimal so its range is looked up under that name.
    if (attribute)
        node.AttributeDecimal(figure.substr(1));
    else if (named)
        node.Decimal();
    else
        node.Decimal(figure);
}

}  // namespace

TEST(ScenarioRanges, EachKindTakesItsWholeRangeAndRefusesWhatLiesBeyond)
{
    TempFolder folder;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        for (const char* value : c.inside)
            EXPECT_NO_THROW(readFigure(folder, c, value)) << value;
        for (const char* value : c.outside) {
            // The problem must quote the value exactly as written and call it out of range, so a
            // refusal for any other reason does not match.
            try {
                readFigure(folder, c, value);
                ADD_FAILURE() << value << " was taken";
            } catch (const ScenarioError& error) {
                EXPECT_NE(error.Problem().find(std::string("'") + value + "' is out of range: "), std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST(ScenarioRanges, TheRefusalNamesTheFileTheElementTheValueAndTheRange)
{
    TempFolder folder;
    const std::string file = folder.Write("Small/percentages.xml",
                                          "<percentages><party id=\"pa\"><alienated>99999999999999999999</alienated>"
                                          "</party></percentages>");
    TXmlDom dom;
    ASSERT_TRUE(dom.LoadFromFile(file));
    const CheckedNode root = CheckedNode::Root(dom);
    try {
        root.Child("party").ChildDecimal("alienated");
        FAIL() << "taken";
    } catch (const ScenarioError& error) {
        // what() joins the file, the element path with the party's id, and the problem with ': '.
        EXPECT_EQ(std::string(error.what()),
                  file + ": percentages/party[id=pa]/alienated: '99999999999999999999' is out of range: a percentage "
                         "from 0 to 100, or -1 for the universal share");
    }
    // An attribute is refused at its element; a document that is no scenario file has no ranges.
    TempFolder other;
    // The file sits in no scenario folder and its root is named units, yet its name alone selects
    // the political units ranges, so strength is checked.
    const std::string units = other.Write("political_units.xml", "<units><ballot strength=\"7000\"/></units>");
    TXmlDom unitsDom;
    ASSERT_TRUE(unitsDom.LoadFromFile(units));
    try {
        CheckedNode::Root(unitsDom).Child("ballot").AttributeWholeNumber("strength");
        FAIL() << "taken";
    } catch (const ScenarioError& error) {
        // The path stops at the element, and the problem names the attribute.
        EXPECT_EQ(error.Path(), "units/ballot");
        EXPECT_EQ(error.Problem(), "attribute 'strength': '7000' is out of range: a level from 0 to 100");
    }
    TXmlDom loose;
    // Parsed from a string, the document has no file name and so no ranges: 500 is taken for
    // alienated.
    ASSERT_TRUE(loose.Parse("<r><alienated>500</alienated></r>"));
    EXPECT_EQ(CheckedNode::Root(loose).ChildDecimal("alienated"), 500.0);
}

TEST(ScenarioRanges, FiguresAreFoundByFileWhateverItsFolderAndCase)
{
    // The lookup ignores the folders before the file name and the case of the name.
    EXPECT_NE(FindFigureRange("scenarios/Tessarine/PERCENTAGES.XML", "alienated"), nullptr);
    EXPECT_EQ(FindFigureRange("notes.xml", "alienated"), nullptr);
    EXPECT_EQ(FindFigureRange("", "alienated"), nullptr);
    // A figure a reader takes from a scenario document without a range is the reader's fault.
    EXPECT_THROW(FindFigureRange("scenario/events.xml", "committed"), std::logic_error);
}
