/*
 * Tests TGameXml's queries and its result roll-up. Most tests build a bare game and set the dates,
 * switches and margins fields directly, then check one query over a table of cases. Others use
 * MiniGame for issues and turns, or FakeGame with a SmallCountry tree of a nation, two regions and
 * two leaves each. The roll-up tests snapshot live general results into a TPollData, change the
 * poll's own records, then call aggregateUnitResults. They check that each region and the nation
 * hold the sums of their leaves, whatever the record order, copies or earlier roll-ups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

// A game never built returns nullptr or 0 for every lookup, including out-of-range indices and
// unknown names, rather than failing.
TEST(GameQueries, EmptyGameHasNothingToPlay)
{
    TGameXml game;
    EXPECT_FALSE(game.isBuilt());
    EXPECT_EQ(game.getPlayerCount(), 0);
    EXPECT_EQ(game.getPlayer(0), nullptr);
    EXPECT_EQ(game.getIssueCount(), 0);
    EXPECT_EQ(game.getIssue(0), nullptr);
    EXPECT_EQ(game.findIssueByName("x"), nullptr);
    EXPECT_EQ(game.getRandomScandalIssue(), nullptr);
    EXPECT_EQ(game.getRootUnit(), nullptr);
    EXPECT_EQ(game.getPreferenceVotingRoot(), nullptr);
    EXPECT_EQ(game.getNewsDayCount(), 0);
    EXPECT_TRUE(game.hostFlag);
    EXPECT_FALSE(game.networkFlag);
    EXPECT_DOUBLE_EQ(game.dates.start, 0.0);
}

TEST(GameQueries, RaceDescriptionByMargin)
{
    TGameXml game;
    game.polls.edgeMargin = 5;
    game.polls.tieMargin = 2;
    struct Case {
        double margin;
        bool final;
        int status;
        const char* text;
    };
    // With edge margin 5 and tie margin 2: 20 reads as the candidate's country, 11 up to 19.9
    // solid, 10.9 ahead, 2.5 to 5 edge, and 2.0 a tie. On the final result 2.0 reads as edge, and
    // only 0.0 stays a tie.
    const Case cases[] = {
        {20.0, false, 4, "This is Ann country."}, {19.9, false, 3, "Ann solid."},
        {11.0, false, 3, "Ann solid."},           {10.9, false, 2, "Ann ahead."},
        {5.0, false, 1, "Ann edge."},             {2.5, false, 1, "Ann edge."},
        {2.0, false, 0, "Ann vs. Bob tie!"},      {2.0, true, 1, "Ann edge."},
        {0.0, true, 0, "Ann vs. Bob tie!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        // Starts at -9, so a call that left the status unset would fail the check.
        int status = -9;
        std::string text;
        game.describeRaceInRegion(c.margin, "Ann", "Bob", status, text, c.final);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(text, c.text);
    }
}

// In a 7-day turn only dayIndex 0 is the first day and only 6 the last. markFirstDayOfTurn stores
// the same answer in firstDayOfTurn.
TEST(GameQueries, FirstAndLastDayOfASevenDayTurn)
{
    TGameXml game;
    game.daysPerTurn = 7;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        game.dayIndex = day;
        game.markFirstDayOfTurn();
        EXPECT_EQ(game.isFirstDayOfTurn(), day == 0);
        EXPECT_EQ(game.firstDayOfTurn, day == 0);
        EXPECT_EQ(game.isLastDayOfTurn(), day == 6);
    }
    // In a 1-day turn, day 0 is both the first and the last day.
    game.daysPerTurn = 1;
    game.dayIndex = 0;
    EXPECT_TRUE(game.isFirstDayOfTurn());
    EXPECT_TRUE(game.isLastDayOfTurn());
}

TEST(GameQueries, AdBanAndDaysToElection)
{
    TGameXml game;
    game.dates.election = EncodeDate(2031, 4, 14);
    // Election on 14 April with current time 10 April at 18:00 gives 4 days, since the fraction of
    // a day is dropped.
    game.dates.current = EncodeDate(2031, 4, 10) + 0.75;
    EXPECT_EQ(game.getDaysToElection(), 4);
    struct Case {
        int banDays;
        bool allowed;
    };
    // With 4 days left, a ban of 4 days blocks ads and 3 does not. 0 allows them, and of the
    // negative values -1 allows while -2 blocks.
    const Case cases[] = {{-1, true}, {-2, false}, {3, true}, {4, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banDays);
        game.advertising.banDaysBeforeElection = c.banDays;
        EXPECT_EQ(game.areAdsAllowed(), c.allowed);
    }
    // On election day itself a ban of 0 blocks ads.
    game.dates.current = game.dates.election;
    game.advertising.banDaysBeforeElection = 0;
    EXPECT_FALSE(game.areAdsAllowed());
}

TEST(GameQueries, PrimariesEndOnTheGeneralElectionStart)
{
    TGameXml game;
    game.switches.primaries = true;
    game.dates.generalElectionStart = EncodeDate(2031, 3, 3);
    // One day before the general election start the primaries stay on; they end once the current
    // date reaches it.
    game.dates.current = game.dates.generalElectionStart - 1;
    game.endPrimariesPhase();
    EXPECT_TRUE(game.switches.primaries);
    game.dates.current = game.dates.generalElectionStart;
    game.endPrimariesPhase();
    EXPECT_FALSE(game.switches.primaries);
}

TEST(GameQueries, TurnLengthFollowsThePrimaries)
{
    TGameXml game;
    game.dates.generalElectionStart = EncodeDate(2031, 3, 3);
    struct Case {
        bool primaries;
        int daysLeft;
        int daysPerTurn;
    };
    // Without primaries a turn is 1 day. With them it is 7 while 7 or more days remain, the days
    // left when fewer (3 gives 3), and 1 from the general election start onward.
    const Case cases[] = {{false, 30, 1}, {true, 30, 7}, {true, 7, 7}, {true, 3, 3}, {true, 0, 1}, {true, -2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysLeft);
        game.switches.primaries = c.primaries;
        game.dates.current = game.dates.generalElectionStart - c.daysLeft;
        game.setDaysPerTurn();
        EXPECT_EQ(game.getDaysPerTurn(), c.daysPerTurn);
    }
}

TEST(GameQueries, RandomScandalIssueDrawsAmongScandalIssuesOnly)
{
    // mini's scandal issues are the first policy issue and the integrity attribute.
    MiniGame mini;
    // The scripted draws 0 then 1 pick the first and then the second scandal issue.
    ScriptedRandom random({0, 1});
    EXPECT_EQ(mini.game->getRandomScandalIssue()->key, "i-pol");
    EXPECT_EQ(mini.game->getRandomScandalIssue()->key, "integrity");
    // Lookup is by key and case-sensitive. Indices run 0 to 4, so index 5 gives nullptr.
    EXPECT_EQ(mini.game->findIssueByName("integrity"), mini.game->getIssue(4));
    EXPECT_EQ(mini.game->findIssueByName("Integrity"), nullptr);
    EXPECT_EQ(mini.game->getIssue(5), nullptr);
}

TEST(GameQueries, PlayerColours)
{
    // Players 1 to 4 have their own colours; 0 and 5 both fall back to white.
    EXPECT_EQ(GetPlayerColor(1), 0x00FFFF);
    EXPECT_EQ(GetPlayerColor(2), 0x0080FF);
    EXPECT_EQ(GetPlayerColor(3), 0x0000FF);
    EXPECT_EQ(GetPlayerColor(4), 0xFF00FF);
    EXPECT_EQ(GetPlayerColor(0), 0xFFFFFF);
    EXPECT_EQ(GetPlayerColor(5), 0xFFFFFF);
}

TEST(GameQueries, AProcessedDayCallsNothingNotYetBuilt)
{
    MiniGame mini;
    TGameXml& game = *mini.game;
    game.startGame();
    game.nextPlayer();
    const TDateTime before = game.getCurrentDate();
    // Moves on player by player until the date changes or nobody is current, so at least one whole
    // day is processed.
    while (game.getCurrentDate() == before && game.getCurrentPlayer())
        game.nextPlayer();
    ASSERT_GT(WholeDay(game.getCurrentDate()) - WholeDay(before), 0);
    EXPECT_TRUE(game.getPendingCalls().empty());
}

TEST(GameQueries, PollErrorUnderFogOfWar)
{
    FakeGame fake;
    TLeader* a = fake.AddCandidate(fake.AddParty("pa"), "a");
    TGameXml game;
    game.polls.initialSeatError = 5;
    struct Case {
        bool fog;
        const TPlayer* player;
        double pollingStrength;
        int error;
    };
    // Without fog the error is 0 for anyone. With fog and no player it is the full initial seat
    // error of 5. For a's owner, polling strength 2.5 gives 2, and 5 or 7 give 0.
    const Case cases[] = {
        {false, nullptr, 0.0, 0}, {false, a->owner, 0.0, 0}, {true, nullptr, 9.0, 5},
        {true, a->owner, 2.5, 2}, {true, a->owner, 5.0, 0}, {true, a->owner, 7.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pollingStrength);
        game.switches.fogOfWar = c.fog;
        a->pollingStrength = c.pollingStrength;
        EXPECT_EQ(game.getPollError(c.player), c.error);
    }
}

TEST(GameQueries, NationalEndorsersOnlyOpenToNationalParties)
{
    FakeGame fake;
    TLeader* a = fake.AddCandidate(fake.AddParty("pa"), "a");
    TGameXml game;
    TEndorser endorser;
    struct Case {
        bool wholeNation;
        bool nationalParty;
        bool open;
    };
    // Only a whole-nation endorser facing a party that is not national is closed; regional
    // endorsers are open to both.
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases) {
        endorser.wholeNation = c.wholeNation;
        a->party->national = c.nationalParty;
        EXPECT_EQ(game.isEndorserOpenToParty(&endorser, a->owner), c.open);
    }
}

TEST(GameQueries, RelationsChangeAndSetBothWays)
{
    FakeGame fake;
    TLeader* a = fake.AddCandidate(fake.AddParty("pa"), "a");
    TLeader* b = fake.AddCandidate(fake.AddParty("pb"), "b");
    for (TLeader* candidate : {a, b})
        candidate->relations = new TRelations(candidate, {a->owner, b->owner});
    TGameXml game;
    game.setRelationsBoth(a, b, 80);
    EXPECT_EQ(a->relations->GetRelation(b->owner), 80);
    EXPECT_EQ(b->relations->GetRelation(a->owner), 80);
    // The change applies to both directions at once: 80 - 25 = 55.
    game.changeRelationsBoth(-25, a->owner, b->owner);
    EXPECT_EQ(a->relations->GetRelation(b->owner), 55);
    EXPECT_EQ(b->relations->GetRelation(a->owner), 55);
    // The stored score passes 100; reading it is held within the range, and coming back down
    // starts from the stored value.
    game.changeRelationsBoth(60, b->owner, a->owner);
    EXPECT_EQ(a->relations->GetRelation(b->owner), 100);
    game.changeRelationsBoth(-10, a->owner, b->owner);
    EXPECT_EQ(b->relations->GetRelation(a->owner), 100);
    // A candidate's entry for itself reads 50 and is untouched by changes between the pair.
    EXPECT_EQ(a->relations->GetRelation(a->owner), 50);
}

TEST(GameQueries, RollUpSumsEveryLevelFromTheSeats)
{
    FakeGame fake;
    SmallCountry country(fake);
    country.nation->UpdatePercentages();
    country.nation->UpdateSeats();
    TPoliticalUnit* const leaves[] = {country.n1, country.n2, country.s1, country.s2};
    TPoliticalUnit* const regions[] = {country.north, country.south};
    auto general = [](TPoliticalUnit* unit) { return unit->GetElectionEventForParty(nullptr)->seats; };
    std::vector<TSeats*> live;
    for (TPoliticalUnit* unit : leaves)
        live.push_back(general(unit));
    for (TPoliticalUnit* unit : regions)
        live.push_back(general(unit));
    live.push_back(general(country.nation.get()));
    TPollData poll;
    // The poll keeps a record for each listed unit, leaves, regions and nation. The edits below go
    // to those records, not to the live results.
    poll.TakeSnapshot(live);

    // The poll's seat records change; the abstract records are stale until rolled up.
    TSeats* n1 = poll.GetUnitRecord(country.n1);
    n1->GetPercentages().SetPercentage(30.0, country.a, TPercentages::kLeaning, true, true);
    n1->SetSeats(3, country.a);
    n1->SetSeatsTied(1, country.b);
    n1->numberOfSeats = 3;
    n1->assigned = 2;
    n1->remaining = 1;
    TSeats* s2 = poll.GetUnitRecord(country.s2);
    const double s2Committed = s2->GetPercentages().GetPercentageByKind(country.b, TPercentages::kCommitted);

    TGameXml game;
    // Rolling up at a leaf leaves that leaf's own shares as they were.
    game.aggregateUnitResults(&poll, country.s2);
    EXPECT_DOUBLE_EQ(s2->GetPercentages().GetPercentageByKind(country.b, TPercentages::kCommitted), s2Committed);
    // One roll-up from the nation fills both regions and the nation from the leaf records.
    game.aggregateUnitResults(&poll, country.nation.get());

    for (TPoliticalUnit* unit : {country.north, country.nation.get()}) {
        SCOPED_TRACE(unit->name);
        std::vector<TPoliticalUnit*> below = {country.n1, country.n2};
        if (unit == country.nation.get())
            below = {country.n1, country.n2, country.s1, country.s2};
        const TSeats* record = poll.GetUnitRecord(unit);
        int seats = 0;
        int assigned = 0;
        int remaining = 0;
        for (TPoliticalUnit* leaf : below) {
            seats += poll.GetUnitRecord(leaf)->numberOfSeats;
            assigned += poll.GetUnitRecord(leaf)->assigned;
            remaining += poll.GetUnitRecord(leaf)->remaining;
        }
        EXPECT_EQ(record->numberOfSeats, seats);
        EXPECT_EQ(record->assigned, assigned);
        EXPECT_EQ(record->remaining, remaining);
        for (TLeader* candidate : {country.a, country.b}) {
            int won = 0;
            int tied = 0;
            for (TPoliticalUnit* leaf : below) {
                won += poll.GetUnitRecord(leaf)->GetSeats(candidate);
                tied += poll.GetUnitRecord(leaf)->GetSeatsTied(candidate);
            }
            EXPECT_EQ(record->GetSeats(candidate), won);
            EXPECT_EQ(record->GetSeatsTied(candidate), tied);
            for (int kind : {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided}) {
                double sum = 0.0;
                for (TPoliticalUnit* leaf : below)
                    sum += poll.GetUnitRecord(leaf)->GetPercentages().GetPercentageByKind(candidate, kind);
                EXPECT_DOUBLE_EQ(record->GetPercentages().GetPercentageByKind(candidate, kind), sum);
            }
        }
    }
}

// The roll-up keeps the order of its work per record layout: a poll taken again over the units in
// another order, and a copy of a poll, must each be summed by their own records.
TEST(GameQueries, RollUpFollowsThePollsRecordLayout)
{
    FakeGame fake;
    SmallCountry country(fake);
    country.nation->UpdatePercentages();
    country.nation->UpdateSeats();
    auto general = [](TPoliticalUnit* unit) { return unit->GetElectionEventForParty(nullptr)->seats; };
    TPoliticalUnit* const leaves[] = {country.n1, country.n2, country.s1, country.s2};
    auto leavesFirst = [&] {
        std::vector<TSeats*> list;
        for (TPoliticalUnit* unit : leaves)
            list.push_back(general(unit));
        list.push_back(general(country.north));
        list.push_back(general(country.south));
        list.push_back(general(country.nation.get()));
        return list;
    };
    // South before north, then the leaves in reverse, then the nation, so records sit in an order
    // unlike leavesFirst.
    auto regionsFirst = [&] {
        std::vector<TSeats*> list = {general(country.south), general(country.north)};
        for (auto it = std::rbegin(leaves); it != std::rend(leaves); ++it)
            list.push_back(general(*it));
        list.push_back(general(country.nation.get()));
        return list;
    };
    // Gives every leaf record of the poll its own seats and voters, then checks the sums.
    auto checkRollUp = [&](TGameXml& game, TPollData& poll, int base) {
        // Each base writes different numbers. For base 2, leaf 1 gets 3 seats, 4 won by a, 1 tied
        // for b and 12 leaning for b, so sums left over from an earlier layout would not match.
        for (int i = 0; i < 4; ++i) {
            TSeats* record = poll.GetUnitRecord(leaves[i]);
            record->numberOfSeats = base + i;
            record->SetSeats(base * (i + 1), country.a);
            record->SetSeatsTied(i, country.b);
            record->GetPercentages().SetPercentage(base + 10.0 * i, country.b, TPercentages::kLeaning, true, true);
        }
        game.aggregateUnitResults(&poll, country.nation.get());
        struct Expect {
            TPoliticalUnit* unit;
            std::vector<TPoliticalUnit*> below;
        };
        const Expect expects[] = {{country.north, {country.n1, country.n2}},
                                  {country.south, {country.s1, country.s2}},
                                  {country.nation.get(), {country.n1, country.n2, country.s1, country.s2}}};
        for (const Expect& expect : expects) {
            SCOPED_TRACE(expect.unit->name + " base " + std::to_string(base));
            const TSeats* record = poll.GetUnitRecord(expect.unit);
            int seats = 0;
            int won = 0;
            int tied = 0;
            double leaning = 0.0;
            for (TPoliticalUnit* leaf : expect.below) {
                const TSeats* part = poll.GetUnitRecord(leaf);
                seats += part->numberOfSeats;
                won += part->GetSeats(country.a);
                tied += part->GetSeatsTied(country.b);
                leaning += part->GetPercentages().GetPercentageByKind(country.b, TPercentages::kLeaning);
            }
            EXPECT_EQ(record->numberOfSeats, seats);
            EXPECT_EQ(record->GetSeats(country.a), won);
            EXPECT_EQ(record->GetSeatsTied(country.b), tied);
            EXPECT_DOUBLE_EQ(record->GetPercentages().GetPercentageByKind(country.b, TPercentages::kLeaning), leaning);
        }
    };

    TGameXml game;
    TPollData poll;
    poll.TakeSnapshot(leavesFirst());
    checkRollUp(game, poll, 1);
    // The same poll taken again over the units in another order.
    poll.TakeSnapshot(regionsFirst());
    checkRollUp(game, poll, 2);
    // A copy shares the layout of its source; its own records are summed.
    TPollData copy;
    copy.Assign(poll);
    checkRollUp(game, copy, 3);
    // Rolling up the source again after its copy shows that the copy's roll-up did not leave the
    // source's sums stale.
    checkRollUp(game, poll, 4);
    // Back to the first order, in a new poll.
    TPollData again;
    again.TakeSnapshot(leavesFirst());
    checkRollUp(game, again, 5);
}

namespace {

// The country's live general results, leaves first, then the regions and the nation, as a poll
// takes them.
std::vector<TSeats*> liveGeneralResults(SmallCountry& country)
{
    // Percentages and seats are updated first, so the live records hold current results before a
    // poll snapshots them.
    country.nation->UpdatePercentages();
    country.nation->UpdateSeats();
    std::vector<TSeats*> live;
    for (TPoliticalUnit* unit : {country.n1, country.n2, country.s1, country.s2, country.north, country.south,
                                 country.nation.get()})
        live.push_back(unit->GetElectionEventForParty(nullptr)->seats);
    return live;
}

}  // namespace

// A roll-up passes over the parts of the tree whose records have not changed since the last one;
// after any kind of change to a record it must leave exactly what a roll-up of a fresh copy does.
TEST(GameQueries, RollUpAfterAChangeEqualsAFreshRollUp)
{
    FakeGame fake;
    SmallCountry country(fake);
    const std::vector<TSeats*> live = liveGeneralResults(country);
    // Saving the whole poll to text compares every record of both polls in one check.
    auto savedText = [](const TPollData& poll) {
        std::string text;
        poll.Save(LineSink::Text(text));
        return text;
    };
    struct Change {
        const char* what;
        std::function<void(TPollData&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](TPollData&) {}},
        {"a seat's voters",
         [&](TPollData& poll) {
             poll.GetUnitRecord(country.n1)->GetPercentages().SetPercentage(7.5, country.a, TPercentages::kLeaning,
                                                                            true, true);
         }},
        {"a seat's seats", [&](TPollData& poll) { poll.GetUnitRecord(country.s1)->SetSeats(4, country.b); }},
        {"a seat's seat count", [&](TPollData& poll) { poll.GetUnitRecord(country.n2)->numberOfSeats += 3; }},
        {"a seat copied from another",
         [&](TPollData& poll) { poll.GetUnitRecord(country.s2)->Assign(*poll.GetUnitRecord(country.n1)); }},
        {"a region's own record",
         [&](TPollData& poll) {
             poll.GetUnitRecord(country.north)->SetSeats(9, country.a);
             poll.GetUnitRecord(country.south)->GetPercentages().Clear();
         }},
        {"a candidate removed", [&](TPollData& poll) { poll.RemoveCandidates({country.b}); }},
        {"the poll taken again", [&](TPollData& poll) { poll.TakeSnapshot(live); }},
    };
    TGameXml game;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        TPollData poll;
        poll.TakeSnapshot(live);
        // The seat change and the two roll-ups before the change give the second roll-up nothing
        // new to do, so the one after the change must find what moved.
        poll.GetUnitRecord(country.s1)->SetSeats(2, country.a);
        game.aggregateUnitResults(&poll, country.nation.get());
        game.aggregateUnitResults(&poll, country.nation.get());
        change.apply(poll);
        TPollData fresh;
        // The copy is taken after the change, so both polls hold the same records before each is
        // rolled up.
        fresh.Assign(poll);
        game.aggregateUnitResults(&poll, country.nation.get());
        game.aggregateUnitResults(&fresh, country.nation.get());
        EXPECT_EQ(savedText(poll), savedText(fresh));
    }
}

// A region's seat list takes each candidate once, in the order its seats first name them (a
// seat's seat list first, then its vote table), whatever order each seat lists them in; a
// candidate a seat lists in both counts once.
TEST(GameQueries, RollUpEntersEachCandidateOnceInTheOrderTheSeatsFirstNameThem)
{
    FakeGame fake;
    SmallCountry country(fake);
    const std::vector<TSeats*> live = liveGeneralResults(country);
    TPollData poll;
    poll.TakeSnapshot(live);
    struct SeatLists {
        TPoliticalUnit* unit;
        std::vector<std::pair<TLeader*, int>> seats;
        std::vector<std::pair<TLeader*, int>> tied;
    };
    const SeatLists lists[] = {
        {country.n1, {{country.b, 2}}, {{country.a, 1}}},
        {country.n2, {{country.a, 3}, {country.b, 1}}, {}},
        {country.s1, {}, {{country.b, 4}, {country.a, 4}}},
        {country.s2, {{country.b, 1}, {country.a, 5}}, {{country.a, 2}}},
    };
    for (const SeatLists& entry : lists) {
        TSeats* record = poll.GetUnitRecord(entry.unit);
        // Each leaf record is cleared first, so only the listed seats and ties remain.
        record->Reset();
        for (const auto& [candidate, seats] : entry.seats)
            record->SetSeats(seats, candidate);
        for (const auto& [candidate, seats] : entry.tied)
            record->SetSeatsTied(seats, candidate);
    }
    TGameXml game;
    game.aggregateUnitResults(&poll, country.nation.get());

    // The south's first seat lists nobody in its seat list: its vote table names the order.
    const TPercentages& s1Table = poll.GetUnitRecord(country.s1)->GetPercentages();
    // s1's seat list is empty, so the south's order comes from s1's vote table, which must name
    // both candidates.
    ASSERT_EQ(s1Table.GetCount(TPercentages::kTotal), 2);
    TLeader* const southFirst = s1Table.GetCandidateAt(0, TPercentages::kTotal);
    TLeader* const southSecond = s1Table.GetCandidateAt(1, TPercentages::kTotal);
    struct Expect {
        TPoliticalUnit* unit;
        std::vector<TLeader*> order;
        int seatsA, seatsB, tiedA, tiedB;
    };
    // North: n1 names b first, so the order is b, a, with seats a 3 and b 2 + 1 = 3, and ties a 1.
    // South: seats a 5 and b 1, ties a 4 + 2 = 6 and b 4. Nation: b first again, with seats a 8
    // and b 4, and ties a 7 and b 4.
    const Expect expects[] = {
        {country.north, {country.b, country.a}, 3, 3, 1, 0},
        {country.south, {southFirst, southSecond}, 5, 1, 6, 4},
        {country.nation.get(), {country.b, country.a}, 8, 4, 7, 4},
    };
    for (const Expect& expect : expects) {
        SCOPED_TRACE(expect.unit->name);
        const TSeats* record = poll.GetUnitRecord(expect.unit);
        ASSERT_EQ(record->GetCandidateCount(), static_cast<int>(expect.order.size()));
        for (size_t i = 0; i < expect.order.size(); ++i)
            EXPECT_EQ(record->GetCandidateAt(static_cast<int>(i)), expect.order[i]);
        EXPECT_EQ(record->GetSeats(country.a), expect.seatsA);
        EXPECT_EQ(record->GetSeats(country.b), expect.seatsB);
        EXPECT_EQ(record->GetSeatsTied(country.a), expect.tiedA);
        EXPECT_EQ(record->GetSeatsTied(country.b), expect.tiedB);
    }
}
