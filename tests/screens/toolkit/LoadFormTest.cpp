/*
 * Tests the TloadForm picker, a form that lists entries to choose one with OK or, optionally,
 * Cancel. The fixture fixes the desktop at 800 by 600, writes demo artwork and two 85 by 23 button
 * pictures into a scoped data root, loads the host's patterns and builds the picker owned by a
 * plain form. Each test calls SetUp with a title, a prompt, the entry list and whether Cancel
 * shows. It then either shows the form non-modally or runs it through runModal, which queues the
 * test's actions inside the modal loop. The checks cover results, the selected index, recorded
 * click sounds and the painted back buffer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/DemoScreen.h"
#include "screens/toolkit/LoadForm.h"
#include "util/Bitmap.h"

namespace {

void writeButton(const std::string& root, const std::string& name, int body)
{
    // create_directories makes the folders the picture is saved into, so the save does not depend
    // on them already existing.
    const std::string path = root + "/graphics/general/english/load/" + name + "-on.bmp";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A Key-coloured 85 by 23 picture whose body, inset by one pixel on each side, takes the given
    // colour.
    Bitmap picture(85, 23, Key);
    picture.FillRect(PixelRect{1, 1, 83, 21}, body);
    picture.SaveToFile(path);
}

void clickAt(QWidget& target, QPoint at, bool twice = false)
{
    const QPoint global = target.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
    // The second click follows the press, release, double-click, release order that the tests use
    // on the list viewport.
    if (twice) {
        QMouseEvent second(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &second);
        QApplication::sendEvent(&target, &release);
    }
}

// Every key event lives at the same address, as the window system's often do.
void pressKey(QWidget& target, Qt::Key code, const QString& text = {})
{
    // Only the key press is sent; no release follows.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
}
}  // namespace

class LoadFormTest : public ::testing::Test {
protected:
    LoadFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        WriteDemoArtwork(root.Path());
        writeButton(root.Path(), "ok", 0x00C000);
        writeButton(root.Path(), "cancel", 0x0000C0);
        host.graphics.LoadPatterns();
    }
    ~LoadFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // Shows the picker modally; `act` runs once the loop is running.
    int runModal(std::function<void()> act)
    {
        // A zero-delay timer on the picker fires once the event loop turns, which here is inside
        // showModal, so `act` runs with the form shown; whatever ends the loop decides showModal's
        // return.
        QTimer::singleShot(0, &picker, std::move(act));
        return picker.showModal();
    }

    // Members are built in declaration order, so the data root and the recording sound exist
    // before the host and the picker, and outlive them on destruction.
    ScopedDataRoot root;
    ScopedRecordingSound sound;
    DemoHost host;
    platform::Form owner;
    TloadForm picker{host, &owner};
    // Passed by pointer to SetUp; one test checks the list is left unchanged.
    StringList items{"Alice Mercer", "Bruno Hale", "Chidi Okafor"};
};

TEST_F(LoadFormTest, WithoutCancelOnlyOkLeavesAndTheCloseIsRefused)
{
    // Without Cancel the Cancel button is hidden and OK moves to x = 164. A close inside the modal
    // loop must be refused, leaving the form visible and modal until Space answers 1.
    picker.SetUp("Pick a Player", "Choose a rival:", &items, false);
    EXPECT_TRUE(picker.cancelOnImage->isHidden());
    EXPECT_EQ(picker.okOnImage->x(), 164);
    bool stillOpen = false;
    const int result = runModal([&] {
        picker.close();
        stillOpen = picker.isModalRunning() && picker.isVisible();
        pressKey(picker, Qt::Key_Space, " ");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1);

    TloadForm withCancel(host, &owner);
    withCancel.SetUp("Pick an Issue", "Choose an issue:", &items, true);
    // isVisibleTo asks about visibility relative to the form, which has not been shown yet.
    EXPECT_TRUE(withCancel.cancelOnImage->isVisibleTo(&withCancel));
    EXPECT_EQ(withCancel.okOnImage->x(), 89);
    // With Cancel available, a close ends the modal loop with 2.
    QTimer::singleShot(0, &withCancel, [&] { withCancel.close(); });
    EXPECT_EQ(withCancel.showModal(), 2);
}

TEST_F(LoadFormTest, TheSelectionStartsOnTheFirstEntryAtEveryShow)
{
    picker.SetUp("Pick a Player", "Choose a rival:", &items, true);
    for (int round = 0; round < 2; ++round) {
        // -2 differs from every valid index and from -1 for no entry, so an action that never ran
        // shows up as a failure.
        int shownWith = -2;
        const int result = runModal([&] {
            shownWith = picker.SelectedIndex();
            pressKey(*picker.listBox, Qt::Key_Down);
            pressKey(*picker.listBox, Qt::Key_Down);
            // Two Down presses reach the third entry and Space answers 1, leaving index 2 selected
            // after the loop; the next round must still start at 0.
            pressKey(*picker.listBox, Qt::Key_Space, " ");
        });
        EXPECT_EQ(shownWith, 0) << "round " << round;
        EXPECT_EQ(result, 1);
        EXPECT_EQ(picker.SelectedIndex(), 2);
    }
    EXPECT_EQ(picker.listBox->Items(), items);
    EXPECT_EQ(items, (StringList{"Alice Mercer", "Bruno Hale", "Chidi Okafor"}));
    // Key answers alone make no click sound.
    EXPECT_TRUE(sound.log->empty());
}

TEST_F(LoadFormTest, ButtonsAndTheDoubleClickPlayTheClickThenAnswer)
{
    picker.SetUp("Pick a Player", "Choose a rival:", &items, true);
    // Mouse answers (OK, Cancel, a double-click on an entry) must play the click sound and then
    // answer; Space, in the list or on the form, answers 1 silently.
    const struct {
        const char* what;
        std::function<void()> act;
        int result;
        bool sounds;
    } cases[] = {
        {"OK", [&] { clickAt(*picker.okOnImage, {40, 11}); }, 1, true},
        {"Cancel", [&] { clickAt(*picker.cancelOnImage, {40, 11}); }, 2, true},
        {"double click", [&] { clickAt(*picker.listBox->viewport(), {100, 150}, true); }, 1, true},
        {"space in the list", [&] { pressKey(*picker.listBox, Qt::Key_Space, " "); }, 1, false},
        {"space on the form", [&] { pressKey(picker, Qt::Key_Space, " "); }, 1, false},
    };
    for (const auto& c : cases) {
        // The log is cleared per case so each expectation sees only that case's sounds; the same
        // picker is reused because each runModal shows it afresh.
        sound.log->clear();
        EXPECT_EQ(runModal(c.act), c.result) << c.what;
        EXPECT_EQ(*sound.log, c.sounds ? EventLog{"play mouse_click.wav"} : EventLog{}) << c.what;
    }
}

TEST_F(LoadFormTest, ArrowKeysMoveTheSelection)
{
    picker.SetUp("Pick a Player", "Choose a rival:", &items, true);
    picker.showForm();
    EXPECT_EQ(picker.SelectedIndex(), 0);
    pressKey(*picker.listBox, Qt::Key_Down);
    EXPECT_EQ(picker.SelectedIndex(), 1);
    pressKey(*picker.listBox, Qt::Key_Down);
    // A third Down at the last entry keeps the selection at 2; showing the form non-modally leaves
    // modalResult at 0.
    pressKey(*picker.listBox, Qt::Key_Down);
    EXPECT_EQ(picker.SelectedIndex(), 2);
    pressKey(*picker.listBox, Qt::Key_Up);
    EXPECT_EQ(picker.SelectedIndex(), 1);
    EXPECT_EQ(picker.modalResult(), 0);
}

TEST_F(LoadFormTest, AnEmptyListGivesOkWithNoEntry)
{
    const StringList none;
    // With an empty list OK still answers 1, and SelectedIndex reports -1 for no entry.
    picker.SetUp("Pick an Issue", "Choose an issue:", &none, false);
    EXPECT_EQ(runModal([&] { clickAt(*picker.okOnImage, {40, 11}); }), 1);
    EXPECT_EQ(picker.SelectedIndex(), -1);
}

TEST_F(LoadFormTest, TheBackBufferHoldsTheFrameTitleAndUnfilledInside)
{
    picker.SetUp("Pick a Player", "Choose a rival:", &items, true);
    picker.showForm();
    const platform::Bitmap& painted = picker.BackBuffer();
    // 412 is the painted width; the position check below centres it on the 800-pixel desktop, 400
    // − 412 / 2 = 194.
    ASSERT_EQ(painted.Width(), 412);
    // Left band and footer band carry the band pattern; the inside keeps the form's colour.
    EXPECT_NE(painted.Pixel(10, 150), DarkNavy);
    EXPECT_NE(painted.Pixel(200, 320), DarkNavy);
    // Inside points keep DarkNavy, the form colour, while the band points above do not.
    EXPECT_EQ(painted.Pixel(30, 60), DarkNavy);
    EXPECT_EQ(painted.Pixel(200, 280), DarkNavy);
    EXPECT_EQ(painted.Pixel(100, 150), 0x5B0000);  // the panel behind the list
    // More than ten white pixels in the top 37 rows show that the title text was painted.
    int whiteInTitle = 0;
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 412; ++x)
            whiteInTitle += painted.Pixel(x, y) == 0xFFFFFF;
    EXPECT_GT(whiteInTitle, 10);
    EXPECT_EQ(picker.pos(), QPoint(400 - 206, 300 - 169));
    // Either the list holds the focus or no widget has it at all.
    EXPECT_TRUE(picker.listBox->hasFocus() || QApplication::focusWidget() == nullptr);
}
