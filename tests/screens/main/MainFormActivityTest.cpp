// The activity bar of the main screen: the queue buttons with their limits, Command Points,
// targets and confirmations, the cancel buttons, Back and Move, the money and Command Point
// lists and the seat swing list, on a game of the fixture scenario.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "data/Issue.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/LookSupport.h"
#include "screens/main/MainFormFixture.h"
#include "support/ScenarioSetup.h"

namespace {

// Answers the list pickers in turn (an index, or -1 for Cancel; OK on the first line once the
// answers run out) and the barnstorm chooser with the seat set here.
class ActivityOpener : public RecordingOpener {
public:
    // Counts every call and returns whatever seat the test set. A null seat stands for the chooser
    // closing without a choice.
    TPoliticalUnit* PickBarnstormSeat(TmainForm&) override
    {
        ++barnstormPicks;
        return barnstormSeat;
    }
    // Screens other than list pickers go to the recording opener. Pickers are shown for real
    // through ScreenOpener::ShowModal. A zero-delay timer queued on the picker runs inside that
    // modal loop and ends it by setting a result. Because the picker is the timer's context
    // object, the timer is dropped if the picker goes first.
    int ShowModal(platform::Form& screen) override
    {
        auto* picker = dynamic_cast<TloadForm*>(&screen);
        if (!picker)
            return RecordingOpener::ShowModal(screen);
        if (lookAtPicker) {
            // The callback alone decides. It has to set a result itself, or the modal loop never
            // ends.
            QTimer::singleShot(0, picker, [this, picker] { lookAtPicker(*picker); });
            return ScreenOpener::ShowModal(screen);
        }
        QTimer::singleShot(0, picker, [this, picker] {
            // Records the picker as the player saw it: its title, its prompt, its lines, and
            // whether the cancel image is visible.
            const PickerShown shown{picker->Title(), picker->blurbLabel->text().toStdString(), picker->listBox->Items(),
                                    !picker->cancelOnImage->isHidden()};
            pickers.push_back(shown);
            // Answers are used front first. With none left, the answer is 0, which is OK on the
            // first line.
            int answer = 0;
            if (!answers.empty()) {
                answer = answers.front();
                answers.erase(answers.begin());
            }
            // A negative answer cancels only when cancel is offered. For example, -1 on a picker
            // without cancel selects index max(-1, 0) = 0 and ends with result 1.
            if (answer < 0 && shown.cancelAllowed) {
                picker->setModalResult(2);
            } else {
                picker->listBox->SetSelectedIndex(std::max(answer, 0));
                picker->setModalResult(1);
            }
        });
        return ScreenOpener::ShowModal(screen);
    }

    std::vector<int> answers;
    std::vector<PickerShown> pickers;
    // When set, the picker is left to it once shown.
    std::function<void(TloadForm&)> lookAtPicker;
    TPoliticalUnit* barnstormSeat = nullptr;
    int barnstormPicks = 0;
};

// Adds used points equal to the current free points minus the target. For example, 12 free and a
// target of 5 adds 7. A target above the current free points adds a negative amount. The tests
// then read FreeCommandPoints as the target.
void setFreePoints(HQ& hq, int free) { hq.AddUsedCommandPoints(hq.FreeCommandPoints() - free); }

class MainFormActivityTest : public ::testing::Test {
protected:
    // Every test here runs at the same desktop size; the destructor clears it again.
    MainFormActivityTest() { platform::SetDesktopSizeOverride(QSize(1024, 768)); }
    ~MainFormActivityTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // A new game of the fixture scenario, the human player's turn, the activity bar shown.
    std::unique_ptr<TmainForm> formInGame()
    {
        // The opener is kept as a raw pointer before the form takes ownership, so the tests can
        // script and read it later.
        auto recorder = std::make_unique<ActivityOpener>();
        opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        opener->startResults = {1};
        form->FormShow();
        // Sound is turned off after the game has started.
        form->soundOn = 0;
        // The start of the turn's own messages and questions are not these tests' concern.
        opener->messages.clear();
        opener->questions.clear();
        // Mode 1 with ShowStepOrActivityButtons puts the activity bar up in place of the step bar.
        // BackButtonClick later returns the mode to 0.
        form->activityMode = 1;
        form->ShowStepOrActivityButtons();
        // Cached for the new game. They are only valid while the returned form and its game live.
        leader = form->currentPlayer->leader.get();
        hq = form->currentPlayer->GetHQ();
        return form;
    }
    TPlayer* playerOf(TmainForm& form, const std::string& leaderId) { return form.game->getPlayerByLeaderName(leaderId); }
    // Marks the panels and the map so that a refresh of either shows.
    void markScreen(TmainForm& form)
    {
        // Writes a marker into the Command Point label and the map's hint. A refresh of the panels
        // or of the map replaces it, and the two checks below compare against it.
        form.cpLabel->SetCaption("(stale)");
        form.mapImage->Hint = "(stale)";
    }
    bool panelsRefreshed(TmainForm& form) const { return form.cpLabel->Caption() != "(stale)"; }
    bool mapRefreshed(TmainForm& form) const { return form.mapImage->Hint != "(stale)"; }

    // Constructed before any form. SeatSwingTest edits its files in its constructor, before
    // formInGame starts a game from them.
    ProgramFolder folder;
    ActivityOpener* opener = nullptr;
    TLeader* leader = nullptr;
    HQ* hq = nullptr;
};

// One kind of activity as the tests drive it.
struct Kind {
    const char* name;
    void (TmainForm::*click)();
    void (TmainForm::*cancel)();
    int (TLeader::*count)() const;
    bool ActivityStruct::*flag;
    int points;
    const char* limitText;
    const char* refusal;
};

// The fundraiser, issue knowledge, debate preparation and barnstorm kinds cost 1 point; the policy
// speech costs 2.
const Kind kKinds[] = {
    {"fundraiser", &TmainForm::FundraiseButtonClick, &TmainForm::FundraiserCancelButtonClick,
     &TLeader::CountFundraisers, &ActivityStruct::fundraiser, 1, " is max. number of Fundraisers can do in a turn!",
     "Not enough CPs to fundraise!"},
    {"issue knowledge", &TmainForm::IssueKnowledgeButtonClick, &TmainForm::IssueKnowledgeCancelButtonClick,
     &TLeader::CountIssueKnowledge, &ActivityStruct::issueKnowledge, 1,
     " is max. number of times can Work on Issue Knowledge in a turn!", "Not enough CPs to work on Issue Knowledge!"},
    {"debate preparation", &TmainForm::DebatePrepButtonClick, &TmainForm::DebatePrepCancelButtonClick,
     &TLeader::CountDebatePrep, &ActivityStruct::debatePreparation, 1,
     " is max. number of times can do Debate Prep. in a turn!", "Not enough CPs to work on Debate Preparation!"},
    {"policy speech", &TmainForm::PolicySpeechButtonClick, &TmainForm::PolicySpeechCancelButtonClick,
     &TLeader::CountPolicySpeeches, &ActivityStruct::policySpeech, 2,
     " is max. number of Policy Speeches can make in a turn!", "Not enough CPs to give Policy Speech!"},
    {"barnstorm", &TmainForm::BarnstormButtonClick, &TmainForm::BarnstormCancelButtonClick, &TLeader::CountBarnstorms,
     &ActivityStruct::barnstorm, 1, " is max. number of times can Barnstorm in a turn!", "Not enough CPs to Barnstorm!"},
};

}  // namespace

TEST_F(MainFormActivityTest, EachKindStopsAtThreeTimesTheDaysOfTheTurnWithoutTouchingAnything)
{
    auto form = formInGame();
    // The limit is 3 × days, so 21 for a seven-day turn and 3 for a one-day turn.
    for (const int days : {7, 1}) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + ", days " + std::to_string(days));
            form->game->daysPerTurn = days;
            // Each case starts from an empty queue, so earlier kinds' records do not count.
            leader->ClearQueuedActivities();
            const int limit = 3 * days;
            for (int i = 0; i < limit; ++i)
                leader->AddQueuedActivity()->*kind.flag = true;
            // 100 free points, so a lack of points cannot be the reason for the refusal.
            setFreePoints(*hq, 100);
            opener->messages.clear();
            markScreen(*form);

            (form.get()->*kind.click)();

            // Exactly one message, the number then the kind's text, for example "21 is max. number
            // of Fundraisers can do in a turn!". Nothing is charged, nothing is asked and nothing
            // is refreshed.
            ASSERT_EQ(opener->messages.size(), 1u);
            EXPECT_EQ(opener->messages[0], std::to_string(limit) + kind.limitText);
            EXPECT_EQ((leader->*kind.count)(), limit);
            EXPECT_EQ(hq->FreeCommandPoints(), 100);
            EXPECT_TRUE(opener->pickers.empty());
            EXPECT_EQ(opener->barnstormPicks, 0);
            EXPECT_FALSE(panelsRefreshed(*form));
            EXPECT_FALSE(mapRefreshed(*form));
        }
    }

    // One below the limit still queues: the 21st of a seven-day turn.
    form->game->daysPerTurn = 7;
    // 20 queued is one below the seven-day limit of 21, so one more click is accepted.
    leader->ClearQueuedActivities();
    for (int i = 0; i < 20; ++i)
        leader->AddQueuedActivity()->fundraiser = true;
    form->FundraiseButtonClick();
    EXPECT_EQ(leader->CountFundraisers(), 21);
}

TEST_F(MainFormActivityTest, TooFewPointsAreRefusedBeforeAnyTargetIsAsked)
{
    auto form = formInGame();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // One point short of the cost. For example, a policy speech costs 2, so 1 point is left
        // free.
        setFreePoints(*hq, kind.points - 1);
        opener->messages.clear();
        markScreen(*form);

        (form.get()->*kind.click)();

        EXPECT_EQ(opener->messages, StringList{kind.refusal});
        EXPECT_EQ((leader->*kind.count)(), 0);
        EXPECT_EQ(hq->FreeCommandPoints(), kind.points - 1);
        EXPECT_TRUE(opener->pickers.empty());
        EXPECT_EQ(opener->barnstormPicks, 0);
        // Unlike the limit refusal, this refusal still refreshes the panels.
        EXPECT_TRUE(panelsRefreshed(*form));
    }
}

TEST_F(MainFormActivityTest, ACampaignOnTheBlockGrantIsRefusedAFundraiser)
{
    auto form = formInGame();
    // Cleared on the leader, this is refused with its own message, even with 5 points free.
    leader->mayFundraise = false;
    setFreePoints(*hq, 5);
    opener->messages.clear();

    form->FundraiseButtonClick();

    EXPECT_EQ(opener->messages, StringList{"Your campaign took the federal block grant and cannot fundraise!"});
    EXPECT_EQ(leader->GetQueuedCount(), 0);
    EXPECT_EQ(hq->FreeCommandPoints(), 5);
}

TEST_F(MainFormActivityTest, TheSimpleKindsChargeQueueOneRecordAndConfirm)
{
    auto form = formInGame();
    const struct {
        void (TmainForm::*click)();
        int (TLeader::*count)() const;
        const char* confirmation;
    } cases[] = {
        {&TmainForm::FundraiseButtonClick, &TLeader::CountFundraisers,
         "Fundraising for national committee this turn, takes 1 CP."},
        {&TmainForm::IssueKnowledgeButtonClick, &TLeader::CountIssueKnowledge,
         "Leader working on Issue Knowledge, takes 1 CP, 5 EPs."},
        {&TmainForm::DebatePrepButtonClick, &TLeader::CountDebatePrep,
         "Leader working on Debate Preparation, takes 1 CP, 5 EPs."},
    };
    // The queue is not cleared between cases, so each case compares against the count before its
    // own click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirmation);
        setFreePoints(*hq, 5);
        opener->messages.clear();
        const int queued = leader->GetQueuedCount();
        markScreen(*form);

        (form.get()->*c.click)();

        EXPECT_EQ(opener->messages, StringList{c.confirmation});
        // 5 free less the 1-point cost.
        EXPECT_EQ(hq->FreeCommandPoints(), 4);
        EXPECT_EQ(leader->GetQueuedCount(), queued + 1);
        EXPECT_EQ((leader->*c.count)(), 1);
        EXPECT_TRUE(panelsRefreshed(*form));
    }
    // The badges show what is queued.
    const auto badges = form->ButtonBadges();
    // Three kinds are queued at this point, and three badges are expected.
    EXPECT_EQ(badges.size(), 3u);
}

TEST_F(MainFormActivityTest, APolicySpeechAsksThePlayerThenAFreeIssueAndFindsItsTarget)
{
    auto form = formInGame();
    setFreePoints(*hq, 5);
    // lb1 is the Beta party leader's id; the speech's record is expected to name it as the focus.
    TPlayer* beta = playerOf(*form, "lb1");
    ASSERT_NE(beta, nullptr);
    opener->answers = {1, 0};  // the second player, the first free issue

    form->PolicySpeechButtonClick();

    // The player picker comes first, then the issue picker, each with its own title and prompt.
    ASSERT_EQ(opener->pickers.size(), 2u);
    EXPECT_EQ(opener->pickers[0].title, "Pick a Player");
    EXPECT_EQ(opener->pickers[0].prompt, "Select a player to focus policy speech on:");
    EXPECT_EQ(opener->pickers[1].title, "Pick an Issue");
    EXPECT_EQ(opener->pickers[1].prompt, "Select an issue to focus policy speech on:");
    // Details are shown: the name, the level and a signed score.
    ASSERT_FALSE(opener->pickers[1].items.empty());
    // rfind with position 0 returns 0 only when the line starts with the text.
    EXPECT_EQ(opener->pickers[1].items[0].rfind("Policy Issue, ", 0), 0u) << opener->pickers[1].items[0];
    EXPECT_EQ(opener->messages, StringList{"Leader giving Policy Speech, takes 2 CPs, 10 EPs."});
    // 5 free less the 2-point cost.
    EXPECT_EQ(hq->FreeCommandPoints(), 3);
    ASSERT_EQ(leader->GetQueuedCount(), 1);
    const ActivityStruct* record = leader->GetQueuedActivity(0);
    EXPECT_TRUE(record->policySpeech);
    // The record keeps ids, the issue's and the target leader's, which the lookups below resolve
    // back.
    EXPECT_EQ(record->issue, "i-pol");
    EXPECT_EQ(record->focus, "lb1");
    // The day's step finds the speech's target and issue from the record.
    EXPECT_EQ(form->game->getPlayerByLeaderName(record->focus), beta);
    EXPECT_NE(form->game->findIssueByName(record->issue), nullptr);
    PolicySpeechesBox* speeches = form->currentPlayer->GetPolicySpeeches();
    // An issue taken by a queued speech is removed from the speeches still available.
    EXPECT_FALSE(speeches->IsAvailable("i-pol"));

    // The next speech no longer offers that issue.
    opener->pickers.clear();
    // Picks the first player, then cancels at the issue picker, so this second speech is neither
    // charged nor queued.
    opener->answers = {0, -1};
    form->PolicySpeechButtonClick();
    ASSERT_EQ(opener->pickers.size(), 2u);
    for (const std::string& line : opener->pickers[1].items)
        EXPECT_EQ(line.find("Policy Issue"), std::string::npos) << line;

    // Cancelling it asks, gives both points back and offers the issue again.
    opener->answerYes = true;
    opener->questions.clear();
    form->PolicySpeechCancelButtonClick();
    EXPECT_EQ(opener->questions, StringList{"This will cancel a Policy Speech on Beta Party member/Policy Issue. Are you sure?"});
    EXPECT_EQ(leader->CountPolicySpeeches(), 0);
    // Both points come back, from 3 to 5.
    EXPECT_EQ(hq->FreeCommandPoints(), 5);
    EXPECT_TRUE(speeches->IsAvailable("i-pol"));
    opener->pickers.clear();
    opener->answers = {0, -1};
    form->PolicySpeechButtonClick();
    ASSERT_EQ(opener->pickers.size(), 2u);
    // The freed issue is offered again as the first line.
    EXPECT_EQ(opener->pickers[1].items[0].rfind("Policy Issue, ", 0), 0u);
}

TEST_F(MainFormActivityTest, ACancelledPickOfAPolicySpeechChargesAndQueuesNothing)
{
    auto form = formInGame();
    const struct {
        std::vector<int> answers;
        size_t pickersShown;
    } cases[] = {{{-1}, 1}, {{0, -1}, 2}};
    for (const auto& c : cases) {
        setFreePoints(*hq, 5);
        opener->pickers.clear();
        opener->messages.clear();
        opener->answers = c.answers;

        form->PolicySpeechButtonClick();

        EXPECT_EQ(opener->pickers.size(), c.pickersShown);
        EXPECT_EQ(hq->FreeCommandPoints(), 5);
        EXPECT_EQ(leader->GetQueuedCount(), 0);
        EXPECT_TRUE(opener->messages.empty());
        // A cancelled speech leaves the issue available.
        EXPECT_TRUE(form->currentPlayer->GetPolicySpeeches()->IsAvailable("i-pol"));
    }
}

TEST_F(MainFormActivityTest, ABarnstormQueuesTheChosenSeatAndNamesItsRegion)
{
    auto form = formInGame();
    TPoliticalUnit* root = form->game->getRootUnit();
    TPoliticalUnit* seat = root->FindUnitByName("w-1");
    ASSERT_NE(seat, nullptr);
    // The leader's current unit is set to the region the expected message names, next to the seat.
    leader->currentUnit = "u-north";
    setFreePoints(*hq, 5);
    opener->barnstormSeat = seat;
    markScreen(*form);

    form->BarnstormButtonClick();

    EXPECT_EQ(opener->barnstormPicks, 1);
    EXPECT_TRUE(mapRefreshed(*form));
    // The seat is w-1 (Ashford) and the region is u-north (Northshire); the barnstorm costs 1
    // point, so 5 falls to 4.
    EXPECT_EQ(opener->messages, StringList{"Leader Barnstorming in Ashford, Northshire, takes 1 CP, 10 EPs."});
    EXPECT_EQ(hq->FreeCommandPoints(), 4);
    ASSERT_EQ(leader->GetQueuedCount(), 1);
    EXPECT_TRUE(leader->GetQueuedActivity(0)->barnstorm);
    EXPECT_EQ(leader->GetQueuedActivity(0)->unit, "w-1");

    // Cancelled with No: the question, nothing back, the map selection re-run all the same.
    opener->answerYes = false;
    markScreen(*form);
    form->BarnstormCancelButtonClick();
    EXPECT_EQ(opener->questions, StringList{"This will cancel a Barnstorming activity for Ashford. Are you sure?"});
    // A No leaves the barnstorm queued and keeps its point, yet the map and panels are still
    // refreshed.
    EXPECT_EQ(leader->CountBarnstorms(), 1);
    EXPECT_EQ(hq->FreeCommandPoints(), 4);
    EXPECT_TRUE(mapRefreshed(*form));
    EXPECT_TRUE(panelsRefreshed(*form));

    // The chooser closed without a choice: nothing charged, the map selection re-run.
    opener->barnstormSeat = nullptr;
    opener->messages.clear();
    markScreen(*form);
    form->BarnstormButtonClick();
    EXPECT_EQ(opener->barnstormPicks, 2);
    EXPECT_TRUE(opener->messages.empty());
    EXPECT_EQ(hq->FreeCommandPoints(), 4);
    EXPECT_EQ(leader->CountBarnstorms(), 1);
    EXPECT_TRUE(mapRefreshed(*form));
    EXPECT_TRUE(panelsRefreshed(*form));
}

TEST_F(MainFormActivityTest, CancelAsksGivesThePointsBackOnlyWithSomethingQueued)
{
    auto form = formInGame();
    const struct {
        void (TmainForm::*cancel)();
        bool ActivityStruct::*flag;
        int (TLeader::*count)() const;
        const char* question;
    } cases[] = {
        {&TmainForm::IssueKnowledgeCancelButtonClick, &ActivityStruct::issueKnowledge, &TLeader::CountIssueKnowledge,
         "This will cancel a Working on Issue Knowledge activity. Are you sure?"},
        {&TmainForm::DebatePrepCancelButtonClick, &ActivityStruct::debatePreparation, &TLeader::CountDebatePrep,
         "This will cancel a Debate Prep. activity. Are you sure?"},
        {&TmainForm::FundraiserCancelButtonClick, &ActivityStruct::fundraiser, &TLeader::CountFundraisers,
         "This will cancel a Fundraiser. Are you sure?"},
    };
    opener->answerYes = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        leader->ClearQueuedActivities();
        setFreePoints(*hq, 3);
        opener->questions.clear();

        // Nothing of the kind queued (another kind is): no question, only the refresh.
        leader->AddQueuedActivity()->barnstorm = true;
        markScreen(*form);
        (form.get()->*c.cancel)();
        EXPECT_TRUE(opener->questions.empty());
        EXPECT_EQ(hq->FreeCommandPoints(), 3);
        EXPECT_EQ(leader->GetQueuedCount(), 1);
        EXPECT_TRUE(mapRefreshed(*form));
        EXPECT_TRUE(panelsRefreshed(*form));

        // Two queued: a Yes takes the last one and one point comes back.
        leader->AddQueuedActivity()->*c.flag = true;
        // Two of the kind are queued, so a Yes can be checked to remove only one of them.
        leader->AddQueuedActivity()->*c.flag = true;
        (form.get()->*c.cancel)();
        EXPECT_EQ(opener->questions, StringList{c.question});
        EXPECT_EQ((leader->*c.count)(), 1);
        EXPECT_EQ(leader->CountBarnstorms(), 1);
        // One point comes back, from 3 to 4, and the barnstorm stays.
        EXPECT_EQ(hq->FreeCommandPoints(), 4);
    }
}

TEST_F(MainFormActivityTest, BackShowsTheStepBarAndMoveWaitsForTheMapClick)
{
    auto form = formInGame();
    EXPECT_TRUE(form->recapButton->Hidden());
    EXPECT_TRUE(form->doneButton->Hidden());
    EXPECT_FALSE(form->BarnstormButton->Hidden());
    EXPECT_FALSE(form->BackButton->Hidden());

    // Move queues nothing; the test checks only the move mode, cursor and palette values the click
    // sets.
    form->MoveButtonClick();
    EXPECT_EQ(form->moveMode, 2);
    EXPECT_EQ(form->ScreenCursor(), 4);
    EXPECT_EQ(form->paletteForLeader, 1);

    markScreen(*form);
    // Back returns to mode 0: the step bar's buttons show again and every activity button is
    // hidden.
    form->BackButtonClick();
    EXPECT_EQ(form->activityMode, 0);
    EXPECT_FALSE(form->recapButton->Hidden());
    EXPECT_FALSE(form->doneButton->Hidden());
    EXPECT_FALSE(form->LeaderActivityButton->Hidden());
    for (Control* button : {form->MoveButton, form->BarnstormButton, form->PolicySpeechButton,
                            form->IssueKnowledgeButton, form->DebatePrepButton, form->FundraiseButton, form->BackButton})
        EXPECT_TRUE(button->Hidden()) << button->Name;
    EXPECT_TRUE(panelsRefreshed(*form));
}

TEST_F(MainFormActivityTest, TheButtonsReachTheirCommands)
{
    auto form = formInGame();
    setFreePoints(*hq, 5);
    // Goes through each button's OnClick, to show the buttons are wired to the commands tested
    // above.
    form->FundraiseButton->OnClick(form->FundraiseButton);
    EXPECT_EQ(leader->CountFundraisers(), 1);
    opener->answerYes = true;
    form->FundraiserCancelButton->OnClick(form->FundraiserCancelButton);
    EXPECT_EQ(leader->CountFundraisers(), 0);
    // The seat swing list opens as a picker whose title starts with the prefix.
    form->SeatSwingButton->OnClick(form->SeatSwingButton);
    ASSERT_EQ(opener->pickers.size(), 1u);
    EXPECT_EQ(opener->pickers[0].title.rfind("Seat Swing Info: ", 0), 0u);
    form->BackButton->OnClick(form->BackButton);
    EXPECT_EQ(form->activityMode, 0);
}

TEST_F(MainFormActivityTest, TheMoneyAndCommandPointIconsListTheirLinesWithoutCancel)
{
    auto form = formInGame();
    // Two negative amounts are added, and the finance summary is expected to have one line for
    // each.
    leader->AddFunds(-1500.0, "Ground Ops");
    leader->AddFunds(-250.0, "Crusaders");
    const StringList finance = form->currentPlayer->GetFinanceSummary();
    ASSERT_EQ(finance.size(), 2u);
    StringList usage;
    form->game->writeCPUsageSummary(form->currentPlayer, usage);

    // Both icons open pickers that show exactly the summary lines, with no cancel.
    form->moneyIconButtonClick();
    form->cpIconButtonClick();

    ASSERT_EQ(opener->pickers.size(), 2u);
    EXPECT_EQ(opener->pickers[0].title, "New campaign expenses:");
    EXPECT_EQ(opener->pickers[0].prompt, "");
    EXPECT_EQ(opener->pickers[0].items, finance);
    EXPECT_FALSE(opener->pickers[0].cancelAllowed);
    EXPECT_EQ(opener->pickers[1].title, "CP usage:");
    EXPECT_EQ(opener->pickers[1].items, usage);
    EXPECT_FALSE(opener->pickers[1].cancelAllowed);
}

// The seat swing list on a fixture whose standings leave no doubt: the Alpha party holds every
// seat; the Beta party leads Brookley (off-year) and Cindervale in Northshire, the Alpha party
// Ashford and Southmark.
class SeatSwingTest : public MainFormActivityTest {
protected:
    // Rewrites the program folder's data files before any test body starts a game from them.
    SeatSwingTest()
    {
        // Each of the four passes rewrites the pa candidate attribute to one of the sitting names.
        const std::string incumbent = R"(<party id="pa" candidate="Seat Candidate A")";
        for (const char* name : {"Ashford Sitting", "Brookley Sitting", "Cindervale Sitting", "Southmark Sitting"})
            folder.Edit("political_units.xml", incumbent, std::string(R"(<party id="pa" candidate=")") + name + "\"");
        // The search text is an anchor followed by the party's general-election starting
        // percentage. The anchor is either the unit's opening or the end of the previous party,
        // and the old percentage is part of the search text.
        const auto share = [this](const std::string& unit, const std::string& party, const std::string& from,
                                  const std::string& to) {
            const std::string head = "<party id=\"" + party + "\"><general_election><starting_percentage>";
            folder.Edit("percentages.xml", unit + head + from, unit + head + to);
        };
        // w-1: pa 80, pb 20.
        share(R"(<political_unit id="w-1"><parties>)", "pa", "55", "80");
        share("</party>", "pb", "45", "20");
        // w-2: pa 10, pb 90.
        share(R"(<political_unit id="w-2"><parties>)", "pa", "40", "10");
        share("</party>", "pb", "60", "90");
        // w-3: pa 10, pb 80, pc 10.
        share(R"(<political_unit id="w-3"><parties>)", "pa", "40", "10");
        share("</party>", "pb", "35", "80");
        share("</party>", "pc", "25", "10");
        // u-south: pa 85, pb 15.
        share(R"(<political_unit id="u-south"><parties>)", "pa", "48", "85");
        share("</party>", "pb", "52", "15");
    }
};

TEST_F(SeatSwingTest, TheFiveBlocksForARegionAndForASeat)
{
    auto form = formInGame();
    TPoliticalUnit* root = form->game->getRootUnit();
    ASSERT_EQ(form->game->getPlayerCount(), 2);

    // For Northshire, three wards sit with PAX and none with PBX. PAX is projected to keep 1 and
    // PBX to take 2, so the swings are 1 − 3 = −2 and 2 − 0 = +2. Only Cindervale's incumbent is
    // listed as defeated.
    form->selectedUnit = root->FindUnitByName("u-north");
    form->SeatSwingButtonClick();
    ASSERT_EQ(opener->pickers.size(), 1u);
    EXPECT_EQ(opener->pickers[0].title, "Seat Swing Info: Northshire");
    EXPECT_FALSE(opener->pickers[0].cancelAllowed);
    const StringList region{"Projected swing in wards:",
                            "PAX -2",
                            "PBX +2",
                            "",
                            "Wards currently sitting: ",
                            "PAX 3",
                            "PBX 0",
                            "",
                            "Projected wards:",
                            "PAX 1",
                            "PBX 2",
                            "",
                            "Incumbents projected to be defeated:",
                            "",
                            "Alpha Party member:",
                            "Cindervale Sitting",
                            "",
                            "Beta Party member:",
                            "none",
                            ""};
    EXPECT_EQ(opener->pickers[0].items, region);

    // The seat on its own: one ward sitting with PAX and projected to PBX, so the swings are −1
    // and +1.
    form->selectedUnit = root->FindUnitByName("w-3");
    form->SeatSwingButtonClick();
    ASSERT_EQ(opener->pickers.size(), 2u);
    EXPECT_EQ(opener->pickers[1].title, "Seat Swing Info: Cindervale");
    const StringList seat{"Projected swing in wards:",
                          "PAX -1",
                          "PBX +1",
                          "",
                          "Wards currently sitting: ",
                          "PAX 1",
                          "PBX 0",
                          "",
                          "Projected wards:",
                          "PAX 0",
                          "PBX 1",
                          "",
                          "Incumbents projected to be defeated:",
                          "",
                          "Alpha Party member:",
                          "Cindervale Sitting",
                          "",
                          "Beta Party member:",
                          "none",
                          ""};
    EXPECT_EQ(opener->pickers[1].items, seat);

    // A seat its incumbent is projected to keep lists nobody.
    const StringList kept = TmainForm::BuildSeatSwingLines(*form->game, form->currentPlayer, root->FindUnitByName("w-1"));
    ASSERT_GE(kept.size(), 6u);
    // The last six lines are the two party blocks: a header, a name or none, and a blank line
    // each. So size − 6 is the Alpha header and size − 5 is its entry.
    EXPECT_EQ(kept[kept.size() - 6], "Alpha Party member:");
    EXPECT_EQ(kept[kept.size() - 5], "none");
}

// Not a check: the main screen in a real window over the built program folder and the shipped
// scenario, with the activity bar shown, then the seat swing list of the first region open over
// it; a screenshot of the whole display of each, for a person to look at. Run by hand under a
// display, with QUORVANE_LOOK_GAME the program folder and QUORVANE_LOOK_OUT the folder for the
// pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='MainFormActivityLook.*'
TEST(MainFormActivityLook, DISABLED_ActivityBarAndSeatSwingInARealWindow)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    // Both variables must be set. The first is also used as the data root and as the scenario's
    // folder.
    ASSERT_TRUE(programFolder && std::getenv("QUORVANE_LOOK_OUT"));
    platform::SetDataRoot(programFolder);
    // Cleared, so the real display size is used.
    platform::SetDesktopSizeOverride(std::nullopt);
    auto recorder = std::make_unique<ActivityOpener>();
    ActivityOpener* opener = recorder.get();
    opener->startResults = {1};
    // The setup hook loads the shipped scenario into the form in place of the fixture's.
    opener->setup = [programFolder](TmainForm& owner, int) {
        owner.scenarioData = LoadScenarioForNewGame(std::string(programFolder) + "/scenarios/tessarine", "tessarine", {});
        owner.scenarioFolder = "tessarine";
        owner.panelPicturePrefix = "graphics/scenario-specific/default/";
    };
    TmainForm form(std::move(recorder));
    form.seedRandom = [] { StartRandomAt(7); };
    form.showForm();
    // Lets the window show and the game start before anything is checked.
    SettleEvents(1500);
    ASSERT_TRUE(form.game);
    form.soundOn = 0;

    // Something queued of each kind shows the badges and the cancel buttons.
    TLeader* leader = form.currentPlayer->leader.get();
    leader->AddQueuedActivity()->barnstorm = true;
    leader->AddQueuedActivity()->fundraiser = true;
    leader->AddQueuedActivity()->fundraiser = true;
    leader->AddQueuedActivity()->debatePreparation = true;
    form.activityMode = 1;
    form.ShowStepOrActivityButtons();
    // Selects the root's first child, so the seat swing list is for the first region.
    form.selectedUnit = form.game->getRootUnit()->GetChild(0);
    form.RefreshMap();
    form.RefreshPanels();
    form.RedrawScreen();
    form.update();
    // The picture of the activity bar. The refresh and redraw calls before it let the badges and
    // cancel buttons for the queued kinds appear.
    SaveLookShot("1-activity-bar");

    // Takes the picture while the picker is shown, then sets result 1 so the modal loop returns.
    opener->lookAtPicker = [](TloadForm& picker) {
        SaveLookShot("2-seat-swing");
        picker.setModalResult(1);
    };
    form.SeatSwingButtonClick();
    opener->lookAtPicker = [](TloadForm& picker) {
        SaveLookShot("3-cp-usage");
        picker.setModalResult(1);
    };
    form.cpIconButtonClick();
    // The game is deleted while the form still exists.
    form.DeleteGame();
}
