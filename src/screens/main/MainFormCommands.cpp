// The main screen's commands that are neither the turn cycle, the map nor the leader's
// activities: the step buttons that open the campaign screens, the primaries view and its party
// switch, the leader's activity bar, help, closing, the keys, and the handlers no control offers.

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "screens/setup/AboutForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainForm.h"
#include "screens/setup/MakerInfo.h"
#include "screens/setup/OptionsForm.h"
#include "screens/main/ScreenOpener.h"
#include "screens/setup/SelectPlayerForm.h"
#include "screens/setup/SelectScenarioForm.h"
#include "screens/setup/StartForm.h"
#include "screens/main/TurnSummaryForm.h"

namespace {

constexpr int MainScreenHelpContext = 400;

// The help context numbers of the program's own windows.
struct HelpContextRow {
    // Each row pairs a type test with its context number; HelpContext returns the first row that
    // matches.
    bool (*is)(const QWidget*);
    int context;
};
template <class Screen>
bool isA(const QWidget* window)
{
    // A dynamic_cast also matches subclasses of Screen.
    return dynamic_cast<const Screen*>(window) != nullptr;
}
const HelpContextRow kHelpContexts[] = {
    {isA<TmainForm>, MainScreenHelpContext}, {isA<TstartForm>, 100},   {isA<TselectScenarioForm>, 200},
    {isA<TselectPlayerForm>, 300},           {isA<TaboutForm>, 500},   {isA<ThighscoresForm>, 1300},
    {isA<ToptionsForm>, 1600},               {isA<TturnSummaryForm>, 2700},
};

}  // namespace

void TmainForm::BindCommands()
{
    // The command is moved into the click handler, so each lambda owns its own copy; a missing
    // button is left unbound.
    const auto bind = [](Control* button, std::function<void()> command) {
        if (button)
            button->OnClick = [command = std::move(command)](Control*) { command(); };
    };
    bind(regionalMomentumButton, [this] { regionalMomentumButtonClick(); });
    bind(spinButton, [this] { spinButtonClick(); });
    bind(researchButton, [this] { researchButtonClick(); });
    bind(themeButton, [this] { themeButtonClick(); });
    bind(platformButton, [this] { platformButtonClick(); });
    bind(endorsersButton, [this] { endorsersButtonClick(); });
    bind(crusadersButton, [this] { crusadersButtonClick(); });
    bind(adsButton, [this] { adsButtonClick(); });
    // The players command is also run by the nomination; only the button marks the step.
    bind(playersButton, [this] {
        MarkStepDone(playersButton);
        PlayersCommand();
    });
    bind(recapButton, [this] { recapButtonClick(); });
    bind(strategyButton, [this] { strategyButtonClick(); });
    bind(fsButton, [this] { fsButtonClick(); });
    bind(PollModeButton, [this] { PollModeButtonClick(); });
    bind(nextPartyButton, [this] { nextPartyButtonClick(); });
    bind(previousPartyButton, [this] { previousPartyButtonClick(); });
    bind(LeaderActivityButton, [this] { LeaderActivityButtonClick(); });
    bind(helpButton, [this] { helpButtonClick(); });
    bind(closeButton, [this] { closeButtonClick(); });
    bind(optionsButton, [this] { optionsButtonClick(); });
    bind(regionFlagButton, [this] { regionFlagButtonClick(); });
    // The graph command receives the button itself as its argument.
    bind(GraphButton, [this] { GraphButtonClick(GraphButton); });
    if (doneButton)
        doneButton->OnClick = [this](Control* sender) { doneButtonClick(sender); };
}

// Shows the screen modally, repaints, then deletes it, so a caller must not touch the screen
// afterwards; a null screen does nothing.
void TmainForm::ShowCommandScreen(platform::Form* screen)
{
    if (!screen)
        return;
    opener_->ShowModal(*screen);
    update();
    platform::Form::DeleteForm(screen);
}

namespace {
// What a command screen may have changed, shown again: the panels and the painted frame.
void refreshPanelsAndScreen(TmainForm& form)
{
    // The flag is raised before RefreshPanels runs, so the refresh that follows sees it set.
    form.panelsDirty = 1;
    form.RefreshPanels();
    form.RedrawScreen();
    form.update();
}
}  // namespace

void TmainForm::regionalMomentumButtonClick()
{
    if (!game)
        return;
    // Each step is marked done before its screen opens, so closing the screen without a change
    // still counts the step.
    MarkStepDone(regionalMomentumButton);
    // Unlike the other step commands, no refresh follows this screen.
    ShowCommandScreen(opener_->CreatePlatformForm(*this, nullptr, selectedUnit, true));
}

void TmainForm::spinButtonClick()
{
    if (!game)
        return;
    MarkStepDone(spinButton);
    ShowCommandScreen(opener_->CreateSpinForm(*this, 0));
    refreshPanelsAndScreen(*this);
}

void TmainForm::researchButtonClick()
{
    if (!game)
        return;
    MarkStepDone(researchButton);
    ShowCommandScreen(opener_->CreateResearchForm(*this, nullptr, game->getRootUnit()));
    refreshPanelsAndScreen(*this);
}

void TmainForm::themeButtonClick()
{
    if (!game)
        return;
    MarkStepDone(themeButton);
    ShowCommandScreen(opener_->CreateThemeForm(*this));
    refreshPanelsAndScreen(*this);
}

void TmainForm::platformButtonClick()
{
    if (!game)
        return;
    MarkStepDone(platformButton);
    ShowCommandScreen(opener_->CreatePlatformForm(*this, nullptr, selectedUnit, false));
    refreshPanelsAndScreen(*this);
}

void TmainForm::endorsersButtonClick()
{
    if (!game)
        return;
    MarkStepDone(endorsersButton);
    ShowCommandScreen(opener_->CreateEndorsersForm(*this));
    refreshPanelsAndScreen(*this);
}

void TmainForm::crusadersButtonClick()
{
    if (!game)
        return;
    MarkStepDone(crusadersButton);
    ShowCommandScreen(opener_->CreateCrusadersForm(*this));
    refreshPanelsAndScreen(*this);
}

void TmainForm::adsButtonClick()
{
    if (!game)
        return;
    MarkStepDone(adsButton);
    ShowCommandScreen(opener_->CreateAdvertisingForm(*this, nullptr, selectedUnit));
    panelsDirty = 1;
    RefreshPanels();
    // The advertising screen also repaints the map, unlike the other step screens.
    RefreshMapAndScreen();
}

void TmainForm::recapButtonClick()
{
    if (!game)
        return;
    MarkStepDone(recapButton);
    ShowCommandScreen(opener_->CreateTurnSummaryForm(*this));
    refreshPanelsAndScreen(*this);
}

void TmainForm::strategyButtonClick()
{
    if (!game)
        return;
    MarkStepDone(strategyButton);
    ShowCommandScreen(opener_->CreateStrategicForm(*this, nullptr));
    // The strategy screen repaints the map before the panels.
    RefreshMap();
    panelsDirty = 1;
    RefreshPanels();
    RedrawScreen();
    update();
}

void TmainForm::fsButtonClick()
{
    if (!game)
        return;
    // Only a selected region below the nation is repainted; no selection, or the nation itself,
    // gives the message instead.
    if (selectedUnit && selectedUnit != game->getRootUnit()) {
        RefreshPanels();
        RefreshMapAndScreen();
    } else {
        opener_->ShowMessage("Select a region by clicking on the main map first.", *this);
    }
}

void TmainForm::PollModeButtonClick()
{
    if (!game)
        return;
    // Toggles the view between 0 and 1 on each click.
    primariesView = primariesView ? 0 : 1;
    const TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
    const auto found = std::find(primaryContests.begin(), primaryContests.end(), leader ? leader->party : nullptr);
    // The shown party is the current leader's when it is in the list, else the first: with
    // contests A, B and C and a leader of party B, the index is 1.
    primaryContestIndex = found == primaryContests.end() ? 0 : static_cast<int>(found - primaryContests.begin());
    // An empty list leaves the index at 0 and no party shown, so indexing is never attempted.
    primaryParty = primaryContests.empty() ? nullptr : primaryContests[static_cast<size_t>(primaryContestIndex)];
    primaryRowOffset = 0;
    panelsDirty = 1;
    RefreshPanels();
    RefreshMapAndScreen();
}

namespace {
// Moves the shown party of the primaries view by step; false when there is no party there.
bool moveShownParty(TmainForm& form, int step)
{
    // Out-of-range moves change nothing: with 3 contests at index 2, a step of +1 gives 3 and
    // returns false.
    const int next = form.primaryContestIndex + step;
    if (next < 0 || next >= static_cast<int>(form.primaryContests.size()))
        return false;
    form.primaryContestIndex = next;
    form.primaryParty = form.primaryContests[static_cast<size_t>(next)];
    // The row offset is reset so the new party's list starts at its top.
    form.primaryRowOffset = 0;
    form.panelsDirty = 1;
    form.RefreshPanels();
    form.RefreshMapAndScreen();
    return true;
}
}  // namespace

void TmainForm::nextPartyButtonClick()
{
    if (game)
        moveShownParty(*this, 1);
}

void TmainForm::previousPartyButtonClick()
{
    if (game)
        moveShownParty(*this, -1);
}

void TmainForm::LeaderActivityButtonClick()
{
    if (!game)
        return;
    paletteForLeader = 1;
    // Mode 1 shows the activity bar; BackButtonClick sets it back to 0.
    activityMode = 1;
    // The activity bar takes the step bar's place.
    ShowStepOrActivityButtons();
    RefreshPanels();
    RedrawScreen();
    update();
}

void TmainForm::helpButtonClick()
{
    ShowHelpTopic("");
}

void TmainForm::closeButtonClick()
{
    close();
}

void TmainForm::regionFlagButtonClick() {}

void TmainForm::showMessageTimerTimer() {}

void TmainForm::graphsButtonClick()
{
    if (!game)
        return;
    ShowCommandScreen(opener_->CreateGraphsForm(*this));
    refreshPanelsAndScreen(*this);
}

void TmainForm::predictionButtonClick()
{
    if (!game)
        return;
    ShowCommandScreen(opener_->CreatePredictionForm(*this));
    refreshPanelsAndScreen(*this);
}

void TmainForm::pollingButtonClick()
{
    if (!game)
        return;
    ShowCommandScreen(opener_->CreatePollForm(*this));
    refreshPanelsAndScreen(*this);
}

namespace {
// The lines in the list picker with cancelling allowed; the choice is not used.
void showUnitList(TmainForm& form, const std::string& title, const StringList& lines)
{
    // The picker lives on the stack and is gone when the modal closes; nothing reads its choice.
    TloadForm picker(form, &form);
    picker.SetUp(title, "no option", &lines, true);
    form.Opener().ShowModal(picker);
}
}  // namespace

void TmainForm::GetPUsButtonClick()
{
    if (!selectedUnit)
        return;
    StringList lines;
    selectedUnit->ListChildrenText(lines);
    showUnitList(*this, "List of PUs", lines);
}

void TmainForm::GetFunPUsButtonClick()
{
    if (!selectedUnit)
        return;
    StringList lines;
    selectedUnit->ListFundamentalUnitsText(lines);
    showUnitList(*this, "List of Fundamental PUs", lines);
}

void TmainForm::lessTargetingPointsButtonClick()
{
    HQ* hq = CurrentHQ();
    if (!hq)
        return;
    // Below 1 there is nothing to give back, so only the message is shown.
    if (hq->GetTargetingCPs() < 1) {
        opener_->ShowMessage("Already using 0 CPs for targeting!", *this);
    } else if (hq->FreeTargetingPoints() >= 10) {
        hq->RefundCommandPoints(1);
        // The refund and the targeting count move together, keeping the spent CPs and the
        // targeting CPs matched.
        hq->AddTargetingCPs(-1);
    } else {
        opener_->ShowMessage("You need to free up some Targeting Points before you can reduce the CPs that you are "
                             "using for Targeting Points.",
                             *this);
    }
    RefreshPanels();
    RedrawScreen();
    update();
}

void TmainForm::moreTargetingPointsButtonClick()
{
    HQ* hq = CurrentHQ();
    if (!hq)
        return;
    // The same check-then-spend pair as a queued activity, with one CP moved into targeting.
    if (hq->CanSpendCommandPoints(1, false) > 0) {
        hq->SpendCommandPoints(1, false);
        hq->AddTargetingCPs(1);
    } else {
        opener_->ShowMessage("No more CPs available!", *this);
    }
    RefreshPanels();
    RedrawScreen();
    update();
}

bool TmainForm::FormKeyPress(int key, const std::string& text)
{
    // Space acts as the done button, with no sender.
    if (key == Qt::Key_Space) {
        doneButtonClick(nullptr);
        return true;
    }
    // Only the lower-case letter: "Q" is no command. One stray key must not lose a campaign, so
    // "q" leaves as the close control does, asking first while a game runs.
    if (text == "q") {
        closeButtonClick();
        return true;
    }
    return false;
}

bool TmainForm::onKeyPress(QKeyEvent& event)
{
    return FormKeyPress(event.key(), event.text().toStdString());
}

int TmainForm::HelpContext(const QWidget* window)
{
    // A null window, or one of no listed type, gets context 0.
    for (const auto& row : kHelpContexts)
        if (window && row.is(window))
            return row.context;
    return 0;
}

void TmainForm::HelpRequested()
{
    FormHelp(QApplication::activeWindow());
}

bool TmainForm::FormHelp(const QWidget* foreground)
{
    // With no foreground window no help is shown, but the event still counts as handled.
    if (foreground)
        ShowHelpTopic(std::to_string(HelpContext(foreground)));
    return true;
}

// The topic is ignored; every request opens the same page.
bool TmainForm::ShowHelpTopic(const std::string&)
{
    // Every topic is an anchor of the one help page, which opens at its top.
    OpenOnlineHelp();
    return true;
}

void TmainForm::OpenOnlineHelp()
{
    // The notice is shown first, then the help page is opened in the default browser.
    opener_->ShowMessage(std::string("You will now go to the latest ") + "online help through your default web-browser.",
                         *this);
    opener_->OpenUrl(maker::PageAddress(maker::HelpPage));
}
