/*
 * Checks that the font names a scenario is designed with resolve to installed font families at
 * fixed pixel heights. It also checks that the Qt text measure gives zero width for empty text and
 * a larger width once a character is added.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/drawing/Fonts.h"

TEST(Fonts, DesignedNamesResolveToLiberationFacesAtFixedPixelSizes)
{
    struct Case {
        const char* designed;
        int points;
        const char* family;
        int pixels;
    };
    const Case cases[] = {
        {"Arial", 8, "Liberation Sans", 11},
        {"MS Sans Serif", 8, "Liberation Sans", 11},
        {"Tahoma", 12, "Liberation Sans", 16},
        {"Some Unknown Face", 10, "Liberation Sans", 13},
        {"Times New Roman", 12, "Liberation Serif", 16},
        {"Courier New", 8, "Liberation Mono", 11},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure in this iteration with the designed name, so a failing row
        // can be told from the others.
        SCOPED_TRACE(c.designed);
        FontSpec font;
        font.name = c.designed;
        font.size = c.points;
        // The name-to-family mapping is checked on its own first. The QFontInfo checks then show
        // what the font system actually matched, and which pixel height the point size became; in
        // the table, 12 points give 16 pixels and 8 points give 11.
        EXPECT_EQ(ResolveFontFamily(c.designed), c.family);
        const QFontInfo info(MakeQFont(font));
        EXPECT_EQ(info.family().toStdString(), c.family);  // the face is really installed
        EXPECT_EQ(info.pixelSize(), c.pixels);
    }
}

TEST(Fonts, TheQtMeasureGrowsWithTheText)
{
    const QtTextMeasure measure;
    FontSpec font;
    font.name = "Arial";
    EXPECT_EQ(measure.TextWidth("", font), 0);
    // Only the ordering is checked, not exact widths: appending a wide letter must make the text
    // wider.
    EXPECT_LT(measure.TextWidth("i", font), measure.TextWidth("iW", font));
    // Only a lower bound is set for the height, so font metrics may vary upward.
    EXPECT_GE(measure.TextHeight("A", font), 11);
}
