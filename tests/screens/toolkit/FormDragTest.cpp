/*
 * Checks FormDrag: a press in the title band away from the close strip starts a drag, an outline
 * follows the pointer while the screen stays put, and the release moves the screen by the
 * pointer's travel, kept reachable on the fixed 800 by 600 desktop.
 */
#include <gtest/gtest.h>

#include <QWindow>

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/InvisibleBorderForm.h"
#include "platform/drawing/Regions.h"
#include "screens/toolkit/FormDrag.h"

class FormDragTest : public ::testing::Test {
protected:
    // A fixed desktop and a 300 by 200 screen at (100, 100) make every expected position
    // computable; the destructor lifts the override again.
    FormDragTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        screen.resize(300, 200);
        screen.move(100, 100);
    }
    ~FormDragTest() override { platform::SetDesktopSizeOverride(std::nullopt); }
    FormDrag drag;
    platform::Form screen;
};

TEST_F(FormDragTest, OnlyThePressInTheTitleBandAwayFromTheCloseStripStartsADrag)
{
    struct Case {
        int x, y;
        bool starts;
    };
    // Each pair of cases sits on either side of a limit: with 37 passed as the band, y 36 starts a
    // drag and 37 does not; on this 300-wide screen x 255 starts one and 256 does not.
    for (const Case& c : {Case{10, 36, true}, Case{10, 37, false}, Case{255, 10, true}, Case{256, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        drag.BeginFormDrag(c.x, c.y, 37, screen);
        EXPECT_EQ(drag.Dragging(), c.starts);
        drag.EndFormDrag(c.x, c.y, screen);
        EXPECT_FALSE(drag.Dragging());
        EXPECT_EQ(screen.pos(), QPoint(100, 100));  // released where it began
    }
}

TEST_F(FormDragTest, OutlineFollowsThePointerAndTheReleaseMovesTheScreen)
{
    // Creates the native window now, so the screen has a window handle for the outline to be
    // parented to.
    screen.winId();
    ASSERT_NE(screen.windowHandle(), nullptr);
    drag.BeginFormDrag(10, 20, 37, screen);
    platform::TinvisibleBorderForm& outline = drag.Outline();
    // The outline sits one pixel up and left of the screen's corner and is one pixel larger each
    // way.
    EXPECT_EQ(outline.geometry(), QRect(99, 99, 301, 201));
    EXPECT_TRUE(outline.isVisible());
    EXPECT_EQ(outline.FrameRegion(), platform::HollowFrameRegion(301, 201));
    // Over a modal screen the outline must be that screen's, or the screen loses the drag's mouse.
    EXPECT_EQ(outline.windowHandle()->transientParent(), screen.windowHandle());

    drag.MoveFormDragOutline(60, 34, screen);
    EXPECT_EQ(outline.pos(), QPoint(100 + 60 - 1 - 10, 100 + 34 - 1 - 20));
    EXPECT_EQ(screen.pos(), QPoint(100, 100));  // the screen waits for the release

    drag.EndFormDrag(60, 34, screen);
    EXPECT_EQ(screen.pos(), QPoint(150, 114));
    EXPECT_FALSE(outline.isVisible());
    drag.MoveFormDragOutline(90, 90, screen);  // no drag: nothing moves
    EXPECT_EQ(outline.pos(), QPoint(149, 113));
}

TEST_F(FormDragTest, TheReleaseKeepsTheScreenReachable)
{
    struct Case {
        int dx, dy;
        QPoint expected;
    };
    // From (100, 100): the far corner stops 40 and 37 pixels inside the desktop; the near one
    // leaves 40 of the 300 pixels of width showing, with y at 0; in the third, x -20 stays and y
    // -30 is raised to 0.
    const Case cases[] = {
        {2000, 2000, {800 - 40, 600 - 37}},
        {-2000, -2000, {40 - 300, 0}},
        {-120, -130, {-20, 0}},
    };
    for (const Case& c : cases) {
        screen.move(100, 100);
        drag.BeginFormDrag(10, 10, 37, screen);
        drag.EndFormDrag(10 + c.dx, 10 + c.dy, screen);
        EXPECT_EQ(screen.pos(), c.expected);
    }
}
