// The election-night ticker on a strip of its own: the welcome line's passage, a message queued
// behind another, and the position array growing beyond its first 5000 slots.

#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/night/Banner.h"

namespace {

constexpr int StripWidth = 669;
constexpr int StripHeight = 25;
constexpr TColor Back = 0x800000;

bool onlyBackColour(const platform::Bitmap& strip)
{
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x)
            if (strip.Pixel(x, y) != Back)
                return false;
    return true;
}

}  // namespace

TEST(Banner, WelcomeLineStartsAtOnceAndLeavesAfterStripAndTextWidth)
{
    platform::Bitmap strip(StripWidth, StripHeight);
    TBanner banner(strip.canvas(), StripWidth, StripHeight, Back, Yellow);
    EXPECT_TRUE(onlyBackColour(strip));
    EXPECT_EQ(banner.Messages().size(), 3u);
    banner.AddMessage("WELCOME TO ELECTION NIGHT  -  2031");
    ASSERT_EQ(banner.Messages().back(), "WELCOME TO ELECTION NIGHT  -  2031 ... ");
    const int textWidth = strip.canvas().TextWidth(banner.Messages().back());

    int ticks = 0;
    while (banner.LastStarted() < 3) {
        banner.Tick();
        ++ticks;
    }
    // Behind three blanks: within a few blank widths.
    EXPECT_LT(ticks, 4 * strip.canvas().TextWidth(" ") + 4);
    EXPECT_EQ(banner.Position(3), StripWidth - 1);
    EXPECT_FALSE(onlyBackColour(strip));
    for (int i = 1; i < StripWidth + textWidth; ++i)
        banner.Tick();
    // Strip width + text width ticks after its start the line's right end is at the left edge.
    EXPECT_EQ(banner.Position(3), -textWidth);
    EXPECT_TRUE(onlyBackColour(strip));
}

TEST(Banner, LaterMessageStartsOnceThePreviousHasFullyEntered)
{
    platform::Bitmap strip(StripWidth, StripHeight);
    TBanner banner(strip.canvas(), StripWidth, StripHeight, Back, Yellow);
    banner.AddMessage("FIRST");
    while (banner.LastStarted() < 3)
        banner.Tick();
    for (int i = 0; i < 20; ++i)
        banner.Tick();
    banner.AddMessage("SECOND");
    const int firstWidth = strip.canvas().TextWidth(banner.Messages()[3]);
    int before = banner.Position(3);
    while (banner.LastStarted() < 4) {
        before = banner.Position(3);
        banner.Tick();
    }
    // It started on the first tick that found the first message's right end inside the strip.
    EXPECT_LT(before + firstWidth, StripWidth);
    EXPECT_GE(before + 1 + firstWidth, StripWidth);
    EXPECT_EQ(banner.Position(4), StripWidth - 1);
    // Inserting puts a message at the index.
    banner.AddMessage("ZERO", 0);
    EXPECT_EQ(banner.Messages().front(), "ZERO ... ");
}

TEST(Banner, PositionArrayGrowsByTenWhenTheMessageBeyondItsSlotsStarts)
{
    // Texts without width: one message starts every tick, and each leaves a strip of 2 pixels
    // at once.
    ScopedTextMeasure measure(0, 10);
    platform::Bitmap strip(2, StripHeight);
    TBanner banner(strip.canvas(), 2, StripHeight, Back, Yellow);
    for (int i = 0; i < 5000; ++i)
        banner.AddMessage("M" + std::to_string(i));
    while (banner.LastStarted() < 4999)
        banner.Tick();
    EXPECT_EQ(banner.Capacity(), 5000);
    banner.Tick();
    ASSERT_EQ(banner.LastStarted(), 5000);
    EXPECT_EQ(banner.Capacity(), 5010);
    EXPECT_EQ(banner.Position(5000), 1);
    EXPECT_EQ(banner.Position(5009), 2);
}
