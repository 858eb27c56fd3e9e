// The computer players' day: the order of their decisions, and the decisions about the
// campaign's resources (watchlist, targeting, ground operations, money to seats, research,
// crusaders and the candidate's quick actions), with scripted draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/turn/DailyStepsGame.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/Convention.h"
#include "data/units/ElectionEvent.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "support/TestSupport.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace {

const std::vector<std::string> kDecisionOrder = {
    "aiChooseTheme",     "aiReleaseScandals", "aiPlaceAds",        "aiDropIdleAds",
    "aiTransferSeatFunds", "aiSpinNews",      "aiUpdateWatchlist", "aiScheduleLeader",
    "aiRecruitCrusader", "aiCreateAd",        "aiStartTargetedDistricts", "aiStartGroundOps",
    "aiStartResearch",   "aiBidForEndorsers",
};

TPartyOnBallot* seatEntryOf(TPoliticalUnit* seat, const TPlayer* player)
{
    const TElectionEvent* election = seat->GetElectionEventForParty(nullptr);
    return election->ballot->GetPartyOnBallot(player->leader->party->id);
}

// The stress scenario (650 seats), primaries off, party sp1 human and the others computer: enough
// ranked seats for the watchlist and targeting limits. Built once; each case clears the flags.
struct StressSeats {
    StressSeats()
    {
        GameSetupChoices choices;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
        // The scenario loads from the test game directory with these choices, which mark sp1 human
        // and sp2 to sp8 computer, and the game is then built on it. `scenario` is declared before
        // `game`, so the game is destroyed before the scenario data it was given.
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress", "stress",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->startGame();
        // `player` is the one whose strategy ranking every case reads. Each watchlist and
        // targeting case is run for this player.
        player = game->getPlayer(1);
        TElectoralStrategy* strategy = player->GetStrategy1();
        // Distinct values, so the ranks are the list order.
        for (int i = 0; i < strategy->Count(); ++i)
            strategy->SetValue(game->getRootUnit()->GetFundamentalUnit(i), 1000 - i);
    }
    // Rank i is the seat in list position i of the player's first strategy. The result is that
    // seat's ballot entry for the player's party.
    TPartyOnBallot* rank(int i) const { return seatEntryOf(player->GetStrategy1()->GetUnitAt(i), player); }
    // Clears the watchlist and targeting flags on every ranked seat and gives the HQ `freeCps`
    // unused points. This lets one expensive stress game serve each case in turn.
    void reset(int freeCps) const
    {
        for (int i = 0; i < player->GetStrategy1()->Count(); ++i) {
            TPartyOnBallot* entry = rank(i);
            // The chained assignment sets all four flags to false in one statement.
            entry->onWatchlist = entry->watchlistAddedThisTurn = entry->targeted = entry->targeting = false;
        }
        player->GetHQ()->total = freeCps;
        player->GetHQ()->used = 0;
    }
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    TPlayer* player = nullptr;
};

// Plays the next turn with only the turn's news and message steps and the computers' decisions
// run, from a fixed random start; returns the draw after them, so that two games can be compared.
int runDecisionSteps(TGameXml& game, uint64_t start)
{
    // Fixing the draw sequence here means two games given the same start see the same draws during
    // this turn.
    StartRandomAt(start);
    bool processed = false;
    // `processed` goes true on the first step the observer sees, which marks that the turn's steps
    // have been reached. Only steps B2, B5 and D6 are let through; every other step is refused.
    game.setTurnStepObserver([&processed](const char* id, const char*) {
        processed = true;
        return std::string(id) == "B2" || std::string(id) == "B5" || std::string(id) == "D6";
    });
    // At most one more call than there are players, so the loop ends even if the step observer is
    // never reached.
    for (int i = 0; i <= game.getPlayerCount() && !processed; ++i)
        game.nextPlayer();
    // Removes the observer, so the lambda holding a reference to the local `processed` does not
    // outlive it.
    game.setTurnStepObserver({});
    // The next draw can match across two games only if both consumed the same number of draws in
    // their decisions.
    return RandomInt(1 << 30);
}

}  // namespace

TEST(ComputerTurn, EveryComputerPlayerTakesItsDecisionsInOrderHumansNever)
{
    // Player 2 is withdrawn, yet the assertions below still expect its full sequence of decisions.
    // Player 0 is expected never to appear.
    DailyStepsGame steps;
    steps.player(2)->withdrawn = true;
    std::vector<std::pair<const TPlayer*, std::string>> seen;
    // Records each (player, decision) pair. It returns false, unlike the later observers that
    // return true to let every decision through.
    steps.game().setComputerDecisionObserver([&](const TPlayer* player, const char* decision) {
        seen.emplace_back(player, decision);
        return false;
    });
    steps.runTurn({"D6"});
    // 14 decisions for each of two players gives 28 entries, with player 1's block first.
    ASSERT_EQ(seen.size(), 2 * kDecisionOrder.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        // Entries 0 to 13 belong to player 1 and entries 14 to 27 to player 2. Inside each block
        // the names must follow `kDecisionOrder`.
        EXPECT_EQ(seen[i].first, steps.player(i < kDecisionOrder.size() ? 1 : 2));
        EXPECT_EQ(seen[i].second, kDecisionOrder[i % kDecisionOrder.size()]);
    }
}

TEST(ComputerTurn, WatchlistAndTargetingKeepTheirLimits)
{
    StressSeats stress;
    TGameXml& game = *stress.game;
    stress.player->leader->strategicStrength = 3.7;
    // Starting a targeted district costs this many points. That is why a targeting case that adds
    // a seat expects 2 spent and fails with only 1 free.
    game.targetedDistricts.cpsPerTurnToCreate = 2;
    enum Kind { kWatch, kTarget };
    struct Case {
        const char* name;
        Kind kind;
        std::vector<int> listed;        // ranks listed / active before
        std::vector<int> addedOnly;     // ranks only "added this turn"
        int freeCps;
        int added;                      // -1: none
        int removed;                    // -1: none
        int cpsSpent;
    };
    // Builds the ranks 0 to n-1 followed by `extra`. For example, upTo(3) gives {0, 1, 2}.
    auto upTo = [](int n, std::vector<int> extra = {}) {
        std::vector<int> ranks;
        for (int i = 0; i < n; ++i)
            ranks.push_back(i);
        ranks.insert(ranks.end(), extra.begin(), extra.end());
        return ranks;
    };
    // The expectations put the watchlist's limit at ranks 0 to 9 and targeting's at ranks 0 to 19.
    // Each case expects at most one seat added and one removed per call, and removals take the
    // lowest-ranked seat (11, 40, 21). Filling a watchlist gap costs 1 point.
    const Case cases[] = {
        {"ten listed: nothing", kWatch, upTo(10), {}, 5, -1, -1, 0},
        {"twelve listed: rank 11 goes", kWatch, upTo(12), {}, 5, -1, 11, 0},
        {"a gap at rank 3 is filled", kWatch, {0, 1, 2, 4, 5, 6, 7, 8, 9}, {}, 5, 3, -1, 1},
        {"gap filled and rank 40 goes", kWatch, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 40}, {}, 5, 3, 40, 1},
        {"no free point: nothing", kWatch, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 40}, {}, 0, -1, -1, 0},
        {"added this turn counts as listed", kWatch, upTo(9), {9}, 5, -1, -1, 0},
        {"twenty active: nothing", kTarget, upTo(20), {}, 5, -1, -1, 0},
        {"gap at 19 is targeted", kTarget, upTo(19), {}, 5, 19, -1, 2},
        {"twenty-two active: rank 21 stops", kTarget, upTo(22), {}, 5, -1, 21, 0},
        {"too few points: nothing", kTarget, upTo(19), {}, 1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stress.reset(c.freeCps);
        // For targeting, odd ranks start as targeted and even ranks as still targeting. Both count
        // as active in the check below.
        for (int r : c.listed) {
            if (c.kind == kWatch)
                stress.rank(r)->onWatchlist = true;
            else
                (r % 2 ? stress.rank(r)->targeted : stress.rank(r)->targeting) = true;
        }
        for (int r : c.addedOnly)
            stress.rank(r)->watchlistAddedThisTurn = true;
        // A scripted source with no draws queued. `Draws()` staying 0 shows that neither decision
        // draws at random.
        ScriptedRandom none;
        if (c.kind == kWatch)
            game.aiUpdateWatchlist(stress.player);
        else
            game.aiStartTargetedDistricts(stress.player);
        EXPECT_EQ(none.Draws(), 0);
        EXPECT_EQ(stress.player->GetHQ()->used, c.cpsSpent);
        // Sixty ranks are checked so that rank 40, the farthest one any case touches, is covered.
        for (int i = 0; i < 60; ++i) {
            const TPartyOnBallot* e = stress.rank(i);
            const bool before = std::count(c.listed.begin(), c.listed.end(), i) > 0;
            // A seat should be on the list if it was there before and was not the one removed, or
            // if it is the one added.
            const bool expected = (before && i != c.removed) || i == c.added;
            if (c.kind == kWatch) {
                EXPECT_EQ(e->onWatchlist, expected) << "rank " << i;
            } else {
                EXPECT_EQ(e->targeted || e->targeting, expected) << "rank " << i;
                if (i == c.added) {
                    EXPECT_TRUE(e->targeting);
                    // A newly started seat begins at progress 3 with strategic strength 3.7.
                    EXPECT_EQ(e->targetingProgress, 3);
                }
                if (i == c.removed) {
                    EXPECT_FALSE(e->targeted || e->targeting);
                }
            }
        }
        // Seats only flagged "added this turn" keep that flag. In the watchlist case that flag
        // alone filled rank 9, so no point was spent.
        for (int r : c.addedOnly)
            EXPECT_TRUE(stress.rank(r)->watchlistAddedThisTurn);
    }
}

TEST(ComputerTurn, GroundOperationsStartInARandomTargetSeat)
{
    struct Case {
        const char* name;
        bool targeted, building;
        int level;
        int progressAfter;  // -1: nothing started
    };
    // From progress 2, the expected progress is 5 for a targeted seat and 4 for one that is not. A
    // targeted seat therefore gains one more point. A seat already building, or already at level
    // 5, starts nothing and costs nothing.
    const Case cases[] = {
        {"targeted: +1 then the strength", true, false, 0, 5},
        {"not targeted", false, false, 4, 4},
        {"already building", false, true, 0, -1},
        {"top level", true, false, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        player->leader->groundStrength = 2.5;
        game.groundOperations.cpsPerTurnToCreate = 2;
        player->GetHQ()->total = 5;
        player->GetHQ()->used = 0;
        TPoliticalUnit* seat = game.getRootUnit()->GetFundamentalUnit(1);
        TPartyOnBallot* entry = seatEntryOf(seat, player);
        entry->onWatchlist = true;
        entry->targeted = c.targeted;
        entry->groundBuilding = c.building;
        entry->groundLevel = c.level;
        entry->groundProgress = 2;
        // The single draw is consumed even in the cases where nothing starts, as `Left()` checks.
        ScriptedRandom random({0});  // the only watchlist seat
        game.aiStartGroundOps(player);
        EXPECT_EQ(random.Left(), 0);
        if (c.progressAfter < 0) {
            EXPECT_EQ(player->GetHQ()->used, 0);
            EXPECT_EQ(entry->groundProgress, 2);
            continue;
        }
        EXPECT_TRUE(entry->groundBuilding);
        EXPECT_EQ(entry->groundProgress, c.progressAfter);
        // The points used equal `cpsPerTurnToCreate`, set to 2 above.
        EXPECT_EQ(player->GetHQ()->used, 2);
    }
}

TEST(ComputerTurn, ResearchDigsIntoTheRivalInTheNationOrATargetSeat)
{
    struct Case {
        int unitDraw;
        bool underWay;
        bool inNation;
        bool started;
    };
    // A unit draw of 1 or 2 picks the nation, and 0 picks a watchlist seat, which takes one more
    // draw. In the last case research already runs in the nation, so only the unit draw is
    // consumed and nothing new starts.
    const Case cases[] = {
        {1, false, true, true}, {2, false, true, true}, {0, false, false, true}, {1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unitDraw) + (c.underWay ? " under way" : ""));
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        TResearch* research = player->GetResearch();
        player->GetHQ()->total = 5;
        player->GetHQ()->used = 0;
        TPoliticalUnit* seat = game.getRootUnit()->GetFundamentalUnit(2);
        seatEntryOf(seat, player)->onWatchlist = true;
        TPoliticalUnit* unit = c.inNation ? game.getRootUnit() : seat;
        // Pre-existing research against player 0, of the same kind and in the same unit the new
        // research would use.
        if (c.underWay)
            research->StartResearch(steps.issue(0), steps.player(0), TBreakthrough::kScandal, unit);
        const int before = research->getCount();
        ScriptedRandom random({c.unitDraw});
        if (!c.inNation)
            random.Push(0);  // the watchlist seat
        if (!c.underWay) {
            random.Push(kYes);  // the national front-runner
            random.Push(0);     // the first scandal issue
        }
        game.aiStartResearch(player);
        EXPECT_EQ(random.Left(), 0);
        // The count grows by exactly one when research starts, so the new record sits at index
        // `before`.
        ASSERT_EQ(research->getCount(), before + (c.started ? 1 : 0));
        if (!c.started) {
            EXPECT_EQ(player->GetHQ()->used, 0);
            continue;
        }
        const TBreakthrough* record = research->GetAt(before);
        EXPECT_EQ(record->unit, unit);
        EXPECT_EQ(record->kind, TBreakthrough::kScandal);
        // The new target must be a rival, and the issue must be one that scandals apply to and
        // that is not local.
        EXPECT_NE(record->target, player);
        EXPECT_TRUE(record->issue->scandalsApply);
        EXPECT_FALSE(record->issue->localIssue);
        // The cost is the research's per-turn points times the days in a turn.
        EXPECT_EQ(player->GetHQ()->used, research->commandPointsPerTurn * game.daysPerTurn);
    }
}

TEST(ComputerTurn, CrusadersAreRecruitedWhileThereIsTimeAndTheScoreChoosesWhom)
{
    struct Case {
        const char* name;
        int turnsLeft;
        int crusaders;   // already working
        int roll;        // the raw draw of the chance
        int pips;
        bool recruited;
    };
    // With primaries, 7-day turns and 14 days of training (2 turns): 4 turns left are too few.
    // The party's primaries are held in half the seats: the chance is 25, halved by two crusaders.
    const Case cases[] = {
        {"four turns left", 4, 0, kYes, 10, false},         {"five turns left", 5, 0, kYes, 10, true},
        {"chance 25 fails", 5, 0, 2500, 10, false},         {"chance 25 passes", 5, 0, 2499, 10, true},
        {"two crusaders: 12.5 fails", 5, 2, 1250, 10, false}, {"two crusaders: 12.5 passes", 5, 2, 1249, 10, true},
        {"too few points: no Command Point", 5, 0, kYes, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame steps({{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}}, true);
        TGameXml& game = steps.game();
        TPlayer* player = nullptr;
        // Picks the first player of type 1, the type the other tests use for computer players.
        for (int i = 0; i < game.getPlayerCount() && !player; ++i)
            if (steps.player(i)->type == 1)
                player = steps.player(i);
        ASSERT_NE(player, nullptr);
        TLeader* leader = player->leader;
        game.daysPerTurn = 7;
        // Puts the general election `turnsLeft` seven-day turns away. For example, 5 turns gives
        // 35 days, which the assertion checks through `turnsUntilUnitDate`.
        game.dates.generalElectionStart = game.dates.current + 7.0 * c.turnsLeft;
        game.dates.election = game.dates.generalElectionStart;
        // The party's own contest, if its type is not zero, is moved to the same date so the turn
        // count matches whichever event is read.
        if (TElectionEvent* contest = game.getRootUnit()->GetElectionEventForParty(leader->party))
            if (contest->type != 0)
                contest->date = game.dates.election;
        ASSERT_EQ(game.turnsUntilUnitDate(leader->party), c.turnsLeft);
        game.crusaders.turnsToCreate = 2;
        // Recruiting costs 3 points, which is the amount expected as used when a crusader is
        // recruited.
        game.crusaders.cpsPerTurnToCreate = 3;
        // Ann scores 2 x 100 days cut to election day - 2, Bo 3 x (election day - 2): Bo.
        leader->AddCrusaderRecord("Ann Long", 1, 14, 100, 2);
        leader->AddCrusaderRecord("Bo Open", 1, 14, -1, 3);
        game.crusaderNamePool = {"Ann Long", "Bo Open"};
        TCrusadersBox* box = player->GetHQ()->GetCrusaders();
        // Each worker's training is finished at once, so `IsTraining` later reflects only a newly
        // recruited crusader.
        for (int k = 0; k < c.crusaders; ++k) {
            box->StartCrusader("Worker" + std::to_string(k), 1, 10, 1);
            if (!box->AdvanceTraining() || box->IsTraining())
                box->FinishTraining();
        }
        ASSERT_EQ(box->getCount(), c.crusaders);
        ASSERT_EQ(2 * game.countSeatsContested(leader, true), game.getRootUnit()->GetFundamentalUnitCount());
        // Adds the difference between `pips` and the leader's current transfer to itself, so the
        // transfer ends at exactly `pips`.
        leader->relations->AddTransfer(leader, c.pips - leader->relations->GetTransfer(leader));
        player->GetHQ()->total = 10;
        player->GetHQ()->used = 0;
        ScriptedRandom random;
        // With four turns left, no roll is drawn. The raw roll is compared as hundredths: chance
        // 25 passes at 2499 and fails at 2500, and 12.5 passes at 1249 and fails at 1250.
        if (c.turnsLeft > 4)
            random.Push(c.roll);
        game.aiRecruitCrusader(player);
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(box->IsTraining(), c.recruited);
        EXPECT_EQ(player->GetHQ()->used, c.recruited ? 3 : 0);
        if (c.recruited) {
            EXPECT_EQ(box->GetTrainingName(), "Bo Open");
        }
    }
}

TEST(ComputerTurn, TheCandidateRestsOrQueuesItsQuickActions)
{
    // Rest: below energy 60 the 80 percent roll comes first; the 25 percent roll always.
    struct RestCase {
        int energy;
        std::vector<int> draws;
        bool rests;
    };
    // At 59, both rolls are consumed even when the first one passes. At 60, only the 25 percent
    // roll is drawn.
    const RestCase rests[] = {
        {59, {kYes, kNo}, true}, {59, {kNo, kNo}, false}, {59, {kNo, kYes}, true},
        {60, {kNo}, false},      {60, {kYes}, true},
    };
    for (const RestCase& c : rests) {
        DailyStepsGame steps;
        TLeader* leader = steps.leader(1);
        leader->energy = c.energy;
        ScriptedRandom random(c.draws);
        EXPECT_EQ(steps.game().aiLeaderRests(leader), c.rests) << c.energy;
        EXPECT_EQ(random.Left(), 0) << c.energy;
    }

    // The speech: the command roll is drawn even without two free points; the search starts after
    // the drawn issue and wraps.
    DailyStepsGame steps;
    TGameXml& game = steps.game();
    TPlayer* player = steps.player(1);
    TLeader* leader = player->leader;
    leader->commandStrength = 5.0;
    const TPoliticalUnitIssues* national = game.getRootUnit()->GetIssues();
    const int count = national->GetIssueCount();
    ASSERT_GE(count, 3);
    // One free point is fewer than the two a speech needs. The roll below is still drawn, but
    // nothing is scheduled.
    player->GetHQ()->total = 1;
    player->GetHQ()->used = 0;
    {
        ScriptedRandom random({kYes});
        game.aiSchedulePolicySpeech(leader);
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(leader->CountPolicySpeeches(), 0);
    }
    player->GetHQ()->total = 4;
    // Draw the last issue (the weights run up to the total profile); it and the first are used,
    // so the search wraps to the second.
    int total = 0;
    // Sums the issue profiles, truncating to an integer after each addition. `total - 1` is then
    // the highest weight, which falls on the last issue.
    for (int i = 0; i < count; ++i)
        total = static_cast<int>(total + national->GetIssue(i)->profile);
    PolicySpeechesBox* speeches = player->GetPolicySpeeches();
    // Marks the last and first issues unavailable, so the search starting after the drawn last
    // issue wraps past index 0 to index 1.
    speeches->SetAvailableById(national->GetIssue(count - 1)->key, false);
    speeches->SetAvailableById(national->GetIssue(0)->key, false);
    {
        ScriptedRandom random({kYes, total - 1});
        game.aiSchedulePolicySpeech(leader);
        EXPECT_EQ(random.Left(), 0);
    }
    ASSERT_EQ(leader->GetQueuedCount(), 1);
    EXPECT_TRUE(leader->GetQueuedActivity(0)->policySpeech);
    EXPECT_EQ(leader->GetQueuedActivity(0)->issue, national->GetIssue(1)->key);
    // The speech's focus is the candidate's own name.
    EXPECT_EQ(leader->GetQueuedActivity(0)->focus, leader->name);
    // The speech took two of the four points.
    EXPECT_EQ(player->GetHQ()->used, 2);

    // The fundraiser's lucky roll is drawn whatever the funds; funds below the need schedule one.
    // A campaign on the block grant never considers one.
    struct FundCase {
        double funds;
        bool mayFundraise;
        std::vector<int> draws;
        bool queued;
    };
    const FundCase funds[] = {{0.0, true, {kNo}, true},
                              {1.0e9, true, {kNo}, false},
                              {1.0e9, true, {kYes}, true},
                              {0.0, false, {}, false}};
    for (const FundCase& c : funds) {
        DailyStepsGame fresh;
        TLeader* candidate = fresh.leader(1);
        candidate->funds = c.funds;
        candidate->mayFundraise = c.mayFundraise;
        candidate->fundraisingStrength = 3.0;
        fresh.player(1)->GetHQ()->total = 1;
        fresh.player(1)->GetHQ()->used = 0;
        ScriptedRandom random(c.draws);
        fresh.game().aiScheduleFundraiser(candidate);
        // Checks that all scripted draws were taken. With `mayFundraise` false the list is empty,
        // so no roll is drawn.
        EXPECT_EQ(random.Draws(), static_cast<int>(c.draws.size()));
        EXPECT_EQ(candidate->CountFundraisers(), c.queued ? 1 : 0);
        EXPECT_EQ(fresh.player(1)->GetHQ()->used, c.queued ? 1 : 0);
    }
}

// Primaries on, party a's two candidates computer-played: the front-runner A holds 20 of 40
// delegates in every poll, all from one contest held, so the runner-up B offers A its endorsement
// after its standing roll. The offer step reaches B only while B is an active computer player.
TEST(ComputerTurn, TheOfferStepReachesActiveComputerPlayersOnly)
{
    enum Who { kActive, kWithdrawn, kHuman };
    for (Who who : {kActive, kWithdrawn, kHuman}) {
        SCOPED_TRACE(static_cast<int>(who));
        DailyStepsGame steps({{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}}, true);
        TGameXml& game = steps.game();
        // Starts the test on day index 0 of the turn.
        game.dayIndex = 0;
        std::vector<TPlayer*> alpha;
        for (int i = 0; i < game.getPlayerCount(); ++i) {
            TLeader* leader = steps.leader(i);
            if (leader->party->id == "pa")
                alpha.push_back(steps.player(i));
            // Every leader holds position 4 on each platform issue, so their positions are
            // identical.
            for (int k = 0; k < leader->getPlatformCount(); ++k)
                leader->GetIssuePosition(k)->position = 4;
        }
        ASSERT_EQ(alpha.size(), 2u);
        TPlayer* a = alpha[0];
        TPlayer* b = alpha[1];
        // Sets relations between A and B to 60 in both directions.
        game.setRelationsBoth(a->leader.get(), b->leader.get(), 60);
        // The convention is still 30 days away, so the nomination is not yet settled.
        a->leader->party->GetConvention()->startDate = game.getCurrentDate() + 30.0;
        for (TPlayer* p : alpha) {
            TPollData* poll = p->GetPrimariesPoll();
            // The record for the null unit is the nation's: 20 of 40 delegates to A and 12 to B.
            TSeats* nation = poll->GetUnitRecord(nullptr);
            nation->numberOfSeats = 40;
            nation->SetSeats(20, a->leader.get());
            nation->SetSeats(12, b->leader.get());
            // Marks only the first contest held in a non-abstract unit as resolved, and gives all
            // 20 of A's delegates to it.
            for (int i = 0; i < poll->GetRecordCount(); ++i) {
                TSeats* record = poll->GetRecord(i);
                if (record && record->election && record->election->unit &&
                    record->election->unit->kind != TPoliticalUnit::kAbstract) {
                    record->election->resolved = true;
                    record->SetSeats(20, a->leader.get());
                    break;
                }
            }
        }
        // B's standing score above 1 is the precondition for it making an offer.
        ASSERT_GT(game.getPrimariesStandingScore(b), 1.0);
        b->withdrawn = who == kWithdrawn;
        // Type 0 makes B human and type 1 computer.
        b->type = who == kHuman ? 0 : 1;
        // Only an active computer B draws its standing roll. In the other two cases the offer step
        // must draw nothing.
        ScriptedRandom random(who == kActive ? std::vector<int>{0} : std::vector<int>{});
        steps.runTurn({"D56"});
        EXPECT_EQ(random.Left(), 0);
        // The offer is recorded on B's relations. A, the front-runner, makes none.
        EXPECT_EQ(b->leader->relations->getOfferCount(), who == kActive ? 1 : 0);
        EXPECT_EQ(a->leader->relations->getOfferCount(), 0);
    }
}

TEST(ComputerTurn, RivalFiguresKeptForTheDayChooseAsFreshReadsDo)
{
    // Two copies of one game run the same days with the same draws: in one the computer players'
    // rival choices read the seat figures kept for the day; in the other an observer that lets
    // every decision through makes each choice read them afresh.
    StartRandomAt(11);
    // Seeding before each construction gives both copies identical starting states.
    StressSeats kept;
    StartRandomAt(11);
    StressSeats fresh;
    // Returning true lets every decision through. This copy never uses figures kept for the day.
    fresh.game->setComputerDecisionObserver([](const TPlayer*, const char*) { return true; });
    // Between the days the seats' momentum moves, as the day's other steps would move it.
    const auto moveMomentum = [](TGameXml& game, int day) {
        TPoliticalUnit* root = game.getRootUnit();
        // Each day touches every fifth seat, starting at `day % 5`. For example, day 2 moves seats
        // 2, 7, 12 and so on, each setting one leader's score to 40 + 10 × day.
        for (int i = day % 5; i < root->GetFundamentalUnitCount(); i += 5)
            root->GetFundamentalUnit(i)->GetIssues()->SetScore(
                game.getPlayer(i % game.getPlayerCount())->leader.get(), 40.0 + 10.0 * day);
    };
    for (uint64_t day = 0; day < 4; ++day) {
        SCOPED_TRACE(day);
        moveMomentum(*kept.game, static_cast<int>(day));
        moveMomentum(*fresh.game, static_cast<int>(day));
        // Equal next draws show that both copies consumed the same number of draws that day.
        EXPECT_EQ(runDecisionSteps(*kept.game, 100 + day), runDecisionSteps(*fresh.game, 100 + day));
        ASSERT_EQ(kept.game->getPlayerCount(), fresh.game->getPlayerCount());
        for (int p = 0; p < kept.game->getPlayerCount(); ++p) {
            const TPlayer* one = kept.game->getPlayer(p);
            const TPlayer* other = fresh.game->getPlayer(p);
            for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
                const TPlayer* who = one->GetTheme()->GetSlotWho(slot);
                const TPlayer* otherWho = other->GetTheme()->GetSlotWho(slot);
                // Players are compared by index because they are distinct objects in the two
                // games. An empty slot maps to -1.
                EXPECT_EQ(who ? who->index : -1, otherWho ? otherWho->index : -1);
            }
            ASSERT_EQ(one->GetResearch()->getCount(), other->GetResearch()->getCount());
            for (int r = 0; r < one->GetResearch()->getCount(); ++r) {
                const TPlayer* target = one->GetResearch()->GetAt(r)->target;
                const TPlayer* otherTarget = other->GetResearch()->GetAt(r)->target;
                EXPECT_EQ(target ? target->index : -1, otherTarget ? otherTarget->index : -1);
            }
        }
    }
}

TEST(ComputerTurn, SeatCentresKeptForTheDayPlaceAdsAsFreshReadsDo)
{
    // Two copies of one game place the same campaigns on the same days: in one the seats' issue
    // centres are read once for the day's ad placement; in the other an observer that lets every
    // decision through makes each campaign read them afresh. Between the days the centres move,
    // as a scenario event moves them.
    StartRandomAt(23);
    StressSeats kept;
    StartRandomAt(23);
    StressSeats fresh;
    fresh.game->setComputerDecisionObserver([](const TPlayer*, const char*) { return true; });
    std::vector<const TIssue*> policies;
    // Takes the first two national policy issues on which the chosen player holds a position.
    for (int i = 0; i < kept.game->getIssueCount() && policies.size() < 2; ++i) {
        const TIssue* issue = kept.game->getIssue(i);
        if (issue->kind == TIssue::kPolicyIssue && !issue->localIssue &&
            kept.player->leader->FindIssuePosition(issue->key))
            policies.push_back(issue);
    }
    ASSERT_EQ(policies.size(), 2u);
    // Every computer player runs one campaign about itself on each issue, worth exactly its fit
    // with each seat's voters, and every seat is worth an ad to it.
    const auto setUp = [&policies](TGameXml& game) {
        std::vector<TPoliticalUnit*> units;
        game.getRootUnit()->CollectAllUnits(units);
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            TPlayer* player = game.getPlayer(p);
            if (player->type != 1)
                continue;
            // Funds and seat values are set high enough that neither money nor worth limits where
            // ads go.
            player->leader->funds = 1.0e12;
            for (int i = 0; i < game.getRootUnit()->GetFundamentalUnitCount(); ++i)
                player->GetStrategy1()->SetValue(game.getRootUnit()->GetFundamentalUnit(i), 95);
            for (const TIssue* policy : policies) {
                TAdCampaign* ad = player->GetAdBox()->AddAd(player, game.getAdTypes()->GetAdType(0), 0, units,
                                                            game.getRootUnit(), false);
                ad->subject = player;
                ad->productionDaysLeft = 0;
                ad->outcome = 1;
                ad->issue = game.findIssueByName(policy->key);
                ad->basePower = 0;
                // `basePower` is zeroed before the effect is measured, then set to its negative.
                // This cancels the campaign's effect apart from place, leaving only the
                // seat-dependent fit.
                ad->basePower = -ad->GetEffectApartFromPlace(player);
            }
        }
    };
    setUp(*kept.game);
    setUp(*fresh.game);
    const auto moveCentres = [&policies](TGameXml& game, int day) {
        TPoliticalUnit* root = game.getRootUnit();
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            for (const TIssue* policy : policies)
                if (TIssue* copy = root->GetFundamentalUnit(i)->GetIssues()->FindIssueByName(policy->key))
                    copy->centre = 1.0 + (i * 3 + day * 5) % 7 + 0.25;
    };
    int placedOn = 0;
    int placedOff = 0;
    for (uint64_t day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        moveCentres(*kept.game, static_cast<int>(day));
        moveCentres(*fresh.game, static_cast<int>(day));
        EXPECT_EQ(runDecisionSteps(*kept.game, 200 + day), runDecisionSteps(*fresh.game, 200 + day));
        // Both copies are reset to day index 0 together, so each next day starts alike.
        kept.game->dayIndex = 0;
        fresh.game->dayIndex = 0;
        for (int p = 0; p < kept.game->getPlayerCount(); ++p) {
            const AdBox* one = kept.game->getPlayer(p)->GetAdBox();
            const AdBox* other = fresh.game->getPlayer(p)->GetAdBox();
            ASSERT_EQ(one->getCount(), other->getCount());
            for (int a = 0; a < one->getCount(); ++a)
                for (int i = 0; i < kept.game->getRootUnit()->GetFundamentalUnitCount(); ++i) {
                    const bool on = one->GetAd(a)->IsTargetUnit(kept.game->getRootUnit()->GetFundamentalUnit(i));
                    EXPECT_EQ(on, other->GetAd(a)->IsTargetUnit(fresh.game->getRootUnit()->GetFundamentalUnit(i)));
                    // Counts every seat, targeted or not, across both kinds, for the checks at the
                    // end.
                    ++(on ? placedOn : placedOff);
                }
        }
    }
    // The fit decides: some seats take the campaigns and some do not.
    EXPECT_GT(placedOn, 0);
    // A test where every seat always takes the campaigns, or none ever does, would pass the
    // comparison trivially. This check rules that out.
    EXPECT_GT(placedOff, 0);
}
