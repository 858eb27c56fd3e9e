// Polls: snapshots of the unit tree that every screen and computer player reads instead of the
// live tables. The weekly public poll (with a polling error under fog of war), each campaign's
// private seat polls, and the poll history every campaign keeps, one entry per day.
#include <memory>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "game/SeatEntryIndex.h"
#include "util/Dates.h"

namespace {

using PlayerList = std::vector<std::unique_ptr<TPlayer>>;

// A record about to be summed into: no votes, no seats, no totals.
void emptyRecord(TSeats& record)
{
    record.GetPercentages().Clear();
    record.Reset();
    record.numberOfSeats = 0;
    record.assigned = 0;
    record.remaining = 0;
}

// Adds a unit's result into a sum: its totals, every player's seats and tied seats, and its first
// preferences. The sum's table needs one Recount once everything is added.
void addRecord(TSeats& sum, const TSeats& part, const PlayerList& players)
{
    sum.numberOfSeats += part.numberOfSeats;
    sum.assigned += part.assigned;
    sum.remaining += part.remaining;
    for (const auto& player : players) {
        TLeader* candidate = player->leader;
        if (!candidate)
            continue;
        sum.SetSeats(sum.GetSeats(candidate) + part.GetSeats(candidate), candidate);
        sum.SetSeatsTied(sum.GetSeatsTied(candidate) + part.GetSeatsTied(candidate), candidate);
    }
    sum.GetPercentages().Add(part.GetPercentages(), false);
}

// A working copy of a unit's live general-election result.
std::unique_ptr<TSeats> copyOfLiveResult(TElectionEvent* election)
{
    auto copy = std::make_unique<TSeats>(election);
    copy->Assign(*election->seats);
    return copy;
}

// The same copy made in one working record that a pass over the leaves reuses: Assign replaces
// everything a fresh copy would hold (a copy never changes its count mode), so each leaf's copy
// ends as a new one would, without a record made and freed per leaf.
TSeats& copyOfLiveResult(TElectionEvent* election, std::unique_ptr<TSeats>& working)
{
    if (!working)
        working = std::make_unique<TSeats>(election);
    working->election = election;
    working->Assign(*election->seats);
    return *working;
}

TElectionEvent* generalElection(const TPoliticalUnit* unit)
{
    TElectionEvent* election = unit ? unit->GetElectionEventForParty(nullptr) : nullptr;
    return election && election->seats ? election : nullptr;
}

}  // namespace

void TGameXml::fillPoll(TPollData* poll)
{
    TElectionEvent* nationalElection = generalElection(rootUnit.get());
    if (!poll || !nationalElection)
        return;
    std::vector<std::unique_ptr<TSeats>> built;
    std::unique_ptr<TSeats> national = copyOfLiveResult(nationalElection);
    emptyRecord(*national);
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        TElectionEvent* election = generalElection(rootUnit->GetFundamentalUnit(i));
        if (!election)
            continue;
        std::unique_ptr<TSeats> copy = copyOfLiveResult(election);
        copy->Compute(false, -1);
        addRecord(*national, *copy, players);
        built.push_back(std::move(copy));
    }
    for (int i = 0; i < rootUnit->getChildCount(); ++i) {
        const TPoliticalUnit* child = rootUnit->GetChild(i);
        if (child->kind != TPoliticalUnit::kAbstract)
            continue;
        if (TElectionEvent* election = generalElection(child))
            built.push_back(copyOfLiveResult(election));
    }
    national->GetPercentages().Recount();
    built.push_back(std::move(national));

    std::vector<TSeats*> list;
    list.reserve(built.size());
    for (const auto& record : built)
        list.push_back(record.get());
    poll->TakeSnapshot(list);
}

void TGameXml::createPollData(TPlayer* player)
{
    TPollData* poll = nullptr;
    if (player) {
        poll = player->GetPrivatePoll();
        if (!poll)
            return;
        if (switches.primaries)
            player->FillPrivatePoll(poll, rootUnit.get(), switches.fogOfWar ? polls.privateError : 0);
    } else {
        poll = addPublicPoll();
    }
    poll->daysSinceTaken = 1;
    fillPoll(poll);
}

TPollData* TGameXml::addPublicPoll()
{
    auto poll = std::make_unique<TPollData>(nullptr, this);
    if (!publicPolls.empty())
        poll->Assign(*publicPolls.back());
    publicPolls.push_back(std::move(poll));
    return publicPolls.back().get();
}

bool TGameXml::isPublicPollDay() const { return DayOfWeek(dates.current) - 1 == polls.weekday; }

void TGameXml::publishWeeklyPoll()
{
    TPollData* poll = addPublicPoll();
    // The first public poll of a game has no earlier one to start from: the tree gives it its
    // records, which the disturbed results below then replace.
    if (!poll->HasRecords())
        fillPoll(poll);
    if (!rootUnit || !poll->HasRecords())
        return;

    TSeats* national = poll->GetUnitRecord(nullptr);
    emptyRecord(*national);
    for (int i = 0; i < rootUnit->getChildCount(); ++i) {
        const TPoliticalUnit* child = rootUnit->GetChild(i);
        if (child->kind != TPoliticalUnit::kAbstract)
            continue;
        if (TSeats* record = poll->GetUnitRecord(child))
            emptyRecord(*record);
    }

    const int error = getPollError(nullptr);
    std::vector<TSeats*> touchedParents;
    std::unique_ptr<TSeats> working;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* leaf = rootUnit->GetFundamentalUnit(i);
        TElectionEvent* election = generalElection(leaf);
        TSeats* record = poll->GetUnitRecord(leaf);
        if (!election || !record)
            continue;
        TSeats* copy = &copyOfLiveResult(election, working);
        if (!election->resolved)
            copy->GetPercentages().AddPollError(error);
        copy->Compute(false, -1);
        record->Assign(*copy);
        TPoliticalUnit* parent = leaf->GetParent();
        if (parent && parent != rootUnit.get()) {
            if (TSeats* parentRecord = poll->GetUnitRecord(parent); parentRecord && parentRecord != national) {
                addRecord(*parentRecord, *copy, players);
                // Leaves come in tree order, so a parent's leaves follow one another.
                if (touchedParents.empty() || touchedParents.back() != parentRecord)
                    touchedParents.push_back(parentRecord);
            }
        }
        addRecord(*national, *copy, players);
    }
    for (TSeats* parentRecord : touchedParents)
        parentRecord->GetPercentages().Recount();
    national->GetPercentages().Recount();
    postPollHeadline();
}

void TGameXml::runPrivateSeatPolls(TPlayer* player, bool pollDay)
{
    TPollData* privatePoll = player->GetPrivatePoll();
    const TPollData* latestPublic = publicPolls.empty() ? nullptr : publicPolls.back().get();
    if (!privatePoll || !rootUnit)
        return;
    const SeatEntryIndex& seats = getSeatEntryIndex();
    const int party = seats.partySlot(player);
    std::unique_ptr<TSeats> working;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* leaf = rootUnit->GetFundamentalUnit(i);
        const bool inTable = party >= 0 && static_cast<size_t>(i) < seats.leaves.size() && seats.leaves[static_cast<size_t>(i)] == leaf;
        const TPartyOnBallot* entry = inTable ? seats.entryAt(i, party) : nullptr;
        // The table holds the entries of the list's own parties; the ballot's lookup by id
        // answers for anything else.
        if (!entry)
            entry = generalBallotEntry(leaf, player);
        if (entry && entry->pollingActive) {
            player->leader->AddFunds(-polls.seatPollingCost, "Polling");
            TElectionEvent* election = generalElection(leaf);
            if (!election)
                continue;
            TSeats& copy = copyOfLiveResult(election, working);
            if (!election->resolved)
                copy.GetPercentages().AddPollError(getPollError(player));
            copy.Compute(false, -1);
            if (TSeats* record = privatePoll->GetUnitRecord(leaf))
                record->Assign(copy);
        } else if (pollDay && latestPublic) {
            TSeats* record = privatePoll->GetUnitRecord(leaf);
            const TSeats* published = latestPublic->GetUnitRecord(leaf);
            if (record && published)
                record->Assign(*published);
        }
    }
}

void TGameXml::runDailyPolls()
{
    const bool pollDay = isPublicPollDay();
    if (pollDay)
        publishWeeklyPoll();
    for (const auto& player : players)
        runPrivateSeatPolls(player.get(), pollDay);
    for (const auto& player : players) {
        TPollData* privatePoll = player->GetPrivatePoll();
        if (!privatePoll)
            continue;
        aggregateUnitResults(privatePoll, rootUnit.get());
        player->TakePollIntoHistory(*privatePoll, this);
    }
}
