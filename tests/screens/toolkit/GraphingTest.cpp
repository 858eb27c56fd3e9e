/*
 * Checks TGraphing, which draws line series on a grid into a bitmap and keeps the boxes of its
 * grid labels and value labels for inspection after each Draw. Most tests fix a 200 by 140 graph,
 * draw it, then probe pixel colours and those boxes: how values map to pixels, where grid labels
 * sit, how value labels stack and stay inside, the label texts, a zero scale, and which colours
 * may appear.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <set>

#include "platform/drawing/Bitmap.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/toolkit/Graphing.h"

namespace {
constexpr TColor DarkGreen = 0x00C000;
constexpr TColor Grey = 0x404040;

// Gives each series a grey shadow, so a probe can tell the line from its shadow; an empty list
// leaves a series with no points.
TGraphLine& addSeries(TGraphing& graph, TColor color, std::initializer_list<TGraphPoint> points)
{
    TGraphLine& line = graph.AddLine();
    line.Color = color;
    line.ShadowColor = Grey;
    for (const TGraphPoint& p : points)
        line.AddPoint(p);
    return line;
}

// A 200 by 140 graph over x 0..10 and y 0..100: 15 pixels per x unit, 0.8 per y unit.
void sizeGraph(TGraphing& graph)
{
    graph.Width = 200;
    graph.Height = 140;
    graph.XMaximum = 10;
    graph.YMaximum = 100;
    graph.GridColor = Navy;
    graph.AxisColor = Navy;
}
}  // namespace

TEST(Graphing, DefaultsAndPointMapping)
{
    TGraphing graph;
    EXPECT_EQ(graph.Title, "Graph Title");
    EXPECT_EQ(graph.XCaption, "X Axis");
    EXPECT_EQ(graph.YCaption, "Y Axis");
    EXPECT_EQ(graph.XMaximum, 10);
    EXPECT_EQ(graph.YMaximum, 10);
    EXPECT_EQ(graph.Width, 100);
    EXPECT_EQ(graph.BackgroundColor, Magenta);
    EXPECT_TRUE(graph.ShowXLabels && graph.ShowYLabels && graph.LabelLastPointOnly && !graph.ShowPointMarkers);

    sizeGraph(graph);
    // The plot runs from x 42 to 192 and from y 120 up to 40: 150 pixels over 10 units and 80 over
    // 100, so x 4 maps to 42 + 60 and y 50 to 120 - 40.
    EXPECT_EQ(graph.PixelX(0), 42);
    EXPECT_EQ(graph.PixelX(4), 42 + 60);
    EXPECT_EQ(graph.PixelY(0), 120);
    EXPECT_EQ(graph.PixelY(50), 80);
    EXPECT_EQ(graph.PixelY(33), 93);  // 93.6 truncated

    // A level series at 50: up from near the origin, then across at y 80, its shadow one below.
    graph.LabelLastPointOnly = true;
    addSeries(graph, Red, {{0, 50, 50}, {10, 50, 50}});
    platform::Bitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    EXPECT_EQ(bitmap.Width(), 200);
    EXPECT_EQ(bitmap.Height(), 140);
    EXPECT_EQ(bitmap.Pixel(100, 80), Red);
    EXPECT_EQ(bitmap.Pixel(100, 81), Grey);
    EXPECT_EQ(bitmap.Pixel(42, 100), Red);  // the first segment, from (42, 118)
    EXPECT_EQ(bitmap.Pixel(40, 60), Navy);  // the y axis
    EXPECT_EQ(bitmap.Pixel(150, 120), Navy);  // the x axis
}

TEST(Graphing, YLabelsSitAtTheirGridLines)
{
    TGraphing graph;
    sizeGraph(graph);
    graph.Height = 240;  // 1.8 pixels per y unit: a line every 18 pixels from y 40
    graph.YDivisions = 10;
    graph.ShowXLabels = false;
    platform::Bitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    // Ten labels, from 100 down to 10; none is listed for zero.
    ASSERT_EQ(graph.GridLabels().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& label = graph.GridLabels()[static_cast<size_t>(i)];
        const int lineY = 40 + 18 * i;
        EXPECT_EQ(label.text, std::to_string(100 - 10 * i));
        // Each label's right end lands on x 36, and its middle lies within a pixel of its grid
        // line.
        EXPECT_EQ(label.x + CurrentTextMeasure().TextWidth(label.text, FontSpec{"Arial"}), 36);  // right-aligned
        EXPECT_NEAR(label.y + CurrentTextMeasure().TextHeight(label.text, FontSpec{"Arial"}) / 2.0, lineY, 1);
        EXPECT_EQ(bitmap.Pixel(100, lineY), Navy) << lineY;
        EXPECT_EQ(bitmap.Pixel(37, lineY), Navy) << lineY;  // the line starts 4 pixels out
    }
}

TEST(Graphing, ValueLabels)
{
    TGraphing graph;
    sizeGraph(graph);
    addSeries(graph, Red, {{2, 20, 20}, {4, 30, 30}, {6, 40, 40}});
    addSeries(graph, DarkGreen, {{2, 10, 10}, {6, 40, 40}});
    addSeries(graph, Navy, {});  // no points: nothing drawn, no label
    platform::Bitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    // One label per series with points; equal end values are stacked upward without overlap.
    ASSERT_EQ(graph.LabelBoxes().size(), 2u);
    const QRect first = graph.LabelBoxes()[0];
    const QRect second = graph.LabelBoxes()[1];
    EXPECT_FALSE(first.intersects(second));
    EXPECT_LT(second.top(), first.top());
    // PixelX(6) is 132, so the first box starts 4 pixels right of the last point, at 136.
    EXPECT_EQ(first.left(), graph.PixelX(6) + 4);

    graph.LabelLastPointOnly = false;
    graph.Draw(&bitmap, "Arial");
    // With every point labelled, 3 + 2 points give five boxes, still pairwise apart.
    EXPECT_EQ(graph.LabelBoxes().size(), 5u);
    for (size_t i = 0; i < graph.LabelBoxes().size(); ++i)
        for (size_t j = i + 1; j < graph.LabelBoxes().size(); ++j)
            EXPECT_FALSE(graph.LabelBoxes()[i].intersects(graph.LabelBoxes()[j])) << i << " " << j;
}

TEST(Graphing, PiledUpLabelsStayBelowTheTitleAndInsideTheBitmap)
{
    // The main screen's tracking poll: a low panel, five parties and the undecided close together.
    for (int series : {3, 5, 8}) {
        SCOPED_TRACE(series);
        TGraphing graph;
        graph.Width = 250;
        // These margins leave 94 - 30 - 20 = 44 pixels of plot height for the labels of nearly
        // equal values to stack in.
        graph.Height = 94;
        graph.XMaximum = 70;
        graph.YMaximum = 100;
        graph.XDivisions = 2;
        graph.YDivisions = 10;
        graph.TopMargin = 30;
        graph.LeftMargin = 20;
        graph.BottomMargin = 20;
        graph.RightMargin = 60;
        graph.Title = "Tracking Poll (%s), 2/69 turns left";
        for (int i = 0; i < series; ++i)
            addSeries(graph, Red, {{1, 25, 25.0 + i * 0.4}});
        platform::Bitmap bitmap;
        graph.Draw(&bitmap, "MS Sans Serif");
        const FontSpec font{"MS Sans Serif"};
        const int titleWidth = CurrentTextMeasure().TextWidth(graph.Title, font);
        const int titleHeight = CurrentTextMeasure().TextHeight(graph.Title, font);
        // The title box is rebuilt from its measured size: centred across the width, its top half
        // a text height plus one pixel down.
        const QRect title(graph.Width / 2 - titleWidth / 2, titleHeight / 2 + 1, titleWidth, titleHeight);
        const std::vector<QRect>& boxes = graph.LabelBoxes();
        ASSERT_EQ(boxes.size(), static_cast<size_t>(series));
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].top(), 0) << i;
            EXPECT_LT(boxes[i].bottom(), graph.Height) << i;
            // The title is checked against only for 3 and 5 series; with 8 the test asks only that
            // boxes stay inside the bitmap and apart.
            if (series <= 5) {
                EXPECT_FALSE(boxes[i].intersects(title)) << i;
            }
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " " << j;
        }
    }
}

TEST(Graphing, ALabelNearTheRightEdgeEndsInside)
{
    TGraphing graph;
    sizeGraph(graph);
    addSeries(graph, Red, {{5, 30, 30}, {10, 60, 60.25}});
    platform::Bitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    ASSERT_EQ(graph.LabelBoxes().size(), 1u);
    const QRect box = graph.LabelBoxes()[0];
    // The last point is at x 192, and a label 4 pixels to its right does not fit in 200 columns,
    // so its box is moved left to end at 198.
    EXPECT_LT(box.left() + box.width(), 199);
    EXPECT_EQ(box.left() + box.width(), 198);  // moved left just far enough
}

TEST(Graphing, LabelTexts)
{
    // Each case gives the value, the previous point's value and whether this is the first point;
    // the change is shown signed to one decimal and left off when it rounds to zero or there is no
    // previous point.
    const struct {
        double value, previous;
        bool first;
        const char* text;
    } cases[] = {
        {42.5, 0, true, "42.5"},           // the first point shows no change
        {2.04, 2.0, false, "2.04"},        // a change that rounds to 0.0
        {4.36, 2.2, false, "4.36 (+2.2)"}, // 2.16 rounded, not 2.1599999
        {1, 3.5, false, "1 (-2.5)"},
        {50, 50, false, "50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TGraphing::PointLabel(c.value, c.previous, c.first), c.text);
}

TEST(Graphing, NoScaleDrawsTheFrameOnly)
{
    const struct {
        const char* what;
        int xMax, yMax, xDivisions, yDivisions;
    } cases[] = {
        {"no days", 0, 100, 1, 10},
        {"no seats", 10, 0, 1, 10},
        {"no x divisions", 10, 100, 0, 10},
        {"no y divisions", 10, 100, 1, 0},
    };
    // Any zero maximum or zero division count leaves only the frame: no grid or value labels, the
    // background still at (100, 100), and no pixel in the series colour.
    for (const auto& c : cases) {
        TGraphing graph;
        sizeGraph(graph);
        graph.XMaximum = c.xMax;
        graph.YMaximum = c.yMax;
        graph.XDivisions = c.xDivisions;
        graph.YDivisions = c.yDivisions;
        addSeries(graph, Red, {{1, 1, 1}, {2, 2, 2}});
        platform::Bitmap bitmap;
        graph.Draw(&bitmap, "Arial");
        EXPECT_TRUE(graph.GridLabels().empty()) << c.what;
        EXPECT_TRUE(graph.LabelBoxes().empty()) << c.what;
        EXPECT_EQ(bitmap.Pixel(40, 60), Navy) << c.what;
        EXPECT_EQ(bitmap.Pixel(100, 100), Magenta) << c.what;
        const auto colors = DistinctColors(bitmap.Image());
        EXPECT_EQ(std::count(colors.begin(), colors.end(), Red), 0) << c.what;
    }
    TGraphing graph;
    // The call is only expected to return.
    graph.Draw(nullptr, "Arial");  // nothing to draw on
}

TEST(Graphing, OnlyTheGraphsOwnColoursAppear)
{
    TGraphing graph;
    sizeGraph(graph);
    graph.YDivisions = 5;
    graph.XDivisions = 5;
    graph.ShowPointMarkers = true;
    graph.LabelLastPointOnly = false;
    addSeries(graph, Red, {{1, 10, 10}, {3, 55, 55.5}, {8, 70, 70.25}}).Width = 2;
    addSeries(graph, DarkGreen, {{2, 30, 30}, {9, 20, 20}});
    platform::Bitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    // The background, grid and axis, the two series, the shadow, white and black; any other colour
    // fails the test.
    const std::set<int> allowed = {Magenta, Navy, Red, DarkGreen, Grey, colors::White, colors::Black};
    for (int color : DistinctColors(bitmap.Image()))
        EXPECT_TRUE(allowed.count(color)) << std::hex << color;
    // The magenta background is the bitmap's transparent colour.
    EXPECT_TRUE(bitmap.Transparent);
    EXPECT_EQ(bitmap.TransparentColor(), Magenta);
}

TEST(Graphing, TheYCaptionStandsInTheLeftMargin)
{
    TGraphing graph;
    sizeGraph(graph);
    graph.Height = 200;
    graph.ShowXLabels = false;
    graph.ShowYLabels = false;
    // Title, x caption and labels are off, so that here white pixels come only from the y caption.
    graph.Title = "";
    graph.XCaption = "";
    graph.YCaption = "Share of the vote";
    platform::Bitmap bitmap;
    graph.Draw(&bitmap, "Arial");
    // Start values lie outside the 200 by 200 bitmap, so the first white pixel replaces them.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) == colors::White) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The caption must be found, lie wholly left of the margin, be over four times taller than
    // wide, as text turned on its side is, and be centred near y 100, half the 200-pixel height.
    ASSERT_GE(right, 0);
    EXPECT_LT(right, graph.LeftMargin);
    EXPECT_GT(bottom - top, 4 * (right - left));
    EXPECT_NEAR((top + bottom) / 2.0, 100, 3);
}
