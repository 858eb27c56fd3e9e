// The map: outlines rasterised into a label image, black borders wherever two labels touch, and
// per region the points from which the game flood-fills it.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>

#include "ScenarioSources.h"

namespace {

// Packs red into the low byte, green into the second and blue into the third, so rgb(255, 0, 0) is
// 0x0000FF; the border and sea colours follow the same packing.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int kSea = rgb(206, 226, 242);
// The smallest distance from the picture's top-left that leaves room for a stack of leader flags
// (17 by 25, drawn up and to the left of the anchor).
constexpr int kAnchorMinX = 40;
constexpr int kAnchorMinY = 30;

// Even-odd test of the pixel's centre, in doubled integer coordinates so that a centre never lies
// on a corner's row.
bool holds(const OutlineSource& outline, int x, int y) {
    // Doubling puts every corner on even values and every pixel centre on odd ones, so pixel (3,
    // 5) is tested as (7, 11). The 64-bit products below stay exact for any int corner.
    const std::int64_t px = 2 * x + 1;
    const std::int64_t py = 2 * y + 1;
    bool inside = false;
    const std::size_t n = outline.corners.size();
    // Walks each edge from corner j to corner i, with j starting at the last corner so that the
    // outline closes on itself.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const std::int64_t ax = 2 * outline.corners[j].x, ay = 2 * outline.corners[j].y;
        const std::int64_t bx = 2 * outline.corners[i].x, by = 2 * outline.corners[i].y;
        // Skips edges that lie wholly above or wholly below the centre's row, horizontal edges
        // included.
        if ((ay > py) == (by > py)) continue;
        // The edge crosses the row at x = ax + (py - ay)(bx - ax)/(by - ay). Comparing px with
        // that after multiplying by (by - ay) avoids the division, and the comparison flips when
        // that factor is negative. So inside toggles once for each crossing to the right of the
        // centre.
        const std::int64_t lhs = (px - ax) * (by - ay);
        const std::int64_t rhs = (py - ay) * (bx - ax);
        if (by > ay ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

int landColour(int region) {
    // Light, warm land tints that never come near pure red.
    return rgb(226 + (region * 7) % 20, 228 + (region * 5) % 18, 196 + (region * 11) % 30);
}

}  // namespace

// Gives one label per pixel in row order: the index in sources.regions of the outline that holds
// the pixel's centre, or -1 for sea. The work grows as width × height × number of outlines.
std::vector<int> RasteriseOutlines(const ScenarioSources& sources, int width, int height) {
    std::vector<int> labels(static_cast<std::size_t>(width) * height, -1);
    std::vector<int> regionOf;
    for (const auto& outline : sources.outlines) {
        int index = -1;
        // With no break, a repeated region id resolves to its last index. An outline that names no
        // region throws before any pixel is labelled.
        for (std::size_t r = 0; r < sources.regions.size(); ++r)
            if (sources.regions[r].id == outline.region) index = static_cast<int>(r);
        if (index < 0) throw std::runtime_error("outline of an unknown region: " + outline.region);
        regionOf.push_back(index);
    }
    // Where outlines overlap, the one listed first in the sources takes the pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (std::size_t o = 0; o < sources.outlines.size(); ++o)
                if (holds(sources.outlines[o], x, y)) {
                    labels[static_cast<std::size_t>(y) * width + x] = regionOf[o];
                    break;
                }
    return labels;
}

// Label value r stands for ids[r]. The result holds the coloured picture and, per id, the fill
// points and the abbreviation point. It throws if an id keeps no inner pixel.
ScenarioMap MapFromLabels(const std::vector<int>& labels, int width, int height, const std::vector<std::string>& ids) {
    const auto at = [&](int x, int y) { return labels[static_cast<std::size_t>(y) * width + x]; };
    // A pixel is border when any 4-neighbour has another label, so each boundary is two pixels
    // wide, one on each side. Coasts against sea (-1) are bordered too.
    std::vector<char> border(labels.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int l = at(x, y);
            const bool differs = (x > 0 && at(x - 1, y) != l) || (x + 1 < width && at(x + 1, y) != l) ||
                                 (y > 0 && at(x, y - 1) != l) || (y + 1 < height && at(x, y + 1) != l);
            border[static_cast<std::size_t>(y) * width + x] = differs ? 1 : 0;
        }

    ScenarioMap map;
    // Pixels labelled -1 that are not border keep the sea colour; land takes a tint chosen by its
    // label.
    map.picture = Bitmap(width, height, kSea);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (border[i]) map.picture.SetPixel(x, y, kMapBorder);
            else if (labels[i] >= 0) map.picture.SetPixel(x, y, landColour(labels[i]));
        }

    // City-block distance of every inner pixel to the nearest border or edge, in two passes.
    const int far = width + height;
    std::vector<int> distance(labels.size(), far);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Border pixels are 0, and the top row and left column count as 1, so an anchor is
            // never chosen right on the picture's edge. Every other pixel takes one more than its
            // left or upper neighbour.
            if (border[i] || x == 0 || y == 0) { distance[i] = border[i] ? 0 : 1; continue; }
            distance[i] = std::min({distance[i], distance[i - 1] + 1, distance[i - width] + 1});
        }
    // The backward pass does the same from the right and from below. After both passes each value
    // is the 4-step distance to the nearest border, with the frame one step away. A pixel three
    // steps right of a border and far from any other ends at 3.
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (x == width - 1 || y == height - 1) distance[i] = std::min(distance[i], 1);
            if (x + 1 < width) distance[i] = std::min(distance[i], distance[i + 1] + 1);
            if (y + 1 < height) distance[i] = std::min(distance[i], distance[i + width] + 1);
        }

    // Areas: 4-connected inner pixels of one region, found in reading order.
    map.regions.resize(ids.size());
    for (std::size_t r = 0; r < ids.size(); ++r) map.regions[r].id = ids[r];
    struct Area {
        std::size_t size = 0;
        MapPoint best;
        int bestDistance = -1;
        MapPoint anchor;
        int anchorDistance = -1;
    };
    std::vector<std::vector<Area>> areas(ids.size());
    std::vector<char> seen(labels.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t start = static_cast<std::size_t>(y) * width + x;
            // A new area starts at each unseen inner pixel. Border and sea pixels never join an
            // area, so a region cut in two becomes two areas.
            if (seen[start] || border[start] || labels[start] < 0) continue;
            const int region = labels[start];
            Area area;
            std::deque<std::size_t> queue{start};
            seen[start] = 1;
            while (!queue.empty()) {
                const std::size_t i = queue.front();
                queue.pop_front();
                const int px = static_cast<int>(i % width), py = static_cast<int>(i / width);
                ++area.size;
                // Strict > keeps the first pixel reached at the greatest distance, so ties go to
                // the earliest in breadth-first order. best is the most inward pixel anywhere in
                // the area. anchor is chosen the same way, but only among pixels at least
                // kAnchorMinX, kAnchorMinY from the top-left.
                if (distance[i] > area.bestDistance) { area.bestDistance = distance[i]; area.best = {px, py}; }
                if (px >= kAnchorMinX && py >= kAnchorMinY && distance[i] > area.anchorDistance) {
                    area.anchorDistance = distance[i];
                    area.anchor = {px, py};
                }
                const int nx[4] = {px - 1, px + 1, px, px};
                const int ny[4] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width || ny[k] >= height) continue;
                    const std::size_t j = static_cast<std::size_t>(ny[k]) * width + nx[k];
                    if (seen[j] || border[j] || labels[j] != region) continue;
                    seen[j] = 1;
                    queue.push_back(j);
                }
            }
            // Indexing by the label requires every non-negative label to be below ids.size().
            areas[region].push_back(area);
        }

    for (std::size_t r = 0; r < ids.size(); ++r) {
        auto& list = areas[r];
        if (list.empty()) throw std::runtime_error("region without an area on the map: " + ids[r]);
        // The largest area carries the anchor, so the flags stand on the region's main land.
        std::size_t main = 0;
        // Strict > keeps the area found first in reading order when sizes tie.
        for (std::size_t a = 1; a < list.size(); ++a)
            if (list[a].size > list[main].size) main = a;
        const Area& first = list[main];
        // If no pixel of the main area met the anchor minimum, its most inward pixel serves
        // instead. The other areas each add their best pixel after the anchor, in the order they
        // were found.
        const MapPoint anchor = first.anchorDistance >= 0 ? first.anchor : first.best;
        auto& region = map.regions[r];
        region.fillPoints.push_back(anchor);
        for (std::size_t a = 0; a < list.size(); ++a)
            if (a != main) region.fillPoints.push_back(list[a].best);
        // The label sits a little up and left of the anchor when that is still inside the region.
        region.abbreviation = anchor;
        // An anchor at (120, 90) tries (110, 84). That point is used only if it is an inner pixel
        // of the same region; otherwise the abbreviation stays on the anchor.
        const MapPoint label{anchor.x - 10, anchor.y - 6};
        if (label.x >= 0 && label.y >= 0) {
            const std::size_t i = static_cast<std::size_t>(label.y) * width + label.x;
            if (!border[i] && labels[i] == static_cast<int>(r)) region.abbreviation = label;
        }
    }
    return map;
}

// Reads the sources, then rasterises them at the fixed map size. ids follow the order of the
// sources, so label r and map.regions[r] name the same region.
ScenarioMap DrawScenarioMap(const std::string& sourcesFolder) {
    const ScenarioSources sources = ReadScenarioSources(sourcesFolder);
    std::vector<std::string> ids;
    for (const auto& region : sources.regions) ids.push_back(region.id);
    return MapFromLabels(RasteriseOutlines(sources, kMapWidth, kMapHeight), kMapWidth, kMapHeight, ids);
}
