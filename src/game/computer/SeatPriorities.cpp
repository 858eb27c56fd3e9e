// Where the candidates campaign: every seat's priority in each player's ranking, recomputed before
// every turn, and the queries the computer players' daily decisions ask of it (a seat's priority
// for a visit, whether ad spending keeps pace with the calendar, the rival to target in the
// primaries) together with placing an ad in every seat that shares a name on the map.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "game/SeatIndex.h"
#include "util/NumberList.h"

namespace {

int HoldWithin(int value, int low, int high) { return std::min(high, std::max(low, value)); }

int WholePart(double value) { return static_cast<int>(std::trunc(value)); }

const std::string& DisplayName(const TPoliticalUnit* unit)
{
    return unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
}

// The strategy a player ranks seats by in its current phase: the primaries one while it still
// fights for the nomination, else the general one.
TElectoralStrategy* PhaseStrategy(const TPlayer* player)
{
    return player->primariesStanding != 0 ? player->GetStrategy2() : player->GetStrategy1();
}

// A visit count the candidate or running mate has no entry for counts as no visit.
int VisitsOrNone(int visits) { return std::max(0, visits); }

// What a seat holds for a party, whichever of its candidates asks.
struct SeatForParty {
    // The party's primary or caucus here has been decided.
    bool contestDecided = false;
    // The seat's general election is held this time and lists the party.
    bool inPlay = false;
};

// The general election and the party's entry on its ballot may come from the seat index; the
// party's contest matters only while primaries are on.
SeatForParty DescribeSeatForParty(const TPoliticalUnit* unit, const TParty* party, const TElectionEvent* general,
                                  const TPartyOnBallot* entry, bool primaries)
{
    SeatForParty seat;
    if (primaries) {
        const TElectionEvent* contest = unit->GetElectionEventForParty(party);
        seat.contestDecided = contest && contest->resolved;
    }
    seat.inPlay = general && !general->offYear && entry;
    return seat;
}

SeatForParty DescribeSeatForParty(const TPoliticalUnit* unit, const TParty* party, bool primaries)
{
    const TElectionEvent* general = unit->GetElectionEventForParty(nullptr);
    const TPartyOnBallot* entry = general && general->ballot ? general->ballot->GetPartyOnBallot(party->id) : nullptr;
    return DescribeSeatForParty(unit, party, general, entry, primaries);
}

// The candidate's lead over the best placed of the others in the table's total vote, negative
// when it trails the leader: the figure of TPercentages::GetHowMuchAhead (a tie at the top gives 0
// whichever way the ranks order it), found in one pass instead of sorting the table.
double LeadOverRivals(const TPercentages& table, const TLeader* candidate)
{
    double own = 0.0;
    bool ownFound = false;
    double best = 0.0;
    bool rivalFound = false;
    const int count = table.GetCount(TPercentages::kTotal);
    for (int i = 0; i < count; ++i) {
        const TLeader* entry = table.GetCandidateAt(i, TPercentages::kTotal);
        if (!entry)
            continue;
        const double value = table.GetValueAt(i, TPercentages::kTotal);
        if (entry == candidate) {
            if (!ownFound)
                own = value;
            ownFound = true;
        } else if (!rivalFound || value > best) {
            best = value;
            rivalFound = true;
        }
    }
    return (ownFound ? table.ToPercent(own, -1) : 0.0) - (rivalFound ? table.ToPercent(best, -1) : 0.0);
}

// The seat priority once the seat's facts for the player's party are known.
int PriorityOfSeat(const TGameXml& game, TPoliticalUnit* unit, TPlayer* player, const SeatForParty& seat)
{
    // A contest already decided is out of the nomination race.
    if (game.switches.primaries && player->primariesStanding != 0 && seat.contestDecided)
        return 0;
    if (!seat.inPlay)
        return 0;
    TElectoralStrategy* strategy = PhaseStrategy(player);
    if (!strategy || !strategy->IsTargeted(unit))
        return 0;
    const int score = player->generalStanding == 3 ? game.getPrimarySeatPriority(unit, player, strategy)
                                                   : game.getGeneralSeatPriority(unit, player, strategy);
    return HoldWithin(score, 0, 100);
}

}  // namespace

const TGameXml::SeatIndex& TGameXml::getSeatIndex()
{
    if (seatIndex && seatIndex->root == rootUnit.get() && seatIndex->parties == parties.get() &&
        seatIndex->partyCount == (parties ? parties->GetCount() : 0))
        return *seatIndex;
    auto index = std::make_shared<SeatIndex>();
    index->root = rootUnit.get();
    index->parties = parties.get();
    index->partyCount = parties ? parties->GetCount() : 0;
    for (int p = 0; p < index->partyCount; ++p)
        index->partySlot.emplace(parties->GetParty(p), p);
    if (rootUnit) {
        const int seatCount = rootUnit->GetFundamentalUnitCount();
        index->seats.reserve(static_cast<size_t>(seatCount));
        index->general.reserve(static_cast<size_t>(seatCount));
        index->entries.reserve(static_cast<size_t>(seatCount) * static_cast<size_t>(index->partyCount));
        for (int i = 0; i < seatCount; ++i) {
            TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
            TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
            index->seats.push_back(seat);
            index->general.push_back(general);
            for (int p = 0; p < index->partyCount; ++p)
                index->entries.push_back(general && general->ballot
                                             ? general->ballot->GetPartyOnBallot(parties->GetParty(p)->id)
                                             : nullptr);
            index->byDisplayName[DisplayName(seat)].push_back(seat);
        }
    }
    seatIndex = std::move(index);
    return *seatIndex;
}

void TGameXml::computeSeatPriorities()
{
    if (!rootUnit || !parties)
        return;
    rebuildPrimaryCalendars();
    const SeatIndex& index = getSeatIndex();
    const int seatCount = static_cast<int>(index.seats.size());
    std::vector<SeatForParty> seats(static_cast<size_t>(seatCount));
    for (int p = 0; p < parties->GetCount(); ++p) {
        const TParty* party = parties->GetParty(p);
        // The seats' facts for the party are read once for all its candidates.
        bool described = false;
        for (TLeader* candidate : party->leaders) {
            TPlayer* player = candidate ? candidate->owner : nullptr;
            TElectoralStrategy* strategy =
                !player ? nullptr : (switches.primaries ? player->GetStrategy2() : player->GetStrategy1());
            if (!strategy)
                continue;
            if (!described) {
                const int slot = index.SlotOf(party);
                for (int i = 0; i < seatCount; ++i)
                    seats[static_cast<size_t>(i)] =
                        DescribeSeatForParty(index.seats[static_cast<size_t>(i)], party,
                                             index.general[static_cast<size_t>(i)], index.EntryAt(i, slot),
                                             switches.primaries);
                described = true;
            }
            // A player runs its own candidate of the party; any other is asked seat by seat.
            const bool ownCandidate = player->leader == candidate;
            for (int i = 0; i < seatCount; ++i) {
                TPoliticalUnit* seat = index.seats[static_cast<size_t>(i)];
                const int priority = ownCandidate ? PriorityOfSeat(*this, seat, player, seats[static_cast<size_t>(i)])
                                                  : getSeatPriority(seat, player);
                strategy->SetValue(seat, priority);
            }
        }
    }
}

int TGameXml::getSeatPriority(TPoliticalUnit* unit, TPlayer* player) const
{
    if (!unit || !player || !player->leader || !player->leader->party)
        return 0;
    return PriorityOfSeat(*this, unit, player, DescribeSeatForParty(unit, player->leader->party, switches.primaries));
}

int TGameXml::getPrimarySeatPriority(TPoliticalUnit* unit, TPlayer* player, TElectoralStrategy*) const
{
    if (!unit || !player || !player->leader || !player->leader->party || !rootUnit)
        return 0;
    const TLeader* candidate = player->leader;
    const TParty* party = candidate->party;
    // Without the party's contest here or at the nation there is nothing to weigh the seat by.
    const TElectionEvent* contest = unit->GetElectionEventForParty(party);
    const TElectionEvent* national = rootUnit->GetElectionEventForParty(party);
    if (!contest || !contest->seats || !national || !national->seats)
        return 0;

    // How far the candidate trails the leader, or leads the runner-up (none counts 0).
    const int margin = std::abs(WholePart(LeadOverRivals(contest->seats->GetPercentages(), candidate)));

    // Seats voting on one day share the rank of their day among the coming voting days.
    const int calendarIndex = party->IndexOfKey(unit);
    const int rank = calendarIndex >= 0 ? party->IndexOfSameValue(unit) : -1;
    int score = -15;
    if (rank >= 0 && rank <= 2)
        score = (10 - rank) * (10 - rank);
    else if (rank >= 3 && rank <= 5)
        score = 15;

    // A seat without a coming contest keeps its -15 and is weighed by its margin alone.
    if (rank >= 0 && rank < 10) {
        score += 5 * contest->profileBonus;
        const int nationalDelegates = national->seats->numberOfSeats;
        const double delegateShare =
            nationalDelegates > 0 ? static_cast<double>(contest->seats->numberOfSeats) / nationalDelegates : 0.0;
        score = WholePart(delegateShare * 100.0 * 2.0 + score);
        const int days = party->GetListValueAt(calendarIndex) - WholeDay(dates.current);
        if (days < 10)
            score += WholePart((10 - days) * (10 - days) / 2.0);
        if (margin < 15)
            score = score + (15 - margin) * 2;
    }
    if (margin >= 15)
        score -= 2 * (margin - 15);
    return score;
}

int TGameXml::getGeneralSeatPriority(TPoliticalUnit* unit, TPlayer* player, TElectoralStrategy* strategy) const
{
    if (!unit || !player || !player->leader)
        return 0;
    const TPercentages* table = player->GetPrivatePoll() ? player->GetPrivatePoll()->GetPercentages(unit) : nullptr;
    const int margin = table ? WholePart(LeadOverRivals(*table, player->leader)) : 0;
    const int size = std::abs(margin);
    int score = 1;
    if (size <= 4)
        score = 100 - 10 * size;
    else if (size <= 9)
        score = 50 - 5 * (size - 5);
    else if (size <= 14)
        score = 25 - (size - 10);
    // A targeted seat the candidate trails or ties in stays worth fighting for.
    if (score < 50 && margin <= 0 && strategy && strategy->IsTargeted(unit))
        score = 50;
    return score;
}

int TGameXml::getSeatVisitPriority(TPoliticalUnit* unit, TPlayer* player, int visitor) const
{
    if (!unit || !player)
        return 0;
    TElectoralStrategy* strategy = PhaseStrategy(player);
    int value = strategy ? strategy->GetValue(unit) : 0;
    if (visitor == 3 && player->leader) {
        value -= 10 * VisitsOrNone(player->leader->GetUnitVisits(unit));
    } else if (visitor == 2) {
        const TViceLeader* mate = player->GetViceLeader();
        value -= 10 * (mate ? VisitsOrNone(mate->GetUnitVisits(unit)) : 0);
    }
    return HoldWithin(value, 0, 100);
}

bool TGameXml::isAdSpendingOnPace(TPlayer* player, double tolerance) const
{
    if (!player || !player->leader)
        return false;
    const TLeader* leader = player->leader;
    const TDateTime from = dates.current < dates.generalElectionStart ? dates.current : dates.generalElectionStart;
    const int period = getDaysLeftForAdsFrom(from);
    const int left = getDaysLeftForAds();
    if (period == 0)
        return true;
    const double elapsed = 1.0 - static_cast<double>(left) / period;

    // A campaign on the party's block grant cannot raise more than the grant.
    const double granted = leader->mayFundraise ? leader->startingFunds
                                                : (leader->party ? leader->party->blockGrant : 0.0);
    const double budget = std::trunc(granted + 1.0);
    double money = std::trunc(leader->funds);
    if (const AdBox* box = player->GetAdBox())
        for (int i = 0; i < box->getCount(); ++i)
            money = std::trunc(money - box->GetAd(i)->GetBroadcastCost());
    const double spent = 1.0 - money / budget;
    return elapsed + tolerance >= spent;
}

TLeader* TGameXml::choosePrimaryRivalTarget(TPollData* poll, TPlayer* player) const
{
    if (!player || !player->leader || !player->leader->party || !rootUnit)
        return nullptr;
    const TLeader* own = player->leader;
    const std::vector<TLeader*>& candidates = own->party->leaders;
    std::vector<double> totals(candidates.size(), 0.0);
    TElectoralStrategy* strategy = player->GetStrategy2();
    TPoliticalUnit* root = rootUnit.get();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* seat = root->GetFundamentalUnit(i);
        const TPoliticalUnitIssues* standing = seat->GetIssues();
        // The poll's table of the seat, found once for all the rivals (none reads 0).
        const TPercentages* table = poll ? poll->GetPercentages(seat) : nullptr;
        TNumberList<double> rivals;
        for (TLeader* rival : candidates) {
            if (!rival || rival == own)
                continue;
            double score = 5.0 * (standing ? standing->GetScore(rival) : 0.0);
            if (poll)
                score += (table ? table->GetPercentage(rival, TPercentages::kTotal, 1) : 0.0) +
                         (table ? table->GetPercentage(rival, TPercentages::kUndecided, 1) : 0.0);
            rivals.Add(score, rival);
        }
        if (rivals.Count() == 0)
            continue;
        // Ties go where the number list's own sort puts them.
        rivals.Sort(1);
        const auto best = std::find(candidates.begin(), candidates.end(), rivals.GetTag(0));
        totals[static_cast<size_t>(best - candidates.begin())] += strategy ? strategy->GetValue(seat) : 0;
    }
    TNumberList<double> ranking;
    for (size_t c = 0; c < candidates.size(); ++c)
        ranking.Add(totals[c], candidates[c]);
    ranking.Sort(1);
    return static_cast<TLeader*>(ranking.GetTag(0));
}

void TGameXml::setAdUnitsByGroup(TPlayer* player, int adIndex, TPoliticalUnit* unit, bool on)
{
    if (!player || !unit || !player->GetAdBox())
        return;
    TAdCampaign* campaign = player->GetAdBox()->GetAd(adIndex);
    if (!campaign)
        return;
    const SeatIndex& index = getSeatIndex();
    const auto group = index.byDisplayName.find(DisplayName(unit));
    if (group == index.byDisplayName.end())
        return;
    for (const TPoliticalUnit* seat : group->second)
        campaign->SetTargetUnit(seat, on ? 1 : 0);
}

int TGameXml::collectUnitsOfGroup(const std::string& displayName, StringList* list)
{
    if (!list)
        return 0;
    const SeatIndex& index = getSeatIndex();
    if (const auto group = index.byDisplayName.find(displayName); group != index.byDisplayName.end())
        for (const TPoliticalUnit* seat : group->second)
            list->push_back(seat->name);
    return static_cast<int>(list->size());
}
