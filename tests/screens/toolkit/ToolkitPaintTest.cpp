/*
 * Checks the toolkit's painting routines by drawing onto fresh bitmaps and reading single pixels:
 * pictures, panels and labels, hover image buttons and image-list icons, the rating bar, both
 * screen frames, the progress bar and bar width. The helper below builds each control with its
 * rectangle, and the tests keep ownership in unique_ptrs while passing raw pointers to the
 * painters. Each test picks coordinates on either side of a border, so an off-by-one in a painter
 * shows as a wrong colour. Where nothing is painted, the tests expect a new bitmap to read White.
 */
#include <gtest/gtest.h>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/ImageList.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/MARLintArray.h"

using platform::BrushStyle;

namespace {
// Expected colour of the second box of the rating bar when five are filled.
constexpr int Orange = 0x0080FF;

// Returns a control the caller owns, with Left/Top/Width/Height set so the painters place it at
// that rectangle.
std::unique_ptr<Control> placed(ControlKind kind, int left, int top, int width, int height)
{
    auto control = std::make_unique<Control>(kind);
    control->Left = left;
    control->Top = top;
    control->Width = width;
    control->Height = height;
    return control;
}
}  // namespace

TEST(ToolkitPaint, HiddenControlsAreNotPainted)
{
    auto shown = placed(ControlKind::Image, 0, 0, 2, 2);
    auto hidden = placed(ControlKind::Image, 4, 0, 2, 2);
    for (Control* image : {shown.get(), hidden.get()})
        image->Picture.Assign(platform::Bitmap(2, 2, Red));
    // A control with ShowHint set is the one expected to stay off the bitmap, here and for the
    // panel and label below.
    hidden->ShowHint = true;
    auto panel = placed(ControlKind::Shape, 0, 4, 3, 3);
    panel->ShowHint = true;
    panel->Brush.color = Green;
    auto label = placed(ControlKind::Label, 4, 4, 0, 0);
    label->SetCaption("X");
    label->ShowHint = true;

    platform::Bitmap back(8, 8);
    PaintImages(back, {shown.get(), hidden.get()});
    PaintPanels(back, {panel.get()});
    PaintLabels(back, {label.get()});
    EXPECT_EQ(back.Pixel(1, 1), Red);
    // Only Red and White remain: the flagged panel's Green and the flagged label's glyphs never
    // reach the bitmap.
    EXPECT_EQ(DistinctColors(back.Image()), (std::vector<int>{Red, White}));
    // The flagged image's own place, at x = 4, stays White.
    EXPECT_EQ(back.Pixel(5, 1), White);
}

TEST(ToolkitPaint, OnAndOffPicturesFollowTheHoverFlags)
{
    std::vector<std::unique_ptr<Control>> owned;
    ControlList buttons, onPictures, offPictures;
    platform::ImageList onList(4, 4), offList(4, 4);
    for (int i = 0; i < 2; ++i) {
        owned.push_back(placed(ControlKind::Button, i * 10, 0, 4, 4));
        buttons.push_back(owned.back().get());
        owned.push_back(placed(ControlKind::Image, 0, 0, 4, 4));
        owned.back()->Picture.Assign(platform::Bitmap(4, 4, Red));
        onPictures.push_back(owned.back().get());
        owned.push_back(placed(ControlKind::Image, 0, 0, 4, 4));
        owned.back()->Picture.Assign(platform::Bitmap(4, 4, Blue));
        offPictures.push_back(owned.back().get());
        onList.Add(platform::Bitmap(4, 4, Red), false);
        offList.Add(platform::Bitmap(4, 4, Blue), false);
    }
    // Only entry 1 is set to 1, so button 0 should take its off picture and button 1 its on
    // picture.
    MARLintArray flags(2);
    flags.setValue(1, 1);

    platform::Bitmap imageButtons(20, 4);
    PaintImageButtons(imageButtons, buttons, onPictures, offPictures, flags);
    // Pictures land at the button's place, not at the picture controls' own (0, 0): button 1 at x
    // = 10 gives pixel (11, 1).
    EXPECT_EQ(imageButtons.Pixel(1, 1), Blue);
    EXPECT_EQ(imageButtons.Pixel(11, 1), Red);

    platform::Bitmap iconButtons(20, 4);
    PaintHoverImageListIcons(iconButtons, buttons, flags, onList, offList);
    EXPECT_EQ(iconButtons.Pixel(1, 1), Blue);
    EXPECT_EQ(iconButtons.Pixel(11, 1), Red);

    platform::Bitmap icons(20, 4);
    // This painter takes one list and no flags, so button 1 shows the off list's Blue too.
    PaintImageListIcons(icons, buttons, offList);
    EXPECT_EQ(icons.Pixel(11, 1), Blue);
}

TEST(ToolkitPaint, RoundedPanelLeavesItsCornerPixelAndPlainPanelsAreRectangles)
{
    auto rounded = placed(ControlKind::Shape, 10, 10, 30, 20);
    rounded->Shape = ShapeKind::RoundRect;
    rounded->Brush.color = Red;
    rounded->Pen.color = Blue;
    auto outline = placed(ControlKind::Shape, 50, 10, 10, 10);
    outline->Brush.style = BrushStyle::Clear;
    outline->Pen.color = Blue;
    platform::Bitmap back(70, 40);
    PaintPanels(back, {rounded.get(), outline.get()});
    // The round corners leave the rectangle's corner pixels (10,10) and (39,29) unpainted, while
    // the top edge midpoint (25,10) carries the pen and (25,20) the brush.
    EXPECT_EQ(back.Pixel(10, 10), White);
    EXPECT_EQ(back.Pixel(39, 29), White);
    EXPECT_EQ(back.Pixel(25, 10), Blue);
    EXPECT_EQ(back.Pixel(25, 20), Red);
    // A plain panel covers Left..Left+Width-1: pen at 50 and 59, nothing at 60.
    EXPECT_EQ(back.Pixel(50, 10), Blue);
    EXPECT_EQ(back.Pixel(59, 19), Blue);
    EXPECT_EQ(back.Pixel(55, 15), White);  // clear brush: outline only
    EXPECT_EQ(back.Pixel(60, 15), White);
}

TEST(ToolkitPaint, RatingBarWithNoneAndAllFilledSharesBorderColumns)
{
    // Each case gives the filled count, the all-red flag and the expected centre colour of each of
    // the five boxes.
    for (auto [filled, allRed, inside] : {std::tuple{0, false, std::vector<int>{White, White, White, White, White}},
                                          std::tuple{5, false, std::vector<int>{Red, Orange, Yellow, Yellow, Yellow}},
                                          std::tuple{9, true, std::vector<int>{Red, Red, Red, Red, Red}}}) {
        SCOPED_TRACE(filled);
        platform::Bitmap back(110, 20);
        // Set beforehand so the last check shows DrawRatingBar puts the brush style back.
        back.canvas().brush.style = BrushStyle::Solid;
        DrawRatingBar(back, 2, 3, filled, allRed);
        for (int i = 0; i < 5; ++i) {
            // Boxes are 20 pixels apart from x = 2, so box i has its left border at 2 + 20i and
            // its centre at 2 + 20i + 10, sampled at y = 8.
            EXPECT_EQ(back.Pixel(2 + 20 * i + 10, 3 + 5), inside[static_cast<size_t>(i)]) << "box " << i;
            EXPECT_EQ(back.Pixel(2 + 20 * i, 3 + 5), Blue) << "left border of box " << i;
        }
        // Neighbouring boxes share a border column, so the five boxes end at x = 102 rather than
        // beyond.
        EXPECT_EQ(back.Pixel(2 + 100, 8), Blue);  // the last box's right border
        EXPECT_EQ(back.Pixel(2 + 101, 8), White);
        // The boxes span rows 3 to 12: top and bottom border Blue, row 13 untouched.
        EXPECT_EQ(back.Pixel(12, 3), Blue);
        EXPECT_EQ(back.Pixel(12, 12), Blue);
        EXPECT_EQ(back.Pixel(12, 13), White);
        EXPECT_EQ(back.canvas().brush.style, BrushStyle::Solid);  // restored
    }
}

TEST(ToolkitPaint, ScreenFrameBandsInnerFillAndFrameLine)
{
    const int w = 200;
    const int h = 150;
    MainGraphics graphics(nullptr);
    graphics.BandPattern().Assign(platform::Bitmap(2, 2, Green));
    // A 2x2 band tile, Green with Red at (1,1), so a pixel's colour tells where the tiling
    // started: (5,5) falls on (1,1) only if tiling starts at the origin.
    graphics.BandPattern().SetPixel(1, 1, Red);
    graphics.InnerPattern().Assign(platform::Bitmap(3, 3, Yellow));
    for (bool fillInner : {true, false}) {
        SCOPED_TRACE(fillInner ? "inner filled" : "inner left");
        platform::Bitmap back(w, h, Blue);
        graphics.DrawScreenFrame(back.canvas(), true, fillInner, w, h);
        // (5,100) maps to tile cell (1,0), Green; (195,5) maps to (1,1), Red; (194,100) and
        // (100,146) map to (0,0), Green.
        EXPECT_EQ(back.Pixel(5, 100), Green);      // left band
        EXPECT_EQ(back.Pixel(5, 5), Red);          // title band, pattern from the origin
        EXPECT_EQ(back.Pixel(w - 5, 5), Red);      // title band across the whole width
        EXPECT_EQ(back.Pixel(w - 6, 100), Green);  // right band
        EXPECT_EQ(back.Pixel(100, h - 4), Green);  // footer band
        // With the inner fill off, the background Blue shows through.
        EXPECT_EQ(back.Pixel(100, 80), fillInner ? Yellow : Blue);
        // Frame lines sit at x = 20 and x = w - 21 = 179, y = 37 and y = h - 31 = 119.
        for (auto [x, y] : {std::pair{20, 80}, std::pair{w - 21, 80}, std::pair{100, 37}, std::pair{100, h - 31}})
            EXPECT_EQ(back.Pixel(x, y), Navy) << x << "," << y;
        EXPECT_EQ(back.Pixel(21, 80), fillInner ? Yellow : Blue);
        // Just outside the right frame line is band, and (180,80) is tile cell (0,0), Green.
        EXPECT_EQ(back.Pixel(w - 20, 80), Green);
        EXPECT_EQ(back.canvas().brush.style, BrushStyle::Solid);
    }
}

TEST(ToolkitPaint, ScreenFrame2FramesAContentColumn)
{
    MainGraphics graphics(nullptr);
    graphics.BandPattern().Assign(platform::Bitmap(2, 2, Green));
    graphics.InnerPattern().Assign(platform::Bitmap(2, 2, Yellow));
    platform::Bitmap back(300, 150, Blue);
    graphics.DrawScreenFrame2(back.canvas(), true, true, 150, 60, 180);
    // Band reaches x = 45 left of the column while x = 30 stays background.
    EXPECT_EQ(back.Pixel(45, 100), Green);
    EXPECT_EQ(back.Pixel(30, 100), Blue);
    EXPECT_EQ(back.Pixel(250, 5), Blue);  // the title band covers only the column
    EXPECT_EQ(back.Pixel(100, 5), Green);
    // The frame lines at x = 60 and x = 239 are 180 columns apart: 60 + 180 - 1.
    EXPECT_EQ(back.Pixel(60, 80), Navy);
    EXPECT_EQ(back.Pixel(239, 80), Navy);
    EXPECT_EQ(back.Pixel(100, 80), Yellow);
}

TEST(ToolkitPaint, ProgressBarAndBarWidthWithZeroMaximum)
{
    platform::Bitmap back(40, 10);
    DrawProgressBar(back.canvas(), 0, 0, 21, 6, 1, 2, Blue, Green, Red);
    // Border in the first colour, fill in the third, the rest in the second.
    EXPECT_EQ(back.Pixel(0, 0), Blue);
    EXPECT_EQ(back.Pixel(1, 1), Red);
    EXPECT_EQ(back.Pixel(9, 1), Red);  // f = 11: the fill ends at x + f - 1, excluded
    EXPECT_EQ(back.Pixel(10, 1), Green);
    // A maximum of 0 draws no fill rather than dividing by it.
    DrawProgressBar(back.canvas(), 0, 0, 21, 6, 5, 0, Blue, Green, Red);
    EXPECT_EQ(back.Pixel(1, 1), Green);

    Control bar(ControlKind::Shape);
    Control reference(ControlKind::Shape);
    reference.Width = 100;
    SetBarWidth(bar, reference, 3, 1);
    // With a reference width of 100, the arguments 3 and 1 give 32.
    EXPECT_EQ(bar.Width, 32);
    SetBarWidth(bar, reference, 3, 0);
    // A zero in either count argument gives a width of 2.
    EXPECT_EQ(bar.Width, 2);
    SetBarWidth(bar, reference, 0, 5);
    EXPECT_EQ(bar.Width, 2);
}
