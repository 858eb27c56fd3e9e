// Seat operations: the build-ups of tracking polls, targeted districts and ground operations,
// their daily costs, ballot strength and seat funds turned into campaign effects, and the counts
// of seats carrying each flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// The mini's seats in tree order.
enum Seat { kAshford, kBrookley, kCindervale, kSouthmark };

using Lines = std::vector<std::string>;

// Mini, primaries off, at the human's screen. By default party a human and c computer, b out:
// a stands in every seat, c only in Cindervale, where it is a's only rival.
struct SeatGame {
    // Party b's status is a parameter. The watchlist and count tests pass "computer" to bring b in
    // as player 1, which puts c at player 2; by default player 1 is c. startGame and one
    // nextPlayer leave the game at the human's screen, so each later nextPlayer processes one day.
    explicit SeatGame(const std::string& b = "off")
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", b}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TPoliticalUnit* seat(int i) const { return game().getRootUnit()->GetFundamentalUnit(i); }
    // Player i's party entry on the ballot of the election event that the seat returns for a null
    // party. Tests set its flags and read back what the steps did.
    TPartyOnBallot* entry(int seatIndex, int i) const
    {
        return seat(seatIndex)->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(
            player(i)->leader->party->id);
    }
    // Processes `days` one-day turns in which only the named steps run.
    void runSteps(const std::set<std::string>& steps, int days = 1) const
    {
        // The observer lets a step run only when its name is in the set. It is cleared afterwards
        // so that later turns run every step again.
        game().setTurnStepObserver([steps](const char*, const char* name) { return steps.count(name) > 0; });
        for (int d = 0; d < days; ++d)
            game().nextPlayer();
        game().setTurnStepObserver({});
    }
    double score(int seatIndex, int i) const
    {
        // The player's standing in the game's first issue within the seat; the ballot strength and
        // seat funds steps change this value.
        return seat(seatIndex)->GetIssues()->FindIssueByName(game().getIssue(0)->key)->GetValue(player(i)->leader);
    }
    void clearScores() const
    {
        // Zeroes every player's standing in all four seats, so each expected value equals the
        // change a step made.
        for (int s = kAshford; s <= kSouthmark; ++s)
            for (int i = 0; i < game().getPlayerCount(); ++i)
                seat(s)->GetIssues()->FindIssueByName(game().getIssue(0)->key)->SetValueFor(player(i)->leader, 0.0);
    }
    bool heard(int i, const std::string& text) const
    {
        const Lines& lines = player(i)->turnMessages;
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // The turn's spending booked under the category; 0 when none.
    double spent(int i, const std::string& category) const
    {
        // The "=" after the category keeps "Ground Ops" from matching "Ground Ops - Create". The
        // number on the first matching line is parsed, and charges are booked as negative amounts.
        for (const std::string& line : player(i)->financeLedger)
            if (line.rfind(category + "=", 0) == 0)
                return std::stod(line.substr(category.size() + 1));
        return 0.0;
    }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

TEST(SeatOperations, BuildUpsCompleteOnTheStepAfterTheirSetting)
{
    SeatGame seats;
    TGameXml& game = seats.game();
    // Targeting takes 3 build steps and ground operations take 2. The tracking polls use a
    // build-up that is not set here and takes 6 steps in the table below.
    game.targetedDistricts.turnsToCreate = 3;
    game.groundOperations.turnsToCreate = 2;
    TPartyOnBallot* polling = seats.entry(kAshford, 0);
    TPartyOnBallot* targeting = seats.entry(kBrookley, 0);
    // In the default game player 1 is party c's computer campaign, which stands in Cindervale.
    TPartyOnBallot* ground = seats.entry(kCindervale, 1);
    polling->pollingSetUp = true;
    targeting->targeting = true;
    ground->groundBuilding = true;
    ground->groundLevel = 4;
    // Player 1 is given money so that its ground build-up day is charged and reported with a cost.
    seats.player(1)->leader->funds = 1000.0;

    struct Step {
        bool pollingActive;
        int pollingDays;
        bool targeted;
        int targetingProgress;
        int groundLevel;
        int groundProgress;
    };
    // Tracking polls need 6 steps, targeting its setting + 1 (the counter then keeps setting - 1),
    // ground its setting + 1 (the counter back to 0).
    const Step steps[] = {
        {false, 1, false, 1, 4, 1}, {false, 2, false, 2, 4, 2}, {false, 3, false, 3, 5, 0},
        {false, 4, true, 2, 5, 0},  {false, 5, true, 2, 5, 0},  {true, 0, true, 2, 5, 0},
    };
    // Only runCampaignProjects runs, so no other step can change the flags that are read after
    // each day.
    for (size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE(s + 1);
        seats.runSteps({"runCampaignProjects"});
        EXPECT_EQ(polling->pollingActive, steps[s].pollingActive);
        EXPECT_EQ(polling->pollingSetUp, !steps[s].pollingActive);
        EXPECT_EQ(polling->pollingSetUpDays, steps[s].pollingDays);
        EXPECT_EQ(targeting->targeted, steps[s].targeted);
        EXPECT_EQ(targeting->targeting, !steps[s].targeted);
        EXPECT_EQ(targeting->targetingProgress, steps[s].targetingProgress);
        EXPECT_EQ(ground->groundLevel, steps[s].groundLevel);
        EXPECT_EQ(ground->groundProgress, steps[s].groundProgress);
    }
    EXPECT_TRUE(seats.heard(0, "Brookley targeted!"));
    EXPECT_TRUE(seats.heard(1, "Ground Ops to level 5 is 1/2 in Cindervale. (cost M$2)"));
    EXPECT_TRUE(seats.heard(1, "Ground Ops level increased to 5 in Cindervale."));
    // Each message goes to its own player only.
    EXPECT_FALSE(seats.heard(1, "Brookley targeted!"));
    EXPECT_FALSE(seats.heard(0, "Ground Ops level increased to 5 in Cindervale."));
}

TEST(SeatOperations, GroundBuildUpChargesWhileFundsLastAndNeverPassesLevelFive)
{
    struct Case {
        const char* name;
        int level;
        int progress;
        double funds;
        int levelAfter;
        int progressAfter;
        double charged;
        Lines messages;
    };
    // With 3 steps to build and 1250 per step, a paid building day at progress 0 books -1250 and
    // reports 1/3 toward the next level. With no money, or overdrawn, the counter still moves but
    // nothing is booked or said. Reaching progress 3 raises the level for free and resets the
    // counter. A level of 5 stays 5 but still reports the increase.
    const Case cases[] = {
        {"a building day is charged and reported", 1, 0, 5000.0, 1, 1, -1250.0,
         {"Ground Ops to level 2 is 1/3 in Ashford. (cost $1,250)"}},
        {"no money: the counter still advances", 1, 0, 0.0, 1, 1, 0.0, {}},
        {"overdrawn: the same", 1, 1, -10.0, 1, 2, 0.0, {}},
        {"completion is free", 3, 3, 5000.0, 4, 0, 0.0, {"Ground Ops level increased to 4 in Ashford."}},
        {"level 5 stays 5", 5, 3, 5000.0, 5, 0, 0.0, {"Ground Ops level increased to 5 in Ashford."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatGame seats;
        TGameXml& game = seats.game();
        game.groundOperations.turnsToCreate = 3;
        game.groundOperations.costPerTurn = 1250.0;
        // The currency symbol is set so that the cost prints as $1,250.
        game.currencySymbol = "$";
        TPartyOnBallot* entry = seats.entry(kAshford, 0);
        entry->groundBuilding = true;
        entry->groundLevel = c.level;
        entry->groundProgress = c.progress;
        seats.player(0)->leader->funds = c.funds;
        seats.player(0)->turnMessages.clear();
        seats.runSteps({"runCampaignProjects"});
        EXPECT_EQ(entry->groundLevel, c.levelAfter);
        EXPECT_EQ(entry->groundProgress, c.progressAfter);
        // The build flag stays on exactly while the counter is non-zero, so completion clears it.
        EXPECT_EQ(entry->groundBuilding, c.progressAfter != 0);
        EXPECT_DOUBLE_EQ(seats.spent(0, "Ground Ops - Create"), c.charged);
        Lines groundLines;
        // Only lines starting with "Ground Ops" are compared, so other turn messages do not
        // matter.
        for (const std::string& line : seats.player(0)->turnMessages)
            if (line.rfind("Ground Ops", 0) == 0)
                groundLines.push_back(line);
        EXPECT_EQ(groundLines, c.messages);
    }
}

TEST(SeatOperations, DailyCostsAreChargedOnlyWhileTheCandidateHasMoney)
{
    struct Case {
        const char* name;
        double funds;
        bool targeting;
        bool targeted;
        int groundLevel;
        double targetedCharge;
        double groundCharge;
    };
    // Targeted districts cost 20 a day, whether targeting is in progress or done. Ground
    // operations cost 7 per level, so level 3 costs 21. Funds of exactly 0 block both charges,
    // while 1 unit of money allows both and leaves the candidate overdrawn.
    const Case cases[] = {
        {"targeting in progress", 100.0, true, false, 0, -20.0, 0.0},
        {"targeted districts in force", 100.0, false, true, 0, -20.0, 0.0},
        {"neither", 100.0, false, false, 0, 0.0, 0.0},
        {"ground level 3 costs three times the daily cost", 100.0, false, false, 3, 0.0, -21.0},
        {"funds exactly 0: no charge", 0.0, true, false, 3, 0.0, 0.0},
        // A charge may take the candidate below zero: only the funds before it count.
        {"one unit of money left", 1.0, true, true, 3, -20.0, -21.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatGame seats;
        TGameXml& game = seats.game();
        game.targetedDistricts.costPerTurn = 20.0;
        game.groundOperations.costPerTurn = 7.0;
        // In the default game only party a stands in Southmark.
        TPartyOnBallot* entry = seats.entry(kSouthmark, 0);
        entry->targeting = c.targeting;
        entry->targeted = c.targeted;
        entry->groundLevel = c.groundLevel;
        seats.player(0)->leader->funds = c.funds;
        seats.runSteps({"chargeTargetedDistricts"});
        EXPECT_DOUBLE_EQ(seats.spent(0, "Targeted Districts"), c.targetedCharge);
        // Funds are reset because the first step's charge changed them; the ground step must see
        // the same starting money.
        seats.player(0)->leader->funds = c.funds;
        // The effect's draws are left to chance: only the charge is looked at here.
        seats.runSteps({"runGroundOperations"});
        EXPECT_DOUBLE_EQ(seats.spent(0, "Ground Ops"), c.groundCharge);
    }
}

TEST(SeatOperations, GroundOperationsWithoutMoneyHaveNoEffect)
{
    SeatGame seats;
    // Both campaigns have level 5 ground operations in Cindervale, with funds of 0 and -5, so only
    // money stands between them and a roll.
    seats.entry(kCindervale, 0)->groundLevel = 5;
    seats.entry(kCindervale, 1)->groundLevel = 5;
    seats.player(0)->leader->funds = 0.0;
    seats.player(1)->leader->funds = -5.0;
    // Any draw would fail the test: neither campaign may roll.
    ScriptedRandom random;
    seats.runSteps({"runGroundOperations"});
    EXPECT_EQ(random.Draws(), 0);
}

TEST(SeatOperations, BallotStrengthAimsAtThePlayerOrItsTopRival)
{
    // Draws per ballot entry, seats outer and players inner: the target, the kernel's issue, one
    // roll (a's seat candidates have strength 3; c's, off the ballot but still entered, 0, which
    // still rolls once).
    enum Group {
        kAAshford,
        kCAshford,
        kABrookley,
        kCBrookley,
        kACindervale,
        kCCindervale,
        kASouthmark,
        kCSouthmark,
        // Eight groups of three draws each: four seats times two ballot entries, in the order the
        // enumerators list them.
        kGroups
    };
    struct Case {
        const char* name;
        Group group;
        std::vector<int> draws;
        bool targeted;
        Seat seat;
        int player;
        double change;
    };
    // Draw 0 aims at the player and draw 1 at the top rival. A hit on the player raises its
    // standing by 1, and a hit on the rival lowers the rival's by 1, so Cindervale's c ends at -1.
    // Strength 3 gives 30 percent, so 3000 fails. Targeted districts raise the strength to 4 and
    // the chance to 40 percent, so 3999 passes.
    const Case cases[] = {
        {"draw 0 aims at the player", kACindervale, {0, 0, kYes}, false, kCindervale, 0, 1.0},
        {"draw 1 aims at the top rival of the player's own poll", kACindervale, {1, 0, kYes}, false, kCindervale, 1,
         -1.0},
        {"no rival in the player's poll: the player itself", kAAshford, {1, 0, kYes}, false, kAshford, 0, 1.0},
        {"strength 3 rolls at 30 percent", kASouthmark, {0, 0, 3000}, false, kSouthmark, 0, 0.0},
        {"targeted districts add one to the strength", kASouthmark, {0, 0, 3999}, true, kSouthmark, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatGame seats;
        ASSERT_EQ(seats.game().getPlayerCount(), 2);
        // The cases rely on c being the top rival in a's own private poll for Cindervale.
        const TPercentages* own = seats.player(0)->GetPrivatePoll()->GetPercentages(seats.seat(kCindervale));
        ASSERT_EQ(own->GetTopRival(seats.player(0)->leader, -1), seats.player(1)->leader.get());
        seats.clearScores();
        seats.entry(c.seat, 0)->targeted = c.targeted;
        // In a's own poll a stands alone in Ashford.
        TPercentages* ashford = seats.player(0)->GetPrivatePoll()->GetPercentages(seats.seat(kAshford));
        // Clearing Ashford's poll and giving a 100 percent committed leaves no rival there, so
        // draw 1 falls back to a itself.
        ashford->Clear();
        ashford->SetPercentage(100.0, seats.player(0)->leader, TPercentages::kCommitted, true, true);
        ASSERT_EQ(ashford->GetTopRival(seats.player(0)->leader, -1), nullptr);
        std::vector<int> draws;
        for (int g = 0; g < kGroups; ++g) {
            // Each group not under test gets target 0, issue 0 and a failing roll, so only the
            // chosen group can move a score.
            const std::vector<int> group = g == c.group ? c.draws : std::vector<int>{0, 0, kNo};
            draws.insert(draws.end(), group.begin(), group.end());
        }
        ScriptedRandom random(draws);
        seats.runSteps({"applyBallotStrength"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_DOUBLE_EQ(seats.score(c.seat, c.player), c.change);
        // The other player's standing in the seat stays 0, so only the candidate that was aimed at
        // moved.
        EXPECT_DOUBLE_EQ(seats.score(c.seat, 1 - c.player), 0.0);
    }
}

TEST(SeatOperations, SeatFundsRollByWholeIncrementsAndMayStrengthenTheCandidate)
{
    struct Case {
        const char* name;
        double increment;
        double funds;
        std::vector<int> draws;  // use roll, then target, issue, kernel roll, strength roll
        double fundsAfter;
        int strengthAfter;
        double aChange;
        double cChange;
        Lines messages;
    };
    // Use chance 10 percent per whole increment; the strength chance 20 percent. a's candidate in
    // Cindervale has strength 3.
    const std::string power = "Funds caused successful Power activity in Cindervale! (";
    const std::string strength = "Funds caused increase in our Candidate's Strength in Cindervale!";
    // 2500 in seat funds at 1000 per increment is 2 whole increments, so the use roll is 2 x 10 =
    // 20 percent: 2000 fails and 1999 passes, and a pass takes one increment (2500 to 1500). A
    // pass then draws a target, an issue, the kernel roll and a strength roll at 20 percent (1999
    // passes, 3 to 4). Below one whole increment, or with an increment of 0 or less, nothing is
    // drawn.
    const Case cases[] = {
        {"2.5 increments roll at 20 percent: 2000 fails", 1000.0, 2500.0, {2000}, 2500.0, 3, 0.0, 0.0, {}},
        {"1999 succeeds, aimed at the player", 1000.0, 2500.0, {1999, 0, 0, kYes, kNo}, 1500.0, 3, 1.0, 0.0,
         {power + "+1% for Alpha Party)"}},
        {"aimed at the rival, shown as the player's gain", 1000.0, 2500.0, {1999, 1, 0, kYes, kNo}, 1500.0, 3, 0.0,
         -1.0, {power + "+1% for Gamma Regional)"}},
        {"a roll that moves nothing says nothing; the strength grows", 1000.0, 1000.0, {999, 0, 0, kNo, 1999}, 0.0,
         4, 0.0, 0.0, {strength}},
        {"less than one increment: no roll", 1000.0, 999.0, {}, 999.0, 3, 0.0, 0.0, {}},
        {"no seat funds: no roll", 1000.0, 0.0, {}, 0.0, 3, 0.0, 0.0, {}},
        {"an increment of 0 does nothing", 0.0, 2500.0, {}, 2500.0, 3, 0.0, 0.0, {}},
        {"a negative increment does nothing", -100.0, 2500.0, {}, 2500.0, 3, 0.0, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatGame seats;
        TGameXml& game = seats.game();
        game.seatFunds.transferIncrement = c.increment;
        game.seatFunds.chanceCandidateUses = 10.0;
        game.seatFunds.chanceIncreaseCandidateStrength = 20.0;
        seats.clearScores();
        TPartyOnBallot* entry = seats.entry(kCindervale, 0);
        // The strength must start at 3 so that the strength case can expect 4.
        ASSERT_EQ(entry->strength, 3);
        entry->funds = c.funds;
        seats.player(0)->turnMessages.clear();
        ScriptedRandom random(c.draws);
        seats.runSteps({"useSeatFunds"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_DOUBLE_EQ(entry->funds, c.fundsAfter);
        EXPECT_EQ(entry->strength, c.strengthAfter);
        EXPECT_DOUBLE_EQ(seats.score(kCindervale, 0), c.aChange);
        EXPECT_DOUBLE_EQ(seats.score(kCindervale, 1), c.cChange);
        EXPECT_EQ(seats.player(0)->turnMessages, c.messages);
        // Every message goes to a's campaign; c hears nothing, even when its standing falls.
        EXPECT_TRUE(seats.player(1)->turnMessages.empty());
    }
}

TEST(SeatOperations, WatchlistMarksAreClearedEveryDay)
{
    SeatGame seats("computer");
    // With b brought in, the loop sets the mark on the entries of players 0 and 1 in every seat.
    for (int s = kAshford; s <= kSouthmark; ++s)
        for (int i = 0; i < 2; ++i)
            seats.entry(s, i)->watchlistAddedThisTurn = true;
    seats.entry(kBrookley, 0)->onWatchlist = true;
    // One day of runCampaignProjects clears the added-this-turn mark on every entry.
    seats.runSteps({"runCampaignProjects"});
    for (int s = kAshford; s <= kSouthmark; ++s)
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(seats.entry(s, i)->watchlistAddedThisTurn) << s << " " << i;
    // The watchlist itself stays.
    EXPECT_TRUE(seats.entry(kBrookley, 0)->onWatchlist);
}

TEST(SeatOperations, CountsOfSeatsUnderAUnit)
{
    SeatGame seats("computer");
    TGameXml& game = seats.game();
    TPoliticalUnit* root = game.getRootUnit();
    // North is Ashford's parent. The counts below show that it holds Ashford, Brookley and
    // Cindervale but not Southmark.
    TPoliticalUnit* north = seats.seat(kAshford)->GetParent();
    ASSERT_EQ(north->name, "u-north");
    seats.entry(kAshford, 0)->onWatchlist = true;
    seats.entry(kCindervale, 0)->onWatchlist = true;
    seats.entry(kSouthmark, 0)->onWatchlist = true;
    seats.entry(kBrookley, 0)->targeted = true;
    seats.entry(kSouthmark, 0)->targeted = true;
    seats.entry(kCindervale, 0)->targeting = true;
    // This flag is on player 1's entry, party b's, so it counts only for b.
    seats.entry(kCindervale, 1)->onWatchlist = true;
    // Party c has entries only in Cindervale.
    TPlayer* c = seats.player(2);
    ASSERT_EQ(c->leader->party->id, "pc");

    struct Case {
        TPoliticalUnit* unit;
        const TPlayer* player;
        int watch;
        int targeted;
        int targeting;
    };
    // For a at the root there are watch marks in Ashford, Cindervale and Southmark (3), targeted
    // flags in Brookley and Southmark (2) and targeting in Cindervale (1). Under north Southmark
    // drops out, which gives 2, 1 and 1. b counts only its Cindervale watch mark, and c has no
    // flags.
    const Case cases[] = {
        {root, seats.player(0), 3, 2, 1},
        {north, seats.player(0), 2, 1, 1},
        {root, seats.player(1), 1, 0, 0},
        {root, c, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unit->name + " " + k.player->leader->party->id);
        EXPECT_EQ(game.countTargetSeats(k.unit, k.player), k.watch);
        EXPECT_EQ(game.countTargetedRegions(k.unit, k.player), k.targeted);
        EXPECT_EQ(game.countTargetingRegions(k.unit, k.player), k.targeting);
    }
}
