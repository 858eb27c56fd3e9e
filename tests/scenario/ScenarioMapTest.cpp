// The default scenario's map: every region's fill points paint that region only, the sea paints
// none of them, and the map keeps clear of the colours the game paints with; a region drawn as
// several islands gets a point on each.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ScenarioGenerator.h"
#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "xml/XmlDom.h"

namespace {

const std::string kFolder = std::string(QUORVANE_GAME_DIR) + "/scenarios/" + QUORVANE_DEFAULT_SCENARIO;
constexpr int kMark = 0x123456;  // a colour the map does not use

// One region's fill points and label position, as written in political_units.xml.
struct RegionPoints {
    std::string id;
    std::vector<MapPoint> points;
    MapPoint label;
};

// Regions sit under the root's first child, in its political_units list. Each one's map element
// holds fill_positions, a list of x/y points, and abbreviation_position, the label point.
std::vector<RegionPoints> fillPointsFromDocument() {
    TXmlDom dom;
    EXPECT_TRUE(dom.LoadFromFile(kFolder + "/political_units.xml"));
    std::vector<RegionPoints> regions;
    const TXmlNode* list = dom.GetRoot()->GetChild(0)->GetChildByName("political_units");
    for (int r = 0; r < list->GetChildCount(); ++r) {
        const TXmlNode* region = list->GetChild(r);
        const TXmlNode* label = region->GetChildByName("map")->GetChildByName("abbreviation_position");
        RegionPoints entry{region->GetAttributeByName("id")->value, {},
                           {label->GetChildByName("x")->GetTextAsInt(), label->GetChildByName("y")->GetTextAsInt()}};
        const TXmlNode* points = region->GetChildByName("map")->GetChildByName("fill_positions");
        for (int p = 0; p < points->GetChildCount(); ++p)
            entry.points.push_back({points->GetChild(p)->GetChildByName("x")->GetTextAsInt(),
                                    points->GetChild(p)->GetChildByName("y")->GetTextAsInt()});
        regions.push_back(entry);
    }
    return regions;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Border mode spreads kMark from the start point until it meets kMapBorder pixels, so the marked
// pixels are the area that point opens. The fill works on a copy, so the loaded map stays
// untouched for the next fill.
Bitmap filledFrom(const Bitmap& map, MapPoint start) {
    Bitmap copy = map;
    copy.FloodFill(start.x, start.y, kMapBorder, FloodMode::Border, kMark);
    return copy;
}

}  // namespace

// Twelve regions are expected. Each fill point must lie off the border, and its fill must not
// reach pixel (0,0) or any other region's point. A fill from (0,0) must then reach no region's
// point either.
TEST(ScenarioMap, FillPointsPaintTheirOwnRegionOnly) {
    const Bitmap map = Bitmap::LoadFromFile(kFolder + "/map.bmp");
    ASSERT_EQ(map.Width(), kMapWidth);
    ASSERT_EQ(map.Height(), kMapHeight);
    const auto regions = fillPointsFromDocument();
    ASSERT_EQ(regions.size(), 12u);
    for (const auto& region : regions)
        for (const MapPoint& start : region.points) {
            SCOPED_TRACE(region.id);
            // Checked before filling so that every fill starts inside an area rather than on a
            // border line.
            ASSERT_NE(map.GetPixel(start.x, start.y), kMapBorder);
            const Bitmap painted = filledFrom(map, start);
            EXPECT_NE(painted.GetPixel(0, 0), kMark) << "reaches the sea";
            for (const auto& other : regions) {
                if (other.id == region.id) continue;
                for (const MapPoint& p : other.points) EXPECT_NE(painted.GetPixel(p.x, p.y), kMark) << other.id;
            }
        }
    const Bitmap sea = filledFrom(map, {0, 0});
    for (const auto& region : regions)
        for (const MapPoint& p : region.points) EXPECT_NE(sea.GetPixel(p.x, p.y), kMark) << region.id;
}

TEST(ScenarioMap, NoPureRed) {
    const Bitmap map = Bitmap::LoadFromFile(kFolder + "/map.bmp");
    // The assertion stops at the first matching pixel, so at most one failure is reported.
    for (int colour : map.Pixels()) ASSERT_NE(colour, 0x0000FF);
}

TEST(ScenarioMap, RegionOfTwoIslandsHasAPointOnEachAndItsLabelOnTheLarger) {
    // The default sources with a small second island for Isleward out in the eastern sea.
    TempFolder sources;
    const std::string from = std::string(QUORVANE_SOURCE_DIR) + "/tools/scenario/sources/tessarine/";
    sources.Write("regions.txt", readText(from + "regions.txt"));
    sources.Write("polygons.txt", readText(from + "polygons.txt") +
                                      "Isleward|452,152 478,146 493,166 490,196 474,216 452,212 442,190 446,168\n");
    // The map is drawn from the altered sources in the temporary folder, not loaded from the
    // program folder.
    const ScenarioMap map = DrawScenarioMap(sources.Path());
    int found = 0;
    for (const RegionOnMap& region : map.regions) {
        if (region.id != "Isleward") continue;
        ++found;
        ASSERT_EQ(region.fillPoints.size(), 2u);
        // Two separate areas: painting one leaves the other untouched.
        const Bitmap painted = filledFrom(map.picture, region.fillPoints[0]);
        EXPECT_NE(painted.GetPixel(region.fillPoints[1].x, region.fillPoints[1].y), kMark);
        EXPECT_EQ(painted.GetPixel(region.abbreviation.x, region.abbreviation.y), kMark) << "label off the larger island";
        // The appended polygon's x values run from 442 to 493, so a point right of 440 lies on the
        // new island.
        EXPECT_GT(region.fillPoints[1].x, 440) << "the second point is on the small island";
    }
    // Exactly one region named Isleward must come out; a duplicate or a missing one fails here.
    EXPECT_EQ(found, 1);
}

TEST(ScenarioMap, LabelsSitInsideTheirRegion) {
    const Bitmap map = Bitmap::LoadFromFile(kFolder + "/map.bmp");
    for (const auto& region : fillPointsFromDocument()) {
        // The label must lie in the same area as the region's first fill point.
        const Bitmap painted = filledFrom(map, region.points.front());
        EXPECT_EQ(painted.GetPixel(region.label.x, region.label.y), kMark) << region.id;
    }
}

TEST(ScenarioMap, AnchorsLeaveRoomForStackedFlags) {
    // Leader flags (17 by 25) stack up and to the left of a region's first point.
    for (const auto& region : fillPointsFromDocument()) {
        // The first point must be at least 32 pixels from the left edge and 25 from the top.
        EXPECT_GE(region.points.front().x, 12 + 2 * 10) << region.id;
        EXPECT_GE(region.points.front().y, 25) << region.id;
    }
}
