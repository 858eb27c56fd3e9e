// Conventions: the week-ahead notice and the convention days in the schedules, the start and the
// vote, the defeated candidates' way into the pool of running mates and of their voters to the
// nominee, and a computer nominee's money, influence points, speeches and running mate.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/turn/StepGame.h"
#include "data/campaign/Activity.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/units/Percentages.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Dates.h"

namespace {

// The fixture with a third Alpha candidate, Archer (la3), listed between Alder and Ashby.
FileEdits WithArcher()
{
    // Builds an edit to the fixture's parties file that adds a copy of la2's leader block with the
    // id la3 and the last name Archer, and places it just before la2's own block.
    std::ifstream in(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini/parties.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string parties = text.str();
    // The copy runs from la2's opening tag through its closing tag and the newline after it, so
    // the inserted block ends where la2's block starts.
    const size_t from = parties.find("      <leader id=\"la2\">");
    const size_t to = parties.find("</leader>", from) + std::string("</leader>\n").size();
    std::string archer = parties.substr(from, to - from);
    // The block opens with its id attribute, so the first "la2" found is the id.
    archer.replace(archer.find("la2"), 3, "la3");
    // Five characters are exactly "Ashby", so only the last name changes and the closing tag
    // stays.
    archer.replace(archer.find("Ashby</lastname>"), 5, "Archer");
    // The replacement keeps la2's opening tag after the copy, so la2's block itself is left as it
    // was.
    return {{"parties.xml", {{"      <leader id=\"la2\">", archer + "      <leader id=\"la2\">"}}}};
}

// The dates of the person's convention days, in schedule order.
std::vector<TDateTime> ConventionDays(const ActivitySchedule& schedule)
{
    // Only activities of the convention kind are kept; any other entry in the schedule is skipped,
    // and a schedule without one gives an empty list.
    std::vector<TDateTime> days;
    for (int i = 0; i < schedule.getActivityCount(); ++i)
        if (schedule.GetActivity(i)->type == TActivity::kConvention)
            days.push_back(schedule.GetActivity(i)->date);
    return days;
}

TDateTime Feb(int day) { return EncodeDate(2031, 2, day); }

// Decides the party's contests with these delegates per candidate in every contest.
void DecideContests(const StepGame& g, const std::string& partyId, const std::vector<std::pair<std::string, int>>& seats)
{
    // Skips units where the party has no contest, so a party that runs in fewer units is still
    // handled.
    for (const char* unit : {"w-1", "w-2", "u-south"}) {
        TElectionEvent* contest = g.election(unit, partyId);
        if (!contest)
            continue;
        contest->resolved = true;
        // Seats and percentages are both emptied first, so only the listed candidates hold
        // anything afterwards.
        contest->seats->Reset();
        TPercentages& table = contest->seats->GetPercentages();
        table.Clear();
        // Each candidate gets n seats and 10 x n committed percent; for example {la1 6, la2 1}
        // gives 60 and 10 percent, which need not add up to 100.
        for (const auto& [id, n] : seats) {
            contest->seats->SetSeats(n, g.leader(id));
            table.SetPercentage(10.0 * n, g.leader(id), TPercentages::kCommitted, true, true);
        }
    }
}

// The candidate's voters at the level in the party's electorate, over every seat (-1: every
// electorate).
double votersOf(const StepGame& g, const TLeader* candidate, int level, const TParty* party)
{
    // Adds up the voter groups of every leaf that back the candidate at exactly that level; a null
    // party counts the groups of every party.
    TPoliticalUnit* root = g.game().getRootUnit();
    double sum = 0.0;
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        const TPeople* people = root->GetFundamentalUnit(i)->GetPeople();
        for (int p = 0; people && p < people->GetPersonCount(); ++p) {
            const TPerson* group = people->GetPerson(p);
            if (group->candidate == candidate && group->level == level && (!party || group->party == party))
                sum += group->count;
        }
    }
    return sum;
}

// Reads the leader's own entry in its relations' transfer table, which these tests treat as its
// influence points.
int Pips(const TLeader* leader) { return leader->relations->GetTransfer(leader); }

}  // namespace

// The convention runs from Feb(10) to Feb(12). A notice comes only while its start is one to six
// days ahead, and days are scheduled from today through six days later, clipped to the
// convention's days: Feb(4) + 6 reaches only Feb(10), and Feb(8) + 6 is clipped to Feb(12).
TEST(Conventions, AnnouncedInTheWeekBeforeWithTheComingDaysScheduled)
{
    struct Case {
        const char* name;
        TDateTime today;
        bool notice;
        std::vector<TDateTime> days;
    };
    const Case cases[] = {
        {"seven days ahead", Feb(3), false, {}},
        {"six days ahead", Feb(4), true, {Feb(10)}},
        {"clipped at the end date", Feb(8), true, {Feb(10), Feb(11), Feb(12)}},
        {"started: the remaining days", Feb(11), false, {Feb(11), Feb(12)}},
        {"ended", Feb(13), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With true, primaries are on; the test below that builds a StepGame with false finds no
        // convention at all.
        StepGame g(true);
        TPlayer* alder = g.playerOf("la1");
        // A running mate is added so that its schedule can be checked to get the same days as its
        // candidate.
        alder->SetViceLeader(std::make_unique<TViceLeader>());
        g.game().dates.current = c.today;
        g.runStep("announceConventions");

        // One player reads the notices of every party, the regional one of Gamma included, and
        // nothing else is expected among its messages.
        const StringList notices{"Alpha Party Convention starts on Monday!", "Beta Party Convention starts on Monday!",
                                 "Gamma Regional Convention starts on Monday!"};
        EXPECT_EQ(g.playerOf("lb1")->turnMessages, c.notice ? notices : StringList{});
        for (const char* id : {"la1", "la2"})
            EXPECT_EQ(ConventionDays(g.leader(id)->GetSchedule()), c.days) << id;
        EXPECT_EQ(ConventionDays(alder->GetViceLeader()->GetSchedule()), c.days);

        const ActivitySchedule& schedule = g.leader("la1")->GetSchedule();
        // Every convention day must be fixed, not reserved, and tied to the convention's unit.
        for (int i = 0; i < schedule.getActivityCount(); ++i) {
            const TActivity* day = schedule.GetActivity(i);
            if (day->type != TActivity::kConvention)
                continue;
            EXPECT_EQ(day->name, "Alpha Party Convention");
            EXPECT_FALSE(day->editable);
            EXPECT_FALSE(day->reserved);
            EXPECT_TRUE(day->requiresLocation);
            ASSERT_TRUE(day->unit);
            EXPECT_EQ(day->unit->name, "u-north");
        }
    }
}

// On Feb(4) only Feb(10) is scheduled; on Feb(7) the window reaches past Feb(12), so Feb(10) comes
// up again and must not be added a second time.
TEST(Conventions, AShortTurnAfterALongOneSchedulesNoDayTwice)
{
    StepGame g(true);
    TPlayer* alder = g.playerOf("la1");
    alder->SetViceLeader(std::make_unique<TViceLeader>());
    g.game().dates.current = Feb(4);
    g.runStep("announceConventions");
    g.game().dates.current = Feb(7);
    g.runStep("announceConventions");
    const std::vector<TDateTime> once{Feb(10), Feb(11), Feb(12)};
    EXPECT_EQ(ConventionDays(g.leader("la1")->GetSchedule()), once);
    EXPECT_EQ(ConventionDays(g.leader("la2")->GetSchedule()), once);
    EXPECT_EQ(ConventionDays(alder->GetViceLeader()->GetSchedule()), once);
}

TEST(Conventions, StartedOnTheFirstDayVotedOnTheLastAndNothingWithoutPrimaries)
{
    StepGame g(true);
    TParty* alpha = g.party("pa");
    g.game().dates.current = Feb(10);
    // The first convention day only starts it; the nomination is decided on the last day.
    g.runStep("checkConventions");
    EXPECT_TRUE(alpha->conventionStarted);
    EXPECT_FALSE(alpha->nominationDecided);
    g.game().dates.current = Feb(12);
    g.runStep("checkConventions");
    EXPECT_TRUE(alpha->nominationDecided);
    EXPECT_TRUE(g.party("pb")->nominationDecided);
    // The vote resolves the party's contest at the national unit.
    EXPECT_TRUE(g.election("u-nat", "pa")->resolved);

    StepGame off(false);
    off.game().dates.current = Feb(10);
    off.runStep("checkConventions");
    off.runStep("announceConventions");
    off.game().dates.current = Feb(12);
    off.runStep("checkConventions");
    // Without primaries neither step does anything for either party, not even on the days that
    // would have held the convention.
    for (const char* id : {"pa", "pb"}) {
        EXPECT_FALSE(off.party(id)->conventionStarted) << id;
        EXPECT_FALSE(off.party(id)->nominationDecided) << id;
    }
    EXPECT_TRUE(ConventionDays(off.leader("la1")->GetSchedule()).empty());
    EXPECT_FALSE(off.election("u-nat")->resolved);
}

// Gamma has no contest at the top, so holding its convention decides no nomination and marks no
// nominee.
TEST(Conventions, APartyWithoutAContestAtTheTopHoldsNoVote)
{
    StepGame g(true);
    TParty* gamma = g.party("pc");
    g.game().holdConvention(gamma);
    EXPECT_FALSE(gamma->nominationDecided);
    EXPECT_FALSE(g.leader("lc1")->nominee);
}

TEST(Conventions, TheDefeatedBecomeRunningMatesAndTheirVotersGoToTheNominee)
{
    // Seats 6, 1 and 1 make Alder the nominee and leave both Archer and Ashby defeated.
    StepGame g(true, WithArcher());
    TParty* alpha = g.party("pa");
    ASSERT_EQ(alpha->leaders.size(), 3u);
    TLeader* alder = g.leader("la1");
    TLeader* archer = g.leader("la3");
    TLeader* ashby = g.leader("la2");
    DecideContests(g, "pa", {{"la1", 6}, {"la3", 1}, {"la2", 1}});
    // A running mate already chosen is kept, so the pool shows what the vote put in it.
    alder->owner->SetViceLeader(std::make_unique<TViceLeader>());
    TViceLeader* kept = alder->owner->GetViceLeader();

    // The voters are read before the convention so that the moves can be traced from these totals.
    const double nomineeCommitted = votersOf(g, alder, 0, alpha);
    const double nomineeLeaning = votersOf(g, alder, 1, alpha);
    const double firstRival = votersOf(g, archer, 0, alpha) + votersOf(g, archer, 1, alpha);
    const double secondRival = votersOf(g, ashby, 0, alpha) + votersOf(g, ashby, 1, alpha);
    ASSERT_GT(firstRival + secondRival, 0.0);
    // Made human, the nominee is only marked, so no percentage bonus moves its voters after the
    // convention's own moves.
    alder->owner->type = 0;
    g.clearMessages();
    // The news count before the vote marks where the convention's story is appended.
    const int before = g.game().getTodaysNews()->GetCount();
    {
        ScriptedRandom none;
        g.game().holdConvention(alpha);
    }

    EXPECT_TRUE(alder->nominee);
    EXPECT_TRUE(alpha->nominationDecided);
    for (TLeader* loser : {archer, ashby}) {
        SCOPED_TRACE(loser->name);
        EXPECT_TRUE(loser->owner->withdrawn);
        // The defeated keep no voters at any level in any electorate, because the party filter is
        // null.
        for (int level = 0; level <= 3; ++level)
            EXPECT_NEAR(votersOf(g, loser, level, nullptr), 0.0, 1e-9) << level;
    }
    // The pool follows the seat listing, with Archer ahead of Ashby.
    ASSERT_EQ(alpha->GetViceLeaderCount(), 2);
    EXPECT_EQ(alpha->GetViceLeader(0)->name, "la3");
    EXPECT_EQ(alpha->GetViceLeader(1)->name, "la2");
    EXPECT_EQ(alder->owner->GetViceLeader(), kept);

    // Per rival: its committed and leaning voters join the nominee's leaning, then 80 percent of
    // that leaning commits; twice with two rivals.
    const double leaning = 0.2 * (0.2 * (nomineeLeaning + firstRival) + secondRival);
    EXPECT_NEAR(votersOf(g, alder, 1, alpha), leaning, 1e-6);
    // No voter is lost: committed gains everything that came in except what is still leaning.
    EXPECT_NEAR(votersOf(g, alder, 0, alpha), nomineeCommitted + nomineeLeaning + firstRival + secondRival - leaning,
                1e-6);

    const std::string headline = "Alder Wins Alpha Party Convention!";
    const StringList& lines = g.playerOf("lb1")->turnMessages;
    // The headline is followed by an empty line at the end of another player's messages.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], headline);
    EXPECT_EQ(lines.back(), "");
    TNewsBox* news = g.game().getTodaysNews();
    ASSERT_EQ(news->GetCount(), before + 1);
    const TNewsStory* story = news->GetStory(before);
    EXPECT_EQ(story->text, headline);
    EXPECT_EQ(story->player, alder->owner);
    EXPECT_EQ(story->issue, nullptr);
    // The story runs for the whole part of the nominee's spin strength and has no issue.
    EXPECT_EQ(story->days, static_cast<int>(std::trunc(alder->spinStrength)));
    EXPECT_EQ(story->effect, 1);
}

TEST(Conventions, CandidatesWhoLeftBeforeTheVoteGetNoSecondRunningMateRecord)
{
    StepGame g(true);
    TParty* alpha = g.party("pa");
    TLeader* ashby = g.leader("la2");
    DecideContests(g, "pa", {{"la1", 6}, {"la2", 1}});
    // Ashby left the race earlier and went into the pool then.
    ashby->owner->withdrawn = true;
    alpha->AddViceLeader(ashby->MakeViceLeader().release());
    g.leader("la1")->owner->SetViceLeader(std::make_unique<TViceLeader>());
    g.leader("la1")->mayFundraise = false;
    g.game().holdConvention(alpha);
    EXPECT_EQ(alpha->GetViceLeaderCount(), 1);
}

TEST(Conventions, AComputerNomineesCampaignMoney)
{
    struct Case {
        const char* name;
        double grant;
        double funds;
        double partyFunds;
        double fundsAfter;
        bool mayFundraise;
    };
    // The nominee may not raise funds here, so the estimate of its fundraising is nothing; where
    // the grant is below the funds no estimate could make it better.
    const Case cases[] = {
        {"the grant beats the funds", 80000, 20000, 50000, 80000, false},
        {"no grant", 0, 20000, 50000, 70000, false},
        {"the grant below the funds", 10000, 20000, 50000, 70000, false},
    };
    // mayFundraise is false, so no fundraising estimate counts. Taking the 80000 grant replaces
    // funds of 20000; without it the party's 50000 is added to the 20000, giving 70000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepGame g(true);
        TParty* alpha = g.party("pa");
        TLeader* alder = g.leader("la1");
        alpha->blockGrant = c.grant;
        alpha->funds = c.partyFunds;
        alder->funds = c.funds;
        alder->netChange = 0.0;
        alder->mayFundraise = false;
        // The grant is judged better only in the case whose funds end equal to it.
        EXPECT_EQ(g.game().isBlockGrantBetter(alder, alpha, c.funds), c.fundsAfter == c.grant);
        DecideContests(g, "pa", {{"la1", 6}, {"la2", 1}});
        alder->owner->SetViceLeader(std::make_unique<TViceLeader>());
        g.game().holdConvention(alpha);
        EXPECT_DOUBLE_EQ(alder->funds, c.fundsAfter);
        // netChange records exactly the convention's change to the funds.
        EXPECT_DOUBLE_EQ(alder->netChange, c.fundsAfter - c.funds);
        EXPECT_EQ(alder->mayFundraise, c.mayFundraise);
        EXPECT_TRUE(alder->nominee);
        EXPECT_TRUE(alder->nominationHandled);
    }
    // With a grant of 0, a candidate who raises funds keeps doing so.
    StepGame g(true);
    g.party("pa")->blockGrant = 0;
    TLeader* alder = g.leader("la1");
    alder->mayFundraise = true;
    DecideContests(g, "pa", {{"la1", 6}, {"la2", 1}});
    alder->owner->SetViceLeader(std::make_unique<TViceLeader>());
    g.game().holdConvention(g.party("pa"));
    // With a grant of 0 the nominee's permission to raise funds is left as it was.
    EXPECT_TRUE(alder->mayFundraise);
}

TEST(Conventions, AComputerNomineeGetsPointsFreshSpeechesAndARunningMateFromThePool)
{
    struct Case {
        const char* name;
        // The nomination adds 15, so a holding of 5 becomes 20: a mate cost of 4 leaves 16, a cost
        // of 100 takes only the 20 and leaves 0, and from -40 + 15 = -25 nothing is taken.
        int pipsBefore;  // before the nomination's own points (5 x command strength 3 = 15)
        int mateCost;
        int pipsAfter;
    };
    const Case cases[] = {
        {"the cost paid", 5, 4, 16},
        {"capped at the holding", 5, 100, 0},
        {"nothing from a holding below 0", -40, 4, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepGame g(true);
        TParty* alpha = g.party("pa");
        TLeader* alder = g.leader("la1");
        TPlayer* player = alder->owner;
        alder->mayFundraise = false;
        // Adding the difference sets the holding to pipsBefore whatever it was before.
        alder->relations->AddTransfer(alder, c.pipsBefore - Pips(alder));
        auto pooled = std::make_unique<TViceLeader>();
        pooled->name = "pooled";
        pooled->lastName = "Poole";
        pooled->pipCost = c.mateCost;
        // The party takes the raw pointer, so the pooled mate is first in the pool.
        alpha->AddViceLeader(pooled.release());
        const TIssue* issue = g.game().getIssue(0);
        // The speech is made unavailable so the test can see that the nomination makes it
        // available again.
        player->GetPolicySpeeches()->SetAvailable(issue, false);
        DecideContests(g, "pa", {{"la1", 6}, {"la2", 1}});
        const int storiesBefore = g.game().getOngoingStories()->GetCount();
        {
            // The pool holds the pooled mate and then Ashby's record: the draw takes the first.
            ScriptedRandom draws({0});
            g.game().holdConvention(alpha);
            // Exactly one draw is used, the one that picks the running mate.
            EXPECT_EQ(draws.Left(), 0);
        }
        ASSERT_TRUE(player->GetViceLeader());
        EXPECT_EQ(player->GetViceLeader()->name, "pooled");
        EXPECT_EQ(player->GetViceLeader()->owner, player);
        EXPECT_TRUE(player->bonusesApplied);
        ASSERT_EQ(alpha->GetViceLeaderCount(), 1);
        // Only Ashby's record, added by the vote, is left in the pool after the pooled mate is
        // taken.
        EXPECT_EQ(alpha->GetViceLeader(0)->name, "la2");
        EXPECT_EQ(Pips(alder), c.pipsAfter);
        EXPECT_TRUE(player->GetPolicySpeeches()->IsAvailable(issue->key));
        TNewsBox* ongoing = g.game().getOngoingStories();
        ASSERT_EQ(ongoing->GetCount(), storiesBefore + 1);
        const TNewsStory* story = ongoing->GetStory(storiesBefore);
        EXPECT_EQ(story->text, "Alder Chooses Poole As Vice-Presidential Candidate!");
        EXPECT_EQ(story->player, player);
        // The running-mate story runs one day less than the nominee's spin strength, truncated.
        EXPECT_EQ(story->days, static_cast<int>(std::trunc(alder->spinStrength - 1.0)));
    }
}

TEST(Conventions, AnEmptyPoolLeavesTheNomineeWithoutARunningMate)
{
    StepGame g(true);
    TParty* alpha = g.party("pa");
    TLeader* alder = g.leader("la1");
    // Ashby left before the vote without a record, so the pool stays empty.
    g.leader("la2")->owner->withdrawn = true;
    alder->mayFundraise = false;
    DecideContests(g, "pa", {{"la1", 6}, {"la2", 1}});
    const int pips = Pips(alder);
    const int stories = g.game().getOngoingStories()->GetCount();
    {
        ScriptedRandom none;
        g.game().holdConvention(alpha);
    }
    EXPECT_EQ(alder->owner->GetViceLeader(), nullptr);
    EXPECT_FALSE(alder->owner->bonusesApplied);
    // The nomination's 15 points are added and none are spent, no bonuses are applied and no story
    // is added.
    EXPECT_EQ(Pips(alder), pips + 15);
    EXPECT_EQ(g.game().getOngoingStories()->GetCount(), stories);
    EXPECT_TRUE(alpha->nominationDecided);
}

TEST(Conventions, AHumanNomineeIsOnlyMarked)
{
    StepGame g(true);
    TParty* beta = g.party("pb");
    TLeader* birch = g.leader("lb1");
    DecideContests(g, "pb", {{"lb1", 5}});
    const double funds = birch->funds;
    const int pips = Pips(birch);
    {
        ScriptedRandom none;
        g.game().holdConvention(beta);
    }
    // A human nominee is marked, but its funds, points and running mate are untouched, and
    // nominationHandled stays false.
    EXPECT_TRUE(birch->nominee);
    EXPECT_FALSE(birch->nominationHandled);
    EXPECT_DOUBLE_EQ(birch->funds, funds);
    EXPECT_EQ(Pips(birch), pips);
    EXPECT_EQ(birch->owner->GetViceLeader(), nullptr);
    EXPECT_TRUE(beta->nominationDecided);
}

TEST(Conventions, WithoutANomineeTheConventionIsStillHeld)
{
    StepGame g(true);
    TParty* alpha = g.party("pa");
    // Decided with an empty seat list: the ballots have nobody to nominate.
    TElectionEvent* top = g.election("u-nat", "pa");
    // The contest is resolved with no seats, so the vote finds no winner.
    top->resolved = true;
    top->seats->Reset();
    {
        ScriptedRandom none;
        g.game().holdConvention(alpha);
    }
    EXPECT_TRUE(alpha->nominationDecided);
    EXPECT_FALSE(g.leader("la1")->nominee);
    EXPECT_FALSE(g.leader("la2")->nominee);
    // No nominee means no defeated candidates, so nobody withdraws.
    EXPECT_FALSE(g.leader("la2")->owner->withdrawn);
}
