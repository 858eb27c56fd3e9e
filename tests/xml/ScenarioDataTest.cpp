#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/TestSupport.h"
#include "util/Errors.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

const char* const kParties = R"(<parties>
  <party id="blue"><name>Blue</name>
    <leaders><leader id="b1"><status>human</status></leader><leader id="b2"/></leaders>
  </party>
  <party id="red"><status>computer</status><leaders><leader id="r1"/></leaders></party>
</parties>)";

// A scenario folder "Small" whose every document has a root named after its file; a few file
// names are written in another case, as scenarios copied from other systems have them.
std::string writeScenario(const TempFolder& temp, const std::string& skip = "")
{
    for (int i = 0; i < TScenarioData::kDocumentCount; ++i) {
        std::string name = TScenarioData::FileName(static_cast<TScenarioData::Document>(i));
        if (name == skip)
            continue;
        std::string root = name.substr(0, name.find('.'));
        std::string text = "<" + root + "/>";
        if (i == TScenarioData::kScenario)
            text = "<scenario><name>Small</name><primaries_on>1</primaries_on></scenario>";
        if (i == TScenarioData::kParties)
            text = kParties;
        if (i == TScenarioData::kIssues)
            name = "Issues.XML";
        temp.Write("Small/" + name, text);
    }
    return temp.Path() + "/Small";
}

TEST(ScenarioData, FolderFormsLoadTheSameDocuments)
{
    TempFolder temp;
    const std::string folder = writeScenario(temp);
    for (const std::string& form : {folder, folder + "/", temp.Path() + "\\small\\", temp.Path() + "/SMALL"}) {
        SCOPED_TRACE(form);
        TScenarioData data(form);
        EXPECT_TRUE(data.IsLoaded());
        EXPECT_EQ(data.GetFolder(), folder + "/");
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
            ASSERT_NE(root, nullptr) << name;
            EXPECT_EQ(root->GetName(), name);
        }
    }
}

TEST(ScenarioData, EmptyFolderLoadsNothing)
{
    TScenarioData data("");
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.ScenarioRoot(), nullptr);
    EXPECT_EQ(data.GetFolder(), "");
}

TEST(ScenarioData, MissingFileStopsTheLoadAndIsNamed)
{
    TempFolder temp;
    const std::string folder = writeScenario(temp, "events.xml");
    TScenarioData data;
    try {
        data.Load(folder);
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("Small/events.xml"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(data.IsLoaded());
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

// The options the scenario selection writes on every OK.
void writeOptions(TScenarioData& data, int timedGame)
{
    const std::pair<const char*, int> switches[] = {
        {"regionalism_on", 1}, {"primaries_on", 0}, {"economy_on", 1},          {"spies_on", 1},
        {"fogofwar_on", 0},    {"dynamism_on", 0},  {"computer_difficulty", 2}, {"timed_game", timedGame},
    };
    for (const auto& [name, value] : switches)
        EXPECT_TRUE(data.SetScenarioSwitch(name, value));
}

TEST(ScenarioData, SetUpEditsLeaveOneOfEachSwitch)
{
    TempFolder temp;
    TScenarioData data(writeScenario(temp));
    writeOptions(data, 0);
    writeOptions(data, 900);  // a refused OK, then another
    EXPECT_TRUE(data.SetScenarioPath("Other"));
    EXPECT_TRUE(data.SetScenarioPath("Small"));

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
    EXPECT_EQ(root->GetChildByName("scenariopath")->GetText(), "Scenarios\\Small");
    EXPECT_EQ(root->GetChildByName("scenariopath")->GetDepth(), 1);
}

TEST(ScenarioData, PartyAndLeaderStatusesSetLeadersSelected)
{
    TempFolder temp;
    TScenarioData data(writeScenario(temp));
    const TXmlNode* blue = data.PartiesRoot()->GetChild(0);
    const TXmlNode* red = data.PartiesRoot()->GetChild(1);

    // Primaries off: one candidate for every party that takes part.
    EXPECT_TRUE(data.SetPartyStatus("blue", "human"));
    EXPECT_TRUE(data.SetPartyStatus("red", "off"));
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
    EXPECT_EQ(leaders->GetChild(0)->GetChildCount(), 1);  // status set in place, not added twice
    int selectedElements = 0;
    for (int i = 0; i < blue->GetChildCount(); ++i)
        selectedElements += blue->GetChild(i)->GetName() == "leaders_selected";
    EXPECT_EQ(selectedElements, 1);
    EXPECT_EQ(blue->GetChildByName("leaders_selected")->GetTextAsInt(), 2);
}

TEST(ScenarioData, EditsOfMissingElementsAreReported)
{
    InternalErrorRecorder recorder;
    TScenarioData empty;
    EXPECT_FALSE(empty.SetScenarioSwitch("primaries_on", 1));

    TempFolder temp;
    TScenarioData data(writeScenario(temp));
    EXPECT_FALSE(data.SetPartyStatus("green", "human"));
    EXPECT_FALSE(data.SetLeaderStatus("red", "b1", "human"));
    EXPECT_EQ(data.RecountLeadersSelected("green", true), -1);
    EXPECT_EQ(recorder.Count(), 4u);
}

}  // namespace
