// The shipped scenario and the stress scenario built the way a new game builds them: every
// selection a player can make on the set-up screens gives a game, without a scenario error and
// without an internal error reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/TestSupport.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

// The folders lie under the build-defined game and test-game directories. The loader is given a
// scenario name equal to the folder name.
const std::string kShipped = std::string(QUORVANE_GAME_DIR) + "/scenarios/tessarine";
const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";

// Builds and starts a game, expecting no internal error; returns its player count.
int buildAndStart(const std::string& folder, const std::string& name, const GameSetupChoices& choices)
{
    // InternalErrorRecorder collects internal error reports while it lives. It covers both loading
    // and startGame, and the check prints the first report's text.
    InternalErrorRecorder errors;
    const auto scenario = LoadScenarioForNewGame(folder, name, choices);
    TGameXml game(scenario.get(), false);
    game.startGame();
    EXPECT_TRUE(errors.Reports().empty()) << (errors.Reports().empty() ? "" : errors.Reports().front().text);
    return game.getPlayerCount();
}

struct PartyLeaders {
    std::string party;
    std::vector<std::string> leaders;
};

// Reads parties.xml directly. Each root child is a party with an id attribute, and its leaders
// child lists leader ids, kept in file order.
std::vector<PartyLeaders> shippedLeaders()
{
    TXmlDom dom;
    EXPECT_TRUE(dom.LoadFromFile(kShipped + "/parties.xml"));
    std::vector<PartyLeaders> result;
    const TXmlNode* root = dom.GetRoot();
    for (int p = 0; p < root->GetChildCount(); ++p) {
        const TXmlNode* party = root->GetChild(p);
        PartyLeaders entry{party->GetAttributeByName("id")->value, {}};
        const TXmlNode* leaders = party->GetChildByName("leaders");
        for (int l = 0; l < leaders->GetChildCount(); ++l)
            entry.leaders.push_back(leaders->GetChild(l)->GetAttributeByName("id")->value);
        result.push_back(entry);
    }
    return result;
}

}  // namespace

TEST(ShippedScenario, BuildsWithTheSelectionScreensDefaults)
{
    // New games run without primaries.
    EXPECT_GT(buildAndStart(kShipped, "tessarine", GameSetupChoices{}), 1);
}

TEST(ShippedScenario, BuildsWithEachLeaderChosenInTurnAndTheRegionalPartyOff)
{
    const auto parties = shippedLeaders();
    ASSERT_FALSE(parties.empty());
    for (const auto& party : parties)
        for (const auto& leader : party.leaders) {
            GameSetupChoices choices;
            for (const auto& other : parties)
                choices.partyStatus[other.party] = other.party == party.party ? "human" : "computer";
            // chosenLeader picks the leader to try for that party.
            choices.chosenLeader[party.party] = leader;
            EXPECT_EQ(buildAndStart(kShipped, "tessarine", choices), static_cast<int>(parties.size()))
                << party.party << "/" << leader;
        }
    GameSetupChoices regionalOff;
    regionalOff.partyStatus["bmf"] = "off";
    // Switching the party bmf off must leave one player fewer than the number of parties.
    EXPECT_EQ(buildAndStart(kShipped, "tessarine", regionalOff), static_cast<int>(parties.size()) - 1);
}

TEST(StressScenario, BuildsWithOnePlayerPerPartyAndWithEveryCandidate)
{
    GameSetupChoices choices;
    // The stress parties are sp1 to sp8, with only sp1 human.
    for (int p = 1; p <= 8; ++p)
        choices.partyStatus["sp" + std::to_string(p)] = p == 1 ? "human" : "computer";
    EXPECT_EQ(buildAndStart(kStress, "stress", choices), 8);
    choices.primariesOn = true;
    // With the same statuses but primaries turned on, the expected player count rises from 8 to
    // 32.
    EXPECT_EQ(buildAndStart(kStress, "stress", choices), 32);
}
