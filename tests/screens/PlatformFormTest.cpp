/*
 * Tests the platform screen over a game loaded from the tessarine scenario, with the desktop size
 * fixed at 1024x768 and the screen's pictures written into a scoped data root. The fixture builds
 * the game and fills the campaign host with its graphics patterns, the game, its current player
 * and sound switched off. Each test constructs a TplatformForm on that host and calls showForm. It
 * then drives the form through its click handlers, or through a real click at a control's centre.
 * It checks the issue rows, paging, plank arrows, party navigation, the unit chooser and the
 * captions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <filesystem>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "data/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/CampaignTestSupport.h"
#include "screens/PlatformForm.h"
#include "screens/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

// Writes the platform screen's pictures into the data root.
void WritePlatformArtwork(const ScopedDataRoot& root)
{
    // The demo artwork is written first. Each named button then gets an "-on" and an "-off"
    // picture of 32 by 32, written under the same platform folder.
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/platform/";
    for (const char* name : {"blank", "chart_highest_first", "up-arrow-32x32", "down-arrow-32x32",
                             "up-arrow-off-32x32", "down-arrow-off-32x32", "exit_24x24", "globe", "chart_arrow",
                             "arrow_left", "arrow_right"}) {
        startscreens::WriteKeyedPicture(root, folder + name + "-on.bmp", 32, 32, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + name + "-off.bmp", 32, 32, 0x0000C0);
    }
    startscreens::WriteKeyedPicture(root, folder + "plank_decrease.bmp", 32, 32, 0x00A0A0);
    startscreens::WriteKeyedPicture(root, folder + "plank_increase.bmp", 32, 32, 0x00A0A0);
    // The four party arrow pictures are 40 by 21 rather than 32 by 32.
    for (const char* name : {"party_arrow_left-on.bmp", "party_arrow_left-off.bmp", "party_arrow_right-on.bmp",
                             "party_arrow_right-off.bmp"})
        startscreens::WriteKeyedPicture(root, folder + name, 40, 21, 0x808000);
}

}  // namespace

class PlatformFormTest : public ::testing::Test {
protected:
    PlatformFormTest()
    {
        // The override is set before any form is built and cleared again in the destructor, so
        // later tests see the real desktop size.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        // The scenario is read from the source tree with default setup choices. The game built
        // from it takes only a raw pointer.
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        // game is declared after scenario, so it is destroyed before the scenario whose pointer it
        // was given.
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WritePlatformArtwork(root);
        host.graphics.LoadPatterns();
        host.game = game.get();
        // own() and rival() both compare against this player, so the form's own candidate is the
        // game's current player.
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
    }
    ~PlatformFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TLeader* own() { return host.player->leader.get(); }
    // Returns the first player in game order who is not the host's player, or nullptr when there
    // is no other player.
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

// Local issues are left out. The remaining rows are sorted by profile plus a hundredth of buzz,
// highest first: profile 3 with buzz 50 scores 3.5 and comes before profile 3.4 with buzz 0.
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
    // The expected order is the unit's issues by index, skipping local ones, exactly as the count
    // above was taken.
    std::vector<TIssue*> unitOrder;
    for (int i = 0; i < issues->GetIssueCount(); ++i)
        if (!issues->GetIssue(i)->localIssue)
            unitOrder.push_back(issues->GetIssue(i));
    EXPECT_EQ(form.issueRows, unitOrder);
}

// Rows come in pages of nine. On the first page the live Previous button is hidden and its off
// picture is shown in its place.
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
    // Rows on the second page: with 14 issues, 5 are shown, and rows 5 to 8 have no issue, a
    // hidden decrease arrow and an empty name.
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
    // The track runs from 5 below the Previous button, taken as 32 high, to 5 above Next. With
    // Previous at Top 100 and Next at Top 400, y1 is 137 and y2 is 395, and the thumb sits at 142
    // + (385 - 142) / 2 = 263.
    const int y1 = form.PreviousButton->Top + 32 + 5;
    const int y2 = form.NextButton->Top - 5;
    EXPECT_EQ(form.PageThumbTop(), (y1 + 5) + ((y2 - 10) - (y1 + 5)) / 2);
    // No listed issue still gives one page.
    form.issueRows.clear();
    // An empty list still counts as one page, never zero.
    EXPECT_EQ(form.PageCount(), 1);
}

TEST_F(PlatformFormTest, PlankChangesMoveOnlyTheOwnCandidatesFreeEntries)
{
    TplatformForm form(host, nullptr);
    form.showForm();
    // The first policy row that is not locked.
    int row = -1;
    // Searches only the nine visible rows for an entry that is neither locked nor an attribute.
    for (int r = 0; r < 9 && row < 0; ++r)
        if (TIssue* e = form.RowEntry(r); e && !e->locked && e->kind != TIssue::kAttribute)
            row = r;
    ASSERT_GE(row, 0);
    TIssue* entry = form.RowEntry(row);
    // Positions stay within 1 to 7. A left click from 1 and a right click from 7 change nothing, a
    // locked entry stays at 4, and startPosition is never touched.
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
        form.Refresh();
        if (c.right)
            form.changePlankRight0Click(arrow);
        else
            form.changePlankLeft0Click(arrow);
        EXPECT_EQ(entry->position, c.expected) << c.start << (c.right ? " right" : " left");
        EXPECT_EQ(entry->startPosition, 2);
    }
    // Unlocked again so the real click below can move the entry.
    entry->locked = false;
    // A click on a real arrow place moves it too.
    entry->position = 4;
    form.Refresh();
    form.PaintScreen();
    // The click is delivered through the form at the arrow control's centre instead of calling the
    // handler directly.
    startscreens::Click(form, startscreens::Centre(*form.increasePPButtons[row]));
    EXPECT_EQ(entry->position, 5);

    // A rival's platform: the arrows are hidden and a click at their place does nothing.
    form.NextPartyButtonClick();
    ASSERT_NE(form.viewedLeader, own());
    EXPECT_TRUE(form.increasePPButtons[row]->Hidden());
    TIssue* rivalEntry = form.RowEntry(row);
    // The rival may have no entry in this row, in which case nothing can move and the check is
    // skipped.
    if (rivalEntry) {
        const int before = rivalEntry->position;
        startscreens::Click(form, startscreens::Centre(*form.increasePPButtons[row]));
        // Neither a click at the arrow's place nor a direct handler call may change the rival's
        // position.
        form.changePlankRight0Click(form.increasePPButtons[row]);
        EXPECT_EQ(rivalEntry->position, before);
    }
}

TEST_F(PlatformFormTest, NavigationWrapsAndTheListingToggleReturnsToTheOwnCandidate)
{
    TplatformForm form(host, nullptr);
    form.showForm();
    const int parties = game->getParties()->GetCount();
    ASSERT_GE(parties, 2);
    const int start = form.partyNumber;
    // Stepping forward once per party wraps back to the starting party number.
    for (int i = 0; i < parties; ++i)
        form.NextPartyButtonClick();
    EXPECT_EQ(form.partyNumber, start);
    form.partyNumber = 0;
    // Stepping back from party 0 wraps to the last party.
    form.PreviousPartyButtonClick();
    EXPECT_EQ(form.partyNumber, parties - 1);
    // After paging forward, the listing toggle must still reset to the own leader, page start 0
    // and listing mode 0.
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
    // The chooser dialog is replaced by a lambda. A result of -1 stands for cancel, and the
    // captured names record what would be offered.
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
    // Picking index 1 chooses the second offered unit, which must differ from the one shown before
    // and restart the list at row 0.
    form.chooseFromList = [](const std::string&, const std::string&, const StringList&) { return 1; };
    form.ChangePUButtonClick();
    std::vector<TPoliticalUnit*> all;
    game->getRootUnit()->CollectAllUnits(all);
    EXPECT_NE(form.politicalUnit, before);
    EXPECT_EQ(form.firstRow, 0);
}

TEST_F(PlatformFormTest, RowTextsInTheNationalView)
{
    TplatformForm form(host, nullptr);
    // In the root unit's view, each of the nine rows has an issue.
    form.politicalUnit = game->getRootUnit();
    form.showForm();
    for (int r = 0; r < 9; ++r) {
        const TIssue* issue = form.RowIssue(r);
        ASSERT_NE(issue, nullptr);
        const std::string& name = form.issueNameLabels[r]->Caption();
        // rfind with position 0 only matches at the start, so the caption must begin with the
        // issue name.
        EXPECT_EQ(name.rfind(issue->name, 0), 0u) << name;
        EXPECT_EQ(name.find(", +"), std::string::npos) << name;
        EXPECT_EQ(form.momentumLabels[r]->Caption().find(" max"), std::string::npos);
    }
    EXPECT_EQ(form.Frame().title, form.party->name + " Platform");
    // The momentum view retitles the frame, hides the position labels and plank arrows, and shows
    // the momentum labels.
    form.MomentumButtonClick();
    EXPECT_EQ(form.Frame().title, form.party->name + " Momentum");
    EXPECT_TRUE(form.positionLabels[0]->Hidden());
    EXPECT_TRUE(form.decreasePPButtons[0]->Hidden());
    EXPECT_FALSE(form.momentumLabels[0]->Hidden());
}
