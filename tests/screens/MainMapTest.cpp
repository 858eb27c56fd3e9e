// The map drawer: region colours and overlays, by pixel probes on a small hand-drawn map over a
// new game of the fixture scenario.

#include "data/Ballot.h"
#include "data/ElectionEvent.h"
#include "data/PartyOnBallot.h"
#include "data/Crusader.h"
#include "data/ElectoralStrategy.h"
#include "platform/Canvas.h"
#include "screens/MainMapSupport.h"

namespace {

// A new game of the fixture scenario with its units placed on the small test map. It keeps the two
// regions u-north and u-south, the current player, that player's private poll (also handed to the
// fake map host) and the first two parties. If no game was made, construction stops early and each
// test's first assertion fails.
class MainMapTest : public MainFormTest {
protected:
    MainMapTest() : form(formInGame())
    {
        if (!form->game)
            return;
        game = form->game.get();
        TestMap::placeUnits(*game);
        TPoliticalUnit* root = game->getRootUnit();
        north = root->FindChildByName("u-north");
        south = root->FindChildByName("u-south");
        player = game->getCurrentPlayer();
        host.player = player;
        poll = player->GetPrivatePoll();
        host.poll = poll;
        alpha = game->getParties()->GetParty(0);
        beta = game->getParties()->GetParty(1);
        // Draws the blank test map into map; tests call this again before each fill so earlier
        // colours are cleared.
        TestMap::into(map);
    }
    // Colours the regions of map by the private poll; mode picks the view.
    void fill(int mode, int byCandidate = 0) { drawer.FillUnits(map, *game, mode, poll, byCandidate); }
    // A null party picks the unit's general election.
    void resolveGeneral(TPoliticalUnit* unit) { unit->GetElectionEventForParty(nullptr)->resolved = true; }

    std::unique_ptr<TmainForm> form;
    TGameXml* game = nullptr;
    TPoliticalUnit* north = nullptr;
    TPoliticalUnit* south = nullptr;
    TPlayer* player = nullptr;
    TPollData* poll = nullptr;
    TParty* alpha = nullptr;
    TParty* beta = nullptr;
    FakeMapHost host;
    main_map drawer{host};
    platform::Bitmap map;
};

}  // namespace

// Probes in view mode 2: a 500 to 500 tie (status 0) leaves the region white; statuses 2 and 3
// take the leading party's medium colour, and status 4 takes its dark colour. The probes stand for
// the region, its island, an unlisted area, the border and the sea.
TEST_F(MainMapTest, RegionColourFollowsTheRaceClass)
{
    ASSERT_NE(game, nullptr);
    const struct {
        double a, b;
        int status;
        bool alphaLeads;
        int colour;  // 0 white, 1 first colour, 3 third colour
    } cases[] = {
        {500, 500, 0, true, 0},  {540, 460, 2, true, 1}, {430, 570, 3, false, 1},
        {650, 350, 4, true, 3},  {350, 650, 4, false, 3},
    };
    for (const auto& c : cases) {
        SetRace(*poll, north, alpha->GetLeader(), c.a, beta->GetLeader(), c.b);
        ASSERT_EQ(poll->GetRaceStatus(north, 0, nullptr), c.status) << c.a;
        TestMap::into(map);
        fill(2);
        const TParty* leader = c.alphaLeads ? alpha : beta;
        const int expected = c.colour == 0 ? 0xFFFFFF : c.colour == 1 ? leader->mediumColour : leader->darkColour;
        EXPECT_EQ(map.Pixel(20, 20), expected) << c.a << " " << c.b;
        EXPECT_EQ(map.Pixel(12, 60), expected) << "the island takes the same colour";
        EXPECT_EQ(map.Pixel(32, 60), 0xFFFFFF) << "an unlisted area stays as it is";
        EXPECT_EQ(map.Pixel(5, 20), 0) << "the border stays black";
        EXPECT_EQ(map.Pixel(0, 0), 0xFFFFFF) << "the sea stays as it is";
    }
}

TEST_F(MainMapTest, AnEdgeIsHatchedInTheSecondColourInTheMainModeOnly)
{
    ASSERT_NE(game, nullptr);
    int a = 500;
    // The smallest lead above a tie.
    for (; a < 600; ++a) {
        SetRace(*poll, north, alpha->GetLeader(), a, beta->GetLeader(), 1000 - a);
        if (poll->GetRaceStatus(north, 0, nullptr) == 1)
            break;
    }
    ASSERT_EQ(poll->GetRaceStatus(north, 0, nullptr), 1);
    // Counts matching pixels inside the 34 by 34 square from (6, 6) to (39, 39) within the north
    // region.
    const auto count = [&](int colour) {
        int n = 0;
        for (int y = 6; y < 40; ++y)
            for (int x = 6; x < 40; ++x)
                n += map.Pixel(x, y) == colour;
        return n;
    };
    // Mode 0 hatches the region, so both the light and the medium colour are present.
    fill(0);
    EXPECT_GT(count(alpha->lightColour), 20);
    EXPECT_GT(count(alpha->mediumColour), 20);
    for (int mode : {1, 2, 3, 4}) {
        TestMap::into(map);
        fill(mode);
        EXPECT_EQ(count(alpha->lightColour), 0) << mode;
        // In every other mode the whole square is the medium colour: 34 × 34 = 1156 pixels.
        EXPECT_EQ(count(alpha->mediumColour), 34 * 34) << mode;
    }
}

TEST_F(MainMapTest, DecidedRegionsAndRecordsWithoutALeaderAreGrey)
{
    ASSERT_NE(game, nullptr);
    SetRace(*poll, north, alpha->GetLeader(), 700, beta->GetLeader(), 300);
    SetRace(*poll, south, alpha->GetLeader(), 700, beta->GetLeader(), 300);
    fill(0);
    // With nothing resolved, clear leads give both regions party colours.
    EXPECT_NE(map.Pixel(20, 20), main_map::Grey);
    EXPECT_NE(map.Pixel(65, 20), main_map::Grey);

    // Every ward resolved decides Northshire; Southmark, without wards, by its own election.
    for (int i = 0; i < north->getChildCount(); ++i)
        resolveGeneral(north->GetChild(i));
    resolveGeneral(south);
    // Once decided, the regions stay grey in every mode from 0 to 5.
    for (int mode : {0, 1, 2, 3, 4, 5}) {
        TestMap::into(map);
        fill(mode);
        EXPECT_EQ(map.Pixel(20, 20), main_map::Grey) << mode;
        EXPECT_EQ(map.Pixel(12, 60), main_map::Grey) << mode;
        EXPECT_EQ(map.Pixel(65, 20), main_map::Grey) << mode;
    }
}

TEST_F(MainMapTest, ARegionWithAWardWithoutAGeneralElectionIsNotDecided)
{
    ASSERT_NE(game, nullptr);
    // Every ward but the first resolved is not yet enough.
    for (int i = 1; i < north->getChildCount(); ++i)
        resolveGeneral(north->GetChild(i));
    EXPECT_FALSE(main_map::IsDecided(north));
    resolveGeneral(north->GetChild(0));
    EXPECT_TRUE(main_map::IsDecided(north));
    // A ward whose general election is gone counts as not resolved, and nothing is read from it.
    TPoliticalUnit* ward = north->GetChild(0);
    TElectionEvent* general = ward->GetElectionEventForParty(nullptr);
    // The general election is looked up with a null party, so giving this event a party removes it
    // from that lookup.
    general->party = alpha;  // no longer the general election
    EXPECT_FALSE(main_map::IsDecided(north));
    general->party = nullptr;
}

TEST_F(MainMapTest, ARecordWithoutALeaderIsGrey)
{
    ASSERT_NE(game, nullptr);
    // A record with no percentages has no leader to colour by.
    poll->GetUnitRecord(north)->GetPercentages().Clear();
    fill(0);
    EXPECT_EQ(map.Pixel(20, 20), main_map::Grey);
    // No poll at all: nothing to colour by.
    TestMap::into(map);
    drawer.FillUnits(map, *game, 0, nullptr, 0);
    EXPECT_EQ(map.Pixel(20, 20), main_map::Grey);
}

TEST_F(MainMapTest, BallotModeShowsWhereThePartyStands)
{
    ASSERT_NE(game, nullptr);
    TParty* own = player->leader->party;
    SetRace(*poll, north, alpha->GetLeader(), 700, beta->GetLeader(), 300);
    TPartyOnBallot* entry = south->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(own);
    ASSERT_NE(entry, nullptr);
    // Ballot mode 5 shows the south region in the player's party colour only while the party is
    // running there, and grey otherwise.
    for (bool running : {true, false}) {
        entry->running = running;
        TestMap::into(map);
        fill(5);
        EXPECT_EQ(map.Pixel(65, 20), running ? own->mediumColour : main_map::Grey) << running;
    }
}

TEST_F(MainMapTest, TwoLeadersInOneRegionStackDownAndLeft)
{
    ASSERT_NE(game, nullptr);
    ASSERT_GE(game->getPlayerCount(), 2);
    for (int i = 0; i < game->getPlayerCount(); ++i)
        game->getPlayer(i)->leader->currentUnit = i < 2 ? "u-south" : "nowhere";
    platform::Bitmap blank(TestMap::Width, TestMap::Height, 0xFFFFFF);
    drawer.DrawLeaderMarkers(blank, *game);

    // The same flags drawn by the engine on its own picture at the stacked places: the last
    // player first (n = 1), then the first (n = 2), 2 px further left and 4 px lower.
    ::Bitmap expected(TestMap::Width, TestMap::Height, 0xFFFFFF);
    // For u-south at (65, 20): the n = 1 flag goes at (65 - 12 - 2, 20 - 25 + 4) = (51, -1) and
    // the n = 2 flag at (49, 3).
    game->drawPlayerGraphic(0, game->getPlayer(1), expected, 65 - 12 - 2, 20 - 25 + 4, true, false, false);
    game->drawPlayerGraphic(0, game->getPlayer(0), expected, 65 - 12 - 4, 20 - 25 + 8, true, false, false);
    EXPECT_TRUE(platform::ToUtilBitmap(blank) == expected);
    // Guards against a trivial match: the expected picture must differ from a blank one.
    EXPECT_FALSE(expected == ::Bitmap(TestMap::Width, TestMap::Height, 0xFFFFFF)) << "the flags draw something";
}

TEST_F(MainMapTest, TheLeadersRouteAndNoSegmentToTheCorner)
{
    ASSERT_NE(game, nullptr);
    TLeader* leader = player->leader.get();
    leader->currentUnit = "u-south";
    leader->homeUnit = "u-north";
    platform::Bitmap blank(TestMap::Width, TestMap::Height, 0xFFFFFF);
    drawer.DrawRoutes(blank, *game);
    // The route runs from the home region to the current one and passes (45, 20), between the two
    // regions.
    EXPECT_EQ(blank.Pixel(45, 20), main_map::RouteColor);
    bool shadow = false;
    for (int y = 21; y <= 23; ++y)
        shadow = shadow || blank.Pixel(45, y) == main_map::RouteShadow;
    EXPECT_TRUE(shadow) << "the navy shadow lies one pixel below";
    // The pen is back to width 1 after the route is drawn.
    EXPECT_EQ(blank.canvas().pen.width, 1);

    // A location that names no unit draws nothing, and never a line from the map's corner.
    leader->currentUnit = "nowhere";
    platform::Bitmap other(TestMap::Width, TestMap::Height, 0xFFFFFF);
    drawer.DrawRoutes(other, *game);
    EXPECT_TRUE(platform::ToUtilBitmap(other) == ::Bitmap(TestMap::Width, TestMap::Height, 0xFFFFFF));
}

TEST_F(MainMapTest, TheSelectionCircleSitsOnTheRegionsName)
{
    ASSERT_NE(game, nullptr);
    platform::Bitmap blank(TestMap::Width, TestMap::Height, 0xFFFFFF);
    drawer.Draw(blank, south, *game, "", {}, false, 1, 0, false);
    const auto* d = south->GetDescription();
    const int cx = d->abbreviationPosition.x + blank.canvas().TextWidth(d->abbreviation) / 2;
    const int cy = d->abbreviationPosition.y + blank.canvas().TextHeight(d->abbreviation) / 2;
    // The circle is centred on the abbreviation's middle: red there and white 15 pixels to the
    // right.
    EXPECT_EQ(blank.Pixel(cx, cy), 0xFF0000);
    EXPECT_EQ(blank.Pixel(cx + 15, cy), 0xFFFFFF);
    // The nation selected: no circle.
    platform::Bitmap none(TestMap::Width, TestMap::Height, 0xFFFFFF);
    drawer.Draw(none, game->getRootUnit(), *game, "", {}, false, 1, 0, false);
    EXPECT_EQ(none.Pixel(cx, cy), 0xFFFFFF);
}

namespace {

// Resizes the picture to the test map and fills it white, then returns the same picture so a call
// can sit inside a drawing call.
platform::Bitmap& blankInto(platform::Bitmap& picture)
{
    picture.SetSize(TestMap::Width, TestMap::Height);
    picture.canvas().brush.color = 0xFFFFFF;
    picture.canvas().brush.style = platform::BrushStyle::Solid;
    picture.canvas().FillRect(0, 0, TestMap::Width, TestMap::Height);
    return picture;
}

// Compares two pictures through their util bitmap form.
bool samePixels(const platform::Bitmap& a, const platform::Bitmap& b)
{
    return platform::ToUtilBitmap(a) == platform::ToUtilBitmap(b);
}

}  // namespace

TEST_F(MainMapTest, ACrusaderInASeatIsDrawnAtItsRegion)
{
    ASSERT_NE(game, nullptr);
    // With every leader placed nowhere, only crusader markers can be drawn.
    for (int i = 0; i < game->getPlayerCount(); ++i)
        game->getPlayer(i)->leader->currentUnit = "nowhere";
    TCrusadersBox* box = player->GetHQ()->GetCrusaders();
    box->StartCrusader("Volunteer", 1, 10, 1);
    box->FinishTraining();
    ASSERT_GE(box->getCount(), 1);
    for (int i = 0; i < box->getCount(); ++i)
        box->GetCrusader(i)->unit = north->GetChild(0);
    platform::Bitmap drawn;
    drawer.DrawCrusaderMarkers(blankInto(drawn), *game);
    ::Bitmap expected(TestMap::Width, TestMap::Height, 0xFFFFFF);
    // Every crusader stands in north's first ward, and marker n is drawn at north's point (20, 20)
    // moved 2n left and 4n down: n = 1 gives (6, -1).
    for (int n = 1; n <= box->getCount(); ++n)
        game->drawPlayerGraphic(4, player, expected, 20 - 12 - 2 * n, 20 - 25 + 4 * n, true, false, false);
    EXPECT_TRUE(platform::ToUtilBitmap(drawn) == expected);
    // In the primaries view of another party the player's markers are filtered out.
    host.primariesView = 1;
    host.primaryParty = player->leader->party == alpha ? beta : alpha;
    platform::Bitmap filtered;
    drawer.DrawCrusaderMarkers(blankInto(filtered), *game);
    platform::Bitmap blank;
    EXPECT_TRUE(samePixels(filtered, blankInto(blank)));
}

TEST_F(MainMapTest, LabelsShowTargetsColoursAndChanges)
{
    ASSERT_NE(game, nullptr);
    TLeader* own = player->leader.get();
    TParty* otherParty = own->party == alpha ? beta : alpha;
    TLeader* other = otherParty->GetLeader();
    TPollData before;
    // A copy of the current poll serves as the previous poll the labels compare against.
    before.Assign(*poll);
    host.previous = &before;
    SetRace(before, north, own, 500, other, 500);
    SetRace(before, south, own, 500, other, 500);
    SetRace(*poll, north, own, 522, other, 478);    // +2.2, an edge or better
    // 5004 to 4996 is a lead of 0.04, which the poll rates as a tie, and which is too small for a
    // change text.
    SetRace(*poll, south, own, 5004, other, 4996);  // +0.04, a tie
    ASSERT_NE(poll->GetRaceStatus(north, 0, nullptr), 0);
    ASSERT_EQ(poll->GetRaceStatus(south, 0, nullptr), 0);
    // Targeting south makes its label ">SMK<".
    player->GetStrategy1()->SetTargeted(south, true);
    ASSERT_TRUE(player->GetStrategy1()->IsTargeted(south));

    platform::Bitmap drawn;
    drawer.DrawUnitLabels(blankInto(drawn), *game, nullptr, true);
    platform::Bitmap expected;
    blankInto(expected);
    platform::Canvas& c = expected.canvas();
    const auto& font = c.font;
    // Northshire: ahead, white on black, its change left of the label's x.
    main_map::DrawTextBox(c, 0xFFFFFF, 0x000000, font.name, font.size, 10, 28, false, "NSH");
    main_map::DrawTextBox(c, 0xFFFFFF, 0x000000, font.name, font.size, 10 - 4 - c.TextWidth("+2.2"),
                          28 + c.TextHeight("+2.2") / 2, false, "+2.2");
    // Southmark: targeted, so moved left by "<" and one pixel; a tie, black on light grey; no
    // change text for 0.04.
    const int sx = 55 - (c.TextWidth("<") + 1);
    main_map::DrawTextBox(c, 0x000000, 0xC0C0C0, font.name, font.size, sx, 28, false, ">SMK<");
    EXPECT_TRUE(samePixels(drawn, expected));

    // Selected, the tied region's name is white on black.
    platform::Bitmap selected;
    // Selected, the tied south label turns white on black; with the last argument false, neither
    // label is given a change text.
    drawer.DrawUnitLabels(blankInto(selected), *game, south, false);
    platform::Bitmap expectedSelected;
    blankInto(expectedSelected);
    platform::Canvas& s = expectedSelected.canvas();
    main_map::DrawTextBox(s, 0xFFFFFF, 0x000000, font.name, font.size, 10, 28, false, "NSH");
    main_map::DrawTextBox(s, 0xFFFFFF, 0x000000, font.name, font.size, sx, 28, false, ">SMK<");
    EXPECT_TRUE(samePixels(selected, expectedSelected));
}

TEST_F(MainMapTest, BallotMarksAndTheHoverOfTheViewButtons)
{
    ASSERT_NE(game, nullptr);
    TParty* own = player->leader->party;
    TPartyOnBallot* entry = south->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(own);
    ASSERT_NE(entry, nullptr);
    platform::Bitmap cross;
    cross.LoadFromFile("graphics/general/english/main/BallotX.bmp");
    platform::Bitmap marks[2];
    for (bool running : {false, true}) {
        entry->running = running;
        // marks[0] holds the picture drawn while not running and marks[1] the one drawn while
        // running.
        drawer.DrawBallotMarks(blankInto(marks[running]), *game);
    }
    // Standing gives the check mark, else the cross; drawn at 12 px above the label.
    EXPECT_FALSE(samePixels(marks[0], marks[1]));
    int crossPixels = 0;
    for (int y = 0; y < cross.Height(); ++y)
        for (int x = 0; x < cross.Width(); ++x)
            if (cross.Pixel(x, y) != cross.TransparentColor())
                crossPixels += marks[0].Pixel(55 + x, 28 - 12 + y) == cross.Pixel(x, y);
    EXPECT_GT(crossPixels, 0);

    // Hovering the momentum button in mode 3 previews its overlay; "temp" previews nothing.
    ViewingModeHints hints{"fs", "ad", "targeted", "momentum", "ballot"};
    platform::Bitmap plain;
    drawer.Draw(blankInto(plain), nullptr, *game, "temp", hints, false, 3, 0, false);
    platform::Bitmap hovered;
    drawer.Draw(blankInto(hovered), nullptr, *game, "momentum", hints, false, 3, 0, false);
    EXPECT_FALSE(samePixels(plain, hovered));
    platform::Bitmap temp;
    drawer.Draw(blankInto(temp), nullptr, *game, "temp", ViewingModeHints{}, false, 3, 0, false);
    // With no hints, "temp" matches no button, so it draws the same picture as the plain one.
    EXPECT_TRUE(samePixels(plain, temp));
}
