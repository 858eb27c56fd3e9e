#pragma once
// A small hand-drawn map over the fixture scenario's two regions, and a host for the map drawer
// that tests set field by field.

#include "data/units/PollData.h"
#include "data/units/Percentages.h"
#include "data/units/Seats.h"
#include "platform/drawing/BitmapConvert.h"
#include "screens/main/MainFormFixture.h"
#include "screens/main/MainMap.h"
#include "util/Bitmap.h"

class FakeMapHost : public MapHost {
public:
    int MapPrimariesView() const override { return primariesView; }
    TParty* MapPrimaryParty() const override { return primaryParty; }
    TPlayer* MapCurrentPlayer() const override { return player; }
    bool MapPaletteForLeader() const override { return paletteForLeader; }
    TPollData* MapDisplayedPoll() const override { return poll; }
    TPollData* MapPreviousPoll() const override { return previous; }

    int primariesView = 0;
    TParty* primaryParty = nullptr;
    TPlayer* player = nullptr;
    bool paletteForLeader = true;
    TPollData* poll = nullptr;
    TPollData* previous = nullptr;
};

// The map, 120 by 80, sea (white) everywhere outside black-bordered boxes:
//   Northshire: a box around (20, 20) and an island around (12, 60);
//   an unlisted island around (32, 60);
//   Southmark (no sub-units): a box around (65, 20), its first point skipped (x = -1);
//   a box around (100, 20) listed only by the ward Ashford, below Northshire.
struct TestMap {
    static constexpr int Width = 120;
    static constexpr int Height = 80;

    static void box(::Bitmap& map, int x1, int y1, int x2, int y2)
    {
        for (int x = x1; x <= x2; ++x) {
            map.SetPixel(x, y1, 0);
            map.SetPixel(x, y2, 0);
        }
        for (int y = y1; y <= y2; ++y) {
            map.SetPixel(x1, y, 0);
            map.SetPixel(x2, y, 0);
        }
    }
    static ::Bitmap picture()
    {
        ::Bitmap map(Width, Height, 0xFFFFFF);
        box(map, 5, 5, 40, 40);
        box(map, 5, 50, 20, 70);
        box(map, 25, 50, 40, 70);
        box(map, 50, 5, 80, 40);
        box(map, 90, 5, 115, 40);
        return map;
    }
    static void into(platform::Bitmap& target) { platform::FromUtilBitmap(target, picture()); }

    // Gives the game's units the map's points and label positions.
    static void placeUnits(TGameXml& game)
    {
        TPoliticalUnit* root = game.getRootUnit();
        TPoliticalUnit* north = root->FindChildByName("u-north");
        TPoliticalUnit* south = root->FindChildByName("u-south");
        north->GetDescription()->outline = {{20, 20}, {12, 60}};
        north->GetDescription()->abbreviationPosition = {10, 28};
        south->GetDescription()->outline = {{-1, 7}, {65, 20}};
        south->GetDescription()->abbreviationPosition = {55, 28};
        TPoliticalUnit* ward = north->GetChild(0);
        ward->GetDescription()->outline = {{100, 20}};
    }
};

// Sets a unit's record in the poll to two candidates' committed voters.
inline void SetRace(TPollData& poll, const TPoliticalUnit* unit, TLeader* first, double a, TLeader* second, double b)
{
    TSeats* record = poll.GetUnitRecord(unit);
    ASSERT_NE(record, nullptr);
    TPercentages& table = record->GetPercentages();
    table.Clear();
    table.SetPercentage(a, first, 0, true, false);
    table.SetPercentage(b, second, 0, true, true);
}
