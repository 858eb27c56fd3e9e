#pragma once
// Loads a scenario folder and writes the set-up screens' choices into its documents, as a new
// game would have them before the game object reads them. Shared by every test that builds a
// game from the shipped scenario, the fixture "mini" or the stress scenario.

#include <map>
#include <memory>
#include <string>

class TScenarioData;

struct GameSetupChoices {
    // Party id -> "human", "computer" or "off"; a party not named keeps the selection screen's
    // default (the first party human, the others computer when "default_on" is set, else off).
    std::map<std::string, std::string> partyStatus{};
    // Party id -> the chosen leader's id; a party not named gets its first leader.
    std::map<std::string, std::string> chosenLeader{};
    bool primariesOn = false;
    bool spiesOn = true;
    bool fogOfWarOn = false;
    int computerDifficulty = 1;
    int secondsPerTurn = 0;
};

// folder is the scenario folder; folderName the name the scenario list gives it.
std::unique_ptr<TScenarioData> LoadScenarioForNewGame(const std::string& folder, const std::string& folderName,
                                                      const GameSetupChoices& choices);
