// Elections decided on their days: the daily calendar's countdowns and decisions, the winners'
// messages and pop-ups, a decided contest copied into its party's poll, the day's wins news and
// the general election on election day.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/turn/CampaignRunChecks.h"
#include "game/turn/StepGame.h"
#include "data/units/ElectionEvent.h"
#include "data/units/Convention.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "util/NumberList.h"

namespace {

// Short names for the three vote kinds that a percentage table holds per leader; Decide and the
// copy checks below set and compare each kind on its own.
constexpr int kC = TPercentages::kCommitted;
constexpr int kL = TPercentages::kLeaning;
constexpr int kU = TPercentages::kUndecided;

// One candidate's result in a decided contest: the leader id that StepGame::leader looks up, the
// three vote shares in percent, and the seats won.
struct Share {
    std::string leader;
    double committed = 0.0;
    double leaning = 0.0;
    double undecided = 0.0;
    int seats = 0;
};

// Makes the election decided with these votes and seats, as its day would have left it.
void Decide(const StepGame& g, TElectionEvent* election, const std::vector<Share>& shares)
{
    // ASSERT in a void helper returns only from this helper, so the calling test goes on after a
    // null election, but it is still marked as failed.
    ASSERT_TRUE(election);
    election->resolved = true;
    TSeats& seats = *election->seats;
    // Reset clears any seat counts already in the record, so only the seats given here stand.
    seats.Reset();
    TPercentages& table = seats.GetPercentages();
    // Clearing first means a leader left out of shares has no vote in the table at all.
    table.Clear();
    int assigned = 0;
    for (const Share& share : shares) {
        TLeader* leader = g.leader(share.leader);
        table.SetPercentage(share.committed, leader, kC, true, true);
        table.SetPercentage(share.leaning, leader, kL, true, true);
        table.SetPercentage(share.undecided, leader, kU, true, true);
        seats.SetSeats(share.seats, leader);
        // assigned sums the seats as they are set; for example shares with 3 and 1 seats give
        // assigned 4 and remaining numberOfSeats - 4.
        assigned += share.seats;
    }
    seats.assigned = assigned;
    seats.remaining = seats.numberOfSeats - assigned;
}

// Copies the stories added at index from and after, so a test checks only what the step under test
// posted, and the copies stay valid if the box changes later.
std::vector<TNewsStory> StoriesSince(TNewsBox* box, int from)
{
    std::vector<TNewsStory> stories;
    for (int i = from; i < box->GetCount(); ++i)
        stories.push_back(*box->GetStory(i));
    return stories;
}

// An empty message list, for expecting that a player heard nothing.
const StringList kNone{};

}  // namespace

TEST(PrimaryResults, CalendarCountsDownToEachPartysContestsForItsOwnCandidates)
{
    StepGame g(true);
    g.game().dates.current = EncodeDate(2031, 1, 12);
    // runStep runs only the named step, so nothing else adds lines to turnMessages.
    g.runStep("checkElectionCalendar");
    // A primary one day ahead still says "days"; Southmark's primary, 15 days ahead, is not yet
    // counted down, and the party without contests hears nothing.
    // The units by their names, not their keys ("w-1", "w-2").
    const StringList alpha{"Alpha Party Ashford Primary will occur in 1 days!",
                           "Alpha Party Brookley Primary will occur in 1 days!", ""};
    // Each party's list ends with an empty separator line.
    const StringList beta{"Beta Party Ashford Caucuses will occur in 8 days!",
                          "Beta Party Brookley Caucuses will occur in 8 days!", ""};
    // la1 and la2 are both Alpha candidates, so each gets the same countdown.
    EXPECT_EQ(g.playerOf("la1")->turnMessages, alpha);
    EXPECT_EQ(g.playerOf("la2")->turnMessages, alpha);
    EXPECT_EQ(g.playerOf("lb1")->turnMessages, beta);
    EXPECT_EQ(g.playerOf("lc1")->turnMessages, kNone);
    // A countdown decides nothing: the contest one day away stays unresolved.
    EXPECT_FALSE(g.election("w-1", "pa")->resolved);
}

TEST(PrimaryResults, CalendarCountsDownTheGeneralElection)
{
    struct Case {
        int daysAhead;
        StringList messages;
    };
    // 13 days ahead is still counted and 14 is not; only 1 takes the singular "day".
    const Case cases[] = {
        {1, {"General election is in 1 day!"}},
        {2, {"General election is in 2 days!"}},
        {13, {"General election is in 13 days!"}},
        {14, {}},
    };
    StepGame g(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAhead);
        // The cases share one game, so each run must leave exactly its own lines, with nothing
        // kept from the case before; each date is election day minus daysAhead.
        g.game().dates.current = g.game().dates.election - c.daysAhead;
        g.runStep("checkElectionCalendar");
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            EXPECT_EQ(g.player(i)->turnMessages, c.messages);
        // A countdown never decides the general election.
        EXPECT_FALSE(g.election("u-nat")->resolved);
    }
}

TEST(PrimaryResults, ContestsWithoutSeatsAreSkippedAndOverdueOnesDecidedAtOnce)
{
    StepGame g(true);
    // With no seats the Alpha contest in Ashford is passed over: neither decided nor announced.
    g.election("w-1", "pa")->seats->numberOfSeats = 0;
    // Jan 13 is the day the Alpha primaries were counted down to as 1 day ahead on Jan 12.
    g.game().dates.current = EncodeDate(2031, 1, 13);
    g.runStep("checkElectionCalendar");
    EXPECT_FALSE(g.election("w-1", "pa")->resolved);
    // Brookley, on the same day and with seats, is decided.
    EXPECT_TRUE(g.election("w-2", "pa")->resolved);
    // No countdown and no win line for the passed-over Ashford contest.
    for (const std::string& line : g.playerOf("la1")->turnMessages) {
        EXPECT_EQ(line.find("Alpha Party Ashford"), std::string::npos) << line;
        EXPECT_EQ(line.find("in Ashford!"), std::string::npos) << line;
    }

    // A day late, the next step decides the caucuses it never saw on their day.
    g.game().dates.current = EncodeDate(2031, 1, 22);
    g.runStep("checkElectionCalendar");
    // Both Beta caucuses are past their day and are decided together in this one run.
    EXPECT_TRUE(g.election("w-1", "pb")->resolved);
    EXPECT_TRUE(g.election("w-2", "pb")->resolved);
    // Southmark's primary is 5 days off (15 days from Jan 12), so it stays open.
    EXPECT_FALSE(g.election("u-south", "pa")->resolved);
    // Parties in their order: Alpha's countdown, to its own candidates, before Beta's results.
    EXPECT_EQ(g.playerOf("la1")->turnMessages,
              (StringList{"Alpha Party Southmark Primary will occur in 5 days!", "", "Birch wins in Ashford!",
                          "Birch wins in Brookley!", ""}));
    // lb1 gets the win lines, which go to every player, but not Alpha's countdown, which goes only
    // to Alpha's candidates.
    EXPECT_EQ(g.playerOf("lb1")->turnMessages, (StringList{"Birch wins in Ashford!", "Birch wins in Brookley!", ""}));
}

TEST(PrimaryResults, WinnersAreToldToEveryoneWithTheTallyAsPopUpsForHumans)
{
    StepGame g(true);
    TElectionEvent* w1 = g.election("w-1", "pa");
    TElectionEvent* w2 = g.election("w-2", "pa");
    // Alder (la1) wins Ashford with 60 votes to 40 and 3 seats to 1.
    Decide(g, w1, {{"la1", 40, 20, 0, 3}, {"la2", 30, 10, 0, 1}});
    // The winner by votes is listed first even without a seat; a rival without seats is left out.
    Decide(g, w2, {{"la1", 45, 5, 0, 0}, {"la2", 30, 0, 0, 2}, {"lb1", 1, 0, 0, 0}});
    g.clearMessages();
    TNewsBox* news = g.game().getTodaysNews();
    const int before = news->GetCount();
    // Fixes the random draws made while resolving, so the story checked below repeats.
    ScriptedRandom draws({0});
    // Both contests are resolved in one call, which is why their wins are joined into a single
    // story.
    g.game().resolveElections({w1, w2});

    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        EXPECT_EQ(g.player(i)->turnMessages, (StringList{"Alder wins in Ashford!", "Alder wins in Brookley!", ""}));
    const TPlayer* human = g.playerOf("lb1");
    ASSERT_EQ(human->GetMessageCount(), 2);
    // The tally lists seats, winner first: in Brookley Alder leads on votes, 45 + 5 to 30, yet has
    // 0 seats to Ashby's 2, and lb1 with no seats is left out.
    EXPECT_EQ(human->GetMessage(0), "Alder wins in Ashford! (Alder 3, Ashby 1)");
    EXPECT_EQ(human->GetMessage(1), "Alder wins in Brookley! (Alder 0, Ashby 2)");
    // Only lb1's player gets pop-ups; la1's gets none.
    EXPECT_EQ(g.playerOf("la1")->GetMessageCount(), 0);

    const std::vector<TNewsStory> stories = StoriesSince(news, before);
    ASSERT_EQ(stories.size(), 1u);
    // One candidate's two wins on one day make one story joined with "and".
    EXPECT_EQ(stories[0].text, "Alder takes Ashford and Brookley!");
    EXPECT_EQ(stories[0].player, g.playerOf("la1"));
    EXPECT_EQ(stories[0].issue, g.playerOf("la1")->GetTheme()->GetSlotIssue(0));
    EXPECT_EQ(stories[0].effect, 1);
    EXPECT_EQ(stories[0].type, TNewsStory::kOrdinary);
    // Resolving does not raise the winner's wins count here.
    EXPECT_EQ(g.leader("la1")->getWinsCount(), 0);
}

TEST(PrimaryResults, TheDaysBiggestWinnerComesFirstAndThreeWinsAreListed)
{
    {
        StepGame g(true);
        TElectionEvent* w1 = g.election("w-1", "pa");
        TElectionEvent* w2 = g.election("w-2", "pa");
        TElectionEvent* south = g.election("u-south", "pa");
        Decide(g, w1, {{"la1", 40, 20, 0, 3}, {"la2", 30, 10, 0, 1}});
        Decide(g, w2, {{"la1", 40, 20, 0, 2}, {"la2", 30, 10, 0, 1}});
        // The day's order counts only seats in contests each one won: Alder 3 + 2 from Ashford and
        // Brookley, Ashby 7 from Southmark; Alder's one seat there does not count.
        Decide(g, south, {{"la1", 10, 0, 0, 1}, {"la2", 60, 0, 0, 7}});
        for (TElectionEvent* e : {w1, w2, south})
            e->profileBonus = 9;
        TNewsBox* news = g.game().getTodaysNews();
        const int before = news->GetCount();
        ScriptedRandom draws({0, 0});
        // The contests are passed out of story order; the bigger winner of the day still comes
        // first.
        g.game().resolveElections({w1, south, w2});
        const std::vector<TNewsStory> stories = StoriesSince(news, before);
        ASSERT_EQ(stories.size(), 2u);
        // Ashby won 7 delegates today, Alder 5.
        EXPECT_EQ(stories[0].text, "Ashby takes Southmark!");
        EXPECT_EQ(stories[1].text, "Alder takes Ashford and Brookley!");
        EXPECT_EQ(stories[1].days, stories[0].days + 9 - 2);
    }

    // A fresh game, where one candidate wins all three contests.
    StepGame three(true);
    TElectionEvent* e1 = three.election("w-1", "pa");
    TElectionEvent* e2 = three.election("w-2", "pa");
    TElectionEvent* e3 = three.election("u-south", "pa");
    for (TElectionEvent* e : {e1, e2, e3})
        Decide(three, e, {{"la1", 40, 20, 0, 3}, {"la2", 30, 10, 0, 1}});
    TNewsBox* box = three.game().getTodaysNews();
    const int first = box->GetCount();
    ScriptedRandom more({0});
    three.game().resolveElections({e1, e2, e3});
    const std::vector<TNewsStory> one = StoriesSince(box, first);
    ASSERT_EQ(one.size(), 1u);
    // Three wins are joined with commas and a final "and".
    EXPECT_EQ(one[0].text, "Alder takes Ashford, Brookley and Southmark!");
}

TEST(PrimaryResults, NoWinnerNoTallyNoSeparator)
{
    StepGame g(true);
    TElectionEvent* w1 = g.election("w-1", "pa");
    // No shares at all: the contest is decided with no leader holding votes or seats.
    Decide(g, w1, {});
    g.clearMessages();
    const int before = g.game().getTodaysNews()->GetCount();
    g.game().resolveElections({w1});
    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        EXPECT_EQ(g.player(i)->turnMessages, kNone);
    // No story is posted for a contest without a winner.
    EXPECT_EQ(g.game().getTodaysNews()->GetCount(), before);
}

TEST(PrimaryResults, WinsNewsDaysFollowTheRaceForTheNomination)
{
    // The Alpha poll's nation: 20 delegates, majority 11; Southmark is the one decided leaf
    // record. Alder wins w-1 (profile bonus 6) today.
    struct Case {
        const char* name;
        std::string frontRunner;
        double frontRunnerShare;  // of the national vote, in percent
        // The front-runner's seats in Southmark, the one decided leaf record; 11 reaches the
        // majority and 10 does not.
        int frontRunnerDecidedSeats;
        int bonus;
        // Whether Birch, of another party, is tallied first, making Alder the day's second winner.
        bool second;
        int days;
    };
    // Read against the open race at 6 days: a won majority gives 4, a winner at 95 percent gives 3
    // while 94 does not, being second gives 4, and with bonus 0 the days stop at 1.
    const Case cases[] = {
        {"an open race", "la2", 60, 3, 6, false, 6},
        {"the front-runner has a majority won", "la2", 60, 11, 6, false, 4},
        {"one short of the majority", "la2", 60, 10, 6, false, 6},
        {"the winner leads with 95 percent", "la1", 95, 0, 6, false, 3},
        {"the winner leads with 94 percent", "la1", 94, 0, 6, false, 6},
        {"second winner of the day", "la2", 60, 3, 6, true, 4},
        {"never below one day", "la2", 60, 11, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepGame g(true);
        TParty* alpha = g.party("pa");
        TPollData* poll = alpha->GetLatestPoll();
        ASSERT_TRUE(poll);
        TSeats* nation = poll->GetUnitRecord(nullptr);
        TLeader* front = g.leader(c.frontRunner);
        TLeader* other = g.leader(c.frontRunner == "la1" ? "la2" : "la1");
        nation->Reset();
        nation->numberOfSeats = 20;
        // The national counts are the same in every case; only the Southmark record's seats vary,
        // and only they move the days between 6 and 4.
        nation->SetSeats(9, front);
        nation->SetSeats(2, other);
        TPercentages& votes = nation->GetPercentages();
        votes.Clear();
        // The two candidates share the whole vote: the front-runner's share and the rest.
        votes.SetPercentage(c.frontRunnerShare, front, kC, true, true);
        votes.SetPercentage(100.0 - c.frontRunnerShare, other, kC, true, true);
        TElectionEvent* south = g.election("u-south", "pa");
        // Southmark is marked decided so that its record counts as a decided leaf.
        south->resolved = true;
        TSeats* southRecord = poll->GetUnitRecord(south->unit);
        ASSERT_TRUE(southRecord);
        southRecord->Reset();
        southRecord->SetSeats(c.frontRunnerDecidedSeats, front);

        g.election("w-1", "pa")->profileBonus = c.bonus;
        TLeader* alder = g.leader("la1");
        // Alder's win in Ashford, the one the story names.
        alder->AddPrimaryWin(g.election("w-1", "pa")->unit);
        TNumberList<int> tally;
        TLeader* birch = g.leader("lb1");
        if (c.second) {
            birch->AddPrimaryWin(g.election("w-1", "pb")->unit);
            // Birch's larger tally of 5 puts his story first, so Alder's is the day's second.
            tally.Add(5, birch);
        }
        tally.Add(3, alder);
        TNewsBox* news = g.game().getTodaysNews();
        const int before = news->GetCount();
        ScriptedRandom draws({0, 0});
        // Only the wins news step runs, with the tally and the party whose race sets the days.
        g.game().postPrimaryWinsNews(tally, alpha);
        const std::vector<TNewsStory> stories = StoriesSince(news, before);
        ASSERT_EQ(stories.size(), c.second ? 2u : 1u);
        EXPECT_EQ(stories.back().text, "Alder takes Ashford!");
        // For example the second-winner case gives 4, two fewer than the open race's 6.
        EXPECT_EQ(stories.back().days, c.days);
    }
}

TEST(PrimaryResults, ASoleCandidatesWinIsThreeDaysShorter)
{
    StepGame g(true);
    TElectionEvent* caucus = g.election("w-2", "pb");
    // Birch is Beta's only candidate; with bonus 7 the story lasts 7 - 3 = 4 days.
    caucus->profileBonus = 7;
    TLeader* birch = g.leader("lb1");
    birch->AddPrimaryWin(caucus->unit);
    TNumberList<int> tally;
    tally.Add(5, birch);
    const int before = g.game().getTodaysNews()->GetCount();
    ScriptedRandom draws({0});
    g.game().postPrimaryWinsNews(tally, g.party("pb"));
    const std::vector<TNewsStory> stories = StoriesSince(g.game().getTodaysNews(), before);
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0].text, "Birch takes Brookley!");
    EXPECT_EQ(stories[0].days, 4);
    // The story's player is the player owning the winner.
    EXPECT_EQ(stories[0].player, g.playerOf("lb1"));
}

TEST(PrimaryResults, ADecidedContestGoesIntoItsPartysPollAndTheCandidatesPrimariesPolls)
{
    StepGame g(true);
    TParty* alpha = g.party("pa");
    TPollData* poll = alpha->GetLatestPoll();
    TElectionEvent* south = g.election("u-south", "pa");
    ASSERT_TRUE(poll && south);
    TPlayer* alder = g.playerOf("la1");
    // Read now, to show at the end that recording a primary leaves the private poll unchanged.
    const double privateBefore = alder->GetPrivatePoll()->GetPercent(g.leader("la1"), nullptr, TPercentages::kTotal, -1);

    // An undecided contest and the general election change nothing.
    const int southSeatsBefore = poll->GetSeats(g.leader("la1"), south->unit);
    // The live contest's seats change while it is undecided, to show that recording copies nothing
    // yet.
    south->seats->SetSeats(southSeatsBefore + 5, g.leader("la1"));
    g.game().recordPrimaryResult(south);
    EXPECT_EQ(poll->GetSeats(g.leader("la1"), south->unit), southSeatsBefore);
    // The election found without a party is not a primary, so even when resolved it is not
    // recorded into the party's poll.
    g.election("u-south")->resolved = true;
    g.game().recordPrimaryResult(g.election("u-south"));
    EXPECT_EQ(poll->GetSeats(g.leader("la1"), south->unit), southSeatsBefore);

    // Decide resolves the contest with 5 and 3 seats, 8 in all.
    Decide(g, south, {{"la1", 30, 20, 10, 5}, {"la2", 15, 15, 10, 3}});
    g.game().recordPrimaryResult(south);
    const TSeats* record = poll->GetUnitRecord(south->unit);
    ASSERT_TRUE(record);
    for (const char* id : {"la1", "la2"}) {
        SCOPED_TRACE(id);
        TLeader* leader = g.leader(id);
        // Every vote kind is copied as it stands, not only the total.
        for (int kind : {kC, kL, kU})
            EXPECT_DOUBLE_EQ(record->GetPercentages().GetPercentageByKind(leader, kind),
                             south->seats->GetPercentages().GetPercentageByKind(leader, kind));
        EXPECT_EQ(record->GetSeats(leader), south->seats->GetSeats(leader));
    }
    // 5 + 3 seats assigned.
    EXPECT_EQ(record->assigned, 8);
    EXPECT_EQ(record->remaining, record->numberOfSeats - 8);

    // The nation is the sum of the poll's regions again.
    const TSeats* nation = poll->GetUnitRecord(nullptr);
    // The checks take the nation to be exactly these two regions, north and Southmark.
    const TSeats* north = poll->GetUnitRecord(g.game().getRootUnit()->FindUnitByName("u-north"));
    ASSERT_TRUE(north);
    for (const char* id : {"la1", "la2"}) {
        TLeader* leader = g.leader(id);
        EXPECT_EQ(nation->GetSeats(leader), north->GetSeats(leader) + record->GetSeats(leader)) << id;
    }
    // The seat totals add up the same way as each leader's seats.
    EXPECT_EQ(nation->numberOfSeats, north->numberOfSeats + record->numberOfSeats);

    // Both Alpha candidates' primaries polls get the result, at Southmark and in the national row.
    for (const char* id : {"la1", "la2"}) {
        const TPollData* primaries = g.playerOf(id)->GetPrimariesPoll();
        EXPECT_EQ(primaries->GetSeats(g.leader("la1"), south->unit), 5) << id;
        EXPECT_EQ(primaries->GetSeats(g.leader("la1"), nullptr), nation->GetSeats(g.leader("la1"))) << id;
    }
    // The private poll keeps the general-election standings.
    EXPECT_DOUBLE_EQ(alder->GetPrivatePoll()->GetPercent(g.leader("la1"), nullptr, TPercentages::kTotal, -1),
                     privateBefore);
}

TEST(PrimaryResults, ElectionDayDecidesTheWholeTreeOnce)
{
    StepGame g(false);
    // The date is set to election day itself, not a day ahead.
    g.game().dates.current = g.game().dates.election;
    TNewsBox* news = g.game().getTodaysNews();
    const int before = news->GetCount();
    g.runStep("checkElectionCalendar");

    TPoliticalUnit* root = g.game().getRootUnit();
    TElectionEvent* general = g.election("u-nat");
    ASSERT_TRUE(general->resolved);
    // Every leaf's general election is decided along with the national one.
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        EXPECT_TRUE(root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr)->resolved)
            << root->GetFundamentalUnit(i)->name;
    for (int p = 0; p < g.game().getPlayerCount(); ++p) {
        TLeader* leader = g.player(p)->leader;
        int sum = 0;
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            sum += root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr)->seats->GetSeats(leader);
        EXPECT_EQ(general->seats->GetSeats(leader), sum) << leader->name;
    }

    // The winner is the candidate at rank 1 on votes in the national table.
    TLeader* winner = general->seats->GetPercentages().GetCandidateAtRank(1);
    ASSERT_TRUE(winner);
    const std::string wins = winner->lastName + " wins in Miniland!";
    EXPECT_EQ(g.player(0)->turnMessages, (StringList{wins, ""}));
    ASSERT_EQ(g.player(0)->GetMessageCount(), 1);
    // rfind at position 0 tests a prefix: the pop-up is the win line followed by a tally that
    // opens with the winner's name.
    EXPECT_EQ(g.player(0)->GetMessage(0).rfind(wins + " (" + winner->lastName + " ", 0), 0u);
    const std::vector<TNewsStory> stories = StoriesSince(news, before);
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0].text, winner->lastName + " takes Miniland!");
    // The story's player is the player who owns the winning leader.
    EXPECT_EQ(stories[0].player, winner->owner);

    // Decided once: the same day again, or any later one, says and decides nothing more.
    g.runStep("checkElectionCalendar");
    // The repeat run posts no lines at all, not even a separator.
    EXPECT_EQ(g.player(0)->turnMessages, kNone);
    // The news box still holds only the one story posted before.
    EXPECT_EQ(news->GetCount(), before + 1);
}

TEST(PrimaryResults, AWholeCampaignWithPrimariesDecidesEveryContestAndConvention)
{
    // The human plays Beta, a party of one; Alpha's two candidates meet at the convention.
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    choices.primariesOn = true;
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    // A fixed random start, so the whole campaign runs the same way each time.
    StartRandomAt(20310101);
    game.startGame();
    game.nextPlayer();
    TPlayer* human = game.getCurrentPlayer();
    ASSERT_TRUE(human && human->leader->party->id == "pb");
    // Contests dated before this are the primaries; the general campaign starts here.
    const TDateTime primariesEnd = game.dates.generalElectionStart;

    int turns = 0;
    // The loop runs until the election has passed, with at most 400 turns so a stalled game cannot
    // loop forever.
    while (game.getDaysToElection() >= 0 && turns < 400) {
        // Voters and funds are taken before each turn so expectWholeAfterTurn can compare them
        // with the state after it.
        const std::vector<double> voters = campaign_run::votersPerLeaf(game);
        const std::vector<double> funds = campaign_run::fundsPerPlayer(game);
        const int players = game.getPlayerCount();
        const TDateTime before = game.getCurrentDate();
        game.nextPlayer();
        ++turns;
        ASSERT_EQ(game.getLastTurnError(), "");
        std::ostringstream where;
        where << "turn " << turns << " ending " << FormatDatePattern(game.getCurrentDate(), "mm/dd/yyyy");
        campaign_run::expectWholeAfterTurn(game, human, voters, funds, players,
                                           WholeDay(game.getCurrentDate()) - WholeDay(before), where.str());
        // Stops at the first failing turn, so one bad turn does not bury its cause under failures
        // from every later turn.
        if (::testing::Test::HasFailure())
            return;
    }
    // -1 once election day is over.
    EXPECT_EQ(game.getDaysToElection(), -1);
    EXPECT_FALSE(game.switches.primaries);

    TPoliticalUnit* root = game.getRootUnit();
    TParties* parties = game.getParties();
    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        SCOPED_TRACE(party->id);
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
            const TElectionEvent* contest = root->GetFundamentalUnit(i)->GetElectionEventForParty(party);
            // Only the party's own contests dated before the general campaign; the event found for
            // a party can belong to another.
            if (contest && contest->party == party && contest->date < primariesEnd) {
                EXPECT_TRUE(contest->resolved) << root->GetFundamentalUnit(i)->name;
            }
        }
        const bool hasContest = root->GetElectionEventForParty(party) &&
                                root->GetElectionEventForParty(party)->party == party;
        // Parties without their own national contest, or whose convention ends after the
        // primaries, have no nomination to check.
        if (!hasContest || party->GetConvention()->endDate >= primariesEnd)
            continue;
        EXPECT_TRUE(party->nominationDecided);
        // The defeated candidates have left the game; the nominee stays.
        ASSERT_EQ(party->leaders.size(), 1u);
        const TLeader* nominee = party->leaders[0];
        EXPECT_TRUE(nominee->nominee);
        // nominationHandled holds exactly when the nominee's owner has type 1.
        EXPECT_EQ(nominee->nominationHandled, nominee->owner->type == 1);
    }
    // Three players remain, one for each of the three parties set up above.
    EXPECT_EQ(game.getPlayerCount(), 3);
    EXPECT_TRUE(game.getRootUnit()->GetElectionEventForParty(nullptr)->resolved);
}
