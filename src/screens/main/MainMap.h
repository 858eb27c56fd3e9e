#pragma once
// The campaign map: every region coloured by the race in it, and the overlays drawn over it (the
// selection circle, region names with targeting marks and changes, candidates' flags, routes,
// crusaders, ad pins, momentum arrows, ballot marks). It draws on a copy of the scenario's map;
// the main screen and the prediction tool each hand it their own copy.

#include <string>

#include "data/units/PoliticalUnitDescription.h"
#include "platform/drawing/Colors.h"

class TGameXml;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;
namespace platform {
class Bitmap;
class Canvas;
}  // namespace platform

// What the map reads of the screen it draws for.
class MapHost {
public:
    virtual ~MapHost() = default;
    // 1 in the primaries view, 0 in the general view; any other value hides the markers.
    virtual int MapPrimariesView() const = 0;
    virtual TParty* MapPrimaryParty() const = 0;
    virtual TPlayer* MapCurrentPlayer() const = 0;
    // True while the activity palette is the leader's, false for the running mate's.
    virtual bool MapPaletteForLeader() const = 0;
    // The poll the screen shows and the one before it; either may be none.
    virtual TPollData* MapDisplayedPoll() const = 0;
    virtual TPollData* MapPreviousPoll() const = 0;
};

// The hints of the five viewing-mode buttons; a mode is previewed while the help text equals its
// button's hint.
struct ViewingModeHints {
    std::string fs;
    std::string ad;
    std::string targeted;
    std::string momentum;
    std::string ballot;
};

// A unit's anchor: its first map point with x other than -1. False when it has none.
bool UnitAnchor(const TPoliticalUnit* unit, TIntPoint& anchor);
// Paints the non-black area around (x, y) up to the black borders; a black start, or one outside
// the picture, paints nothing.
void FillToBorder(platform::Bitmap& bitmap, int x, int y, TColor colour);
// The number of map points of a description (0 for none).
int GetOutlinePointCount(const TPoliticalUnitDescription* description);

class main_map {
public:
    static constexpr TColor Grey = 0x808080;
    static constexpr TColor RouteShadow = 0x800000;
    static constexpr TColor RouteColor = 0xFF8000;

    explicit main_map(MapHost& host) : host_(host) {}

    // The switch the main screen flips with its Hare-Niemeyer button; no drawing reads it.
    int hareNiemeyer = 0;
    // Kept only for the saved game.
    int thirdSwitch = 0;

    // Colours every region of the nation on the picture by the race in it.
    void FillUnits(platform::Bitmap& bitmap, TGameXml& game, int viewingMode, TPollData* poll, int byCandidate);
    // Every overlay, over a picture FillUnits has coloured.
    void Draw(platform::Bitmap& bitmap, TPoliticalUnit* selectedUnit, TGameXml& game, const std::string& helpText,
              const ViewingModeHints& hints, bool showChanges, int viewingMode, int firstRow, bool drawCrusaders);

    void DrawRoutes(platform::Bitmap& bitmap, TGameXml& game);
    void DrawLeaderMarkers(platform::Bitmap& bitmap, TGameXml& game);
    void DrawCrusaderMarkers(platform::Bitmap& bitmap, TGameXml& game);
    void DrawUnitLabels(platform::Bitmap& bitmap, TGameXml& game, TPoliticalUnit* selectedUnit, bool showChanges);
    void DrawBallotMarks(platform::Bitmap& bitmap, TGameXml& game);
    void DrawAdPins(platform::Bitmap& bitmap, TGameXml& game, int firstRow);
    void DrawMomentumArrows(platform::Bitmap& bitmap, TGameXml& game, int firstRow);
    // Outlined (or shadow-only) text: the toolkit's outlined text.
    static void DrawTextBox(platform::Canvas& canvas, TColor textColor, TColor outlineColor, const std::string& fontName,
                            int fontSize, int x, int y, bool shadowOnly, const std::string& text);

    // The colour a region takes, and whether it counts as decided.
    TColor RegionColor(TGameXml& game, TPoliticalUnit* region, int viewingMode, TPollData* poll, int byCandidate,
                       int* raceClass = nullptr, const TParty** leading = nullptr) const;
    static bool IsDecided(const TPoliticalUnit* region);

private:
    bool passesFilter(const TPlayer* player) const;
    // The party whose ballot entries the ballot view shows.
    TParty* partyOfInterest(TGameXml& game) const;
    // The ballot entry of that party in the region: its primary in the primaries view.
    bool partyRunning(TGameXml& game, TPoliticalUnit* region) const;
    void routeSegment(platform::Bitmap& bitmap, const TPoliticalUnit* from, const TPoliticalUnit* to);
    // The party and candidate of slot k of the pins and arrows; false when the slots end. A
    // skipped party gives true with no candidate.
    bool slot(TGameXml& game, int k, const TParty*& party, TPlayer*& player) const;

    MapHost& host_;
};
