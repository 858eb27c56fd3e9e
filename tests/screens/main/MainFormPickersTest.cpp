// The main screen's player and issue pickers on a game of the fixture scenario: the lines they
// offer, the entry a chosen line maps to, Cancel, and the issue picker's filters and details.

#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "data/Issue.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainFormFixture.h"
#include "util/Numbers.h"

namespace {

// Answers each list picker with the next answer: a line's index, or -1 for Cancel.
class PickerOpener : public RecordingOpener {
public:
    // For a TloadForm, queues a zero-delay timer that records the picker and answers it, then runs
    // the ordinary modal loop through ScreenOpener directly, passing over RecordingOpener's own
    // handling, so the answer arrives once that loop is running and processing events; any other
    // screen goes to RecordingOpener.
    int ShowModal(platform::Form& screen) override
    {
        // A failed cast means the screen is not a list picker.
        auto* picker = dynamic_cast<TloadForm*>(&screen);
        if (!picker)
            return RecordingOpener::ShowModal(screen);
        // The picker is the timer's context object, so the answer is dropped if the picker is
        // destroyed before the timer fires.
        QTimer::singleShot(0, picker, [this, picker] {
            // The Cancel button's image being shown is taken to mean the picker allows Cancel.
            pickers.push_back({picker->Title(), picker->blurbLabel->text().toStdString(), picker->listBox->Items(),
                               !picker->cancelOnImage->isHidden()});
            const int answer = answers.empty() ? 0 : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            // A negative answer closes the picker with result 2, which the pickers turn into no
            // choice; otherwise the line is selected before result 1 so the caller reads the
            // chosen index.
            if (answer < 0) {
                picker->setModalResult(2);
            } else {
                picker->listBox->SetSelectedIndex(answer);
                picker->setModalResult(1);
            }
        });
        return ScreenOpener::ShowModal(screen);
    }

    // Consumed from the front, one per picker shown.
    std::vector<int> answers;
    // One record per picker, in the order they were shown.
    std::vector<PickerShown> pickers;
};

class MainFormPickersTest : public ::testing::Test {
protected:
    // The desktop size is fixed for every test here and cleared afterwards so that later tests see
    // the real desktop.
    MainFormPickersTest() { platform::SetDesktopSizeOverride(QSize(1024, 768)); }
    ~MainFormPickersTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // Builds the main screen, starts a new game on the fixed random seed and returns it in the
    // first player's turn, with sound off.
    std::unique_ptr<TmainForm> formInGame()
    {
        auto recorder = std::make_unique<PickerOpener>();
        // The raw pointer is taken before ownership moves into the form, so it stays valid only
        // while the form lives.
        opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        // Answer 1 to the start screen starts a new game.
        opener->startResults = {1};
        form->FormShow();
        form->soundOn = 0;
        // The start of the turn's own messages and questions are not these tests' concern.
        opener->messages.clear();
        opener->questions.clear();
        return form;
    }

    ProgramFolder folder;
    PickerOpener* opener = nullptr;
};

}  // namespace

// Answers {1, -1}: the first call picks the second line and the second call is cancelled.
TEST_F(MainFormPickersTest, PickPlayerOffersEachPartysNounAndCancelGivesNone)
{
    auto form = formInGame();
    opener->answers = {1, -1};

    TPlayer* chosen = form->PickPlayer("Whom?");
    ASSERT_EQ(opener->pickers.size(), 1u);
    EXPECT_EQ(opener->pickers[0].title, "Pick a Player");
    EXPECT_EQ(opener->pickers[0].prompt, "Whom?");
    EXPECT_TRUE(opener->pickers[0].cancelAllowed);
    EXPECT_EQ(opener->pickers[0].items, (StringList{"Alpha Party member", "Beta Party member"}));
    EXPECT_EQ(chosen, form->game->getPlayer(1));

    EXPECT_EQ(form->PickPlayer("Whom?"), nullptr);
}

// Answer 2 takes the third line offered; the assertions show it maps back to the issue keyed
// "leadership" by that issue and not by the line's position.
TEST_F(MainFormPickersTest, PickIssueSkipsLocalIssuesAndMapsTheLineBackToItsIssue)
{
    auto form = formInGame();
    TPoliticalUnit* root = form->game->getRootUnit();
    opener->answers = {2, -1};

    // The second argument false gives lines without details and the last false applies no speech
    // filter.
    TIssue* chosen = form->PickIssue("Which?", false, root, form->currentPlayer, false);
    ASSERT_EQ(opener->pickers.size(), 1u);
    EXPECT_EQ(opener->pickers[0].title, "Pick an Issue");
    EXPECT_EQ(opener->pickers[0].prompt, "Which?");
    EXPECT_TRUE(opener->pickers[0].cancelAllowed);
    EXPECT_EQ(opener->pickers[0].items,
              (StringList{"Policy Issue", "Second Issue", "Leadership Quality", "Integrity Quality"}));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->key, "leadership");
    EXPECT_EQ(chosen, form->game->findIssueByName("leadership"));

    // The second answer, -1, cancels, and cancelling gives no issue.
    EXPECT_EQ(form->PickIssue("Which?", false, root, form->currentPlayer, false), nullptr);
}

TEST_F(MainFormPickersTest, OnlySpeechesLeavesOutTheIssuesAlreadySpokenOn)
{
    auto form = formInGame();
    PolicySpeechesBox* speeches = form->currentPlayer->GetPolicySpeeches();
    // Marks i-two as already spoken on, so its line, "Second Issue", leaves the list.
    speeches->SetAvailableById("i-two", false);
    opener->answers = {1};

    TIssue* chosen = form->PickIssue("", false, form->game->getRootUnit(), form->currentPlayer, true);
    ASSERT_EQ(opener->pickers.size(), 1u);
    EXPECT_EQ(opener->pickers[0].items, (StringList{"Policy Issue", "Leadership Quality", "Integrity Quality"}));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->key, "leadership");
    // Without the filter the used issue is offered.
    form->PickIssue("", false, form->game->getRootUnit(), form->currentPlayer, false);
    EXPECT_EQ(opener->pickers[1].items.size(), 4u);
}

// With details on, each line reads name, level in the unit, then a signed score: the theme bonus
// plus the general effect, plus the current player's own leader bonus when the player aims at
// itself, minus the target's bonus otherwise.
TEST_F(MainFormPickersTest, DetailsGiveTheLevelInTheUnitAndTheScoreSignedByWhoIsAimedAt)
{
    auto form = formInGame();
    TGameXml& game = *form->game;
    TPoliticalUnit* root = game.getRootUnit();
    TPlayer* self = form->currentPlayer;
    TPlayer* other = game.getPlayer(1);
    // Two distinct players are needed for the aimed-at score to differ.
    ASSERT_NE(self, other);
    TIssue* issue = game.findIssueByName("i-pol");
    root->GetIssues()->FindIssueByName("i-pol")->profile = 3.9;  // truncated: "High"
    // Writes the bonus into the leader's bonus list at the slot tagged with this issue.
    const auto setBonus = [issue](TPlayer* player, int bonus) {
        TNumberList<int>& bonuses = player->leader->GetIssueBonusList();
        bonuses.SetValue(bonuses.IndexOfTag(issue), bonus);
    };
    setBonus(self, 2);
    setBonus(other, 3);
    Theme* theme = self->GetTheme();
    // Slotting the issue at full progress and recalculating gives the theme a bonus for it; the
    // assertion below makes sure that term really contributes.
    theme->SetSlotIssue(issue, 0);
    theme->SetIssueProgress(issue, Theme::kMaxProgress);
    theme->RecalcLevels();
    const int themeBonus = theme->GetIssueBonus("i-pol");
    ASSERT_NE(themeBonus, 0);

    // For example, with a theme bonus of 1 and a general effect of 0, own is 3 and aimed is -2.
    const int own = themeBonus + game.getGeneralIssueEffect(root, self, self, issue) + 2;
    const int aimed = themeBonus + game.getGeneralIssueEffect(root, self, other, issue) - 3;
    // Both pickers are cancelled; only the lines they offered are checked.
    opener->answers = {-1, -1};
    form->PickIssue("", true, root, self, false);
    form->PickIssue("", true, root, other, false);
    ASSERT_EQ(opener->pickers.size(), 2u);
    EXPECT_EQ(opener->pickers[0].items[0], "Policy Issue, High, " + FormatSignedNumber(own, false, ""));
    EXPECT_EQ(opener->pickers[1].items[0], "Policy Issue, High, " + FormatSignedNumber(aimed, false, ""));
    // Guards that the player aimed at changes the score shown.
    EXPECT_NE(opener->pickers[0].items[0], opener->pickers[1].items[0]);
}

// When nothing can be offered, no picker opens, a message is shown and no issue is returned.
TEST_F(MainFormPickersTest, NoIssueLeftIsSaidAndGivesNone)
{
    auto form = formInGame();
    // Every speech used.
    form->currentPlayer->GetPolicySpeeches()->ResetAll();
    for (int i = 0; i < form->game->getIssueCount(); ++i)
        form->currentPlayer->GetPolicySpeeches()->SetAvailable(form->game->getIssue(i), false);
    EXPECT_EQ(form->PickIssue("", true, form->game->getRootUnit(), form->currentPlayer, true), nullptr);
    // Every issue local.
    for (int i = 0; i < form->game->getIssueCount(); ++i)
        form->game->getIssue(i)->localIssue = true;
    EXPECT_EQ(form->PickIssue("", false, form->game->getRootUnit(), form->currentPlayer, false), nullptr);

    // Neither call opened a picker; each only showed the message.
    EXPECT_TRUE(opener->pickers.empty());
    EXPECT_EQ(opener->messages, (StringList{"No issues left!", "No issues left!"}));
}
