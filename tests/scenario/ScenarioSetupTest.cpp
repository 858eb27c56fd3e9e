// Each scenario loads into the documents a new game reads, with the set-up written in: the
// shipped scenario with the screens' defaults, the fixture and the stress scenario also with
// primaries on.

#include <gtest/gtest.h>

#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

// One expected outcome: the folder the scenario loads from, its name, whether primaries are
// switched on, and the total the loaded parties must then carry in "leaders_selected".
struct Case {
    std::string folder;
    std::string name;
    bool primariesOn;
    int expectedSelected;  // the sum of "leaders_selected" over the parties
};

// Walks the children of the parties root in order, reading each child's "leaders_selected" text as
// an integer, so every party in the loaded documents is expected to have that element.
int selectedLeaders(const TScenarioData& data) {
    int total = 0;
    for (int p = 0; p < data.PartiesRoot()->GetChildCount(); ++p)
        total += data.PartiesRoot()->GetChild(p)->GetChildByName("leaders_selected")->GetTextAsInt();
    return total;
}

}  // namespace

// The shipped scenario is loaded with the screens' defaults only, while mini and stress are each
// loaded twice; switching primaries on raises the selected total from 2 to 3 for mini and from 8
// to 32 for stress.
TEST(ScenarioSetup, EveryScenarioLoadsWithTheSetUpWrittenIn) {
    const std::string game = QUORVANE_GAME_DIR;
    const std::string testGame = QUORVANE_TEST_GAME_DIR;
    const Case cases[] = {
        {game + "/scenarios/" + QUORVANE_DEFAULT_SCENARIO, QUORVANE_DEFAULT_SCENARIO, false, 5},
        {testGame + "/scenarios/mini", "mini", false, 2},
        {testGame + "/scenarios/mini", "mini", true, 3},
        {testGame + "/scenarios/stress", "stress", false, 8},
        {testGame + "/scenarios/stress", "stress", true, 32},
    };
    for (const Case& c : cases) {
        // Mini and stress each appear twice, so the trace names the scenario and the primaries
        // setting to tell failures apart.
        SCOPED_TRACE(c.name + (c.primariesOn ? " with primaries" : ""));
        GameSetupChoices choices;
        choices.primariesOn = c.primariesOn;
        // Apart from primariesOn, the choices keep their defaults, so no leader or party status is
        // chosen by hand here.
        const auto data = LoadScenarioForNewGame(c.folder, c.name, choices);
        EXPECT_EQ(selectedLeaders(*data), c.expectedSelected);
        const TXmlNode* root = data->ScenarioRoot();
        EXPECT_EQ(root->GetChildByName("primaries_on")->GetTextAsInt(), c.primariesOn ? 1 : 0);
        // The path is written with a backslash and a "Scenarios" prefix whatever the host
        // platform's separator is.
        EXPECT_EQ(root->GetChildByName("scenariopath")->GetText(), "Scenarios\\" + c.name);
        EXPECT_EQ(data->PartiesRoot()->GetChild(0)->GetChildByName("status")->GetText(), "human");
    }
}

// Loads the shipped scenario once per leader of every party, each time with only that leader
// chosen; the chosen leader gets the status of its party's seat: human for the first party in file
// order, computer for the rest.
TEST(ScenarioSetup, EachLeaderOfTheShippedScenarioCanBeChosen) {
    const std::string folder = std::string(QUORVANE_GAME_DIR) + "/scenarios/" + QUORVANE_DEFAULT_SCENARIO;
    GameSetupChoices probe;
    // This load with default choices only serves to list the parties and their leaders by id.
    const auto defaults = LoadScenarioForNewGame(folder, QUORVANE_DEFAULT_SCENARIO, probe);
    for (int p = 0; p < defaults->PartiesRoot()->GetChildCount(); ++p) {
        const TXmlNode* party = defaults->PartiesRoot()->GetChild(p);
        const std::string partyId = party->GetAttributeByName("id")->value;
        const TXmlNode* leaders = party->GetChildByName("leaders");
        for (int l = 0; l < leaders->GetChildCount(); ++l) {
            // Fresh choices for each leader, so a choice made for one load never carries into the
            // next.
            GameSetupChoices choices;
            const std::string leaderId = leaders->GetChild(l)->GetAttributeByName("id")->value;
            choices.chosenLeader[partyId] = leaderId;
            if (partyId == "bmf") choices.partyStatus["bmf"] = "off";  // also the regional party switched off
            const auto data = LoadScenarioForNewGame(folder, QUORVANE_DEFAULT_SCENARIO, choices);
            const TXmlNode* chosen = data->PartiesRoot()
                                         ->FindNodeByAttribute("party", "id", partyId)
                                         ->GetChildByName("leaders")
                                         ->FindChildByAttribute("leader", "id", leaderId);
            // A party that sits out keeps its leaders as the file gives them (without a status).
            const TXmlNode* status = chosen->GetChildByName("status");
            // "bmf" is the only party switched off here, so it is the only one whose chosen leader
            // must have no status.
            if (partyId == "bmf") {
                EXPECT_EQ(status, nullptr) << leaderId;
            } else {
                ASSERT_NE(status, nullptr) << leaderId;
                EXPECT_EQ(status->GetText(), p == 0 ? "human" : "computer") << leaderId;
            }
        }
    }
}
