// The main screen's turn cycle on the fixture scenario "mini": the hand-over between humans at
// one screen, the processing of the turn, election day, the screens and questions that open a
// turn, and the countdown of a timed turn.

#include <QCoreApplication>
#include <QKeyEvent>
#include <stdexcept>

#include "data/campaign/Crusader.h"
#include "data/events/Interviewer.h"
#include "data/events/News.h"
#include "platform/Timer.h"
#include "screens/main/MainFormFixture.h"

namespace {

// The recording opener, also logging the screens of a turn and the placed message boxes.
class TurnOpener : public RecordingOpener {
public:
    platform::Form* CreateSpinForm(TmainForm& owner, int newsDay) override
    {
        return new ScriptedScreen(&owner, [this, newsDay] {
            log.push_back("spin " + std::to_string(newsDay));
            return 1;
        });
    }
    platform::Form* CreateTurnSummaryForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [this] {
            log.push_back("summary");
            return 1;
        });
    }
    platform::Form* CreateElectionForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [this] {
            log.push_back("election");
            return 1;
        });
    }
    void ShowMessageAt(const std::string& text, TmainForm&, int top) override
    {
        messages.push_back(text);
        tops.push_back(top);
    }
    // The messages shown while the curtain hides the board are also kept apart.
    void ShowMessage(const std::string& text, TmainForm& owner) override
    {
        RecordingOpener::ShowMessage(text, owner);
        if (owner.nextPlayerShape && !owner.nextPlayerShape->Hidden()) {
            curtained.push_back(text);
            curtainedLooks.push_back(owner.backBuffer.Image().copy());
            curtainedFooters.push_back(owner.displayHelpLabel->Caption());
        }
    }
    std::vector<int> tops;
    StringList curtained;
    // What the main screen showed behind each of those messages: its painting and its footer.
    std::vector<QImage> curtainedLooks;
    StringList curtainedFooters;
};

int countOf(const StringList& list, const std::string& text)
{
    return static_cast<int>(std::count(list.begin(), list.end(), text));
}

class MainFormTurnTest : public ::testing::Test {
protected:
    MainFormTurnTest() { platform::SetDesktopSizeOverride(QSize(1024, 768)); }
    ~MainFormTurnTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // A main screen in a new game on the fixture scenario; `prepare` edits the documents first.
    std::unique_ptr<TmainForm> formInGame(std::function<void(TScenarioData&)> prepare = nullptr)
    {
        auto recorder = std::make_unique<TurnOpener>();
        opener = recorder.get();
        if (prepare)
            opener->setup = [prepare](TmainForm& owner, int) {
                SetUpDefaultScenario(owner);
                prepare(*owner.scenarioData);
            };
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        opener->startResults = {1};
        form->FormShow();
        return form;
    }

    // Watches one end of turn: what the wait window and the curtain show while the turn is
    // processed (empty when it is not processed).
    struct TurnWatch {
        StringList waitLines;
        bool processed = false;
        bool curtainShown = false;
    };
    TurnWatch endTurn(TmainForm& form)
    {
        TurnWatch watch;
        form.game->setTurnStepObserver([&](const char*, const char*) {
            if (!watch.processed) {
                watch.processed = true;
                if (form.waitForm)
                    watch.waitLines = form.waitForm->Lines();
                watch.curtainShown = !form.nextPlayerShape->Hidden();
            }
            return true;
        });
        form.doneButtonClick(form.doneButton);
        if (form.game)
            form.game->setTurnStepObserver(nullptr);
        return watch;
    }

    // The public funding questions asked so far (the fixture's parties have a block grant).
    int fundingAsked() const
    {
        int count = 0;
        for (const auto& question : opener->questions)
            count += question.find("do you want to accept the federal block grant") != std::string::npos;
        return count;
    }

    ProgramFolder folder;
    TurnOpener* opener = nullptr;
};

std::string joined(const StringList& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + " ";
    return text;
}

}  // namespace

TEST(FormatMinutesSeconds, WritesMinutesAndSecondsWithTwoDigitsAtLeast)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {125, "02:05"}, {36000, "600:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST_F(MainFormTurnTest, OneHumanSeesTheProcessingEveryTurnWithoutPromptOrCurtain)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    const double start = form->game->getCurrentDate();
    for (int turn = 0; turn < 2; ++turn) {
        opener->messages.clear();
        const TurnWatch watch = endTurn(*form);
        ASSERT_TRUE(form->game);
        EXPECT_TRUE(watch.processed) << turn;
        EXPECT_NE(joined(watch.waitLines).find("Processing turn ..."), std::string::npos) << turn;
        EXPECT_FALSE(watch.curtainShown) << turn;
        EXPECT_TRUE(form->nextPlayerShape->Hidden());
        for (const auto& text : opener->messages)
            EXPECT_EQ(text.find("Click 'OK' for"), std::string::npos) << text;
    }
    EXPECT_GT(form->game->getCurrentDate(), start);
    EXPECT_EQ(form->selectedUnit, form->game->getRootUnit());
    EXPECT_EQ(form->waitForm, nullptr);
    EXPECT_EQ(countOf(opener->log, "summary"), 3);  // the first turn and the two after it
}

// Each hand-over waits for the next player over the curtain, the first one within a turn too.
TEST_F(MainFormTurnTest, TwoHumansAtOneScreenHandOverWithTheCurtainThenTheProcessingAndThePrompt)
{
    auto form = formInGame();
    ASSERT_GE(form->game->getPlayerCount(), 2);
    TPlayer* first = form->game->getPlayer(0);
    TPlayer* second = form->game->getPlayer(1);
    second->type = 0;
    ASSERT_EQ(form->game->getCurrentPlayer(), first);
    second->messages = {"for the second"};
    first->messages = {"for the first"};

    opener->messages.clear();
    TurnWatch watch = endTurn(*form);
    EXPECT_FALSE(watch.processed);
    EXPECT_EQ(form->game->getCurrentPlayer(), second);
    EXPECT_EQ(form->currentPlayer, second);
    EXPECT_TRUE(form->nextPlayerShape->Hidden());  // shown during the hand-over, hidden after it
    const std::string secondPrompt = "Click 'OK' for " + second->leader->lastName + "'s turn";
    EXPECT_EQ(opener->curtained, StringList{secondPrompt});
    // The second player's pop-ups reach the second player.
    ASSERT_GE(opener->messages.size(), 2u);
    EXPECT_EQ(opener->messages[0], secondPrompt);
    EXPECT_EQ(opener->messages[1], "for the second");
    EXPECT_FALSE(contains(opener->messages, "for the first"));
    EXPECT_TRUE(second->messages.empty());
    EXPECT_EQ(first->messages, (StringList{"for the first"}));

    opener->messages.clear();
    opener->curtained.clear();
    watch = endTurn(*form);
    EXPECT_TRUE(watch.processed);
    EXPECT_TRUE(watch.curtainShown);
    EXPECT_NE(joined(watch.waitLines).find("Processing turn ..."), std::string::npos);
    EXPECT_EQ(form->game->getCurrentPlayer(), first);
    ASSERT_GE(opener->messages.size(), 2u);
    EXPECT_EQ(opener->messages[0], "Click 'OK' for " + first->leader->lastName + "'s turn");
    EXPECT_EQ(opener->curtained, StringList{opener->messages[0]});
    EXPECT_TRUE(contains(opener->messages, "for the first"));
    EXPECT_TRUE(first->messages.empty());
}

// Behind the prompt nothing tells of the player who has just finished: the region's flag and the
// party icon over the curtain are not drawn, no badge or step done shows under it, and the footer
// holds none of that player's morale.
TEST_F(MainFormTurnTest, TheHandOverShowsNothingOfTheOutgoingPlayer)
{
    auto form = formInGame();
    ASSERT_GE(form->game->getPlayerCount(), 2);
    TPlayer* first = form->game->getPlayer(0);
    form->game->getPlayer(1)->type = 0;
    first->GetHQ()->morale = 2;
    first->GetHQ()->GetCrusaders()->StartCrusader("Crusader 1", 2, 14, 3);
    form->panelsDirty = 1;
    form->RefreshPanels();
    form->RedrawScreen();
    ASSERT_NE(form->moraleLabel->Caption(), "");
    ASSERT_GT(form->regionPicture.Width(), 0);
    ASSERT_GT(form->pIconImage->Picture.Width(), 0);

    endTurn(*form);
    ASSERT_EQ(opener->curtainedLooks.size(), 1u);
    const QImage& look = opener->curtainedLooks[0];
    // Each place shows only what lies under it: the curtain's fill, the title band's colour.
    auto plain = [&look](const Control& place, TColor expected) {
        int other = 0;
        for (int y = place.Top; y < place.Top + place.Height; ++y)
            for (int x = place.Left; x < place.Left + place.Width; ++x)
                other += FromQRgb(look.pixel(x, y)) != expected;
        return other;
    };
    EXPECT_EQ(plain(*form->regionFlagButton, form->nextPlayerShape->Brush.color), 0);
    const Control& icon = *form->pIconImage;
    EXPECT_EQ(plain(icon, FromQRgb(look.pixel(icon.Left - 4, icon.Top + icon.Height / 2))), 0);
    EXPECT_EQ(opener->curtainedFooters[0].find("Morale"), std::string::npos) << opener->curtainedFooters[0];
    // Between the curtain and the crusaders' button, where its badge would be: no light text.
    const Control& crusaders = *form->crusadersButton;
    int badge = 0;
    for (int y = form->nextPlayerShape->Top + form->nextPlayerShape->Height; y < crusaders.Top; ++y)
        for (int x = crusaders.Left; x < crusaders.Left + crusaders.Width; ++x)
            badge += qGray(look.pixel(x, y)) > 128;
    EXPECT_EQ(badge, 0);
    // The strip's line, with the step Done ended marked on it: all of it unmarked.
    const int lineY = form->recapButton->Top + form->recapButton->Height / 2 - 1;
    int marked = 0;
    for (int x = form->mapImage->Left; x < form->doneButton->Left; ++x)
        marked += FromQRgb(look.pixel(x, lineY)) == 0x00FFFFu;
    EXPECT_EQ(marked, 0);
}

TEST_F(MainFormTurnTest, ARemoteHumanIsSkipped)
{
    auto form = formInGame();
    TPlayer* second = form->game->getPlayer(1);
    second->type = 0;
    second->remote = true;
    const TurnWatch watch = endTurn(*form);
    EXPECT_TRUE(watch.processed);
    EXPECT_EQ(form->game->getCurrentPlayer(), form->game->getPlayer(0));
    for (const auto& text : opener->messages)
        EXPECT_EQ(text.find("Click 'OK' for"), std::string::npos) << text;
}

TEST_F(MainFormTurnTest, WithNoHumanLeftTheGameGoesAndTheStartScreenIsAskedFor)
{
    auto form = formInGame();
    form->game->getPlayer(0)->withdrawn = true;
    opener->log.clear();
    form->doneButtonClick(nullptr);
    EXPECT_EQ(form->game, nullptr);
    EXPECT_EQ(form->currentPlayer, nullptr);
    EXPECT_TRUE(contains(opener->log, "start forms"));
}

TEST_F(MainFormTurnTest, AComputerPlayerAboutToBeTakenOverKeepsTheGameGoing)
{
    auto form = formInGame();
    form->game->getPlayer(1)->handOverMark = true;
    form->game->getPlayer(0)->withdrawn = true;
    EXPECT_TRUE(form->IsAnyHumanPlaying());
    form->game->getPlayer(1)->handOverMark = false;
    EXPECT_FALSE(form->IsAnyHumanPlaying());
}

TEST_F(MainFormTurnTest, TheFirstDayWelcomesThePlayerOnceAndOffersFundingWithoutPrimaries)
{
    auto form = formInGame();
    TPlayer* player = form->currentPlayer;
    const TLeader& leader = *player->leader;
    const StringList expected = {
        leader.title + " " + leader.firstName + " " + leader.lastName + ", leader of the " + leader.party->name +
            " Party, welcome to the election.",
        "",
        "Your party goal is: " + form->GetPartyGoalText(player) + ".",
        "",
        "This screen is where you will receive daily updates on what is happening in the campaign.",
        "",
        "",
        "Take it to 'em, " + form->game->politicalNames.position + "-To-Be!",
        "",
        "For help at any time, press the F1 key or click the ? button on the top-left of the main screen.",
        "",
        "Important actions for the first turn:",
        "",
        "1. Strategy: Start Polling several districts you might want to Target.",
        "2. Player Info: Platform: Decide on several issues to focus on, based on their profiles and your platform "
        "advantage. Then go to Theme: set your theme issues."};
    ASSERT_GE(player->turnMessages.size(), expected.size());
    EXPECT_EQ(StringList(player->turnMessages.end() - static_cast<long>(expected.size()), player->turnMessages.end()),
              expected);
    EXPECT_EQ(fundingAsked(), 1);

    const std::string welcome = expected[7];
    endTurn(*form);
    ASSERT_TRUE(form->game);
    EXPECT_LE(countOf(form->currentPlayer->turnMessages, welcome), 1);
    EXPECT_EQ(fundingAsked(), 1);
}

TEST_F(MainFormTurnTest, WithPrimariesNoFundingIsOfferedOnTheFirstDay)
{
    auto form = formInGame();
    opener->questions.clear();
    form->game->switches.primaries = true;
    form->StartPlayerTurn();
    EXPECT_EQ(fundingAsked(), 0);
    form->game->switches.primaries = false;
    form->StartPlayerTurn();
    EXPECT_EQ(fundingAsked(), 1);
}

TEST_F(MainFormTurnTest, SpinOpensOnTheFirstNewsDayWithStories)
{
    auto form = formInGame();
    for (int turn = 0; turn < 3; ++turn) {
        opener->log.clear();
        endTurn(*form);
        ASSERT_TRUE(form->game);
        int firstWithStories = -1;
        for (int day = 0; day < form->game->getNewsDayCount() && firstWithStories < 0; ++day)
            if (form->game->getNewsDay(day)->GetCount() > 0)
                firstWithStories = day;
        StringList spins;
        for (const auto& entry : opener->log)
            if (entry.rfind("spin ", 0) == 0)
                spins.push_back(entry);
        if (firstWithStories < 0)
            EXPECT_TRUE(spins.empty()) << turn;
        else
            EXPECT_EQ(spins, (StringList{"spin " + std::to_string(firstWithStories)})) << turn;
    }
}

TEST_F(MainFormTurnTest, TheInterviewQuestionNamesItsWordsAndTheAnswerSetsTheFlag)
{
    auto form = formInGame();
    TPlayer* player = form->currentPlayer;
    form->game->dates.current = form->game->dates.start + 1;  // no funding question
    TInterviewer interviewer;
    interviewer.SetName("Dana Reed");
    player->SetInterviewer(&interviewer);
    player->interviewOffered = true;
    player->interviewChance = 63;
    const struct {
        int criticality;
        int profile;
        const char* words;
        bool yes;
    } cases[] = {
        {1, 0, " Criticality: Easy. Profile: Low.", true},
        {2, 1, " Criticality: Medium. Profile: Medium.", false},
        {3, 2, " Criticality: Hard. Profile: High.", true},
        {0, 3, " Criticality: . Profile: .", false},
        {4, -1, " Criticality: . Profile: .", true},
    };
    for (const auto& c : cases) {
        interviewer.SetContentiousness(c.criticality);
        interviewer.SetVisibility(c.profile);
        opener->questions.clear();
        opener->answerYes = c.yes;
        player->interviewAnswered = !c.yes;
        form->StartPlayerTurn();
        ASSERT_EQ(opener->questions.size(), 1u);
        EXPECT_EQ(opener->questions[0], std::string("You have been offered an interview with Dana Reed.") + c.words +
                                            " Chance of Success: 63. Accept?");
        EXPECT_EQ(player->interviewAnswered, c.yes);
    }
    player->interviewOffered = false;
    opener->questions.clear();
    form->StartPlayerTurn();
    EXPECT_TRUE(opener->questions.empty());
    player->SetInterviewer(nullptr);
}

TEST_F(MainFormTurnTest, TheAdBanNotesComeOnTheBansFirstDayOnly)
{
    auto form = formInGame();
    TGameXml& game = *form->game;
    const std::string fromStart = "Note: government regulations forbid ads from being run in the campaign.";
    const std::string fromNow = "Note: government regulations forbid ads from being run from this point on in the "
                                "campaign. Any ads sets to run will be turned off.";
    const struct {
        int banDays;
        double date;
        std::string message;
    } cases[] = {
        {-2, game.dates.start, fromStart},
        {-2, game.dates.start + 1, ""},
        {5, game.dates.election - 5, fromNow},
        {5, game.dates.election - 4, ""},
        {-1, game.dates.start, ""},
    };
    for (const auto& c : cases) {
        game.advertising.banDaysBeforeElection = c.banDays;
        game.dates.current = c.date;
        opener->messages.clear();
        form->StartPlayerTurn();
        const bool fromStartShown = contains(opener->messages, fromStart);
        const bool fromNowShown = contains(opener->messages, fromNow);
        EXPECT_EQ(fromStartShown, c.message == fromStart) << c.banDays << " " << c.date;
        EXPECT_EQ(fromNowShown, c.message == fromNow) << c.banDays << " " << c.date;
    }
}

TEST_F(MainFormTurnTest, ElectionNightRunsOnceTheDayAfterElectionDayAndTheStartScreenReturns)
{
    auto form = formInGame();
    form->game->dates.current = form->game->dates.election;
    EXPECT_FALSE(form->CheckElectionDay());
    EXPECT_FALSE(contains(opener->log, "election"));
    EXPECT_TRUE(form->game);

    form->game->dates.current = form->game->dates.election + 1;
    opener->log.clear();
    EXPECT_TRUE(form->CheckElectionDay());
    EXPECT_EQ(opener->log, (StringList{"election", "start forms", "start 2"}));
    EXPECT_EQ(form->game, nullptr);
    EXPECT_FALSE(form->CheckElectionDay());
}

TEST_F(MainFormTurnTest, EndingTheTurnBeforeElectionDayRunsElectionNightAfterProcessing)
{
    auto form = formInGame();
    form->game->dates.current = form->game->dates.election;
    opener->log.clear();
    form->doneButtonClick(nullptr);
    EXPECT_EQ(countOf(opener->log, "election"), 1);
    EXPECT_EQ(form->game, nullptr);
    EXPECT_TRUE(contains(opener->log, "start forms"));
}

TEST_F(MainFormTurnTest, TheNewEndorsersNoteSitsBelowTheMapInsideTheWindowOncePerFlag)
{
    auto form = formInGame();
    form->game->newEndorsers = true;
    opener->messages.clear();
    form->ShowNewEndorsersNote();
    ASSERT_EQ(opener->messages, (StringList{"New endorsers available. See Turn Summary for details."}));
    ASSERT_EQ(opener->tops.size(), 1u);
    // Eight pixels under the map would hang the box past the main screen's bottom: it rises just
    // enough to end at that edge.
    const int belowMap = form->Top() + form->mapImage->Top + form->mapImage->Height +
                         (form->frameGeometry().height() - form->ClientHeight()) + 8;
    const int bottom = form->Top() + form->frameGeometry().height();
    ASSERT_GT(belowMap + TmessageForm::FormHeight, bottom);
    EXPECT_EQ(opener->tops[0], bottom - TmessageForm::FormHeight);
    EXPECT_FALSE(form->game->newEndorsers);
    form->ShowNewEndorsersNote();
    EXPECT_EQ(opener->messages.size(), 1u);
}

TEST_F(MainFormTurnTest, ATimedTurnCountsDownAndEndsOnceWhenNoScreenIsOpen)
{
    auto form = formInGame();
    form->timedGame = 1;
    form->secondsPerTurn = 2;
    form->StartTurnTimer();
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "Time remaining : 00:02");
    EXPECT_TRUE(form->TurnTimer().Enabled());
    EXPECT_EQ(form->TurnTimer().Interval(), 1000);
    form->TurnTimerTimer();
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "Time remaining : 00:01");
    form->TurnTimerTimer();
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "Time remaining : 00:00");

    // At 0 with a screen of the main screen open, nothing happens.
    const double date = form->game->getCurrentDate();
    auto* screen = new platform::Form(form.get());
    screen->resize(10, 10);
    screen->show();
    form->TurnTimerTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->game->getCurrentDate(), date);
    EXPECT_EQ(form->noSubScreenOpen, 0);

    // Once it is closed, the next tick ends the turn, once.
    screen->hide();
    platform::Form::DeleteForm(screen);
    form->ClearPendingCalls();
    form->TurnTimerTimer();
    EXPECT_EQ(form->noSubScreenOpen, 1);
    EXPECT_FALSE(form->TurnTimer().Enabled());
    EXPECT_EQ(form->game->getCurrentDate(), date);  // queued, not run inside the tick
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->game);
    EXPECT_GT(form->game->getCurrentDate(), date);
    EXPECT_EQ(countOf(form->PendingCalls(), "StartPlayerTurn"), 1);
    // The next turn starts with the full time.
    EXPECT_EQ(form->secondsLeft, 2);
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "Time remaining : 00:02");
    EXPECT_TRUE(form->TurnTimer().Enabled());
    form->TurnTimer().SetEnabled(false);
}

TEST_F(MainFormTurnTest, DonePressedWhileTheEndOfATimedTurnIsQueuedEndsOneTurn)
{
    auto form = formInGame();
    form->timedGame = 1;
    form->secondsPerTurn = 1;
    form->StartTurnTimer();
    form->TurnTimerTimer();
    form->ClearPendingCalls();
    form->TurnTimerTimer();  // queues the end of the turn
    form->doneButtonClick(form->doneButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf(form->PendingCalls(), "StartPlayerTurn"), 1);
    form->TurnTimer().SetEnabled(false);
}

// Space pressed again and again while the turn is processed (the window system keeps it for
// later) ends no further turn: the days are processed once, the next turn's screens open once.
TEST_F(MainFormTurnTest, SpacePressedWhileTheTurnIsProcessedEndsNoFurtherTurn)
{
    auto form = formInGame();
    form->show();
    const double day = form->game->getCurrentDate();
    form->game->setTurnStepObserver([&](const char*, const char*) {
        QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        return true;
    });
    form->ClearPendingCalls();
    form->doneButtonClick(form->doneButton);
    ASSERT_TRUE(form->game);
    form->game->setTurnStepObserver(nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->game) << "the presses ended turns up to election night";
    EXPECT_EQ(form->game->getCurrentDate(), day + 1);
    EXPECT_EQ(countOf(form->PendingCalls(), "StartPlayerTurn"), 1);
}

// The main screen stays up from one turn to the next, but each turn is new to the player: a space
// pressed in the first moments after the turn's first screens have closed ends no turn the player
// has not seen; one pressed after that ends it at once.
TEST_F(MainFormTurnTest, TheNextTurnTakesNoSpaceInItsFirstMoments)
{
    constexpr int grace = 250;
    ScopedInputGrace clock(grace);
    auto form = formInGame();
    form->show();
    QCoreApplication::processEvents();
    clock.advance(10 * grace);
    const double day = form->game->getCurrentDate();
    form->doneButtonClick(form->doneButton);
    ASSERT_TRUE(form->game);
    ASSERT_EQ(form->game->getCurrentDate(), day + 1);
    auto pressSpace = [&] {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(form.get(), &space);
    };
    pressSpace();
    clock.advance(grace - 1);
    pressSpace();
    EXPECT_EQ(form->game->getCurrentDate(), day + 1) << "a space in the new turn's first moments ended it";
    clock.advance(1);
    pressSpace();
    EXPECT_EQ(form->game->getCurrentDate(), day + 2);
}

TEST_F(MainFormTurnTest, TheTimerPlaysTheClickOnlyWithSoundOn)
{
    for (const int sound : {1, 0}) {
        ScopedRecordingSound recording;
        auto form = formInGame();
        form->soundOn = sound;
        form->timedGame = 1;
        form->secondsPerTurn = 0;
        form->StartTurnTimer();
        form->TurnTimerTimer();
        EXPECT_EQ(contains(*recording.log, "play mouse_click.wav"), sound == 1) << sound;
        form->closing = 1;  // the queued end finds the program closing and does nothing
        const double date = form->game->getCurrentDate();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->game->getCurrentDate(), date);
        form->closing = 0;
    }
}

TEST_F(MainFormTurnTest, AnUntimedGameKeepsTheTimerOffAndTheLabelEmpty)
{
    auto form = formInGame();
    EXPECT_EQ(form->timedGame, 0);
    form->StartTurnTimer();
    EXPECT_FALSE(form->TurnTimer().Enabled());
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "");
}

TEST_F(MainFormTurnTest, EnteringTheMainScreenClearsTheStepsAndShowsThePlayersPictures)
{
    auto form = formInGame();
    form->MarkStepDone(form->strategyButton);
    form->activityMode = 1;
    form->EnterMainScreen();
    EXPECT_FALSE(form->IsStepDone(form->strategyButton));
    EXPECT_EQ(form->activityMode, 0);
    EXPECT_FALSE(form->strategyButton->Hidden());
    EXPECT_TRUE(form->MoveButton->Hidden());
    EXPECT_EQ(form->portraitImage->Picture.Width(), form->portraitImage->Width);
    EXPECT_EQ(form->pIconImage->Picture.Width(), form->currentPlayer->pictureSizes[4]);
    // The two map clicks: the home unit's first outline point (when it has one), then 0,0,
    // which lies outside every region and selects the nation.
    EXPECT_EQ(form->selectedUnit, form->game->getRootUnit());
}

namespace {

// A turn step that throws, as a broken step of the engine would.
bool breakAtTheTurnsEnd(const char* id, const char*)
{
    if (std::string(id) == "A1")
        throw std::runtime_error("the step broke");
    return true;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(MainFormTurnTest, ATurnThatStopsPartWayKeepsTheLastGoodSaveAndOffersToLoadIt)
{
    auto form = formInGame();
    form->autoSaveOn = 1;
    fs::create_directories(folder.Path("savegames"));
    const std::string autosave = folder.Path("savegames/autosave.sav");
    const TDateTime start = form->game->getCurrentDate();

    // The end of turn saves the game, then the turn stops part-way: the player is told what
    // failed and asked whether to load the save.
    form->game->setTurnStepObserver(breakAtTheTurnsEnd);
    opener->questions.clear();
    form->doneButtonClick(form->doneButton);
    ASSERT_TRUE(fs::exists(autosave));
    const std::string goodSave = fileText(autosave);
    ASSERT_FALSE(opener->questions.empty());
    const std::string& report = opener->questions.front();
    EXPECT_NE(report.find("A1 closeTurnNews: the step broke"), std::string::npos) << report;
    EXPECT_NE(report.find("\"autosave.sav\""), std::string::npos) << report;
    EXPECT_TRUE(form->turnStoppedPartWay);
    EXPECT_EQ(form->game->getCurrentDate(), start + 1);

    // Answered No, the game goes on, and later ends of turn do not write over the good save.
    form->game->setTurnStepObserver(nullptr);
    opener->questions.clear();
    form->doneButtonClick(form->doneButton);
    EXPECT_EQ(form->game->getCurrentDate(), start + 2);
    EXPECT_EQ(fileText(autosave), goodSave);
    for (const auto& question : opener->questions)
        EXPECT_EQ(question.find("stopped part-way"), std::string::npos) << question;

    // Answered Yes, the good save is loaded: the game is back where it was saved.
    form->game->setTurnStepObserver(breakAtTheTurnsEnd);
    opener->answerYes = true;
    form->doneButtonClick(form->doneButton);
    ASSERT_NE(form->game, nullptr);
    EXPECT_EQ(form->game->getCurrentDate(), start);
    EXPECT_FALSE(form->turnStoppedPartWay);
    EXPECT_EQ(form->lastGoodSave, autosave);
    EXPECT_TRUE(form->nextPlayerShape->Hidden());
}

TEST_F(MainFormTurnTest, ATurnThatStopsPartWayWithNoSaveIsReported)
{
    auto form = formInGame();
    form->game->setTurnStepObserver(breakAtTheTurnsEnd);
    opener->messages.clear();
    opener->questions.clear();
    form->doneButtonClick(form->doneButton);
    ASSERT_NE(form->game, nullptr);
    EXPECT_EQ(countOf(opener->messages,
                      "The turn stopped part-way and was not completed (A1 closeTurnNews: the step broke). The game "
                      "can go on from where it stopped, but it will not be autosaved any more, so that your last "
                      "good save is kept."),
              1);
    for (const auto& question : opener->questions)
        EXPECT_EQ(question.find("stopped part-way"), std::string::npos) << question;
}
