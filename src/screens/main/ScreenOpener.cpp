/*
 * Builds each of the game's screens for the main screen and wires their callbacks, so that a
 * screen opened from another screen is parented to it, shown modally over it and deleted once it
 * closes. Most creators return null while the owner has no game loaded; the intro, start, scenario
 * and player selection, turn summary, options and highscores screens are built regardless. A null
 * parent argument falls back to the owner. The nested callbacks show their screens through this
 * opener's ShowModal, and the class ends with thin wrappers over the file dialogs, message boxes,
 * error reporting and the browser.
 */
#include "screens/main/ScreenOpener.h"

#include <stdexcept>

#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "screens/actions/ActivityForm.h"
#include "screens/actions/AdvertisingForm.h"
#include "screens/analysis/ConstituencyForm.h"
#include "screens/actions/CrusaderForm.h"
#include "screens/night/ElectionForm.h"
#include "screens/actions/EndorsersForm.h"
#include "screens/analysis/GraphsForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/setup/IntroForm.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/actions/OffersForm.h"
#include "screens/setup/OptionsForm.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/actions/PlayersInfoForm.h"
#include "screens/analysis/PolSpectrumForm.h"
#include "screens/analysis/PollForm.h"
#include "screens/analysis/PredictionForm.h"
#include "screens/actions/ResearchForm.h"
#include "screens/actions/SelectFocusForm.h"
#include "screens/setup/SelectPlayerForm.h"
#include "screens/setup/SelectScenarioForm.h"
#include "screens/actions/SpinMeistersForm.h"
#include "screens/setup/StartForm.h"
#include "screens/analysis/StrategicForm.h"
#include "screens/actions/ThemeForm.h"
#include "screens/main/TurnSummaryForm.h"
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
    // The scenario screen holds the player selection screen by reference, so
    // owner.selectPlayerForm must already exist and be a TselectPlayerForm; otherwise this throws
    // instead of returning null.
    auto* playerForm = dynamic_cast<TselectPlayerForm*>(owner.selectPlayerForm);
    if (!playerForm)
        throw std::logic_error("The scenario selection needs the player selection screen.");
    auto* form = new TselectScenarioForm(owner, &owner, *playerForm);
    // The chosen folder becomes the owner's panelPicturePrefix, which CreateElectionForm later
    // hands to the election screen as its third path.
    form->OnPictureFolderChosen = [&owner](const std::string& folder) { owner.panelPicturePrefix = folder; };
    return form;
}

platform::Form* ScreenOpener::CreateSelectPlayerForm(TmainForm& owner)
{
    // The goal text callback passes the goals node by address and leaves the scenario root, which
    // may be null, as it came.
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
    // With a scenarioFolder of "demo" the screen gets "scenarios/demo/map.bmp" and
    // "scenarios/demo/region_images/".
    const std::string folder = "scenarios/" + owner.scenarioFolder;
    return new TelectionForm(owner, &owner, *owner.game,
                             {folder + "/map.bmp", folder + "/region_images/", owner.panelPicturePrefix});
}

platform::Form* ScreenOpener::CreatePlatformForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit,
                                                 bool momentumView)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TplatformForm(owner, parent ? parent : &owner);
    screen->politicalUnit = unit;
    screen->momentumView = momentumView;
    // The spectrum screen is parented to this platform screen; when CreateSpectrumForm gives null
    // (no game) nothing is shown.
    screen->openPoliticalSpectrum = [this, &owner, screen](TIssue* issue, TPoliticalUnitIssues* unitIssues) {
        if (platform::Form* spectrum = CreateSpectrumForm(owner, screen, issue, unitIssues)) {
            ShowModal(*spectrum);
            platform::Form::DeleteForm(spectrum);
        }
    };
    return screen;
}

platform::Form* ScreenOpener::CreatePollForm(TmainForm& owner)
{
    return owner.game ? new TpollForm(owner, &owner) : nullptr;
}

// -- spectrum and constituency screens --

platform::Form* ScreenOpener::CreateSpectrumForm(TmainForm& owner, platform::Form* parent, TIssue* issue,
                                                 TPoliticalUnitIssues* unitIssues)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TPolSpectrumForm(owner, parent ? parent : &owner);
    screen->issue = issue;
    screen->unitIssues = unitIssues;
    return screen;
}

platform::Form* ScreenOpener::CreateConstituencyForm(TmainForm& owner, platform::Form* parent,
                                                     TPoliticalUnit* parentUnit, TPoliticalUnit* unit,
                                                     std::vector<TPoliticalUnit*>* openerUnitList)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TConstituencyForm(owner, parent ? parent : &owner);
    screen->parentUnit = parentUnit;
    screen->unit = unit;
    screen->openerUnitList = openerUnitList;
    // Each screen opened from the seat is shown over it and deleted when it closes.
    auto run = [this](platform::Form* other) {
        if (other) {
            ShowModal(*other);
            platform::Form::DeleteForm(other);
        }
    };
    // Each seat screen is parented to the constituency screen, not to the owner.
    screen->openPlatform = [this, &owner, screen, run](TPoliticalUnit* seat, bool momentumView) {
        run(CreatePlatformForm(owner, screen, seat, momentumView));
    };
    screen->openAdvertising = [this, &owner, screen, run](TPoliticalUnit* seat) {
        run(CreateAdvertisingForm(owner, screen, seat));
    };
    screen->openResearch = [this, &owner, screen, run](TPoliticalUnit* seat) {
        run(CreateResearchForm(owner, screen, seat));
    };
    return screen;
}

// (end of spectrum and constituency screens)

// -- graphs screen, strategic overview and prediction tool --

platform::Form* ScreenOpener::CreateStrategicForm(TmainForm& owner, TPoliticalUnit* unit)
{
    if (!owner.game)
        return nullptr;
    auto* overview = new TStrategicForm(owner, &owner);
    overview->listedUnit = unit;
    // The parent unit is read from the overview's listedUnit when the seat is clicked, so a later
    // change to it is what the constituency screen receives.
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
    // Without a current player or a leader, here stays null and the overview opens with no listed
    // unit.
    if (TPlayer* player = owner.game->getCurrentPlayer(); player && player->leader)
        here = owner.game->getRootUnit()->FindUnitByName(player->leader->currentUnit);
    platform::Form* screen = CreateStrategicForm(owner, here);
    // The cast fails only when CreateStrategicForm returned null, and deleting that null is
    // harmless.
    auto* overview = dynamic_cast<TStrategicForm*>(screen);
    if (!overview) {
        delete screen;
        return nullptr;
    }
    // Picker mode must be set before the modal show; pickedSeat is read before the overview is
    // deleted, since it lives in that object.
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
    // The prediction tool is given the owner's mapBitmap to build its map from.
    return owner.game ? new TPredictionForm(owner, &owner, owner.mapBitmap) : nullptr;
}

// (end of graphs screen, strategic overview and prediction tool)

// -- players and offers screens --

platform::Form* ScreenOpener::CreatePlayersForm(TmainForm& owner)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TplayersInfoForm(owner, &owner);
    // The platform screen shows the main screen's selected unit and chooses its own candidate.
    screen->openPlatform = [this, &owner, screen] {
        if (platform::Form* platformScreen = CreatePlatformForm(owner, screen, owner.selectedUnit, false)) {
            ShowModal(*platformScreen);
            platform::Form::DeleteForm(platformScreen);
        }
    };
    screen->openOffers = [this, &owner, screen] {
        if (platform::Form* offers = CreateOffersForm(owner, screen)) {
            ShowModal(*offers);
            platform::Form::DeleteForm(offers);
        }
    };
    return screen;
}

platform::Form* ScreenOpener::CreateOffersForm(TmainForm& owner, platform::Form* parent)
{
    return owner.game ? new TOffersForm(owner, parent ? parent : &owner) : nullptr;
}

// (end of players and offers screens)

// -- advertising and spin screens --

platform::Form* ScreenOpener::CreateAdvertisingForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TadvertisingForm(owner, parent ? parent : &owner);
    screen->viewedUnit = unit;
    return screen;
}

platform::Form* ScreenOpener::CreateSpinForm(TmainForm& owner, int newsDay)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TspinMeistersForm(owner, &owner);
    screen->newsDayIndex = newsDay;
    return screen;
}

// (end of advertising and spin screens)

// -- endorsers, theme and crusaders screens --

platform::Form* ScreenOpener::CreateEndorsersForm(TmainForm& owner)
{
    return owner.game ? new TendorsersForm(owner, &owner) : nullptr;
}

platform::Form* ScreenOpener::CreateThemeForm(TmainForm& owner)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TthemeForm(owner, &owner);
    // The focus chooser belongs to the theme screen and goes through this opener's modal show.
    screen->chooseFocus = [this, &owner, screen](TIssue* issue, TPlayer* target, const std::string& caption,
                                                 TIssue*& chosenIssue, TPlayer*& chosenTarget) {
        // The chooser lives on the stack and is destroyed when the lambda returns; the chosen
        // issue and target are copied out whatever the result.
        TselectFocusForm chooser(owner, screen);
        chooser.SetFocusContext(issue, target, caption);
        const int result = ShowModal(chooser);
        chosenIssue = chooser.chosenIssue;
        chosenTarget = chooser.chosenTarget;
        // A modal result of -1 or -2 counts as no choice, so the theme screen gets false while
        // still receiving the copied values.
        return result != -1 && result != -2;
    };
    return screen;
}

platform::Form* ScreenOpener::CreateCrusadersForm(TmainForm& owner)
{
    return owner.game ? new TcrusaderForm(owner, &owner) : nullptr;
}

// (end of endorsers, theme and crusaders screens)

// -- research screen and activity palette --

platform::Form* ScreenOpener::CreateResearchForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit)
{
    if (!owner.game)
        return nullptr;
    auto* screen = new TresearchForm(owner, parent ? parent : &owner);
    screen->viewedUnit = unit;
    return screen;
}

ActivityPalette* ScreenOpener::CreateActivityPalette(TmainForm& owner)
{
    if (!owner.game)
        return nullptr;
    auto* palette = new ActivityPalette(&owner);
    // The map is recoloured first, then the screen is redrawn from it, then the window is updated.
    palette->refreshMainScreen = [&owner] {
        owner.RefreshMap();
        owner.RedrawScreen();
        owner.update();
    };
    // The palette's choice goes straight into the owner's selectedUnit, which the players screen's
    // platform callback later reads.
    palette->selectMainUnit = [&owner](TPoliticalUnit* unit) { owner.selectedUnit = unit; };
    palette->showMessage = [this, &owner](const std::string& text) { ShowMessage(text, owner); };
    palette->chooseFromList = [&owner](const std::string& title, const std::string& prompt, const StringList& items) {
        TloadForm picker(owner, &owner);
        picker.SetUp(title, prompt, &items, true);
        // This picker is shown with its own showModal rather than through ShowModal; a result of 2
        // becomes -1, any other gives the selected index.
        return picker.showModal() == 2 ? -1 : picker.SelectedIndex();
    };
    return palette;
}

// (end of research screen and activity palette)

// -- game menu, files and help --

platform::Form* ScreenOpener::CreateOptionsForm(TmainForm& owner)
{
    // The owner is passed twice, once as the game's owner and once as the settings holder, plus
    // its address as parent.
    return new ToptionsForm(owner, owner, &owner);
}

platform::Form* ScreenOpener::CreateHighscoresForm(TmainForm& owner)
{
    return new ThighscoresForm(owner, &owner);
}

std::string ScreenOpener::ChooseFileToLoad(const std::string& title, const std::string& filter, const std::string& folder)
{
    // A cancelled dialog yields an empty string, so callers test for empty rather than for a
    // missing value.
    return platform::GetOpenFileName(title, filter, folder).value_or("");
}

std::string ScreenOpener::ChooseFileToSave(const std::string& title, const std::string& filter, const std::string& file)
{
    // As with loading, an empty string means the save dialog was cancelled.
    return platform::GetSaveFileName(title, filter, file).value_or("");
}

void ScreenOpener::ShowSystemMessage(const std::string& caption, const std::string& text)
{
    // System messages go to the internal error reporter, not to the game's message box.
    ReportInternalError(caption, text);
}

void ScreenOpener::OpenUrl(const std::string& url)
{
    OpenUrlInBrowser(url);
}

// (end of game menu, files and help)

int ScreenOpener::ShowModal(platform::Form& screen)
{
    // Returns the screen's own modal result unchanged; every nested screen above except the list
    // picker is shown through here.
    return screen.showModal();
}

void ScreenOpener::ShowMessage(const std::string& text, TmainForm& owner)
{
    // The message box is placed over the owner.
    ShowMessageBox(text, &owner);
}

void ScreenOpener::ShowMessageAt(const std::string& text, TmainForm& owner, int top)
{
    MessageBoxPosition position;
    // Only the top is set; the other position fields keep their defaults.
    position.top = top;
    ShowMessageBox(text, &owner, position);
}

bool ScreenOpener::AskYesNo(const std::string& text, TmainForm& owner)
{
    // The global scope qualifier calls the free AskYesNo rather than this member, which would
    // otherwise call itself.
    return ::AskYesNo(text, &owner);
}
