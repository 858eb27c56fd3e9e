// The drawing operations as the bitmap carries them out: right and bottom edges excluded, lines
// without their end point, fills bounded by a border colour, plain and white-keyed copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/Bitmap.h"

namespace {

// Three colours distinct from each other and from white, so rows can tell every drawn pixel apart
// and shows anything else as '?'.
constexpr int kPen = 0x000080;
constexpr int kBrush = 0x00C000;
constexpr int kBack = 0x303030;

// The picture as rows of characters: '.' background, 'p' pen, 'b' brush, '?' anything else.
std::vector<std::string> rows(const Bitmap& picture)
{
    std::vector<std::string> result;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            // Each pixel becomes one character, so a whole picture compares as a list of strings.
            const int pixel = picture.GetPixel(x, y);
            row += pixel == kBack ? '.' : pixel == kPen ? 'p' : pixel == kBrush ? 'b' : '?';
        }
        result.push_back(row);
    }
    return result;
}

}  // namespace

TEST(Drawing, RectanglesHaveAPenOutlineAndABrushInsideWithinTheirEdges)
{
    struct Case {
        const char* name;
        PixelRect rect;
        std::vector<std::string> expected;
    };
    // A rectangle is left, top, width, height, and the pixel past each far edge is left alone: {1,
    // 1, 4, 3} covers columns 1 to 4 and rows 1 to 3.
    const Case cases[] = {
        {"outline and inside", {1, 1, 4, 3}, {"......", ".pppp.", ".pbbp.", ".pppp.", "......"}},
        {"one pixel wide: all pen", {2, 0, 1, 4}, {"..p...", "..p...", "..p...", "..p...", "......"}},
        {"clipped at the picture's edge", {4, 3, 5, 5}, {"......", "......", "......", "....pp", "....pb"}},
        {"empty", {1, 1, 0, 3}, {"......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap picture(6, 5, kBack);
        // The call goes through the DrawingSurface base reference.
        DrawingSurface& surface = picture;
        surface.DrawRectangle(c.rect, kPen, kBrush);
        EXPECT_EQ(rows(picture), c.expected);
    }
}

TEST(Drawing, LinesLeaveOutTheirEndPoint)
{
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        std::vector<std::string> expected;
    };
    // A line leaves out its end point, so a line from a point to itself draws nothing.
    const Case cases[] = {
        {"across", 0, 1, 4, 1, {".....", "pppp.", ".....", "....."}},
        {"back", 4, 1, 0, 1, {".....", ".pppp", ".....", "....."}},
        {"down", 2, 0, 2, 3, {"..p..", "..p..", "..p..", "....."}},
        {"diagonal", 0, 0, 3, 3, {"p....", ".p...", "..p..", "....."}},
        {"shallow: halfway pixels step on", 0, 0, 4, 2, {"p....", ".pp..", "...p.", "....."}},
        {"a point: nothing", 2, 2, 2, 2, {".....", ".....", ".....", "....."}},
        {"partly outside", -2, 3, 3, 3, {".....", ".....", ".....", "ppp.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap picture(5, 4, kBack);
        picture.DrawLine(c.x0, c.y0, c.x1, c.y1, kPen);
        EXPECT_EQ(rows(picture), c.expected);
    }
}

TEST(Drawing, AFillStopsAtTheBorderColour)
{
    Bitmap picture(6, 5, kBack);
    // The line crosses the whole picture at row 2 and becomes the border that stops the fill.
    picture.DrawLine(0, 2, 6, 2, kPen);
    // A white pixel below the line is not the border colour, so the fill paints over it.
    picture.SetPixel(3, 4, 0xFFFFFF);
    picture.FloodFillToBorder(1, 4, kPen, kBrush);
    EXPECT_EQ(rows(picture), (std::vector<std::string>{"......", "......", "pppppp", "bbbbbb", "bbbbbb"}));
    // Starting on the border does nothing.
    picture.FloodFillToBorder(0, 2, kPen, kBrush);
    EXPECT_EQ(rows(picture)[0], "......");
}

TEST(Drawing, TheKeyedCopySkipsWhite)
{
    // The middle source pixel is white, the colour the keyed copy leaves out.
    Bitmap source(3, 1, kPen);
    source.SetPixel(1, 0, 0xFFFFFF);
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed);
        Bitmap picture(5, 2, kBack);
        DrawingSurface& surface = picture;
        if (keyed)
            surface.CopyPictureKeyed(source, {0, 0, 3, 1}, 1, 1);
        else
            surface.CopyPicture(source, {0, 0, 3, 1}, 1, 1);
        EXPECT_EQ(rows(picture)[0], ".....");
        // The plain copy writes the white too, which rows shows as '?'; the keyed copy leaves the
        // background there.
        EXPECT_EQ(rows(picture)[1], keyed ? ".p.p." : ".p?p.");
    }
}
