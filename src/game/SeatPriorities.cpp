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

#include "data/AdBox.h"
#include "data/AdCampaign.h"
#include "data/Ballot.h"
#include "data/ElectionEvent.h"
#include "data/ElectoralStrategy.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Percentages.h"
#include "data/Player.h"
#include "data/PollData.h"
#include "data/PoliticalUnit.h"
#include "data/PoliticalUnitDescription.h"
#include "data/PoliticalUnitIssues.h"
#include "data/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/NumberList.h"

struct TGameXml::DisplayNameIndex {
    const TPoliticalUnit* root = nullptr;
    std::unordered_map<std::string, std::vector<TPoliticalUnit*>> seats;
};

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

}  // namespace

const TGameXml::DisplayNameIndex& TGameXml::getDisplayNameIndex()
{
    if (displayNameIndex && displayNameIndex->root == rootUnit.get())
        return *displayNameIndex;
    auto index = std::make_shared<DisplayNameIndex>();
    index->root = rootUnit.get();
    if (rootUnit)
        for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
            TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
            index->seats[DisplayName(seat)].push_back(seat);
        }
    displayNameIndex = std::move(index);
    return *displayNameIndex;
}

void TGameXml::computeSeatPriorities()
{
    if (!rootUnit || !parties)
        return;
    rebuildPrimaryCalendars();
    TPoliticalUnit* root = rootUnit.get();
    const int seatCount = root->GetFundamentalUnitCount();
    for (int p = 0; p < parties->GetCount(); ++p) {
        for (TLeader* candidate : parties->GetParty(p)->leaders) {
            TPlayer* player = candidate ? candidate->owner : nullptr;
            if (!player)
                continue;
            TElectoralStrategy* strategy = switches.primaries ? player->GetStrategy2() : player->GetStrategy1();
            if (!strategy)
                continue;
            for (int i = 0; i < seatCount; ++i) {
                TPoliticalUnit* seat = root->GetFundamentalUnit(i);
                strategy->SetValue(seat, getSeatPriority(seat, player));
            }
        }
    }
}

int TGameXml::getSeatPriority(TPoliticalUnit* unit, TPlayer* player) const
{
    if (!unit || !player || !player->leader || !player->leader->party)
        return 0;
    const TParty* party = player->leader->party;
    TElectoralStrategy* strategy = PhaseStrategy(player);
    if (switches.primaries && player->primariesStanding != 0) {
        const TElectionEvent* contest = unit->GetElectionEventForParty(party);
        if (contest && contest->resolved)
            return 0;
    }
    const TElectionEvent* general = unit->GetElectionEventForParty(nullptr);
    if (!general || !general->ballot || !general->ballot->GetPartyOnBallot(party->id) || general->offYear)
        return 0;
    if (!strategy || !strategy->IsTargeted(unit))
        return 0;
    const int score = player->generalStanding == 3 ? getPrimarySeatPriority(unit, player, strategy)
                                                   : getGeneralSeatPriority(unit, player, strategy);
    return HoldWithin(score, 0, 100);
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
    const int margin = std::abs(WholePart(contest->seats->GetPercentages().GetHowMuchAhead(candidate, -1)));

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
    const TPollData* poll = player->GetPrivatePoll();
    const int margin = poll ? WholePart(poll->GetMargin(player->leader, unit)) : 0;
    const int size = std::abs(margin);
    int score = 1;
    if (size <= 4)
        score = 100 - 10 * size;
    else if (size <= 9)
        score = 50 - 5 * (size - 5);
    else if (size <= 14)
        score = 25 - (size - 10);
    // A targeted seat the candidate trails or ties in stays worth fighting for.
    if (strategy && strategy->IsTargeted(unit) && score < 50 && margin <= 0)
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
        TNumberList<double> rivals;
        for (TLeader* rival : candidates) {
            if (!rival || rival == own)
                continue;
            double score = 5.0 * (standing ? standing->GetScore(rival) : 0.0);
            if (poll)
                score += poll->GetPercent(rival, seat, TPercentages::kTotal, 1) +
                         poll->GetPercent(rival, seat, TPercentages::kUndecided, 1);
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
    const DisplayNameIndex& index = getDisplayNameIndex();
    const auto group = index.seats.find(DisplayName(unit));
    if (group == index.seats.end())
        return;
    for (const TPoliticalUnit* seat : group->second)
        campaign->SetTargetUnit(seat, on ? 1 : 0);
}

int TGameXml::collectUnitsOfGroup(const std::string& displayName, StringList* list)
{
    if (!list)
        return 0;
    const DisplayNameIndex& index = getDisplayNameIndex();
    if (const auto group = index.seats.find(displayName); group != index.seats.end())
        for (const TPoliticalUnit* seat : group->second)
            list->push_back(seat->name);
    return static_cast<int>(list->size());
}
