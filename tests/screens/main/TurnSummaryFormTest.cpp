// The turn summary on a game of the fixture scenario: its where-lines, its wrapped messages, the
// ways out and the drag.

#include <QKeyEvent>

#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "screens/main/MainFormFixture.h"
#include "screens/toolkit/ToolkitText.h"
#include "screens/main/TurnSummaryForm.h"
#include "util/Dates.h"

namespace {

std::string text(const QLabel* label)
{
    return label->text().toStdString();
}

// Sends the key press synchronously to the target widget and then reads the form's modal result,
// so the returned value shows whether that key closed the form: 0 while it stays open.
int sendKey(platform::Form& form, QWidget* target, int key, const QString& typed)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(target, &press);
    return form.modalResult();
}

}  // namespace

TEST_F(MainFormTest, TheTurnSummaryShowsTheWhereLinesOfThePlayersThereAre)
{
    auto form = formInGame();
    TPlayer* player = form->game->getCurrentPlayer();
    // With exactly two players, the third and fourth where-labels must stay blank even though
    // their summary texts are filled below.
    ASSERT_EQ(form->game->getPlayerCount(), 2);
    for (size_t k = 0; k < 4; ++k)
        player->summaryTexts[k] = "where " + std::to_string(k);
    const std::string longText(200, 'W');
    TturnSummaryForm summary(*form);
    summary.FormShow();
    // Each test disables this timer straight after FormShow, so no timer event reaches the form
    // while its state is checked.
    summary.bringToFrontTimer.SetEnabled(false);
    EXPECT_EQ(text(summary.wherePlayer1Label), "where 0");
    EXPECT_EQ(text(summary.wherePlayer2Label), "where 1");
    EXPECT_EQ(text(summary.wherePlayer3Label), "");
    EXPECT_EQ(text(summary.wherePlayer4Label), "");
    EXPECT_EQ(text(summary.messageTitleLabel), "Turn Summary");
    // The date with its own weekday, as the main screen writes it.
    const TDateTime today = form->game->getCurrentDate();
    EXPECT_EQ(text(summary.dateLabel), FormatCampaignDate(DayOfWeek(today), today));
    EXPECT_EQ(text(summary.dateLabel), form->dateLabel->Caption());
    EXPECT_EQ(text(summary.helpLabel), "Press the space bar or click the X button to continue.");
    // Worked value: the close picture's left edge is 772 - 20 - 24 = 728.
    EXPECT_EQ(summary.doneImage->x(), 772 - 20 - 24);
    EXPECT_EQ(summary.doneImage->y(), 6);

    player->summaryTexts[0] = longText;
    // Fill re-reads the player's summary texts without a second FormShow.
    summary.Fill();
    const std::string cut = text(summary.wherePlayer1Label);
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    EXPECT_LT(cut.size(), longText.size());
    // The label text must match what FitTextToWidth gives for 332 pixels of Arial 8 with a ".."
    // ending, so the cut is made by width, not by character count.
    EXPECT_EQ(cut, FitTextToWidth(longText, "..", 332, "Arial", 8));
}

TEST_F(MainFormTest, TheTurnSummarysRowsBeginUnderItsWhereLines)
{
    auto form = formInGame();
    TPlayer* player = form->game->getCurrentPlayer();
    player->turnMessages = {"first message", "second message"};
    TturnSummaryForm summary(*form);
    // Without where-lines the list has its whole place; with them its rows start under them.
    for (const char* where : {"", "where"}) {
        SCOPED_TRACE(where);
        for (std::string& text : player->summaryTexts)
            text = where;
        summary.FormShow();
        summary.bringToFrontTimer.SetEnabled(false);
        const QRect list = summary.turnSummaryListBox->geometry();
        EXPECT_EQ(list.left(), 40);
        EXPECT_EQ(list.width(), 692);
        // The bottom edge stays at 74 + 278 = 352 in both passes. Only the top moves down when
        // there are where-lines.
        EXPECT_EQ(list.top() + list.height(), 74 + 278);
        if (*where == '\0') {
            EXPECT_EQ(list.top(), 74);
        }
        // Only labels that show text are checked for overlap, because an empty label may lie under
        // the list.
        for (const QLabel* label : {summary.wherePlayer1Label, summary.wherePlayer2Label}) {
            if (!label->text().isEmpty()) {
                EXPECT_FALSE(label->geometry().intersects(list)) << text(label);
            }
        }
        EXPECT_EQ(summary.turnSummaryListBox->Items(), (std::vector<std::string>{"first message", "second message"}));
    }
}

TEST_F(MainFormTest, TheTurnSummaryWrapsLongMessagesWithIndentedContinuationRows)
{
    auto form = formInGame();
    TPlayer* player = form->game->getCurrentPlayer();
    std::string longLine;
    // Sixty copies of "campaign " give 540 characters with spaces to break at. The 400 X's in the
    // third message have no space at all.
    for (int i = 0; i < 60; ++i)
        longLine += "campaign ";
    player->turnMessages = {"short", longLine, std::string(400, 'X')};
    TturnSummaryForm summary(*form);
    summary.FormShow();
    summary.bringToFrontTimer.SetEnabled(false);
    const auto rows = summary.turnSummaryListBox->Items();
    // More rows than messages proves that at least one message was wrapped.
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[0], "short");
    // rfind(prefix, 0) == 0 is a starts-with test, and a continuation row starts with four spaces.
    EXPECT_EQ(rows[1].rfind("campaign", 0), 0u);
    EXPECT_EQ(rows[2].rfind("    ", 0), 0u);

    player->turnMessages.clear();
    // After the messages are cleared, Fill must leave an empty list, so it replaces the old rows
    // instead of appending to them.
    summary.Fill();
    EXPECT_EQ(summary.turnSummaryListBox->ItemCount(), 0);
}

// Return and Escape close it too; the dialog-key table of the screens covers them.
TEST_F(MainFormTest, SpaceOrTheClosePictureEndTheTurnSummary)
{
    auto form = formInGame();
    TturnSummaryForm summary(*form);
    summary.FormShow();
    summary.bringToFrontTimer.SetEnabled(false);
    EXPECT_EQ(sendKey(summary, summary.turnSummaryListBox, Qt::Key_X, "x"), 0);
    EXPECT_EQ(sendKey(summary, summary.turnSummaryListBox, Qt::Key_Space, " "), 1);
    // The result is reset to 0 so that the next check proves Space on Button1 sets it again on its
    // own.
    summary.setModalResult(0);
    EXPECT_EQ(sendKey(summary, summary.Button1, Qt::Key_Space, " "), 1);

    ScopedRecordingSound sound;
    // The sound flag is set before the second form is built, and the recorder captures what the
    // close click plays.
    form->soundOn = 1;
    TturnSummaryForm second(*form);
    second.FormShow();
    second.bringToFrontTimer.SetEnabled(false);
    second.doneImageClick();
    EXPECT_EQ(second.modalResult(), 1);
    EXPECT_TRUE(contains(*sound.log, "play form_close.wav"));
}

TEST_F(MainFormTest, ThePressOnTheTurnSummarysClosePlaceStartsNoDrag)
{
    auto form = formInGame();
    TturnSummaryForm summary(*form);
    summary.FormShow();
    summary.bringToFrontTimer.SetEnabled(false);
    // The press is at x = 742, between the close picture's left edge (728) and the form's right
    // edge, in the title band at y = 10.
    QMouseEvent nearClose(QEvent::MouseButtonPress, QPointF(772 - 30, 10), QPointF(772 - 30, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&summary, &nearClose);
    // The drag state is read from the main form's Drag object, not from the summary.
    EXPECT_FALSE(form->Drag().Dragging());
    QMouseEvent inBand(QEvent::MouseButtonPress, QPointF(300, 10), QPointF(300, 10), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(&summary, &inBand);
    EXPECT_TRUE(form->Drag().Dragging());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 10), QPointF(300, 10), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The release with no buttons held ends the drag that the band press started.
    QCoreApplication::sendEvent(&summary, &release);
    EXPECT_FALSE(form->Drag().Dragging());
}

// With QUORVANE_LOOK_DIR set, the summary of a played turn and the main screen are saved there as
// pictures, for a look by eye.
TEST_F(MainFormTest, LookHookSavesTheTurnSummaryAndTheMainScreen)
{
    const char* folderName = std::getenv("QUORVANE_LOOK_DIR");
    if (!folderName)
        GTEST_SKIP() << "QUORVANE_LOOK_DIR not set";
    auto form = formInGame();
    // Two done clicks play turns, so the summary grabbed below is that of a played turn. The
    // assertion then checks that a game is still running.
    form->doneButtonClick(form->doneButton);
    form->doneButtonClick(form->doneButton);
    ASSERT_TRUE(form->game);
    TturnSummaryForm summary(*form);
    summary.FormShow();
    summary.bringToFrontTimer.SetEnabled(false);
    summary.grab().save(QString(folderName) + "/turn-summary.png");
    // Selecting the root unit and marking the panels dirty makes RefreshPanels redraw them before
    // the main screen is grabbed.
    form->selectedUnit = form->game->getRootUnit();
    form->panelsDirty = 1;
    form->RefreshPanels();
    form->RedrawScreen();
    form->grab().save(QString(folderName) + "/main-screen.png");
}
