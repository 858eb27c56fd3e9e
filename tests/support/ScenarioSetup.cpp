#include "support/ScenarioSetup.h"

#include <stdexcept>

#include "util/Paths.h"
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
    data->SetScenarioPath(folderName);

    // Party statuses as the selection screen sets them, then the user's changes.
    const TXmlNode* parties = data->PartiesRoot();
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        const std::string id = party->GetAttributeByName("id")->value;
        const TXmlNode* defaultOn = party->GetChildByName("default_on");
        std::string status = p == 0 ? "human" : defaultOn && defaultOn->GetTextAsInt() != 0 ? "computer" : "off";
        if (const auto chosen = choices.partyStatus.find(id); chosen != choices.partyStatus.end()) status = chosen->second;
        data->SetPartyStatus(id, status);
        data->RecountLeadersSelected(id, false);
    }

    // The options of the scenario selection's OK, in the order it writes them.
    data->SetScenarioSwitch("regionalism_on", 1);
    data->SetScenarioSwitch("primaries_on", choices.primariesOn ? 1 : 0);
    data->SetScenarioSwitch("economy_on", 1);
    data->SetScenarioSwitch("spies_on", choices.spiesOn ? 1 : 0);
    data->SetScenarioSwitch("fogofwar_on", choices.fogOfWarOn ? 1 : 0);
    data->SetScenarioSwitch("dynamism_on", 0);
    data->SetScenarioSwitch("computer_difficulty", choices.computerDifficulty);
    data->SetScenarioSwitch("timed_game", choices.secondsPerTurn);

    // Player selection: one leader per taking-part party. With primaries on every leader of the
    // party runs, each with the party's status.
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        const std::string id = party->GetAttributeByName("id")->value;
        const std::string status = party->GetChildByName("status")->GetText();
        if (status == "off") continue;
        const TXmlNode* leaders = party->GetChildByName("leaders");
        if (choices.primariesOn) {
            for (int l = 0; l < leaders->GetChildCount(); ++l)
                data->SetLeaderStatus(id, leaders->GetChild(l)->GetAttributeByName("id")->value, status);
        } else {
            const auto chosen = choices.chosenLeader.find(id);
            data->ChooseLeader(id, chosen != choices.chosenLeader.end()
                                       ? chosen->second
                                       : leaders->GetChild(0)->GetAttributeByName("id")->value);
        }
        data->RecountLeadersSelected(id, choices.primariesOn);
    }
    return data;
}
