// The map drawer: region colours and overlays, by pixel probes on a small hand-drawn map over a
// new game of the fixture scenario.

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Crusader.h"
#include "data/campaign/ElectoralStrategy.h"
#include "platform/drawing/Canvas.h"
#include "screens/main/MainMapSupport.h"

namespace {

// Starts a form already in a game and gives its units the hand-drawn map's points. The drawer's
// host reads the current player and that player's private poll. alpha and beta are parties 0 and
// 1, and `map` holds a fresh copy of the test map.
class MainMapTest : public MainFormTest {
protected:
    MainMapTest() : form(formInGame())
    {
        // Without a game the pointers stay null, and each test stops at its ASSERT_NE(game,
        // nullptr).
        if (!form->game)
            return;
        game = form->game.get();
        // The probes below read pixels at these outline points, so the points must be set before
        // any drawing.
        TestMap::placeUnits(*game);
        TPoliticalUnit* root = game->getRootUnit();
        north = root->FindChildByName("u-north");
        south = root->FindChildByName("u-south");
        player = game->getCurrentPlayer();
        host.player = player;
        poll = player->GetPrivatePoll();
        // The same poll goes to the host and, through fill, to FillUnits, so both see the races
        // the tests set.
        host.poll = poll;
        alpha = game->getParties()->GetParty(0);
        beta = game->getParties()->GetParty(1);
        TestMap::into(map);
    }
    void fill(int mode, int byCandidate = 0) { drawer.FillUnits(map, *game, mode, poll, byCandidate); }
    // The event found for no party is the general election; resolving it is what makes a unit
    // count as decided below.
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
    // Members are built in declaration order, so host exists before the drawer is given it. Tests
    // change host fields between draws.
    main_map drawer{host};
    platform::Bitmap map;
};

}  // namespace

TEST_F(MainMapTest, RegionColourFollowsTheRaceClass)
{
    ASSERT_NE(game, nullptr);
    const struct {
        double a, b;
        int status;
        bool alphaLeads;
        // The colour code says which of the leader's colours to expect: 0 means the region stays
        // white, 1 the medium colour and 3 the dark colour.
        int colour;  // 0 white, 1 first colour, 3 third colour
    } cases[] = {
        {500, 500, 0, true, 0},  {540, 460, 2, true, 1}, {430, 570, 3, false, 1},
        {650, 350, 4, true, 3},  {350, 650, 4, false, 3},
    };
    for (const auto& c : cases) {
        SetRace(*poll, north, alpha->GetLeader(), c.a, beta->GetLeader(), c.b);
        // 500/500 is a tie (status 0) and stays white; 540/460 gives status 2 and 650/350 gives
        // status 4. 430/570 is the same class as 540/460 with beta ahead, so the colour follows
        // beta.
        ASSERT_EQ(poll->GetRaceStatus(north, 0, nullptr), c.status) << c.a;
        // The map is redrawn for each case so that one case's fill does not carry into the next.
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
    // Counts upward from the tie until the race reaches status 1, the weakest lead, whatever
    // threshold the poll uses.
    int a = 500;
    // The smallest lead above a tie.
    for (; a < 600; ++a) {
        SetRace(*poll, north, alpha->GetLeader(), a, beta->GetLeader(), 1000 - a);
        if (poll->GetRaceStatus(north, 0, nullptr) == 1)
            break;
    }
    ASSERT_EQ(poll->GetRaceStatus(north, 0, nullptr), 1);
    // Counts pixels strictly inside Northshire's border, columns and rows 6 to 39: 34 by 34 = 1156
    // pixels.
    const auto count = [&](int colour) {
        int n = 0;
        for (int y = 6; y < 40; ++y)
            for (int x = 6; x < 40; ++x)
                n += map.Pixel(x, y) == colour;
        return n;
    };
    // In mode 0 both the light and medium colours appear inside the box, which is the hatching.
    fill(0);
    EXPECT_GT(count(alpha->lightColour), 20);
    EXPECT_GT(count(alpha->mediumColour), 20);
    for (int mode : {1, 2, 3, 4}) {
        TestMap::into(map);
        fill(mode);
        EXPECT_EQ(count(alpha->lightColour), 0) << mode;
        // Every other mode fills all 1156 inside pixels with the medium colour alone.
        EXPECT_EQ(count(alpha->mediumColour), 34 * 34) << mode;
    }
}

TEST_F(MainMapTest, DecidedRegionsAndRecordsWithoutALeaderAreGrey)
{
    ASSERT_NE(game, nullptr);
    SetRace(*poll, north, alpha->GetLeader(), 700, beta->GetLeader(), 300);
    SetRace(*poll, south, alpha->GetLeader(), 700, beta->GetLeader(), 300);
    // With a 700/300 lead and nothing resolved, neither region is grey yet.
    fill(0);
    EXPECT_NE(map.Pixel(20, 20), main_map::Grey);
    EXPECT_NE(map.Pixel(65, 20), main_map::Grey);

    // Every ward resolved decides Northshire; Southmark, without wards, by its own election.
    for (int i = 0; i < north->getChildCount(); ++i)
        resolveGeneral(north->GetChild(i));
    resolveGeneral(south);
    // Once decided, the region is grey in every mode from 0 to 5, whatever its poll says.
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
    // Ward 0 is left open, so one unresolved ward keeps the region undecided.
    for (int i = 1; i < north->getChildCount(); ++i)
        resolveGeneral(north->GetChild(i));
    EXPECT_FALSE(main_map::IsDecided(north));
    resolveGeneral(north->GetChild(0));
    EXPECT_TRUE(main_map::IsDecided(north));
    // A ward whose general election is gone counts as not resolved, and nothing is read from it.
    TPoliticalUnit* ward = north->GetChild(0);
    TElectionEvent* general = ward->GetElectionEventForParty(nullptr);
    // The event found for no party is now gone, so ward 0 counts as unresolved again.
    general->party = alpha;  // no longer the general election
    EXPECT_FALSE(main_map::IsDecided(north));
    // Restores the ward so that its general election is found again.
    general->party = nullptr;
}

TEST_F(MainMapTest, ARecordWithoutALeaderIsGrey)
{
    ASSERT_NE(game, nullptr);
    // An empty table has no leader to take a colour from.
    poll->GetUnitRecord(north)->GetPercentages().Clear();
    fill(0);
    EXPECT_EQ(map.Pixel(20, 20), main_map::Grey);
    // No poll at all: nothing to colour by.
    TestMap::into(map);
    // Passing no poll at all also leaves the region grey.
    drawer.FillUnits(map, *game, 0, nullptr, 0);
    EXPECT_EQ(map.Pixel(20, 20), main_map::Grey);
}

TEST_F(MainMapTest, BallotModeShowsWhereThePartyStands)
{
    ASSERT_NE(game, nullptr);
    TParty* own = player->leader->party;
    // Northshire leads here, but the probe is Southmark, whose colour in mode 5 depends only on
    // the ballot entry.
    SetRace(*poll, north, alpha->GetLeader(), 700, beta->GetLeader(), 300);
    // The player's own party on Southmark's general-election ballot; its running flag is switched
    // below.
    TPartyOnBallot* entry = south->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(own);
    ASSERT_NE(entry, nullptr);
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
    // Southmark's first point (-1, 7) is skipped, so markers hang from (65, 20). The n-th marker
    // is drawn at 65 - 12 - 2n, 20 - 25 + 4n: for n = 1 that is (51, -1), and for n = 2 it is (49,
    // 3).
    game->drawPlayerGraphic(0, game->getPlayer(1), expected, 65 - 12 - 2, 20 - 25 + 4, true, false, false);
    game->drawPlayerGraphic(0, game->getPlayer(0), expected, 65 - 12 - 4, 20 - 25 + 8, true, false, false);
    // Compares whole pictures pixel by pixel after converting the drawn one to the engine's
    // bitmap.
    EXPECT_TRUE(platform::ToUtilBitmap(blank) == expected);
    EXPECT_FALSE(expected == ::Bitmap(TestMap::Width, TestMap::Height, 0xFFFFFF)) << "the flags draw something";
}

TEST_F(MainMapTest, TheLeadersRouteAndNoSegmentToTheCorner)
{
    ASSERT_NE(game, nullptr);
    TLeader* leader = player->leader.get();
    leader->currentUnit = "u-south";
    leader->homeUnit = "u-north";
    platform::Bitmap blank(TestMap::Width, TestMap::Height, 0xFFFFFF);
    // The route runs between Northshire's point (20, 20) and Southmark's point (65, 20), so it
    // crosses (45, 20).
    drawer.DrawRoutes(blank, *game);
    EXPECT_EQ(blank.Pixel(45, 20), main_map::RouteColor);
    bool shadow = false;
    for (int y = 21; y <= 23; ++y)
        shadow = shadow || blank.Pixel(45, y) == main_map::RouteShadow;
    EXPECT_TRUE(shadow) << "the navy shadow lies one pixel below";
    // The drawing leaves the canvas pen at width 1.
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
    // Southmark's circle is centred on its abbreviation: the label position plus half the text's
    // width and height.
    drawer.Draw(blank, south, *game, "", {}, false, 1, 0, false);
    const auto* d = south->GetDescription();
    const int cx = d->abbreviationPosition.x + blank.canvas().TextWidth(d->abbreviation) / 2;
    const int cy = d->abbreviationPosition.y + blank.canvas().TextHeight(d->abbreviation) / 2;
    EXPECT_EQ(blank.Pixel(cx, cy), 0xFF0000);
    // 15 pixels to the right of the centre lies outside the red circle.
    EXPECT_EQ(blank.Pixel(cx + 15, cy), 0xFFFFFF);
    // The nation selected: no circle.
    platform::Bitmap none(TestMap::Width, TestMap::Height, 0xFFFFFF);
    drawer.Draw(none, game->getRootUnit(), *game, "", {}, false, 1, 0, false);
    EXPECT_EQ(none.Pixel(cx, cy), 0xFFFFFF);
}

namespace {

// Sizes the picture to the test map and fills it white with a solid brush. It returns the same
// picture, so it can be passed straight into a draw call.
platform::Bitmap& blankInto(platform::Bitmap& picture)
{
    picture.SetSize(TestMap::Width, TestMap::Height);
    picture.canvas().brush.color = 0xFFFFFF;
    picture.canvas().brush.style = platform::BrushStyle::Solid;
    picture.canvas().FillRect(0, 0, TestMap::Width, TestMap::Height);
    return picture;
}

// Compares two pictures by converting both to the engine's bitmap and comparing those.
bool samePixels(const platform::Bitmap& a, const platform::Bitmap& b)
{
    return platform::ToUtilBitmap(a) == platform::ToUtilBitmap(b);
}

}  // namespace

TEST_F(MainMapTest, ACrusaderInASeatIsDrawnAtItsRegion)
{
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < game->getPlayerCount(); ++i)
        game->getPlayer(i)->leader->currentUnit = "nowhere";
    TCrusadersBox* box = player->GetHQ()->GetCrusaders();
    box->StartCrusader("Volunteer", 1, 10, 1);
    // Training is finished so the box holds at least one crusader that can be placed.
    box->FinishTraining();
    ASSERT_GE(box->getCount(), 1);
    for (int i = 0; i < box->getCount(); ++i)
        box->GetCrusader(i)->unit = north->GetChild(0);
    platform::Bitmap drawn;
    drawer.DrawCrusaderMarkers(blankInto(drawn), *game);
    ::Bitmap expected(TestMap::Width, TestMap::Height, 0xFFFFFF);
    for (int n = 1; n <= box->getCount(); ++n)
        game->drawPlayerGraphic(4, player, expected, 20 - 12 - 2 * n, 20 - 25 + 4 * n, true, false, false);
    EXPECT_TRUE(platform::ToUtilBitmap(drawn) == expected);
    // In the primaries view of another party the player's markers are filtered out.
    host.primariesView = 1;
    // Shows the primaries of the party the player does not belong to.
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
    // A copy of the poll serves as the previous poll, from which the changes in the labels are
    // taken.
    TPollData before;
    before.Assign(*poll);
    host.previous = &before;
    SetRace(before, north, own, 500, other, 500);
    SetRace(before, south, own, 500, other, 500);
    // 522 of 1000 against the tie in `before` gives 52.2 % against 50 %, which is shown as +2.2.
    SetRace(*poll, north, own, 522, other, 478);    // +2.2, an edge or better
    SetRace(*poll, south, own, 5004, other, 4996);  // +0.04, a tie
    ASSERT_NE(poll->GetRaceStatus(north, 0, nullptr), 0);
    ASSERT_EQ(poll->GetRaceStatus(south, 0, nullptr), 0);
    // A targeted region's abbreviation is wrapped as ">SMK<" and shifted left, as sx shows below.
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
    // The change text ends 4 pixels left of the label's x and sits half a text height lower.
    main_map::DrawTextBox(c, 0xFFFFFF, 0x000000, font.name, font.size, 10 - 4 - c.TextWidth("+2.2"),
                          28 + c.TextHeight("+2.2") / 2, false, "+2.2");
    // Southmark: targeted, so moved left by "<" and one pixel; a tie, black on light grey; no
    // change text for 0.04.
    const int sx = 55 - (c.TextWidth("<") + 1);
    // Southmark at 5004 to 4996 is a tie, so it is drawn black on light grey, with no change text.
    main_map::DrawTextBox(c, 0x000000, 0xC0C0C0, font.name, font.size, sx, 28, false, ">SMK<");
    EXPECT_TRUE(samePixels(drawn, expected));

    // Selected, the tied region's name is white on black.
    platform::Bitmap selected;
    // Southmark selected, with the last argument false. Only the names are drawn, and the
    // selection turns the tie white on black.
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
    // The cross picture from the data folder is the mark expected where the party does not stand.
    cross.LoadFromFile("graphics/general/english/main/BallotX.bmp");
    platform::Bitmap marks[2];
    for (bool running : {false, true}) {
        entry->running = running;
        // marks[false] is drawn with the party not standing and marks[true] with it standing.
        drawer.DrawBallotMarks(blankInto(marks[running]), *game);
    }
    // Standing gives the check mark, else the cross; drawn at 12 px above the label.
    EXPECT_FALSE(samePixels(marks[0], marks[1]));
    int crossPixels = 0;
    for (int y = 0; y < cross.Height(); ++y)
        for (int x = 0; x < cross.Width(); ++x)
            if (cross.Pixel(x, y) != cross.TransparentColor())
                crossPixels += marks[0].Pixel(55 + x, 28 - 12 + y) == cross.Pixel(x, y);
    // Some opaque pixel of the cross must appear at (55 + x, 16 + y), 12 pixels above Southmark's
    // label at (55, 28).
    EXPECT_GT(crossPixels, 0);

    // Hovering the momentum button in mode 3 previews its overlay; "temp" previews nothing.
    ViewingModeHints hints{"fs", "ad", "targeted", "momentum", "ballot"};
    platform::Bitmap plain;
    // With "temp" hovered the hints preview nothing, so this matches the draw below with empty
    // hints.
    drawer.Draw(blankInto(plain), nullptr, *game, "temp", hints, false, 3, 0, false);
    platform::Bitmap hovered;
    drawer.Draw(blankInto(hovered), nullptr, *game, "momentum", hints, false, 3, 0, false);
    EXPECT_FALSE(samePixels(plain, hovered));
    platform::Bitmap temp;
    drawer.Draw(blankInto(temp), nullptr, *game, "temp", ViewingModeHints{}, false, 3, 0, false);
    EXPECT_TRUE(samePixels(plain, temp));
}

namespace {

// The label x of each party's slot in the general view: slots of parties with several candidates
// are used up without moving.
std::vector<int> slotXs(TGameXml& game, int labelX, int step)
{
    // Parties with more than one leader get -1 and do not move x. For labelX 55, step 7 and
    // parties with 1, 2 and 1 leaders, the result is {55, -1, 62}.
    std::vector<int> xs;
    int x = labelX;
    for (int k = 0; k < game.getParties()->GetCount(); ++k) {
        const bool skipped = game.getParties()->GetParty(k)->leaders.size() > 1;
        xs.push_back(skipped ? -1 : x);
        if (!skipped)
            x += step;
    }
    return xs;
}

int partyIndex(TGameXml& game, const TParty* party)
{
    for (int k = 0; k < game.getParties()->GetCount(); ++k)
        if (game.getParties()->GetParty(k) == party)
            return k;
    // -1 when the party is not among the game's parties.
    return -1;
}

}  // namespace

TEST_F(MainMapTest, AnAdPinRisesWithTheCampaignsPowerInItsPartysSlot)
{
    ASSERT_NE(game, nullptr);
    TParty* own = player->leader->party;
    const int k = partyIndex(*game, own);
    ASSERT_GE(k, 0);
    // With one leader the party's slot is not skipped, so slotXs gives it a real x.
    ASSERT_EQ(own->leaders.size(), 1u);
    TAdCampaign* ad = player->GetAdBox()->AddAd(player, game->getAdTypes()->GetAdType(0), 0, {south},
                                                game->getRootUnit(), false);
    ASSERT_NE(ad, nullptr);
    // Points the campaign at Southmark; its strength there, read next, sets the pin's height.
    ad->SetTargetUnit(south, 1);
    const int power = ad->GetEffect(player, south);
    // Low enough on the picture that the tallest pin fits.
    south->GetDescription()->abbreviationPosition = {55, 12 + 2 * power};
    // Ad pins step 7 pixels between party slots.
    const int x = slotXs(*game, 55, 7)[static_cast<std::size_t>(k)];
    const int y = 12 + 2 * power;

    platform::Bitmap drawn;
    drawer.DrawAdPins(blankInto(drawn), *game, 0);
    EXPECT_EQ(drawn.Pixel(x, y - 7 - 2 * power), 0x000000) << "the pin's head has its dot";
    EXPECT_EQ(drawn.Pixel(x + 1, y - 2), own->mediumColour) << "the stem in the party's colour";
    EXPECT_EQ(drawn.Pixel(x + 3, y - 6 - 2 * power), own->mediumColour) << "the head";
    EXPECT_EQ(drawn.Pixel(x + 1, y - 12 - 2 * power), 0xFFFFFF) << "nothing above the head";
    // Northshire has no campaign: no pin there.
    platform::Bitmap blank;
    // Columns 0 to 44 take in all of Northshire's box and island, none of which may be touched.
    for (int px = 0; px < 45; ++px)
        for (int py = 0; py < TestMap::Height; ++py)
            ASSERT_EQ(drawn.Pixel(px, py), 0xFFFFFF) << px << "," << py;

    // A halted campaign runs nowhere, so no pin.
    ad->halted = true;
    platform::Bitmap halted;
    drawer.DrawAdPins(blankInto(halted), *game, 0);
    EXPECT_TRUE(samePixels(halted, blankInto(blank)));
}

TEST_F(MainMapTest, MomentumArrowsPointUpOrDownByTheCandidatesScore)
{
    ASSERT_NE(game, nullptr);
    TParty* own = player->leader->party;
    const int k = partyIndex(*game, own);
    ASSERT_GE(k, 0);
    south->GetDescription()->abbreviationPosition = {55, 40};
    // Momentum boxes step 6 pixels between party slots, unlike the ad pins.
    const int x = slotXs(*game, 55, 6)[static_cast<std::size_t>(k)];
    const int y = 40;
    ASSERT_GE(x, 0);
    const struct {
        double score;
        int probeY;      // inside the arrow
        TColor expected;
    } cases[] = {
        {3.7, y - 5, own->mediumColour},      // M = 3: up to y - 6, tip at y - 9
        {-2.2, y + 8, own->mediumColour},     // M = -2: down to y + 7, tip at y + 10
        {0.9, y - 3, 0xFFFFFF},               // M = 0: the box alone
    };
    for (const auto& c : cases) {
        // Sets the player's own leader's score in Southmark's issues, which picks the arrow's
        // direction and length.
        south->GetIssues()->SetScore(player->leader.get(), c.score);
        platform::Bitmap drawn;
        drawer.DrawMomentumArrows(blankInto(drawn), *game, 0);
        EXPECT_EQ(drawn.Pixel(x + 3, c.probeY), c.expected) << c.score;
        EXPECT_EQ(drawn.Pixel(x, y), 0x000000) << "the box's corner, black pen";
        EXPECT_EQ(drawn.Pixel(x + 3, y + 2), own->mediumColour) << "the box in the party's colour";
    }
}

TEST_F(MainMapTest, PrimariesViewLocksTheDecidedPrimaries)
{
    ASSERT_NE(game, nullptr);
    TParty* own = player->leader->party;
    // Primaries are switched on so that the primaries view reads the party's own event.
    game->switches.primaries = true;
    auto* primary = new TElectionEvent(south, 1);
    primary->party = own;
    south->AddElectionEvent(primary);
    // Southmark's event for the player's party must now be the new primary, not the general
    // election.
    ASSERT_EQ(south->GetElectionEventForParty(own), primary);
    host.primariesView = 1;
    host.primaryParty = own;
    // Draws once with the primary open and once resolved; only the second should show the lock.
    primary->resolved = false;
    platform::Bitmap open;
    drawer.DrawUnitLabels(blankInto(open), *game, nullptr, false);
    primary->resolved = true;
    platform::Bitmap locked;
    drawer.DrawUnitLabels(blankInto(locked), *game, nullptr, false);
    platform::Bitmap lock;
    lock.LoadFromFile("graphics/general/english/main/lock2.bmp");
    ASSERT_GT(lock.Width(), 0);
    // The lock is expected one pixel right of the name "SMK", at the label's row 28.
    const int lockX = 55 + locked.canvas().TextWidth("SMK") + 1;
    int lockPixels = 0;
    for (int py = 0; py < lock.Height(); ++py)
        for (int px = 0; px < lock.Width(); ++px)
            if (lock.Pixel(px, py) != lock.TransparentColor() && lockX + px < TestMap::Width)
                lockPixels += locked.Pixel(lockX + px, 28 + py) == lock.Pixel(px, py) &&
                              open.Pixel(lockX + px, 28 + py) != lock.Pixel(px, py);
    // Counts lock pixels that are present when locked and absent when open, so the lock appears
    // only with a resolved primary.
    EXPECT_GT(lockPixels, 0) << "the lock stands right of the name";
}

TEST_F(MainMapTest, LeaderMarkersFollowThePrimariesFilter)
{
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < game->getPlayerCount(); ++i)
        game->getPlayer(i)->leader->currentUnit = i == 0 ? "u-south" : "nowhere";
    TPlayer* first = game->getPlayer(0);
    TParty* firstParty = first->leader->party;
    TParty* otherParty = firstParty == alpha ? beta : alpha;
    const struct {
        int view;
        TParty* shown;
        bool drawn;
    } cases[] = {{0, nullptr, true}, {1, firstParty, true}, {1, otherParty, false}, {2, firstParty, false}};
    for (const auto& c : cases) {
        host.primariesView = c.view;
        host.primaryParty = c.shown;
        platform::Bitmap drawn;
        drawer.DrawLeaderMarkers(blankInto(drawn), *game);
        platform::Bitmap blank;
        EXPECT_EQ(!samePixels(drawn, blankInto(blank)), c.drawn) << c.view;
    }
}
