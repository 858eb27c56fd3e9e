#include "data/units/ElectionEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/units/Ballot.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/SavedRanges.h"
#include "data/units/Seats.h"
#include "util/LineRecord.h"

namespace {

// Written where the election belongs to no party.
constexpr const char* kNoParty = "-1";

// The day's last momentum step counts twice a normal day.
constexpr double kElectionDayMomentum = 2.0;

bool hasWithdrawn(const TLeader* candidate)
{
    return candidate && candidate->owner && candidate->owner->withdrawn;
}

// The first-preference values of a table. What the day moves and removes is taken from these
// rather than from the counted values, which under a two-party-preferred count could exceed the
// first preferences and drive them below zero.
class FirstPreferences {
public:
    explicit FirstPreferences(const TPercentages& table) : copy(table)
    {
        copy.SetCountMode(TPercentages::kFirstPreferences);
    }
    double Get(const TLeader* candidate, int kind) const { return copy.GetPercentageByKind(candidate, kind); }

private:
    TPercentages copy;
};

// Ground operations get out the vote: a share of the undecided voters of each standing party's
// candidates comes to lean to them, growing with the operations' level and the candidate's issue
// score in the unit.
void runGroundOperations(TPoliticalUnit* unit, const TBallot& ballot)
{
    const TPoliticalUnitIssues* issues = unit->GetIssues();
    for (int i = 0; i < ballot.GetCount(); ++i) {
        const TPartyOnBallot* entry = ballot.GetPartyOnBallotAt(i);
        if (!entry->running || !entry->party)
            continue;
        for (TLeader* candidate : entry->party->leaders) {
            const double score = issues ? issues->GetScore(candidate) : 0.0;
            const double multiplier = std::max(1.0, std::trunc(score + 1.0));
            const double amount = entry->groundLevel * multiplier * 0.1;
            if (!hasWithdrawn(candidate))
                unit->ChangeSupport(candidate, nullptr, TPercentages::kLeaning, TPercentages::kUndecided, amount,
                                    candidate->party);
        }
    }
}

}  // namespace

TElectionEvent::TElectionEvent(TPoliticalUnit* owningUnit, int electionType)
    : seats(new TSeats(this)), ballot(new TBallot(this)), type(electionType), unit(owningUnit)
{
}

TElectionEvent::~TElectionEvent()
{
    delete seats;
    delete ballot;
}

int TElectionEvent::ParseType(const std::string& text)
{
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "GENERAL")
        return 0;
    if (upper == "PRIMARY")
        return 1;
    if (upper == "CAUCUS")
        return 2;
    return -1;
}

void TElectionEvent::Resolve()
{
    if (resolved || !unit)
        return;
    if (unit->kind == TPoliticalUnit::kAbstract) {
        resolveAbstract();
        return;
    }
    TPercentages& table = seats->GetPercentages();
    if (type == 1 || type == 2) {
        if (party) {
            for (TLeader* candidate : party->leaders)
                if (!hasWithdrawn(candidate))
                    unit->ChangeSupport(candidate, nullptr, TPercentages::kUndecided, TPercentages::kUndecided, 0.0,
                                        party);
        }
        unit->DoMomentumEffects(kElectionDayMomentum);
        unit->UpdatePercentages();
        // Every undecided voter of the primary votes, for the candidate it was undecided about.
        if (party) {
            const FirstPreferences first(table);
            for (TLeader* candidate : party->leaders) {
                const double undecided = first.Get(candidate, TPercentages::kUndecided);
                table.SetPercentage(-undecided, candidate, TPercentages::kUndecided, true, true);
                table.SetPercentage(undecided, candidate, TPercentages::kLeaning, true, true);
            }
        }
    } else {
        runGroundOperations(unit, *ballot);
        {
            // A party not standing here keeps no votes in the unit.
            const FirstPreferences first(table);
            for (int i = 0; i < ballot->GetCount(); ++i) {
                const TPartyOnBallot* entry = ballot->GetPartyOnBallotAt(i);
                if (entry->running || !entry->party)
                    continue;
                TLeader* candidate = entry->party->GetLeader();
                if (!candidate)
                    continue;
                for (int kind : {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided})
                    table.SetPercentage(-first.Get(candidate, kind), candidate, kind, true, true);
            }
        }
        unit->DoMomentumEffects(kElectionDayMomentum);
        unit->UpdatePercentages();
        // Undecided voters stay at home in a general election.
        const FirstPreferences first(table);
        for (int i = 0; i < ballot->GetCount(); ++i) {
            const TPartyOnBallot* entry = ballot->GetPartyOnBallotAt(i);
            if (!entry->running || !entry->party)
                continue;
            for (TLeader* candidate : entry->party->leaders)
                table.SetPercentage(-first.Get(candidate, TPercentages::kUndecided), candidate,
                                    TPercentages::kUndecided, true, true);
        }
    }
    seats->Compute(true, -1);
    resolved = true;
}

void TElectionEvent::resolveAbstract()
{
    for (int i = 0; i < unit->getChildCount(); ++i)
        if (TElectionEvent* childElection = unit->GetChild(i)->GetElectionEventForParty(party))
            childElection->Resolve();
    // The daily roll-up skips a resolved election, so the final result is summed here, once, from
    // the children's final results; otherwise it would keep the last roll-up before the vote.
    TPercentages& table = seats->GetPercentages();
    seats->numberOfSeats = 0;
    seats->Reset();
    seats->assigned = 0;
    seats->remaining = 0;
    table.Clear();
    for (int i = 0; i < unit->getChildCount(); ++i) {
        const TSeats* childSeats = unit->GetChild(i)->FindElectionSeats(seats->method, party);
        if (!childSeats)
            continue;
        seats->numberOfSeats += childSeats->numberOfSeats;
        seats->assigned += childSeats->assigned;
        seats->remaining += childSeats->remaining;
        table.Add(childSeats->GetPercentages(), false);
        for (int e = 0; e < ballot->GetCount(); ++e) {
            const TParty* entryParty = ballot->GetPartyOnBallotAt(e)->party;
            if (!entryParty)
                continue;
            for (TLeader* candidate : entryParty->leaders) {
                seats->SetSeats(seats->GetSeats(candidate) + childSeats->GetSeats(candidate), candidate);
                seats->SetSeatsTied(seats->GetSeatsTied(candidate) + childSeats->GetSeatsTied(candidate), candidate);
            }
        }
    }
    table.Recount();
    resolved = true;
}

void TElectionEvent::RemovePlayer(const TPlayer* player) { seats->RemovePlayer(player); }

void TElectionEvent::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(type);
    seats->Save(lines);
    ballot->Save(lines);
    out.Day(date);
    out.Text(party ? party->id : kNoParty);
    out.Flag(resolved);
    out.Int(closed);
    out.Int(profileBonus);
    out.Flag(offYear);
}

int TElectionEvent::Load(LineSpan lines, int index, TPoliticalUnit* owningUnit, const TParties* parties)
{
    unit = owningUnit;
    LineReader in(lines, index);
    type = in.Int();
    int next = seats->Load(lines, in.Position(), owningUnit, parties, this);
    next = ballot->Load(lines, next, parties, this);
    LineReader rest(lines, next);
    date = rest.Int(saved::kDay);
    const std::string partyId = rest.Link();
    party = parties && !partyId.empty() && partyId != kNoParty ? parties->FindPartyByName(partyId) : nullptr;
    resolved = rest.Flag();
    closed = rest.Int();
    profileBonus = rest.Int(ScenarioRange("political_units.xml", "profile_bonus"));
    offYear = rest.Flag();
    return rest.Position();
}
