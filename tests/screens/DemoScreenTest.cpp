/*
 * Drives the demo screen with real Qt mouse events sent straight to the widget. Each test gets a
 * fresh data root with the demo artwork written into it, a recording sound and a screen already
 * shown on an 800 by 600 desktop. The screen's commands go into the same log as the recorded
 * sounds, so a test can check that the click sound comes before its command.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/Dialogs.h"
#include "platform/InvisibleBorderForm.h"
#include "platform/ScreenTestSupport.h"
#include "screens/DemoScreen.h"

// The demo screen driven by real Qt mouse events on the offscreen platform.
class DemoScreenTest : public ::testing::Test {
protected:
    DemoScreenTest()
    {
        // The desktop size is fixed before the screen is shown, so centring places it the same way
        // each time; the destructor removes the override.
        platform::SetDesktopSizeOverride(QSize(800, 600));
        // Must come before showForm, which builds the screen and loads these pictures.
        WriteDemoArtwork(root.Path());
        screen.OnCommand = [this](const std::string& name) { sound.log->push_back(name); };
        screen.showForm();
    }
    ~DemoScreenTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
    {
        // A release reports no buttons still held; a press or a move reports the given button as
        // held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, screen.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&screen, &event);
    }
    QPoint centre(const Control& c) const { return {c.Left + c.Width / 2, c.Top + c.Height / 2}; }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    DemoHost host;
    DemoScreen screen{host};
};

TEST_F(DemoScreenTest, HoveringAButtonSetsItsFlagAndHintAndRepaintsIt)
{
    // 30 pixels left of the button's centre, away from the centred caption, so the probe reads the
    // face colour.
    const QPoint at = centre(*screen.okButton) + QPoint(-30, 0);
    const int before = screen.backBuffer.Pixel(at.x(), at.y());
    mouse(QEvent::MouseMove, at);
    EXPECT_EQ(screen.iconButtonFlags.getValue(0), 1);
    EXPECT_EQ(screen.iconButtonFlags.getValue(1), 0);
    EXPECT_EQ(screen.helpLabel->Caption(), "Accept the week's plan.");
    EXPECT_EQ(screen.ScreenCursor(), 2);
    EXPECT_NE(screen.backBuffer.Pixel(at.x(), at.y()), before);  // now the "on" picture

    // (240, 200) lies above both buttons, which start at y = 236, so nothing is hovered.
    mouse(QEvent::MouseMove, {240, 200});
    EXPECT_EQ(screen.iconButtonFlags.getValue(0), 0);
    EXPECT_EQ(screen.helpLabel->Caption(), "");
    EXPECT_EQ(screen.backBuffer.Pixel(at.x(), at.y()), before);
}

TEST_F(DemoScreenTest, AClickRunsTheCommandOnceAfterTheClickSound)
{
    const QPoint at = centre(*screen.okButton);
    mouse(QEvent::MouseMove, at);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(*sound.log, (EventLog{"play mouse_click.wav", "ok"}));
    EXPECT_EQ(screen.readiness, 4);
}

TEST_F(DemoScreenTest, ATitleBandDragMovesTheScreen)
{
    const QPoint start = screen.pos();
    mouse(QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton);
    EXPECT_TRUE(host.drag.Dragging());
    mouse(QEvent::MouseMove, {80, 30}, Qt::LeftButton);
    // The outline moves by the mouse offset less one pixel on each axis: 80 - 1 - 50 = 29 and 30 -
    // 1 - 10 = 19. The screen itself ends up moved by the full 30 and 20.
    EXPECT_EQ(host.drag.Outline().pos(), start + QPoint(80 - 1 - 50, 30 - 1 - 10));
    mouse(QEvent::MouseButtonRelease, {80, 30}, Qt::LeftButton);
    EXPECT_FALSE(host.drag.Dragging());
    EXPECT_EQ(screen.pos(), start + QPoint(30, 20));
    EXPECT_TRUE(sound.log->empty());  // the title band holds no button
}
