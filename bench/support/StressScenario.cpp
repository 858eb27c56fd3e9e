/*
 * Loads the stress scenario for a new game and times a campaign played through it. Loading sets
 * the party statuses and whether primaries run. TimeCampaignSteps seeds the random sequence,
 * starts the game and advances players turn by turn. Meanwhile a step observer charges the wall
 * time since the previous step boundary to the label of the step that was running.
 */
#include "support/StressScenario.h"

#include <chrono>
#include <string>

#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Dates.h"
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

int TimeCampaignSteps(TScenarioData& data,
                      const std::function<std::string(const char* id, const char* name)>& label,
                      std::map<std::string, double>& stepSeconds)
{
    // A fixed seed, so every run plays the same campaign.
    StartRandomAt(20310101);
    TGameXml game(&data, false);
    game.startGame();
    game.nextPlayer();
    const TDateTime start = game.getCurrentDate();
    std::string running;
    auto began = std::chrono::steady_clock::now();
    // Adds the time since the last boundary to the running label, if there is one, and always
    // moves the boundary, so time under an empty label is dropped.
    auto closeStep = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (!running.empty())
            stepSeconds[running] += std::chrono::duration<double>(now - began).count();
        began = now;
    };
    game.setTurnStepObserver([&](const char* id, const char* name) {
        closeStep();
        running = label(id, name);
        return true;
    });
    int turns = 0;
    while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
        game.nextPlayer();
        // Closes the turn's last step and clears the label, so the time between turns goes
        // untimed.
        closeStep();
        running.clear();
        ++turns;
    }
    return WholeDay(game.getCurrentDate()) - WholeDay(start);
}
