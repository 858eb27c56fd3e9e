#include "screens/ScreenOpener.h"

#include <stdexcept>

#include "data/Leader.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "game/GameXml.h"
#include "game/HighScoreTable.h"
#include "screens/ElectionForm.h"
#include "screens/GraphsForm.h"
#include "screens/IntroForm.h"
#include "screens/MainForm.h"
#include "screens/MessageForm.h"
#include "screens/PlatformForm.h"
#include "screens/PollForm.h"
#include "screens/PredictionForm.h"
#include "screens/SelectPlayerForm.h"
#include "screens/SelectScenarioForm.h"
#include "screens/StartForm.h"
#include "screens/StrategicForm.h"
#include "screens/TurnSummaryForm.h"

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

platform::Form* ScreenOpener::CreateStrategicForm(TmainForm& owner, TPoliticalUnit* unit)
{
    if (!owner.game)
        return nullptr;
    auto* overview = new TStrategicForm(owner, &owner);
    overview->listedUnit = unit;
    overview->openConstituency = [this, &owner, overview](TPoliticalUnit* seat, std::vector<TPoliticalUnit*>* rows) {
        if (platform::Form* screen = CreateConstituencyForm(owner, overview, overview->listedUnit, seat, rows)) {
            ShowModal(*screen);
            delete screen;
        }
    };
    return overview;
}

TPoliticalUnit* ScreenOpener::PickBarnstormSeat(TmainForm& owner)
{
    if (!owner.game)
        return nullptr;
    // The seats around the leader's present place.
    TPoliticalUnit* here = nullptr;
    if (TPlayer* player = owner.game->getCurrentPlayer(); player && player->leader)
        here = owner.game->getRootUnit()->FindUnitByName(player->leader->currentUnit);
    platform::Form* screen = CreateStrategicForm(owner, here);
    auto* overview = dynamic_cast<TStrategicForm*>(screen);
    if (!overview) {
        delete screen;
        return nullptr;
    }
    overview->pickerMode = true;
    ShowModal(*overview);
    TPoliticalUnit* seat = overview->pickedSeat;
    delete overview;
    return seat;
}

platform::Form* ScreenOpener::CreateGraphsForm(TmainForm& owner)
{
    return owner.game ? new TgraphsForm(owner, &owner) : nullptr;
}

platform::Form* ScreenOpener::CreatePredictionForm(TmainForm& owner)
{
    return owner.game ? new TPredictionForm(owner, &owner, owner.mapBitmap) : nullptr;
}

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
