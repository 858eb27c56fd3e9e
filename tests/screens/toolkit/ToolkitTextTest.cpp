/*
 * Checks the toolkit's text helpers under a fixed measure, so that every expected width, break and
 * page follows from counting characters: fitting with a suffix, spreading texts along a row, word
 * wrapping, page counting, indented paragraph rows, filling a list box, revealing a label's text
 * against a timer, label autosizing and drawing one page of lines. The fixture's measure stays in
 * force for each test's whole life, and its scratch bitmap supplies a canvas to helpers that ask
 * for one.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "platform/drawing/Bitmap.h"
#include "platform/ScreenTestSupport.h"
#include "platform/Timer.h"
#include "screens/toolkit/Control.h"
#include "screens/toolkit/ToolkitText.h"

// Every character is 10 pixels wide and every line 10 pixels high.
class ToolkitText : public ::testing::Test {
protected:
    // Lives as long as the fixture, so every helper called in a test measures with it.
    ScopedTextMeasure measure{10, 10};
    platform::Bitmap scratch{10, 10};
};

TEST_F(ToolkitText, FitTextToWidth)
{
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"Hello", 50, "Hello"},  // fits: no suffix
        {"Hello", 49, "He.."},
        {"Hello", 20, ".."},
        {"Hello", 10, ".."},  // no room at all: the suffix alone
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.width));
        EXPECT_EQ(FitTextToWidth(c.text, "..", c.width, "Arial", 8), c.expected);
    }
}

TEST_F(ToolkitText, SpreadAlongRowKeepsCentresWhereTheNeighboursAllow)
{
    struct Case {
        const char* what;
        std::vector<double> centres;
        std::vector<int> widths;
        std::vector<int> lefts;
        bool fits;
    };
    // A row from 0 to 100 with 2 pixels between texts.
    const Case cases[] = {
        {"apart: centred", {20, 60}, {10, 20}, {15, 50}, true},
        {"thin neighbours: pushed right", {20, 22, 24}, {10, 10, 10}, {15, 27, 39}, true},
        {"at the end: pushed back left", {95, 97}, {10, 10}, {78, 90}, true},
        {"at the start: inside", {0}, {10}, {0}, true},
        {"wider than the row", {50, 50}, {60, 60}, {-22, 40}, false},
        {"none", {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RowPlacement row = SpreadAlongRow(c.centres, c.widths, 0, 100, 2);
        EXPECT_EQ(row.lefts, c.lefts);
        EXPECT_EQ(row.fits, c.fits);
    }
}

TEST_F(ToolkitText, WrapTextToLines)
{
    struct Case {
        const char* text;
        int width;
        StringList expected;
    };
    const Case cases[] = {
        {"", 50, {""}},
        {"aa bb cc", 50, {"aa bb ", "cc"}},        // a line ended at a space keeps it
        {"aa bbb", 50, {"aa ", "bbb"}},            // the next word would not fit: look-ahead
        {"aa b", 50, {"aa b"}},
        {"abcdefgh", 50, {"abcdef", "gh"}},        // an over-long word breaks past the limit
        {"one two  ", 40, {"one ", "two  "}},      // trailing spaces stay on their line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Seeded with "kept" to show that the wrapped lines are appended after what the list
        // already holds.
        StringList lines{"kept"};
        WrapTextToLines(c.text, lines, c.width, "MS Sans Serif", 8, scratch.canvas());
        StringList expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(ToolkitText, CountTextPages)
{
    struct Case {
        int lines;
        int height;
        int pages;
    };
    // At 10 pixels a line, a page holds height / 10 lines: 30 holds 3 and 35 also holds 3.
    const Case cases[] = {
        {3, 30, 1},
        {4, 30, 2},
        {0, 30, 0},
        {6, 35, 2},
        {2, 5, 2},  // a box lower than one line still holds one line a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines in " + std::to_string(c.height));
        EXPECT_EQ(CountTextPages(StringList(static_cast<size_t>(c.lines), "x"), scratch.canvas(), c.height, "Arial", 8), c.pages);
    }
}

TEST_F(ToolkitText, WrapParagraphRows)
{
    struct Case {
        const char* what;
        StringList paragraphs;
        StringList rows;
    };
    const Case cases[] = {
        {"an empty paragraph is one empty row", {""}, {""}},
        {"continuation rows are indented", {"one two three four"}, {"one two", "    three", "    four"}},
        {"a fitting paragraph is one row", {"short", "two words"}, {"short", "two words"}},
        {"an over-long word is cut at its last fitting character",
         {"abcdefghijklmnopqrstuvwxy"},
         {"abcdefghij", "    klmnop", "    qrstuv", "    wxy"}},
        {"trailing spaces end the paragraph", {"one two three     "}, {"one two", "    three"}},
    };
    // The fixed measure ignores the font, so a default FontSpec is enough.
    FontSpec font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapParagraphRows(c.paragraphs, 100, font), c.rows);
    }
}

TEST_F(ToolkitText, WrapParagraphsFillsTheListBoxAtItsWidthLessTheIndent)
{
    QListWidget listBox;
    listBox.resize(132, 100);
    listBox.addItem("old");
    WrapParagraphs(listBox, {"one two three four"}, 1);
    // Three rows and no "old": the box is cleared first. The rows break as at width 100, so the
    // width used is at least 90 ("    three") and under 130 ("one two three").
    ASSERT_EQ(listBox.count(), 3);
    EXPECT_EQ(listBox.item(1)->text().toStdString(), "    three");
}

TEST_F(ToolkitText, RevealedTextStopsItsTimerWhenWhole)
{
    Control label(ControlKind::Label, "typed");
    label.SetCaption("ab cd");
    label.AutoSize = false;
    label.Width = 30;
    platform::Bitmap picture(60, 40);
    platform::Timer timer;
    DrawRevealedLabelText(picture.canvas(), label, 2, &timer);
    // Two of the caption's five characters shown, so the timer keeps running.
    EXPECT_TRUE(timer.Enabled());
    DrawRevealedLabelText(picture.canvas(), label, 5, &timer);
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(ToolkitText, LabelsSizeThemselvesToTheirCaption)
{
    Control label(ControlKind::Label);
    label.SetCaption("Funds");
    EXPECT_EQ(label.Width, 50);
    EXPECT_EQ(label.Height, 10);
    Control image(ControlKind::Image);
    image.SetCaption("Funds");
    // Only labels size themselves from their caption.
    EXPECT_EQ(image.Width, 0);
}

TEST_F(ToolkitText, DrawTextLinesShowsOnePageCentredLineByLine)
{
    // Real glyphs are drawn; only their placement comes from the fixed measure.
    platform::Bitmap picture(100, 40);
    const StringList lines{"a", "bbb", "c", "dd"};
    // A 25-pixel box holds two lines a page, and the last argument selects page 1.
    DrawTextLines(lines, picture.canvas(), 0, 0, 100, 25, "Arial", 8, 0x000000, 1);
    // Page 1 holds lines 2 and 3: "c" at x = 45, "dd" at x = 40, ten pixels apart.
    int firstDark = 100;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            if (picture.Pixel(x, y) != 0xFFFFFF)
                firstDark = std::min(firstDark, x);
    // "c" is centred on 50 at 10 pixels wide, so the first dark column of the top row is at 45 or
    // a little right of it.
    EXPECT_GE(firstDark, 45);
    EXPECT_LT(firstDark, 55);
    // Drawing leaves the canvas font at the size it was given.
    EXPECT_EQ(picture.canvas().font.size, 8);
}
