#pragma once
// The choices of a new game written into the loaded scenario documents: the scenario path, each
// party's status and "leaders_selected", the game options of the scenario selection and each
// taking-part party's leader. The game object's readers build the game from these elements; the
// set-up screens and the tests' scenario loader both write through here. Nothing goes to disk.

#include <string>

class TScenarioData;
class TXmlNode;

// Player counts kept in step with the parties' statuses while the user changes them.
struct TSetupCounts {
    int humans = 0;
    int computers = 0;
    // Parties whose status is not "off".
    int activeParties = 0;
};

// The options offered by the scenario selection; the other switches have fixed values.
struct TGameOptions {
    bool spiesOn = true;
    bool fogOfWarOn = true;
    // 0 easy, 1 medium, 2 hard.
    int computerDifficulty = 1;
    // 0 for no time limit.
    int secondsPerTurn = 0;
};

// The party's "status" text; empty when it has none.
std::string GetPartyStatus(const TXmlNode& party);

// Sets "scenariopath" to "Scenarios\" + folderName (one element, replacing what the file held),
// then gives every party its starting status ("computer" with a "default_on" that is not 0, else
// "off"; the first party "human") and "leaders_selected" ("0" exactly when "off", else "1").
// Returns the counts of those statuses. Parties' existing elements are overwritten in place.
TSetupCounts LoadSetupDefaults(TScenarioData& data, const std::string& folderName);

// Moves the party at partyIndex one step along "human" -> "computer" -> "off" -> "human" (a
// missing or unknown status counts as "off"), adjusting "leaders_selected" and the counts.
// Returns the new status; empty when there is no such party.
std::string CyclePartyStatus(TScenarioData& data, int partyIndex, TSetupCounts& counts);

// Gets or appends, in this order, "regionalism_on", "primaries_on", "economy_on", "spies_on",
// "fogofwar_on", "dynamism_on", "computer_difficulty" and "timed_game" under the scenario root,
// then sets them: regionalism and economy on, primaries and dynamism off, the rest from options.
void WriteGameOptions(TScenarioData& data, const TGameOptions& options);

// Gets or appends each leader's "status" of the party at partyIndex: the leader at leaderIndex
// takes the party's status, every other leader "off". Returns false (writing nothing) when the
// party or its "leaders" is missing or leaderIndex names no leader.
bool WriteLeaderChoice(TScenarioData& data, int partyIndex, int leaderIndex);
