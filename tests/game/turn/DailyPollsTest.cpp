// Polls: the first polls of a game, the weekly public poll with its error under fog of war, the
// private seat polls with their daily cost, and the poll history of every campaign.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Dates.h"

namespace {

// The three vote levels that every comparison in this file checks.
const int kLevels[] = {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided};

// a is human, b and c are computer; primaries and fog of war are set per test.
GameSetupChoices threeParties(bool primaries, bool fog)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    choices.primariesOn = primaries;
    choices.fogOfWarOn = fog;
    return choices;
}

struct PollGame {
    // Starts the game and moves into the first turn. The random source is not fixed here, so tests
    // that need draws fix them themselves.
    explicit PollGame(bool primaries = false, bool fog = false)
        : mini(std::make_unique<MiniGame>(FileEdits{}, threeParties(primaries, fog)))
    {
        game().startGame();
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TPoliticalUnit* leaf(int i) const { return game().getRootUnit()->GetFundamentalUnit(i); }
    int leafCount() const { return game().getRootUnit()->GetFundamentalUnitCount(); }
    // Newest public poll. The list must not be empty; after the start it holds one poll.
    TPollData* latestPublic() const { return game().getPublicPolls().back().get(); }
    static TPercentages& live(TPoliticalUnit* unit)
    {
        // Returns the live table by reference, so SetPercentage on it changes the running game.
        return unit->GetElectionEventForParty(nullptr)->seats->GetPercentages();
    }
    // The public poll is taken on the current date's weekday, or the next day's.
    void pollOn(int dayFromToday) const { game().polls.weekday = (DayOfWeek(game().getCurrentDate()) - 1 + dayFromToday) % 7; }
    // Processes a turn of `days` days in which only the poll step and the calendar run.
    void runPollDays(int days) const
    {
        game().daysPerTurn = days;
        // The observer is left in place, so every later turn of the test also runs only these two
        // steps.
        game().setTurnStepObserver([](const char*, const char* name) {
            return std::set<std::string>{"runDailyPolls", "advanceDate"}.count(name) > 0;
        });
        game().nextPlayer();
    }
    std::unique_ptr<MiniGame> mini;
};

// Every player's candidate has the same voters at every level in the two tables.
void expectSameVotes(const PollGame& polls, const TPercentages& a, const TPercentages& b)
{
    for (int i = 0; i < polls.game().getPlayerCount(); ++i)
        for (int kind : kLevels)
            EXPECT_NEAR(a.GetPercentageByKind(polls.player(i)->leader, kind),
                        b.GetPercentageByKind(polls.player(i)->leader, kind), 1e-6);
}

}  // namespace

TEST(DailyPolls, AfterTheStartThereIsOnePublicPollAndOneHistoryEntryPerCampaign)
{
    for (bool primaries : {false, true}) {
        SCOPED_TRACE(primaries);
        PollGame polls(primaries);
        TGameXml& game = polls.game();
        ASSERT_EQ(game.getPublicPolls().size(), 1u);
        const TPollData* first = polls.latestPublic();
        // Right after the start the first public poll already counts one day since it was taken.
        EXPECT_EQ(first->daysSinceTaken, 1);
        // Every leaf, the nation's abstract children, then the nation last.
        EXPECT_EQ(first->GetUnitRecord(nullptr)->election->unit, game.getRootUnit());
        for (int i = 0; i < polls.leafCount(); ++i)
            ASSERT_NE(first->GetUnitRecord(polls.leaf(i)), nullptr);
        expectSameVotes(polls, first->GetUnitRecord(nullptr)->GetPercentages(), PollGame::live(game.getRootUnit()));

        for (int i = 0; i < game.getPlayerCount(); ++i) {
            TPlayer* player = polls.player(i);
            ASSERT_EQ(player->GetPollHistoryCount(), 1);
            EXPECT_EQ(player->GetPollFromHistory(0)->owner, player);
            EXPECT_EQ(player->GetPrivatePoll()->GetRecordCount(), first->GetRecordCount());
            // With primaries each party keeps its own polls, and the primaries poll copies the
            // party's latest. Without primaries it copies the public poll.
            const TPollData* partyPoll = primaries ? player->leader->party->GetLatestPoll() : first;
            ASSERT_NE(partyPoll, nullptr);
            EXPECT_EQ(player->GetPrimariesPoll()->GetRecordCount(), partyPoll->GetRecordCount());
        }
        if (primaries) {
            for (int i = 0; i < game.getParties()->GetCount(); ++i)
                EXPECT_EQ(game.getParties()->GetParty(i)->GetPollCount(), 1);
        }
    }
}

TEST(DailyPolls, UnderFogThePartiesFirstPollsCarryThePublicPollError)
{
    // The seat-poll error and the public poll error set apart: only the public one may move the
    // parties' first polls away from the live contests.
    struct Case {
        int publicError;
        int seatError;
        bool moved;
    };
    // The first case turns off the public error and makes the seat error large; the second does
    // the reverse. Only the second should move any party poll.
    const Case cases[] = {{0, 9, false}, {9, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("public error " + std::to_string(c.publicError));
        // The edits replace the scenario's default error of 3 in both tags.
        const FileEdits edits = {
            {"scenario.xml",
             {{"<poll_public_plus_or_minus>3", "<poll_public_plus_or_minus>" + std::to_string(c.publicError)},
              {"<initial_seat_polls_plus_minus>3",
               "<initial_seat_polls_plus_minus>" + std::to_string(c.seatError)}}}};
        MiniGame mini(edits, threeParties(true, true));
        TGameXml& game = *mini.game;
        StartRandomAt(31);
        game.startGame();
        bool moved = false;
        int compared = 0;
        for (int p = 0; p < game.getParties()->GetCount(); ++p) {
            const TParty* party = game.getParties()->GetParty(p);
            const TPollData* poll = party->GetLatestPoll();
            ASSERT_NE(poll, nullptr);
            for (int i = 0; i < game.getRootUnit()->getChildCount(); ++i) {
                TPoliticalUnit* region = game.getRootUnit()->GetChild(i);
                const TElectionEvent* contest = region->GetElectionEventForParty(party);
                const TSeats* record = poll->GetUnitRecord(region);
                // Skips regions where the party has no contest of its own with a seats table, the
                // contest is resolved, or the poll has no record.
                if (!contest || !contest->seats || contest->party != party || contest->resolved || !record)
                    continue;
                const TPercentages& truth = contest->seats->GetPercentages();
                for (const TLeader* leader : party->leaders)
                    for (int kind : kLevels) {
                        // An unmoved poll holds the whole part of the live count: live 41.7 polls
                        // as 41, so any other value counts as moved.
                        const double live = std::trunc(truth.GetPercentageByKind(leader, kind));
                        const double polled = record->GetPercentages().GetPercentageByKind(leader, kind);
                        moved = moved || std::fabs(polled - live) > 1e-9;
                        ++compared;
                    }
            }
        }
        // Guards against a pass with nothing compared, where moved would stay false and the first
        // case would hold trivially.
        ASSERT_GT(compared, 0);
        EXPECT_EQ(moved, c.moved);
    }
}

TEST(DailyPolls, AWeekOfPrimariesPublishesOnePublicPollAndAddsADailyHistoryEntry)
{
    PollGame polls(true);
    TGameXml& game = polls.game();
    ASSERT_EQ(game.polls.weekday, 3);  // "wed"
    // setDaysPerTurn is allowed too, so the game itself sets the seven-day turn for primaries.
    game.setTurnStepObserver([](const char*, const char* name) {
        return std::set<std::string>{"setDaysPerTurn", "runDailyPolls", "advanceDate"}.count(name) > 0;
    });
    // Each of the party's human candidates ends the turn.
    const TDateTime start = game.getCurrentDate();
    // Ends turns until the date moves, bounded by one more than the player count so a stuck date
    // cannot loop forever.
    for (int i = 0; i <= game.getPlayerCount() && game.getCurrentDate() == start; ++i)
        game.nextPlayer();
    ASSERT_EQ(game.getDaysPerTurn(), 7);
    // A seven-day turn passes one Wednesday, adding one public poll to the first. Each day adds a
    // history entry: 1 + 7 = 8.
    EXPECT_EQ(game.getPublicPolls().size(), 2u);
    for (int i = 0; i < game.getPlayerCount(); ++i)
        EXPECT_EQ(polls.player(i)->GetPollHistoryCount(), 8);
}

TEST(DailyPolls, WithoutFogThePublicPollIsTheLiveTree)
{
    PollGame polls;
    TGameXml& game = polls.game();
    // The live tables move after the first poll.
    PollGame::live(polls.leaf(0)).SetPercentage(700.0, polls.player(0)->leader, TPercentages::kCommitted, true, true);
    PollGame::live(polls.leaf(2)).SetPercentage(400.0, polls.player(2)->leader, TPercentages::kLeaning, true, true);
    game.getRootUnit()->UpdateSeats();
    // Today is poll day, so a one-day turn takes exactly one new public poll.
    polls.pollOn(0);
    polls.runPollDays(1);
    ASSERT_EQ(game.getPublicPolls().size(), 2u);
    const TPollData* poll = polls.latestPublic();
    TPercentages nation;
    for (int i = 0; i < polls.leafCount(); ++i) {
        SCOPED_TRACE(i);
        expectSameVotes(polls, poll->GetUnitRecord(polls.leaf(i))->GetPercentages(), PollGame::live(polls.leaf(i)));
        nation.Add(PollGame::live(polls.leaf(i)));
    }
    expectSameVotes(polls, poll->GetUnitRecord(nullptr)->GetPercentages(), nation);
    int seats = 0;
    for (int i = 0; i < game.getPlayerCount(); ++i)
        seats += poll->GetSeats(polls.player(i)->leader, nullptr);
    // The seats of all players' leaders add up to the total that GetSeats gives for a null leader.
    EXPECT_EQ(seats, poll->GetSeats(nullptr, nullptr));
    // The new poll's headline follows it in today's news.
    const TNewsBox* news = game.getTodaysNews();
    ASSERT_GT(news->GetCount(), 0);
    EXPECT_NE(news->GetStory(news->GetCount() - 1)->text.find(" Polls"), std::string::npos);
}

TEST(DailyPolls, UnderFogThePublicPollMovesWithinTheErrorAndLeavesResolvedUnitsAlone)
{
    PollGame polls(false, true);
    TGameXml& game = polls.game();
    const int error = 3;  // the scenario's seat-poll error
    ASSERT_EQ(game.polls.initialSeatError, error);
    // A resolved seat must come out of the fogged poll unchanged.
    polls.leaf(0)->GetElectionEventForParty(nullptr)->resolved = true;
    polls.pollOn(0);
    ScriptedRandom random;
    for (int i = 0; i < 500; ++i)
        random.Push(i % 3 == 0 ? 1 : 0);  // mostly up, some down, magnitudes error + 1 and error + 2
    polls.runPollDays(1);
    // Shows the fog really drew from the scripted source.
    EXPECT_GT(random.Draws(), 0);

    const TPollData* poll = polls.latestPublic();
    expectSameVotes(polls, poll->GetUnitRecord(polls.leaf(0))->GetPercentages(), PollGame::live(polls.leaf(0)));
    bool moved = false;
    for (int i = 1; i < polls.leafCount(); ++i) {
        SCOPED_TRACE(i);
        const TPercentages& polled = poll->GetUnitRecord(polls.leaf(i))->GetPercentages();
        const TPercentages& truth = PollGame::live(polls.leaf(i));
        // Fog moves single counts, but each unit's grand total is rescaled back to the live size.
        EXPECT_NEAR(polled.GetGrandTotal(), truth.GetGrandTotal(), 1e-6);
        for (int p = 0; p < game.getPlayerCount(); ++p)
            for (int kind : kLevels) {
                const double real = truth.GetPercentageByKind(polls.player(p)->leader, kind);
                const double shown = polled.GetPercentageByKind(polls.player(p)->leader, kind);
                // Each count moves by at most 2 x error percent, and the rescaling to the unit's
                // size by as much again.
                EXPECT_LE(std::fabs(shown - real), real * 4.0 * error / 100.0 + 1e-9);
                moved = moved || std::fabs(shown - real) > 1e-9;
            }
    }
    // At least one count moved, so the fog was really applied.
    EXPECT_TRUE(moved);
}

TEST(DailyPolls, ASeatPollIsPaidDailyAndTheOtherSeatsTakeThePublicPollOnPollDay)
{
    PollGame polls;
    TGameXml& game = polls.game();
    TPlayer* pollster = polls.player(0);
    TPlayer* other = polls.player(1);
    game.polls.seatPollingCost = 1.5;
    // Only pa polls the first leaf; the second leaf has no seat poll for anyone.
    polls.leaf(0)->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("pa")->pollingActive = true;
    const double funds = pollster->leader->funds;
    const double otherFunds = other->leader->funds;
    // b's private reading of pa in the second leaf, kept to show it does not change on a day with
    // no poll.
    const double before = other->GetPrivatePoll()->GetUnitRecord(polls.leaf(1))->GetPercentages().GetPercentageByKind(
        pollster->leader, TPercentages::kCommitted);
    // Moves the live counts in both leaves so any copy from them can be seen.
    for (int i : {0, 1})
        PollGame::live(polls.leaf(i)).SetPercentage(500.0, pollster->leader, TPercentages::kCommitted, true, true);

    // Day 1 is no poll day: the seat poll follows the live seat, the rest of the private poll waits.
    polls.pollOn(1);
    polls.runPollDays(1);
    EXPECT_EQ(game.getPublicPolls().size(), 1u);
    expectSameVotes(polls, pollster->GetPrivatePoll()->GetUnitRecord(polls.leaf(0))->GetPercentages(),
                    PollGame::live(polls.leaf(0)));
    EXPECT_DOUBLE_EQ(other->GetPrivatePoll()->GetUnitRecord(polls.leaf(1))->GetPercentages().GetPercentageByKind(
                         pollster->leader, TPercentages::kCommitted),
                     before);

    // Day 2 is poll day: every private record without a seat poll takes the public one.
    polls.runPollDays(1);
    ASSERT_EQ(game.getPublicPolls().size(), 2u);
    for (TPlayer* player : {pollster, other})
        expectSameVotes(polls, player->GetPrivatePoll()->GetUnitRecord(polls.leaf(1))->GetPercentages(),
                        PollGame::live(polls.leaf(1)));
    // The private nation is rebuilt from its parts.
    TPercentages nation;
    for (int i = 0; i < game.getRootUnit()->getChildCount(); ++i)
        nation.Add(other->GetPrivatePoll()->GetUnitRecord(game.getRootUnit()->GetChild(i))->GetPercentages());
    expectSameVotes(polls, other->GetPrivatePoll()->GetUnitRecord(nullptr)->GetPercentages(), nation);

    // Two days of the seat poll at 1.5 each: funds drop by 3.
    EXPECT_DOUBLE_EQ(pollster->leader->funds, funds - 2 * 1.5);
    EXPECT_EQ(pollster->financeLedger.size(), 1u);
    EXPECT_EQ(pollster->financeLedger.front().rfind("Polling=", 0), 0u);
    // b runs no seat poll and pays nothing.
    EXPECT_DOUBLE_EQ(other->leader->funds, otherFunds);
    // One history entry from the start plus one for each of the two days.
    EXPECT_EQ(pollster->GetPollHistoryCount(), 3);
}
