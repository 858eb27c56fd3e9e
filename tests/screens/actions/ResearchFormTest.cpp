/*
 * Tests of the research screen: each test loads the tessarine scenario into a game, opens the form
 * on a unit through openForm, scripts the list-chooser answers and yes/no prompts, then clicks
 * buttons and checks HQ command points, research records, captions and the prompt log. Every list
 * the form asks for is appended to `choices`, and its answer is popped from `answers`, giving -1
 * (Cancel) once the queue is empty. The desktop size override is set in the constructor and
 * cleared in the destructor, so each test sees a 1024x768 desktop.
 */
#include <gtest/gtest.h>

#include <deque>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/actions/ResearchForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

// One list choice as the screen asked for it.
struct Choice {
    std::string title;
    StringList items;
    // Records whether the form offered Cancel; the insight list test expects it to be false.
    bool allowCancel = true;
};

// The research screen's pictures in the data root.
void WriteResearchArtwork(const ScopedDataRoot& root)
{
    // Each research icon gets an on and an off bitmap in different colours. The command point
    // picture gets its own colour, which the first test reads back from the back buffer to prove
    // the picture was drawn.
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/research/";
    for (const char* name : {"chemistry_tube", "leak", "lightbulb_lit", "exit_24x24", "globe"}) {
        startscreens::WriteKeyedPicture(root, folder + name + "-on.bmp", 32, 32, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + name + "-off.bmp", 32, 32, 0x0000C0);
    }
    startscreens::WriteKeyedPicture(root, folder + "command_points.bmp", 32, 32, 0x00A0A0);
}

// Uses the description's name when there is one and it is non-empty, otherwise the unit's own
// name; the unit list tests compare chooser items against this.
std::string nameOf(const TPoliticalUnit* unit)
{
    return unit->GetDescription() && !unit->GetDescription()->name.empty() ? unit->GetDescription()->name : unit->name;
}

}  // namespace

class ResearchFormTest : public ::testing::Test {
protected:
    // Every test starts with 50 command points free. `seat` is the root's first fundamental unit,
    // which most tests research in.
    ResearchFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteResearchArtwork(root);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        hq()->total = 50;
        hq()->used = 0;
        seat = game->getRootUnit()->GetFundamentalUnit(0);
    }
    ~ResearchFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    HQ* hq() { return host.player->GetHQ(); }
    TResearch* research() { return host.player->GetResearch(); }
    // Returns the first player other than the current one, or nullptr in a one-player game.
    TPlayer* rival()
    {
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                return game->getPlayer(i);
        return nullptr;
    }
    // Gives the rival's position among the players other than the current one, which is the answer
    // the opponent chooser expects. For example, with players [current, A, B] the rival is A: at
    // i=0 the index stays 0 because that player is the current one, and at i=1 the loop returns 0.
    // Returns -1 if there is no rival.
    int rivalIndexAmongOpponents()
    {
        int index = 0;
        for (int i = 0; i < game->getPlayerCount(); ++i) {
            if (game->getPlayer(i) == rival())
                return index;
            if (game->getPlayer(i) != host.player)
                ++index;
        }
        return -1;
    }
    // Looks the party up on the unit's election ballot by party id. Returns nullptr when the unit
    // has no election or no ballot.
    TPartyOnBallot* ballotEntry(TPlayer* player, TPoliticalUnit* unit)
    {
        TElectionEvent* election = unit->GetElectionEventForParty(nullptr);
        return election && election->ballot ? election->ballot->GetPartyOnBallot(player->leader->party->id) : nullptr;
    }
    // Uses the same filter as the scandal chooser: the issue must allow scandals and must not be
    // local. Returns nullptr if no issue qualifies.
    TIssue* scandalIssue()
    {
        for (int i = 0; i < game->getIssueCount(); ++i)
            if (game->getIssue(i)->scandalsApply && !game->getIssue(i)->localIssue)
                return game->getIssue(i);
        return nullptr;
    }

    // The screen on a unit, its choices answered from `answers` (then Cancel) and recorded.
    std::unique_ptr<TresearchForm> openForm(TPoliticalUnit* unit)
    {
        // The unit, prompts and chooser hook are set before showForm, so the first render already
        // uses them.
        auto form = std::make_unique<TresearchForm>(host, nullptr);
        form->viewedUnit = unit;
        form->prompts = prompts.Prompts();
        form->chooseFromList = [this](const std::string& title, const std::string&, const StringList& items,
                                      bool allowCancel) {
            choices.push_back({title, items, allowCancel});
            // The deque is read when the form calls the hook, not when the form is opened, so
            // tests may fill `answers` after openForm.
            if (answers.empty())
                return -1;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        form->showForm();
        return form;
    }

    ScopedRecordingSound sound;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
    // Accumulates across clicks until a test clears it, so tests index into it by the order in
    // which the choosers opened.
    std::vector<Choice> choices;
    std::deque<int> answers;
    TPoliticalUnit* seat = nullptr;
};

// Answers {0, 0} pick Insight and then the first issue. Starting costs 1 CP a day for each day of
// the turn, so used becomes 7 and then 1. A second click asks to stop; with Yes it refunds the
// points and marks the existing record stopped without adding a new one.
TEST_F(ResearchFormTest, BeginSpendsAndStopRefundsTheRateTimesTheDaysPerTurn)
{
    for (const int days : {7, 1}) {
        SCOPED_TRACE(days);
        game->daysPerTurn = days;
        hq()->used = 0;
        auto form = openForm(seat);
        // Needed again on every pass, because the previous pass left the queue empty.
        answers = {0, 0};
        form->beginResearchButtonClick();
        EXPECT_EQ(hq()->used, days);
        ASSERT_TRUE(research()->IsResearching(seat));
        EXPECT_EQ(form->chanceResearchLabel->Caption(), "1% chance of completion");
        EXPECT_EQ(form->CPLabel->Caption(), "1 CP/Day");
        EXPECT_EQ(form->researchLabel->Caption(), "Researching ... Insight");
        EXPECT_FALSE(form->cpImage->Hidden());
        // The Command Point picture shows inside the research pane.
        EXPECT_EQ(form->backBuffer.Pixel(form->cpImage->Left + 16, form->cpImage->Top + 16), 0x00A0A0u);

        // Under way: Yes stops it and refunds, and no chooser opens; nothing new starts.
        const int records = research()->getCount();
        choices.clear();
        prompts.answer = true;
        form->beginResearchButtonClick();
        EXPECT_EQ(hq()->used, 0);
        EXPECT_FALSE(research()->IsResearching(seat));
        EXPECT_EQ(research()->getCount(), records);
        EXPECT_EQ(research()->GetAt(records - 1)->state, TBreakthrough::kStopped);
        EXPECT_TRUE(choices.empty());
        EXPECT_EQ(prompts.log.back(),
                  "ask: Are you sure you want to stop this research and start researching something else?");
        EXPECT_TRUE(form->cpImage->Hidden());
        EXPECT_EQ(form->chanceResearchLabel->Caption(), "");
    }
}

// Raising used to total before stopping shows the refund only subtracts what was spent. used ends
// at total - spent, not at zero, and no second record appears.
TEST_F(ResearchFormTest, UnderWayNoChangesNothingAndYesRefundsWithoutFreePoints)
{
    auto form = openForm(seat);
    answers = {0, 0};
    form->beginResearchButtonClick();
    const int spent = hq()->used;
    hq()->used = hq()->total;

    prompts.answer = false;
    form->beginResearchButtonClick();
    EXPECT_TRUE(research()->IsResearching(seat));
    EXPECT_EQ(hq()->used, hq()->total);

    prompts.answer = true;
    form->beginResearchButtonClick();
    EXPECT_FALSE(research()->IsResearching(seat));
    EXPECT_EQ(hq()->used, hq()->total - spent);
    EXPECT_EQ(research()->getCount(), 1);
}

// With no points left, the message appears before any chooser opens.
TEST_F(ResearchFormTest, ThePointCheckComesFirstAndACancelAnywhereCostsNothing)
{
    hq()->used = hq()->total;
    auto form = openForm(seat);
    form->beginResearchButtonClick();
    EXPECT_EQ(prompts.log, StringList{"show: Not enough CPs to do research."});
    EXPECT_TRUE(choices.empty());

    hq()->used = 0;
    const std::vector<std::deque<int>> cancels = {
        {-1}, {0, -1}, {1, -1}, {1, rivalIndexAmongOpponents(), -1}};
    for (const auto& script : cancels) {
        answers = script;
        choices.clear();
        prompts.log.clear();
        form->beginResearchButtonClick();
        EXPECT_EQ(choices.size(), script.size());
        EXPECT_EQ(hq()->used, 0);
        EXPECT_EQ(research()->getCount(), 0);
        EXPECT_TRUE(prompts.log.empty());
    }
}

// Answers pick Scandal, then the rival, then the first scandal issue. The opponent list has one
// entry for each player other than the current one.
TEST_F(ResearchFormTest, ChoosersListTheRightIssuesAndOpponents)
{
    auto form = openForm(seat);
    answers = {1, rivalIndexAmongOpponents(), 0};
    form->beginResearchButtonClick();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].title, "Select Research");
    EXPECT_EQ(choices[0].items, (StringList{"Insight (gives extra Power on Ad)",
                                            "Scandal (creates negative local or national News Story)"}));
    EXPECT_EQ(choices[1].title, "Pick an Opponent");
    EXPECT_EQ(static_cast<int>(choices[1].items.size()), game->getPlayerCount() - 1);
    EXPECT_EQ(choices[1].items[static_cast<size_t>(rivalIndexAmongOpponents())], rival()->leader->party->nameNoun);
    StringList scandalIssues;
    for (int i = 0; i < game->getIssueCount(); ++i)
        if (game->getIssue(i)->scandalsApply && !game->getIssue(i)->localIssue)
            scandalIssues.push_back(game->getIssue(i)->name);
    EXPECT_EQ(choices[2].title, "Pick an Issue to look for a Scandal");
    EXPECT_EQ(choices[2].items, scandalIssues);
    ASSERT_TRUE(research()->IsResearching(seat));
    const TBreakthrough* record = research()->findBreakthroughBeingResearched(seat);
    EXPECT_EQ(record->kind, TBreakthrough::kScandal);
    EXPECT_EQ(record->target, rival());
    EXPECT_EQ(form->researchLabel->Caption(), "Researching ... Scandal");
    EXPECT_EQ(form->issueWhoResearchingLabel->Caption(),
              scandalIssues.front() + " / " + rival()->leader->party->nameNoun);

    // The insight chooser leaves out the local issues.
    choices.clear();
    // Opened on the root and cancelled after the issue list, so only the insight issue filter is
    // checked.
    auto other = openForm(game->getRootUnit());
    answers = {0, -1};
    other->beginResearchButtonClick();
    StringList insightIssues;
    for (int i = 0; i < game->getIssueCount(); ++i)
        if (!game->getIssue(i)->localIssue)
            insightIssues.push_back(game->getIssue(i)->name);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].items, insightIssues);
}

// Research is tracked per unit: after switching units and refreshing, the label is empty and a
// second research can start while the first continues.
TEST_F(ResearchFormTest, ResearchInOneUnitDoesNotBlockAnother)
{
    auto form = openForm(seat);
    answers = {0, 0};
    form->beginResearchButtonClick();
    ASSERT_TRUE(research()->IsResearching(seat));

    form->viewedUnit = game->getRootUnit();
    form->Refresh();
    EXPECT_EQ(form->researchLabel->Caption(), "");
    answers = {0, 0};
    form->beginResearchButtonClick();
    EXPECT_TRUE(research()->IsResearching(game->getRootUnit()));
    EXPECT_TRUE(research()->IsResearching(seat));
    EXPECT_EQ(research()->getCount(), 2);
}

// With the rival's seat entry not running, the refusal comes right after the opponent chooser:
// only two choosers open, even though a third answer is queued, and nothing is spent or recorded.
TEST_F(ResearchFormTest, AnOpponentWithoutALocalCandidateIsRefused)
{
    ballotEntry(rival(), seat)->running = false;
    auto form = openForm(seat);
    answers = {1, rivalIndexAmongOpponents(), 0};
    form->beginResearchButtonClick();
    EXPECT_EQ(prompts.log, StringList{"show: The " + rival()->leader->party->nameNoun +
                                      " do not have a local candidate to research a scandal on! Pick another "
                                      "district or party."});
    EXPECT_EQ(choices.size(), 2u);
    EXPECT_EQ(hq()->used, 0);
    EXPECT_EQ(research()->getCount(), 0);

    // The nation's ballot fields every party: national scandal research goes ahead.
    auto national = openForm(game->getRootUnit());
    answers = {1, rivalIndexAmongOpponents(), 0};
    national->beginResearchButtonClick();
    EXPECT_TRUE(research()->IsResearching(game->getRootUnit()));
    EXPECT_EQ(hq()->used, game->getDaysPerTurn());
}

// Record 0 is the insight and records 1 to 4 are scandals. Rows 0 to 2 show the first three
// scandals, so row n is record n+1, and the fourth scandal has no row.
TEST_F(ResearchFormTest, ScandalRowsShowTheFirstThreeAndLeakTheRowsRecord)
{
    TIssue* issue = scandalIssue();
    ASSERT_NE(issue, nullptr);
    // An insight first, so rows and list places differ.
    research()->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seat);
    for (int i = 0; i < 4; ++i)
        research()->AddCompleted(issue, rival(), TBreakthrough::kScandal, seat);
    auto form = openForm(seat);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(form->scandalReleaseLabels[n]->Caption(), "Not used");
        EXPECT_FALSE(form->leakButtons[n]->Hidden());
        EXPECT_EQ(form->scandalDamageLabels[n]->Caption().rfind("Damage: ", 0), 0u);
    }
    EXPECT_EQ(form->NoScandalsLabel->Caption(), "");
    EXPECT_EQ(form->InsightsLabel->Caption(), "1 Insights.");

    // Row 1 leaks record 2 only, leaves the other records available, hides that row's button and
    // costs no points.
    form->leakButton1Click();
    EXPECT_EQ(research()->GetAt(2)->use, TBreakthrough::kUsed);
    for (int i : {1, 3, 4})
        EXPECT_EQ(research()->GetAt(i)->use, TBreakthrough::kAvailable);
    EXPECT_EQ(form->scandalReleaseLabels[1]->Caption(), "Leaking");
    EXPECT_TRUE(form->leakButtons[1]->Hidden());
    EXPECT_FALSE(form->leakButtons[0]->Hidden());
    EXPECT_EQ(hq()->used, 0);

    // A pact with the target refuses the leak and keeps the record's use.
    host.player->leader->relations->StartPactTimer(rival()->leader.get());
    form->leakButton0Click();
    EXPECT_EQ(research()->GetAt(1)->use, TBreakthrough::kAvailable);
    EXPECT_EQ(prompts.log.back(), "show: You are in a Non-Aggression Pact with " + rival()->leader->lastName +
                                      ". Please select a different scandal to release.");
}

// With no records, the scandal pane shows its message, all leak buttons are hidden, and the
// insight list shows a placeholder that cannot be cancelled.
TEST_F(ResearchFormTest, EmptyPanesAndTheInsightList)
{
    auto form = openForm(seat);
    EXPECT_EQ(form->NoScandalsLabel->Caption(), "No scandals researched yet.");
    EXPECT_EQ(form->InsightsLabel->Caption(), "0 Insights.");
    for (Control* leak : form->leakButtons)
        EXPECT_TRUE(leak->Hidden());
    EXPECT_TRUE(form->cpImage->Hidden());

    form->InsightsButtonClick();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].title, "Insights Available");
    EXPECT_EQ(choices[0].items, StringList{"None. Research an Insight first."});
    EXPECT_FALSE(choices[0].allowCancel);

    TIssue* issue = game->getIssue(0);
    // One insight is in the seat and one in the root; the seat's list shows only its own.
    research()->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seat);
    research()->AddCompleted(issue, nullptr, TBreakthrough::kInsight, game->getRootUnit());
    form->InsightsButtonClick();
    EXPECT_EQ(choices[1].items, StringList{"Insight on " + issue->name});

    // The change-research chooser opens because records now exist; the empty queue cancels it.
    form->ChangeBreakthroughsButtonClick();
    EXPECT_EQ(choices.size(), 3u);
}

// The unit list holds the root plus each seat whose election is not off-year.
TEST_F(ResearchFormTest, UnitListsLeaveOutOffYearSeatsAndRepeatUnitsPerRecord)
{
    TPoliticalUnit* root = game->getRootUnit();
    // Seats 0 to 2 hold elections this time; seat 1 is made an off-year seat.
    for (int i = 0; i < 3; ++i)
        root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr)->offYear = false;
    TPoliticalUnit* offYear = root->GetFundamentalUnit(1);
    offYear->GetElectionEventForParty(nullptr)->offYear = true;
    auto form = openForm(root);

    form->ChangeBreakthroughsButtonClick();
    EXPECT_EQ(prompts.log, StringList{"show: No research yet. Create an Insight or Scandal first."});
    EXPECT_TRUE(choices.empty());

    // Answer 2 picks the seat at fundamental index 2: item 0 is the root, item 1 is seat 0, and
    // seat 1 is left out.
    answers = {2};
    form->ChangePUButtonClick();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].title, "List of Political Units");
    EXPECT_EQ(choices[0].items.front(), nameOf(root));
    int running = 0;
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        running += root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr)->offYear ? 0 : 1;
    EXPECT_EQ(static_cast<int>(choices[0].items.size()), 1 + running);
    EXPECT_EQ(std::count(choices[0].items.begin(), choices[0].items.end(), nameOf(offYear)), 0);
    EXPECT_EQ(form->viewedUnit, root->GetFundamentalUnit(2));

    // The seat gets a completed insight and a stopped one, and the root gets one completed
    // insight. The record list has one item per record, so the seat appears twice. Answer 2 picks
    // the root's record, which moves the form to the root and shows its single insight.
    TIssue* issue = game->getIssue(0);
    research()->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seat);
    research()->StartResearch(issue, nullptr, TBreakthrough::kInsight, seat);
    research()->StopResearch(seat);
    research()->AddCompleted(issue, nullptr, TBreakthrough::kInsight, root);
    answers = {2};
    form->ChangeBreakthroughsButtonClick();
    EXPECT_EQ(choices[1].items, (StringList{nameOf(seat), nameOf(seat), nameOf(root)}));
    EXPECT_EQ(form->viewedUnit, root);
    EXPECT_EQ(form->InsightsLabel->Caption(), "1 Insights.");
}
