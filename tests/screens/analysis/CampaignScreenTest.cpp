/*
 * Tests the campaign screen base through FrameScreen, a small subclass with one clickable button,
 * a close control and two labels, set in frames built by MakeFrame. The checks cover the painted
 * bands, inner area, border and title for each frame kind, hiding and showing an item, closing a
 * modal run with the optional close sound, hover repaint after the picture files are gone, a
 * missing picture stopping the screen from opening, and a press on the close control not dragging
 * the window. The fixture writes each button's on and off picture in its own colour, so a pixel
 * read at the button shows which picture was painted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/setup/StartScreensSupport.h"
#include "screens/toolkit/Toolkit.h"

namespace {

constexpr int kFrameWidth = 400;
constexpr int kFrameHeight = 300;
// The frame colours the painting tests expect at chosen points; kInnerColor and kFormColor tell
// the two inner-area fills apart.
constexpr int kBandColor = 0x6B2000;
constexpr int kInnerColor = 0x300000;
constexpr int kFormColor = 0x400000;
// The on and off picture colours, compared against the pixel at the go button to read its hover
// state.
constexpr int kOn = 0x00C000;
constexpr int kOff = 0x0000C0;

// A campaign screen with one clickable button, a close button and a label, in any frame.
class FrameScreen : public CampaignScreen {
public:
    FrameScreen(CampaignHost& host, CampaignFrame frame) : CampaignScreen(host, nullptr, std::move(frame))
    {
        resize(kFrameWidth, kFrameHeight);
    }
    std::vector<std::string> commands;
    Control* goButton = nullptr;
    Control* label = nullptr;

protected:
    // iconButtons order sets the flag index, so index 0 in iconButtonFlags is goButton.
    void buildItems() override
    {
        goButton = &AddControl(ControlKind::Image, "goButton");
        goButton->Left = 100;
        goButton->Top = 100;
        goButton->Width = 32;
        goButton->Height = 32;
        goButton->Cursor = 2;
        goButton->OnClick = [this](Control*) { commands.push_back("go"); };
        // The close control gets no position here; the painting test expects the base to place it
        // at the top right.
        closeControl = &AddControl(ControlKind::Image, "doneButton");
        closeControl->Width = 24;
        closeControl->Height = 24;
        closeControl->Cursor = 2;
        closeControl->OnClick = [this](Control*) { CloseScreen(); };
        label = &AddControl(ControlKind::Label, "label");
        label->Left = 200;
        label->Top = 200;
        label->SetFont(FontSpec{"Arial", 8, 0xFFFFFF, false, false});
        label->SetCaption("WWWW");
        helpLabel = &AddControl(ControlKind::Label, "helpLabel");
        iconButtons = {goButton, closeControl};
        labels = {label, helpLabel};
    }
};

// columnWidth is 400 - 140 = 260, so the column runs from x = 70 to 330, which is the inner
// outline the Column case checks. The button pictures are looked up under frame/ with -on and -off
// suffixes.
CampaignFrame MakeFrame(CampaignShape shape, CampaignFrameKind kind, bool closeSound)
{
    CampaignFrame frame;
    frame.title = "Frame";
    frame.shape = shape;
    frame.frame = kind;
    frame.tabInset = 50;
    frame.columnLeft = 70;
    frame.columnWidth = kFrameWidth - 140;
    frame.closeSound = closeSound;
    frame.buttonFolder = "frame/";
    frame.buttonPictures = {"go", "exit_24x24"};
    frame.buttonWidth = 32;
    frame.buttonHeight = 32;
    return frame;
}

}  // namespace

class CampaignScreenTest : public ::testing::Test {
protected:
    CampaignScreenTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        WriteDemoArtwork(root.Path());
        for (const char* name : {"go", "exit_24x24"}) {
            startscreens::WriteKeyedPicture(root, std::string("graphics/general/english/frame/") + name + "-on.bmp", 32,
                                            32, kOn);
            startscreens::WriteKeyedPicture(root, std::string("graphics/general/english/frame/") + name + "-off.bmp",
                                            32, 32, kOff);
        }
        // The close sound file exists so that frames with closeSound on have a sound to play.
        root.WriteWav("sounds/form_close.wav", 10);
        host.graphics.LoadPatterns();
    }
    ~CampaignScreenTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // A release carries no held buttons, while a press or move holds the given button.
    static void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, w.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    CampaignTestHost host;
};

// The tabbed frame's left band starts after the 50 pixel tab inset, so its band point is x = 55
// and its border sits at x = 51.
TEST_F(CampaignScreenTest, BandsInnerAreaBorderAndTitleForEachFrame)
{
    const struct {
        CampaignShape shape;
        CampaignFrameKind kind;
        int bandX;  // a point inside the left band
        int innerX;
        int innerColor;
        int borderX;  // the border's column at y = 100
    } cases[] = {
        {CampaignShape::CutCorner, CampaignFrameKind::BandsAndBackground, 5, 100, kInnerColor, 0},
        {CampaignShape::CutCorner, CampaignFrameKind::BandsOnly, 5, 100, kFormColor, 0},
        {CampaignShape::Tabbed, CampaignFrameKind::Column, 55, 100, kInnerColor, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        FrameScreen screen(host, MakeFrame(c.shape, c.kind, false));
        screen.showForm();
        const platform::Bitmap& b = screen.backBuffer;
        // The left band and the title band take the band pattern's colours.
        EXPECT_NE(b.Pixel(c.bandX, 250), kFormColor);
        EXPECT_NE(b.Pixel(c.bandX, 250), kInnerColor);
        EXPECT_NE(b.Pixel(150, 30), kFormColor);
        // The inner area (away from the pattern's grid lines) and its navy outline.
        EXPECT_EQ(b.Pixel(c.innerX + 3, 243), c.innerColor);
        // The outline sits at columnLeft (70) for Column frames and at 20 otherwise. The right
        // edge mirrors it, for example 400 - 70 - 1 = 329.
        const int innerLeft = c.kind == CampaignFrameKind::Column ? 70 : 20;
        EXPECT_EQ(b.Pixel(innerLeft, 150), 0x800000);
        EXPECT_EQ(b.Pixel(kFrameWidth - innerLeft - 1, 150), 0x800000);
        // The blue border, two pixels wide.
        EXPECT_EQ(b.Pixel(c.borderX, 100), 0xFF0000);
        // The title's white text in the title band, centred on the width.
        bool white = false;
        for (int x = 150; x < 250; ++x)
            for (int y = 8; y < 30; ++y)
                white = white || b.Pixel(x, y) == 0xFFFFFF;
        EXPECT_TRUE(white);
        // The close control at the top right: client width - 20 - its width.
        EXPECT_EQ(screen.closeControl->Left, kFrameWidth - 20 - 24);
        EXPECT_EQ(screen.closeControl->Top, 8);
    }
}

TEST_F(CampaignScreenTest, AHiddenItemIsNeitherPaintedNorHit)
{
    FrameScreen screen(host, MakeFrame(CampaignShape::CutCorner, CampaignFrameKind::BandsAndBackground, false));
    screen.showForm();
    EXPECT_EQ(screen.backBuffer.Pixel(110, 110), kOff);
    // With ShowHint set the button's pixel no longer shows the off picture, and a click or hover
    // over it neither sets its flag nor runs its command.
    screen.goButton->ShowHint = true;
    screen.PaintScreen();
    EXPECT_NE(screen.backBuffer.Pixel(110, 110), kOff);
    startscreens::Click(screen, {116, 116});
    mouse(screen, QEvent::MouseMove, {116, 116});
    EXPECT_EQ(screen.iconButtonFlags.getValue(0), 0);
    EXPECT_TRUE(screen.commands.empty());
    // Shown again, it is painted and clicked.
    screen.goButton->ShowHint = false;
    // After clearing ShowHint the same click runs the command, and the button paints its on
    // picture because the pointer is over it.
    startscreens::Click(screen, {116, 116});
    EXPECT_EQ(screen.commands, std::vector<std::string>{"go"});
    EXPECT_EQ(screen.backBuffer.Pixel(110, 110), kOn);
}

TEST_F(CampaignScreenTest, TheCloseControlEndsWithOneAndPlaysTheCloseSoundOnlyWhereItHasOne)
{
    for (bool closeSound : {true, false}) {
        sound.log->clear();
        FrameScreen screen(host, MakeFrame(CampaignShape::CutCorner, CampaignFrameKind::BandsAndBackground, closeSound));
        // The click is queued with a zero timer so it runs inside showModal's event loop; a direct
        // call before showModal would happen before the loop starts.
        QTimer::singleShot(0, [&] { startscreens::Click(screen, startscreens::Centre(*screen.closeControl)); });
        EXPECT_EQ(screen.showModal(), 1);
        // The click sound plays in both cases; form_close.wav follows only when the frame has
        // closeSound.
        const EventLog expected = closeSound ? EventLog{"play mouse_click.wav", "play form_close.wav"}
                                             : EventLog{"play mouse_click.wav"};
        EXPECT_EQ(*sound.log, expected);
    }
}

TEST_F(CampaignScreenTest, HoverRepaintsAtOnceAndPaintingReadsNoFile)
{
    FrameScreen screen(host, MakeFrame(CampaignShape::CutCorner, CampaignFrameKind::BandsAndBackground, false));
    screen.showForm();
    // Every picture was read at the opening: with the folder gone, painting still works.
    std::filesystem::remove_all(root.Path() + "/graphics");
    mouse(screen, QEvent::MouseMove, {116, 116});
    EXPECT_EQ(screen.iconButtonFlags.getValue(0), 1);
    EXPECT_EQ(screen.backBuffer.Pixel(110, 110), kOn);
    // Moving off the button repaints the off picture at once, and the band still has its pattern.
    mouse(screen, QEvent::MouseMove, {300, 150});
    EXPECT_EQ(screen.backBuffer.Pixel(110, 110), kOff);
    EXPECT_NE(screen.backBuffer.Pixel(5, 250), kFormColor);
}

TEST_F(CampaignScreenTest, AMissingButtonPictureKeepsTheScreenFromOpening)
{
    // Removing a single off picture is enough to make creation throw.
    std::filesystem::remove(root.Path() + "/graphics/general/english/frame/go-off.bmp");
    FrameScreen screen(host, MakeFrame(CampaignShape::CutCorner, CampaignFrameKind::BandsAndBackground, false));
    EXPECT_THROW(screen.EnsureCreated(), std::exception);
}

TEST_F(CampaignScreenTest, APressOnTheCloseControlStartsNoWindowDrag)
{
    // The tabbed screens place the close control left of the strip the title-band drag leaves out.
    CampaignFrame frame = MakeFrame(CampaignShape::Tabbed, CampaignFrameKind::Column, false);
    // A close margin of 50 moves the close control left of its default place and into the part of
    // the title band where a press would drag.
    frame.closeMargin = 50;
    FrameScreen screen(host, frame);
    screen.showForm();
    const QPoint close = startscreens::Centre(*screen.closeControl);
    ASSERT_LT(close.x(), kFrameWidth - 20 - 24) << "inside the band where a press would drag";
    QMouseEvent press(QEvent::MouseButtonPress, close, screen.mapToGlobal(close), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&screen, &press);
    EXPECT_FALSE(host.drag.Dragging());
    // Elsewhere on the title band a press still drags.
    const QPoint band(kFrameWidth / 2, 10);
    QMouseEvent bandPress(QEvent::MouseButtonPress, band, screen.mapToGlobal(band), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&screen, &bandPress);
    EXPECT_TRUE(host.drag.Dragging());
    // Ends the drag so the host is not left dragging after the test.
    host.drag.EndFormDrag(band.x(), band.y(), screen);
}
