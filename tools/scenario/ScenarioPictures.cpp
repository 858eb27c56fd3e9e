// Every picture a scenario's documents name, drawn from plain shapes: party emblems, candidate
// portraits, issue and activity icons, region logos, the map and the scenario backgrounds.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ScenarioSources.h"
#include "game/results/HighScoreTable.h"
#include "xml/XmlDom.h"

namespace {

// The same packing as the map's colours: red in the low byte, blue in the third.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
int red(int c) { return c & 0xFF; }
int green(int c) { return (c >> 8) & 0xFF; }
int blue(int c) { return (c >> 16) & 0xFF; }
// Moves num/den of the way from a to b in each channel, with integer division truncating toward
// zero. A channel of 200 mixed toward 0 by 1/2 gives 100, and num = 0 returns a.
int mix(int a, int b, int num, int den) {
    const auto ch = [&](int x, int y) { return x + (y - x) * num / den; };
    return rgb(ch(red(a), red(b)), ch(green(a), green(b)), ch(blue(a), blue(b)));
}

// Hues for icons and logos: clear, mid-light colours, none of them pure red, white or the key.
const int kPalette[] = {rgb(0, 128, 128),  rgb(214, 140, 20), rgb(128, 80, 170), rgb(90, 130, 60),
                        rgb(40, 90, 160),  rgb(170, 70, 90),  rgb(120, 100, 80), rgb(60, 150, 190),
                        rgb(200, 170, 40), rgb(100, 60, 120), rgb(30, 110, 90),  rgb(180, 110, 60)};
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));
// The double modulo keeps negative indices in range: hue(-1) is the last palette entry and hue(12)
// the first.
int hue(int index) { return kPalette[((index % kPaletteSize) + kPaletteSize) % kPaletteSize]; }

void fillEllipse(Bitmap& b, int cx2, int cy2, int rx2, int ry2, int colour) {
    // Centre and radii in half pixels, so even and odd sizes centre alike.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            // Tests the pixel centre against the ellipse equation multiplied out by rx2²·ry2², in
            // 64 bits and without division. Passing the picture's side as cx2 centres it; a side
            // of 101 puts the centre at 50.5.
            const long long dx = 2LL * x + 1 - cx2, dy = 2LL * y + 1 - cy2;
            if (dx * dx * ry2 * ry2 + dy * dy * rx2 * rx2 <= 1LL * rx2 * rx2 * ry2 * ry2) b.SetPixel(x, y, colour);
        }
}

// Reuses the map rasteriser with a single region whose outline names it, so pixels inside the
// polygon get label 0. The same even-odd, pixel-centre rule applies as on the map.
void fillPolygon(Bitmap& b, const std::vector<MapPoint>& corners, int colour) {
    OutlineSource outline{"", corners};
    ScenarioSources one;
    one.regions.push_back(RegionSource{});
    one.regions[0].id = "";
    one.outlines.push_back(outline);
    const auto labels = RasteriseOutlines(one, b.Width(), b.Height());
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (labels[static_cast<std::size_t>(y) * b.Width() + x] == 0) b.SetPixel(x, y, colour);
}

// Draws thickness nested one-pixel rings inward from the edge; a thickness of 4 paints the outer
// four rows and columns on each side.
void frame(Bitmap& b, int colour, int thickness) {
    for (int t = 0; t < thickness; ++t) {
        b.FillRect({t, t, b.Width() - 2 * t, 1}, colour);
        b.FillRect({t, b.Height() - 1 - t, b.Width() - 2 * t, 1}, colour);
        b.FillRect({t, t, 1, b.Height() - 2 * t}, colour);
        b.FillRect({b.Width() - 1 - t, t, 1, b.Height() - 2 * t}, colour);
    }
}

struct PartyColours {
    int light;
    int medium;
    int dark;
};

// The emblem shape comes from index % 5: ringed disc, diamond, triangle, square or four-pointed
// star. Then index / 5 small dark squares run along the bottom so that parties sharing a shape
// differ; index 7 is a triangle with one square. The light centre dot, 7 px in radius, goes over
// every shape.
Bitmap partyPicture(int index, const PartyColours& c) {
    const int s = kPartyPictureSide;
    Bitmap b(s, s, c.light);
    frame(b, c.dark, 4);
    const int m = s / 2;
    switch (index % 5) {
        // The radii are in half pixels: a dark disc of 32 px radius under a medium one of 28 px
        // leaves a 4-pixel ring.
        case 0: fillEllipse(b, s, s, 64, 64, c.dark); fillEllipse(b, s, s, 56, 56, c.medium); break;
        case 1: fillPolygon(b, {{m, 14}, {s - 14, m}, {m, s - 14}, {14, m}}, c.medium); break;
        case 2: fillPolygon(b, {{m, 14}, {s - 16, s - 20}, {16, s - 20}}, c.medium); break;
        case 3: b.FillRect({22, 22, s - 44, s - 44}, c.dark); b.FillRect({30, 30, s - 60, s - 60}, c.medium); break;
        default:
            fillPolygon(b, {{m, 12}, {m + 12, m - 10}, {s - 12, m}, {m + 12, m + 10}, {m, s - 12}, {m - 12, m + 10},
                            {12, m}, {m - 12, m - 10}},
                        c.medium);
    }
    fillEllipse(b, s, s, 14, 14, c.light);
    for (int k = 0; k < index / 5; ++k) b.FillRect({10 + 8 * k, s - 12, 5, 5}, c.dark);
    return b;
}

// A head and shoulders on white. Apart from the background no pixel is pure white, so the white
// can serve as the picture's background wherever a screen wants it.
Bitmap portrait(int width, int height, int index, const PartyColours& c) {
    static const int skins[] = {rgb(241, 194, 160), rgb(224, 172, 128), rgb(198, 134, 90),
                                rgb(160, 102, 66),  rgb(120, 78, 52),   rgb(234, 190, 150)};
    static const int hairs[] = {rgb(60, 40, 30), rgb(150, 100, 50), rgb(30, 30, 30),
                                rgb(180, 160, 120), rgb(110, 60, 30), rgb(90, 90, 90)};
    // Skin comes from index % 6 and hair from (index * 5 + 1) % 6, so the two step differently.
    // Index 0 gets skin 0 with hair 1, and index 1 gets skin 1 with hair 0.
    const int skin = skins[index % 6];
    const int hair = hairs[(index * 5 + 1) % 6];
    Bitmap b(width, height, Bitmap::White);
    // Ellipse calls take half-pixel units, hence the doubled sizes. The shoulders are centred
    // below the bottom edge (h2 + h2 / 8), so only their upper part shows.
    const int w2 = 2 * width, h2 = 2 * height;
    // Shoulders in the party's colour, a collar, then the head and hair.
    fillEllipse(b, w2 / 2, h2 + h2 / 8, w2 * 9 / 20, h2 * 7 / 20, c.medium);
    fillPolygon(b, {{width / 2 - width / 10, height * 7 / 10}, {width / 2 + width / 10, height * 7 / 10},
                    {width / 2, height * 17 / 20}},
                mix(c.light, 0x101010, 1, 6));
    // The neck is drawn before the hair and face so that they cover its top.
    b.FillRect({width / 2 - width / 12, height * 11 / 20, width / 6 + 1, height / 6}, skin);
    fillEllipse(b, w2 / 2, h2 * 7 / 20, w2 * 5 / 22, h2 * 5 / 22, hair);
    fillEllipse(b, w2 / 2, h2 * 8 / 20, w2 / 5, h2 * 9 / 40, skin);
    // Eyes sit a fifth of the width apart and are at least one pixel square, with the mouth below
    // them. Every feature scales with the picture, so the same index gives matching faces at each
    // size.
    const int eyeY = height * 9 / 24;
    const int eye = std::max(1, width / 25);
    b.FillRect({width / 2 - width / 10 - eye / 2, eyeY, eye, eye}, rgb(40, 30, 30));
    b.FillRect({width / 2 + width / 10 - eye / 2, eyeY, eye, eye}, rgb(40, 30, 30));
    b.FillRect({width / 2 - width / 14, height * 12 / 24, width / 7 + 1, std::max(1, height / 60)}, rgb(150, 70, 60));
    return b;
}

// A round badge on the transparent key with a simple figure made from the index.
Bitmap iconPicture(int index, int paletteOffset) {
    const int s = kIconSide;
    // Starting on the transparent key leaves everything outside the badge keyed out. The badge is
    // a rim of 14.5 px radius, half toward black, around a 12.5 px disc of the hue.
    Bitmap b(s, s, kTransparentKey);
    const int base = hue(index + paletteOffset);
    fillEllipse(b, s, s, 29, 29, mix(base, 0, 1, 2));
    fillEllipse(b, s, s, 25, 25, base);
    // The ink is four fifths of the way to an off-white, so figures stand out on every palette
    // hue.
    const int ink = mix(base, rgb(250, 248, 236), 4, 5);
    // One to four bars, centred vertically: one bar lies at y 15, four at y 9, 13, 17 and 21. Bit
    // 2 of the index adds a triangle and bit 3 a square, so indices 0 to 15 each get a different
    // figure.
    const int bars = index % 4 + 1;
    for (int k = 0; k < bars; ++k) b.FillRect({9, 9 + k * 4 + (4 - bars) * 2, 14, 2}, ink);
    if (index / 4 % 2 == 1) fillPolygon(b, {{20, 20}, {25, 20}, {25, 25}}, ink);
    if (index / 8 % 2 == 1) b.FillRect({14, 22, 4, 4}, ink);
    return b;
}

// A shield with a darker edge, its left part in a second hue five palette steps on, and a light
// square near the middle. It is drawn on the transparent key so that only the shield shows.
Bitmap regionLogo(int index) {
    Bitmap b(kRegionLogoWidth, kRegionLogoHeight, kTransparentKey);
    const int a = hue(index), c = hue(index + 5);
    fillPolygon(b, {{2, 2}, {35, 2}, {35, 17}, {19, 26}, {2, 17}}, mix(a, 0, 1, 2));
    fillPolygon(b, {{4, 4}, {33, 4}, {33, 16}, {19, 24}, {4, 16}}, a);
    fillPolygon(b, {{4, 4}, {18, 4}, {18, 24}, {4, 16}}, c);
    b.FillRect({16, 8, 6, 6}, mix(a, rgb(250, 248, 236), 3, 4));
    return b;
}

// A vertical gradient crossed by two families of diagonal lines, every 24 and every 40 pixels. The
// variant shifts both families so that each table row gets its own pattern. max(1, ...) avoids
// dividing by zero at height 1, and adding 4096 keeps x - y non-negative for pictures up to 4096
// high, so % stays in 0..39.
Bitmap backgroundPicture(int width, int height, int variant) {
    const int top = rgb(24, 34, 62), bottom = rgb(58, 74, 104);
    Bitmap b(width, height, top);
    for (int y = 0; y < height; ++y) {
        const int row = mix(top, bottom, y, std::max(1, height - 1));
        for (int x = 0; x < width; ++x) {
            const bool line = (x + y + variant * 7) % 24 == 0 || (x - y + 4096 + variant * 5) % 40 == 0;
            b.SetPixel(x, y, line ? mix(row, rgb(120, 140, 170), 1, 4) : row);
        }
    }
    frame(b, rgb(12, 18, 36), 2);
    return b;
}

// A leaf or a petal: an ellipse turned by the angle (radians, clockwise on the screen); centre
// and radii in pixels.
void fillTurnedEllipse(Bitmap& b, double cx, double cy, double rx, double ry, double angle, int colour) {
    // Rotates each pixel centre's offset into the ellipse's own axes (u along rx, v along ry) and
    // paints the pixel when it lies inside. The scan covers a square reaching the larger radius
    // plus one, which holds the ellipse at any angle.
    const double c = std::cos(angle), s = std::sin(angle);
    const int reach = static_cast<int>(std::ceil(std::max(rx, ry))) + 1;
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y)
        for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double u = dx * c + dy * s, v = dy * c - dx * s;
            if (u * u / (rx * rx) + v * v / (ry * ry) <= 1.0) b.SetPixel(x, y, colour);
        }
}

constexpr double kPi = 3.14159265358979323846;

MapPoint pointAt(double x, double y) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// A five-pointed star, point up, each point lit on one side and shaded on the other.
void fillStar(Bitmap& b, double cx, double cy, double outer, double inner, int lit, int shaded) {
    std::vector<MapPoint> corners;
    // Ten corners from the top, going clockwise on screen 36 degrees apart, alternating between
    // the outer and inner radius.
    for (int k = 0; k < 10; ++k) {
        const double angle = -kPi / 2 + k * kPi / 5;
        const double radius = k % 2 == 0 ? outer : inner;
        corners.push_back(pointAt(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
    }
    const MapPoint centre = pointAt(cx, cy);
    // Each triangle from the centre to two neighbouring corners is half of a point. Even k runs
    // from a tip to the next inner corner and is shaded, odd k is lit, so every point has one of
    // each.
    for (int k = 0; k < 10; ++k)
        fillPolygon(b, {centre, corners[static_cast<std::size_t>(k)], corners[static_cast<std::size_t>((k + 1) % 10)]},
                    k % 2 == 0 ? shaded : lit);
}

// The verdict's picture over the backdrop: a golden star inside a laurel wreath whose two
// branches meet under it at a red ribbon.
Bitmap victoryPicture(Bitmap b) {
    // Sizes follow the shorter side. For the 100 × 100 winner picture, side is 100, the centre is
    // (50, 47) and the wreath radius is 34.
    const double side = std::min(b.Width(), b.Height());
    const double cx = b.Width() / 2.0, cy = b.Height() / 2.0 - side * 0.03;
    const double r = side * 0.34;
    const int leaf = rgb(86, 158, 70), leafEdge = rgb(34, 84, 38), stem = rgb(52, 92, 40);
    // A halo behind the wreath lifts it off the pattern.
    fillEllipse(b, static_cast<int>(2 * cx), static_cast<int>(2 * cy), static_cast<int>(side * 0.9),
                static_cast<int>(side * 0.9), rgb(40, 56, 96));
    constexpr double kDegree = kPi / 180;
    const double leafLength = side * 0.08, leafWidth = side * 0.033;
    // Draws the left branch (hand -1), then the right as its mirror. Angle t places a point at (cx
    // + hand·r·sin t, cy + r·cos t), so 0 degrees is the wreath's bottom and 180 its top.
    for (int hand : {-1, 1}) {
        // theta runs up the branch from the bottom of the wreath.
        for (double theta = 22; theta <= 146; theta += 2) {
            // Stem dots of 1.5 px radius every 2 degrees from 22 to 146 leave gaps at the bottom,
            // for the ribbon, and at the top.
            const double t = theta * kDegree;
            fillEllipse(b, static_cast<int>(2 * (cx + hand * r * std::sin(t))), static_cast<int>(2 * (cy + r * std::cos(t))),
                        3, 3, stem);
        }
        // Seven leaf pairs sit at 28, 46, …, 136 degrees. Each leaf tilts 0.65 rad from the branch
        // direction, one outward and one inward. Its centre is 0.9 leaf lengths along that tilt,
        // so it grows from the stem.
        for (int node = 0; node < 7; ++node) {
            const double t = (28 + node * 18) * kDegree;
            const double nx = cx + hand * r * std::sin(t), ny = cy + r * std::cos(t);
            // Up the branch, and away from the wreath's centre.
            const double ux = hand * std::cos(t), uy = -std::sin(t);
            const double ox = hand * std::sin(t), oy = std::cos(t);
            for (int away : {1, -1}) {
                const double spread = 0.65;
                const double dx = ux * std::cos(spread) + away * ox * std::sin(spread);
                const double dy = uy * std::cos(spread) + away * oy * std::sin(spread);
                const double lx = nx + dx * leafLength * 0.9, ly = ny + dy * leafLength * 0.9;
                const double angle = std::atan2(dy, dx);
                // The edge colour is drawn one pixel larger first, so the leaf drawn over it keeps
                // a one-pixel outline.
                fillTurnedEllipse(b, lx, ly, leafLength + 1, leafWidth + 1, angle, leafEdge);
                fillTurnedEllipse(b, lx, ly, leafLength, leafWidth, angle, leaf);
            }
        }
        // The leaf at the tip of the branch points along it.
        const double t = 150 * kDegree;
        // At 150 degrees the branch direction is (hand·cos t, -sin t); the tip leaf lies 0.6 leaf
        // lengths along it.
        const double angle = std::atan2(-std::sin(t), hand * std::cos(t));
        const double lx = cx + hand * r * std::sin(t) + std::cos(angle) * leafLength * 0.6;
        const double ly = cy + r * std::cos(t) + std::sin(angle) * leafLength * 0.6;
        fillTurnedEllipse(b, lx, ly, leafLength + 1, leafWidth + 1, angle, leafEdge);
        fillTurnedEllipse(b, lx, ly, leafLength, leafWidth, angle, leaf);
    }
    // The ribbon: two loops and two tails from a knot where the branches cross.
    const int ribbon = rgb(196, 48, 58), ribbonShade = rgb(132, 26, 36);
    // The knot sits at the wreath's bottom (t = 0). u is a hundredth of the side, so on a
    // 100-pixel picture the ribbon's offsets are whole pixels.
    const double kx = cx, ky = cy + r;
    const double u = side / 100.0;
    // Each side gets a shaded tail hanging down and out and a lit loop pointing sideways. A knot
    // of 2.5·u radius then covers their shared corner.
    for (int hand : {-1, 1}) {
        fillPolygon(b, {pointAt(kx, ky), pointAt(kx + hand * 4 * u, ky + 13 * u), pointAt(kx + hand * 8 * u, ky + 11 * u)},
                    ribbonShade);
        fillPolygon(b, {pointAt(kx, ky), pointAt(kx + hand * 10 * u, ky - 5 * u), pointAt(kx + hand * 10 * u, ky + 5 * u)},
                    ribbon);
    }
    fillEllipse(b, static_cast<int>(2 * kx), static_cast<int>(2 * ky), static_cast<int>(5 * u), static_cast<int>(5 * u),
                ribbonShade);
    // The star, with a dark rim.
    const double outer = r * 0.66, inner = outer * 0.44;
    // A slightly larger star, all in the rim colour, is mostly covered by the second star, which
    // leaves a dark rim around it.
    fillStar(b, cx, cy, outer + 2.5, inner + 1.5, rgb(150, 100, 24), rgb(150, 100, 24));
    fillStar(b, cx, cy, outer, inner, rgb(252, 214, 80), rgb(218, 160, 34));
    return b;
}

// Returns empty text when the node or attribute is absent, so callers read optional fields without
// checks.
std::string attribute(const TXmlNode* node, const char* name) {
    const TXmlAttribute* a = node ? node->GetAttributeByName(name) : nullptr;
    return a ? a->value : "";
}
std::string childText(const TXmlNode* node, const char* name) {
    const TXmlNode* child = node ? node->GetChildByName(name) : nullptr;
    return child ? child->GetText() : "";
}
// An absent colour child gives mid grey. A present child without a component makes std::stoi throw
// std::invalid_argument. & 0xFF keeps the low eight bits of each component.
int colourOf(const TXmlNode* party, const char* name) {
    const TXmlNode* c = party->GetChildByName(name);
    if (!c) return 0x808080;
    const auto component = [&](const char* n) { return std::stoi(attribute(c, n)) & 0xFF; };
    return rgb(component("red"), component("green"), component("blue"));
}

// Throws std::runtime_error naming the path when the file cannot be loaded or has no root element,
// so every later GetRoot() here is non-null.
std::unique_ptr<TXmlDom> load(const std::string& folder, const char* file) {
    auto dom = std::make_unique<TXmlDom>();
    if (!dom->LoadFromFile(folder + "/" + file) || !dom->GetRoot())
        throw std::runtime_error("cannot read " + folder + "/" + file);
    return dom;
}

}  // namespace

// Lays the regions out in a near-square grid inside a 20-pixel sea margin. columns is the smallest
// c with c·c ≥ n; 10 ids give 4 columns and 3 rows, with cells 10 and 11 left as sea. The cell
// number is the id's index, which MapFromLabels expects as the label.
ScenarioMap GridMap(const std::vector<std::string>& ids) {
    const int n = std::max<int>(1, static_cast<int>(ids.size()));
    int columns = 1;
    while (columns * columns < n) ++columns;
    const int rows = (n + columns - 1) / columns;
    std::vector<int> labels(static_cast<std::size_t>(kMapWidth) * kMapHeight, -1);
    const int left = 20, top = 20, w = kMapWidth - 40, h = kMapHeight - 40;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            // Row and column come from integer scaling of the inner rectangle, so cells differ in
            // size by at most one pixel.
            const int cell = (y - top) * rows / h * columns + (x - left) * columns / w;
            if (cell < static_cast<int>(ids.size())) labels[static_cast<std::size_t>(y) * kMapWidth + x] = cell;
        }
    return MapFromLabels(labels, kMapWidth, kMapHeight, ids);
}

// Built once on the first call and returned by reference. A row's position in this list is the
// variant passed to BackgroundBackdrop.
const std::vector<BackgroundPicture>& ScenarioBackgrounds() {
    static const std::vector<BackgroundPicture> table = {
        {"ads.bmp", 760, 540},           {"constituency.bmp", 760, 540}, {"constituency_graph.bmp", 760, 540},
        {"graph.bmp", 404, 300},         {"strategic.bmp", 607, 512},    {"players-info.bmp", 760, 540},
        {"theme.bmp", 760, 540},         {"crusaders.bmp", 760, 540},    {"research.bmp", 760, 540},
        {"main-lower-left.bmp", 200, 90}, {"winner.bmp", 100, 100, BackgroundMotif::Victory},
        {"select-scenario.bmp", 800, 600}, {"select-player.bmp", 800, 600},
    };
    return table;
}

Bitmap BackgroundBackdrop(int width, int height, int row) { return backgroundPicture(width, height, row); }

std::vector<GeneratedPicture> GenerateScenarioPictures(const std::string& sourcesFolder,
                                                       const std::string& scenarioFolder,
                                                       const std::string& scenarioName,
                                                       const std::string& backgrounds) {
    std::vector<GeneratedPicture> pictures;
    // Every path is relative to the program folder: scenario pictures go under scenarios/<name>/
    // and backgrounds under graphics/.
    const std::string base = "scenarios/" + scenarioName + "/";

    const auto units = load(scenarioFolder, "political_units.xml");
    // The root's first child is read as the nation and its political_units children as the
    // regions, in document order. Those ids shape only the grid map used when no sources folder is
    // given.
    const TXmlNode* nation = units->GetRoot()->GetChild(0);
    std::vector<std::string> regionIds;
    if (const TXmlNode* regions = nation->GetChildByName("political_units"))
        for (int i = 0; i < regions->GetChildCount(); ++i) regionIds.push_back(attribute(regions->GetChild(i), "id"));
    const ScenarioMap map = sourcesFolder.empty() ? GridMap(regionIds) : DrawScenarioMap(sourcesFolder);
    pictures.push_back({base + "map.bmp", map.picture});
    // scenario.bmp is the same map scaled to 300 × 228.
    pictures.push_back({base + "scenario.bmp", map.picture.Scaled(300, 228)});

    // Region logos: each region of the nation, then the nation's own.
    if (const TXmlNode* regions = nation->GetChildByName("political_units"))
        for (int i = 0; i < regions->GetChildCount(); ++i)
            pictures.push_back({base + "region_images/" + childText(regions->GetChild(i), "logo"), regionLogo(i)});
    // The nation takes the last palette hue, the same hue as region 11.
    pictures.push_back({base + "region_images/" + childText(nation, "logo"), regionLogo(kPaletteSize - 1)});

    const auto parties = load(scenarioFolder, "parties.xml");
    // Counts leaders across all parties so that portraits keep varying from party to party; the
    // colours still come from each leader's own party.
    int leaderIndex = 0;
    for (int p = 0; p < parties->GetRoot()->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetRoot()->GetChild(p);
        const PartyColours colours{colourOf(party, "light_color"), colourOf(party, "medium_color"),
                                   colourOf(party, "dark_color")};
        pictures.push_back({base + "party_images/" + childText(party, "picture"), partyPicture(p, colours)});
        const TXmlNode* leaders = party->GetChildByName("leaders");
        // Each leader gets a large and a small portrait from the same index and colours, so both
        // show the same face.
        for (int l = 0; leaders && l < leaders->GetChildCount(); ++l, ++leaderIndex) {
            const TXmlNode* leader = leaders->GetChild(l);
            pictures.push_back({base + "party_images/candidates/" + childText(leader, "image_large"),
                                portrait(kPortraitLargeWidth, kPortraitLargeHeight, leaderIndex, colours)});
            pictures.push_back({base + "party_images/candidates/" + childText(leader, "image_small"),
                                portrait(kPortraitSmallSide, kPortraitSmallSide, leaderIndex, colours)});
        }
    }

    // Issue pictures: an issue without "picture" is shown from issue<index>.bmp.
    const auto issues = load(scenarioFolder, "issues.xml");
    for (int i = 0; i < issues->GetRoot()->GetChildCount(); ++i) {
        const TXmlNode* issue = issues->GetRoot()->GetChild(i);
        std::string name = childText(issue, "picture");
        // The fallback number is the issue's position among the root's children.
        if (name.empty()) name = "issue" + std::to_string(i) + ".bmp";
        pictures.push_back({base + "issue_images/" + name, iconPicture(i, 0)});
    }

    // Activity icons: the leaders' and running mates' lists share their pictures by name.
    const auto activities = load(scenarioFolder, "activities.xml");
    std::vector<std::string> drawn;
    // Files are drawn once by name across both lists. The first template naming a file decides its
    // icon by its index in its own list, six palette hues on from the issue icons.
    for (const char* list : {"leaders", "viceleaders"}) {
        const TXmlNode* templates = activities->GetRoot()->GetChildByName(list);
        for (int i = 0; templates && i < templates->GetChildCount(); ++i) {
            const std::string name = childText(templates->GetChild(i), "picture");
            if (std::find(drawn.begin(), drawn.end(), name) != drawn.end()) continue;
            drawn.push_back(name);
            pictures.push_back({base + "activity_images/" + name, iconPicture(i, 6)});
        }
    }

    if (!backgrounds.empty()) {
        int row = 0;
        for (const auto& background : ScenarioBackgrounds()) {
            // row++ numbers the table rows so that each backdrop differs; only a Victory row gets
            // the wreath drawn over it.
            Bitmap picture = BackgroundBackdrop(background.width, background.height, row++);
            if (background.motif == BackgroundMotif::Victory) picture = victoryPicture(std::move(picture));
            pictures.push_back({"graphics/scenario-specific/" + backgrounds + "/" + background.name, std::move(picture)});
        }
    }
    return pictures;
}

namespace {

// Creates the parent folders and returns without writing when the existing file's bytes already
// match, which keeps its modification time. Otherwise it writes a sibling .tmp file and renames it
// onto the target, so the target changes only once all the new bytes are written. A failed write
// throws std::runtime_error.
void writeIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    {
        // The reader sits in its own block so that the file is closed before it is replaced.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return;
        }
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

void WriteGeneratedTexts(const std::string& folder, const std::vector<GeneratedText>& texts) {
    for (const auto& text : texts) writeIfChanged(std::filesystem::path(folder) / text.fileName, text.text);
}

void WriteGeneratedPictures(const std::string& folder, const std::vector<GeneratedPicture>& pictures) {
    for (const auto& picture : pictures) {
        const auto bytes = picture.picture.EncodeBmp();
        // Each picture is encoded as BMP and compared byte for byte with the file on disk.
        writeIfChanged(std::filesystem::path(folder) / picture.path, std::string(bytes.begin(), bytes.end()));
    }
}

// One portrait per historical high-score slot, in table order. The slot's position picks both the
// face and the hue, from which lighter and darker shades are mixed.
std::vector<GeneratedPicture> GenerateHighScorePortraits() {
    std::vector<GeneratedPicture> pictures;
    int index = 0;
    for (const HighScoreSlot& slot : HighScoreTable::HistoricalSlots()) {
        const int base = hue(index);
        const PartyColours colours{mix(base, rgb(250, 248, 236), 2, 3), base, mix(base, 0, 1, 2)};
        pictures.push_back({slot.picture, portrait(kHighScorePortraitWidth, kHighScorePortraitHeight, index, colours)});
        ++index;
    }
    return pictures;
}

std::vector<GeneratedPicture> GenerateMapFlags() {
    constexpr int kWidth = 17;
    constexpr int kHeight = 25;
    constexpr int kPole = 0x404040;
    // The candidate's flag: a blue cloth with a white band on a pole.
    Bitmap leader(kWidth, kHeight);
    leader.FillRect({1, 0, 2, kHeight}, kPole);
    leader.FillRect({3, 1, 13, 11}, 0xB04020);
    leader.FillRect({3, 5, 13, 3}, 0xF0F0F0);
    // The running mate's: a red pennant on a pole.
    Bitmap mate(kWidth, kHeight);
    mate.FillRect({1, 0, 2, kHeight}, kPole);
    // The pennant tapers from 13 pixels high at x = 3 to 3 pixels at x = 15, centred on row 7,
    // since half = 6 - (x - 3)·6/13.
    for (int x = 3; x < kWidth - 1; ++x) {
        const int half = 6 - (x - 3) * 6 / (kWidth - 4);
        mate.FillRect({x, 7 - half, 1, 2 * half + 1}, 0x2020D0);
    }
    return {{"graphics/map_icons/flag_president_blue.bmp", leader}, {"graphics/map_icons/flag_veep_red.bmp", mate}};
}
