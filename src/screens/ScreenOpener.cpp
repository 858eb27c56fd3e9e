#include "screens/ScreenOpener.h"

#include <functional>
#include <stdexcept>

#include "platform/DataRoot.h"
#include "screens/MainForm.h"
#include "screens/MessageForm.h"
#include "util/ScenarioList.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

// A screen not built yet: shown, it ends at once with the result its action returns.
class StandInScreen : public platform::Form {
public:
    StandInScreen(platform::Form* owner, std::function<int()> action) : platform::Form(owner), action_(std::move(action))
    {
        resize(1, 1);
    }

protected:
    void onShow() override { setModalResult(action_ ? action_() : 1); }

private:
    std::function<int()> action_;
};

}  // namespace

platform::Form* ScreenOpener::CreateIntroForm(TmainForm& owner)
{
    return new StandInScreen(&owner, nullptr);
}

platform::Form* ScreenOpener::CreateStartForm(TmainForm& owner)
{
    return new StandInScreen(&owner, [this, &owner] {
        try {
            SetUpDefaultScenario(owner);
            return 1;
        } catch (const std::exception& error) {
            ShowMessage(error.what(), owner);
            return 2;
        }
    });
}

platform::Form* ScreenOpener::CreateSelectScenarioForm(TmainForm& owner)
{
    return new StandInScreen(&owner, nullptr);
}

platform::Form* ScreenOpener::CreateSelectPlayerForm(TmainForm& owner)
{
    return new StandInScreen(&owner, nullptr);
}

int ScreenOpener::ShowModal(platform::Form& screen)
{
    return screen.showModal();
}

void ScreenOpener::ShowMessage(const std::string& text, TmainForm& owner)
{
    ShowMessageBox(text, &owner);
}

bool ScreenOpener::AskYesNo(const std::string& text, TmainForm& owner)
{
    return ::AskYesNo(text, &owner);
}

void SetUpDefaultScenario(TmainForm& owner)
{
    StringList folders;
    const std::string problem = LoadScenarioList(folders, platform::ResolveDataPath("scenarios/scenarios.txt"),
                                                 platform::ResolveDataPath("scenarios"));
    if (folders.empty())
        throw std::runtime_error(problem.empty() ? "No scenario is installed." : problem);
    const std::string folderName = folders[0];
    auto data = std::make_unique<TScenarioData>(platform::ResolveDataPath("scenarios/" + folderName));
    data->SetScenarioPath(folderName);

    // The selection screens' defaults: the first party human, the others computer where the
    // scenario has them on by default, each with its first leader; no primaries, spies on.
    const TXmlNode* parties = data->PartiesRoot();
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        const std::string id = party->GetAttributeByName("id")->value;
        const TXmlNode* defaultOn = party->GetChildByName("default_on");
        const std::string status = p == 0 ? "human" : defaultOn && defaultOn->GetTextAsInt() != 0 ? "computer" : "off";
        data->SetPartyStatus(id, status);
        data->RecountLeadersSelected(id, false);
    }
    data->SetScenarioSwitch("regionalism_on", 1);
    data->SetScenarioSwitch("primaries_on", 0);
    data->SetScenarioSwitch("economy_on", 1);
    data->SetScenarioSwitch("spies_on", 1);
    data->SetScenarioSwitch("fogofwar_on", 0);
    data->SetScenarioSwitch("dynamism_on", 0);
    data->SetScenarioSwitch("computer_difficulty", 1);
    data->SetScenarioSwitch("timed_game", 0);
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        const std::string id = party->GetAttributeByName("id")->value;
        if (party->GetChildByName("status")->GetText() == "off")
            continue;
        const TXmlNode* leaders = party->GetChildByName("leaders");
        data->ChooseLeader(id, leaders->GetChild(0)->GetAttributeByName("id")->value);
        data->RecountLeadersSelected(id, false);
    }

    owner.scenarioData = std::move(data);
    owner.scenarioFolder = folderName;
    owner.panelPicturePrefix = "graphics/scenario-specific/default/";
}
