#include <gtest/gtest.h>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "platform/drawing/Bitmap.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/SpectrumGraph.h"

namespace {

constexpr TColor kKey = 0xFF00FF;
constexpr TColor kPartyColour = 0x00A000;

// A candidate of a party with one platform entry on the issue "tax".
struct Candidate {
    explicit Candidate(int position, int previous = -1)
    {
        party.mediumColour = kPartyColour;
        leader.party = &party;
        auto* entry = new TIssue;
        entry->key = "tax";
        entry->position = position;
        entry->startPosition = previous < 0 ? position : previous;
        leader.AddIssuePosition(entry);
    }
    TParty party;
    TLeader leader;
};

struct TaxIssue : TIssue {
    TaxIssue()
    {
        key = "tax";
        name = "Tax";
    }
};

}  // namespace

TEST(SpectrumGraphTest, ScaleMarkerAndStackingArePlainArithmetic)
{
    const SpectrumPlace wide = PlaceSpectrum(101, 15, 101, 10, 7);
    EXPECT_EQ(wide.x0, 0);
    EXPECT_EQ(wide.y0, 2);
    // The centre of a 7-position scale, and the weighted 4 on the same scale.
    EXPECT_EQ(SpectrumScaleX(wide, 4.0), 50);
    EXPECT_EQ(SpectrumScaleX(PlaceSpectrum(121, 14, 111, 10, 7), 4.0), 5 + 55);
    // An attribute's five positions reach both ends.
    const SpectrumPlace attribute = PlaceSpectrum(100, 14, 90, 10, 5);
    EXPECT_EQ(SpectrumScaleX(attribute, 1.0), attribute.x0);
    EXPECT_EQ(SpectrumScaleX(attribute, 5.0), attribute.x0 + 90);
    // s = 5, y0 = 2: one marker's tip at 4, its base at 9; two at one place 2 pixels lower.
    EXPECT_EQ(SpectrumMarkerY(wide, 1, 5), 4);
    EXPECT_EQ(SpectrumMarkerY(wide, 1, 5) + 5, 9);
    EXPECT_EQ(SpectrumMarkerY(wide, 2, 5), 6);
    const std::vector<QPoint> marker = SpectrumMarkerPolygon(50, 4, 5);
    const std::vector<QPoint> expected{{50, 4}, {55, 9}, {52, 9}, {50, 8}, {48, 9}, {45, 9}, {50, 4}};
    EXPECT_EQ(marker, expected);
    EXPECT_EQ(BlendTowardWhite(0xFF0000, 0, 50), 0xFF0000);
    EXPECT_EQ(BlendTowardWhite(0xFF0000, 50, 50), 0xFFFFFF);
    EXPECT_EQ(BlendTowardWhite(0xFF0000, 51, 50), 0xFFFFFF);
}

TEST(SpectrumGraphTest, TheAxisRunsFromLeftThroughWhiteToRight)
{
    platform::Bitmap bitmap(101, 15, kKey);
    DrawSpectrumGraph(nullptr, bitmap, 101, 10, 7, {}, nullptr, nullptr, 0xFFFF00, 5, 0xFF0000, 0x0000FF, 4.0, false,
                      0.0, 0, false);
    const int y = 5;
    EXPECT_EQ(bitmap.Pixel(1, y), 0xFF0000);
    // The right part starts two steps in from its end colour.
    EXPECT_EQ(bitmap.Pixel(99, y), BlendTowardWhite(0x0000FF, 2, 50));
    EXPECT_EQ(bitmap.Pixel(99, y), 0x0A0AFF);
    EXPECT_EQ(bitmap.Pixel(60, y), BlendTowardWhite(0x0000FF, 41, 50));
    EXPECT_EQ(bitmap.Pixel(51, y), 0xFFFFFF);  // under the centre bar
    EXPECT_EQ(bitmap.Pixel(20, y), BlendTowardWhite(0xFF0000, 19, 50));
    // The black frame around the graph.
    EXPECT_EQ(bitmap.Pixel(0, 2), colors::Black);
    EXPECT_EQ(bitmap.Pixel(100, 11), colors::Black);
}

TEST(SpectrumGraphTest, CentreBarsAndMarkersStandWhereTheScaleSays)
{
    Candidate moved(3, 2);
    const TaxIssue issue;
    platform::Bitmap bitmap(101, 15, kKey);
    DrawSpectrumGraph(nullptr, bitmap, 101, 10, 7, {&moved.leader}, &issue, nullptr, 0xFFFF00, 5, 0xFF0000, 0x0000FF,
                      4.0, true, 6.0, 0xC0C0C0, false);
    const SpectrumPlace place = PlaceSpectrum(101, 15, 101, 10, 7);
    // White bar at the centre, silver bar at the party centre.
    EXPECT_EQ(bitmap.Pixel(50, 7), colors::White);
    EXPECT_EQ(bitmap.Pixel(SpectrumScaleX(place, 6.0), 7), 0xC0C0C0);
    // The party's marker at the new position, a gray one at the old; both share no place.
    const int at3 = SpectrumScaleX(place, 3.0);
    const int at2 = SpectrumScaleX(place, 2.0);
    EXPECT_EQ(bitmap.Pixel(at3, SpectrumMarkerY(place, 1, 5) + 3), kPartyColour);
    EXPECT_EQ(bitmap.Pixel(at2, SpectrumMarkerY(place, 1, 5) + 3), 0x808080);
}

TEST(SpectrumGraphTest, TwoCandidatesAtOnePositionSitLower)
{
    Candidate a(5), b(5);
    const TaxIssue issue;
    platform::Bitmap bitmap(101, 15, kKey);
    DrawSpectrumGraph(nullptr, bitmap, 101, 10, 7, {&a.leader, &b.leader}, &issue, nullptr, 0xFFFF00, 5, 0xFF0000,
                      0x0000FF, 1.0, false, 0.0, 0, false);
    const SpectrumPlace place = PlaceSpectrum(101, 15, 101, 10, 7);
    const int x = SpectrumScaleX(place, 5.0);
    // The tip is black (outline) at y 6, not at y 4.
    EXPECT_EQ(bitmap.Pixel(x, SpectrumMarkerY(place, 2, 5)), colors::Black);
    EXPECT_NE(bitmap.Pixel(x, SpectrumMarkerY(place, 1, 5)), colors::Black);
}
