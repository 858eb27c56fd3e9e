// Command Points of the turn: the total, the points running projects hold, the energy an
// over-committed candidate pays, and the "CP usage:" lines of the turn summary.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/MiniGame.h"
#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/campaign/Research.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"

namespace {

// Mini with parties a (human), b and c (computer), primaries off, at the human's screen.
struct CommandPointsGame {
    CommandPointsGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    HQ* hq(int i) const { return player(i)->GetHQ(); }
    // Processes a turn of the given length in which only the Command Point steps run.
    void runTurn(int days) const
    {
        game().daysPerTurn = days;
        game().setTurnStepObserver([](const char*, const char* name) {
            return std::set<std::string>{"runCommandPointSteps", "advanceDate"}.count(name) > 0;
        });
        game().nextPlayer();
    }
    // Daily points of player i: base and morale only.
    void setDailyPoints(int i, int base, int morale) const
    {
        game().cpPerCommandStrength = 0;
        player(i)->leader->leadership = 0;
        hq(i)->base = base;
        hq(i)->morale = morale;
    }
    TPartyOnBallot* ballotEntry(int leaf, int i) const
    {
        TPoliticalUnit* unit = game().getRootUnit()->GetFundamentalUnit(leaf);
        return unit->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(player(i)->leader->party->id);
    }
    void scheduleLeaderActivity(int i, int points) const
    {
        auto activity = std::make_unique<TActivity>();
        activity->commandPoints = points;
        player(i)->leader->AddActivity(std::move(activity));
    }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

TEST(CommandPoints, TheTotalIsTheDaysOfTheTurnTimesTheDailyPointsAtLeastOnePerDay)
{
    // After the start: trunc(2 x command strength 3) + leadership 4 + base 8 for the one-day turn.
    CommandPointsGame cp;
    EXPECT_EQ(cp.hq(0)->total, 18);

    struct Case {
        int base;
        int morale;
        int days;
        int total;
    };
    const Case cases[] = {
        {5, 0, 7, 35},
        {5, 0, 1, 5},
        {0, -3, 7, 7},  // a formula below 1 still gives 1 a day
        {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        cp.setDailyPoints(0, c.base, c.morale);
        cp.runTurn(c.days);
        EXPECT_EQ(cp.hq(0)->total, c.total);
    }

    // A withdrawn campaign keeps what it had.
    cp.player(1)->withdrawn = true;
    cp.hq(1)->total = 3;
    cp.runTurn(1);
    EXPECT_EQ(cp.hq(1)->total, 3);
}

TEST(CommandPoints, RunningProjectsHoldTheirPointsForTheTurn)
{
    struct Case {
        int days;
        int crusaderDays;
    };
    // A crusader with 4 training days still to go is paid for one day of a one-day turn and for
    // all four in a 7-day turn.
    for (const Case& c : {Case{1, 1}, Case{7, 4}}) {
        SCOPED_TRACE(c.days);
        CommandPointsGame cp;
        TGameXml& game = cp.game();
        game.targetedDistricts.cpsPerTurnToCreate = 2;
        game.groundOperations.cpsPerTurnToCreate = 3;
        cp.setDailyPoints(0, 100, 0);
        cp.scheduleLeaderActivity(0, 3);
        cp.player(0)->SetViceLeader(std::make_unique<TViceLeader>());
        auto mateActivity = std::make_unique<TActivity>();
        mateActivity->commandPoints = 2;
        cp.player(0)->GetViceLeader()->AddActivity(std::move(mateActivity));
        TCrusadersBox* crusaders = cp.hq(0)->GetCrusaders();
        crusaders->StartCrusader("Ann Able", 2, 5, 4);  // trained 1 of 4 days
        ASSERT_EQ(crusaders->GetCommandPointsPerTurn(), 1);
        cp.player(0)->GetResearch()->StartResearch(game.getIssue(0), nullptr, TBreakthrough::kInsight,
                                                   game.getRootUnit()->GetFundamentalUnit(0));
        cp.ballotEntry(0, 0)->pollingSetUp = true;
        cp.ballotEntry(1, 0)->targeting = true;
        cp.ballotEntry(2, 0)->groundBuilding = true;
        cp.ballotEntry(2, 0)->targeting = true;
        // Another party's projects are not this campaign's.
        cp.ballotEntry(0, 1)->groundBuilding = true;

        cp.runTurn(c.days);
        const int expected = 3 + 2 + c.crusaderDays * 1 + 1 * c.days + 2 * 2 + 1 + 3;
        EXPECT_EQ(cp.hq(0)->used, expected);
        EXPECT_EQ(cp.hq(1)->used, 3);
        EXPECT_EQ(cp.hq(2)->used, 0);
    }
}

TEST(CommandPoints, SeatProjectsCountAsTheBallotsOwnLookupFindsThemEvenByPartyIdAlone)
{
    // The counts read a table of every seat's entries kept for the game (built in the first
    // turn); where it has none, as for a candidate whose party is another record with the
    // party's id, the ballot's own lookup by id decides. Flags are read afresh every turn.
    CommandPointsGame cp;
    cp.game().groundOperations.cpsPerTurnToCreate = 3;
    cp.setDailyPoints(0, 100, 0);
    cp.ballotEntry(0, 0)->pollingSetUp = true;
    cp.ballotEntry(1, 0)->pollingSetUp = true;
    cp.ballotEntry(1, 0)->groundBuilding = true;
    cp.runTurn(1);
    EXPECT_EQ(cp.hq(0)->used, 2 + 3);

    TParty* party = cp.player(0)->leader->party;
    TParty twin;
    twin.id = party->id;
    cp.player(0)->leader->party = &twin;
    cp.ballotEntry(2, 0)->groundBuilding = true;
    cp.runTurn(1);
    EXPECT_EQ(cp.hq(0)->used, 2 + 3 * 2);
    cp.player(0)->leader->party = party;
}

TEST(CommandPoints, AnOverCommittedCandidatePaysTenEnergyPerPointOverOnEveryDay)
{
    CommandPointsGame cp;
    cp.setDailyPoints(0, 5, 0);  // total 10 in a two-day turn
    cp.scheduleLeaderActivity(0, 12);
    cp.setDailyPoints(1, 5, 0);
    cp.scheduleLeaderActivity(1, 10);  // exactly the total: no penalty
    const int energy0 = cp.player(0)->leader->energy;
    const int energy1 = cp.player(1)->leader->energy;
    cp.runTurn(2);
    EXPECT_EQ(cp.hq(0)->total, 10);
    EXPECT_EQ(cp.hq(0)->used, 12);
    EXPECT_EQ(cp.player(0)->leader->energy, energy0 - 2 * 20);
    EXPECT_EQ(cp.player(1)->leader->energy, energy1);
}

TEST(CommandPoints, TheUsageSummaryListsEveryCommitmentThenTheQueuedActions)
{
    CommandPointsGame cp;
    TGameXml& game = cp.game();
    TPlayer* player = cp.player(0);

    StringList lines;
    game.writeCPUsageSummary(player, lines);
    EXPECT_EQ(lines, (StringList{"CP usage:", "", "None so far this turn."}));

    player->leader->AddQueuedActivity()->policySpeech = true;
    player->leader->AddQueuedActivity()->policySpeech = true;
    lines.clear();
    game.writeCPUsageSummary(player, lines);
    EXPECT_EQ(lines, (StringList{"CP usage:", "", "Policy Speech: 4"}));

    game.targetedDistricts.cpsPerTurnToCreate = 2;
    game.groundOperations.cpsPerTurnToCreate = 3;
    game.daysPerTurn = 7;
    cp.ballotEntry(2, 0)->pollingSetUp = true;
    cp.ballotEntry(0, 0)->pollingSetUp = true;
    cp.ballotEntry(1, 0)->targeting = true;
    cp.ballotEntry(1, 0)->groundBuilding = true;
    TNewsStory story;
    player->AddSpin(&story, 3);
    TPoliticalUnit* leaf0 = game.getRootUnit()->GetFundamentalUnit(0);
    TPoliticalUnit* leaf1 = game.getRootUnit()->GetFundamentalUnit(1);
    ASSERT_EQ(leaf0->name, "w-1");
    ASSERT_EQ(leaf1->name, "w-2");
    player->GetResearch()->StartResearch(game.getIssue(0), nullptr, TBreakthrough::kInsight, leaf0);
    player->GetResearch()->StartResearch(game.getIssue(0), cp.player(1), TBreakthrough::kScandal, leaf1);
    player->GetResearch()->AddCompleted(game.getIssue(0), nullptr, TBreakthrough::kInsight, leaf1);
    ASSERT_NE(player->GetAdBox()->AddAd(player, game.getAdTypes()->GetAdType(0), 0, {leaf0, leaf1}, leaf1, false),
              nullptr);
    cp.hq(0)->GetCrusaders()->StartCrusader("Ann Able", 2, 5, 2);
    ASSERT_NE(player->GetEndorserOffers(), nullptr);
    player->GetEndorserOffers()->StepOffers(game.getEndorsers()->GetEndorser(0), true);
    player->GetEndorserOffers()->StepOffers(game.getEndorsers()->GetEndorser(1), true);
    player->leader->AddQueuedActivity()->barnstorm = true;
    player->leader->AddQueuedActivity()->fundraiser = true;
    player->leader->AddQueuedActivity()->issueKnowledge = true;
    player->leader->AddQueuedActivity()->debatePreparation = true;

    lines.clear();
    game.writeCPUsageSummary(player, lines);
    const StringList expected = {
        "CP usage:",
        "",
        // Each seat by the name a player reads, never by its key.
        "Starting Polling (Ashford): 1",
        "Starting Polling (Cindervale): 1",
        "Creating Targeting (Brookley): 2",
        "Creating Ground Ops (Brookley): 3",
        "Spinning: 3",
        "Researching Insight (Ashford): 7",
        "Researching Scandal (Brookley): 7",
        "Creating Ad (Brookley): 1",
        "Creating Crusader: 1",
        "Influencing Endorsers: 2",
        "Barnstorming: 1",
        "Policy Speech: 4",
        "Working on Issue Knowledge: 1",
        "Debate Prep.: 1",
        "Fundraiser: 1",
    };
    EXPECT_EQ(lines, expected);
}
