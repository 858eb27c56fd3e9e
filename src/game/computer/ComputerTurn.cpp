// The computer players' day: each one takes its decisions in a fixed order, paying for them as a
// human pays at the screens. This file holds the order and the decisions about the campaign's
// resources: watchlist and targeted seats, ground operations, money for the seats, research,
// crusaders and the candidate's quick actions.
#include <cmath>
#include <string>

#include "data/campaign/Crusader.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "game/SeatEntryIndex.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

// How many of the best-ranked seats a computer player keeps on its watchlist and targets.
constexpr int kWatchlistRanks = 10;
// Targeting covers twice the watchlist's ranks. A seat ranked below the twentieth is never newly
// targeted here, and once more than twenty seats are active, the lowest-ranked active one beyond
// rank twenty is dropped.
constexpr int kTargetingRanks = 20;
// No new ground operation starts in a seat whose groundLevel has reached this value.
constexpr int kMaxGroundLevel = 5;
// A tired candidate (energy below this) usually rests.
constexpr int kTiredEnergy = 60;
// Read as a percentage by PercentChance, and drawn only when the candidate's energy is below
// kTiredEnergy.
constexpr double kTiredRestPercent = 80.0;
// Drawn on every call, whether or not the candidate is tired.
constexpr double kRestPercent = 25.0;
// Lets a candidate fundraise now and then even when its funds already reach the target.
constexpr double kLuckyFundraiserPercent = 5.0;
// Spending may run this far ahead of the calendar before the seats get no more money.
constexpr double kSeatFundsPaceTolerance = 0.1;

// The player's ballot entries in the seats of its general ranking, by rank. A seat's place in the
// ranking's own list is its place in the seat table when the ranking was built from the tree, so
// the entry is found by position; otherwise by the seat.
template <typename SeatTable>
class RankedEntries {
public:
    // The party slot is looked up once, so each call to at() only indexes the table. A null
    // strategy is allowed: count() then returns 0 and the callers' loops never reach at().
    RankedEntries(TElectoralStrategy* strategy, const SeatTable& index, const TPlayer* player)
        : strategy(strategy), index(index), partySlot(index.partySlot(player))
    {
    }
    int count() const { return strategy ? strategy->Count() : 0; }
    // Returns null when the ranked seat has no entry in the table; every caller skips such a rank.
    TPartyOnBallot* at(int rank) const
    {
        const TPoliticalUnit* seat = strategy->GetUnitAt(rank);
        const int place = strategy->GetPlaceAt(rank);
        // The stored place is used only if it is in range and the table holds this very seat
        // there. A stale or negative place falls through to the map lookup below.
        if (place >= 0 && static_cast<size_t>(place) < index.leaves.size() &&
            index.leaves[static_cast<size_t>(place)] == seat)
            return index.entryAt(place, partySlot);
        const auto slot = index.leafSlot.find(seat);
        return slot != index.leafSlot.end() ? index.entryAt(slot->second, partySlot) : nullptr;
    }

private:
    TElectoralStrategy* strategy;
    // Held by reference, so the table must outlive this object; each decision builds and uses it
    // within one call.
    const SeatTable& index;
    int partySlot;
};

using Decision = void (TGameXml::*)(TPlayer*);
// Pairs each decision with the name the observer is asked about.
struct DecisionEntry {
    const char* name;
    Decision decision;
};

}  // namespace

void TGameXml::setComputerDecisionObserver(ComputerDecisionObserver observer)
{
    computerDecisionObserver = std::move(observer);
}

// Runs each computer player's decisions once, in player order. The two scope objects make the
// per-run caches live only for the loop, and their destructors clear the caches on every exit,
// including one by an exception.
void TGameXml::aiTurn()
{
    // The rivals' seat figures are kept only for this run (see AiRivalWeights).
    struct RivalWeightsScope {
        AiRivalWeights& kept;
        // keep is true only when no decision observer is installed, so with an observer the rival
        // figures are not kept across decisions.
        explicit RivalWeightsScope(AiRivalWeights& weights, bool keep) : kept(weights)
        {
            kept.active = keep;
            // Cleared so that no figures from an earlier run are reused.
            kept.built = false;
        }
        ~RivalWeightsScope()
        {
            kept.active = false;
            kept.built = false;
        }
    } scope(aiRivalWeights, !computerDecisionObserver);
    // So are the seats' issue centres (see AiSeatCentres).
    struct SeatCentresScope {
        AiSeatCentres& kept;
        // Like the rival weights, the centres are kept only when there is no observer, and they
        // start empty for each run.
        explicit SeatCentresScope(AiSeatCentres& centres, bool keep) : kept(centres)
        {
            kept.active = keep;
            kept.byIssue.clear();
        }
        ~SeatCentresScope()
        {
            kept.active = false;
            kept.byIssue.clear();
        }
    } centres(aiSeatCentres, !computerDecisionObserver);
    // A candidate who has left the race still runs its campaign's decisions.
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]->type == 1)
            runComputerDecisions(players[i].get());
}

// A player without a leader makes no decision. The table fixes the order, so each decision sees
// the Command Points and state the earlier ones left; for example, seat funds are transferred
// before the watchlist, targeting and ground operations spend their points.
void TGameXml::runComputerDecisions(TPlayer* player)
{
    static const DecisionEntry kDecisions[] = {
        {"aiChooseTheme", &TGameXml::aiChooseTheme},
        {"aiReleaseScandals", &TGameXml::aiReleaseScandals},
        {"aiPlaceAds", &TGameXml::aiPlaceAds},
        {"aiDropIdleAds", &TGameXml::aiDropIdleAds},
        {"aiTransferSeatFunds", &TGameXml::aiTransferSeatFunds},
        {"aiSpinNews", &TGameXml::aiSpinNews},
        {"aiUpdateWatchlist", &TGameXml::aiUpdateWatchlist},
        {"aiScheduleLeader", &TGameXml::aiScheduleLeader},
        {"aiRecruitCrusader", &TGameXml::aiRecruitCrusader},
        {"aiCreateAd", &TGameXml::aiCreateAd},
        {"aiStartTargetedDistricts", &TGameXml::aiStartTargetedDistricts},
        {"aiStartGroundOps", &TGameXml::aiStartGroundOps},
        {"aiStartResearch", &TGameXml::aiStartResearch},
        {"aiBidForEndorsers", &TGameXml::aiBidForEndorsers},
    };
    if (!player || !player->leader)
        return;
    for (const DecisionEntry& entry : kDecisions) {
        // Returning false skips only the named decision; the ones after it still run.
        if (computerDecisionObserver && !computerDecisionObserver(player, entry.name))
            continue;
        (this->*entry.decision)(player);
    }
}

// Unlike aiTurn, this skips computer players who have withdrawn.
void TGameXml::runComputerOffers()
{
    for (size_t i = 0; i < players.size(); ++i) {
        TPlayer* player = players[i].get();
        if (player->type == 1 && !player->withdrawn)
            aiConsiderOffers(player);
    }
}

bool TGameXml::hasPactWith(const TRelations* relations, const TLeader* candidate) const
{
    // FindPactTimer returns -1 when there is no pact. A missing relations object or candidate also
    // counts as no pact.
    return relations && candidate && relations->FindPactTimer(candidate) != -1;
}

// Uses only the map lookup, not the place shortcut in RankedEntries. Returns null when the seat
// has no slot in the table.
TPartyOnBallot* TGameXml::aiSeatEntry(const TPoliticalUnit* seat, const TPlayer* player) const
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    const auto slot = index.leafSlot.find(seat);
    if (slot == index.leafSlot.end())
        return nullptr;
    return index.entryAt(slot->second, index.partySlot(player));
}

// Needs one free Command Point and adds at most one seat a day: the best-ranked seat within the
// top ten that is not yet listed. Seats listed or added earlier this turn count as listed.
void TGameXml::aiUpdateWatchlist(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    if (!hq || !player->leader || hq->FreeCommandPoints() < 1)
        return;
    const RankedEntries ranked(player->GetStrategy1(), getSeatEntryIndex(), player);
    const int ranks = ranked.count();
    int listed = 0;
    bool added = false;
    for (int i = 0; i < ranks; ++i) {
        TPartyOnBallot* entry = ranked.at(i);
        if (!entry)
            continue;
        if (entry->onWatchlist || entry->watchlistAddedThisTurn) {
            ++listed;
        } else if (!added && i < kWatchlistRanks) {
            entry->onWatchlist = true;
            hq->SpendCommandPoints(1, false);
            added = true;
        }
    }
    // Trimming starts only with more than ten seats listed. With eleven, one seat beyond rank ten
    // leaves, scanning from the bottom.
    if (listed <= kWatchlistRanks)
        return;
    // One seat a day leaves the list: the lowest-ranked one beyond the best ten. Its Command
    // Point is spent for good.
    for (int i = ranks - 1; i >= kWatchlistRanks; --i) {
        TPartyOnBallot* entry = ranked.at(i);
        if (entry && (entry->onWatchlist || entry->watchlistAddedThisTurn)) {
            entry->onWatchlist = false;
            return;
        }
    }
}

// Follows the same pattern as the watchlist, over twenty ranks. A seat already targeted or being
// targeted counts as active, and at most one new seat starts per day at cpsPerTurnToCreate points.
void TGameXml::aiStartTargetedDistricts(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    const int cost = targetedDistricts.cpsPerTurnToCreate;
    if (!hq || !player->leader || hq->FreeCommandPoints() < cost)
        return;
    const RankedEntries ranked(player->GetStrategy1(), getSeatEntryIndex(), player);
    const int ranks = ranked.count();
    int active = 0;
    bool started = false;
    for (int i = 0; i < ranks; ++i) {
        TPartyOnBallot* entry = ranked.at(i);
        if (!entry)
            continue;
        if (entry->targeted || entry->targeting) {
            ++active;
        } else if (!started && i < kTargetingRanks) {
            // The strategist's skill is a head start on the days targeting takes.
            entry->targeting = true;
            // The strength is truncated: 3.7 starts progress at 3.
            entry->targetingProgress = static_cast<int>(std::trunc(player->leader->strategicStrength));
            hq->SpendCommandPoints(cost, false);
            started = true;
        }
    }
    // Dropping a seat clears both flags, and the points spent on it are not returned.
    if (active <= kTargetingRanks)
        return;
    for (int i = ranks - 1; i >= kTargetingRanks; --i) {
        TPartyOnBallot* entry = ranked.at(i);
        if (entry && (entry->targeted || entry->targeting)) {
            entry->targeted = false;
            entry->targeting = false;
            return;
        }
    }
}

// Picks one targeted seat. It stops before charging anything when that seat is already building or
// has reached kMaxGroundLevel.
void TGameXml::aiStartGroundOps(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    const int cost = groundOperations.cpsPerTurnToCreate;
    if (!hq || !player->leader || hq->FreeCommandPoints() < cost)
        return;
    TPartyOnBallot* entry = aiSeatEntry(getRandomTargetSeat(player), player);
    if (!entry || entry->groundBuilding || entry->groundLevel >= kMaxGroundLevel)
        return;
    hq->SpendCommandPoints(cost, false);
    entry->groundBuilding = true;
    if (entry->targeted)
        ++entry->groundProgress;
    // A targeted seat gains one point before the ground strength is added. For example, progress
    // 2, targeted, with strength 1.5 gives trunc(3 + 1.5) = 4.
    entry->groundProgress = static_cast<int>(std::trunc(entry->groundProgress + player->leader->groundStrength));
}

// Makes at most one transfer per targeted seat counted by countTargetSeats. Each goes to the seat
// getRandomTargetSeat returns, so the same seat may be chosen more than once in a day.
void TGameXml::aiTransferSeatFunds(TPlayer* player)
{
    if (!player || !player->leader || !rootUnit)
        return;
    TLeader* leader = player->leader;
    const int transfers = countTargetSeats(rootUnit.get(), player);
    const double increment = seatFunds.transferIncrement;
    // The cap is truncated: a maxTransfer of 2500.9 caps a seat at 2500.
    const int cap = static_cast<int>(std::trunc(seatFunds.maxTransfer));
    for (int k = 0; k < transfers; ++k) {
        // Checked before each transfer because each one lowers the leader's funds and so raises
        // the share spent. The day's transfers stop once spending runs more than 10% ahead of the
        // calendar.
        if (!isAdSpendingOnPace(player, kSeatFundsPaceTolerance))
            return;
        TPoliticalUnit* seat = getRandomTargetSeat(player);
        TPartyOnBallot* entry = aiSeatEntry(seat, player);
        // A seat without an entry still uses up one of the day's transfers.
        if (!entry)
            continue;
        // -1: no cap on what one seat may receive.
        if (cap != -1 && std::trunc(entry->fundsTransferred) >= cap)
            return;
        // Each transfer is the same fixed increment. It is added to the seat's funds and its
        // running total, and taken from the leader.
        entry->funds += increment;
        entry->fundsTransferred += increment;
        leader->AddFunds(-increment, "Transfer Funds");
        // The message uses the description's name when the seat has a description, and the seat's
        // own name otherwise.
        const std::string seatName = seat->GetDescription() ? seat->GetDescription()->name : seat->name;
        postMessage(player,
                    leader->committeeAbbrev + " has transferred " + currencySymbol + FormatNumber(increment, 0) +
                        " to " + seatName + "!",
                    true);
    }
}

void TGameXml::aiStartResearch(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    TResearch* research = player ? player->GetResearch() : nullptr;
    if (!hq || !research || !player->leader || !rootUnit)
        return;
    // RandomInt(3) is nonzero for two of its three values, so the nation is researched on most
    // draws and a targeted seat on the rest.
    TPoliticalUnit* unit = RandomInt(3) != 0 ? rootUnit.get() : getRandomTargetSeat(player);
    if (!unit || research->IsResearching(unit))
        return;
    // The cost covers a whole turn; for example, 2 points per day over 7 days per turn needs 14
    // free points.
    const int cost = research->commandPointsPerTurn * daysPerTurn;
    if (hq->FreeCommandPoints() < cost)
        return;
    // The rival is chosen only after the points check passes, and a withdrawn rival ends the
    // attempt.
    TPlayer* rival = aiChooseRival(player);
    if (!rival || rival->withdrawn)
        return;
    std::vector<TIssue*> candidates;
    // Only national issues that scandals apply to qualify.
    for (const auto& issue : issues)
        if (issue->scandalsApply && !issue->localIssue)
            candidates.push_back(issue.get());
    // A game without a scandal issue gives research nothing to dig into.
    if (candidates.empty())
        return;
    TIssue* issue = candidates[static_cast<size_t>(RandomInt(static_cast<int>(candidates.size())))];
    research->StartResearch(issue, rival, TBreakthrough::kScandal, unit);
    // Points are charged only once the research has started.
    hq->SpendCommandPoints(cost, false);
}

void TGameXml::aiRecruitCrusader(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    TCrusadersBox* box = hq ? hq->GetCrusaders() : nullptr;
    if (!box || !player->leader || !rootUnit || box->IsTraining() || hq->FreeCommandPoints() < 1)
        return;
    StringList available;
    getAvailableCrusaders(player, available);
    if (available.empty() || !box->CanAddCrusader())
        return;
    const TLeader* leader = player->leader;
    const bool primaries = switches.primaries;
    // The timing check uses the first available crusader's build time, not that of the crusader
    // chosen later.
    const int turnsToMake = leader->FindCrusaderRecord(available.front()).turnsToMake;
    const int turnsLeft = turnsUntilUnitDate(primaries ? leader->party : nullptr);
    // In primaries the build time is divided by daysPerTurn, with integer division: 10 / 7 = 1.
    // Recruiting stops when twice the span reaches the turns left, as with a span of 3 and 6 turns
    // left.
    const int span = primaries && daysPerTurn > 0 ? turnsToMake / daysPerTurn : turnsToMake;
    if (2 * span >= turnsLeft)
        return;
    const int seats = rootUnit->GetFundamentalUnitCount();
    // The chance is 50 times the share of seats contested. For example, 40 of 100 seats gives 20%,
    // and two crusaders already in the box halve it to 10%.
    double chance = seats > 0 ? 50.0 * countSeatsContested(leader, primaries) / seats : 0.0;
    if (box->getCount() > 0)
        chance /= box->getCount();
    if (!PercentChance(chance))
        return;
    // The crusader worth most before election day: power times the days it can work.
    const int bound = getDaysToElection() - crusaders.turnsToCreate;
    std::string chosen;
    double best = 0.0;
    for (const std::string& name : available) {
        const CrusaderStruct record = leader->FindCrusaderRecord(name);
        int days = record.lastForDays == -1 ? bound : record.lastForDays;
        if (days > bound)
            days = bound;
        const double score = static_cast<double>(record.basePower) * days;
        // The first name is always taken, so chosen is filled even if every score is zero or
        // negative. A later name replaces it only on a strictly higher score, so ties keep the
        // earlier name.
        if (chosen.empty() || score > best) {
            chosen = name;
            best = score;
        }
    }
    // The charge is crusaders.cpsPerTurnToCreate, made only when createCrusader reports success.
    if (createCrusader(player, chosen))
        hq->SpendCommandPoints(crusaders.cpsPerTurnToCreate, false);
}

// A rest ends the day before any quick action. Each of the three actions checks its own cost, so
// the later ones may find too few points left.
void TGameXml::aiScheduleLeader(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (!hq || !leader || hq->FreeCommandPoints() < 1 || aiLeaderRests(leader))
        return;
    aiScheduleFundraiser(leader);
    aiScheduleBarnstorm(leader);
    aiSchedulePolicySpeech(leader);
}

bool TGameXml::aiLeaderRests(TLeader* leader)
{
    // With PercentChance read as a percentage, a tired candidate (energy below 60) rests unless
    // both draws fail: 1 − 0.2 × 0.75 = 85%. Any other candidate rests on 25% of days.
    const bool tired = leader->energy < kTiredEnergy && PercentChance(kTiredRestPercent);
    const bool resting = PercentChance(kRestPercent);
    return tired || resting;
}

void TGameXml::aiScheduleFundraiser(TLeader* leader)
{
    // A campaign on the block grant may not fundraise: it spends no point on trying.
    if (!leader->mayFundraise)
        return;
    HQ* hq = leader->owner ? leader->owner->GetHQ() : nullptr;
    // The target is fundraisingStrength thousands scaled by the money coefficient: strength 3 with
    // a coefficient of 1.5 gives 4500.
    const double need = leader->fundraisingStrength * 1000.0 * coefficients.money;
    // Drawn before the checks, so the draw happens even when no fundraiser follows.
    const bool lucky = PercentChance(kLuckyFundraiserPercent);
    // Schedules a fundraiser when funds are below the target, or on a lucky draw whatever the
    // funds.
    if (!hq || hq->FreeCommandPoints() < HQ::kQuickActionCost || !(leader->funds < need || lucky))
        return;
    hq->SpendCommandPoints(HQ::kQuickActionCost, false);
    leader->AddQueuedActivity()->fundraiser = true;
}

void TGameXml::aiScheduleBarnstorm(TLeader* leader)
{
    TPlayer* player = leader->owner;
    HQ* hq = player ? player->GetHQ() : nullptr;
    if (!hq || hq->FreeCommandPoints() < HQ::kQuickActionCost)
        return;
    const TPoliticalUnit* seat = getRandomTargetSeat(player);
    if (!seat)
        return;
    hq->SpendCommandPoints(HQ::kQuickActionCost, false);
    ActivityStruct* record = leader->AddQueuedActivity();
    record->barnstorm = true;
    // The barnstorm's seat is recorded by name, not by pointer.
    record->unit = seat->name;
}

void TGameXml::aiSchedulePolicySpeech(TLeader* leader)
{
    TPlayer* player = leader->owner;
    HQ* hq = player ? player->GetHQ() : nullptr;
    PolicySpeechesBox* speeches = player ? player->GetPolicySpeeches() : nullptr;
    const bool able = hq && speeches && hq->FreeCommandPoints() >= HQ::kPolicySpeechCost && speeches->AnyAvailable();
    // The candidate's mood is drawn whether or not a speech could be given.
    const bool inclined = PercentChance(leader->commandStrength * 10.0);
    const TPoliticalUnitIssues* national = rootUnit ? rootUnit->GetIssues() : nullptr;
    if (!able || !inclined || !national)
        return;
    // A weighted draw chooses where the search starts; the speech itself is on the first available
    // issue after the drawn one.
    const TIssue* drawn = national->GetRandomWeightedIssue();
    if (!drawn)
        return;
    const int count = national->GetIssueCount();
    int start = 0;
    // If the drawn issue is not in the list, start ends at count and the search begins at index
    // (count + 1) % count.
    while (start < count && national->GetIssue(start) != drawn)
        ++start;
    // The issues after the drawn one, wrapping round, until one is still free for a speech.
    for (int k = 1; k <= count + 1; ++k) {
        const TIssue* issue = national->GetIssue((start + k) % count);
        if (!issue || !speeches->IsAvailable(issue->key))
            continue;
        hq->SpendCommandPoints(HQ::kPolicySpeechCost, false);
        ActivityStruct* record = leader->AddQueuedActivity();
        record->policySpeech = true;
        record->issue = issue->key;
        // The speech's focus is the leader's own name.
        record->focus = leader->name;
        return;
    }
}
