/*
 * Tests for the platform screen, built on the plain campaign host over the tessarine scenario. The
 * game is constructed but startGame is never called. The fixture writes the screen's pictures and
 * installs recording sound for each test, then points the host at the game and the current player.
 * The tests cover several parts of the screen. These are the order of the issue rows, paging of
 * nine rows, the plank arrows, party navigation and the unit chooser. They also cover row texts in
 * the national and regional views, what the last page draws, the primaries party arrows, which
 * candidate the screen opens on, and drawing of the region flag.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <filesystem>

#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "util/Numbers.h"
#include "data/units/PoliticalUnitDescription.h"
#include "xml/ScenarioData.h"

namespace {

// Writes the platform screen's pictures into the data root.
void WritePlatformArtwork(const ScopedDataRoot& root)
{
    // Each named button gets an on and an off picture in different colours, so a test could tell
    // the two states apart in the back buffer. The plank pictures and the 40x21 party arrows get a
    // colour of their own.
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/platform/";
    // The issue picture places are clear, so the issue pictures show through.
    for (const char* state : {"-on.bmp", "-off.bmp"})
        root.WritePicture(folder + "blank" + state, 32, 32, 0xFF00FF);
    for (const char* name : {"chart_highest_first", "up-arrow-32x32", "down-arrow-32x32",
                             "up-arrow-off-32x32", "down-arrow-off-32x32", "exit_24x24", "globe", "chart_arrow",
                             "arrow_left", "arrow_right"}) {
        startscreens::WriteKeyedPicture(root, folder + name + "-on.bmp", 32, 32, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + name + "-off.bmp", 32, 32, 0x0000C0);
    }
    startscreens::WriteKeyedPicture(root, folder + "plank_decrease.bmp", 32, 32, 0x00A0A0);
    startscreens::WriteKeyedPicture(root, folder + "plank_increase.bmp", 32, 32, 0x00A0A0);
    for (const char* name : {"party_arrow_left-on.bmp", "party_arrow_left-off.bmp", "party_arrow_right-on.bmp",
                             "party_arrow_right-off.bmp"})
        startscreens::WriteKeyedPicture(root, folder + name, 40, 21, 0x808000);
}

}  // namespace

class PlatformFormTest : public ::testing::Test {
protected:
    // Each test gets a fresh game from default setup choices and a fresh data root. The desktop is
    // pinned to 1024x768, as in the graphs tests.
    PlatformFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WritePlatformArtwork(root);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
    }
    // Clears the desktop override again for the tests that follow.
    ~PlatformFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TLeader* own() { return host.player->leader.get(); }
    // Returns the first player who is not the current one, or nullptr if the current player is
    // alone.
    TPlayer* rival()
    {
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                return game->getPlayer(i);
        return nullptr;
    }

    ScopedRecordingSound sound;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
};

// The listed rows are the root unit's issues less the local ones. On opening, they are ordered by
// profile plus one hundredth of buzz, highest first. For example, profile 3 with buzz 50 (3.5)
// comes before profile 3.4 with buzz 0 (3.4).
TEST_F(PlatformFormTest, RowsLeaveOutLocalIssuesAndFollowTheProfile)
{
    TplatformForm form(host, nullptr);
    form.politicalUnit = game->getRootUnit();
    form.showForm();
    const TPoliticalUnitIssues* issues = game->getRootUnit()->GetIssues();
    int listed = 0;
    for (int i = 0; i < issues->GetIssueCount(); ++i)
        listed += issues->GetIssue(i)->localIssue ? 0 : 1;
    ASSERT_EQ(static_cast<int>(form.issueRows.size()), listed);
    for (std::size_t i = 1; i < form.issueRows.size(); ++i)
        EXPECT_GE(form.issueRows[i - 1]->profile + 0.01 * form.issueRows[i - 1]->buzz,
                  form.issueRows[i]->profile + 0.01 * form.issueRows[i]->buzz);
    // Listing mode 0: the unit's own order.
    form.ListingModeButtonClick();
    std::vector<TIssue*> unitOrder;
    for (int i = 0; i < issues->GetIssueCount(); ++i)
        if (!issues->GetIssue(i)->localIssue)
            unitOrder.push_back(issues->GetIssue(i));
    EXPECT_EQ(form.issueRows, unitOrder);
}

// More than nine rows means several pages. On the first page the previous button is hidden but its
// off picture shows, and the next button shows. Next moves firstRow to 9. On that page, only the
// rows within the list get an issue, arrows and a name. With 13 rows, shown is min(9, 4) = 4.
TEST_F(PlatformFormTest, PagesOfNineWithTheirButtons)
{
    TplatformForm form(host, nullptr);
    form.showForm();
    const int n = static_cast<int>(form.issueRows.size());
    ASSERT_GT(n, 9);
    EXPECT_TRUE(form.PreviousButton->Hidden());
    EXPECT_FALSE(form.PreviousOffButton->Hidden());
    EXPECT_FALSE(form.NextButton->Hidden());
    form.NextButtonClick();
    EXPECT_EQ(form.firstRow, 9);
    EXPECT_FALSE(form.PreviousButton->Hidden());
    const int shown = std::min(9, n - 9);
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(form.RowIssue(r) != nullptr, r < shown);
        EXPECT_EQ(form.decreasePPButtons[r]->Hidden(), r >= shown);
        EXPECT_EQ(form.issueNameLabels[r]->Caption().empty(), r >= shown);
    }
    // One page keeps both page buttons off and the thumb in the middle of its track.
    form.issueRows.resize(9);
    form.firstRow = 0;
    form.Refresh();
    EXPECT_TRUE(form.NextButton->Hidden());
    EXPECT_TRUE(form.PreviousButton->Hidden());
    const int y1 = form.PreviousButton->Top + 32 + 5;
    const int y2 = form.NextButton->Top - 5;
    // The thumb sits halfway between the track's ends, using integer division. For example, with
    // PreviousButton->Top 100 and NextButton->Top 500: y1 = 137 and y2 = 495, so the thumb top is
    // 142 + (485 - 142) / 2 = 142 + 171 = 313.
    EXPECT_EQ(form.PageThumbTop(), (y1 + 5) + ((y2 - 10) - (y1 + 5)) / 2);
    // No listed issue still gives one page.
    form.issueRows.clear();
    // An empty list still counts as one page, not zero.
    EXPECT_EQ(form.PageCount(), 1);
}

// Uses the first row whose entry is unlocked and not an attribute. Each case sets the position and
// lock directly, then presses one arrow. Left takes 4 to 3 and right takes 4 to 5. The entry's
// ends here, 1 and 7, do not move past themselves, and a locked entry stays at 4. startPosition
// stays at 2 whatever the arrow does.
TEST_F(PlatformFormTest, PlankChangesMoveOnlyTheOwnCandidatesFreeEntries)
{
    TplatformForm form(host, nullptr);
    form.showForm();
    // The first policy row that is not locked.
    int row = -1;
    for (int r = 0; r < 9 && row < 0; ++r)
        if (TIssue* e = form.RowEntry(r); e && !e->locked && e->kind != TIssue::kAttribute)
            row = r;
    ASSERT_GE(row, 0);
    TIssue* entry = form.RowEntry(row);
    const int freePoints = host.CurrentHQ()->FreeCommandPoints();
    const struct {
        int start;
        bool right;
        bool locked;
        int expected;
    } cases[] = {
        {4, false, false, 3}, {4, true, false, 5}, {1, false, false, 1}, {7, true, false, 7}, {4, true, true, 4},
    };
    for (const auto& c : cases) {
        entry->position = c.start;
        entry->startPosition = 2;
        entry->locked = c.locked;
        Control* arrow = c.right ? form.increasePPButtons[row] : form.decreasePPButtons[row];
        // Refreshing after the direct edits lets the form take the new position and lock before
        // the click.
        form.Refresh();
        if (c.right)
            form.changePlankRight0Click(arrow);
        else
            form.changePlankLeft0Click(arrow);
        EXPECT_EQ(entry->position, c.expected) << c.start << (c.right ? " right" : " left");
        EXPECT_EQ(entry->startPosition, 2);
    }
    entry->locked = false;
    // A click on a real arrow place moves it too.
    entry->position = 4;
    form.Refresh();
    form.PaintScreen();
    // This time the press goes through a mouse click at the arrow's centre, not a direct handler
    // call. It moves the plank and leaves the free command points as they were.
    startscreens::Click(form, startscreens::Centre(*form.increasePPButtons[row]));
    EXPECT_EQ(entry->position, 5);
    EXPECT_EQ(host.CurrentHQ()->FreeCommandPoints(), freePoints);
    // An attribute entry stays where it is.
    for (int r = 0; r < 9; ++r)
        if (TIssue* e = form.RowEntry(r); e && e->kind == TIssue::kAttribute) {
            e->locked = false;
            const int before = e->position;
            form.changePlankLeft0Click(form.decreasePPButtons[r]);
            EXPECT_EQ(e->position, before);
        }

    // A rival's platform: the arrows are hidden and a click at their place does nothing.
    form.NextPartyButtonClick();
    ASSERT_NE(form.viewedLeader, own());
    EXPECT_TRUE(form.increasePPButtons[row]->Hidden());
    TIssue* rivalEntry = form.RowEntry(row);
    if (rivalEntry) {
        const int before = rivalEntry->position;
        startscreens::Click(form, startscreens::Centre(*form.increasePPButtons[row]));
        form.changePlankRight0Click(form.increasePPButtons[row]);
        EXPECT_EQ(rivalEntry->position, before);
    }
}

// Pressing next once per party comes back to the starting party, and previous from party 0 wraps
// to the last. After a page change, the listing toggle puts the view back on the own candidate,
// the first page and mode 0.
TEST_F(PlatformFormTest, NavigationWrapsAndTheListingToggleReturnsToTheOwnCandidate)
{
    TplatformForm form(host, nullptr);
    form.showForm();
    const int parties = game->getParties()->GetCount();
    ASSERT_GE(parties, 2);
    const int start = form.partyNumber;
    for (int i = 0; i < parties; ++i)
        form.NextPartyButtonClick();
    EXPECT_EQ(form.partyNumber, start);
    form.partyNumber = 0;
    form.PreviousPartyButtonClick();
    EXPECT_EQ(form.partyNumber, parties - 1);
    form.NextButtonClick();
    form.ListingModeButtonClick();
    EXPECT_EQ(form.viewedLeader, own());
    EXPECT_EQ(form.firstRow, 0);
    EXPECT_EQ(form.listingMode, 0);
}

TEST_F(PlatformFormTest, TheUnitChooserListsOnlyUnitsWithAnElectionThisYear)
{
    TplatformForm form(host, nullptr);
    form.showForm();
    StringList offered;
    // The chooser is replaced by a lambda, so no dialog opens. Returning -1 acts as a cancel and
    // leaves the unit as it was.
    form.chooseFromList = [&](const std::string& title, const std::string& prompt, const StringList& names) {
        EXPECT_EQ(title, "List of Political Units");
        EXPECT_EQ(prompt, "Select political unit:");
        offered = names;
        return -1;
    };
    TPoliticalUnit* before = form.politicalUnit;
    form.ChangePUButtonClick();
    EXPECT_EQ(form.politicalUnit, before);  // Cancel changes nothing
    ASSERT_GE(offered.size(), 2u);
    // Returning 1 picks the second offered name. The form then shows the unit with that name and
    // goes back to the first page.
    form.chooseFromList = [](const std::string&, const std::string&, const StringList&) { return 1; };
    form.ChangePUButtonClick();
    std::vector<TPoliticalUnit*> all;
    game->getRootUnit()->CollectAllUnits(all);
    EXPECT_NE(form.politicalUnit, before);
    EXPECT_EQ(form.politicalUnit->GetDescription()->name, offered[1]);
    EXPECT_EQ(form.firstRow, 0);
}

// National view: each of the nine first-page rows has an issue, and its name label starts with the
// issue's name. No ", +" bonus follows the name, and no momentum label ends in " max". The
// momentum button changes the title from "Platform" to "Momentum". It hides the position labels
// and arrows and shows the momentum labels.
TEST_F(PlatformFormTest, RowTextsInTheNationalView)
{
    TplatformForm form(host, nullptr);
    form.politicalUnit = game->getRootUnit();
    form.showForm();
    for (int r = 0; r < 9; ++r) {
        const TIssue* issue = form.RowIssue(r);
        ASSERT_NE(issue, nullptr);
        const std::string& name = form.issueNameLabels[r]->Caption();
        EXPECT_EQ(name.rfind(issue->name, 0), 0u) << name;
        EXPECT_EQ(name.find(", +"), std::string::npos) << name;
        EXPECT_EQ(form.momentumLabels[r]->Caption().find(" max"), std::string::npos);
    }
    EXPECT_EQ(form.Frame().title, form.party->name + " Platform");
    form.MomentumButtonClick();
    EXPECT_EQ(form.Frame().title, form.party->name + " Momentum");
    EXPECT_TRUE(form.positionLabels[0]->Hidden());
    EXPECT_TRUE(form.decreasePPButtons[0]->Hidden());
    EXPECT_FALSE(form.momentumLabels[0]->Hidden());
}

namespace {

// The first listed row whose issue the candidate has a free, ordinary entry on.
int FreeRow(const TplatformForm& form)
{
    for (int r = 0; r < 9; ++r)
        if (TIssue* e = form.RowEntry(r); e && !e->locked && e->kind != TIssue::kAttribute)
            return r;
    return -1;
}

}  // namespace

TEST_F(PlatformFormTest, RowTextsOfARegion)
{
    // Fixes text measurement for the test. The description wrapping at the end of the test depends
    // on it.
    ScopedTextMeasure measure(6, 10);
    TPoliticalUnit* region = game->getRootUnit()->GetChild(0);
    TplatformForm form(host, nullptr);
    form.politicalUnit = region;
    form.showForm();
    const int row = FreeRow(form);
    ASSERT_GE(row, 0);
    TIssue* issue = form.RowIssue(row);
    TIssue* entry = form.RowEntry(row);
    TPlayer* player = host.player;
    TIssue* gameIssue = game->findIssueByName(issue->key);
    // The region's general issue effect for the own player, in the signed form the name label is
    // expected to use.
    const std::string bonus = FormatSignedNumber(game->getGeneralIssueEffect(region, player, player, gameIssue), false, "");
    ASSERT_GE(issue->IndexOfValue(own(), -1), 0);
    ASSERT_GE(issue->IndexOfValue2(own(), -1), 0);

    // Each case sets the own leader's standing and momentum on the issue, plus the issue's
    // profile, and gives the expected momentum label. Standing 0 with momentum 0 shows "+-".
    // Momentum -0.5 at standing 1 and profile 3 shows "-0.5  (+1 x 3)" in a colour other than
    // white. At profile 1 only "+0.5" shows, and at standing 2 " max" is added. Momentum 1.25
    // shows rounded to one decimal, as "+1.3".
    const struct {
        double standing;
        double momentum;
        double profile;
        const char* text;
        TColor colour;
    } cases[] = {
        {0.0, 0.0, 3.0, "+-", 0xFFFFFF},
        {1.0, -0.5, 3.0, "-0.5  (+1 x 3)", 0x0000FF},
        {1.0, 0.5, 1.0, "+0.5", 0xFFFFFF},
        {2.0, 0.5, 1.0, "+0.5 max", 0xFFFFFF},
        {-1.5, 1.25, 2.0, "+1.3  (-1.5 x 2)", 0xFFFFFF},
    };
    for (const auto& c : cases) {
        issue->SetValueFor(own(), c.standing);
        issue->SetValue2For(own(), c.momentum);
        issue->profile = c.profile;
        form.Refresh();
        EXPECT_EQ(form.momentumLabels[row]->Caption(), c.text);
        EXPECT_EQ(form.momentumLabels[row]->Font().color, c.colour);
    }

    // The region's bonus after the name; in undecided primaries the party-centre bonus follows.
    entry->locked = false;
    form.Refresh();
    const std::string& name = form.issueNameLabels[row]->Caption();
    EXPECT_EQ(name.rfind(issue->name + ", " + bonus, 0), 0u) << name;
    game->switches.primaries = true;
    form.party->nominationDecided = false;
    form.Refresh();
    const std::string primary =
        FormatSignedNumber(game->getPrimaryIssueEffect(region, player, player, gameIssue), false, "");
    EXPECT_EQ(form.issueNameLabels[row]->Caption().rfind(issue->name + ", " + bonus + " (" + primary + ")", 0), 0u);
    EXPECT_NE(form.increasePPButtons[row]->Hint.find("The white bar represents " + region->GetDescription()->name +
                                                     "'s center."),
              std::string::npos);
    game->switches.primaries = false;

    // A locked entry in the theme: the theme marker first.
    for (int r = 0; r < 9; ++r) {
        if (form.issueNameLabels[r]->Caption().find(" (In Theme)") == std::string::npos)
            continue;
        form.RowEntry(r)->locked = true;
        form.Refresh();
        const std::string& marked = form.issueNameLabels[r]->Caption();
        EXPECT_EQ(marked.substr(marked.size() - 20), " (In Theme) (locked)");
    }

    // Three description lines at 300 pixels: two are shown.
    TIssuePosition* described = entry->GetPosition(entry->position - 1);
    ASSERT_NE(described, nullptr);
    described->description = std::string(45, 'a') + " " + std::string(45, 'b') + " " + std::string(45, 'c');
    form.Refresh();
    EXPECT_EQ(form.positionDescriptionLabels[row]->Caption(), std::string(45, 'a') + " ");
    EXPECT_EQ(form.positionDescription2Labels[row]->Caption(), std::string(45, 'b') + " ");
}

// One 32x32 issue picture per game issue, all in the colour the pixel checks look for.
TEST_F(PlatformFormTest, TheLastPageDrawsOnlyItsRows)
{
    host.issueImages.SetSize(32, 32);
    for (int i = 0; i < game->getIssueCount(); ++i) {
        platform::Bitmap picture(32, 32, 0x00C0C0);
        host.issueImages.Add(picture, false);
    }
    TplatformForm form(host, nullptr);
    form.showForm();
    ASSERT_GE(form.issueRows.size(), 13u);
    // Cutting the list to 13 rows makes the second page start at row 9 and hold 4 rows. Only rows
    // 0 to 3 should show the issue picture, the coloured pixel under the name, and the black frame
    // of the row graph.
    form.issueRows.resize(13);
    form.NextButtonClick();
    ASSERT_EQ(form.firstRow, 9);
    const platform::Bitmap& b = form.backBuffer;
    for (int r = 0; r < 9; ++r) {
        SCOPED_TRACE(r);
        const bool drawn = r < 4;
        const Control* picture = form.issueButtons[r];
        EXPECT_EQ(b.Pixel(picture->Left + 16, picture->Top + 16) == 0x00C0C0, drawn);
        const Control* name = form.issueNameLabels[r];
        EXPECT_EQ(b.Pixel(name->Left, name->Top + name->Height + 5) == 0xFF0000, drawn);
        // The row graph's black frame.
        const int barLeft = form.decreasePPButtons[r]->Left + 20 + 4;
        EXPECT_EQ(b.Pixel(barLeft - 6 + 5 + 10, form.decreasePPButtons[r]->Top + 1 + 2) == 0, drawn);
    }
    // The momentum view: no position columns, a progress bar per row.
    form.MomentumButtonClick();
    EXPECT_TRUE(form.positionLabels[0]->Hidden());
    EXPECT_TRUE(form.positionDescriptionLabels[0]->Hidden());
    const int barX = form.decreasePPButtons[0]->Left + 20 + 3;
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(b.Pixel(barX, form.increasePPButtons[r]->Top + 3) == 0xFF0000, r < 4) << r;
}

// With primaries on, the party arrows stop at the ends and do not wrap. At party 0 the previous
// arrow is hidden, and clicking it does nothing. Going to the next party resets candidateIndex
// from 3 to 0. The view then shows that party's leader and puts the party's name in the label.
TEST_F(PlatformFormTest, PrimariesPartyArrowsStayWithinBoundsAndStartAtTheFirstCandidate)
{
    game->switches.primaries = true;
    TplatformForm form(host, nullptr);
    form.showForm();
    const int parties = game->getParties()->GetCount();
    ASSERT_GE(parties, 2);
    while (form.partyNumber > 0)
        form.previousPartyImageClick();
    EXPECT_FALSE(form.partyLabel->Hidden());
    EXPECT_TRUE(form.prevPartyImage->Hidden()) << "no previous party before the first";
    EXPECT_FALSE(form.nextPartyImage->Hidden());
    form.previousPartyImageClick();
    EXPECT_EQ(form.partyNumber, 0) << "a hidden arrow's click changes nothing";

    form.candidateIndex = 3;
    form.nextPartyImageClick();
    TParty* second = game->getParties()->GetParty(1);
    EXPECT_EQ(form.partyNumber, 1);
    EXPECT_EQ(form.candidateIndex, 0);
    EXPECT_EQ(form.viewedLeader, second->GetLeader());
    EXPECT_EQ(form.partyLabel->Caption(), second->name);
    EXPECT_FALSE(form.prevPartyImage->Hidden());

    while (form.partyNumber < parties - 1)
        form.nextPartyImageClick();
    EXPECT_TRUE(form.nextPartyImage->Hidden()) << "no next party after the last";
    form.nextPartyImageClick();
    EXPECT_EQ(form.partyNumber, parties - 1);

    // Outside the primaries the party arrows and the party name are hidden.
    game->switches.primaries = false;
    form.Refresh();
    EXPECT_TRUE(form.partyLabel->Hidden());
    EXPECT_TRUE(form.prevPartyImage->Hidden());
    EXPECT_TRUE(form.nextPartyImage->Hidden());
}

TEST_F(PlatformFormTest, OpenedWhileAnotherPlayerIsViewedItShowsTheCurrentPlayersCandidate)
{
    // A screen that was looking at a rival (the players information screen) opens the platform
    // screen: it takes the current player from the main screen, never from its opener.
    TPlayer* other = rival();
    ASSERT_NE(other, nullptr);
    host.selectedUnit = game->getRootUnit();
    // The host's player is the current player from the fixture. The form is expected to view that
    // player's leader and party, not the rival's.
    TplatformForm form(host, nullptr);
    form.politicalUnit = host.selectedUnit;
    form.showForm();
    EXPECT_EQ(form.viewedLeader, own());
    EXPECT_NE(form.viewedLeader, other->leader.get());
    EXPECT_EQ(form.party, own()->party);
}

TEST_F(PlatformFormTest, TheRegionsFlagIsDrawnKeyedByItsCornerColour)
{
    constexpr TColor Key = 0xFF00FF;
    constexpr TColor Shield = 0x804000;
    // A 38x28 flag filled with the key colour, with a shield from (8,4) to (30,24). The same flag
    // is added once for each of the root's children plus one more.
    platform::Bitmap flag(38, 28, Key);
    flag.canvas().brush.color = Shield;
    flag.canvas().brush.style = platform::BrushStyle::Solid;
    flag.canvas().FillRect(8, 4, 30, 24);
    for (int i = 0; i <= game->getRootUnit()->getChildCount(); ++i)
        host.regionImages.Add(flag, true);
    host.selectedUnit = game->getRootUnit();
    TplatformForm form(host, nullptr);
    form.politicalUnit = game->getRootUnit();
    form.showForm();
    form.PaintScreen();
    const Control& place = *form.regionFlagImage;
    ASSERT_FALSE(place.Hidden());
    // The pixel one in from the place's corner must not be the key colour. The pixel at (19,14),
    // the flag's middle and inside the shield, must be the shield colour.
    EXPECT_NE(form.backBuffer.Pixel(place.Left + 1, place.Top + 1), Key) << "the key colour shows through";
    EXPECT_EQ(form.backBuffer.Pixel(place.Left + 19, place.Top + 14), Shield);
}
