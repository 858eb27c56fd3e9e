/*
 * Tests TmessageForm, a box that shows a message in pages with Yes, No or OK buttons and up and
 * down arrows, and the AskYesNo and ShowMessageBox wrappers built on it. The fixture fixes the
 * desktop at 800 by 600, writes an on and an off picture per button with a distinct body colour
 * each, adds the click sound and registers the demo host as the message box host. Its destructor
 * undoes the host and the desktop size. Tests drive the box with synthetic mouse and key events
 * and read page state, modal results, recorded sounds, positions and the painted back buffer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/DemoScreen.h"
#include "screens/toolkit/MessageForm.h"
#include "util/Bitmap.h"

namespace {

// Each button picture: a key-coloured frame around a body of one colour per name and state.
struct ButtonPicture {
    const char* name;
    // Body colour of the -on picture, shown while the pointer is over the button.
    int on;
    // Body colour of the -off picture, shown at rest.
    int off;
};
const ButtonPicture Pictures[] = {
    {"yes", 0x00C000, 0x006000}, {"ok", 0x0000C0, 0x000060},       {"no", 0xC00000, 0x600000},
    {"up-arrow", 0x00C0C0, 0x006060}, {"down-arrow", 0xC0C000, 0x606000},
};

void writeButton(const std::string& root, const std::string& file, int width, int height, int body)
{
    const std::string path = root + "/graphics/general/english/message/" + file;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Every pixel starts as Key and the filled body leaves a one-pixel Key border; an 85 by 23
    // picture gets an 83 by 21 body at (1, 1).
    Bitmap picture(width, height, Key);
    picture.FillRect(PixelRect{1, 1, width - 2, height - 2}, body);
    picture.SaveToFile(path);
}

QPoint centre(const Control& c)
{
    // Integer halves: an 85 by 23 control at (L, T) gives (L + 42, T + 11).
    return {c.Left + c.Width / 2, c.Top + c.Height / 2};
}

void mouse(QWidget& form, QEvent::Type type, QPoint at)
{
    // Only a release reports no held buttons; a move reports NoButton as the acting button, while
    // press and release report the left button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, form.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&form, &event);
}

void click(QWidget& form, QPoint at)
{
    // The move comes first so the form sees the pointer at the point before the press and release.
    mouse(form, QEvent::MouseMove, at);
    mouse(form, QEvent::MouseButtonPress, at);
    mouse(form, QEvent::MouseButtonRelease, at);
}

void key(QWidget& target, Qt::Key code, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(&target, &press);
}

bool bright(int color)
{
    // Near white means each of the three channels is at least 0xC0.
    return (color & 0xFF) >= 0xC0 && ((color >> 8) & 0xFF) >= 0xC0 && ((color >> 16) & 0xFF) >= 0xC0;
}

// The first and last columns with bright (near-white) pixels inside a box, or {-1, -1}.
std::pair<int, int> brightColumns(const platform::Bitmap& image, int left, int top, int right, int bottom)
{
    int first = -1, last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (bright(image.Pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}
}  // namespace

class MessageFormTest : public ::testing::Test {
protected:
    MessageFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        for (const ButtonPicture& p : Pictures) {
            const bool arrow = std::string(p.name).find("arrow") != std::string::npos;
            // Arrow pictures are 24 by 14, the other buttons 85 by 23.
            writeButton(root.Path(), std::string(p.name) + "-on.bmp", arrow ? 24 : 85, arrow ? 14 : 23, p.on);
            writeButton(root.Path(), std::string(p.name) + "-off.bmp", arrow ? 24 : 85, arrow ? 14 : 23, p.off);
        }
        root.WriteWav("sounds/mouse_click.wav", 10);
        // Registered so the wrappers create boxes with this host; reset to null in the destructor.
        SetMessageBoxHost(&host);
    }
    ~MessageFormTest() override
    {
        SetMessageBoxHost(nullptr);
        platform::SetDesktopSizeOverride(std::nullopt);
    }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    DemoHost host;
    platform::Form owner;
};

TEST_F(MessageFormTest, ArrowsFollowThePagesAndTheWindowKeepsItsSize)
{
    TmessageForm box(host, &owner);
    // An empty message gives one empty line and no arrows.
    box.SetMessage("", true);
    box.showForm();
    EXPECT_EQ(box.Lines(), StringList{""});
    EXPECT_TRUE(box.upButton->Hidden());
    EXPECT_TRUE(box.downButton->Hidden());

    // Grow a text word by word until it fills one page, then one line more, in the real font. A
    // page holds as many lines as the height of "A" fits into the text box's 49 pixels.
    const size_t perPage = static_cast<size_t>(49 / CurrentTextMeasure().TextHeight("A", box.messageLabel->Font()));
    // For example a text height of 16 gives 49 / 16 = 3 lines per page; at least 3 are required
    // for the page counts below.
    ASSERT_GE(perPage, 3u);
    std::string text;
    auto growTo = [&](size_t lines) {
        // Each SetMessage rewraps the whole growing text; growth stops once the line count reaches
        // the target, and the lambda reports whether it landed exactly on it.
        while (box.Lines().size() < lines) {
            text += "election ";
            box.SetMessage(text, true);
        }
        // The current page is painted before the arrow buttons are checked.
        box.PaintMessage();
        return box.Lines().size() == lines;
    };
    ASSERT_TRUE(growTo(perPage));
    EXPECT_EQ(box.PageCount(), 1);
    EXPECT_TRUE(box.upButton->Hidden());
    EXPECT_TRUE(box.downButton->Hidden());

    // One line past a full page makes a second page: the down arrow shows and the up arrow stays
    // hidden on the first page.
    ASSERT_TRUE(growTo(perPage + 1));
    EXPECT_EQ(box.PageCount(), 2);
    EXPECT_TRUE(box.upButton->Hidden());
    EXPECT_FALSE(box.downButton->Hidden());
    // Clicking the down arrow turns to page 1 and swaps which arrow shows, without setting a modal
    // result.
    click(box, centre(*box.downButton));
    EXPECT_EQ(box.CurrentPage(), 1);
    EXPECT_FALSE(box.upButton->Hidden());
    EXPECT_TRUE(box.downButton->Hidden());
    EXPECT_EQ(box.modalResult(), 0);
    click(box, centre(*box.upButton));
    EXPECT_EQ(box.CurrentPage(), 0);

    // 5 × perPage + 1 lines need 6 pages, yet the window stays 330 by 162 whatever the message
    // length.
    ASSERT_TRUE(growTo(5 * perPage + 1));
    EXPECT_EQ(box.PageCount(), 6);
    EXPECT_EQ(box.CurrentPage(), 0);
    EXPECT_EQ(box.size(), QSize(330, 162));
}

// Return and Escape press the buttons; the dialog-key table of the screens covers them.
TEST_F(MessageFormTest, LetterKeysGiveYesOrNoInBothKindsOfBox)
{
    // Space and y answer 6 and n answers 7, while shifted Y and x leave the result at 0; the same
    // holds in an OK-only box.
    const struct {
        Qt::Key code;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {Qt::Key_Space, " ", Qt::NoModifier, 6}, {Qt::Key_Y, "y", Qt::NoModifier, 6},
        {Qt::Key_N, "n", Qt::NoModifier, 7},     {Qt::Key_Y, "Y", Qt::ShiftModifier, 0},
        {Qt::Key_X, "x", Qt::NoModifier, 0},
    };
    for (bool okOnly : {false, true})
        for (const auto& c : cases) {
            // A fresh box per case keeps an earlier result from carrying over; the box is shown
            // without a modal loop and is expected to stay visible with its result set.
            TmessageForm box(host, &owner);
            box.SetMessage("Continue?", okOnly);
            box.showForm();
            key(box, c.code, c.text, c.modifiers);
            EXPECT_EQ(box.modalResult(), c.result) << "key '" << c.text << "', OK only " << okOnly;
            EXPECT_TRUE(box.isVisible());
        }
}

TEST_F(MessageFormTest, TheWrappersAnswerThroughTheModalLoop)
{
    auto answerWith = [&](Qt::Key code, const char* text) {
        // owner is captured by reference and the key by value; the timer fires later, inside the
        // wrapper's modal loop, where exactly one box owned by owner must be visible.
        QTimer::singleShot(0, [&owner = owner, code, text] {
            const auto boxes = platform::Form::VisibleOwnedForms(&owner, nullptr);
            ASSERT_EQ(boxes.size(), 1u);
            key(*boxes[0], code, text);
        });
    };
    answerWith(Qt::Key_Space, " ");
    EXPECT_TRUE(AskYesNo("Resign?", &owner));
    answerWith(Qt::Key_N, "n");
    EXPECT_FALSE(AskYesNo("Resign?", &owner));
    answerWith(Qt::Key_Y, "y");
    EXPECT_TRUE(AskYesNo("Resign?", &owner));

    // A window-system close ends the box with 2: the question is answered no.
    QTimer::singleShot(0, [&] { platform::Form::VisibleOwnedForms(&owner, nullptr).at(0)->close(); });
    EXPECT_FALSE(AskYesNo("Resign?", &owner));

    answerWith(Qt::Key_N, "n");
    ShowMessageBox("The polls are closed.", &owner);  // returns
    // Once ShowMessageBox has returned, its box is no longer among the visible owned forms.
    EXPECT_TRUE(platform::Form::VisibleOwnedForms(&owner, nullptr).empty());
}

TEST_F(MessageFormTest, ThePositionPlacesTheBoxByTopAndCentre)
{
    QPoint seen;
    // Each answer reads the box position inside the loop, then presses n to end it.
    auto answer = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = platform::Form::VisibleOwnedForms(&owner, nullptr).at(0);
            seen = box->pos();
            key(*box, Qt::Key_N, "n");
        });
    };
    answer();
    ShowMessageBox("Centred.", &owner);
    // The box is 330 by 162, so centring on 800 by 600 gives (400 − 165, 300 − 81).
    EXPECT_EQ(seen, QPoint(400 - 165, 300 - 81));
    answer();
    // A top alone sets y and still centres x on the screen; with a top of 120 and a centre of 300,
    // x becomes 300 − 165.
    ShowMessageBox("By its top.", &owner, {50, std::nullopt});
    EXPECT_EQ(seen, QPoint(400 - 165, 50));
    answer();
    ShowMessageBox("By top and centre.", &owner, {120, 300});
    EXPECT_EQ(seen, QPoint(300 - 165, 120));
}

TEST_F(MessageFormTest, HoverAndClicksOnTheButtons)
{
    TmessageForm box(host, &owner);
    box.SetMessage("Accept the debate?", false);
    box.showForm();
    const QPoint yes = centre(*box.yesButton);
    // At rest the Yes body shows its off colour; a mouse move onto it repaints it with the on
    // colour.
    EXPECT_EQ(box.backBuffer.Pixel(yes.x(), yes.y()), 0x006000);
    mouse(box, QEvent::MouseMove, yes);
    EXPECT_EQ(box.backBuffer.Pixel(yes.x(), yes.y()), 0x00C000);

    // The hidden OK sits between Yes and No: a click on its uncovered middle does nothing.
    click(box, {165, 115});
    EXPECT_EQ(box.modalResult(), 0);
    // No click sound plays either.
    EXPECT_TRUE(sound.log->empty());

    click(box, yes);
    // The click sound plays and Yes answers 6.
    EXPECT_EQ(*sound.log, EventLog{"play mouse_click.wav"});
    EXPECT_EQ(box.modalResult(), 6);

    TmessageForm ok(host, &owner);
    ok.SetMessage("Noted.", true);
    ok.showForm();
    // OK answers 1 and No answers 7, each in its own box.
    click(ok, centre(*ok.okButton));
    EXPECT_EQ(ok.modalResult(), 1);
    TmessageForm no(host, &owner);
    no.SetMessage("Again?", false);
    no.showForm();
    click(no, centre(*no.noButton));
    EXPECT_EQ(no.modalResult(), 7);
}

TEST_F(MessageFormTest, TheBackBufferCentresTheTitleAndTheLines)
{
    TmessageForm box(host, &owner);
    box.SetMessage("Your campaign is out of money.", true);
    box.showForm();
    // The title band covers rows 8 to 36 across the 330-pixel width, and its white pixels must
    // centre on 165 within 2.
    const auto title = brightColumns(box.backBuffer, 0, 8, 330, 37);
    ASSERT_GE(title.first, 0);
    EXPECT_NEAR((title.first + title.second) / 2.0, 165, 2);
    // The text box spans x 32 to 297, 265 wide, so centred lines sit around 32 + 132.5 = 164.5.
    const auto text = brightColumns(box.backBuffer, 32, 48, 297, 97);
    ASSERT_GE(text.first, 0);
    EXPECT_NEAR((text.first + text.second) / 2.0, 32 + 265 / 2.0, 2);
    // (Left + 42, Top + 11) is the middle of the OK picture, painted with its off body colour.
    EXPECT_EQ(box.backBuffer.Pixel(box.okButton->Left + 42, box.okButton->Top + 11), 0x000060);
}

TEST_F(MessageFormTest, TheWaitWindowPaintsAtOnceWithoutAButton)
{
    TmessageForm box(host, &owner);
    box.SetMessage("Please wait while the votes are counted.", true);
    // ShowWithoutWaiting shows and paints the box without entering a modal loop, and the OK button
    // stays hidden.
    box.ShowWithoutWaiting();
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.isModalRunning());
    EXPECT_TRUE(box.okButton->Hidden());
    const QPoint ok = centre(*box.okButton);
    // Where OK would be, the back buffer shows neither OK picture colour, while the message text
    // is still painted.
    EXPECT_EQ(box.backBuffer.Pixel(ok.x(), ok.y()), 0x800000);
    EXPECT_GE(brightColumns(box.backBuffer, 32, 48, 297, 97).first, 0);
}
