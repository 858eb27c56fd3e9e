#include "support/ScenarioSetup.h"

#include <stdexcept>

#include "util/Paths.h"
#include "xml/GameSetup.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {
// Games built by tests and benchmarks find the program's own pictures (the map flags) in the
// test program folder, wherever their scenario folder lies.
[[maybe_unused]] const bool kProgramFolderSet = (SetProgramFolder(QUORVANE_TEST_GAME_DIR), true);
}  // namespace

std::unique_ptr<TScenarioData> LoadScenarioForNewGame(const std::string& folder, const std::string& folderName,
                                                      const GameSetupChoices& choices) {
    auto data = std::make_unique<TScenarioData>(folder);
    if (!data->IsLoaded()) throw std::runtime_error("the scenario did not load: " + folder);

    // The scenario selection's defaults, then the user's changes, clicked through the status cycle.
    TSetupCounts counts = LoadSetupDefaults(*data, folderName);
    const TXmlNode* parties = data->PartiesRoot();
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        const auto wanted = choices.partyStatus.find(party->GetAttributeByName("id")->value);
        if (wanted == choices.partyStatus.end()) continue;
        for (int click = 0; click < 3 && GetPartyStatus(*party) != wanted->second; ++click)
            CyclePartyStatus(*data, p, counts);
        if (GetPartyStatus(*party) != wanted->second)
            throw std::runtime_error("no such party status: " + wanted->second);
    }

    TGameOptions options;
    options.spiesOn = choices.spiesOn;
    options.fogOfWarOn = choices.fogOfWarOn;
    options.computerDifficulty = choices.computerDifficulty;
    options.secondsPerTurn = choices.secondsPerTurn;
    WriteGameOptions(*data, options);
    // The selection screens never turn primaries on; tests of the primaries do it here.
    if (choices.primariesOn) data->SetScenarioSwitch("primaries_on", 1);

    // Player selection: one leader per taking-part party. With primaries on every leader of the
    // party runs, each with the party's status.
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        const std::string id = party->GetAttributeByName("id")->value;
        const std::string status = GetPartyStatus(*party);
        if (status == "off") continue;
        const TXmlNode* leaders = party->GetChildByName("leaders");
        if (choices.primariesOn) {
            for (int l = 0; l < leaders->GetChildCount(); ++l)
                data->SetLeaderStatus(id, leaders->GetChild(l)->GetAttributeByName("id")->value, status);
            data->RecountLeadersSelected(id, true);
            continue;
        }
        int chosen = 0;
        if (const auto named = choices.chosenLeader.find(id); named != choices.chosenLeader.end()) {
            const TXmlNode* leader = leaders->FindChildByAttribute("", "id", named->second);
            if (!leader) throw std::runtime_error("party " + id + " has no leader " + named->second);
            chosen = leader->GetIndex();
        }
        WriteLeaderChoice(*data, p, chosen);
    }
    return data;
}
