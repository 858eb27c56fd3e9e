/*
 * Checks the activity palette's geometry and painting. The free test pins
 * ActivityPalette::GridFor, which turns a frame width and a template count into a column count and
 * an equal gap. The fixture tests open the palette on a region and check the four frames, the
 * image buttons, the template buttons and the schedule slots. They also check that minimising only
 * hides the palette, and two pixels of the painted back buffer.
 */
#include <QPointer>

#include "screens/main/ActivityPaletteFixture.h"

using ActivityFormTest = ActivityPaletteFixture;

TEST(ActivityPaletteGrid, ColumnsAndGapsFitTheFrame)
{
    struct Case {
        int width, templates, columns, gap;
    };
    // The cases follow gap = (width - columns * 32) / (columns + 1), truncated toward zero. For
    // 258 pixels, 6 columns give 66 / 7 = 9 and 3 columns give 162 / 4 = 40. A width of 20 with
    // one column gives -12 / 2 = -6, and zero templates still yield one column.
    const Case cases[] = {
        {258, 14, 6, 9},   // 8 columns leave no gap, 7 leave 4, 6 leave 9
        {258, 3, 3, 40},   // fewer templates than columns: equal gaps around three
        {258, 8, 6, 9},
        {20, 5, 1, -6},    // narrower than a button: still one column
        {0, 0, 1, -16},
    };
    for (const Case& c : cases) {
        const auto grid = ActivityPalette::GridFor(c.width, c.templates);
        EXPECT_EQ(grid.columns, c.columns) << c.width << " " << c.templates;
        EXPECT_EQ(grid.gap, c.gap) << c.width << " " << c.templates;
    }
}

TEST_F(ActivityFormTest, TheFramesAndButtonsTakeTheirPlacesInTheMainScreensWindow)
{
    open(region);
    // The frames stack sharing one row: each top is the previous top plus its height minus one (1
    // + 41 - 1 = 41, 41 + 65 - 1 = 105, 105 + 105 - 1 = 209), so the last frame ends at row 353 of
    // the 358-pixel palette.
    EXPECT_EQ(palette->width(), 259);
    EXPECT_EQ(palette->height(), 358);
    const Control* frames[] = {&palette->headingShape, &palette->availableActivitiesShape,
                               &palette->selectedActivitiesShape, &palette->activityInfoShape};
    const int tops[] = {1, 41, 105, 209};
    const int heights[] = {41, 65, 105, 145};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[i]->Left, 1);
        EXPECT_EQ(frames[i]->Top, tops[i]);
        EXPECT_EQ(frames[i]->Height, heights[i]);
        EXPECT_EQ(frames[i]->Width, 258);
    }
    // Edit and delete sit two pixels apart on the bottom row and start hidden; only a selected
    // slot shows them.
    EXPECT_EQ(palette->editImageButton->geometry(), QRect(190, 321, 32, 32));
    EXPECT_EQ(palette->deleteImageButton->geometry(), QRect(224, 321, 32, 32));
    EXPECT_EQ(palette->minimizeImageButton->geometry(), QRect(224, 8, 25, 25));
    EXPECT_TRUE(palette->editImageButton->isHidden());
    EXPECT_TRUE(palette->deleteImageButton->isHidden());
    EXPECT_FALSE(palette->minimizeImageButton->isHidden());
    EXPECT_EQ(palette->minimizeImageButton->Caption(), "__");
}

TEST_F(ActivityFormTest, TemplateButtonsFillRowsFortyTwoPixelsApart)
{
    open(region);
    // A palette tall enough for every row of the grid.
    palette->resize(259, 617);
    palette->FormResize();
    palette->ArrangeTemplateButtons();
    const auto& buttons = palette->TemplateButtons();
    ASSERT_EQ(static_cast<int>(buttons.size()), game->getViceLeaderActivityCount());
    const auto grid = ActivityPalette::GridFor(258, static_cast<int>(buttons.size()));
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        // Left is 1 plus one gap plus (gap + 32) per column; top is 41 plus 10 plus 42 per row.
        // With six columns and gap 9, button 7 is column 1, row 1, at (51, 93).
        EXPECT_EQ(buttons[i]->geometry(),
                  QRect(1 + (grid.gap + 32) * column + grid.gap, 41 + 42 * row + 10, 32, 32))
            << i;
        EXPECT_EQ(buttons[i]->GetIconWidth(), 32);
        EXPECT_EQ(buttons[i]->focusPolicy(), Qt::ClickFocus);
    }
}

TEST_F(ActivityFormTest, TemplatesInAShortFrameTakeMoreColumnsRatherThanRunUnderTheSlots)
{
    for (int i = 0; i < 3; ++i)
        schedule(kRest, today() + i);
    open(region);
    const auto& buttons = palette->TemplateButtons();
    // More templates than one row of the usual grid holds.
    ASSERT_GT(static_cast<int>(buttons.size()), ActivityPalette::GridFor(258, 99).columns);
    // Together these force more templates than the usual grid puts in a row, yet no more than
    // eight 32-pixel buttons, which fit across 258 pixels.
    ASSERT_LE(static_cast<int>(buttons.size()), 258 / 32);
    const Control& frame = palette->availableActivitiesShape;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const QRect r = buttons[i]->geometry();
        EXPECT_GE(r.left(), frame.Left) << i;
        EXPECT_LE(r.right(), frame.Left + frame.Width - 1) << i;
        EXPECT_LE(r.bottom(), frame.Top + frame.Height - 1) << i;
        if (i > 0) {
            EXPECT_FALSE(r.intersects(buttons[i - 1]->geometry())) << i;
        }
        for (const auto* slot : palette->SlotButtons())
            EXPECT_FALSE(r.intersects(slot->geometry())) << i;
    }
}

TEST_F(ActivityFormTest, SlotsShareTheScheduleFrameTheFirstTakingTheSparePixels)
{
    for (int i = 0; i < 3; ++i)
        schedule(kRest, today() + i);
    open(region);
    const auto& slotList = palette->SlotButtons();
    // The schedule frame is 105 high from row 105, leaving 103 inner rows from 106. 103 / 3 is 34
    // with 1 over, and the first slot takes the extra row, so the slots end at row 209, the info
    // frame's top.
    ASSERT_EQ(slotList.size(), 3u);
    // 103 pixels among three: 35, 34, 34.
    EXPECT_EQ(slotList[0]->geometry(), QRect(2, 106, 256, 35));
    EXPECT_EQ(slotList[1]->geometry(), QRect(2, 141, 256, 34));
    EXPECT_EQ(slotList[2]->geometry(), QRect(2, 175, 256, 34));
    for (auto* slot : slotList)
        EXPECT_FALSE(slot->isHidden());
}

TEST_F(ActivityFormTest, MinimiseHidesThePaletteWithoutFreeingIt)
{
    open(region);
    // A QPointer turns null when its widget is destroyed, so a non-null pointer after the click
    // shows the palette was only hidden.
    QPointer<ActivityPalette> alive(palette);
    palette->minimizeImageButton->click();
    EXPECT_TRUE(palette->isHidden());
    EXPECT_FALSE(alive.isNull());
}

TEST_F(ActivityFormTest, ThePaintShowsTheBackgroundFramesAndTitle)
{
    open(region);
    palette->PaintPalette();
    const platform::Bitmap& buffer = palette->BackBuffer();
    ASSERT_EQ(buffer.Width(), 259);
    // The blue frame of the schedule at its top edge; black background without a picture.
    EXPECT_EQ(buffer.Pixel(100, 105), ActivityPalette::Blue);
    // Row 150 lies inside the schedule frame, where no picture is drawn.
    EXPECT_EQ(buffer.Pixel(100, 150), 0x000000u);
}
