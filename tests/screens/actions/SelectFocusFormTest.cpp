/*
 * Exercises the focus chooser form, which picks an issue and a target player, against a loaded
 * scenario. The fixture loads a scenario, builds the game from it, points the campaign host at
 * that game and its current player, and writes the button and background pictures the form draws.
 * open() then builds a fresh form, hands it the scripted prompts, sets its issue and target, and
 * shows it. Tests drive the form through its click handlers or synthetic mouse events. They read
 * back its chosen issue and target, its labels' captions and visibility, and the prompts log.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/actions/SelectFocusForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "support/TestSupport.h"
#include "xml/ScenarioData.h"

namespace {

// Sends one synthetic left-button mouse event straight to the widget. A move carries no button and
// a release reports no buttons still held, so a press followed by a release at the same point
// reads as one click. The global position is mapped from the widget, so coordinate lookups agree
// with the local point.
void Mouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Every element of the issue in the document is followed by copies for the new ids (an issue's
// own record also takes a new name).
void DuplicateIssue(const std::filesystem::path& file, const std::string& id, const std::vector<std::string>& ids)
{
    std::ifstream in(file);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    in.close();
    const std::string open = "<issue id=\"" + id + "\">";
    // Each match is the opening tag of one block, which runs to the first </issue> after it; that
    // closing tag must exist. For id "cnl" and ids {"cnx", "cny"}, a cnl block is followed by a
    // cnx copy and then a cny copy.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find("</issue>", at) + std::string("</issue>").size();
        const std::string block = text.substr(at, end - at);
        std::string copies;
        for (const std::string& other : ids) {
            std::string copy = block;
            // The first occurrence of the id in a copy is the one in its opening tag, since the
            // block starts there.
            copy.replace(copy.find(id), id.size(), other);
            // A name is only renamed when it comes before <positions>, or when there is no
            // <positions>, so later names stay as they are. For example, <name>X</name> becomes
            // <name>X cnx</name>.
            if (const std::size_t name = copy.find("<name>"); name != std::string::npos && name < copy.find("<positions>"))
                copy.insert(copy.find("</name>"), " " + other);
            copies += copy;
        }
        text.insert(end, copies);
        // Resuming after the copies keeps the loop from rescanning what it just inserted.
        at = end + copies.size();
    }
    std::ofstream(file) << text;
}

}  // namespace

class SelectFocusFormTest : public ::testing::Test {
protected:
    SelectFocusFormTest()
    {
        // A fixed desktop size keeps the form's layout, and so the control positions the tests
        // click, the same on every machine; the destructor clears it again.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        load(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine");
        WriteDemoArtwork(root.Path());
        const std::string folder = "graphics/general/english/select-focus/";
        for (const char* name : {"ok", "cancel", "up-arrow", "down-arrow"}) {
            // Each button gets an on and an off picture of 110 by 23 pixels in distinct colours.
            startscreens::WriteKeyedPicture(root, folder + name + std::string("-on.bmp"), 110, 23, 0x00C000);
            startscreens::WriteKeyedPicture(root, folder + name + std::string("-off.bmp"), 110, 23, 0x0000C0);
        }
        root.WritePicture(folder + "issues.bmp", 350, 288, 0x300000);
        root.WritePicture(folder + "players.bmp", 228, 64, 0x300000);
        host.graphics.LoadPatterns();
        host.soundOn = false;
    }
    ~SelectFocusFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    void load(const std::string& folder, const std::string& name)
    {
        // The form is dropped before the game, and the game before the scenario is replaced. The
        // form is built on the host, which points at the game, and the game is built on the
        // scenario's data.
        chooser.reset();
        game.reset();
        scenario = LoadScenarioForNewGame(folder, name, GameSetupChoices{});
        game = std::make_unique<TGameXml>(scenario.get(), false);
        host.game = game.get();
        // The host's player is the game's current player, so the tests act as that player.
        host.player = game->getCurrentPlayer();
    }

    // First player other than the host's, or nullptr when the game has only that one.
    TPlayer* rival()
    {
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                return game->getPlayer(i);
        return nullptr;
    }
    // The candidate row showing the player's candidate, -1 when none does.
    int rowOf(const TPlayer* player)
    {
        // Rows match by the leader's last name on a visible label only, so a hidden row with a
        // leftover caption is never reported.
        for (int j = 0; j < TselectFocusForm::CandidateRows; ++j)
            if (!chooser->playerLabels[j]->Hidden() && chooser->playerLabels[j]->Caption() == player->leader->lastName)
                return j;
        return -1;
    }

    void open(TIssue* issue, TPlayer* target)
    {
        chooser = std::make_unique<TselectFocusForm>(host, nullptr);
        // Prompts are set before the focus context and the showing, so any message the form raises
        // lands in the scripted log.
        chooser->prompts = prompts.Prompts();
        chooser->SetFocusContext(issue, target, "Select Theme Focus");
        chooser->showForm();
    }

    // Members are destroyed in reverse order: the form first, the host and data root later, and
    // the scenario last, after the game built on it.
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
    std::unique_ptr<TselectFocusForm> chooser;
};

TEST_F(SelectFocusFormTest, APactPartnerIsRefusedAndTheOwnCandidateReadsWithoutAttacking)
{
    // The current player's first theme slot issue is the focus, with the player as its own target.
    TIssue* issue = host.player->GetTheme()->GetSlotIssue(0);
    TPlayer* partner = rival();
    // A running pact timer with the partner is what makes the form refuse that row.
    host.player->leader->relations->StartPactTimer(partner->leader.get());
    open(issue, host.player);
    EXPECT_EQ(chooser->Frame().title, "Select Theme Focus");
    EXPECT_EQ(chooser->whatWhoFocusLabel->Caption(), issue->name + " / " + host.player->leader->lastName);
    const int row = rowOf(partner);
    ASSERT_GE(row, 0);
    chooser->player0LabelClick(chooser->playerLabels[row]);
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: You are in a Non-Aggression Pact with " +
                                                    partner->leader->lastName +
                                                    ". Please select a different player to attack."});
    // The refused click leaves the target on the player given to SetFocusContext.
    EXPECT_EQ(chooser->chosenTarget, host.player);

    // Another rival is taken; the own candidate gives the summary without "Attacking ".
    TPlayer* other = nullptr;
    // This takes the last rival, other than the partner, whose candidate has a visible row.
    for (int i = 0; i < game->getPlayerCount(); ++i)
        if (game->getPlayer(i) != host.player && game->getPlayer(i) != partner && rowOf(game->getPlayer(i)) >= 0)
            other = game->getPlayer(i);
    ASSERT_NE(other, nullptr);
    chooser->player0LabelClick(chooser->playerLabels[rowOf(other)]);
    EXPECT_EQ(chooser->chosenTarget, other);
    EXPECT_EQ(chooser->whatWhoFocusLabel->Caption(), issue->name + " / Attacking " + other->leader->lastName);
    chooser->player0LabelClick(chooser->playerLabels[rowOf(host.player)]);
    EXPECT_EQ(chooser->chosenTarget, host.player);
    EXPECT_EQ(chooser->whatWhoFocusLabel->Caption(), issue->name + " / " + host.player->leader->lastName);
}

TEST_F(SelectFocusFormTest, IssueRowsMarkTheThemeAndTakeClicksByStrictBounds)
{
    Theme* theme = host.player->GetTheme();
    open(theme->GetSlotIssue(0), host.player);
    const TIssue* inTheme = theme->GetSlotIssue(1);
    // Issue labels are indexed by the issue's game index, and a theme issue other than the focused
    // one carries the suffix.
    EXPECT_EQ(chooser->issueLabels[inTheme->index]->Caption(), inTheme->name + " - In Theme");
    // A click inside row 3 chooses the game's issue 3; one on the row's top edge chooses nothing.
    const Control& shape = *chooser->issueShapes[3];
    // A click on the row's top edge itself falls outside, so the issue set by SetFocusContext
    // stays chosen.
    Mouse(*chooser, QEvent::MouseButtonPress, {shape.Left + 20, shape.Top});
    Mouse(*chooser, QEvent::MouseButtonRelease, {shape.Left + 20, shape.Top});
    EXPECT_EQ(chooser->chosenIssue, theme->GetSlotIssue(0));
    Mouse(*chooser, QEvent::MouseButtonPress, {shape.Left + 20, shape.Top + 5});
    Mouse(*chooser, QEvent::MouseButtonRelease, {shape.Left + 20, shape.Top + 5});
    EXPECT_EQ(chooser->chosenIssue, game->getIssue(3));
    // Hovering shows the row's highlight and leaving hides it.
    Mouse(*chooser, QEvent::MouseMove, {shape.Left + 20, shape.Top + 5});
    EXPECT_FALSE(chooser->issueShapes[3]->Hidden());
    // The point (5,5) lies outside every row, so the move counts as leaving row 3.
    Mouse(*chooser, QEvent::MouseMove, {5, 5});
    EXPECT_TRUE(chooser->issueShapes[3]->Hidden());
}

TEST_F(SelectFocusFormTest, OkAndCancelEndWithOneAndMinusOne)
{
    open(host.player->GetTheme()->GetSlotIssue(0), host.player);
    // Ok sets a modal result of 1 and Cancel sets -1; each call replaces the previous result.
    chooser->okButtonClick();
    EXPECT_EQ(chooser->modalResult(), 1);
    chooser->cancelButtonClick();
    EXPECT_EQ(chooser->modalResult(), -1);
}

TEST_F(SelectFocusFormTest, ThePrimariesListTheShownPartysCandidatesAndStepFromTheTargetsParty)
{
    // With primaries on, the list shows one party's candidates, starting with the target's party.
    game->switches.primaries = true;
    TPlayer* target = rival();
    TParty* party = target->leader->party;
    open(nullptr, target);
    EXPECT_EQ(chooser->shownParty, party);
    std::vector<TLeader*> expected;
    // Candidates are the party's leaders that have an owning player who has not withdrawn, kept in
    // the party's order.
    for (TLeader* leader : party->leaders)
        if (leader->owner && !leader->owner->withdrawn)
            expected.push_back(leader);
    EXPECT_EQ(chooser->candidates, expected);
    const int index = chooser->partyIndex;
    EXPECT_EQ(game->getParties()->GetParty(index), party);
    // The paging buttons are checked after a paint: previous is hidden at the first party and next
    // at the last.
    chooser->PaintScreen();
    EXPECT_FALSE(chooser->partyImage->Hidden());
    EXPECT_EQ(chooser->previousPartyButton->Hidden(), index == 0);
    EXPECT_EQ(chooser->nextPartyButton->Hidden(), index == game->getParties()->GetCount() - 1);
    // Stepping forward is only possible when the target's party is not the last one.
    if (index + 1 < game->getParties()->GetCount()) {
        chooser->nextPartyButtonClick();
        EXPECT_EQ(chooser->shownParty, game->getParties()->GetParty(index + 1));
        EXPECT_EQ(chooser->candidateOffset, 0);
        EXPECT_EQ(chooser->chosenTarget, target);  // unchanged until a row is clicked
    }
    // A withdrawn player's candidate leaves the list.
    target->withdrawn = true;
    // Stepping back rebuilds the list, which now leaves out the withdrawn player's leader.
    chooser->previousPartyButtonClick();
    for (TLeader* leader : chooser->candidates)
        EXPECT_NE(leader->owner, target);
}

TEST_F(SelectFocusFormTest, OutsideThePrimariesEveryPlayerIsListedFourToAPage)
{
    open(nullptr, host.player);
    // Without primaries each player has a candidate, shown four rows per page starting from the
    // first player.
    ASSERT_EQ(static_cast<int>(chooser->candidates.size()), game->getPlayerCount());
    chooser->PaintScreen();
    EXPECT_TRUE(chooser->upButton->Hidden());
    EXPECT_EQ(chooser->downButton->Hidden(), game->getPlayerCount() <= 4);
    EXPECT_TRUE(chooser->partyImage->Hidden());
    // A second page exists only with more than four players. Its first row shows player 4, and row
    // 3 stays empty unless there are at least eight players.
    if (game->getPlayerCount() > 4) {
        chooser->downButtonClick();
        EXPECT_FALSE(chooser->upButton->Hidden());
        EXPECT_EQ(chooser->playerLabels[0]->Caption(), game->getPlayer(4)->leader->lastName);
        EXPECT_TRUE(chooser->playerLabels[3]->Hidden() || game->getPlayerCount() >= 8);
        // A click on a hidden row's panel is swallowed.
        const Control& shape = *chooser->playerShapes[3];
        TPlayer* before = chooser->chosenTarget;
        Mouse(*chooser, QEvent::MouseButtonPress, {shape.Left + 10, shape.Top + 5});
        Mouse(*chooser, QEvent::MouseButtonRelease, {shape.Left + 10, shape.Top + 5});
        EXPECT_EQ(chooser->chosenTarget, before);
    }
}

TEST_F(SelectFocusFormTest, FewerIssuesLeaveEmptyRowsAndMoreShowTheFirstEighteen)
{
    // The test scenario with five issues.
    load(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini", "mini");
    // Rows from count up to IssueRows have no issue: their labels are blank and their buttons
    // hidden.
    const int count = game->getIssueCount();
    ASSERT_LT(count, TselectFocusForm::IssueRows);
    open(nullptr, host.player);
    for (int i = count; i < TselectFocusForm::IssueRows; ++i) {
        EXPECT_EQ(chooser->issueLabels[i]->Caption(), "");
        EXPECT_TRUE(chooser->issueButtons[i]->Hidden());
    }
    // Clicking a blank row leaves the chosen issue at nullptr, as opened; clicking the last real
    // row chooses the game's last issue.
    chooser->attribute0LabelClick(chooser->issueLabels[count]);
    EXPECT_EQ(chooser->chosenIssue, nullptr);
    chooser->PaintScreen();
    chooser->attribute0LabelClick(chooser->issueLabels[count - 1]);
    EXPECT_EQ(chooser->chosenIssue, game->getIssue(count - 1));

    // The shipped scenario with two issues more than the rows.
    TempFolder folder;
    // The scenario is copied into a temporary folder, so duplicating issues never touches the
    // source files.
    const std::filesystem::path copy = std::filesystem::path(folder.Path()) / "tessarine";
    std::filesystem::copy(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", copy,
                          std::filesystem::copy_options::recursive);
    // The id is duplicated in all three files, so each of them also holds records for the two new
    // ids.
    for (const char* file : {"issues.xml", "political_units.xml", "parties.xml"})
        DuplicateIssue(copy / file, "cnl", {"cnx", "cny"});
    load(copy.string(), "tessarine");
    ASSERT_GT(game->getIssueCount(), TselectFocusForm::IssueRows);
    open(nullptr, host.player);
    // rfind at position 0 is a prefix test, since a label may carry the " - In Theme" suffix after
    // the name.
    for (int i = 0; i < TselectFocusForm::IssueRows; ++i)
        EXPECT_EQ(chooser->issueLabels[i]->Caption().rfind(game->getIssue(i)->name, 0), 0u);
}
