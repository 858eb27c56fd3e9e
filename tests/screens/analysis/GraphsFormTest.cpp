/*
 * Tests for the graphs screen, run against a host subclass that records each tracking-graph
 * request instead of drawing it. The fixture loads one of two scenarios: a stress scenario with
 * primaries on, or the tessarine scenario without them. It can also leave the game unstarted,
 * writes the screen's pictures into a scoped data root, and points the host at the game, the
 * current player and the root unit. Each test builds the form on that host and calls showForm. It
 * then drives button handlers and checks the recorded series, polls, unit, font and seats flag, or
 * the form's own lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"
#include "platform/ListBox.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/GraphsForm.h"
#include "screens/toolkit/Graphing.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

// Keeps what the main screen's tracking graph was asked to draw.
class GraphsHost : public CampaignTestHost {
public:
    // Assigns the background to the destination so the form's target still ends up with a picture
    // of the background's size. It then counts the call and keeps each argument the tests compare.
    // The graphing object and the int argument are ignored.
    void DrawTrackingPollGraph(platform::Bitmap& destination, const platform::Bitmap& background, TGraphing&,
                               const std::vector<TPollData*>& polls, TPoliticalUnit* unit,
                               const std::vector<TPlayer*>& players, int, const std::string& font,
                               bool seatsMode) override
    {
        destination.Assign(background);
        // The count lets a test tell a real draw from none at all, as in the test without a poll.
        ++graphsDrawn;
        lastPolls = polls;
        lastUnit = unit;
        lastSeries = players;
        lastFont = font;
        lastSeatsMode = seatsMode;
    }
    std::vector<TPollData*> lastPolls;
    TPoliticalUnit* lastUnit = nullptr;
    std::vector<TPlayer*> lastSeries;
    std::string lastFont;
    bool lastSeatsMode = false;
};

class GraphsFormTest : public ::testing::Test {
protected:
    // With primaries on, the stress scenario is used, otherwise tessarine. Passing started as
    // false skips startGame, which the no-poll test relies on to get an empty public poll list.
    // The desktop size is pinned to 1024x768 so the screen's layout is the same on every machine.
    void start(bool primaries, bool started = true)
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        choices.primariesOn = primaries;
        scenario = primaries ? LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress",
                                                      "stress", choices)
                             : LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine",
                                                      "tessarine", choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        if (started)
            game->startGame();
        WriteDemoArtwork(dataRoot.Path());
        const std::string folder = "graphics/general/english/graphs/";
        for (const char* name : {"all", "none", "toggle-primaries", "party-up", "party-down", "exit_24x24"})
            startscreens::WriteKeyedPicture(dataRoot, folder + name + ".bmp", 24, 16, 0x00C000);
        // The 404-pixel width of this background is what the no-poll test expects the form's
        // target to take.
        dataRoot.WritePicture(host.pictureFolder + "graph.bmp", 404, 300, 0x402020);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        // The root unit chosen here is the unit the first test expects each recorded draw to use.
        host.selectedUnit = game->getRootUnit();
    }
    // Clears the desktop override so later tests do not inherit the pinned size.
    ~GraphsFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TParty* ownParty() { return host.player->leader->party; }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot dataRoot;
    GraphsHost host;
};

}  // namespace

// General election: the primaries controls stay hidden, and the list holds the other parties. The
// first draw has every item selected. None leaves just the own line, and All brings every rival
// back.
TEST_F(GraphsFormTest, RivalsListedOwnLineAlwaysDrawn)
{
    start(false);
    TgraphsForm form(host, nullptr);
    form.showForm();
    EXPECT_TRUE(form.TogglePrimariesImage->Hidden());
    EXPECT_TRUE(form.partyImage->Hidden());
    EXPECT_TRUE(form.previousPartyImage->Hidden());
    // One item per other party's player, in player order.
    std::vector<std::string> names;
    for (int i = 0; i < game->getPlayerCount(); ++i)
        if (game->getPlayer(i)->leader->party != ownParty())
            names.push_back(game->getPlayer(i)->leader->party->name);
    EXPECT_EQ(form.PlayersListBox->Items(), names);
    // Shown with every item selected: the own line first, then every rival.
    ASSERT_GE(host.graphsDrawn, 1);
    ASSERT_EQ(host.lastSeries.size(), names.size() + 1);
    EXPECT_EQ(host.lastSeries[0], host.player);
    EXPECT_TRUE(host.lastSeatsMode);
    EXPECT_EQ(host.lastFont, "Arial");
    EXPECT_EQ(host.lastUnit, game->getRootUnit());
    EXPECT_EQ(host.lastPolls.size(), game->getPublicPolls().size());
    form.AddNoneButtonClick();
    EXPECT_EQ(host.lastSeries, std::vector<TPlayer*>{host.player});
    form.AddAllButtonClick();
    EXPECT_EQ(host.lastSeries.size(), names.size() + 1);

    // Rebuilding the list pre-selects only the top rival's party.
    form.RebuildPlayersList();
    // The top rival is taken from the latest public poll for the root unit, measured against the
    // own leader.
    const TLeader* rival = game->getPublicPolls().back()->GetTopRival(game->getRootUnit(), host.player->leader.get());
    ASSERT_NE(rival, nullptr);
    const std::vector<bool> selected = form.SelectedItems();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(selected[i], names[i] == rival->party->name) << names[i];
    form.PlayersListBoxClick();
    // Two lines: the own player's, then the rival's.
    ASSERT_EQ(host.lastSeries.size(), 2u);
    EXPECT_EQ(host.lastSeries[1]->leader->party, rival->party);
}

// An unstarted game has no public poll. No item is pre-selected, and a redraw never reaches the
// host. The form still holds a graph with no lines, and its target takes the background's
// 404-pixel width.
TEST_F(GraphsFormTest, WithoutAPollNoRivalAndOnlyTheAxes)
{
    start(false, false);
    ASSERT_TRUE(game->getPublicPolls().empty());
    TgraphsForm form(host, nullptr);
    form.showForm();
    form.RebuildPlayersList();
    for (bool on : form.SelectedItems())
        EXPECT_FALSE(on);
    form.RedrawGraphButtonClick();
    EXPECT_EQ(host.graphsDrawn, 0);
    ASSERT_NE(form.graph, nullptr);
    EXPECT_EQ(form.graph->LineCount(), 0);
    EXPECT_EQ(form.target.Width(), 404);
}

// Primaries scenario: the toggle is visible and switches from mode 0 to mode 1, showing the own
// party. The list then names the own party's other candidates as "first last".
TEST_F(GraphsFormTest, PrimariesPagingAndTheModeSwitch)
{
    start(true);
    TgraphsForm form(host, nullptr);
    form.showForm();
    EXPECT_FALSE(form.TogglePrimariesImage->Hidden());
    EXPECT_EQ(form.primariesMode, 0);
    form.TogglePrimariesButtonClick();
    EXPECT_EQ(form.primariesMode, 1);
    EXPECT_EQ(form.shownParty, ownParty());
    EXPECT_FALSE(form.partyImage->Hidden());
    // The own candidate is not listed; only the top rival stays selected after the switch.
    std::vector<std::string> names;
    for (const TLeader* candidate : ownParty()->leaders)
        if (candidate != host.player->leader.get())
            names.push_back(candidate->firstName + " " + candidate->lastName);
    EXPECT_EQ(form.PlayersListBox->Items(), names);
    const std::vector<bool> selected = form.SelectedItems();
    EXPECT_LE(std::count(selected.begin(), selected.end(), true), 1);
    // The pre-selection check only runs when the own party has a poll, and it uses that party's
    // latest one for the form's unit.
    if (ownParty()->GetPollCount() > 0) {
        const TLeader* rival = ownParty()->GetPoll(ownParty()->GetPollCount() - 1)->GetTopRival(
            form.unit, host.player->leader.get());
        for (std::size_t i = 0; i < form.itemCandidates.size(); ++i)
            EXPECT_EQ(selected[i], form.itemCandidates[i] == rival);
    }
    // The own candidate's line first, then the selected ones; every line counts regions.
    ASSERT_FALSE(form.seriesCandidates.empty());
    EXPECT_EQ(form.seriesCandidates[0], host.player->leader.get());
    // Summed over the own party's candidates, the regions led in any one poll can never exceed the
    // root unit's child count.
    const int regions = game->getRootUnit()->getChildCount();
    for (TPollData* poll : form.pollList) {
        int led = 0;
        for (const TLeader* candidate : ownParty()->leaders)
            led += form.CandidateRegionsLed(*poll, candidate);
        EXPECT_LE(led, regions);
    }
    // Paging: the arrows hide at the ends; another party lists its candidates, none pre-selected.
    const int parties = game->getParties()->GetCount();
    // Pages back to the first party, where only the previous arrow is hidden, then forward to the
    // last, where only the next arrow is hidden.
    while (form.shownParty->index > 0)
        form.previousPartyImageMouseUp();
    EXPECT_TRUE(form.previousPartyImage->Hidden());
    EXPECT_FALSE(form.nextPartyImage->Hidden());
    while (form.shownParty->index < parties - 1)
        form.nextPartyImageMouseUp();
    EXPECT_TRUE(form.nextPartyImage->Hidden());
    EXPECT_FALSE(form.previousPartyImage->Hidden());
    // Only checked when the last party is not the own party. There nothing is pre-selected, and
    // All draws one line per leader of that party, with no own line added.
    if (form.shownParty != ownParty()) {
        for (bool on : form.SelectedItems())
            EXPECT_FALSE(on);
        // Another party's race: its candidates' lines only.
        form.AddAllButtonClick();
        EXPECT_EQ(form.seriesCandidates.size(), form.shownParty->leaders.size());
    }
    // Back to the general election: parties again, the own party left out.
    form.TogglePrimariesButtonClick();
    EXPECT_EQ(form.primariesMode, 0);
    EXPECT_TRUE(form.partyImage->Hidden());
    EXPECT_EQ(form.itemCandidates.size(), 0u);
    for (TPlayer* player : form.itemPlayers)
        EXPECT_NE(player->leader->party, ownParty());
}
