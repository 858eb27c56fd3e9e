#pragma once
// The scenario generator: from the committed text sources of a scenario (region outlines, seat
// counts, regional shares, name lists) it writes the scenario's unit tree and starting
// percentages as XML, its map, and every picture the scenario's files name. Everything is a pure
// function of the sources and the hand-written scenario files, so two runs give the same bytes.

#include <string>
#include <utility>
#include <vector>

#include "util/Bitmap.h"

struct MapPoint {
    int x = 0;
    int y = 0;
};

// Where the game paints and labels one region on the map.
struct RegionOnMap {
    std::string id;
    std::vector<MapPoint> fillPoints;  // one per area of the region; the first is the anchor
    MapPoint abbreviation;
};

struct ScenarioMap {
    Bitmap picture;
    std::vector<RegionOnMap> regions;  // in the order of the sources
};

struct GeneratedText {
    std::string fileName;  // inside the scenario folder
    std::string text;
};

struct GeneratedPicture {
    std::string path;  // relative to the program folder
    Bitmap picture;
};

// Map size of a default-style scenario (the election night map).
inline constexpr int kMapWidth = 501;
inline constexpr int kMapHeight = 381;
// The sea colour is the map's colour at (0, 0); borders are black.
inline constexpr int kMapBorder = 0x000000;

// sourcesFolder holds regions.txt and polygons.txt; namesFile the word lists; scenarioFolder the
// hand-written documents (parties.xml names the leaders' home regions).
ScenarioMap DrawScenarioMap(const std::string& sourcesFolder);
std::vector<GeneratedText> GenerateScenarioXml(const std::string& sourcesFolder, const std::string& namesFile,
                                               const std::string& scenarioFolder);

// Every picture of the scenario in scenarioFolder (its documents complete), under
// "scenarios/<scenarioName>/", plus the scenario backgrounds under
// "graphics/scenario-specific/<backgrounds>/" when backgrounds is not empty. sourcesFolder may be
// empty: the map is then a plain grid of the regions in the unit tree.
std::vector<GeneratedPicture> GenerateScenarioPictures(const std::string& sourcesFolder,
                                                       const std::string& scenarioFolder,
                                                       const std::string& scenarioName,
                                                       const std::string& backgrounds);

// What a scenario background shows over its backdrop: most show only the backdrop, behind a
// screen's own drawing; a picture shown on its own carries a motif that tells what it stands for.
enum class BackgroundMotif {
    None,
    Victory,  // the verdict screen's picture: a star in a laurel wreath
};

// The scenario backgrounds and their sizes, one table for every screen that shows one.
struct BackgroundPicture {
    const char* name;
    int width;
    int height;
    BackgroundMotif motif = BackgroundMotif::None;
};
const std::vector<BackgroundPicture>& ScenarioBackgrounds();
// The backdrop pattern under the background of the given row of the table (its index).
Bitmap BackgroundBackdrop(int width, int height, int row);

// Picture sizes the screens draw at.
inline constexpr int kPartyPictureSide = 101;
inline constexpr int kPortraitLargeWidth = 75;
inline constexpr int kPortraitLargeHeight = 87;
inline constexpr int kPortraitSmallSide = 32;
inline constexpr int kHighScorePortraitWidth = 34;
inline constexpr int kHighScorePortraitHeight = 42;
inline constexpr int kIconSide = 32;
inline constexpr int kRegionLogoWidth = 38;
inline constexpr int kRegionLogoHeight = 28;
inline constexpr int kTransparentKey = 0xFF00FF;

// The synthetic benchmark scenario "stress", written whole (documents and pictures) into
// gameFolder/scenarios/stress/. It borrows the settings, issues and activities of the default
// scenario in defaultScenarioFolder and generates everything else.
void WriteStressScenario(const std::string& defaultScenarioFolder, const std::string& gameFolder);

// The portraits of the default high-score table's past winners, at the table's portrait size,
// under the paths the table names ("graphics/highscores/...").
std::vector<GeneratedPicture> GenerateHighScorePortraits();

// The program's two map flags (the candidate's and the running mate's, 17 x 25 on white) under
// "graphics/map_icons/", for a test program folder that has no generated artwork.
std::vector<GeneratedPicture> GenerateMapFlags();

// Writes texts and pictures under a folder, creating sub-folders; an unchanged file is not
// rewritten.
void WriteGeneratedTexts(const std::string& folder, const std::vector<GeneratedText>& texts);
void WriteGeneratedPictures(const std::string& folder, const std::vector<GeneratedPicture>& pictures);
