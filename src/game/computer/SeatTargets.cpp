// Where every player stands, from its own polls, and the seats each computer player targets: the
// safest first until they add up to the seats it needs, then the near ones that are still close.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "game/SeatEntryIndex.h"
#include "util/Chance.h"
#include "util/NumberList.h"

namespace {

TParty* partyOf(const TPlayer* player)
{
    return player && player->leader ? player->leader->party : nullptr;
}

// Orders the margins, and the seats with them, exactly as the number list's descending sort does,
// ties included. That sort only compares, so each margin's rank among the distinct margins sorts
// the same way, and the rank sort runs in n log n instead of n x n.
void sortSafestFirst(std::vector<double>& margins, std::vector<void*>& seats)
{
    const bool comparable = std::none_of(margins.begin(), margins.end(), [](double m) { return std::isnan(m); });
    if (!comparable) {
        TNumberList<double> list;
        for (size_t i = 0; i < margins.size(); ++i)
            list.Add(margins[i], seats[i]);
        list.Sort(1);
        for (int i = 0; i < list.Count(); ++i) {
            margins[static_cast<size_t>(i)] = list.GetValue(i);
            seats[static_cast<size_t>(i)] = list.GetTag(i);
        }
        return;
    }
    std::vector<double> distinct(margins);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<int> ranks(margins.size());
    for (size_t i = 0; i < margins.size(); ++i)
        ranks[i] = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), margins[i]) - distinct.begin());
    ExchangeSortDescending(ranks, seats);
    for (size_t i = 0; i < margins.size(); ++i)
        margins[i] = distinct[static_cast<size_t>(ranks[i])];
}

// The party's entry on the seat's general-election ballot, from the seat table when the seat
// stands at the leaf's place there and the party has an entry; none otherwise, when the caller
// asks the ballot itself.
template <typename SeatTable>
const TPartyOnBallot* tableEntry(const SeatTable& index, int slot, int leaf, const TPoliticalUnit* seat)
{
    const bool inTable = slot >= 0 && leaf >= 0 && static_cast<size_t>(leaf) < index.leaves.size() &&
                         index.leaves[static_cast<size_t>(leaf)] == seat;
    return inTable ? index.entryAt(leaf, slot) : nullptr;
}

}  // namespace

// Most players' polls of a seat are copies of the same published poll, and a margin is read from
// the table's totals alone: one answer per seat, party and distinct table serves every player
// asking it of an equal table, and the first of the equal tables asked sorts the party ranking
// for all the parties. Nothing a round of target choices does changes a poll or a party's
// candidates.
struct TGameXml::SeatMarginMemo {
    struct Answer {
        const TPercentages* table;
        const TParty* party;
        double margin;
    };
    std::vector<std::vector<Answer>> bySeat;

    // The safest-first order of a margin list already sorted: players of one party reading equal
    // polls have equal lists, and the sort depends on the list alone.
    struct Order {
        std::vector<double> margins;
        std::vector<double> sorted;
        std::vector<size_t> leaves;
    };
    std::vector<Order> orders;

    // The seats on the party's ballot, counted once for all its players: a round changes no
    // ballot.
    std::vector<std::pair<const TParty*, int>> ballots;

    int unitsOnBallot(TPoliticalUnit* root, const TPlayer* player, const TParty* party)
    {
        for (const auto& counted : ballots)
            if (counted.first == party)
                return counted.second;
        const int count = root->CountUnitsOnBallot(player);
        ballots.emplace_back(party, count);
        return count;
    }

    // The margin in the seat's table of the poll (0 without one).
    double margin(int seat, const TPercentages* table, const TParty* party)
    {
        if (!table)
            return 0.0;
        if (static_cast<size_t>(seat) >= bySeat.size())
            bySeat.resize(static_cast<size_t>(seat) + 1);
        std::vector<Answer>& answers = bySeat[static_cast<size_t>(seat)];
        // An equal table already asked answers for any party from the party ranking it sorted.
        const TPercentages* equal = nullptr;
        const TPercentages* compared = nullptr;
        bool same = false;
        for (const Answer& answer : answers) {
            if (answer.table != compared) {
                compared = answer.table;
                same = table->SameTotals(*compared);
            }
            if (!same)
                continue;
            if (answer.party == party)
                return answer.margin;
            equal = answer.table;
        }
        const TPercentages* asked = equal ? equal : table;
        const double margin = asked->GetPartyHowMuchAhead(party, -1);
        answers.push_back({asked, party, margin});
        return margin;
    }
};

void TGameXml::chooseSeatTargets()
{
    // The priorities rebuild the primary calendars themselves, before reading them.
    computeSeatPriorities();
    if (!rootUnit)
        return;
    SeatMarginMemo memo;
    for (const auto& owned : players) {
        TPlayer* player = owned.get();
        projectSeats(player);
        if (player->type != 1)
            continue;
        // The targets are seats of the general election, ranked by the player's own poll.
        TElectoralStrategy* strategy = player->GetStrategy1();
        strategy->ClearTargets();
        TPollData* poll = player->GetPrivatePoll();
        const TSeats* national = poll ? poll->GetUnitRecord(nullptr) : nullptr;
        // A player not polled yet has nothing to rank its seats by.
        if (!national)
            continue;
        const int seats = national->GetSeats(player->leader);
        const int majority = national->GetMajority();
        const int ballots = memo.unitsOnBallot(rootUnit.get(), player, partyOf(player));
        const int goal = player->SeatsGoal();
        // A modest goal out of reach is the aim before the majority; never more seats than the
        // party contests.
        int target = majority;
        if (goal < majority && seats < goal)
            target = goal;
        if (ballots < target)
            target = ballots;
        chooseTargetUnits(strategy, player, poll, target, &memo);
    }
}

void TGameXml::chooseTargetUnits(TElectoralStrategy* strategy, TPlayer* player, TPollData* poll, int targetSeats,
                                 SeatMarginMemo* memo)
{
    const TParty* party = partyOf(player);
    const int seatCount = rootUnit->GetFundamentalUnitCount();
    const SeatEntryIndex& index = getSeatEntryIndex();
    const int slot = index.partySlot(player);
    // Each seat with its ballot entry, found in leaf order before the sort moves the seats.
    struct Seat {
        TPoliticalUnit* unit;
        const TPartyOnBallot* entry;
        // The seats it counts toward the target, from the poll's record of it.
        int seats;
    };
    std::vector<Seat> seatList;
    std::vector<double> margins;
    std::vector<void*> seats;
    seatList.reserve(static_cast<size_t>(seatCount));
    margins.reserve(static_cast<size_t>(seatCount));
    seats.reserve(static_cast<size_t>(seatCount));
    for (int i = 0; i < seatCount; ++i) {
        TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
        const TPartyOnBallot* entry = tableEntry(index, slot, i, seat);
        // The poll's record of the seat, found once for its margin and its seats.
        const TSeats* record = poll->GetUnitRecord(seat);
        seatList.push_back({seat, entry ? entry : generalBallotEntry(seat, player), record ? record->numberOfSeats : 0});
        margins.push_back(memo ? memo->margin(i, record ? &record->GetPercentages() : nullptr, party)
                               : poll->GetVoteMargin(party, seat));
    }
    const SeatMarginMemo::Order* known = nullptr;
    if (memo)
        for (const SeatMarginMemo::Order& order : memo->orders)
            if (order.margins.size() == margins.size() &&
                std::equal(margins.begin(), margins.end(), order.margins.begin(),
                           [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); })) {
                known = &order;
                break;
            }
    if (known) {
        margins = known->sorted;
        for (size_t leaf : known->leaves)
            seats.push_back(&seatList[leaf]);
    } else {
        std::vector<double> unsorted;
        if (memo)
            unsorted = margins;
        for (Seat& seat : seatList)
            seats.push_back(&seat);
        sortSafestFirst(margins, seats);
        if (memo) {
            std::vector<size_t> leaves;
            leaves.reserve(seats.size());
            for (const void* seat : seats)
                leaves.push_back(static_cast<size_t>(static_cast<const Seat*>(seat) - seatList.data()));
            memo->orders.push_back({std::move(unsorted), margins, std::move(leaves)});
        }
    }

    // Once the seats pass the target, the first seat lost by more than 5 points sets how far
    // behind the player still fights: 5 points below that seat.
    int sum = 0;
    double cutoff = -5.0;
    bool cutoffFixed = false;
    for (size_t i = 0; i < seats.size(); ++i) {
        const Seat* ranked = static_cast<const Seat*>(seats[i]);
        TPoliticalUnit* seat = ranked->unit;
        const TPartyOnBallot* entry = ranked->entry;
        if (!entry || !entry->running)
            continue;
        const double margin = margins[i];
        if (sum > targetSeats && !cutoffFixed && margin < cutoff) {
            cutoff = std::trunc(margin - 5.0);
            cutoffFixed = true;
        }
        if (sum < targetSeats || margin > cutoff) {
            strategy->SetTargeted(seat, true);
            sum += ranked->seats;
        }
    }
}

void TGameXml::projectSeats(TPlayer* player)
{
    if (!player)
        return;
    const TLeader* leader = player->leader;
    const TParty* party = partyOf(player);
    const bool decided = arePrimariesOver(party);
    bool clinched = true;
    player->primariesStanding = 0;
    if (switches.primaries) {
        const TPollData* poll = player->GetPrimariesPoll();
        const TSeats* national = poll ? poll->GetUnitRecord(nullptr) : nullptr;
        // Without a primaries poll the nomination is neither clinched nor in sight.
        clinched = false;
        bool leading = false;
        if (national) {
            const int majority = national->GetMajority();
            int won = 0;
            for (int i = 0; i < poll->GetRecordCount(); ++i) {
                const TSeats* record = poll->GetRecord(i);
                if (record->election && record->election->resolved)
                    won += record->GetSeats(leader);
            }
            clinched = won >= majority;
            leading = national->GetSeats(leader) > majority;
        }
        const bool onlyCandidate = party && party->leaders.size() == 1;
        if (!decided && !clinched && !onlyCandidate)
            player->primariesStanding = leading ? 1 : 2;
    }
    if (decided || clinched) {
        const bool publicFunding = leader && !leader->mayFundraise;
        const TPollData* poll = player->GetPrivatePoll();
        const TSeats* national = poll ? poll->GetUnitRecord(nullptr) : nullptr;
        const bool majority = national && poll->SumSeats(party, rootUnit.get()) > national->GetMajority();
        player->generalStanding = publicFunding || majority ? 0 : 1;
    } else {
        player->generalStanding = 3;
    }
}

TPoliticalUnit* TGameXml::getRandomTargetSeat(TPlayer* player)
{
    if (!rootUnit)
        return nullptr;
    const int seatCount = rootUnit->GetFundamentalUnitCount();
    const SeatEntryIndex& index = getSeatEntryIndex();
    const int slot = index.partySlot(player);
    std::vector<TPoliticalUnit*> watched;
    for (int i = 0; i < seatCount; ++i) {
        TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
        const TPartyOnBallot* entry = tableEntry(index, slot, i, seat);
        if (!entry)
            entry = generalBallotEntry(seat, player);
        if (entry && entry->onWatchlist)
            watched.push_back(seat);
    }
    if (!watched.empty())
        return watched[static_cast<size_t>(RandomInt(static_cast<int>(watched.size())))];
    return seatCount > 0 ? rootUnit->GetFundamentalUnit(RandomInt(seatCount)) : nullptr;
}

void TGameXml::rebuildPrimaryCalendars()
{
    if (!switches.primaries || !rootUnit)
        return;
    for (int i = 0; i < parties->GetCount(); ++i)
        parties->GetParty(i)->InitUnitList(rootUnit.get());
}
