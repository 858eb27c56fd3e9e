/*
 * Checks the constituency screen against a game loaded from the tessarine scenario. The fixture
 * starts a game, points a recording host at it and opens the form on the first seat of the first
 * region, with its prompts sent into the notes and questions lists. Each test sets ballot-entry
 * flags, HQ command points, leader funds or poll tables directly, then clicks buttons or calls
 * Redraw and reads back captions, hidden states, badges, back-buffer pixels, refunds and what the
 * graph was asked to draw. The host, HQ and entries are shared state, so within a test the order
 * of set-ups and clicks matters and many cases build on the one before. A separate test drives the
 * seat's other screens through a recording opener on a real main form, and a disabled test saves
 * pictures of the screen and the political spectrum.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/ConstituencyForm.h"
#include "screens/main/MainFormFixture.h"
#include "screens/analysis/PolSpectrumForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "util/Numbers.h"
#include "xml/ScenarioData.h"

namespace {

namespace fs = std::filesystem;

// Spliced into the expected polling texts just before each margin figure, so those expectations
// match the form's captions byte for byte.
const char* const kPlusMinus = "\xC2\xB1";

// Text is drawn smoothed: its colour shows within a small distance in every channel.
bool Near(TColor a, TColor b, int distance = 48)
{
    // Compares only the three low bytes (shifts 0, 8 and 16), one channel at a time; any higher
    // byte is ignored. For example 0xFF983C against 0xE0A050 differs by 20, 8 and 31, all within
    // 48, so they count as near.
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > distance)
            return false;
    // Reached only when no channel differed by more than the distance.
    return true;
}

// A host that keeps what the tracking graph was asked to draw.
class GraphRecordingHost : public CampaignTestHost {
public:
    // Runs the base drawing first, then overwrites the destination with the plain background, so
    // the form's graph bitmap holds exactly the background picture that TheBackBuffer compares
    // pixel for pixel.
    void DrawTrackingPollGraph(platform::Bitmap& destination, const platform::Bitmap& background, TGraphing& graph,
                               const std::vector<TPollData*>& polls, TPoliticalUnit* unit,
                               const std::vector<TPlayer*>& players, int fontSize, const std::string& fontName,
                               bool seatsMode) override
    {
        CampaignTestHost::DrawTrackingPollGraph(destination, background, graph, polls, unit, players, fontSize,
                                                fontName, seatsMode);
        destination.Assign(background);
        // Keeps the arguments of the latest call only; each redraw replaces them.
        graphPolls = polls;
        graphUnit = unit;
        graphPlayers = players;
        graphSeats = seatsMode;
        graphFont = fontName;
    }
    std::vector<TPollData*> graphPolls;
    TPoliticalUnit* graphUnit = nullptr;
    std::vector<TPlayer*> graphPlayers;
    // Starts true, so a test that reads false knows a draw really passed percent mode rather than
    // seeing an untouched default.
    bool graphSeats = true;
    std::string graphFont;
};

class ConstituencyFormTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the data root already exists when the graphics
    // folder is linked into it and the desktop size is fixed.
    ConstituencyFormTest()
    {
        // Pictures are looked up by paths under "graphics/", relative to the temporary data root;
        // the link makes the game's own graphics reachable there.
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", fs::path(root.Path()) / "graphics");
        // Fixed screen size for layout and pixel positions; the destructor clears it again so
        // other tests see the real desktop.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario =
            LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine", choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        // The game is started before the host takes its current player, since the player and its
        // HQ are read from the running game.
        game->startGame();
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        host.pictureFolder = "graphics/scenario-specific/default/";
        player = host.player;
        party = player->leader->party;
        // The seats of the first region, in their order.
        region = game->getRootUnit()->GetChild(0);
        for (int i = 0; i < region->getChildCount(); ++i)
            seats.push_back(region->GetChild(i));
        seat = seats.front();
        hq = player->GetHQ();
        // Ten command points, none used: free points are total minus used, so tests leave exactly
        // n free by setting used to total minus n.
        hq->total = 10;
        hq->used = 0;
    }
    ~ConstituencyFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // The ballot entry of party p in unit, reached through the unit's election event (asked for
    // with a null party) and its ballot.
    TPartyOnBallot* entryOf(const TParty* p, TPoliticalUnit* unit) const
    {
        return unit->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(p);
    }
    TPartyOnBallot* entry() const { return entryOf(party, seat); }

    // A shown screen on the seat; its notes are kept and its questions answered with `answer`.
    std::unique_ptr<TConstituencyForm> open()
    {
        auto form = std::make_unique<TConstituencyForm>(host, nullptr);
        form->unit = seat;
        form->parentUnit = region;
        form->openerUnitList = &seats;
        form->prompts.Show = [this](const std::string& text) { notes.push_back(text); };
        // Every question is recorded and answered with the fixture's answer flag, so a test sets
        // answer before the click it wants answered.
        form->prompts.Ask = [this](const std::string& text) {
            questions.push_back(text);
            return answer;
        };
        form->showForm();
        return form;
    }

    // The own poll's table for the seat: each party's committed voters and the undecided ones.
    void setShares(TPollData* poll, const std::vector<std::pair<TParty*, double>>& votes, double undecided)
    {
        TPercentages* table = poll->GetPercentages(seat);
        ASSERT_NE(table, nullptr);
        // Emptied first so rows from the scenario's own poll do not add to the total.
        table->Clear();
        for (auto [p, v] : votes)
            table->SetPercentage(v, p->GetLeader(), TPercentages::kCommitted, true, true);
        // The undecided figure is stored against the first listed party's leader, so votes must
        // not be empty.
        table->SetPercentage(undecided, votes.front().first->GetLeader(), TPercentages::kUndecided, true, true);
    }
    // The own poll, and a history whose entry before the last is `previous`.
    TPollData* ownPoll() { return player->GetPrivatePoll(); }
    // Pads the history with copies of the own poll until it holds at least two entries, so a
    // previous poll always exists; with two or more already there, nothing is added.
    TPollData* previousPoll()
    {
        for (int i = player->GetPollHistoryCount(); i < 2; ++i) {
            auto copy = std::make_unique<TPollData>(player, game.get());
            copy->Assign(*ownPoll());
            player->AddPollToHistory(std::move(copy));
        }
        return player->GetPreviousPoll();
    }
    // The nth party other than the own one, in the parties' order, or nullptr when there are fewer
    // than n + 1 others.
    TParty* otherParty(int n) const
    {
        const TParties* parties = game->getParties();
        // n counts down only on parties that are not the own one, so n = 0 yields the first such
        // party.
        for (int i = 0; i < parties->GetCount(); ++i)
            if (parties->GetParty(i) != party && n-- == 0)
                return parties->GetParty(i);
        return nullptr;
    }

    // Declaration order sets lifetimes: the recording sound and the data root are built first and
    // destroyed last, after the game, scenario and host are gone.
    ScopedRecordingSound sound;
    ScopedDataRoot root;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    GraphRecordingHost host;
    TPlayer* player = nullptr;
    TParty* party = nullptr;
    HQ* hq = nullptr;
    TPoliticalUnit* region = nullptr;
    std::vector<TPoliticalUnit*> seats;
    TPoliticalUnit* seat = nullptr;
    StringList notes;
    StringList questions;
    // The reply every question prompt gets; true until a test changes it.
    bool answer = true;
};

TEST_F(ConstituencyFormTest, TargetingAndGroundOperations)
{
    // Targeting costs 3 CP per turn over 6 turns and ground operations 2 CP per turn over 4; the
    // refusal notes quote these figures back.
    game->targetedDistricts.cpsPerTurnToCreate = 3;
    game->targetedDistricts.turnsToCreate = 6;
    game->groundOperations.cpsPerTurnToCreate = 2;
    game->groundOperations.turnsToCreate = 4;
    // A strategic strength of 2.9 gives a targeting head start of 2, as the progress checked below
    // shows; the fraction is dropped.
    player->leader->strategicStrength = 2.9;
    player->leader->groundStrength = 1.5;
    TPartyOnBallot* e = entry();
    ASSERT_TRUE(e->running);
    auto form = open();

    // Targeting costs 3: refused with 2 free, taken once with 3, with a head start of 2 days.
    hq->used = hq->total - 2;
    form->TargetingButtonClick();
    EXPECT_EQ(notes, StringList{"Not enough CPs! Targeting requires 3 CP per turn for 6 turns."});
    EXPECT_FALSE(e->targeting);
    EXPECT_EQ(hq->FreeCommandPoints(), 2);
    // Exactly 3 free: the start is taken and uses them all up.
    hq->used = hq->total - 3;
    form->TargetingButtonClick();
    EXPECT_TRUE(e->targeting);
    EXPECT_EQ(e->targetingProgress, 2);
    EXPECT_EQ(hq->FreeCommandPoints(), 0);
    EXPECT_FALSE(form->TargetingCancelButton->Hidden());
    // A second start while it runs changes nothing.
    hq->used = 0;
    form->TargetingButtonClick();
    EXPECT_EQ(hq->FreeCommandPoints(), hq->total);

    // Ground on a targeted seat from progress 0: 0 + 1 + 1.5, cut to 2.
    e->targeting = false;
    e->targeted = true;
    e->groundProgress = 0;
    form->GroundButtonClick();
    EXPECT_TRUE(e->groundBuilding);
    EXPECT_EQ(e->groundProgress, 2);
    // Building charges its 2 CP per turn straight away.
    EXPECT_EQ(hq->FreeCommandPoints(), hq->total - 2);
    EXPECT_FALSE(form->GroundCancelButton->Hidden());
    // Refused: too few points, and the top level.
    e->groundBuilding = false;
    // One free point against a cost of 2.
    hq->used = hq->total - 1;
    notes.clear();
    form->GroundButtonClick();
    EXPECT_EQ(notes, StringList{"Not enough CPs! Building Ground Ops requires 2 CP per turn for 4 turns."});
    EXPECT_FALSE(e->groundBuilding);
    // Level 5 is the top: the click is refused before any cost is checked, so nothing is charged
    // even with all points free.
    e->groundLevel = 5;
    hq->used = 0;
    notes.clear();
    form->GroundButtonClick();
    EXPECT_EQ(notes, StringList{"Ground Ops level is already at maximum!"});
    EXPECT_FALSE(e->groundBuilding);
    EXPECT_EQ(hq->FreeCommandPoints(), hq->total);
}

TEST_F(ConstituencyFormTest, CancelsAndTheirRefunds)
{
    game->targetedDistricts.cpsPerTurnToCreate = 3;
    game->groundOperations.cpsPerTurnToCreate = 2;
    TPartyOnBallot* e = entry();
    auto form = open();
    // The word each cancel question uses for the unit.
    const std::string T = "district";
    // One cancel scenario: setUp changes the entry, click presses a cancel button, yes is the
    // reply, question the expected prompt, refund the CP given back and changed a check on the
    // entry afterwards.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> click;
        bool yes;
        std::string question;
        int refund;
        std::function<bool()> changed;
    };
    // The cases share one entry and run in order, so each setUp only changes what differs from the
    // state the previous case left behind.
    const Case cases[] = {
        {"untarget",
         [&] {
             e->targeted = true;
             e->targetingProgress = 4;
         },
         [&] { form->TargetingCancelButtonClick(); }, true, "District currently targeted. Do you wish to untarget?", 0,
         [&] { return !e->targeted && e->targetingProgress == 4; }},
        {"stop targeting",
         [&] {
             e->targeted = false;
             e->targeting = true;
         },
         [&] { form->TargetingCancelButtonClick(); }, true,
         "You are currently targeting this " + T +
             ". Do you wish to stop targeting (if so, you will lose any progress "
             "in targeting this " +
             T + ")?",
         3, [&] { return !e->targeting; }},
        {"stop targeting, no", [&] { e->targeting = true; }, [&] { form->TargetingCancelButtonClick(); }, false,
         "You are currently targeting this " + T +
             ". Do you wish to stop targeting (if so, you will lose any progress "
             "in targeting this " +
             T + ")?",
         0, [&] { return e->targeting; }},
        {"cancel building",
         [&] {
             e->targeting = false;
             e->groundBuilding = true;
             e->groundProgress = 3;
         },
         [&] { form->GroundCancelButtonClick(); }, true, "Are you sure you want to cancel building Grounds Ops?", 2,
         [&] { return !e->groundBuilding && e->groundProgress == 0; }},
        {"remove a level",
         [&] {
             e->groundBuilding = false;
             e->groundLevel = 1;
         },
         [&] { form->GroundCancelButtonClick(); }, true, "Are you sure you want to remove a level of Grounds Ops?", 0,
         [&] { return e->groundLevel == 0 && form->GroundCancelButton->Hidden(); }},
        {"polling being set up",
         [&] {
             e->pollingSetUp = true;
             e->pollingSetUpDays = 3;
         },
         [&] { form->PollingCancelButtonClick(); }, true,
         "This will turn polling off for this " + T + ". Are you sure?", 1,
         [&] { return !e->pollingSetUp && e->pollingSetUpDays == 0 && form->PollingCancelButton->Hidden(); }},
        {"polling running",
         [&] {
             e->pollingActive = true;
             e->pollingSetUpDays = 6;
         },
         [&] { form->PollingCancelButtonClick(); }, true,
         "This will turn polling off for this " + T + ". Are you sure?", 0,
         [&] { return !e->pollingActive && !e->pollingSetUp && e->pollingSetUpDays == 0; }},
        {"polling running, no", [&] { e->pollingActive = true; }, [&] { form->PollingCancelButtonClick(); }, false,
         "This will turn polling off for this " + T + ". Are you sure?", 0, [&] { return e->pollingActive; }},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Used is reset to 5 before each click, so the refund reads as 5 minus what is used
        // afterwards.
        hq->used = 5;
        questions.clear();
        answer = c.yes;
        c.click();
        EXPECT_EQ(questions, StringList{c.question}) << c.name;
        EXPECT_EQ(hq->used, 5 - c.refund) << c.name;
        EXPECT_TRUE(c.changed()) << c.name;
    }
}

TEST_F(ConstituencyFormTest, PollingAndSpin)
{
    // The seat error of 4 appears in the notes as the margin without polling, and 2 as the margin
    // with it.
    game->polls.initialSeatError = 4;
    game->polls.seatPollingCost = 2000;
    player->leader->pollingStrength = 1.5;
    TPartyOnBallot* e = entry();
    e->targeted = true;
    // Set-up days start at 2 and read 3 after the click.
    e->pollingSetUpDays = 2;
    auto form = open();
    form->PollingButtonClick();
    EXPECT_TRUE(e->pollingSetUp);
    EXPECT_EQ(e->pollingSetUpDays, 3);
    EXPECT_EQ(hq->FreeCommandPoints(), hq->total - 1);
    // The cost text is the scenario's currency symbol followed by 2000 formatted without decimals.
    const std::string cost = game->currencySymbol + FormatNumber(2000, 0);
    EXPECT_EQ(notes, StringList{"Tracking polling turned on for this district. Polls are issued daily (without, is "
                                "weekly). Takes 5 turns at 1 CP per turn to set up. Costs " +
                                cost + " per turn once set up. Polls become " + kPlusMinus +
                                " 2%. (Without polling, polls are " + kPlusMinus +
                                " 4%.) Also gives a 1.5% chance per turn of an Insight."});
    EXPECT_EQ(form->PollingButton->Hint, std::string("Click to toggle whether doing polling for this district. Without "
                                                     "polling, polls are ") +
                                             kPlusMinus + " 4%. With polling, polls are " + kPlusMinus +
                                             " 2%. Also gives a 1.5% chance per turn of an Insight.");
    // Clicked while it is set up: nothing changes and nothing is painted.
    form->backBuffer.SetPixel(5, 5, 0x123456);
    notes.clear();
    form->PollingButtonClick();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(hq->FreeCommandPoints(), hq->total - 1);
    EXPECT_EQ(e->pollingSetUpDays, 3);
    EXPECT_EQ(form->backBuffer.Pixel(5, 5), 0x123456u);
    // Refused without a free point.
    e->pollingSetUp = false;
    hq->used = hq->total;
    form->PollingButtonClick();
    EXPECT_EQ(notes, StringList{"Not enough CPs! Building Polling requires 1 CP per turn for 5 turns."});
    EXPECT_FALSE(e->pollingSetUp);

    // Spin: a point spent, and given back by the second click.
    hq->used = 0;
    form->SpinScandalButtonClick();
    EXPECT_TRUE(e->spinningScandal);
    EXPECT_EQ(hq->used, 1);
    form->SpinScandalButtonClick();
    EXPECT_FALSE(e->spinningScandal);
    EXPECT_EQ(hq->used, 0);
    hq->used = hq->total;
    notes.clear();
    form->SpinScandalButtonClick();
    EXPECT_EQ(notes, StringList{"Not enough CPs! Spinning local scandal requires 1 CP."});
    EXPECT_FALSE(e->spinningScandal);
}

TEST_F(ConstituencyFormTest, FundTransfers)
{
    // Each click moves up to 10000; at most 25000 may reach the seat in all.
    game->seatFunds.transferIncrement = 10000;
    game->seatFunds.maxTransfer = 25000;
    TLeader* leader = player->leader.get();
    leader->funds = 100000;
    // The abbreviation named in the question asked when a transfer would empty the leader's funds.
    leader->committeeAbbrev = "CRP";
    TPartyOnBallot* e = entry();
    e->funds = 0;
    e->fundsTransferred = 0;
    auto form = open();
    const std::string maxed = "We have now maximized the amount we can transfer to this district.";
    struct Step {
        double moved;
        StringList notes;
    };
    // 10000, 10000, then only the 5000 left under the 25000 cap, with the note that the cap is
    // reached.
    const Step steps[] = {{10000, {}}, {10000, {}}, {5000, {maxed}}};
    double expectedFunds = 100000;
    for (const Step& step : steps) {
        notes.clear();
        EXPECT_FALSE(form->FundButton->Hidden());
        form->FundButtonClick();
        expectedFunds -= step.moved;
        EXPECT_EQ(notes, step.notes);
        EXPECT_DOUBLE_EQ(leader->funds, expectedFunds);
    }
    EXPECT_DOUBLE_EQ(e->funds, 25000);
    EXPECT_DOUBLE_EQ(e->fundsTransferred, 25000);
    EXPECT_TRUE(form->FundButton->Hidden());
    EXPECT_FALSE(form->FundDeactivatedButton->Hidden());
    // The ledger books the transfers.
    const StringList& ledger = player->GetFinanceSummary();
    EXPECT_TRUE(std::any_of(ledger.begin(), ledger.end(),
                            [](const std::string& line) { return line.find("Transfer Funds") != std::string::npos; }));
    // At the cap, a further transfer is refused.
    notes.clear();
    form->FundButtonClick();
    EXPECT_EQ(notes, StringList{"Can't transfer any more funds to this district!"});
    EXPECT_DOUBLE_EQ(leader->funds, expectedFunds);

    // Without a cap the transfers go on, and the funds column shows no remainder.
    game->seatFunds.maxTransfer = -1;
    form->Redraw();
    EXPECT_FALSE(form->FundButton->Hidden());
    notes.clear();
    form->FundButtonClick();
    EXPECT_TRUE(notes.empty());
    // 25000 plus one more increment of 10000.
    EXPECT_DOUBLE_EQ(e->fundsTransferred, 35000);
    // What has been moved without a cap may pass what a 32-bit whole number holds; the seat's row
    // and the transfers take it as they take any amount.
    leader->funds = 1e10;
    e->funds = 3e9;
    e->fundsTransferred = 3e9;
    form->Redraw();
    EXPECT_FALSE(form->FundButton->Hidden());
    form->FundButtonClick();
    EXPECT_TRUE(notes.empty());
    EXPECT_DOUBLE_EQ(e->fundsTransferred, 3e9 + 10000);
    EXPECT_DOUBLE_EQ(leader->funds, 1e10 - 10000);

    // Less than an increment left: yes moves it all, no moves nothing, below nothing moves nothing.
    const struct {
        double funds;
        bool yes;
        double moved;
    } cases[] = {{4000, true, 4000}, {4000, false, 0}, {-3000, true, 0}};
    for (const auto& c : cases) {
        leader->funds = c.funds;
        const double before = e->fundsTransferred;
        answer = c.yes;
        questions.clear();
        form->FundButtonClick();
        EXPECT_EQ(questions, StringList{"CRP will have no funds left if you transfer funds. Are you sure you want to "
                                        "transfer funds to this district?"});
        EXPECT_DOUBLE_EQ(e->fundsTransferred, before + c.moved) << c.funds << c.yes;
        EXPECT_DOUBLE_EQ(leader->funds, c.funds - c.moved) << c.funds << c.yes;
    }
}

TEST_F(ConstituencyFormTest, ASeatWithoutTheOwnCandidate)
{
    TPartyOnBallot* e = entry();
    // With the own candidate out of the race, targeting, funds and ground give way to their
    // deactivated pictures while polling stays on offer.
    e->running = false;
    auto form = open();
    EXPECT_TRUE(form->TargetingButton->Hidden());
    EXPECT_FALSE(form->TargetingDeactivatedButton->Hidden());
    EXPECT_TRUE(form->FundButton->Hidden());
    EXPECT_FALSE(form->FundDeactivatedButton->Hidden());
    EXPECT_TRUE(form->GroundButton->Hidden());
    EXPECT_TRUE(form->GroundCancelButton->Hidden());
    EXPECT_FALSE(form->PollingButton->Hidden());
    // The deactivated buttons do nothing; polling is still set up.
    form->TargetingDeactivatedButtonClick();
    form->FundDeactivatedButtonClick();
    // No command point was used by either deactivated button.
    EXPECT_EQ(hq->used, 0);
    form->PollingButtonClick();
    EXPECT_TRUE(e->pollingSetUp);
    // The never-offered buttons stay hidden.
    for (Control* never :
         {form->WatchlistButton, form->barnstormingButton0, form->GroundDeactivatedButton,
          form->PollingDeactivatedButton, form->targetedButton, form->closestButton, form->alphabetizedButton,
          form->ChildrenPUsListingModeButton, form->regionFlagButton, form->WatchlistTitleButton})
        EXPECT_TRUE(never->Hidden()) << never->Name;
    // The form keeps 40 icon buttons even though several are never shown.
    EXPECT_EQ(form->iconButtons.size(), 40u);
}

TEST_F(ConstituencyFormTest, PagingThroughTheListedSeats)
{
    ASSERT_GE(seats.size(), 3u);
    // A seat that votes another year is left out; the opener's seat is found in the rest.
    seats[1]->GetElectionEventForParty(nullptr)->offYear = true;
    seat = seats[2];
    auto form = open();
    EXPECT_EQ(form->unitList.size(), seats.size() - 1);
    EXPECT_EQ(std::find(form->unitList.begin(), form->unitList.end(), seats[1]), form->unitList.end());
    EXPECT_EQ(form->unitIndex, 1);
    EXPECT_EQ(form->unit, seats[2]);
    // The region's label uses its description's name when it has a non-empty one, else the unit's
    // own name.
    const std::string regionName = region->GetDescription() && !region->GetDescription()->name.empty()
                                       ? region->GetDescription()->name
                                       : region->name;
    // The index in the caption counts from 1: index 1 shows as "Seat 2/N".
    EXPECT_EQ(form->SeatIdxLabel->Caption(), regionName + ": Seat 2/" + std::to_string(form->unitList.size()));
    // Scrolling down moves the table by 4 rows, and the offset is kept when paging to another
    // seat.
    form->downButton0Click();
    EXPECT_EQ(form->rowOffset, 4);
    form->PreviousButtonClick();
    EXPECT_EQ(form->unit, seats[0]);
    EXPECT_EQ(form->rowOffset, 4);
    EXPECT_TRUE(form->PreviousButton->Hidden());
    EXPECT_FALSE(form->PreviousOffButton->Hidden());
    // A click at the first seat leaves the index at 0.
    form->PreviousButtonClick();
    EXPECT_EQ(form->unitIndex, 0);
    const int last = static_cast<int>(form->unitList.size()) - 1;
    // One click more than needed to reach the end: the index stops at the last seat and the next
    // button gives way to its off picture.
    for (int i = 0; i <= last + 1; ++i)
        form->NextButtonClick();
    EXPECT_EQ(form->unitIndex, last);
    EXPECT_TRUE(form->NextButton->Hidden());
    EXPECT_FALSE(form->NextOffButton->Hidden());
    // A seat not in the list gives way to the list's first.
    seat = seats[1];
    auto other = open();
    EXPECT_EQ(other->unitIndex, 0);
    EXPECT_EQ(other->unit, seats[0]);
}

TEST_F(ConstituencyFormTest, TheTableOverTheOwnPoll)
{
    TParty* second = otherParty(0);
    TParty* third = otherParty(1);
    ASSERT_TRUE(second && third);
    // Own 45.3 (44.0 before), the second 45.3 too: equal shares keep the exchange sort's order.
    setShares(previousPoll(), {{party, 440}, {second, 450}, {third, 100}}, 10);
    setShares(ownPoll(), {{party, 453}, {second, 453}, {third, 84}}, 10);
    TNumberList<double> expected;
    const TParties* parties = game->getParties();
    for (int i = 0; i < parties->GetCount(); ++i)
        expected.Add(ownPoll()->GetVotePercent(parties->GetParty(i), seat, 4, 1), parties->GetParty(i));
    expected.Sort(1);
    // A party without a candidate here keeps its row with its grey abbreviation alone.
    entryOf(third, seat)->running = false;
    auto form = open();
    ASSERT_EQ(form->rowParties.Count(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i)
        EXPECT_EQ(form->rowParties.GetTag(i), expected.GetTag(i)) << i;
    int own = -1;
    int grey = -1;
    for (int r = 0; r < TConstituencyForm::RowCount; ++r) {
        own = form->RowParty(r) == party ? r : own;
        grey = form->RowParty(r) == third ? r : grey;
    }
    ASSERT_GE(own, 0);
    ASSERT_GE(grey, 0);
    const auto o = static_cast<std::size_t>(own);
    // 45.3 shows as a whole "45%", the change as "+1.3".
    EXPECT_EQ(form->shareLabels[o]->Caption(), "45%");
    EXPECT_EQ(form->changeLabels[o]->Caption(), "+1.3");
    EXPECT_EQ(form->partyNameLabels[o]->Font().color, static_cast<TColor>(party->mediumColour));
    const auto g = static_cast<std::size_t>(grey);
    EXPECT_EQ(form->partyNameLabels[g]->Caption(), third->abbreviation);
    EXPECT_EQ(form->partyNameLabels[g]->Font().color, 0x808080u);
    for (const auto* column : {&form->shareLabels, &form->changeLabels})
        EXPECT_EQ((*column)[g]->Caption(), "");
    for (const auto* column : {&form->candidateLabels, &form->fundsLabels, &form->momentumLabels, &form->groundLabels,
                               &form->targetedLabels, &form->platformLabels, &form->adsLabels})
        EXPECT_EQ((*column)[g]->Caption(), "");
    // The undecided row: 1% now, 1% before.
    EXPECT_EQ(form->partyNameLabels[4]->Caption(), "UND");
    EXPECT_EQ(form->shareLabels[4]->Caption(), "1%");
    EXPECT_EQ(form->changeLabels[4]->Caption(), "+-");

    // Momentum: the text from the rounded score, the colour from the score itself.
    TPoliticalUnitIssues* issues = seat->GetIssues();
    const struct {
        double score;
        const char* text;
    } momenta[] = {{-0.04, "+-"}, {-0.06, "-0.1"}, {0.26, "+0.3"}};
    for (const auto& m : momenta) {
        issues->SetScore(party->GetLeader(), m.score);
        form->Redraw();
        EXPECT_EQ(form->momentumLabels[o]->Caption(), m.text) << m.score;
        // The colour follows the raw score, so -0.04 takes the negative colour even though its
        // text shows no change.
        EXPECT_EQ(form->momentumLabels[o]->Font().color, m.score < 0 ? 0x0000FFu : 0xFFFFFFu) << m.score;
    }
    // Funds with the remainder the party may still move; ground and targeting flags.
    game->seatFunds.maxTransfer = 25000;
    entry()->funds = 12000;
    entry()->fundsTransferred = 10000;
    entry()->groundLevel = 2;
    entry()->targeted = true;
    form->Redraw();
    const std::string money = game->currencySymbol;
    // Remainder 25000 cap minus 10000 already moved = 15000 shown in brackets after the seat's
    // 12000.
    EXPECT_EQ(form->fundsLabels[o]->Caption(),
              money + " " + FormatNumber(12000, 0) + " (" + money + " " + FormatNumber(15000, 0) + ")");
    EXPECT_EQ(form->groundLabels[o]->Caption(), "2");
    EXPECT_EQ(form->groundLabels[o]->Font().color, 0xFFFFFFu);
    EXPECT_EQ(form->targetedLabels[o]->Caption(), "Y");
    // The platform and ads cells of a party whose first candidate no player runs are empty.
    TLeader* secondLeader = second->GetLeader();
    TPlayer* secondOwner = secondLeader->owner;
    secondLeader->owner = nullptr;
    form->Redraw();
    for (int r = 0; r < TConstituencyForm::RowCount; ++r)
        if (form->RowParty(r) == second) {
            EXPECT_EQ(form->platformLabels[static_cast<std::size_t>(r)]->Caption(), "");
            EXPECT_EQ(form->adsLabels[static_cast<std::size_t>(r)]->Caption(), "");
            EXPECT_FALSE(form->candidateLabels[static_cast<std::size_t>(r)]->Caption().empty());
        }
    secondLeader->owner = secondOwner;
}

TEST_F(ConstituencyFormTest, StatusLines)
{
    TParty* second = otherParty(0);
    TParty* third = otherParty(1);
    auto form = open();
    // The lead: whole points toward zero, "+" only above 0, the two-party mark.
    const TLeader* own = player->leader.get();
    const struct {
        double mine;
        double theirs;
        bool twoParty;
        const char* text;
    } leads[] = {{557, 500, false, "+5%"}, {496, 500, false, "0%"}, {468, 500, true, "-3%, 2PP"}};
    for (const auto& l : leads) {
        setShares(ownPoll(), {{party, l.mine}, {second, l.theirs}}, 0);
        host.twoPartyPreferred = l.twoParty;
        form->Redraw();
        EXPECT_EQ(form->PercentageAheadOrBehindLabel->Caption(), l.text) << ownPoll()->GetMargin(own, seat);
    }
    host.twoPartyPreferred = false;
    // Who would gain the seat: the top candidate's party unless its player holds it.
    for (int i = 0; i < game->getParties()->GetCount(); ++i) {
        entryOf(game->getParties()->GetParty(i), seat)->incumbent = false;
        entryOf(game->getParties()->GetParty(i), seat)->incumbentParty = false;
    }
    // The second party leads 600 to 300 while the own party holds the seat, so the gain goes to
    // the second party.
    setShares(ownPoll(), {{party, 300}, {second, 600}}, 0);
    entryOf(party, seat)->incumbentParty = true;
    form->Redraw();
    EXPECT_EQ(form->WhoGainsLabel->Caption(), "Gain: " + second->abbreviation);
    // The label is right-aligned: its right edge sits at 27 + 702 - 5 = 724.
    EXPECT_EQ(form->WhoGainsLabel->Left + form->WhoGainsLabel->Width, 27 + 702 - 5);
    // When the leading candidate is the incumbent, nothing is gained and the line is empty.
    entryOf(second, seat)->incumbent = true;
    entryOf(party, seat)->incumbentParty = false;
    form->Redraw();
    EXPECT_EQ(form->WhoGainsLabel->Caption(), "");

    // High-score stakes of two opponents, and the own penalty.
    entryOf(second, seat)->highscoreBonus = 5;
    entryOf(third, seat)->highscoreBonus = 3;
    entry()->highscoreBonus = 2;
    entryOf(second, seat)->candidateName = "Ames";
    entryOf(third, seat)->candidateName = "Bo";
    entry()->candidateName = "Cy";
    form->Redraw();
    // The players' order decides the order of the names.
    int secondIndex = 0;
    int thirdIndex = 0;
    // Player indices of the second and third parties; the bonus names follow this order, not the
    // bonus sizes.
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        secondIndex = game->getPlayer(i)->leader->party == second ? i : secondIndex;
        thirdIndex = game->getPlayer(i)->leader->party == third ? i : thirdIndex;
    }
    EXPECT_EQ(form->HighscoreBonusesLabel->Caption(),
              secondIndex < thirdIndex ? "Highscore bonus (if defeat this candidate): Ames +5, Bo +3"
                                       : "Highscore bonus (if defeat this candidate): Bo +3, Ames +5");
    EXPECT_EQ(form->HighscorePenaltiesLabel->Caption(), "Highscore penalty (if own candidate defeated): Cy -2");

    // Where the candidates of the first four players stand, in player order.
    for (int i = 0; i < game->getParties()->GetCount(); ++i)
        entryOf(game->getParties()->GetParty(i), seat)->position.clear();
    entry()->position = "Mayor";
    entryOf(second, seat)->position = "Councillor";
    form->Redraw();
    const std::string mine = "Cy is Mayor";
    const std::string theirs = "Ames is Councillor";
    const int ownIndex = player->index;
    ASSERT_LT(ownIndex, 4);
    ASSERT_LT(secondIndex, 4);
    EXPECT_EQ(form->PositionsLabel->Caption(), ownIndex < secondIndex ? mine + ", " + theirs : theirs + ", " + mine);
    // Scrolled past them, they are not listed.
    form->rowOffset = 4;
    form->Redraw();
    EXPECT_EQ(form->PositionsLabel->Caption(), "");
    form->rowOffset = 0;

    // Research lines of the seat.
    TResearch* research = player->GetResearch();
    ASSERT_NE(research, nullptr);
    TIssue* issue = game->getIssue(0);
    TPlayer* rival = game->getPlayer(1);
    const struct {
        const char* name;
        std::function<void()> setUp;
        std::string insight;
        std::string scandal;
    } lines[] = {
        {"nothing", [] {}, "", ""},
        {"one insight", [&] { research->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seat); }, "1 Insight",
         ""},
        {"two, one more coming",
         [&] {
             research->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seat);
             research->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seat);
             research->StartResearch(issue, nullptr, TBreakthrough::kInsight, seat);
         },
         "2 Insights (->)", ""},
        {"elsewhere", [&] { research->AddCompleted(issue, nullptr, TBreakthrough::kInsight, seats[1]); }, "", ""},
        {"a scandal ready", [&] { research->AddCompleted(issue, rival, TBreakthrough::kScandal, seat); }, "",
         "1 Scandal ready (click Research button to leak scandal)"},
        {"a scandal leaking",
         [&] {
             research->AddCompleted(issue, rival, TBreakthrough::kScandal, seat);
             // Marking the first scandal used makes the count still include it while the line
             // reports leaking.
             TResearch::SetUse(research->GetAt(0), TBreakthrough::kUsed);
             research->AddCompleted(issue, rival, TBreakthrough::kScandal, seat);
         },
         "", "2 Scandals ready (leaking)"},
        {"one under way", [&] { research->StartResearch(issue, rival, TBreakthrough::kScandal, seat); }, "",
         "0 Scandals ready (->)"},
    };
    for (const auto& l : lines) {
        while (research->getCount() > 0)
            research->DeleteAt(0);
        l.setUp();
        form->Redraw();
        EXPECT_EQ(form->InsightLabel->Caption(), l.insight) << l.name;
        EXPECT_EQ(form->ScandalLabel->Caption(), l.scandal) << l.name;
    }

    // A local scandal shows its line and the spin button.
    EXPECT_TRUE(form->SpinScandalButton->Hidden());
    TPlayer* target = nullptr;
    for (int i = 0; i < game->getPlayerCount(); ++i)
        if (game->getPlayer(i)->leader->party == second)
            target = game->getPlayer(i);
    ASSERT_NE(target, nullptr);
    // The scandal list is only handed out as const; the cast lets the test place a level 3 scandal
    // against the second party's player in this seat.
    auto& scandals = const_cast<std::vector<std::unique_ptr<TScandal>>&>(game->getScandals());
    scandals.push_back(std::make_unique<TScandal>(game->getIssue(0), target, seat, 3));
    // Spinning appears as "(spinning)" in the scandal line, and a local scandal shows the spin
    // button.
    entry()->spinningScandal = true;
    form->Redraw();
    EXPECT_EQ(form->LocalScandalsLabel->Caption(), "Scandals: " + second->abbreviation + ", Level: 3 (spinning)");
    EXPECT_FALSE(form->SpinScandalButton->Hidden());

    // The CPs and funds line.
    hq->used = 3;
    // 10 total minus 3 used leaves "7/10"; funds are formatted with no decimals after the currency
    // symbol.
    player->leader->funds = 1234567;
    form->Redraw();
    EXPECT_EQ(form->InfoLabel->Caption(),
              "7/10 CPs Available, " + game->currencySymbol + " " + FormatNumber(1234567, 0));
}

TEST_F(ConstituencyFormTest, TheBadgesCountAgainstTheScenariosOwnFigures)
{
    // Three days to target and four to build ground, so the badges read against 3 and 4.
    game->targetedDistricts.turnsToCreate = 3;
    game->groundOperations.turnsToCreate = 4;
    TPartyOnBallot* e = entry();
    e->targeting = true;
    e->targetingProgress = 1;
    e->groundBuilding = true;
    e->groundProgress = 2;
    e->groundLevel = 2;
    e->pollingSetUp = true;
    e->pollingSetUpDays = 3;
    auto form = open();
    // Badges reads the entry's current state each time, so the second check needs no Redraw.
    const auto badges = [&] {
        std::vector<std::string> texts;
        for (const TConstituencyForm::Badge& b : form->Badges())
            texts.push_back(b.button->Name + (b.above ? " above " : " below ") + b.text);
        return texts;
    };
    // Targeting and ground building count to the scenario's lengths, set-up polling to its five
    // days, and a built ground level to the top level of five.
    EXPECT_EQ(badges(), (std::vector<std::string>{"TargetingButton above 1/3", "GroundButton above 2/4",
                                                  "PollingButton above 3/5", "GroundButton below 2/5"}));
    // Finished targeting and running polling read "Yes"; with no build under way the ground button
    // keeps only its level badge below.
    e->targeting = false;
    e->targeted = true;
    e->groundBuilding = false;
    e->pollingSetUp = false;
    e->pollingActive = true;
    EXPECT_EQ(badges(), (std::vector<std::string>{"TargetingButton below Yes", "PollingButton below Yes",
                                                  "GroundButton below 2/5"}));
}

// A leader's head start can reach past the scenario's length (the shipped scenario: targeting
// takes 3 days, a leader's strategic strength is up to 5; ground operations take 4 days, and a
// ground strength of 4 on a targeted seat starts at 5). The badge then reads the work as
// complete, never more days than there are; a start within the length reads as it is.
TEST_F(ConstituencyFormTest, AHeadStartPastTheLengthShowsAsComplete)
{
    game->targetedDistricts.turnsToCreate = 3;
    game->groundOperations.turnsToCreate = 4;
    const struct {
        double strength;  // strategic strength for targeting, ground strength for ground operations
        bool ground;
        std::string badge;
    } cases[] = {
        {5, false, "TargetingButton above 3/3"}, {3, false, "TargetingButton above 3/3"},
        {2.9, false, "TargetingButton above 2/3"}, {4, true, "GroundButton above 4/4"},
        {2, true, "GroundButton above 3/4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge + " from " + std::to_string(c.strength));
        TPartyOnBallot* e = entry();
        // Each case resets the entry and the points and opens a fresh form, so earlier cases leave
        // no started work behind.
        e->targeting = e->targeted = e->groundBuilding = false;
        e->groundProgress = 0;
        e->groundLevel = 0;
        hq->used = 0;
        auto form = open();
        if (c.ground) {
            e->targeted = true;
            player->leader->groundStrength = c.strength;
            form->GroundButtonClick();
            ASSERT_TRUE(e->groundBuilding);
        } else {
            player->leader->strategicStrength = c.strength;
            form->TargetingButtonClick();
            ASSERT_TRUE(e->targeting);
        }
        const std::vector<TConstituencyForm::Badge> badges = form->Badges();
        ASSERT_FALSE(badges.empty());
        // Only the work just started is under way, so its badge comes first.
        const TConstituencyForm::Badge& shown = badges.front();
        EXPECT_EQ(shown.button->Name + (shown.above ? " above " : " below ") + shown.text, c.badge);
    }
}

TEST_F(ConstituencyFormTest, TheBackBuffer)
{
    TPartyOnBallot* e = entry();
    e->strength = 6;
    e->targeted = true;
    e->groundLevel = 2;
    e->pollingSetUp = true;
    e->pollingSetUpDays = 3;
    game->groundOperations.turnsToCreate = 4;
    setShares(ownPoll(), {{party, 900}, {otherParty(0), 50}}, 50);
    // One seat in the list.
    seats.resize(1);
    auto form = open();
    int row = -1;
    for (int r = 0; r < TConstituencyForm::RowCount; ++r)
        row = form->RowParty(r) == party ? r : row;
    ASSERT_GE(row, 0);
    const Control& strength = *form->strengthLabels[static_cast<std::size_t>(row)];
    const platform::Bitmap& buffer = form->backBuffer;
    // Five full icons (the full picture's centre is not the empty one's), then the number 7.
    const platform::Bitmap& strip = form->iconsImage->Picture;
    // The icon strip's tiles are 14 pixels wide; the fifth tile's centre pixel is the full icon's.
    const TColor fullCentre = strip.Pixel(4 * 14 + 7, 7);
    // The icons are centred vertically in the strength cell, then raised by one pixel.
    const int top = strength.Top + (strength.Height - 14) / 2 - 1;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(buffer.Pixel(strength.Left + 14 * k + 7, top + 7), fullCentre) << k;
    bool number = false;
    // The number is drawn after the five icons (5 x 14 = 70 pixels); its smoothed text is searched
    // for within 10 columns and 13 rows.
    for (int x = strength.Left + 73; x < strength.Left + 83; ++x)
        for (int y = strength.Top; y < strength.Top + 13; ++y)
            number = number || Near(buffer.Pixel(x, y), 0xFF983C);
    EXPECT_TRUE(number);

    // Badges: set-up days above the polling button, "Yes" below the targeting button, the level
    // below the ground button.
    auto whiteIn = [&](int left, int top2, int width, int height) {
        for (int x = left; x < left + width; ++x)
            for (int y = top2; y < top2 + height; ++y)
                if (Near(buffer.Pixel(x, y), 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(form->PollingButton->Left, form->PollingButton->Top - 14, 32, 12));
    EXPECT_TRUE(whiteIn(form->TargetingButton->Left, form->TargetingButton->Top + 34, 32, 12));
    EXPECT_TRUE(whiteIn(form->GroundButton->Left, form->GroundButton->Top + 34, 32, 12));
    // The seat is targeted, not being targeted, so nothing is drawn above the targeting button.
    EXPECT_FALSE(whiteIn(form->TargetingButton->Left, form->TargetingButton->Top - 14, 32, 12));

    // The race colour square at the colour label.
    const int status = ownPoll()->GetRaceStatus(seat, 0, nullptr);
    // A tie is drawn white; otherwise the colour comes from the race status and the party ranked 1
    // in the seat.
    const TColor square =
        status == TPollData::kTie
            ? 0xFFFFFFu
            : static_cast<TColor>(TPollData::GetStatusColor(status, ownPoll()->GetPartyAtRank(1, seat)));
    EXPECT_EQ(buffer.Pixel(form->ColourLabel->Left + 5, form->ColourLabel->Top + 7), square);

    // One seat: both off pictures, and the marker in the middle of the bar.
    EXPECT_TRUE(form->PreviousButton->Hidden());
    EXPECT_TRUE(form->NextButton->Hidden());
    EXPECT_FALSE(form->PreviousOffButton->Hidden());
    EXPECT_FALSE(form->NextOffButton->Hidden());
    const int y1 = form->PreviousButton->Top + 32 + 5;
    const int y2 = form->NextButton->Top - 5;
    // The marker sits midway between the bar's top (5 below the previous button's 32-pixel
    // picture, plus 5) and its bottom (5 above the next button, minus 10).
    EXPECT_EQ(form->ListMarkerTop(), (y1 + 5) + ((y2 - 10) - (y1 + 5)) / 2);
    EXPECT_EQ(buffer.Pixel(form->PreviousButton->Left + 7, form->ListMarkerTop() + 2), 0xFFFF00u);

    // The graph: over the whole poll history, every player, this seat, in percent.
    EXPECT_EQ(host.graphUnit, seat);
    EXPECT_FALSE(host.graphSeats);
    EXPECT_EQ(host.graphFont, "MS Sans Serif");
    ASSERT_EQ(host.graphPlayers.size(), static_cast<std::size_t>(game->getPlayerCount()));
    for (int i = 0; i < game->getPlayerCount(); ++i)
        EXPECT_EQ(host.graphPlayers[static_cast<std::size_t>(i)], game->getPlayer(i));
    // One poll per history entry reaches the graph.
    ASSERT_EQ(host.graphPolls.size(), static_cast<std::size_t>(player->GetPollHistoryCount()));
    // Its background is the graph picture's rectangle under the graph panel.
    platform::Bitmap graphPicture;
    graphPicture.LoadFromFile(host.pictureFolder + "constituency_graph.bmp");
    // The form's graph bitmap starts at the graph panel's position minus 20 across and 37 down
    // within the graph picture.
    EXPECT_EQ(form->graphBitmap.Pixel(0, 0),
              graphPicture.Pixel(form->GraphShape->Left - 20, form->GraphShape->Top - 37));
}

TEST_F(ConstituencyFormTest, AMissingPictureLeavesTheBackgroundAndSaysSo)
{
    host.pictureFolder = "graphics/scenario-specific/none/";
    auto form = open();
    // Both missing pictures are reported, the screen's first and the graph's second, and the
    // screen still opens.
    EXPECT_EQ(notes, (StringList{"Unable to load picture graphics/scenario-specific/none/constituency.bmp.",
                                 "Unable to load picture graphics/scenario-specific/none/constituency_graph.bmp."}));
    // The graph bitmap keeps its fill colour when its picture is missing.
    EXPECT_EQ(form->graphBitmap.Pixel(1, 1), 0x510000u);
}

TEST_F(ConstituencyFormTest, OtherScreensAndTheTwoPartyView)
{
    auto form = open();
    std::vector<std::pair<TPoliticalUnit*, bool>> platforms;
    std::vector<std::string> others;
    // The three screens are opened through these callbacks, each given the seat; the platform one
    // also gets whether the momentum view was asked for.
    form->openPlatform = [&](TPoliticalUnit* unit, bool momentum) { platforms.push_back({unit, momentum}); };
    form->openAdvertising = [&](TPoliticalUnit* unit) { others.push_back("ads " + unit->name); };
    form->openResearch = [&](TPoliticalUnit* unit) { others.push_back("research " + unit->name); };
    form->PlatformButtonClick();
    form->MomentumButtonClick();
    form->AdsButtonClick();
    form->ResearchButtonClick();
    EXPECT_EQ(platforms, (std::vector<std::pair<TPoliticalUnit*, bool>>{{seat, false}, {seat, true}}));
    EXPECT_EQ(others, (std::vector<std::string>{"ads " + seat->name, "research " + seat->name}));
    // The two-party switch flips the main screen's flag and recomputes its polls.
    form->AustralianButtonClick();
    EXPECT_TRUE(host.twoPartyPreferred);
    EXPECT_EQ(host.recalculations, 1);
    EXPECT_EQ(
        form->PercentageAheadOrBehindLabel->Caption().substr(form->PercentageAheadOrBehindLabel->Caption().size() - 5),
        ", 2PP");
    form->AustralianButtonClick();
    EXPECT_FALSE(host.twoPartyPreferred);
}

// The opener wires the constituency screen's other screens through itself.
class ConstituencyRecordingOpener : public RecordingOpener {
public:
    // Each screen is recorded with its parent and seat, then handed back as a scripted screen
    // whose run returns 1.
    platform::Form* CreatePlatformForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit,
                                       bool momentumView) override
    {
        opened.push_back({"platform", parent, unit, momentumView});
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    platform::Form* CreateAdvertisingForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit) override
    {
        opened.push_back({"ads", parent, unit, false});
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    platform::Form* CreateResearchForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit) override
    {
        opened.push_back({"research", parent, unit, false});
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    // What one call to the opener was given.
    struct Opening {
        std::string screen;
        platform::Form* parent;
        TPoliticalUnit* unit;
        bool momentum;
    };
    std::vector<Opening> opened;
};

TEST(ConstituencyOpener, TheSeatsScreensGoThroughTheOpenerAndTheTwoPartyFlagStays)
{
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    ProgramFolder folder;
    auto owned = std::make_unique<ConstituencyRecordingOpener>();
    ConstituencyRecordingOpener* opener = owned.get();
    auto form = std::make_unique<TmainForm>(std::move(owned));
    // A fixed random start so the new game's setup repeats from run to run.
    form->seedRandom = [] { StartRandomAt(7); };
    form->EnsureCreated();
    // The start screen's scripted result; FormShow then starts a game.
    opener->startResults = {1};
    form->FormShow();
    ASSERT_TRUE(form->game);
    TPoliticalUnit* root = form->game->getRootUnit();
    std::vector<TPoliticalUnit*> listed;
    // The seat list handed to the form is the root's fundamental units, in order.
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        listed.push_back(root->GetFundamentalUnit(i));
    ASSERT_FALSE(listed.empty());
    TPoliticalUnit* seat = listed.front();
    {
        std::unique_ptr<platform::Form> screen(opener->CreateConstituencyForm(*form, nullptr, root, seat, &listed));
        auto* constituency = dynamic_cast<TConstituencyForm*>(screen.get());
        ASSERT_NE(constituency, nullptr);
        EXPECT_EQ(constituency->unit, seat);
        EXPECT_EQ(constituency->parentUnit, root);
        EXPECT_EQ(constituency->openerUnitList, &listed);
        constituency->openPlatform(seat, true);
        constituency->openAdvertising(seat);
        constituency->openResearch(seat);
        ASSERT_EQ(opener->opened.size(), 3u);
        const char* names[] = {"platform", "ads", "research"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(opener->opened[i].screen, names[i]);
            // Each other screen is parented on the constituency screen, not the main form.
            EXPECT_EQ(opener->opened[i].parent, constituency);
            EXPECT_EQ(opener->opened[i].unit, seat);
        }
        EXPECT_TRUE(opener->opened[0].momentum);
        // Picture and other notes are silenced before showing the screen.
        constituency->prompts.Show = [](const std::string&) {};
        constituency->showForm();
        constituency->AustralianButtonClick();
    }
    EXPECT_EQ(form->twoPartyPreferred, 1);
    // The main form goes before the desktop size is cleared.
    form.reset();
    platform::SetDesktopSizeOverride(std::nullopt);
}

}  // namespace

// Not a check: renders the constituency screen and the political spectrum offscreen over the
// built program folder and the shipped scenario, and saves their pictures for a person to look
// at. Run by hand, with QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='ConstituencyLook.*'
namespace {

// Lets the window system show what was asked, then saves the whole display (under a real display;
// offscreen there is none to grab).
void GrabDisplay(const std::string& file)
{
    // Events are handled in 20 ms slices for 400 ms, giving the window system time to show what
    // was asked before the grab.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Under the offscreen platform there is no display to grab, so nothing is saved.
    if (QGuiApplication::platformName() != "offscreen")
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file));
}

}  // namespace

TEST(ConstituencyLook, DISABLED_SeatAndSpectrumPictures)
{
    const char* out = std::getenv("QUORVANE_LOOK_OUT");
    // The picture folder must be given in the environment; without it the test stops here.
    ASSERT_TRUE(out);
    // The data root is switched to the game folder for the real pictures and restored at the end.
    const std::string previousRoot = platform::DataRoot();
    platform::SetDataRoot(QUORVANE_GAME_DIR);
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    // A fixed random start, so the pictures come out the same from run to run.
    StartRandomAt(7);
    {
        // The main screen is the host, so the tracking graph is the real one.
        TmainForm main;
        main.EnsureCreated();
        main.soundOn = 0;
        GameSetupChoices choices;
        main.scenarioData =
            LoadScenarioForNewGame(std::string(QUORVANE_GAME_DIR) + "/scenarios/tessarine", "tessarine", choices);
        main.scenarioFolder = "tessarine";
        main.panelPicturePrefix = "graphics/scenario-specific/default/";
        main.CreateNewGame();
        TPlayer* player = main.currentPlayer;
        // A few days of polls, so the graph has lines.
        for (int i = player->GetPollHistoryCount(); i < 6; ++i) {
            auto poll = std::make_unique<TPollData>(player, main.game.get());
            poll->Assign(*player->GetPrivatePoll());
            player->AddPollToHistory(std::move(poll));
        }
        TPoliticalUnit* region = main.game->getRootUnit()->GetChild(0);
        std::vector<TPoliticalUnit*> seats;
        for (int i = 0; i < region->getChildCount(); ++i)
            seats.push_back(region->GetChild(i));
        TConstituencyForm seat(main, &main);
        seat.unit = seats.front();
        seat.parentUnit = region;
        seat.openerUnitList = &seats;
        seat.showForm();
        // Some local campaign state, so the badges and icons show.
        TPartyOnBallot* entry = seat.Entry();
        entry->targeted = true;
        entry->groundLevel = 2;
        entry->pollingSetUp = true;
        entry->pollingSetUpDays = 2;
        // Redraw and RedrawPanels both run before saving, so the badges and icons for the new
        // state are in the back buffer.
        seat.Redraw();
        seat.RedrawPanels();
        seat.backBuffer.Image().save(QString::fromStdString(std::string(out) + "/constituency.png"));
        seat.paintNow();
        GrabDisplay(std::string(out) + "/constituency-window.png");

        TPolSpectrumForm spectrum(main, &main);
        spectrum.unitIssues = seats.front()->GetIssues();
        spectrum.issue = spectrum.unitIssues->GetIssue(0);
        spectrum.showForm();
        spectrum.backBuffer.Image().save(QString::fromStdString(std::string(out) + "/spectrum.png"));
        GrabDisplay(std::string(out) + "/spectrum-window.png");
        // The overall plank view is saved separately after the first spectrum picture.
        spectrum.OverallPlankPositionsButtonClick();
        spectrum.backBuffer.Image().save(QString::fromStdString(std::string(out) + "/spectrum-overall.png"));
    }
    platform::SetDesktopSizeOverride(std::nullopt);
    platform::SetDataRoot(previousRoot);
}
