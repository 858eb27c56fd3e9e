#include "support/StressScenario.h"

#include <string>

#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";

}  // namespace

std::unique_ptr<TScenarioData> LoadStressScenario(bool primaries)
{
    GameSetupChoices choices;
    choices.primariesOn = primaries;
    for (int p = 0; p < 8; ++p)
        choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    return LoadScenarioForNewGame(kStress, "stress", choices);
}

std::unique_ptr<TScenarioData> LoadStressScenarioForPrimaries()
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    return LoadScenarioForNewGame(kStress, "stress", choices);
}
