// Seat priorities of the candidates' rankings, and the queries the computer players' daily
// decisions ask: visit priority, ad spending pace, the primaries rival and ads placed by map name.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Dates.h"

namespace {

// Mini with party b human (its one candidate), a and c computer; primaries as asked. Units: the nation Miniland,
// the region Northshire with the seats Ashford, Brookley (general election off this year) and
// Cindervale (no primary of party a), and the seat Southmark, a direct child of the nation.
struct PriorityGame {
    explicit PriorityGame(bool primaries, bool start = true)
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        if (start) {
            game().startGame();
            game().nextPlayer();
        }
    }
    TGameXml& game() const { return *mini->game; }
    TPoliticalUnit* root() const { return game().getRootUnit(); }
    // A unit by the name its description holds (unit names are keys).
    TPoliticalUnit* unit(const std::string& name) const
    {
        std::vector<TPoliticalUnit*> units;
        root()->CollectAllUnits(units);
        for (TPoliticalUnit* found : units)
            if (found->GetDescription() && found->GetDescription()->name == name)
                return found;
        ADD_FAILURE() << "no unit " << name;
        return nullptr;
    }
    TPlayer* player(const std::string& leaderId) const
    {
        for (int i = 0; i < game().getPlayerCount(); ++i)
            if (game().getPlayer(i)->leader->name == leaderId)
                return game().getPlayer(i);
        ADD_FAILURE() << "no player " << leaderId;
        return nullptr;
    }
    TParty* party(const std::string& id) const
    {
        for (int i = 0; i < game().getParties()->GetCount(); ++i)
            if (game().getParties()->GetParty(i)->id == id)
                return game().getParties()->GetParty(i);
        ADD_FAILURE() << "no party " << id;
        return nullptr;
    }
    // Runs one turn in which only the named step (and the news box's start) runs.
    void runStep(const std::string& step) const
    {
        game().setTurnStepObserver(
            [step](const char*, const char* name) { return step == name || std::string(name) == "beginTurnNews"; });
        game().nextPlayer();
        game().setTurnStepObserver({});
    }

    std::unique_ptr<MiniGame> mini;
};

// Replaces the table by two candidates' committed voters: the first ahead by `lead` points (behind
// when negative), out of 100 voters.
void SetTwoWayRace(TPercentages* table, TLeader* first, TLeader* second, double lead)
{
    ASSERT_TRUE(table);
    table->Clear();
    table->SetPercentage(50.0 + lead / 2.0, first, TPercentages::kCommitted, true, true);
    table->SetPercentage(50.0 - lead / 2.0, second, TPercentages::kCommitted, true, true);
}

}  // namespace

TEST(SeatPriorities, GeneralScorerFollowsTheMarginTable)
{
    PriorityGame world(false);
    TPlayer* player = world.player("la1");
    TLeader* rival = world.player("lb1")->leader;
    TPoliticalUnit* seat = world.unit("Ashford");
    TElectoralStrategy* strategy = player->GetStrategy1();
    struct Case {
        // The candidate's lead; margins keep a fraction so that their whole part is exact.
        double lead;
        bool targeted;
        int expected;
    };
    const Case cases[] = {
        {0.4, false, 100},  {3.4, false, 70},   {-3.4, false, 70}, {4.4, false, 60},  {5.4, false, 50},
        {7.4, false, 40},   {-7.4, false, 40},  {9.4, false, 30},  {10.4, false, 25}, {12.4, false, 23},
        {-12.4, false, 23}, {14.4, false, 21},  {15.4, false, 1},  {20.4, false, 1},  {-20.4, false, 1},
        // A targeted seat the candidate trails in is worth 50 at least; a lead keeps the table.
        {-7.4, true, 50},   {7.4, true, 40},    {-20.4, true, 50}, {-3.4, true, 70},  {20.4, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lead " + std::to_string(c.lead) + (c.targeted ? " targeted" : ""));
        SetTwoWayRace(player->GetPrivatePoll()->GetPercentages(seat), player->leader, rival, c.lead);
        strategy->SetTargeted(seat, c.targeted);
        EXPECT_EQ(world.game().getGeneralSeatPriority(seat, player, strategy), c.expected);
    }

    // With a third candidate the lead is over the best of the others, the gap to the leader when
    // behind; a tie at the top is no lead whichever way the table ranks it.
    TLeader* third = world.player("lc1")->leader;
    struct ThreeWay {
        double own;
        double second;
        double third;
        int expected;
    };
    const ThreeWay threeWays[] = {
        {40.0, 40.0, 20.0, 100}, {40.0, 20.0, 40.0, 100}, {45.3, 30.0, 24.7, 1},
        {30.0, 24.7, 45.3, 1},   {37.0, 33.6, 29.4, 70},  {29.4, 37.0, 33.6, 40},
    };
    strategy->SetTargeted(seat, false);
    for (const ThreeWay& c : threeWays) {
        SCOPED_TRACE(std::to_string(c.own) + " / " + std::to_string(c.second) + " / " + std::to_string(c.third));
        TPercentages* table = player->GetPrivatePoll()->GetPercentages(seat);
        table->Clear();
        table->SetPercentage(c.own, player->leader, TPercentages::kCommitted, true, true);
        table->SetPercentage(c.second, rival, TPercentages::kCommitted, true, true);
        table->SetPercentage(c.third, third, TPercentages::kCommitted, true, true);
        EXPECT_EQ(world.game().getGeneralSeatPriority(seat, player, strategy), c.expected);
    }
}

TEST(SeatPriorities, SeatsOutOfPlayGetNothing)
{
    PriorityGame world(true);
    TGameXml& game = world.game();
    TPlayer* alpha = world.player("la1");
    TLeader* rival = world.player("lb1")->leader;
    for (const char* name : {"Ashford", "Brookley", "Southmark"}) {
        SetTwoWayRace(alpha->GetPrivatePoll()->GetPercentages(world.unit(name)), alpha->leader, rival, 3.4);
        alpha->GetStrategy1()->SetTargeted(world.unit(name), true);
    }
    alpha->primariesStanding = 0;
    alpha->generalStanding = 1;
    EXPECT_EQ(game.getSeatPriority(world.unit("Ashford"), alpha), 70);
    // Brookley's general election is off this year.
    EXPECT_EQ(game.getSeatPriority(world.unit("Brookley"), alpha), 0);
    alpha->GetStrategy1()->SetTargeted(world.unit("Ashford"), false);
    EXPECT_EQ(game.getSeatPriority(world.unit("Ashford"), alpha), 0);

    // In the nomination race the ranking is the primaries strategy, and a decided contest is
    // out of play; once the nomination is won the same contest no longer matters.
    alpha->primariesStanding = 1;
    TElectionEvent* contest = world.unit("Southmark")->GetElectionEventForParty(world.party("pa"));
    ASSERT_TRUE(contest);
    EXPECT_EQ(game.getSeatPriority(world.unit("Southmark"), alpha), 0);
    alpha->GetStrategy2()->SetTargeted(world.unit("Southmark"), true);
    EXPECT_EQ(game.getSeatPriority(world.unit("Southmark"), alpha), 70);
    contest->resolved = true;
    EXPECT_EQ(game.getSeatPriority(world.unit("Southmark"), alpha), 0);
    alpha->primariesStanding = 0;
    EXPECT_EQ(game.getSeatPriority(world.unit("Southmark"), alpha), 70);
    contest->resolved = false;
}

TEST(SeatPriorities, NominationScorerWeighsCalendarDelegatesDaysAndMargin)
{
    PriorityGame world(true);
    TGameXml& game = world.game();
    TPlayer* player = world.player("la1");
    TLeader* candidate = player->leader;
    TLeader* rival = world.player("la2")->leader;
    TParty* party = world.party("pa");
    TPoliticalUnit* ashford = world.unit("Ashford");
    TPoliticalUnit* brookley = world.unit("Brookley");
    TPoliticalUnit* southmark = world.unit("Southmark");
    TPoliticalUnit* cindervale = world.unit("Cindervale");
    TElectionEvent* national = world.root()->GetElectionEventForParty(party);
    ASSERT_TRUE(national && national->seats);
    // Ashford 10 delegates with profile bonus 1, Brookley 10 with 1, Southmark 8 with none.
    ASSERT_EQ(ashford->GetElectionEventForParty(party)->seats->numberOfSeats, 10);
    ASSERT_EQ(ashford->GetElectionEventForParty(party)->profileBonus, 1);
    ASSERT_EQ(southmark->GetElectionEventForParty(party)->seats->numberOfSeats, 8);
    ASSERT_EQ(southmark->GetElectionEventForParty(party)->profileBonus, 0);
    national->seats->numberOfSeats = 40;

    // The calendar by hand: Ashford and Brookley vote in 3 days, Southmark in 12.
    const int today = WholeDay(game.dates.current);
    party->primaryCalendar.Clear();
    party->primaryCalendar.Add(today + 3, ashford);
    party->primaryCalendar.Add(today + 3, brookley);
    party->primaryCalendar.Add(today + 12, southmark);
    ASSERT_EQ(party->IndexOfSameValue(brookley), 0);
    ASSERT_EQ(party->IndexOfSameValue(southmark), 2);

    auto race = [&](TPoliticalUnit* seat, double lead) {
        SetTwoWayRace(&seat->GetElectionEventForParty(party)->seats->GetPercentages(), candidate, rival, lead);
    };
    struct Case {
        const char* what;
        TPoliticalUnit* seat;
        double lead;
        int expected;
    };
    const Case cases[] = {
        // Next voting day 100, profile 1 gives 105, 10 of 40 delegates 50 more (155), 3 days away
        // 49 / 2 = 24 (179), a margin of 4 points (15 - 4) x 2 = 22: 201.
        {"next day, close race", ashford, 4.6, 201},
        // The same day shares the rank; trailing by 4 is the same margin.
        {"same day, trailing", brookley, -4.6, 201},
        // Margin 20: no closeness bonus, 2 x 5 off: 179 - 10.
        {"next day, clear lead", ashford, 20.6, 169},
        // Rank 2: 64, no profile, 8 of 40 delegates 40 (104), 12 days away nothing, margin 0: 30.
        {"rank 2, tied", southmark, 0.0, 134},
        // Cindervale holds no primary of party a: nothing to weigh.
        {"no contest", cindervale, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seat != cindervale)
            race(c.seat, c.lead);
        EXPECT_EQ(game.getPrimarySeatPriority(c.seat, player, player->GetStrategy2()), c.expected);
    }

    // A contest already past the calendar keeps -15 and its margin term: it is not taken for a
    // contest of day 0 right now.
    party->primaryCalendar.Clear();
    party->primaryCalendar.Add(today + 3, southmark);
    race(ashford, 4.6);
    EXPECT_EQ(game.getPrimarySeatPriority(ashford, player, player->GetStrategy2()), -15);
    race(ashford, 20.6);
    EXPECT_EQ(game.getPrimarySeatPriority(ashford, player, player->GetStrategy2()), -25);

    // Ranks 3 to 5 start at 15, 6 and later at -15; from rank 10 only the margin counts.
    party->primaryCalendar.Clear();
    for (int i = 0; i < 11; ++i)
        party->primaryCalendar.Add(today + 20 + i, i == 3 ? ashford : (i == 6 ? brookley : (i == 10 ? southmark : cindervale)));
    race(ashford, 20.6);
    race(brookley, 20.6);
    race(southmark, 20.6);
    // 15 + 5 + 50 - 10.
    EXPECT_EQ(game.getPrimarySeatPriority(ashford, player, player->GetStrategy2()), 60);
    // -15 + 5 + 50 - 10.
    EXPECT_EQ(game.getPrimarySeatPriority(brookley, player, player->GetStrategy2()), 30);
    EXPECT_EQ(game.getPrimarySeatPriority(southmark, player, player->GetStrategy2()), -25);

    // A nation without delegates leaves the delegate term out.
    party->primaryCalendar.Clear();
    party->primaryCalendar.Add(today + 12, southmark);
    race(southmark, 0.0);
    national->seats->numberOfSeats = 0;
    EXPECT_EQ(game.getPrimarySeatPriority(southmark, player, player->GetStrategy2()), 100 + 30);

    // Through the seat priority: targeted in the primaries strategy, held within 0..100.
    player->primariesStanding = 1;
    player->generalStanding = 3;
    player->GetStrategy2()->SetTargeted(southmark, true);
    player->GetStrategy2()->SetTargeted(ashford, true);
    EXPECT_EQ(game.getSeatPriority(southmark, player), 100);
    EXPECT_EQ(game.getSeatPriority(ashford, player), 0);
}

TEST(SeatPriorities, EachTurnFillsTheStrategyOfThePhase)
{
    for (bool primaries : {false, true}) {
        SCOPED_TRACE(primaries ? "primaries on" : "primaries off");
        PriorityGame world(primaries);
        TPlayer* player = world.player("la1");
        TParty* party = world.party("pa");
        TPoliticalUnit* ashford = world.unit("Ashford");
        TPoliticalUnit* southmark = world.unit("Southmark");
        TElectoralStrategy* filled = primaries ? player->GetStrategy2() : player->GetStrategy1();
        TElectoralStrategy* kept = primaries ? player->GetStrategy1() : player->GetStrategy2();
        for (int i = 0; i < world.root()->GetFundamentalUnitCount(); ++i) {
            filled->SetValue(world.root()->GetFundamentalUnit(i), 77);
            kept->SetValue(world.root()->GetFundamentalUnit(i), 77);
        }
        // A calendar entry no rebuild would make.
        party->primaryCalendar.Clear();
        party->primaryCalendar.Add(1, ashford);
        player->primariesStanding = 0;
        player->generalStanding = 1;
        player->GetStrategy1()->ClearTargets();
        player->GetStrategy1()->SetTargeted(southmark, true);
        const int expected = world.game().getSeatPriority(southmark, player);

        world.runStep("chooseSeatTargets");
        EXPECT_EQ(filled->GetValue(southmark), expected);
        EXPECT_EQ(filled->GetValue(ashford), 0);
        EXPECT_EQ(kept->GetValue(southmark), 77);
        EXPECT_EQ(kept->GetValue(ashford), 77);
        // Only with primaries is the calendar rebuilt from the coming contests.
        EXPECT_EQ(party->IndexOfKey(ashford) >= 0, !primaries);
        EXPECT_EQ(party->IndexOfKey(southmark) >= 0, primaries);
    }
}

TEST(SeatPriorities, VisitPriorityTakesTenPerVisit)
{
    PriorityGame world(false);
    TGameXml& game = world.game();
    TPlayer* player = world.player("la1");
    TPoliticalUnit* seat = world.unit("Ashford");
    player->primariesStanding = 0;
    player->GetStrategy1()->SetValue(seat, 45);
    player->GetStrategy2()->SetValue(seat, 90);
    player->leader->AddUnitVisits(seat, 2 - player->leader->GetUnitVisits(seat));
    ASSERT_EQ(player->leader->GetUnitVisits(seat), 2);
    player->SetViceLeader(std::make_unique<TViceLeader>(world.root()));
    player->GetViceLeader()->SetAllUnitVisits(1);

    EXPECT_EQ(game.getSeatVisitPriority(seat, player, 3), 25);
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, 2), 35);
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, -1), 45);
    // While the nomination is open the primaries ranking counts.
    player->primariesStanding = 2;
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, 3), 70);
    player->primariesStanding = 0;
    // Held within 0..100.
    player->leader->AddUnitVisits(seat, 4);
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, 3), 0);
    player->GetStrategy1()->SetValue(seat, 130);
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, -1), 100);
    player->GetStrategy1()->SetValue(seat, 45);
    // A running mate made from a candidate has no visit entries: no visits, not -1 of them.
    player->SetViceLeader(player->leader->MakeViceLeader());
    ASSERT_EQ(player->GetViceLeader()->GetUnitVisits(seat), -1);
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, 2), 45);
    player->TakeViceLeader();
    EXPECT_EQ(game.getSeatVisitPriority(seat, player, 2), 45);
}

TEST(SeatPriorities, AdSpendingPaceComparesBudgetSpentWithThePeriodGone)
{
    PriorityGame world(false);
    TGameXml& game = world.game();
    TPlayer* player = world.player("la1");
    TLeader* leader = player->leader;
    // A 100-day advertising period, half of it gone.
    game.dates.start = 1000.0;
    game.dates.generalElectionStart = 1000.0;
    game.dates.election = 1100.0;
    game.dates.current = 1050.0;
    game.advertising.banDaysBeforeElection = -1;
    while (player->GetAdBox()->getCount() > 0)
        player->GetAdBox()->DeleteAd(0);
    leader->mayFundraise = true;
    leader->startingFunds = 99999.0;

    struct Case {
        const char* what;
        double funds;
        double tolerance;
        bool expected;
    };
    const Case cases[] = {
        {"55 % spent, within 0.1", 45000.0, 0.1, true},
        {"55 % spent, no tolerance", 45000.0, 0.0, false},
        {"50 % spent, no tolerance", 50000.0, 0.0, true},
        {"fractions of funds do not count", 49999.9, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leader->funds = c.funds;
        EXPECT_EQ(game.isAdSpendingOnPace(player, c.tolerance), c.expected);
    }

    // A finished ad's broadcast cost counts as spent.
    leader->funds = 50000.0;
    std::vector<TPoliticalUnit*> units;
    world.root()->CollectAllUnits(units);
    TAdCampaign* ad = player->GetAdBox()->AddAd(player, game.getAdTypes()->FindAdTypeById("ad-a"), 0, units,
                                                world.unit("Ashford"), false);
    ASSERT_TRUE(ad);
    ad->SetTargetUnit(world.unit("Ashford"), 1);
    ASSERT_GE(ad->GetBroadcastCost(), 1.0);
    EXPECT_FALSE(game.isAdSpendingOnPace(player, 0.0));
    ad->SetTargetUnit(world.unit("Ashford"), 0);
    EXPECT_TRUE(game.isAdSpendingOnPace(player, 0.0));

    // On the block grant the budget is the party's grant (80,000 + 1): 36,000 left is 55 % spent.
    leader->funds = 36000.0;
    EXPECT_FALSE(game.isAdSpendingOnPace(player, 0.1));
    leader->mayFundraise = false;
    EXPECT_TRUE(game.isAdSpendingOnPace(player, 0.1));
    EXPECT_FALSE(game.isAdSpendingOnPace(player, 0.0));

    // The period runs from the general election's start once the campaign is past it.
    game.dates.generalElectionStart = 1020.0;
    game.dates.current = 1060.0;
    // 40 of 80 days left: half gone.
    leader->mayFundraise = true;
    leader->funds = 50000.0;
    EXPECT_TRUE(game.isAdSpendingOnPace(player, 0.0));
    leader->funds = 49000.0;
    EXPECT_FALSE(game.isAdSpendingOnPace(player, 0.0));

    // No days to measure: always on pace.
    game.advertising.banDaysBeforeElection = 2;
    game.dates.generalElectionStart = 1098.0;
    game.dates.current = 1099.0;
    leader->funds = 0.0;
    EXPECT_TRUE(game.isAdSpendingOnPace(player, 0.0));
}

TEST(SeatPriorities, PrimaryRivalCollectsTheSeatsWhereItIsStrongest)
{
    PriorityGame world(true);
    TGameXml& game = world.game();
    TPlayer* player = world.player("la1");
    TLeader* own = player->leader;
    TLeader* second = world.player("la2")->leader;
    TParty* party = world.party("pa");
    // A third candidate of the party, in the party's list only.
    TLeader third;
    third.party = party;
    party->leaders.push_back(&third);
    TPollData noShares;

    auto momentum = [&](const char* seat, double ownScore, double secondScore, double thirdScore) {
        TPoliticalUnitIssues* standing = world.unit(seat)->GetIssues();
        standing->SetScore(own, ownScore);
        standing->SetScore(second, secondScore);
        standing->SetScore(&third, thirdScore);
    };
    auto worth = [&](const char* seat, int value) { player->GetStrategy2()->SetValue(world.unit(seat), value); };

    // Nothing is worth anything yet: every total is 0 and the party's first candidate, the
    // player's own, comes first.
    for (const char* seat : {"Ashford", "Brookley", "Cindervale", "Southmark"})
        worth(seat, 0);
    EXPECT_EQ(game.choosePrimaryRivalTarget(&noShares, player), own);

    // The own candidate's momentum never counts; the stronger rival in each seat collects it.
    momentum("Ashford", 9.0, 1.0, 2.0);
    momentum("Brookley", 9.0, 3.0, 1.0);
    momentum("Cindervale", 9.0, 1.0, 0.0);
    momentum("Southmark", 9.0, 1.0, 0.0);
    worth("Ashford", 30);
    worth("Brookley", 20);
    worth("Cindervale", 25);
    worth("Southmark", 10);
    EXPECT_EQ(game.choosePrimaryRivalTarget(&noShares, player), second);
    worth("Ashford", 60);
    EXPECT_EQ(game.choosePrimaryRivalTarget(&noShares, player), &third);

    // The poll's shares count beside momentum: the third candidate's lead in Southmark's
    // momentum (15 to 5) gives way to the second's share of the primaries poll there.
    momentum("Southmark", 9.0, 1.0, 3.0);
    worth("Southmark", 30);
    EXPECT_EQ(game.choosePrimaryRivalTarget(&noShares, player), &third);
    TPollData* poll = player->GetPrimariesPoll();
    ASSERT_GT(poll->GetPercent(second, world.unit("Southmark"), TPercentages::kTotal, 1) +
                  poll->GetPercent(second, world.unit("Southmark"), TPercentages::kUndecided, 1),
              10.0);
    EXPECT_EQ(game.choosePrimaryRivalTarget(poll, player), second);

    party->leaders.pop_back();
}

TEST(SeatPriorities, AdsArePlacedInEverySeatSharingAMapName)
{
    PriorityGame world(false, false);
    TGameXml& game = world.game();
    // Ashford and Cindervale share a short name on the map; Brookley keeps its own.
    world.unit("Ashford")->GetDescription()->shortName = "Twin Wards";
    world.unit("Cindervale")->GetDescription()->shortName = "Twin Wards";
    game.startGame();
    game.nextPlayer();

    TPlayer* player = world.player("la1");
    std::vector<TPoliticalUnit*> units;
    world.root()->CollectAllUnits(units);
    AdBox* box = player->GetAdBox();
    while (box->getCount() > 0)
        box->DeleteAd(0);
    box->AddAd(player, game.getAdTypes()->FindAdTypeById("ad-a"), 0, units, world.unit("Ashford"), false);
    TAdCampaign* halted = box->AddAd(player, game.getAdTypes()->FindAdTypeById("ad-a"), 0, units,
                                     world.unit("Ashford"), false);
    ASSERT_EQ(box->getCount(), 2);
    halted->halted = true;

    auto flagged = [&](const TAdCampaign* ad) {
        std::set<std::string> names;
        for (TPoliticalUnit* unit : units)
            if (ad->IsTargetUnit(unit))
                names.insert(unit->GetDescription()->name);
        return names;
    };
    game.setAdUnitsByGroup(player, 0, world.unit("Cindervale"), true);
    EXPECT_EQ(flagged(box->GetAd(0)), (std::set<std::string>{"Ashford", "Cindervale"}));
    // A halted campaign is flagged all the same and stays halted.
    game.setAdUnitsByGroup(player, 1, world.unit("Ashford"), true);
    EXPECT_EQ(flagged(halted), (std::set<std::string>{"Ashford", "Cindervale"}));
    EXPECT_TRUE(halted->halted);
    game.setAdUnitsByGroup(player, 0, world.unit("Brookley"), true);
    EXPECT_EQ(flagged(box->GetAd(0)), (std::set<std::string>{"Ashford", "Brookley", "Cindervale"}));
    game.setAdUnitsByGroup(player, 0, world.unit("Ashford"), false);
    EXPECT_EQ(flagged(box->GetAd(0)), (std::set<std::string>{"Brookley"}));
    // An ad the box does not hold changes nothing.
    game.setAdUnitsByGroup(player, 5, world.unit("Ashford"), true);

    StringList names{"earlier"};
    EXPECT_EQ(game.collectUnitsOfGroup("Twin Wards", &names), 3);
    EXPECT_EQ(names, (StringList{"earlier", world.unit("Ashford")->name, world.unit("Cindervale")->name}));
    // Only seats are listed, and a seat's long name no longer matches once it has a short one.
    EXPECT_EQ(game.collectUnitsOfGroup("Northshire", &names), 3);
    EXPECT_EQ(game.collectUnitsOfGroup("Ashford", &names), 3);
    EXPECT_EQ(game.collectUnitsOfGroup("Brookley", &names), 4);
    EXPECT_EQ(game.collectUnitsOfGroup("Twin Wards", nullptr), 0);
}
