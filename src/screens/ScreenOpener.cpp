#include "screens/ScreenOpener.h"

#include <stdexcept>

#include "game/HighScoreTable.h"
#include "platform/Dialogs.h"
#include "screens/ElectionForm.h"
#include "screens/HighscoresForm.h"
#include "screens/IntroForm.h"
#include "screens/MainForm.h"
#include "screens/MessageForm.h"
#include "screens/OptionsForm.h"
#include "screens/PlatformForm.h"
#include "screens/PollForm.h"
#include "screens/SelectPlayerForm.h"
#include "screens/SelectScenarioForm.h"
#include "screens/StartForm.h"
#include "screens/TurnSummaryForm.h"
#include "util/Browser.h"
#include "util/ErrorReporter.h"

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

platform::Form* ScreenOpener::CreateTurnSummaryForm(TmainForm& owner)
{
    return new TturnSummaryForm(owner);
}

platform::Form* ScreenOpener::CreateElectionForm(TmainForm& owner)
{
    if (!owner.game)
        return nullptr;
    const std::string folder = "scenarios/" + owner.scenarioFolder;
    auto* night = new TelectionForm(owner, &owner, *owner.game,
                                    {folder + "/map.bmp", folder + "/region_images/", owner.panelPicturePrefix});
    // Each qualifying player's verdict enters the high-score table in the program's folder.
    night->addHighScore = [](const ElectionNight::Verdict& verdict) {
        HighScoreTable table;
        table.AddHighScore(verdict.score, verdict.name, verdict.seats, verdict.totalSeats, verdict.popularity,
                           verdict.portraitPath);
    };
    return night;
}

platform::Form* ScreenOpener::CreatePlatformForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit,
                                                 bool momentumView)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TplatformForm(owner, parent ? parent : &owner);
    screen->politicalUnit = unit;
    screen->momentumView = momentumView;
    return screen;
}

platform::Form* ScreenOpener::CreatePollForm(TmainForm& owner)
{
    return owner.game ? new TpollForm(owner, &owner) : nullptr;
}

// -- spectrum and constituency screens --

// (end of spectrum and constituency screens)

// -- graphs screen, strategic overview and prediction tool --

// (end of graphs screen, strategic overview and prediction tool)

// -- players and offers screens --

// (end of players and offers screens)

// -- advertising and spin screens --

// (end of advertising and spin screens)

// -- endorsers, theme and crusaders screens --

// (end of endorsers, theme and crusaders screens)

// -- research screen and activity palette --

// (end of research screen and activity palette)

// -- game menu, files and help --

platform::Form* ScreenOpener::CreateOptionsForm(TmainForm& owner)
{
    return new ToptionsForm(owner, owner, &owner);
}

platform::Form* ScreenOpener::CreateHighscoresForm(TmainForm& owner)
{
    return new ThighscoresForm(owner, &owner);
}

std::string ScreenOpener::ChooseFileToLoad(const std::string& title, const std::string& filter, const std::string& folder)
{
    return platform::GetOpenFileName(title, filter, folder).value_or("");
}

std::string ScreenOpener::ChooseFileToSave(const std::string& title, const std::string& filter, const std::string& file)
{
    return platform::GetSaveFileName(title, filter, file).value_or("");
}

void ScreenOpener::ShowSystemMessage(const std::string& caption, const std::string& text)
{
    ReportInternalError(caption, text);
}

void ScreenOpener::OpenUrl(const std::string& url)
{
    OpenUrlInBrowser(url);
}

// (end of game menu, files and help)

int ScreenOpener::ShowModal(platform::Form& screen)
{
    return screen.showModal();
}

void ScreenOpener::ShowMessage(const std::string& text, TmainForm& owner)
{
    ShowMessageBox(text, &owner);
}

void ScreenOpener::ShowMessageAt(const std::string& text, TmainForm& owner, int top)
{
    MessageBoxPosition position;
    position.top = top;
    ShowMessageBox(text, &owner, position);
}

bool ScreenOpener::AskYesNo(const std::string& text, TmainForm& owner)
{
    return ::AskYesNo(text, &owner);
}
