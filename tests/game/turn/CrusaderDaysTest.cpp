// The crusaders' days: working, wearing out and leaving, resting, being sent to new seats, and
// finishing training.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Chance.h"

namespace {

// Exact, whole-line match of `text` against each entry; an empty list gives false. The tests use
// it on turn messages and on the crusader name pool.
bool holds(const StringList& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Mini with a (human), b and c (computer), one-day turns. Party c stands only in Cindervale
// (w-3); a and b stand in every seat.
struct CrusaderGame {
    // Setup order matters. The game is started and moved into its first turn before the crusader
    // cost and funds are set, so the start cannot overwrite them. Every seat is then untargeted
    // for every player, so any targeted seat comes only from the test itself.
    CrusaderGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        // Called before startGame so the game's start runs from the same random position in every
        // run.
        StartRandomAt(7);
        game().startGame();
        game().nextPlayer();
        game().barnstorming.crusaderCost = 2.5;
        for (int p = 0; p < game().getPlayerCount(); ++p) {
            player(p)->leader->funds = 100.0;
            // ballotEntry can return null, for a seat without an election or ballot or where
            // GetPartyOnBallot finds no entry, so only entries that exist are untargeted.
            for (int i = 0; i < game().getRootUnit()->GetFundamentalUnitCount(); ++i)
                if (TPartyOnBallot* entry = ballotEntry(player(p), game().getRootUnit()->GetFundamentalUnit(i)->name))
                    entry->targeted = false;
        }
        // Drops the messages made during setup, so tests that look for messages or their absence
        // see only their own turns.
        clearMessages();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TCrusadersBox* box(int i) const { return player(i)->GetHQ()->GetCrusaders(); }
    TPoliticalUnit* unit(const std::string& name) const { return game().getRootUnit()->FindUnitByName(name); }
    TPartyOnBallot* ballotEntry(TPlayer* who, const std::string& seat) const
    {
        // Asks the seat for its election with no party given. The result is null if either the
        // election or its ballot is missing.
        TElectionEvent* election = unit(seat)->GetElectionEventForParty(nullptr);
        return election && election->ballot ? election->ballot->GetPartyOnBallot(who->leader->party->id) : nullptr;
    }
    // A finished crusader of the player, working in the seat; its name leaves the pool.
    TCrusader* addCrusader(int p, const std::string& name, int days, const std::string& seat = "w-1") const
    {
        // Arguments are name, power, days and training days (compare the training test below).
        // FinishTraining ends the one-day training at once. The new crusader is read back as the
        // last entry in the box, so this relies on finished crusaders being appended.
        box(p)->StartCrusader(name, 1, days, 1);
        box(p)->FinishTraining();
        auto& pool = game().crusaderNamePool;
        // Taking the name out of the pool lets a test see it put back when the crusader leaves.
        pool.erase(std::remove(pool.begin(), pool.end(), name), pool.end());
        TCrusader* crusader = box(p)->GetCrusader(box(p)->getCount() - 1);
        // An empty seat name leaves the crusader with no unit; the homeless-crusader test depends
        // on this.
        crusader->unit = seat.empty() ? nullptr : unit(seat);
        return crusader;
    }
    void clearMessages() const
    {
        for (int p = 0; p < game().getPlayerCount(); ++p)
            player(p)->turnMessages.clear();
    }
    // One turn in which only the named steps run.
    void runSteps(std::initializer_list<std::string> steps) const
    {
        const std::vector<std::string> names(steps);
        // The observer's second argument is the step name. Returning true runs the step, so only
        // the listed steps run this turn.
        game().setTurnStepObserver([names](const char*, const char* name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
        game().nextPlayer();
        // Cleared again so that later nextPlayer calls run every step.
        game().setTurnStepObserver(nullptr);
    }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

// Day one: both crusaders work their old seats and are charged 2.5 each, 100 - 5 = 95, then both
// move to w-3. The one at one day reaches zero but only leaves on day two. Only its owner is told,
// and its name returns to the pool. The other then works w-3 alone: 95 - 2.5 = 92.5.
TEST(CrusaderDays, AWornOutCrusaderStopsTheNextDayAndTheOneAfterItStillWorks)
{
    CrusaderGame g;
    // Every crusader is sent to Cindervale, a's only targeted seat.
    g.ballotEntry(g.player(0), "w-3")->targeted = true;
    TCrusader* last = g.addCrusader(0, "Cru Lastday", 1, "w-1");
    TCrusader* next = g.addCrusader(0, "Cru Nextone", 5, "w-2");

    g.runSteps({"runCrusaderSteps"});
    EXPECT_DOUBLE_EQ(g.player(0)->leader->funds, 95.0);
    // Both charges of the day go into one ledger line.
    ASSERT_EQ(g.player(0)->financeLedger.size(), 1u);
    EXPECT_EQ(g.player(0)->financeLedger[0].rfind("Crusaders=", 0), 0u);
    EXPECT_EQ(last->daysLeft, 0);
    // Work is credited to the seat held at the start of the day, before the move to w-3.
    EXPECT_EQ(last->GetUnitValue("w-1"), 1);
    EXPECT_EQ(next->daysLeft, 4);
    EXPECT_EQ(next->GetUnitValue("w-2"), 1);
    EXPECT_EQ(last->unit, g.unit("w-3"));
    EXPECT_EQ(next->unit, g.unit("w-3"));
    EXPECT_FALSE(holds(g.player(0)->turnMessages, "Cru Lastday has stopped crusading for us!"));

    g.clearMessages();
    g.runSteps({"runCrusaderSteps"});
    EXPECT_TRUE(holds(g.player(0)->turnMessages, "Cru Lastday has stopped crusading for us!"));
    EXPECT_FALSE(holds(g.player(1)->turnMessages, "Cru Lastday has stopped crusading for us!"));
    ASSERT_EQ(g.box(0)->getCount(), 1);
    EXPECT_EQ(g.box(0)->GetCrusader(0), next);
    EXPECT_TRUE(holds(g.game().crusaderNamePool, "Cru Lastday"));
    // The crusader that took its place worked the same day; only it was charged.
    EXPECT_EQ(next->daysLeft, 3);
    EXPECT_EQ(next->GetUnitValue("w-3"), 1);
    EXPECT_DOUBLE_EQ(g.player(0)->leader->funds, 92.5);
}

// With zero funds the whole step is skipped for the player. The crusader already at zero days is
// not removed, no day is counted, and nothing goes into the ledger or the messages.
TEST(CrusaderDays, WithoutFundsNothingHappensNotEvenTheStop)
{
    CrusaderGame g;
    TCrusader* done = g.addCrusader(0, "Cru Done", 0);
    TCrusader* busy = g.addCrusader(0, "Cru Busy", 3);
    g.player(0)->leader->funds = 0.0;
    g.runSteps({"runCrusaderSteps"});
    EXPECT_EQ(g.box(0)->getCount(), 2);
    EXPECT_EQ(done->daysLeft, 0);
    EXPECT_EQ(busy->daysLeft, 3);
    EXPECT_DOUBLE_EQ(g.player(0)->leader->funds, 0.0);
    EXPECT_TRUE(g.player(0)->financeLedger.empty());
    EXPECT_TRUE(g.player(0)->turnMessages.empty());
}

TEST(CrusaderDays, TheChargeMayTakeFundsBelowZero)
{
    CrusaderGame g;
    g.addCrusader(0, "Cru One", 3);
    g.addCrusader(0, "Cru Two", 3);
    g.player(0)->leader->funds = 1.0;
    g.runSteps({"runCrusaderSteps"});
    // The first charge crosses zero; the second crusader finds no funds and waits.
    EXPECT_DOUBLE_EQ(g.player(0)->leader->funds, -1.5);
    // The first crusader counted down from 3 to 2. The second, facing -1.5, was neither charged
    // nor counted down.
    EXPECT_EQ(g.box(0)->GetCrusader(0)->daysLeft, 2);
    EXPECT_EQ(g.box(0)->GetCrusader(1)->daysLeft, 3);
}

// Mode 1 makes a crusader skip runCrusaderSteps with no charge. restoreRestingCrusaders sets mode
// back to 0 only for a player that is not withdrawn, so b's crusader keeps mode 1.
TEST(CrusaderDays, ARestingCrusaderSkipsADayAndWorksAgainAfterRestForActivePlayersOnly)
{
    CrusaderGame g;
    TCrusader* resting = g.addCrusader(0, "Cru Rest", 4);
    TCrusader* elsewhere = g.addCrusader(1, "Cru Away", 4);
    resting->mode = 1;
    elsewhere->mode = 1;
    g.player(1)->withdrawn = true;

    g.runSteps({"runCrusaderSteps"});
    EXPECT_EQ(resting->daysLeft, 4);
    EXPECT_DOUBLE_EQ(g.player(0)->leader->funds, 100.0);

    g.runSteps({"restoreRestingCrusaders"});
    EXPECT_EQ(resting->mode, 0);
    EXPECT_EQ(elsewhere->mode, 1);

    g.runSteps({"runCrusaderSteps"});
    EXPECT_EQ(resting->daysLeft, 3);
}

TEST(CrusaderDays, CrusadersGoToTargetedSeatsElseWhereThePartyStands)
{
    CrusaderGame g;
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 3; ++i)
            g.addCrusader(p, "Cru " + std::to_string(p) + std::to_string(i), 5, "");
    // With no funds, no crusader works or counts down, yet each is still placed. Only the seat
    // choice is under test across the four days.
    for (int p = 0; p < 3; ++p)
        g.player(p)->leader->funds = 0.0;
    // a targets Brookley alone; b and c target nothing, and c stands only in Cindervale.
    g.ballotEntry(g.player(0), "w-2")->targeted = true;
    for (int day = 0; day < 4; ++day) {
        g.runSteps({"runCrusaderSteps"});
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.box(0)->GetCrusader(i)->unit, g.unit("w-2"));
            // b targets nothing and stands everywhere, so any seat will do as long as it is a leaf
            // with no children.
            TPoliticalUnit* seat = g.box(1)->GetCrusader(i)->unit;
            ASSERT_TRUE(seat);
            EXPECT_EQ(seat->getChildCount(), 0);
            EXPECT_EQ(g.box(2)->GetCrusader(i)->unit, g.unit("w-3"));
        }
    }
    // The crusaders box asks the same for a new recruit.
    EXPECT_EQ(g.game().chooseCrusaderUnit(g.player(0)), g.unit("w-2"));
    EXPECT_EQ(g.game().chooseCrusaderUnit(g.player(2)), g.unit("w-3"));
}

TEST(CrusaderDays, APartyStandingNowhereKeepsItsCrusadersWhereTheyAre)
{
    CrusaderGame g;
    // Taking c out of its only seat leaves no seat it stands in, so no seat can be chosen.
    g.ballotEntry(g.player(2), "w-3")->running = false;
    ASSERT_EQ(g.game().chooseCrusaderUnit(g.player(2)), nullptr);
    TCrusader* placed = g.addCrusader(2, "Cru Placed", 5, "w-1");
    TCrusader* homeless = g.addCrusader(2, "Cru Homeless", 5, "");
    const double funds = g.player(2)->leader->funds;

    g.runSteps({"runCrusaderSteps"});
    // The one with a seat works there and keeps it; the one that never had a seat sits the day
    // out without charge or countdown.
    EXPECT_EQ(placed->unit, g.unit("w-1"));
    EXPECT_EQ(placed->daysLeft, 4);
    EXPECT_EQ(homeless->unit, nullptr);
    EXPECT_EQ(homeless->daysLeft, 5);
    // Only the placed crusader is charged: funds drop by exactly one 2.5 charge.
    EXPECT_DOUBLE_EQ(g.player(2)->leader->funds, funds - 2.5);
    StringList record;
    homeless->Save(record);
    ASSERT_FALSE(record.empty());
    // A crusader with no seat saves "NULL" as the first entry of its record.
    EXPECT_EQ(record[0], "NULL");
}

TEST(CrusaderDays, ATrainingOfThreeDaysEndsOnTheThirdDayWithTheOwnerTold)
{
    CrusaderGame g;
    // Power 2, six days, three days of training. Training is counted down by runCampaignProjects,
    // not by the crusader step.
    g.box(0)->StartCrusader("Cru Fresh", 2, 6, 3);
    for (int day = 1; day <= 3; ++day) {
        g.clearMessages();
        g.runSteps({"runCampaignProjects"});
        // Labels any failure in this iteration with the day number.
        SCOPED_TRACE(day);
        EXPECT_EQ(g.box(0)->getCount(), day == 3 ? 1 : 0);
        EXPECT_EQ(holds(g.player(0)->turnMessages, "Crusader Cru Fresh created!"), day == 3);
        EXPECT_FALSE(holds(g.player(1)->turnMessages, "Crusader Cru Fresh created!"));
    }
    const TCrusader* fresh = g.box(0)->GetCrusader(0);
    EXPECT_EQ(fresh->name, "Cru Fresh");
    EXPECT_EQ(fresh->daysLeft, 6);
    EXPECT_EQ(fresh->power, 2);
    // On finishing, the crusader gets a seat at once.
    EXPECT_TRUE(fresh->unit);
}
