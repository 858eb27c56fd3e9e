/*
 * Tests that a scenario folder loads into one parsed document for each scenario file. Folder
 * spellings with a trailing slash, with backslashes or in another letter case all reach the same
 * files. A missing, unparsable, too deeply nested or out-of-range document refuses the load with
 * an error naming the file. Each test builds its folder in a TempFolder through writeScenario,
 * which writes every file TScenarioData::FileName lists, and loadFigures edits chosen texts before
 * it loads them. The later tests edit a loaded scenario: switches and the path are set in place
 * however often they are written, statuses drive the leaders_selected count, and edits of absent
 * elements fail and are recorded.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"
#include "util/Errors.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

// Blue has two leaders, only b1 with a status, and red has a party status and one leader; the
// status tests rely on blue being the first party and red the second, and on b1 and b2 being
// blue's first and second leaders.
const char* const kParties = R"(<parties>
  <party id="blue"><name>Blue</name>
    <leaders><leader id="b1"><status>human</status></leader><leader id="b2"/></leaders>
  </party>
  <party id="red"><status>computer</status><leaders><leader id="r1"/></leaders></party>
</parties>)";

// A scenario folder "Small" whose every document has a root named after its file; a few file
// names are written in another case, as scenarios copied from other systems have them. A text
// given for a document's file name stands in its place.
std::string writeScenario(const TempFolder& temp, const std::string& skip = "",
                          const std::map<std::string, std::string>& texts = {})
{
    // Walks the Document enumeration by index, so it relies on the enumerators running from 0 to
    // kDocumentCount - 1; skip leaves one file out so that a load fails at it.
    for (int i = 0; i < TScenarioData::kDocumentCount; ++i) {
        std::string name = TScenarioData::FileName(static_cast<TScenarioData::Document>(i));
        if (name == skip)
            continue;
        // The root is the file name up to its first dot, so 'political_units.xml' gets
        // <political_units/>, the root name the first test expects.
        std::string root = name.substr(0, name.find('.'));
        std::string text = "<" + root + "/>";
        // The scenario and parties documents carry content that later tests read; a text given in
        // texts overrides either of them.
        if (i == TScenarioData::kScenario)
            text = "<scenario><name>Small</name><primaries_on>1</primaries_on></scenario>";
        if (i == TScenarioData::kParties)
            text = kParties;
        // A given text wins over the empty root and over the fixed scenario and parties texts
        // alike.
        if (const auto given = texts.find(name); given != texts.end())
            text = given->second;
        // Only the file name is changed here, after the text was chosen by the lower-case name, so
        // the loader has to find issues.xml whatever its case.
        if (i == TScenarioData::kIssues)
            name = "Issues.XML";
        temp.Write("Small/" + name, text);
    }
    // Returned without a trailing slash; GetFolder is expected to report the same path with one.
    return temp.Path() + "/Small";
}

TEST(ScenarioData, FolderFormsLoadTheSameDocuments)
{
    TempFolder temp;
    const std::string folder = writeScenario(temp);
    // Four forms: as written, with a trailing slash, with backslashes and a lower-case folder
    // name, and with an upper-case folder name; each must report the folder as it is on disk with
    // one trailing slash.
    for (const std::string& form : {folder, folder + "/", temp.Path() + "\\small\\", temp.Path() + "/SMALL"}) {
        SCOPED_TRACE(form);
        TScenarioData data(form);
        EXPECT_TRUE(data.IsLoaded());
        EXPECT_EQ(data.GetFolder(), folder + "/");
        // Each root accessor is paired with the root name writeScenario gave its document; the
        // fixed scenario and parties texts have these root names too.
        const std::pair<const TXmlNode*, const char*> roots[] = {
            {data.ScenarioRoot(), "scenario"},
            {data.ActivitiesRoot(), "activities"},
            {data.AdsRoot(), "ads"},
            {data.EndorsersRoot(), "endorsers"},
            {data.EventsRoot(), "events"},
            {data.IssuesRoot(), "issues"},
            {data.PartiesRoot(), "parties"},
            {data.PercentagesRoot(), "percentages"},
            {data.PoliticalUnitsRoot(), "political_units"},
            {data.RelationsRoot(), "relations"},
            {data.PreferenceVotingRoot(), "preference_voting"},
        };
        for (const auto& [root, name] : roots) {
            // ASSERT returns from the whole test on a null root, so GetName is never called
            // through a null pointer.
            ASSERT_NE(root, nullptr) << name;
            EXPECT_EQ(root->GetName(), name);
        }
    }
}

TEST(ScenarioData, EmptyFolderLoadsNothing)
{
    // An empty folder name means no scenario: the constructor loads nothing, and the test fails if
    // it throws.
    TScenarioData data("");
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.ScenarioRoot(), nullptr);
    EXPECT_EQ(data.GetFolder(), "");
}

TEST(ScenarioData, MissingFileStopsTheLoadAndIsNamed)
{
    TempFolder temp;
    // events.xml is left out, so the load stops part way through the folder.
    const std::string folder = writeScenario(temp, "events.xml");
    TScenarioData data;
    try {
        data.Load(folder);
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("Small/events.xml"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(data.IsLoaded());
    // The documents read before events stay parsed, and those after it are never read: endorsers
    // is kept, while issues, parties and preference voting stay null.
    EXPECT_NE(data.EndorsersRoot(), nullptr);
    EXPECT_EQ(data.IssuesRoot(), nullptr);
    EXPECT_EQ(data.PartiesRoot(), nullptr);
    EXPECT_EQ(data.PreferenceVotingRoot(), nullptr);
}

TEST(ScenarioData, DocumentThatDoesNotParseRefusesTheScenario)
{
    TempFolder temp;
    const std::string folder = writeScenario(temp);
    temp.Write("Small/ads.xml", "<ads>\n<ad>\n");
    try {
        // Giving the folder to the constructor loads it at once, so the error comes out of the
        // constructor.
        TScenarioData data(folder);
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Small/ads.xml: line 3, column 1: no element found"), std::string::npos) << message;
    }
}

TEST(ScenarioData, DocumentNestedTooDeepIsAScenarioErrorNamingTheFile)
{
    TempFolder temp;
    const std::string folder = writeScenario(temp);
    std::string deep;
    // Writes MaxDepth + 2 opening tags, one level past the deepest the parser accepts, since the
    // root counts as depth 0.
    for (int i = 0; i <= TXmlDom::MaxDepth + 1; ++i)
        deep += "<e>";
    temp.Write("Small/events.xml", deep);
    try {
        TScenarioData data(folder);
        FAIL() << "no error";
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.File(), folder + "/events.xml");
        EXPECT_NE(error.Problem().find("nested more than 1000 levels deep"), std::string::npos) << error.what();
    }
}

// Every figure that the set-up screens show, or that play reads after the game is built, of
// every party and candidate whether or not it will take part.
const char* const kFigureParties = R"(<parties>
  <party id="blue"><default_on>1</default_on><funds>50000</funds>
    <generalelection_block_grant>80000</generalelection_block_grant>
    <leaders>
      <leader id="b1">
        <attributes><charisma>3</charisma><command_strength>2</command_strength>
          <debating_bonus_alt>1</debating_bonus_alt></attributes>
        <goals><seats out_of="4">3</seats><percentage>40</percentage>
          <majority_government>0</majority_government><delegates>many</delegates></goals>
      </leader>
      <leader id="b2"><attributes><stamina>4</stamina></attributes><goals><seats>-1</seats></goals></leader>
    </leaders>
  </party>
</parties>)";
// With preferences set to yes the load reads the voter flows in kFlows; the last case sets it to
// no.
const char* const kFigureSettings = "<scenario><name>Small</name><preferences>yes</preferences></scenario>";
const char* const kFlows = R"(<preference_voting><parties><party id="blue">
  <voter_flow><party id="red" percentage="40"/></voter_flow></party></parties></preference_voting>)";

// One replacement in one document: the first occurrence of from in the text of file becomes to.
struct FigureEdit {
    const char* file;
    const char* from;
    const char* to;
};

// Loads the scenario of the figure documents with the edits made; "loaded", or the refusal's
// element path and problem.
std::string loadFigures(const std::vector<FigureEdit>& edits)
{
    TempFolder temp;
    // Only these three documents can be edited; texts.at throws std::out_of_range for any other
    // file name.
    std::map<std::string, std::string> texts = {
        {"scenario.xml", kFigureSettings}, {"parties.xml", kFigureParties}, {"preference_voting.xml", kFlows}};
    for (const FigureEdit& edit : edits) {
        std::string& text = texts.at(edit.file);
        const size_t at = text.find(edit.from);
        // An edit whose from text is not found returns a message that no case expects, so the
        // comparison fails naming the edit instead of loading an unedited scenario.
        if (at == std::string::npos)
            return std::string("the edit does not apply: ") + edit.from;
        // Edits are made in order, so a later edit sees the text an earlier one produced.
        text.replace(at, std::string(edit.from).size(), edit.to);
    }
    const std::string folder = writeScenario(temp, "", texts);
    TScenarioData data;
    try {
        data.Load(folder);
    } catch (const ScenarioError& error) {
        EXPECT_FALSE(data.IsLoaded());
        // The cases put the edit that should be refused last, so the error's file is checked
        // against the last edit.
        if (!edits.empty()) {
            EXPECT_EQ(error.File(), folder + "/" + edits.back().file);
        }
        // Path is the element path, such as parties/party[id=blue]/funds, and the cases compare it
        // joined to Problem by ': '.
        return error.Path() + ": " + error.Problem();
    }
    EXPECT_TRUE(data.IsLoaded());
    return "loaded";
}

TEST(ScenarioData, FiguresReadAfterTheLoadAreRefusedByItNamingFileAndElement)
{
    // Each path step names a party or leader by its id in brackets, which tells siblings of the
    // same name apart.
    const std::string blue = "parties/party[id=blue]";
    const std::string b1 = blue + "/leaders/leader[id=b1]";
    const std::string flow = "preference_voting/parties/party[id=blue]/voter_flow/party[id=red]";
    const FigureEdit noPreferences = {"scenario.xml", "<preferences>yes", "<preferences>no"};
    const struct {
        std::vector<FigureEdit> edits;
        std::string refusal;  // "loaded" when the scenario loads
    } cases[] = {
        {{}, "loaded"},
        {{{"parties.xml", "<funds>50000", "<funds>lots"}}, blue + "/funds: 'lots' is not a number"},
        {{{"parties.xml", "<funds>50000", "<funds>-2e9"}},
         blue + "/funds: '-2e9' is out of range: an amount of money from -1000000000 to 1000000000"},
        {{{"parties.xml", "block_grant>80000", "block_grant>8O000"}},
         blue + "/generalelection_block_grant: '8O000' is not a number"},
        {{{"parties.xml", "<default_on>1", "<default_on>yes"}}, blue + "/default_on: 'yes' is not a whole number"},
        {{{"parties.xml", "<charisma>3", "<charisma>3.5"}}, b1 + "/attributes/charisma: '3.5' is not a whole number"},
        {{{"parties.xml", "<command_strength>2", "<command_strength>high"}},
         b1 + "/attributes/command_strength: 'high' is not a whole number"},
        {{{"parties.xml", "<debating_bonus_alt>1", "<debating_bonus_alt>7"}},
         b1 + "/attributes/debating_bonus_alt: '7' is out of range: a change of an attribute level from -6 to 6"},
        // A candidate the set-up would leave off is shown all the same when the player picks it.
        {{{"parties.xml", "<stamina>4", "<stamina>9"}},
         blue + "/leaders/leader[id=b2]/attributes/stamina: '9' is out of range: an attribute level from 1 to 7"},
        {{{"parties.xml", "out_of=\"4\">3", "out_of=\"4\">three"}}, b1 + "/goals/seats: 'three' is not a whole number"},
        {{{"parties.xml", "<seats>-1", "<seats>-2"}},
         blue + "/leaders/leader[id=b2]/goals/seats: '-2' is out of range: a number of seats from 0 to 1000000, or "
                "-1 for no goal"},
        {{{"parties.xml", "<percentage>40", "<percentage>140"}},
         b1 + "/goals/percentage: '140' is out of range: a percentage from 0 to 100, or -1 for no goal"},
        {{{"parties.xml", "<majority_government>0", "<majority_government>yes"}},
         b1 + "/goals/majority_government: 'yes' is not a whole number"},
        {{{"preference_voting.xml", "percentage=\"40\"", "percentage=\"most\""}},
         flow + ": attribute 'percentage': 'most' is not a number"},
        {{{"preference_voting.xml", "percentage=\"40\"", "percentage=\"140\""}},
         flow + ": attribute 'percentage': '140' is out of range: a percentage from 0 to 100"},
        // Without preference voting the flows are never read.
        {{noPreferences, {"preference_voting.xml", "percentage=\"40\"", "percentage=\"most\""}}, "loaded"},
    };
    for (const auto& c : cases) {
        // The text of the last edit identifies a failing case in the trace; the unedited case is
        // traced as 'as written'.
        SCOPED_TRACE(c.edits.empty() ? "as written" : c.edits.back().to);
        EXPECT_EQ(loadFigures(c.edits), c.refusal);
    }
}

// The options the scenario selection writes on every OK.
void writeOptions(TScenarioData& data, int timedGame)
{
    // Eight switches, with timed_game last taking the value the caller passes.
    const std::pair<const char*, int> switches[] = {
        {"regionalism_on", 1}, {"primaries_on", 0}, {"economy_on", 1},          {"spies_on", 1},
        {"fogofwar_on", 0},    {"dynamism_on", 0},  {"computer_difficulty", 2}, {"timed_game", timedGame},
    };
    // Each write is expected to succeed on a loaded scenario.
    for (const auto& [name, value] : switches)
        EXPECT_TRUE(data.SetScenarioSwitch(name, value));
}

TEST(ScenarioData, SetUpEditsLeaveOneOfEachSwitch)
{
    TempFolder temp;
    TScenarioData data(writeScenario(temp));
    writeOptions(data, 0);
    // Writing the same switches twice, and the path twice below, must replace each element and not
    // append a second one, which the counts check.
    writeOptions(data, 900);  // a refused OK, then another
    EXPECT_TRUE(data.SetScenarioPath("Other"));
    EXPECT_TRUE(data.SetScenarioPath("Small"));

    // The loop below counts among the root's direct children only.
    const TXmlNode* root = data.ScenarioRoot();
    for (const char* name : {"regionalism_on", "primaries_on", "economy_on", "spies_on", "fogofwar_on",
                             "dynamism_on", "computer_difficulty", "timed_game", "scenariopath"}) {
        int count = 0;
        for (int i = 0; i < root->GetChildCount(); ++i)
            count += root->GetChild(i)->GetName() == name;
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_EQ(root->GetChildByName("primaries_on")->GetTextAsInt(), 0);
    EXPECT_EQ(root->GetChildByName("timed_game")->GetText(), "900");
    // The path is expected to be stored as 'Scenarios\Small', with the Scenarios folder and a
    // backslash added to the name that was passed.
    EXPECT_EQ(root->GetChildByName("scenariopath")->GetText(), "Scenarios\\Small");
    // Depth 1 shows that scenariopath sits directly under the root and not deeper.
    EXPECT_EQ(root->GetChildByName("scenariopath")->GetDepth(), 1);
}

TEST(ScenarioData, PartyAndLeaderStatusesSetLeadersSelected)
{
    TempFolder temp;
    TScenarioData data(writeScenario(temp));
    // Blue and red are the root's children 0 and 1, in kParties order.
    const TXmlNode* blue = data.PartiesRoot()->GetChild(0);
    const TXmlNode* red = data.PartiesRoot()->GetChild(1);

    // Primaries off: one candidate for every party that takes part.
    EXPECT_TRUE(data.SetPartyStatus("blue", "human"));
    EXPECT_TRUE(data.SetPartyStatus("red", "off"));
    // With primaries off a party that takes part counts one candidate and a party turned off
    // counts none, and each count is also written into the party's leaders_selected.
    EXPECT_EQ(data.RecountLeadersSelected("blue", false), 1);
    EXPECT_EQ(data.RecountLeadersSelected("red", false), 0);
    EXPECT_EQ(red->GetChildByName("status")->GetText(), "off");
    EXPECT_EQ(red->GetChildByName("leaders_selected")->GetText(), "0");

    // Player selection: the chosen leader takes the party's status, the others are turned off.
    EXPECT_TRUE(data.ChooseLeader("blue", "b2"));
    const TXmlNode* leaders = blue->GetChildByName("leaders");
    EXPECT_EQ(leaders->GetChild(0)->GetChildByName("status")->GetText(), "off");
    EXPECT_EQ(leaders->GetChild(1)->GetChildByName("status")->GetText(), "human");

    // Primaries on: every leader not turned off counts.
    EXPECT_TRUE(data.SetLeaderStatus("blue", "b1", "computer"));
    EXPECT_EQ(data.RecountLeadersSelected("blue", true), 2);
    // b1 had only its status child in kParties, so one child means the status was replaced.
    EXPECT_EQ(leaders->GetChild(0)->GetChildCount(), 1);  // status set in place, not added twice
    // The recount ran twice for blue, yet only one leaders_selected element may exist.
    int selectedElements = 0;
    for (int i = 0; i < blue->GetChildCount(); ++i)
        selectedElements += blue->GetChild(i)->GetName() == "leaders_selected";
    EXPECT_EQ(selectedElements, 1);
    EXPECT_EQ(blue->GetChildByName("leaders_selected")->GetTextAsInt(), 2);
}

TEST(ScenarioData, EditsOfMissingElementsAreReported)
{
    // The recorder counts the internal errors reported while it lives; each of the four failing
    // edits below adds one.
    InternalErrorRecorder recorder;
    TScenarioData empty;
    // An unloaded scenario has no scenario root, so the switch cannot be set.
    EXPECT_FALSE(empty.SetScenarioSwitch("primaries_on", 1));

    TempFolder temp;
    TScenarioData data(writeScenario(temp));
    EXPECT_FALSE(data.SetPartyStatus("green", "human"));
    // b1 is a leader of blue, not of red, so the leader is not found.
    EXPECT_FALSE(data.SetLeaderStatus("red", "b1", "human"));
    // -1 marks a party that is not found, as distinct from a count of 0.
    EXPECT_EQ(data.RecountLeadersSelected("green", true), -1);
    EXPECT_EQ(recorder.Count(), 4u);
}

}  // namespace
