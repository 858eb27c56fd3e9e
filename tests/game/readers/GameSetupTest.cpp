// The game set-up written into the scenario documents of the fixture "mini" (three parties: the
// first two on by default, the third off), and what the readers build from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/readers/GameScenarioFiles.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "xml/GameSetup.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

// The fixture folder under the build-configured test game directory. Each RawMini works on a copy,
// so the fixture files are never changed.
const std::string kMiniScenarioFolder = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini";

// Mini as its files give it, with text edits to one document, and no set-up written yet.
class RawMini {
public:
    // Edits are applied to the copied file before Load, so the loaded data reflects them; with no
    // file name the copy loads unchanged. overwrite_existing lets the copy replace any file of the
    // same name already in the temporary folder.
    explicit RawMini(const std::string& file = {}, const TextEdits& edits = {})
    {
        namespace fs = std::filesystem;
        fs::copy(kMiniScenarioFolder, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (!file.empty()) {
            // Read in binary so the file is edited and rewritten byte for byte, line endings
            // included.
            std::ifstream in(fs::path(folder.Path()) / file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            in.close();
            folder.Write(file, ApplyEdits(text.str(), edits));
        }
        data.Load(folder.Path());
    }

    // Does no bounds check, so the index must name an existing child of the parties root.
    TXmlNode* party(int index) const { return data.PartiesRoot()->GetChild(index); }
    std::string text(const TXmlNode* parent, const std::string& name) const
    {
        const TXmlNode* child = parent->GetChildByName(name);
        return child ? child->GetText() : "<none>";
    }
    // Counts direct children only; the tests use it to show a set-up element was replaced in
    // place, not added a second time.
    int countChildren(const TXmlNode* parent, const std::string& name) const
    {
        int count = 0;
        for (int i = 0; i < parent->GetChildCount(); ++i)
            count += parent->GetChild(i)->GetName() == name ? 1 : 0;
        return count;
    }
    std::vector<std::string> leaderStatuses(int partyIndex) const
    {
        std::vector<std::string> statuses;
        const TXmlNode* leaders = party(partyIndex)->GetChildByName("leaders");
        for (int l = 0; l < leaders->GetChildCount(); ++l)
            statuses.push_back(text(leaders->GetChild(l), "status"));
        return statuses;
    }
    // Appends a copy-free third leader to the first party: only its id and status matter here.
    void addLeaderToFirstParty(const std::string& id)
    {
        TXmlNode* leaders = party(0)->GetChildByName("leaders");
        auto* leader = new TXmlNode(leaders);
        leader->SetName("leader");
        leader->AddAttribute("id", id);
        leaders->AddChild(leader);
    }

    // Declared before data, so the folder exists when the constructor loads data and is destroyed
    // after it.
    TempFolder folder;
    TScenarioData data;
};

// Compares the three counts field by field.
bool sameCounts(const TSetupCounts& a, const TSetupCounts& b)
{
    return a.humans == b.humans && a.computers == b.computers && a.activeParties == b.activeParties;
}

}  // namespace

TEST(GameSetup, LoadingGivesEachPartyItsStartingStatusAndTheFirstPartyAHuman)
{
    struct Case {
        const char* firstDefaultOn;
        const char* thirdDefaultOn;
        std::vector<std::string> statuses;
        TSetupCounts counts;
    } cases[] = {
        {"1", "0", {"human", "computer", "off"}, {1, 1, 2}},
        {"0", "0", {"human", "computer", "off"}, {1, 1, 2}},
        {"0", "7", {"human", "computer", "computer"}, {1, 2, 3}},
    };
    // Every case starts from a fresh copy. In the third, "7" counts as on: the third party becomes
    // computer, giving 1 human, 2 computers and 3 active parties. In the second, the first party
    // is human even with default_on 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstDefaultOn) + "/" + c.thirdDefaultOn);
        // The third party's edit first: it is the only "0" until the first party's edit.
        RawMini mini("parties.xml", {{"<default_on>0</default_on>", std::string("<default_on>") + c.thirdDefaultOn + "</default_on>"},
                                     {"<default_on>1</default_on>", std::string("<default_on>") + c.firstDefaultOn + "</default_on>"}});
        // Writes status and leaders_selected into each party and returns the counts those statuses
        // give.
        const TSetupCounts counts = LoadSetupDefaults(mini.data, "mini");
        EXPECT_TRUE(sameCounts(counts, c.counts)) << counts.humans << counts.computers << counts.activeParties;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(mini.text(mini.party(p), "status"), c.statuses[p]) << p;
            EXPECT_EQ(mini.text(mini.party(p), "leaders_selected"), c.statuses[p] == "off" ? "0" : "1") << p;
        }
    }
}

TEST(GameSetup, LoadingOverwritesTheFilesSetUpElementsInPlace)
{
    // The file already carries statuses, a count and its own scenario path.
    RawMini mini("parties.xml", {{"<default_on>0</default_on>", "<default_on>0</default_on><status>computer</status>"
                                                                "<leaders_selected>3</leaders_selected>"}});
    // A second scenariopath is added in memory after the load, beside the file's own.
    TXmlNode* root = mini.data.ScenarioRoot();
    auto* stale = new TXmlNode(root);
    stale->SetName("scenariopath");
    stale->SetText("Scenarios\\elsewhere");
    root->AddChild(stale);

    // After loading, one scenariopath remains, holding "Scenarios\mini" built from the name
    // argument. The third party's pre-written computer/3 is replaced by off/0.
    LoadSetupDefaults(mini.data, "mini");
    EXPECT_EQ(mini.countChildren(root, "scenariopath"), 1);
    EXPECT_EQ(mini.text(root, "scenariopath"), "Scenarios\\mini");
    const TXmlNode* third = mini.party(2);
    EXPECT_EQ(mini.countChildren(third, "status"), 1);
    EXPECT_EQ(mini.countChildren(third, "leaders_selected"), 1);
    EXPECT_EQ(mini.text(third, "status"), "off");
    EXPECT_EQ(mini.text(third, "leaders_selected"), "0");

    // Loaded twice (a scenario shown again): still one of each.
    LoadSetupDefaults(mini.data, "mini");
    EXPECT_EQ(mini.countChildren(root, "scenariopath"), 1);
    EXPECT_EQ(mini.countChildren(mini.party(0), "status"), 1);
}

// Each party is cycled human to computer to off and back. For party 0, starting at 1 human, 1
// computer and 2 active, computer gives 0/2/2 and off gives 0/1/1.
TEST(GameSetup, ThreeStepsReturnEachPartyToItsStatusWithTheCountsBack)
{
    RawMini mini;
    TSetupCounts counts = LoadSetupDefaults(mini.data, "mini");
    const TSetupCounts start = counts;
    const struct {
        int party;
        std::vector<std::string> cycle;
        std::vector<TSetupCounts> after;
    } cases[] = {
        {0, {"computer", "off", "human"}, {{0, 2, 2}, {0, 1, 1}, {1, 1, 2}}},
        {1, {"off", "human", "computer"}, {{1, 0, 1}, {2, 0, 2}, {1, 1, 2}}},
        {2, {"human", "computer", "off"}, {{2, 1, 3}, {1, 2, 3}, {1, 1, 2}}},
    };
    for (const auto& c : cases) {
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("party " + std::to_string(c.party) + " step " + std::to_string(step));
            // The returned string is the new status, and counts is updated in the same call.
            EXPECT_EQ(CyclePartyStatus(mini.data, c.party, counts), c.cycle[step]);
            EXPECT_EQ(mini.text(mini.party(c.party), "status"), c.cycle[step]);
            EXPECT_EQ(mini.text(mini.party(c.party), "leaders_selected"), c.cycle[step] == "off" ? "0" : "1");
            EXPECT_TRUE(sameCounts(counts, c.after[step]));
        }
        EXPECT_TRUE(sameCounts(counts, start));
    }
    // Indices outside the three parties return an empty string and leave the counts unchanged.
    EXPECT_EQ(CyclePartyStatus(mini.data, 3, counts), "");
    EXPECT_EQ(CyclePartyStatus(mini.data, -1, counts), "");
    EXPECT_TRUE(sameCounts(counts, start));
}

TEST(GameSetup, TheOptionsAreWrittenAfterTheRootsChildrenInTheirOrderAndSetAgain)
{
    // The file holds "primaries_on" 1 already: it is set in place, the others appended in order.
    RawMini mini("scenario.xml", {{"<name>Mini Test Scenario</name>", "<name>Mini Test Scenario</name><primaries_on>1</primaries_on>"}});
    TXmlNode* root = mini.data.ScenarioRoot();
    const int before = root->GetChildCount();
    // The fields map, by the expected values, to spies off, fog of war on, difficulty 2 and timed
    // game 900.
    WriteGameOptions(mini.data, TGameOptions{false, true, 2, 900});

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"regionalism_on", "1"}, {"economy_on", "1"}, {"spies_on", "0"}, {"fogofwar_on", "1"},
        {"dynamism_on", "0"}, {"computer_difficulty", "2"}, {"timed_game", "900"}};
    // Seven elements are appended after the old children; primaries_on is not among them because
    // it already exists and is set in place.
    ASSERT_EQ(root->GetChildCount(), before + static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TXmlNode* element = root->GetChild(before + static_cast<int>(i));
        EXPECT_EQ(element->GetName(), expected[i].first);
        EXPECT_EQ(element->GetText(), expected[i].second);
    }
    EXPECT_EQ(mini.text(root, "primaries_on"), "0");
    EXPECT_EQ(mini.countChildren(root, "primaries_on"), 1);

    // A second OK finds the elements and sets them again.
    WriteGameOptions(mini.data, TGameOptions{true, false, 0, 0});
    EXPECT_EQ(root->GetChildCount(), before + static_cast<int>(expected.size()));
    EXPECT_EQ(mini.text(root, "spies_on"), "1");
    EXPECT_EQ(mini.text(root, "fogofwar_on"), "0");
    EXPECT_EQ(mini.text(root, "computer_difficulty"), "0");
    EXPECT_EQ(mini.text(root, "timed_game"), "0");
}

TEST(GameSetup, TheChosenLeaderTakesThePartysStatusAndTheOthersAreOff)
{
    RawMini mini;
    TSetupCounts counts = LoadSetupDefaults(mini.data, "mini");
    // Gives the first party three leaders, so index 2 is the new leader and index 3 is out of
    // range.
    mini.addLeaderToFirstParty("la3");
    EXPECT_TRUE(WriteLeaderChoice(mini.data, 0, 1));
    EXPECT_EQ(mini.leaderStatuses(0), (std::vector<std::string>{"off", "human", "off"}));

    // A computer party's choice; choosing again rewrites every status.
    EXPECT_TRUE(WriteLeaderChoice(mini.data, 1, 0));
    EXPECT_EQ(mini.leaderStatuses(1).front(), "computer");
    CyclePartyStatus(mini.data, 0, counts);  // human -> computer
    // After the cycle the first party is computer, so the chosen leader takes "computer" and both
    // others go off.
    EXPECT_TRUE(WriteLeaderChoice(mini.data, 0, 2));
    EXPECT_EQ(mini.leaderStatuses(0), (std::vector<std::string>{"off", "off", "computer"}));

    // No such leader or party: nothing written.
    EXPECT_FALSE(WriteLeaderChoice(mini.data, 0, 3));
    EXPECT_FALSE(WriteLeaderChoice(mini.data, 5, 0));
    EXPECT_EQ(mini.leaderStatuses(0), (std::vector<std::string>{"off", "off", "computer"}));
}

TEST(GameSetup, TheReadersBuildOnlyTheTakingPartPartiesWithTheirChosenLeaders)
{
    // All three on, then the second off; the third's first leader is chosen by the player
    // selection. The second party's leaders keep the file's statuses.
    RawMini mini("parties.xml", {{"<default_on>0</default_on>", "<default_on>1</default_on>"}});
    TSetupCounts counts = LoadSetupDefaults(mini.data, "mini");
    const std::vector<std::string> fileStatuses = mini.leaderStatuses(1);
    CyclePartyStatus(mini.data, 1, counts);  // computer -> off
    WriteGameOptions(mini.data, TGameOptions{});
    WriteLeaderChoice(mini.data, 0, 1);
    WriteLeaderChoice(mini.data, 2, 0);
    EXPECT_EQ(mini.leaderStatuses(1), fileStatuses);

    // Only the two parties not off are built. Player 0 is the human first party with type 0, and
    // player 1 the computer third party with type 1.
    TGameXml game(&mini.data, false);
    EXPECT_EQ(game.getParties()->GetCount(), 2);
    ASSERT_EQ(game.getPlayerCount(), 2);
    EXPECT_EQ(game.getPlayer(0)->type, 0);
    EXPECT_EQ(game.getPlayer(1)->type, 1);
    EXPECT_EQ(game.scenarioPath, "Scenarios\\mini");
    // Difficulty 1 and spies on come from the default TGameOptions written above, since
    // WriteGameOptions sets both elements.
    EXPECT_EQ(game.computerDifficulty, 1);
    EXPECT_TRUE(game.switches.spies);
    EXPECT_FALSE(game.switches.primaries);
}
