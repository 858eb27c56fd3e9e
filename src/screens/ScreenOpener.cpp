#include "screens/ScreenOpener.h"

#include <stdexcept>

#include "screens/IntroForm.h"
#include "screens/MainForm.h"
#include "screens/MessageForm.h"
#include "screens/SelectPlayerForm.h"
#include "screens/SelectScenarioForm.h"
#include "screens/StartForm.h"

platform::Form* ScreenOpener::CreateIntroForm(TmainForm& owner)
{
    return new TintroForm(owner, &owner);
}

platform::Form* ScreenOpener::CreateStartForm(TmainForm& owner)
{
    return new TstartForm(owner, &owner, owner.StartLinks());
}

platform::Form* ScreenOpener::CreateSelectScenarioForm(TmainForm& owner)
{
    auto* playerForm = dynamic_cast<TselectPlayerForm*>(owner.selectPlayerForm);
    if (!playerForm)
        throw std::logic_error("The scenario selection needs the player selection screen.");
    auto* form = new TselectScenarioForm(owner, &owner, *playerForm);
    form->OnPictureFolderChosen = [&owner](const std::string& folder) { owner.panelPicturePrefix = folder; };
    return form;
}

platform::Form* ScreenOpener::CreateSelectPlayerForm(TmainForm& owner)
{
    return new TselectPlayerForm(owner, &owner, [](const TXmlNode& goals, const TXmlNode* scenarioRoot) {
        return GetPartyGoalShortText(&goals, scenarioRoot);
    });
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
