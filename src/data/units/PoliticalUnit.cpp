#include "data/units/PoliticalUnit.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "data/SavedRanges.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

namespace {

constexpr int kLevels[] = {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided};

bool lineIs(LineSpan lines, int index, const char* text)
{
    return index >= 0 && static_cast<size_t>(index) < lines.size() && lines[static_cast<size_t>(index)] == text;
}

// 2 to the power of the distance. A distance is an affinity over the unit's issue count, so the
// same few hundred come back in every seat of a day; the last answers are kept, and since the
// power depends on nothing but its argument, a kept answer is the one computing it again would
// give. An unused slot holds the answer for +0.0, whose bits are all zero.
double halvingDivisor(double distance)
{
    struct Kept {
        uint64_t bits = 0;
        double divisor = 1.0;
    };
    constexpr int kSlotBits = 11;
    static thread_local std::array<Kept, size_t{1} << kSlotBits> kept;
    uint64_t bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    Kept& slot = kept[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.bits != bits)
        slot = {bits, std::pow(2.0, distance)};
    return slot.divisor;
}

// What voter movement reads of the candidates: each gaining candidate's rivals with their
// affinities. Moving voters changes no candidate, so one reading serves every seat of one
// DoMomentumEffects call; the plan is emptied when the outermost call begins. Every candidate
// met gets a slot, by which each seat keeps its own answers (who runs there, whose undecided
// groups are which) without looking a candidate up again.
struct MomentumPlan {
    struct Rival {
        TLeader* rival;
        int slot;
        double affinity;
        // 2 to the power of affinity over divisorIssues, for seats with that many issues.
        double divisor;
    };
    struct Slot {
        const TLeader* leader = nullptr;
        int index = -1;
    };

    int depth = 0;
    std::vector<TLeader*> leaders;
    // Per slot, where the candidate's rivals lie in `rivals`; unread while first is -1.
    std::vector<std::pair<int, int>> rivalRanges;
    std::vector<Rival> rivals;
    int divisorIssues = -1;
    // Open-addressed candidate to slot table, a power of two larger than twice the slots.
    std::vector<Slot> table;

    void clear()
    {
        leaders.clear();
        rivalRanges.clear();
        rivals.clear();
        divisorIssues = -1;
        table.assign(64, Slot{});
    }

    size_t hashOf(const TLeader* leader) const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(leader);
        return static_cast<size_t>((bits >> 4) ^ (bits >> 12)) & (table.size() - 1);
    }

    int slotOf(TLeader* leader)
    {
        for (size_t at = hashOf(leader);; at = (at + 1) & (table.size() - 1)) {
            if (table[at].index < 0)
                break;
            if (table[at].leader == leader)
                return table[at].index;
        }
        if ((leaders.size() + 1) * 2 > table.size()) {
            std::vector<Slot> old = std::move(table);
            table.assign(old.size() * 2, Slot{});
            for (const Slot& kept : old)
                if (kept.index >= 0)
                    place(kept);
        }
        const int index = static_cast<int>(leaders.size());
        leaders.push_back(leader);
        rivalRanges.emplace_back(-1, -1);
        place(Slot{leader, index});
        return index;
    }

    void place(const Slot& slot)
    {
        size_t at = hashOf(slot.leader);
        while (table[at].index >= 0)
            at = (at + 1) & (table.size() - 1);
        table[at] = slot;
    }

    // The candidate's rivals in affinity order, read on first use.
    std::pair<int, int> rivalsOf(int slot, int issueCount)
    {
        if (rivalRanges[static_cast<size_t>(slot)].first < 0) {
            if (divisorIssues < 0)
                divisorIssues = issueCount;
            const TLeader* candidate = leaders[static_cast<size_t>(slot)];
            const int first = static_cast<int>(rivals.size());
            for (int j = 0; j < candidate->GetAffinityCount(); ++j) {
                TLeader* rival = candidate->GetAffinityKeyAt(j);
                const double affinity = candidate->GetAffinityAt(j);
                const int rivalSlot = rival ? slotOf(rival) : -1;
                rivals.push_back(Rival{rival, rivalSlot, affinity, halvingDivisor(affinity / divisorIssues)});
            }
            rivalRanges[static_cast<size_t>(slot)] = {first, static_cast<int>(rivals.size())};
        }
        return rivalRanges[static_cast<size_t>(slot)];
    }
};

thread_local MomentumPlan momentumPlan;

}  // namespace

TPoliticalUnit::TPoliticalUnit(TGameServices* owningGame, const std::string& unitName, TPoliticalUnit* owningParent)
    : name(unitName),
      game(owningGame),
      description(new TPoliticalUnitDescription()),
      parent(owningParent),
      issues(new TPoliticalUnitIssues(this))
{
}

TPoliticalUnit::TPoliticalUnit(TGameServices* owningGame, TPoliticalUnit* owningParent)
    : TPoliticalUnit(owningGame, std::string(), owningParent)
{
}

TPoliticalUnit::~TPoliticalUnit()
{
    delete description;
    delete issues;
    for (TPoliticalUnit* child : children)
        delete child;
    for (TElectionEvent* election : elections)
        delete election;
    delete people;
}

int TPoliticalUnit::AddChild(TPoliticalUnit* unit)
{
    hasChildList = true;
    children.push_back(unit);
    return getChildCount() - 1;
}

int TPoliticalUnit::AddElectionEvent(TElectionEvent* election)
{
    hasElectionList = true;
    elections.push_back(election);
    return GetElectionEventCount() - 1;
}

TPoliticalUnit* TPoliticalUnit::GetChild(int i) const
{
    if (i < 0 || i >= getChildCount())
        return nullptr;
    return children[static_cast<size_t>(i)];
}

TPoliticalUnit* TPoliticalUnit::FindChildByName(const std::string& unitName) const
{
    const int i = IndexOfChildByName(unitName);
    return i >= 0 ? children[static_cast<size_t>(i)] : nullptr;
}

int TPoliticalUnit::IndexOfChildByName(const std::string& unitName) const
{
    for (int i = 0; i < getChildCount(); ++i)
        if (children[static_cast<size_t>(i)]->name == unitName)
            return i;
    return -1;
}

TPoliticalUnit* TPoliticalUnit::FindUnitByName(const std::string& unitName)
{
    if (name == unitName)
        return this;
    if (children.empty())
        return nullptr;
    if (TPoliticalUnit* child = FindChildByName(unitName))
        return child;
    for (TPoliticalUnit* child : children)
        if (TPoliticalUnit* found = child->FindUnitByName(unitName))
            return found;
    return nullptr;
}

void TPoliticalUnit::buildFundamentalUnits()
{
    // The tree's shape never changes once read, so the list is built once per unit.
    fundamentalUnits.clear();
    std::vector<std::pair<TPoliticalUnit*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [unit, next] = stack.back();
        if (next >= unit->children.size()) {
            stack.pop_back();
            continue;
        }
        TPoliticalUnit* child = unit->children[next++];
        if (child->kind == kFundamental)
            fundamentalUnits.push_back(child);
        else
            stack.push_back({child, 0});
    }
    fundamentalUnitsBuilt = true;
}

int TPoliticalUnit::GetFundamentalUnitCount()
{
    if (!fundamentalUnitsBuilt)
        buildFundamentalUnits();
    return static_cast<int>(fundamentalUnits.size());
}

TPoliticalUnit* TPoliticalUnit::GetFundamentalUnit(int i)
{
    if (!fundamentalUnitsBuilt)
        buildFundamentalUnits();
    if (i < 0 || i >= static_cast<int>(fundamentalUnits.size()))
        return nullptr;
    return fundamentalUnits[static_cast<size_t>(i)];
}

int TPoliticalUnit::CollectAllUnits(std::vector<TPoliticalUnit*>& list)
{
    list.push_back(this);
    for (TPoliticalUnit* child : children)
        child->CollectAllUnits(list);
    return getChildCount();
}

TElectionEvent* TPoliticalUnit::GetElectionEvent(int i) const
{
    if (i < 0 || i >= GetElectionEventCount())
        return nullptr;
    return elections[static_cast<size_t>(i)];
}

TElectionEvent* TPoliticalUnit::GetElectionEventForParty(const TParty* party) const
{
    for (TElectionEvent* election : elections)
        if (election->party == party)
            return election;
    return nullptr;
}

TSeats* TPoliticalUnit::FindElectionSeats(int method, const TParty* party) const
{
    for (TElectionEvent* election : elections)
        if (election->seats->method == method && election->party == party)
            return election->seats;
    return nullptr;
}

void TPoliticalUnit::CreateAbstractElectionEvents()
{
    if (kind != kAbstract)
        return;
    for (const TPoliticalUnit* child : children) {
        for (const TElectionEvent* childElection : child->elections) {
            const int method = childElection->seats->method;
            if (FindElectionSeats(method, childElection->party))
                continue;
            // The first child election of a method and party gives the abstract ballot.
            auto* election = new TElectionEvent(this, childElection->type);
            AddElectionEvent(election);
            election->date = childElection->date;
            election->seats->method = method;
            election->party = childElection->party;
            for (int i = 0; i < childElection->ballot->GetCount(); ++i)
                election->ballot->AddParty(childElection->ballot->GetPartyOnBallotAt(i)->party, true, "", "", "",
                                           "", "", "", "", "");
        }
    }
}

void TPoliticalUnit::UpdatePercentages()
{
    if (kind == kFundamental) {
        // Kept between units: every seat of every day fills them.
        thread_local std::vector<TLeader*> order;
        thread_local std::vector<const TParty*> filters;
        thread_local std::vector<char> standing;
        thread_local std::vector<double> support;
        for (TElectionEvent* election : elections) {
            TPercentages& table = election->seats->GetPercentages();
            const bool frozen = election->resolved;
            // Each ballot candidate in ballot order, with the party its voters must belong to in
            // a closed election and whether its party stands here.
            order.clear();
            filters.clear();
            standing.clear();
            for (int i = 0; i < election->ballot->GetCount(); ++i) {
                const TPartyOnBallot* entry = election->ballot->GetPartyOnBallotAt(i);
                if (!entry->party)
                    continue;
                for (TLeader* candidate : entry->party->leaders) {
                    order.push_back(candidate);
                    filters.push_back(election->closed ? entry->party : nullptr);
                    standing.push_back(!frozen && entry->running ? 1 : 0);
                }
            }
            // The voters of every candidate and level, each sum taken in group order.
            support.assign(order.size() * 3, 0.0);
            if (!frozen && people) {
                for (size_t k = 0; k < order.size(); ++k)
                    people->GetSupportByLevel(order[k], filters[k], &support[k * 3]);
            }
            if (!frozen)
                table.ClearForRefill(order);
            for (size_t k = 0; k < order.size(); ++k)
                for (int level : kLevels)
                    table.AddFirstPreferenceAt(static_cast<int>(k),
                                               standing[k] != 0 ? support[k * 3 + static_cast<size_t>(level)] : 0.0,
                                               order[k], level);
            // One recount after the whole refill gives what a recount after every addition gives.
            table.Recount();
        }
    } else if (kind == kAbstract) {
        if (!hasElectionList)
            CreateAbstractElectionEvents();
        bool anyOpen = false;
        for (const TElectionEvent* election : elections)
            anyOpen = anyOpen || !election->resolved;
        if (!anyOpen)
            return;
        // The children come out the same however often they are refreshed, so once is enough.
        // Each seat's groups are asked for while the seat before it is refilled.
        for (size_t i = 0; i < children.size(); ++i) {
            if (i + 1 < children.size() && children[i + 1]->people)
                children[i + 1]->people->Prefetch();
            children[i]->UpdatePercentages();
        }
        for (TElectionEvent* election : elections) {
            if (election->resolved)
                continue;
            TSeats* seats = election->seats;
            TPercentages& table = seats->GetPercentages();
            seats->numberOfSeats = 0;
            seats->Reset();
            table.Clear();
            for (const TPoliticalUnit* child : children) {
                if (const TSeats* childSeats = child->FindElectionSeats(seats->method, election->party)) {
                    seats->numberOfSeats += childSeats->numberOfSeats;
                    table.Add(childSeats->GetPercentages(), false);
                }
            }
            table.Recount();
        }
    }
}

void TPoliticalUnit::UpdateSeats()
{
    if (kind == kFundamental) {
        for (TElectionEvent* election : elections)
            election->seats->Compute(false, -1);
    } else if (kind == kAbstract) {
        if (elections.empty())
            return;
        // Working the seats one after the other waits on memory for each seat's unit and its
        // election list, so both are asked for ahead: the unit two seats on, the list one on.
        for (size_t i = 0; i < children.size(); ++i) {
            if (i + 2 < children.size()) {
                __builtin_prefetch(&children[i + 2]->kind);
                __builtin_prefetch(&children[i + 2]->elections);
            }
            if (i + 1 < children.size() && !children[i + 1]->elections.empty())
                __builtin_prefetch(children[i + 1]->elections.data());
            children[i]->UpdateSeats();
        }
        // Each ballot candidate's seats are summed over the children aside and written once, in
        // ballot order, onto the emptied record: the entries come in the order the first child's
        // additions would give them, and a candidate listed twice still counts twice.
        thread_local std::vector<TLeader*> order;
        thread_local std::vector<int> seatSums;
        thread_local std::vector<int> tiedSums;
        for (TElectionEvent* election : elections) {
            TSeats* seats = election->seats;
            seats->Reset();
            seats->numberOfSeats = 0;
            seats->assigned = 0;
            seats->remaining = 0;
            order.clear();
            for (int i = 0; i < election->ballot->GetCount(); ++i)
                if (const TParty* party = election->ballot->GetPartyOnBallotAt(i)->party)
                    order.insert(order.end(), party->leaders.begin(), party->leaders.end());
            seatSums.assign(order.size(), 0);
            tiedSums.assign(order.size(), 0);
            bool anyChild = false;
            for (const TPoliticalUnit* child : children) {
                const TSeats* childSeats = child->FindElectionSeats(seats->method, election->party);
                if (!childSeats)
                    continue;
                anyChild = true;
                seats->numberOfSeats += childSeats->numberOfSeats;
                seats->assigned += childSeats->assigned;
                seats->remaining += childSeats->remaining;
                // A seat lists few holders (mostly its one winner), so the child's entries are
                // walked rather than searched for every candidate of the order: each candidate's
                // first entry counts, as GetSeats reads it, at every place it has in the order.
                for (int e = 0; e < childSeats->GetCandidateCount(); ++e) {
                    const TLeader* holder = childSeats->GetCandidateAt(e);
                    bool firstEntry = holder != nullptr;
                    for (int f = 0; firstEntry && f < e; ++f)
                        firstEntry = childSeats->GetCandidateAt(f) != holder;
                    if (!firstEntry)
                        continue;
                    const int held = childSeats->GetSeatsAt(e);
                    for (size_t k = 0; k < order.size(); ++k)
                        if (order[k] == holder)
                            seatSums[k] += held;
                }
                for (size_t k = 0; k < order.size(); ++k)
                    tiedSums[k] += childSeats->GetSeatsTied(order[k]);
            }
            if (!anyChild)
                continue;
            for (size_t k = 0; k < order.size(); ++k) {
                seats->SetSeats(seats->GetSeats(order[k]) + seatSums[k], order[k]);
                seats->SetSeatsTied(seats->GetSeatsTied(order[k]) + tiedSums[k], order[k]);
            }
        }
    }
}

double TPoliticalUnit::ChangeSupport(TLeader* to, TLeader* from, int toLevel, int fromLevel, double percent,
                                     TParty* party)
{
    if (people)
        return people->ChangeSupport(to, from, toLevel, fromLevel, percent, party);
    double sum = 0.0;
    for (TPoliticalUnit* child : children)
        sum += child->ChangeSupport(to, from, toLevel, fromLevel, percent, party);
    return sum;
}

void TPoliticalUnit::GatherSupport(TLeader* to, int toLevel, int fromLevel,
                                   const std::vector<std::pair<TLeader*, double>>& moves)
{
    if (people) {
        people->GatherSupport(to, toLevel, fromLevel, moves);
        return;
    }
    for (TPoliticalUnit* child : children)
        child->GatherSupport(to, toLevel, fromLevel, moves);
}

void TPoliticalUnit::DoMomentumEffects(double strength)
{
    // The plan lives as long as the outermost call.
    struct Depth {
        Depth()
        {
            if (momentumPlan.depth++ == 0)
                momentumPlan.clear();
        }
        ~Depth() { --momentumPlan.depth; }
    } depth;
    if (kind == kAbstract) {
        // Each seat's groups are asked for while the seat before it is worked.
        for (size_t i = 0; i < children.size(); ++i) {
            if (i + 1 < children.size() && children[i + 1]->people)
                children[i + 1]->people->Prefetch();
            children[i]->DoMomentumEffects(strength);
        }
        return;
    }
    try {
        momentumStep(strength);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("DoMomentumEffects::") + error.what());
    }
}

void TPoliticalUnit::momentumStep(double strength)
{
    const TElectionEvent* general = GetElectionEventForParty(nullptr);
    if (!general)
        return;
    // Kept between units: every unit of every day fills them.
    thread_local std::vector<std::pair<TLeader*, double>> gains;
    thread_local std::vector<std::pair<TLeader*, double>> losses;
    thread_local std::vector<std::pair<TLeader*, double>> rivalMoves;
    gains.clear();
    losses.clear();
    for (int i = 0; i < general->ballot->GetCount(); ++i) {
        const TPartyOnBallot* entry = general->ballot->GetPartyOnBallotAt(i);
        if (!entry->running || !entry->party)
            continue;
        for (TLeader* candidate : entry->party->leaders) {
            const double score = issues->GetScore(candidate);
            if (score > 0.0)
                gains.emplace_back(candidate, score * strength);
            else if (score < 0.0)
                losses.emplace_back(candidate, score * strength);
        }
    }
    if (gains.empty() && losses.empty())
        return;
    const double coefficient = game ? game->getInterPartyCoefficient() : 1.0;
    for (const auto& [candidate, value] : losses) {
        // Losses count in whole steps only, so a loss smaller than one moves nobody.
        const double amount = std::fabs(std::trunc(value)) * coefficient;
        if (people) {
            people->MoveWithin(candidate, 1, 0, amount * 0.125);
            people->MoveWithin(candidate, 2, 1, amount * 0.5);
            continue;
        }
        ChangeSupport(candidate, candidate, 1, 0, amount * 0.125, nullptr);
        ChangeSupport(candidate, candidate, 2, 1, amount * 0.5, nullptr);
    }
    const int issueCount = issues->GetIssueCount();
    if (!people) {
        // No groups here to move between: only the children's, of which a seat has none.
        for (const auto& [candidate, value] : gains) {
            const double gain = value * coefficient;
            ChangeSupport(candidate, candidate, 0, 1, gain * 0.25, nullptr);
            ChangeSupport(candidate, candidate, 1, 2, gain, nullptr);
            if (issueCount == 0)
                continue;
            rivalMoves.clear();
            for (int j = 0; j < candidate->GetAffinityCount(); ++j) {
                TLeader* rival = candidate->GetAffinityKeyAt(j);
                if (!rival || !general->ballot->IsRunning(rival->party))
                    continue;
                const double distance = candidate->GetAffinityAt(j) / issueCount;
                rivalMoves.emplace_back(rival, gain / halvingDivisor(distance));
            }
            GatherSupport(candidate, 1, 2, rivalMoves);
        }
        return;
    }
    // Per slot of the plan, for this seat: whether the candidate's party runs (0 not yet asked,
    // 1 no, 2 yes) and where its undecided groups lie in `undecided` (first -1 until looked up).
    // No move of the gains below adds or removes an undecided group, so a lookup holds for all
    // of them.
    MomentumPlan& plan = momentumPlan;
    thread_local std::vector<char> running;
    thread_local std::vector<std::pair<int, int>> undecidedRanges;
    thread_local std::vector<TPerson*> undecided;
    running.assign(plan.leaders.size(), 0);
    undecidedRanges.assign(plan.leaders.size(), {-1, -1});
    undecided.clear();
    for (const auto& [candidate, value] : gains) {
        const double gain = value * coefficient;
        people->MoveWithin(candidate, 0, 1, gain * 0.25);
        people->MoveWithin(candidate, 1, 2, gain);
        // Rivals lose undecided voters to a gaining candidate the closer they stand to it; a unit
        // without issues gives no measure of closeness, so none are drawn there.
        if (issueCount == 0)
            continue;
        const auto [first, last] = plan.rivalsOf(plan.slotOf(candidate), issueCount);
        // Slots the plan added since are new to this seat.
        running.resize(plan.leaders.size(), 0);
        undecidedRanges.resize(plan.leaders.size(), {-1, -1});
        // Created by the first move, with that rival's party, as GatherSupport does.
        TPerson* target = nullptr;
        for (int r = first; r < last; ++r) {
            const MomentumPlan::Rival& rival = plan.rivals[static_cast<size_t>(r)];
            if (!rival.rival)
                continue;
            const auto slot = static_cast<size_t>(rival.slot);
            if (running[slot] == 0)
                running[slot] = general->ballot->IsRunning(rival.rival->party) ? 2 : 1;
            if (running[slot] != 2)
                continue;
            const double divisor = issueCount == plan.divisorIssues
                                       ? rival.divisor
                                       : halvingDivisor(rival.affinity / issueCount);
            const double percent = gain / divisor;
            if (!target)
                target = people->TargetOf(candidate, 1, rival.rival->party);
            if (undecidedRanges[slot].first < 0) {
                const int from = static_cast<int>(undecided.size());
                people->CollectGroups(rival.rival, 2, undecided);
                undecidedRanges[slot] = {from, static_cast<int>(undecided.size())};
            }
            const auto [from, to] = undecidedRanges[slot];
            TPeople::PoolInto(target, undecided.data() + from, static_cast<size_t>(to - from), percent);
        }
    }
}

void TPoliticalUnit::RemovePlayer(const TPlayer* player)
{
    for (TElectionEvent* election : elections)
        election->RemovePlayer(player);
    for (TPoliticalUnit* child : children)
        child->RemovePlayer(player);
    if (people)
        people->RemovePlayer(player);
    issues->RemovePlayer(player);
}

void TPoliticalUnit::RemovePlayers(const std::vector<const TPlayer*>& players)
{
    if (players.empty())
        return;
    // A unit's tables are visited once for all the players instead of once per player: the walk
    // over thousands of units, and the units' tables, are the cost. The seat records take every
    // candidate out with one recount, which ends as a recount after each would.
    std::vector<const TLeader*> candidates;
    for (const TPlayer* player : players)
        if (player && player->leader)
            candidates.push_back(player->leader);
    for (TElectionEvent* election : elections) {
        if (!candidates.empty())
            election->seats->RemoveCandidates(candidates);
        for (const TPlayer* player : players)
            if (player && !player->leader)
                election->RemovePlayer(player);
    }
    for (TPoliticalUnit* child : children)
        child->RemovePlayers(players);
    if (people)
        for (const TPlayer* player : players)
            people->RemovePlayer(player);
    for (const TPlayer* player : players)
        issues->RemovePlayer(player);
}

int TPoliticalUnit::CountUnitsOnBallot(const TPlayer* player)
{
    const TParty* party = player && player->leader ? player->leader->party : nullptr;
    int count = 0;
    for (int i = 0; i < GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* general = fundamentalUnits[static_cast<size_t>(i)]->GetElectionEventForParty(nullptr);
        if (general && general->ballot->IsRunning(party))
            ++count;
    }
    return count;
}

int TPoliticalUnit::CountUnitsWithFlag(bool flag, const TParty* party)
{
    int count = 0;
    for (int i = 0; i < GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* election = fundamentalUnits[static_cast<size_t>(i)]->GetElectionEventForParty(party);
        if (election && election->offYear == flag)
            ++count;
    }
    return count;
}

int TPoliticalUnit::CountOpenUnitsOnBallot(int /*ignored*/, const TParty* party, const TPlayer* player)
{
    const TParty* playerParty = player && player->leader ? player->leader->party : nullptr;
    int count = 0;
    for (int i = 0; i < GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* election = fundamentalUnits[static_cast<size_t>(i)]->GetElectionEventForParty(party);
        if (election && !election->offYear && election->ballot->IsRunning(playerParty))
            ++count;
    }
    return count;
}

TPoliticalUnit* TPoliticalUnit::GetRandomUnitWithParty(const TParty* party)
{
    std::vector<TPoliticalUnit*> found;
    for (int i = 0; i < GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* leaf = fundamentalUnits[static_cast<size_t>(i)];
        const TElectionEvent* first = leaf->GetElectionEvent(0);
        if (first && first->ballot->IsRunning(party))
            found.push_back(leaf);
    }
    if (found.empty())
        return nullptr;
    return found[static_cast<size_t>(RandomInt(static_cast<int>(found.size())))];
}

std::string TPoliticalUnit::GetKindText() const
{
    switch (kind) {
    case kFundamental:
        return "fundamental";
    case kAbstract:
        return "abstract";
    default:
        return "unknown";
    }
}

std::string TPoliticalUnit::GetReadableName() const
{
    return description && !description->name.empty() ? description->name : name;
}

void TPoliticalUnit::ListChildrenText(StringList& lines) const
{
    for (const TPoliticalUnit* child : children)
        lines.push_back(child->description->name + ": " + child->GetKindText());
}

void TPoliticalUnit::ListFundamentalUnitsText(StringList& lines) const
{
    for (const TPoliticalUnit* child : children) {
        if (child->kind == kFundamental)
            lines.push_back(description->name + " | " + child->description->name + ": " + child->GetKindText());
        else
            child->ListFundamentalUnitsText(lines);
    }
}

void TPoliticalUnit::SetPeople(TPeople* newPeople)
{
    if (newPeople != people)
        delete people;
    people = newPeople;
}

void TPoliticalUnit::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Text(name);
    out.Int(kind);
    if (!hasChildList) {
        out.Text(kNullLink);
    } else {
        out.Int(getChildCount());
        for (const TPoliticalUnit* child : children)
            child->Save(lines);
    }
    if (!hasElectionList) {
        out.Text(kNullLink);
    } else {
        out.Int(GetElectionEventCount());
        for (const TElectionEvent* election : elections)
            election->Save(lines);
    }
    // "0" marks a unit without voter groups, and a group count of 0 would read the same, so a set
    // without groups is written as none.
    if (!people || people->GetPersonCount() == 0)
        out.Int(0);
    else
        people->Save(lines);
    description->Save(lines);
    issues->Save(lines);
    out.Int(id);
}

int TPoliticalUnit::Load(LineSpan lines, int index, TPoliticalUnit* owningParent, TGameServices* owningGame,
                         const TParties* parties)
{
    game = owningGame;
    parent = owningParent;
    fundamentalUnitsBuilt = false;
    fundamentalUnits.clear();

    LineReader head(lines, index);
    name = head.Text();
    kind = head.Int(saved::kUnitKind);
    int next = head.Position();

    if (lineIs(lines, next, kNullLink)) {
        ++next;
    } else {
        LineReader in(lines, next);
        const int count = in.Count(1);
        // A scenario builds root, regions and seats; a seat with units below it is damage, and
        // refusing it here also keeps a damaged file from nesting the reading without end.
        if (count > 0 && owningParent && owningParent->parent)
            in.Fail("units below the third level are not allowed");
        next = in.Position();
        for (int i = 0; i < count; ++i) {
            auto* child = new TPoliticalUnit(owningGame, this);
            AddChild(child);
            next = child->Load(lines, next, this, owningGame, parties);
        }
    }

    if (lineIs(lines, next, kNullLink) || lineIs(lines, next, "0")) {
        ++next;
    } else {
        LineReader in(lines, next);
        const int count = in.Count(1);
        next = in.Position();
        for (int i = 0; i < count; ++i) {
            auto* election = new TElectionEvent(this);
            AddElectionEvent(election);
            next = election->Load(lines, next, this, parties);
        }
    }

    if (lineIs(lines, next, "0")) {
        ++next;
        SetPeople(nullptr);
    } else {
        auto* loaded = new TPeople(this);
        SetPeople(loaded);
        next = loaded->Load(lines, next, parties, this);
    }

    next = description->Load(lines, next);
    next = issues->Load(lines, next, parties);
    LineReader tail(lines, next);
    // No rule reads the number, so any whole number serves.
    id = tail.Int();
    return tail.Position();
}
