// The turn cycle of the main screen: ending a human turn, the hand-over to the next human at this
// screen, the processing of the turn behind the wait window, election day, and the screens and
// questions that open the next turn, with the countdown of a timed game.

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/events/Interviewer.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "game/GameXml.h"
#include "platform/BusyInput.h"
#include "platform/drawing/BitmapConvert.h"
#include "platform/Form.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/main/ScreenOpener.h"
#include "util/Bitmap.h"

namespace {

std::string ProfileWord(int level)
{
    switch (level) {
    case 0:
        return "Low";
    case 1:
        return "Medium";
    case 2:
        return "High";
    default:
        return "";
    }
}

std::string CriticalityWord(int level)
{
    switch (level) {
    case 1:
        return "Easy";
    case 2:
        return "Medium";
    case 3:
        return "Hard";
    default:
        return "";
    }
}

}  // namespace

platform::Timer& TmainForm::TurnTimer()
{
    if (!turnTimer) {
        turnTimer = std::make_shared<platform::Timer>();
        turnTimer->SetEnabled(false);
        turnTimer->SetInterval(1000);
        turnTimer->OnTimer = [this] { TurnTimerTimer(); };
    }
    return *turnTimer;
}

void TmainForm::doneButtonClick(Control* sender)
{
    if (!game)
        return;
    // The flag covers the whole hand-over, with its modal screens: a queued end of a timed turn
    // arriving meanwhile must not end a second turn. A lost primary ends the turn again from
    // inside, so the flag is put back as it was.
    struct Restore {
        bool& flag;
        bool previous;
        ~Restore() { flag = previous; }
    } restore{endingTurn, endingTurn};
    endingTurn = true;
    // Keys and clicks made while the turn is processed are not kept for the next turn's screens.
    platform::BusyInput busy;

    selectedUnit = game->getRootUnit();
    if (sender)
        MarkStepDone(sender);
    RedrawScreen();
    paintNow();

    TurnTimer().SetEnabled(false);
    CloseActivityWindow();

    if (!IsAnyHumanPlaying()) {
        DeleteGame();
        RunStartScreen();
        return;
    }

    if (game->anyHumanActive(currentPlayer)) {
        nextPlayerShape->ShowHint = false;
    } else {
        if (game->countHumans() > 1)
            nextPlayerShape->ShowHint = false;
        ShowWaitMessage("Processing turn ...");
    }
    RedrawScreen();
    paintNow();

    if (autoSaveOn)
        AutoSave();

    // The days are processed when the hand-over wraps round to the first human again.
    const int seatBefore = game->getHotSeatIndex();
    game->nextPlayer();
    const bool turnProcessed = game->getHotSeatIndex() <= seatBefore;
    if (!game->getCurrentPlayer()) {
        // Nobody is left to play at this screen.
        CloseWaitMessage();
        nextPlayerShape->ShowHint = true;
        DeleteGame();
        RunStartScreen();
        return;
    }

    if (game->switches.primaries) {
        TPlayer* next = game->getCurrentPlayer();
        primaryParty = next->leader ? next->leader->party : nullptr;
        primaryContestIndex = 0;
        for (size_t i = 0; i < primaryContests.size(); ++i)
            if (primaryContests[i] == primaryParty)
                primaryContestIndex = static_cast<int>(i);
        primaryRowOffset = 0;
    }

    CloseWaitMessage();
    paintNow();

    if (closing) {
        RunStartScreen();
        return;
    }

    if (turnProcessed && !game->getLastTurnError().empty()) {
        turnStoppedPartWay = true;
        if (ReportStoppedTurn()) {
            nextPlayerShape->ShowHint = true;
            return;
        }
    }

    ShowHotSeatPrompt();
    nextPlayerShape->ShowHint = true;

    if (CheckElectionDay())
        return;

    if (!game->switches.primaries && primariesView)
        primaryRowOffset = 0;
    primariesView = 0;

    // The queue of the player whose turn starts now: a hot seat's pop-ups reach their owner.
    currentPlayer = game->getCurrentPlayer();
    ShowQueuedMessages();
    EnterMainScreen();

    if (!HandlePrimariesOutcome())
        return;
    if (!game)
        return;

    BuildPrimaryContestList();
    panelsDirty = 1;
    RefreshPanels();
    ShowNewEndorsersNote();
    StartPlayerTurn();
    StartTurnTimer();
    raise();
    activateWindow();
}

bool TmainForm::ReportStoppedTurn()
{
    const std::string failure = "The turn stopped part-way and was not completed (" + game->getLastTurnError() +
                                "). The game can go on from where it stopped, but it will not be autosaved any more, "
                                "so that your last good save is kept.";
    std::error_code error;
    if (lastGoodSave.empty() || !std::filesystem::exists(lastGoodSave, error)) {
        opener_->ShowMessage(failure, *this);
        return false;
    }
    const std::string name = std::filesystem::path(lastGoodSave).filename().string();
    if (!opener_->AskYesNo(failure + " Do you want to load the last good save, \"" + name + "\", now?", *this))
        return false;
    return LoadGameFile(lastGoodSave);
}

void TmainForm::EnterMainScreen()
{
    recordPending("EnterMainScreen");
    if (!game)
        return;
    if (doneButton && !doneButton->OnClick)
        doneButton->OnClick = [this](Control* sender) { doneButtonClick(sender); };
    ShowScenarioTitle();
    currentPlayer = game->getCurrentPlayer();
    ForgetHover();

    if (currentPlayer) {
        // The engine draws on its own pictures; each is sized first, then handed to the control.
        const auto& sizes = currentPlayer->pictureSizes;
        ::Bitmap icon(sizes[4], sizes[5]);
        game->drawPlayerGraphicSimple(2, currentPlayer, icon, 0, 0, false);
        platform::FromUtilBitmap(pIconImage->Picture, icon);
        ::Bitmap portrait(portraitImage->Width, portraitImage->Height);
        game->drawPlayerGraphicSimple(1, currentPlayer, portrait, 0, 0, false);
        platform::FromUtilBitmap(portraitImage->Picture, portrait);
    }

    activityMode = 0;
    for (int i = 0; i < stepChecks.Count(); ++i)
        if (auto* button = static_cast<Control*>(stepChecks.GetTag(i)))
            button->ShowHint = false;
    for (int i = 0; i < activityChecks.Count(); ++i)
        if (auto* button = static_cast<Control*>(activityChecks.GetTag(i)))
            button->ShowHint = true;
    ClearStepChecks();
    panelsDirty = 1;
    RefreshPanels();

    // As if the user had clicked the candidate's home unit, then outside every unit (the nation);
    // these clicks only select, so a loaded game whose home region was selected opens nothing.
    TPoliticalUnit* root = game->getRootUnit();
    const TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
    TPoliticalUnit* home = root && leader ? root->FindChildByName(leader->homeUnit) : nullptr;
    const TPoliticalUnitDescription* outline = home ? home->GetDescription() : nullptr;
    if (outline && outline->GetPointCount() > 0) {
        const TIntPoint point = outline->GetPoint(0);
        MapClick(point.x, point.y, false);
    }
    MapClick(0, 0, false);

    RedrawScreen();
    paintNow();
    // The main screen stays up, but what it shows now is new to the player.
    StartInputGrace();
}

void TmainForm::StartPlayerTurn()
{
    recordPending("StartPlayerTurn");
    if (!game || !currentPlayer)
        return;

    // Spin opens on the first news day that has stories.
    for (int day = 0; day < game->getNewsDayCount(); ++day) {
        const TNewsBox* box = game->getNewsDay(day);
        if (box && box->GetCount() > 0) {
            if (platform::Form* spin = Opener().CreateSpinForm(*this, day)) {
                Opener().ShowModal(*spin);
                platform::Form::DeleteForm(spin);
            }
            break;
        }
    }

    const bool firstDay = game->getCurrentDate() == game->dates.start;
    if (firstDay && !game->switches.primaries)
        OfferPublicFunding(game->getPlayer(game->getHotSeatIndex()));

    if (firstDay && currentPlayer->leader) {
        const TLeader& leader = *currentPlayer->leader;
        const std::string partyName = leader.party ? leader.party->name : "";
        StringList& lines = currentPlayer->turnMessages;
        for (const std::string& line : StringList{
                 leader.title + " " + leader.firstName + " " + leader.lastName + ", leader of the " + partyName +
                     " Party, welcome to the election.",
                 "",
                 "Your party goal is: " + GetPartyGoalText(currentPlayer) + ".",
                 "",
                 "This screen is where you will receive daily updates on what is happening in the campaign.",
                 "",
                 "",
                 "Take it to 'em, " + game->politicalNames.position + "-To-Be!",
                 "",
                 "For help at any time, press the F1 key or click the ? button on the top-left of the main screen.",
                 "",
                 "Important actions for the first turn:",
                 "",
                 "1. Strategy: Start Polling several districts you might want to Target.",
                 "2. Player Info: Platform: Decide on several issues to focus on, based on their profiles and your "
                 "platform advantage. Then go to Theme: set your theme issues."})
            lines.push_back(line);
    }

    if (platform::Form* summary = Opener().CreateTurnSummaryForm(*this)) {
        Opener().ShowModal(*summary);
        update();
        platform::Form::DeleteForm(summary);
    }
    if (!game || !currentPlayer)
        return;

    AnswerCoalitionOffers();
    ShowOfferResults();
    AnswerOffers();

    if (currentPlayer->interviewOffered) {
        const TInterviewer* interviewer = currentPlayer->GetInterviewer();
        const std::string name = interviewer ? interviewer->getName() : "";
        const std::string criticality = interviewer ? CriticalityWord(interviewer->getContentiousness()) : "";
        const std::string profile = interviewer ? ProfileWord(interviewer->getVisibility()) : "";
        currentPlayer->interviewAnswered =
            Opener().AskYesNo("You have been offered an interview with " + name + "." + " Criticality: " + criticality +
                                  "." + " Profile: " + profile + "." + " Chance of Success: " +
                                  std::to_string(currentPlayer->interviewChance) + "." + " Accept?",
                              *this);
    }

    if (game->isAdBanStartDay()) {
        if (game->advertising.banDaysBeforeElection == -2)
            Opener().ShowMessage("Note: government regulations forbid ads from being run in the campaign.", *this);
        else
            Opener().ShowMessage("Note: government regulations forbid ads from being run from this point on in the "
                                 "campaign. Any ads sets to run will be turned off.",
                                 *this);
    }

    panelsDirty = 1;
    RefreshPanels();
    RedrawScreen();
    paintNow();
    // The turn is the player's once its first screens have closed: a key still being pressed for
    // them (a burst of spaces, a click and spaces at once) must not end it unseen.
    StartInputGrace();
}

bool TmainForm::CheckElectionDay()
{
    if (!game || game->getCurrentDate() < game->dates.election + 1)
        return false;
    if (platform::Form* night = Opener().CreateElectionForm(*this)) {
        Opener().ShowModal(*night);
        platform::Form::DeleteForm(night);
    }
    DeleteGame();
    RunStartScreen();
    return true;
}

void TmainForm::ShowQueuedMessages()
{
    if (!currentPlayer)
        return;
    // Copied first: a message box's event loop may reach the game.
    const StringList queue = currentPlayer->messages;
    for (const std::string& text : queue)
        Opener().ShowMessage(text, *this);
    if (currentPlayer)
        currentPlayer->ClearMessages();
}

void TmainForm::ShowNewEndorsersNote()
{
    if (!game || !game->newEndorsers)
        return;
    // Below the map, but never hanging past the main screen's bottom edge.
    const int belowMap = Top() + mapImage->Top + mapImage->Height + (frameGeometry().height() - ClientHeight()) + 8;
    const int top = std::min(belowMap, Top() + frameGeometry().height() - TmessageForm::FormHeight);
    Opener().ShowMessageAt("New endorsers available. See Turn Summary for details.", *this, top);
    if (game)
        game->newEndorsers = false;
}

bool TmainForm::IsAnyHumanPlaying() const
{
    if (!game)
        return false;
    const TPlayer* current = game->getCurrentPlayer();
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        const TPlayer* player = game->getPlayer(i);
        if (!player || player->withdrawn)
            continue;
        if (player->type == 0 && (player == current || !player->remote))
            return true;
        if (player->type != 0 && player->handOverMark)
            return true;
    }
    return false;
}

// Every hand-over between two people at this screen waits for the next one over the curtain, not
// only the one after the turn's processing: otherwise the player who has just finished sees the
// next player's start-of-turn screens, and the next one sits down to the other's board.
void TmainForm::ShowHotSeatPrompt()
{
    TPlayer* player = game ? game->getCurrentPlayer() : nullptr;
    if (!player || !game->moreThanOneHuman())
        return;
    Opener().ShowMessage("Click 'OK' for " + (player->leader ? player->leader->lastName : std::string()) + "'s turn", *this);
}

void TmainForm::CloseActivityWindow()
{
    if (!activityForm)
        return;
    activityForm->close();
    platform::Form::DeleteForm(activityForm);
    activityForm = nullptr;
}

void TmainForm::StartTurnTimer()
{
    recordPending("StartTurnTimer");
    ++turnSerial;
    if (timedGame) {
        secondsLeft = secondsPerTurn;
        TimeRemainingLabel->SetCaption("Time remaining : " + FormatMinutesSeconds(secondsLeft));
        TurnTimer().SetEnabled(true);
    } else {
        TurnTimer().SetEnabled(false);
    }
}

void TmainForm::TurnTimerTimer()
{
    if (closing)
        return;
    if (secondsLeft > 0) {
        --secondsLeft;
        TimeRemainingLabel->SetCaption("Time remaining : " + FormatMinutesSeconds(secondsLeft));
        RedrawScreen();
        update(TimeRemainingLabel->Left, TimeRemainingLabel->Top, TimeRemainingLabel->Width, TimeRemainingLabel->Height);
        return;
    }
    CheckNoSubScreenOpen();
    if (!noSubScreenOpen)
        return;
    platform::PlaySoundFile("sounds/mouse_click.wav", 0, soundOn != 0);
    TurnTimer().SetEnabled(false);
    // The end of the turn runs whole hand-overs in nested loops; it must not run inside this
    // tick, so it goes to the event loop and checks there that it still belongs to this turn.
    const TGameXml* queuedGame = game.get();
    const int queuedTurn = turnSerial;
    QTimer::singleShot(0, this, [this, queuedGame, queuedTurn] {
        if (game && game.get() == queuedGame && turnSerial == queuedTurn && !closing && !endingTurn)
            doneButtonClick(nullptr);
    });
}

void TmainForm::CheckNoSubScreenOpen()
{
    noSubScreenOpen = platform::Form::VisibleOwnedForms(this, activityForm).empty() ? 1 : 0;
}
