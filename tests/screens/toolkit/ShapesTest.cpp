/*
 * Checks the toolkit's window shapes: sample points inside and outside the cut-corner, tabbed and
 * hollow-frame regions, the integer arithmetic that centres forms on the desktop and controls on a
 * form, and where the borders of those shapes land on a canvas.
 */
#include <gtest/gtest.h>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/drawing/Regions.h"
#include "screens/toolkit/Control.h"
#include "screens/toolkit/ToolkitShapes.h"

using platform::HollowFrameRegion;
using platform::PolygonRegion;

TEST(WindowShapes, RegionSamplePoints)
{
    struct Sample {
        int x, y;
        bool inside;
    };
    struct Case {
        const char* what;
        QRegion region;
        std::vector<Sample> samples;
    };
    // A 100 by 80 cut-corner shape loses its corners up to (3, 3) from each side while keeping the
    // middle of every edge; a hollow 50 by 40 frame keeps only its one-pixel border.
    const Case cases[] = {
        {"cut corners", PolygonRegion(CutCornerPolygon(100, 80)),
         {{0, 0, false}, {3, 3, false}, {96, 3, false}, {3, 76, false}, {96, 76, false},
          {50, 0, true}, {0, 40, true}, {99, 40, true}, {50, 79, true}, {10, 10, true}}},
        {"tabs", PolygonRegion(TabbedPolygon(300, 400, 60)),
         {{15, 185, true}, {55, 185, true}, {245, 185, true}, {285, 185, true}, {55, 100, false}, {55, 300, false},
          {12, 152, false}, {150, 200, true}, {61, 1, false}, {150, 1, true}, {150, 399, true}, {30, 230, false}}},
        {"frame only", HollowFrameRegion(50, 40),
         {{0, 0, true}, {49, 39, true}, {0, 20, true}, {25, 39, true}, {1, 1, false}, {25, 20, false}, {48, 38, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE names the shape, and each failure also prints the sample point.
        for (const Sample& s : c.samples)
            EXPECT_EQ(c.region.contains(QPoint(s.x, s.y)), s.inside) << s.x << "," << s.y;
    }
}

TEST(WindowShapes, CentringTruncatesAndKeepsLargeFormsOnScreen)
{
    platform::SetDesktopSizeOverride(QSize(801, 600));
    platform::Form form;
    form.resize(301, 201);
    CenterFormOnScreen(form);
    // Each half is truncated on its own: 801 / 2 − 301 / 2 = 400 − 150 = 250 and 600 / 2 − 201 / 2
    // = 300 − 100 = 200.
    EXPECT_EQ(form.Left(), 400 - 150);
    EXPECT_EQ(form.Top(), 300 - 100);
    form.resize(1000, 700);
    CenterFormOnScreen(form);
    // A form larger than the desktop is clamped to (0, 0) rather than placed at a negative
    // position.
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);

    Control label(ControlKind::Label);
    label.AutoSize = false;
    label.Width = 51;
    form.resize(301, 100);
    CenterControlHorizontally(label, form);
    // 301 / 2 truncates to 150 and 51 / 2 to 25, so the label lands at 125.
    EXPECT_EQ(label.Left, 150 - 25);
    platform::SetDesktopSizeOverride(std::nullopt);
}

TEST(WindowShapes, BordersRunOnePixelInsideTheShape)
{
    platform::Bitmap back(300, 260);
    DrawCutCornerBorder(100, 80, back.canvas());
    EXPECT_EQ(back.Pixel(50, 0), 0xFF0000);
    EXPECT_EQ(back.Pixel(99, 40), 0xFF0000);
    EXPECT_EQ(back.Pixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(back.Pixel(50, 40), 0xFFFFFF);
    // Drawing leaves the canvas with a clear brush and a 2-pixel pen.
    EXPECT_EQ(back.canvas().brush.style, platform::BrushStyle::Clear);
    EXPECT_EQ(back.canvas().pen.width, 2);

    platform::Bitmap tabbed(300, 260);
    DrawTabbedBorder(300, 260, tabbed.canvas(), 60);
    EXPECT_EQ(tabbed.Pixel(11, 185), 0xFF0000);   // the left tab's outer edge, L - 50
    EXPECT_EQ(tabbed.Pixel(150, 1), 0xFF0000);
    EXPECT_EQ(tabbed.Pixel(30, 100), 0xFFFFFF);
}
