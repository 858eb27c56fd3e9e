#pragma once
// The committed text sources of a generated scenario, read into plain records.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ScenarioGenerator.h"

struct RegionSource {
    std::string id;
    std::string name;
    std::string abbreviation;
    std::string capital;
    std::string nickname;
    std::string motto;  // "-": inherited
    std::string yearOfEntry;
    std::string governor;  // party id, "-": inherited
    std::string majority;
    int pollCloseTime = 0;
    int seats = 0;
    int peoplePerSeat = 0;
    std::vector<int> shares;  // per party of ScenarioSources::parties
    std::string centres;      // "-", "shift=<word>" or "issue=position/profile,..."
};

struct OutlineSource {
    std::string region;
    std::vector<MapPoint> corners;
};

struct ScenarioSources {
    std::uint64_t prngStart = 1;
    std::vector<std::string> parties;
    std::map<std::string, std::vector<std::string>> standAside;  // seat id -> party ids
    std::vector<std::string> offYear;                            // seat ids
    RegionSource nation;
    std::vector<RegionSource> regions;
    std::vector<OutlineSource> outlines;
};

// Lines of a source file without blank lines and "#" comments, each split at "|".
std::vector<std::vector<std::string>> ReadSourceRecords(const std::string& fileName);
std::vector<std::string> SplitText(const std::string& text, char separator);

ScenarioSources ReadScenarioSources(const std::string& folder);
// Word lists by name ("seat_first", "given", ...).
std::map<std::string, std::vector<std::string>> ReadWordLists(const std::string& fileName);

// The label image of the outlines: region index per pixel, -1 for sea.
std::vector<int> RasteriseOutlines(const ScenarioSources& sources, int width, int height);
// A plain map for scenarios without outlines: the regions as cells of a grid.
ScenarioMap GridMap(const std::vector<std::string>& ids);
// The map from a label image: borders, colours, fill points, label positions.
ScenarioMap MapFromLabels(const std::vector<int>& labels, int width, int height, const std::vector<std::string>& ids);
