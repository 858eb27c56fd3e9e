// Seat targets and standing: how many seats a computer player aims at, which seats it picks from
// its own poll, and the standing codes every player gets in its primaries and for the general
// election.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"

namespace {

// Party a human, b and c played by the computer.
GameSetupChoices aHuman(bool primaries)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    choices.primariesOn = primaries;
    return choices;
}

// Extra wards in the north shire, ahead of Cindervale, each contested by parties a and b, so that
// a target of dozens of seats fits in the country.
FileEdits extraWards(int count)
{
    std::string units;
    std::string percentages;
    const std::string share = "<general_election><starting_percentage>50</starting_percentage><committed>50</committed>"
                              "<undecided>30</undecided><leaning>20</leaning><alienated>-1</alienated></general_election>";
    for (int i = 0; i < count; ++i) {
        const std::string id = "x-" + std::to_string(i);
        units += "<political_unit id=\"" + id + "\"><name>Extra " + id + "</name><layer>Ward</layer><abbreviation>X" +
                 std::to_string(i) + "</abbreviation><population>1000</population><eligible_voters>700</eligible_voters>"
                 "<cities><city>Extra Town</city></cities><election_events><election><type>GENERAL</type><ballot>"
                 "<party id=\"pa\" candidate=\"A\"/><party id=\"pb\" candidate=\"B\"/></ballot><seat><type>FPP</type>"
                 "<number>1</number></seat></election></election_events></political_unit>\n";
        percentages += "<political_unit id=\"" + id + "\"><parties><party id=\"pa\">" + share +
                       "</party><party id=\"pb\">" + share + "</party></parties></political_unit>\n";
    }
    const std::string before = "<political_unit id=\"w-3\">";
    return {{"political_units.xml", {{before, units + before}}}, {"percentages.xml", {{before, percentages + before}}}};
}

// A game whose first turn is at the human's screen; processing it runs only the seat-target step.
struct TargetsGame {
    explicit TargetsGame(const FileEdits& edits = {}, bool primaries = false) : mini(edits, aHuman(primaries))
    {
        game().startGame();
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini.game; }
    TPlayer* player(const char* leaderName) const { return game().getPlayerByLeaderName(leaderName); }
    TPoliticalUnit* root() const { return game().getRootUnit(); }
    // Hands play on until the turn is processed (every human of party a has had it).
    void runSeatTargetStep() const
    {
        bool ran = false;
        game().setTurnStepObserver([&ran](const char*, const char* name) {
            const bool targets = std::string(name) == "chooseSeatTargets";
            ran = ran || targets;
            return targets;
        });
        for (int call = 0; call < 4 && !ran; ++call)
            game().nextPlayer();
        game().setTurnStepObserver({});
        ASSERT_TRUE(ran);
    }
    std::set<std::string> targets(const TPlayer* of) const
    {
        std::set<std::string> names;
        for (int i = 0; i < root()->GetFundamentalUnitCount(); ++i)
            if (of->GetStrategy1()->IsTargeted(root()->GetFundamentalUnit(i)))
                names.insert(root()->GetFundamentalUnit(i)->name);
        return names;
    }
    MiniGame mini;
};

struct SeatPoll {
    int margin = 0;  // the party's lead over its rival, in points
    int seats = 1;
};

// A poll record of the election in which the two candidates hold these whole percentages.
TSeats* record(TElectionEvent* election, TLeader* first, double firstShare, TLeader* second, double secondShare)
{
    auto* seats = new TSeats(election);
    seats->GetPercentages().SetPercentage(firstShare, first, TPercentages::kCommitted, true, true);
    seats->GetPercentages().SetPercentage(secondShare, second, TPercentages::kCommitted, true, true);
    return seats;
}

// Replaces the player's own poll: in every seat (leaf order) the party leads its rival by the
// margin and the seat counts its seats; the nation has 120 seats (61 a majority), `projected` of
// them the player's.
void setOwnPoll(TargetsGame& targets, TPlayer* player, TPlayer* rival, const std::vector<SeatPoll>& bySeat,
                int projected)
{
    TPoliticalUnit* root = targets.root();
    ASSERT_EQ(static_cast<int>(bySeat.size()), root->GetFundamentalUnitCount());
    std::vector<TSeats*> records;
    for (size_t i = 0; i < bySeat.size(); ++i) {
        TPoliticalUnit* seat = root->GetFundamentalUnit(static_cast<int>(i));
        const double half = bySeat[i].margin / 2.0;
        records.push_back(record(seat->GetElectionEventForParty(nullptr), player->leader, 50.0 + half, rival->leader,
                                 50.0 - half));
        records.back()->numberOfSeats = bySeat[i].seats;
    }
    auto* national = new TSeats(root->GetElectionEventForParty(nullptr));
    national->numberOfSeats = 120;
    national->SetSeats(projected, player->leader);
    records.push_back(national);
    player->GetPrivatePoll()->SetRecords(records);
}

}  // namespace

TEST(SeatTargets, AComputerPlayerAimsAtAModestGoalFirstThenTheMajorityNeverPastItsBallots)
{
    // Every seat is lost by 50 points, so once the seats reach the target exactly no further seat
    // is taken: the seats targeted hold the target.
    struct Case {
        const char* name;
        int projected;
        int goal;  // -1: no seats goal
        int ballots;
        int seatsEach;
        int seatsTargeted;
    };
    const Case cases[] = {
        {"goal of 40 not yet reached", 35, 40, 74, 1, 40},
        {"goal passed: the majority of 61", 45, 40, 74, 1, 61},
        {"no seats goal", 35, -1, 74, 1, 61},
        {"goal above the majority", 35, 70, 74, 1, 61},
        {"on the ballot in 30 seats: 15 seats of 2 make 30", 45, 40, 30, 2, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetsGame targets(extraWards(70));
        TPlayer* b = targets.player("lb1");
        const int seatCount = targets.root()->GetFundamentalUnitCount();
        ASSERT_EQ(seatCount, 74);
        if (c.goal >= 0)
            b->AddGoal("seats", std::to_string(c.goal), "120");
        for (int i = c.ballots; i < seatCount; ++i) {
            TElectionEvent* general = targets.root()->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr);
            general->ballot->GetPartyOnBallot("pb")->running = false;
        }
        setOwnPoll(targets, b, targets.player("la1"), std::vector<SeatPoll>(74, SeatPoll{-50, c.seatsEach}), c.projected);
        targets.runSeatTargetStep();
        EXPECT_EQ(static_cast<int>(targets.targets(b).size()), c.seatsTargeted);
    }
}

TEST(SeatTargets, SafestSeatsFirstUntilTheTargetThenThoseStillWithinReach)
{
    // Mini's seats in leaf order: w-1, w-2, w-3, u-south; party b stands in all four. With no
    // seats held nationally, a seats goal of g below 4 makes the target g.
    struct Case {
        const char* name;
        std::vector<SeatPoll> bySeat;
        int goal;
        const char* offBallot;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"safest first until the target", {{-30}, {-6}, {-40}, {-10}}, 2, nullptr, {"w-2", "u-south"}},
        {"a seat lost by less than 5 is still taken", {{10}, {-3}, {-8}, {-14}}, 1, nullptr, {"w-1", "w-2", "w-3"}},
        {"at the target exactly no seat behind by 5 follows", {{-8}, {-12}, {-13}, {-20}}, 1, nullptr, {"w-1"}},
        {"past the target the first seat behind sets the reach 5 below it",
         {{-8, 2}, {-12}, {-13}, {-20}},
         1,
         nullptr,
         {"w-1", "w-2", "w-3"}},
        {"ties in the number list's order, not leaf order", {{-20}, {-20}, {-20}, {3}}, 2, nullptr, {"u-south", "w-2"}},
        {"a seat off the ballot is skipped", {{10}, {-30}, {-40}, {-50}}, 1, "w-1", {"w-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetsGame targets;
        TPlayer* b = targets.player("lb1");
        b->AddGoal("seats", std::to_string(c.goal), "120");
        if (c.offBallot) {
            TElectionEvent* general = targets.root()->FindUnitByName(c.offBallot)->GetElectionEventForParty(nullptr);
            general->ballot->GetPartyOnBallot("pb")->running = false;
        }
        // Left from an earlier turn: cleared before the new choice.
        b->GetStrategy1()->SetTargeted(targets.root()->FindUnitByName("w-3"), true);
        setOwnPoll(targets, b, targets.player("la1"), c.bySeat, 0);
        targets.runSeatTargetStep();
        EXPECT_EQ(targets.targets(b), c.expected);
    }
}

TEST(SeatTargets, OutsideThePrimariesTheStandingIsPublicFundingOrAProjectedMajority)
{
    struct Case {
        const char* name;
        bool fundraises;
        int projected;
        int standing;
    };
    const Case cases[] = {
        {"public funding", false, 0, 0},
        {"projected past the majority", true, 62, 0},
        {"exactly the majority", true, 61, 1},
        {"short of it", true, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetsGame targets;
        TPlayer* b = targets.player("lb1");
        b->leader->mayFundraise = c.fundraises;
        setOwnPoll(targets, b, targets.player("la1"), std::vector<SeatPoll>(4), c.projected);
        b->generalStanding = 3;
        b->primariesStanding = 2;
        targets.game().projectSeats(b);
        EXPECT_EQ(b->generalStanding, c.standing);
        EXPECT_EQ(b->primariesStanding, 0);
    }
}

TEST(SeatTargets, InThePrimariesTheStandingFollowsTheDelegatesPolledAndWon)
{
    // Party a's delegates: Southmark's primary (8) and the nation's sum, of which la1 is given
    // `national`; a majority of the nation's 20 is 11.
    struct Case {
        const char* name;
        int national;
        int southWon;  // -1: Southmark not yet voted
        bool allVoted;
        int primaries;
        int general;
    };
    const Case cases[] = {
        {"projected to win", 12, -1, false, 1, 3},
        {"a majority exactly is not ahead", 11, -1, false, 2, 3},
        {"clinched by delegates won", 5, 11, false, 0, 0},
        {"every contest held", 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetsGame targets({}, true);
        TPlayer* a1 = targets.player("la1");
        TPlayer* a2 = targets.player("la2");
        ASSERT_NE(a1, nullptr);
        ASSERT_NE(a2, nullptr);
        TParty* pa = a1->leader->party;
        TPoliticalUnit* south = targets.root()->FindUnitByName("u-south");
        TElectionEvent* southPrimary = south->GetElectionEventForParty(pa);
        TElectionEvent* nationalPrimary = targets.root()->GetElectionEventForParty(pa);
        ASSERT_NE(southPrimary, nullptr);
        ASSERT_NE(nationalPrimary, nullptr);
        TSeats* southRecord = record(southPrimary, a1->leader, 60, a2->leader, 40);
        southRecord->numberOfSeats = 8;
        southRecord->SetSeats(c.southWon < 0 ? 0 : c.southWon, a1->leader);
        southPrimary->resolved = c.southWon >= 0;
        TSeats* nationalRecord = record(nationalPrimary, a1->leader, 60, a2->leader, 40);
        nationalRecord->numberOfSeats = 20;
        nationalRecord->SetSeats(c.national, a1->leader);
        a1->GetPrimariesPoll()->SetRecords({southRecord, nationalRecord});
        if (c.allVoted) {
            for (int i = 0; i < targets.root()->GetFundamentalUnitCount(); ++i)
                if (TElectionEvent* contest = targets.root()->GetFundamentalUnit(i)->GetElectionEventForParty(pa))
                    contest->resolved = true;
        }
        a1->leader->mayFundraise = false;
        targets.game().projectSeats(a1);
        EXPECT_EQ(a1->primariesStanding, c.primaries);
        EXPECT_EQ(a1->generalStanding, c.general);
    }
}

TEST(SeatTargets, TheOnlyCandidateOfItsPartyHasNoPrimariesToFight)
{
    TargetsGame targets({}, true);
    TPlayer* b = targets.player("lb1");
    b->primariesStanding = 2;
    targets.runSeatTargetStep();
    EXPECT_EQ(b->primariesStanding, 0);
    // Its caucuses are still to come, so the general election waits for the nomination.
    EXPECT_EQ(b->generalStanding, 3);
}
