/*
 * Checks the drawing canvas pixel by pixel. Pictures are built from rows of characters and read
 * back into them, so each case states its expected picture as text. The flood-fill cases run
 * through one table of start point, colour, mode and brush. The rule tests cover the canvas's
 * defaults, which pixels rectangles, lines and fills reach, where text lands, when edges are
 * smoothed, how keyed pictures are drawn, and how hatches and pattern brushes line up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"

namespace platform {

namespace {

// A picture drawn from rows of characters: '#' black, '.' white.
void drawRows(Bitmap& picture, const std::vector<std::string>& rows)
{
    // The width comes from the first row, so rows must not be empty and each must be at least as
    // long as the first.
    picture.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? Black : White);
}

std::vector<std::string> rowsOf(const Bitmap& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            const int c = picture.Pixel(x, y);
            // Any colour other than black, white and red reads as '?', so a stray or blended pixel
            // shows up in the failure message.
            row += c == Black ? '#' : c == White ? '.' : c == Red ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}
}  // namespace

TEST(CanvasFloodFill, FillsByTheRulesOfEachMode)
{
    // The black pixels touch only at their corners, so a fill that spread diagonally would cross
    // this line.
    const std::vector<std::string> diagonal = {
        "....#",
        "...#.",
        "..#..",
        ".#...",
        "#....",
    };
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int x, y;
        int color;
        FillMode mode;
        BrushStyle brush;
        int brushColor;
        std::vector<std::string> expected;
    };
    // In border mode the fill covers everything up to the given colour (black in these cases); in
    // surface mode it covers only pixels of the given colour (white). In the hatch case, only
    // pixels inside the box with x - y a multiple of 8 turn red, namely (1,1), (2,2) and (3,3),
    // and the rows below the box stay untouched.
    const Case cases[] = {
        {"border mode does not leak through a one-pixel diagonal", diagonal, 0, 0, Black, FillMode::Border,
         BrushStyle::Solid, Red, {"rrrr#", "rrr#.", "rr#..", "r#...", "#...."}},
        {"surface mode fills only the 4-connected start colour", {"..#..", "..#..", "##.##", "..#..", "..#.."}, 0, 0,
         White, FillMode::Surface, BrushStyle::Solid, Red, {"rr#..", "rr#..", "##.##", "..#..", "..#.."}},
        {"a start outside the picture changes nothing", diagonal, -1, 2, Black, FillMode::Border, BrushStyle::Solid, Red,
         diagonal},
        {"a border start changes nothing", diagonal, 2, 2, Black, FillMode::Border, BrushStyle::Solid, Red, diagonal},
        {"a surface fill in the colour already there changes nothing", diagonal, 0, 0, White, FillMode::Surface,
         BrushStyle::Solid, White, diagonal},
        {"a surface start off the colour changes nothing", diagonal, 4, 0, White, FillMode::Surface, BrushStyle::Solid,
         Red, diagonal},
        {"a hatch stays inside the area and paints only its lines",
         {"##########", "#........#", "#........#", "#........#", "##########", "..........", ".........."}, 3, 2, Black,
         FillMode::Border, BrushStyle::FDiagonal, Red,
         {"##########", "#r.......#", "#.r......#", "#..r.....#", "##########", "..........", ".........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap picture;
        drawRows(picture, c.picture);
        // The fill paints with the canvas brush; the colour argument only picks the border or
        // surface colour.
        picture.canvas().brush.style = c.brush;
        picture.canvas().brush.color = c.brushColor;
        picture.canvas().FloodFill(c.x, c.y, c.color, c.mode);
        EXPECT_EQ(rowsOf(picture), c.expected);
    }
}

TEST(CanvasRules, NewCanvasHasWhiteBrushBlackPenAndSansSerifEight)
{
    Bitmap picture(4, 4);
    const Canvas& canvas = picture.canvas();
    EXPECT_EQ(canvas.brush.style, BrushStyle::Solid);
    EXPECT_EQ(canvas.brush.color, White);
    EXPECT_EQ(canvas.pen.color, Black);
    EXPECT_EQ(canvas.pen.width, 1);
    EXPECT_EQ(canvas.pen.style, PenStyle::Solid);
    EXPECT_EQ(canvas.font.name, "MS Sans Serif");
    EXPECT_EQ(canvas.font.size, 8);
}

TEST(CanvasRules, RectangleCoversUpToButNotIncludingItsSecondCorner)
{
    Bitmap picture(8, 7);
    Canvas& canvas = picture.canvas();
    canvas.brush.color = Red;
    // The pen outlines columns 1 to 5 and rows 1 to 4, stopping one short of x2 = 6 and y2 = 5,
    // and the brush fills the inside from (2,2) to (4,3).
    canvas.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(rowsOf(picture), (std::vector<std::string>{
                                   "........",
                                   ".#####..",
                                   ".#rrr#..",
                                   ".#rrr#..",
                                   ".#####..",
                                   "........",
                                   "........",
                               }));
}

TEST(CanvasRules, LineStopsBeforeItsEndPointAndFillRectLeavesTheFarEdges)
{
    Bitmap picture(6, 4);
    Canvas& canvas = picture.canvas();
    // LineTo(4, 0) paints x 0 to 3. The diagonal from (0,3) paints (0,3), (1,2) and (2,1) and
    // stops before (3,0), a pixel the first line already painted.
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 0);
    canvas.MoveTo(0, 3);
    canvas.LineTo(3, 0);
    canvas.brush.color = Red;
    // FillRect(4, 2, 6, 4) covers x 4 to 5 and y 2 to 3 and draws no pen outline.
    canvas.FillRect(4, 2, 6, 4);
    EXPECT_EQ(rowsOf(picture), (std::vector<std::string>{
                                   "####..",
                                   "..#...",
                                   ".#..rr",
                                   "#...rr",
                               }));
}

TEST(CanvasRules, TextOutPutsTheTopOfTheTextCellAtY)
{
    Bitmap picture(60, 50);
    Canvas& canvas = picture.canvas();
    canvas.font.name = "Arial";
    canvas.font.size = 12;
    // A clear brush paints no box behind the text, so only glyph pixels differ from white and
    // their rows give the text's extent.
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(2, 20, "H|");
    const int height = canvas.TextHeight("H|");
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) != White) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    EXPECT_GE(top, 20);
    EXPECT_LE(top, 23);  // the bar reaches near the cell's top
    // The glyphs must start at or below y and end inside the TextHeight rows that begin at y.
    EXPECT_LT(bottom, 20 + height);
}

TEST(CanvasRules, ShapesAreHardEdgedAndTextIsSmoothExceptOnKeyedPictures)
{
    Bitmap shapes(40, 40);
    shapes.canvas().brush.color = Red;
    shapes.canvas().RoundRect(2, 2, 38, 30, 10, 10);
    shapes.canvas().Polygon({{0, 39}, {39, 32}, {20, 35}});
    // The only colours are pen black, brush red and the white background; any smoothing of the
    // edges would add blended colours.
    EXPECT_EQ(DistinctColors(shapes.Image()), (std::vector<int>{Black, Red, White}));

    Bitmap smooth(60, 30);
    smooth.canvas().brush.style = BrushStyle::Clear;
    smooth.canvas().font.size = 12;
    smooth.canvas().TextOut(2, 2, "Wave");
    // More than two colours means the glyph edges were blended.
    EXPECT_GT(DistinctColors(smooth.Image()).size(), 2u);

    Bitmap keyed(60, 30);
    // With Transparent set, text is drawn unsmoothed, so only black and white appear.
    keyed.Transparent = true;
    keyed.canvas().brush.style = BrushStyle::Clear;
    keyed.canvas().font.size = 12;
    keyed.canvas().TextOut(2, 2, "Wave");
    EXPECT_EQ(DistinctColors(keyed.Image()), (std::vector<int>{Black, White}));
}

TEST(CanvasRules, KeyedDrawLeavesTheKeysPixels)
{
    // The sprite is filled with the key colour, so its top-left pixel is the key. When Transparent
    // is set, every pixel of that colour is skipped: target (1,1) and (2,2) keep their green.
    Bitmap sprite(3, 2, 0xFF00FF);
    sprite.SetPixel(1, 0, Red);
    sprite.SetPixel(2, 1, Black);
    Bitmap target(5, 3, Green);
    sprite.Transparent = true;
    target.canvas().Draw(1, 1, sprite);
    EXPECT_EQ(target.Pixel(1, 1), Green);
    EXPECT_EQ(target.Pixel(2, 1), Red);
    EXPECT_EQ(target.Pixel(3, 2), Black);
    EXPECT_EQ(target.Pixel(2, 2), Green);

    sprite.Transparent = false;
    // Without Transparent, the key colour is copied like any other.
    target.canvas().Draw(1, 1, sprite);
    EXPECT_EQ(target.Pixel(1, 1), 0xFF00FF);
}

TEST(CanvasRules, HatchPaintsOnlyItsLinesAndPatternsTileFromTheOrigin)
{
    Bitmap hatched(16, 16);
    hatched.canvas().brush.style = BrushStyle::FDiagonal;
    hatched.canvas().brush.color = Red;
    hatched.canvas().FillRect(0, 0, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(hatched.Pixel(x, y), ((x - y) & 7) == 0 ? Red : White) << x << "," << y;

    Bitmap tile(2, 2, Black);
    tile.SetPixel(1, 1, Red);
    Bitmap tiled(8, 8);
    tiled.canvas().brush.SetPattern(tile);
    // The tile lines up with the picture's origin and not with the rectangle's. So (4,3) maps to
    // tile (0,1), which is black, and (2,2) lies outside the rectangle and stays white.
    tiled.canvas().FillRect(3, 3, 7, 7);
    EXPECT_EQ(tiled.Pixel(3, 3), Red);  // (3, 3) lies on the tile's (1, 1)
    EXPECT_EQ(tiled.Pixel(4, 3), Black);
    EXPECT_EQ(tiled.Pixel(2, 2), White);
    // Clearing the pattern also sets the brush back to a solid style.
    tiled.canvas().brush.ClearPattern();
    EXPECT_EQ(tiled.canvas().brush.style, BrushStyle::Solid);
}

}  // namespace platform
