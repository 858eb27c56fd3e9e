/*
 * Allocates the seats of one election event among its candidates from the vote percentages it
 * owns, and saves and restores that allocation. Compute clears the tables, then either gives every
 * seat to one winner (first past the post) or splits them by share (proportional). It records the
 * seats per candidate in seatList, the seats a poll shows as tied in tiedSeatList, and running
 * assigned and remaining counts. Load reads the lines in the order Save writes them. When no
 * owning election or unit is passed, the unit name and party id it read wait in unitName and
 * partyId until ResolveLinks finds the election.
 */
#include "data/Seats.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

namespace {

// A candidate counts as withdrawn only through its owner's flag; a null candidate, or one without
// an owner, never does.
bool hasWithdrawn(const TLeader* candidate)
{
    return candidate && candidate->owner && candidate->owner->withdrawn;
}

// Returns 0 both for a null candidate and for one with no row, so callers cannot tell the two
// apart.
int seatsOf(const TNumberList<int>& list, const TLeader* candidate)
{
    if (!candidate)
        return 0;
    const int i = list.IndexOfTag(candidate);
    return i >= 0 ? list.GetValue(i) : 0;
}

// Overwrites the candidate's row or appends one, so through this path each candidate keeps at most
// one row.
void setSeatsOf(TNumberList<int>& list, int seats, TLeader* candidate)
{
    const int i = list.IndexOfTag(candidate);
    if (i >= 0)
        list.SetValue(i, seats);
    else
        list.Add(seats, candidate);
}

// Writes the row count, then each row's seats and its candidate's name; a row with no candidate
// writes an empty name, which loadSeatList turns back into a null tag.
void saveSeatList(LineWriter& out, const TNumberList<int>& list)
{
    out.Int(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        out.Int(list.GetValue(i));
        const auto* candidate = static_cast<const TLeader*>(list.GetTag(i));
        out.Link(candidate ? candidate->name : std::string());
    }
}

// Replaces the list's contents and keeps the saved row order; without a party table every row
// loads with a null candidate.
void loadSeatList(LineReader& in, TNumberList<int>& list, const TParties* parties)
{
    list.Clear();
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const int seats = in.Int();
        const std::string id = in.Link();
        list.Add(seats, parties && !id.empty() ? parties->FindLeaderByName(id) : nullptr);
    }
}

}  // namespace

TSeats::TSeats(TElectionEvent* owningElection) : election(owningElection), percentages(this) {}

TSeats::~TSeats() = default;

// Compares case-insensitively, so "fpp", "Pr" and "PR" are accepted; anything else, the empty
// string included, gives -1.
int TSeats::ParseMethod(const std::string& text)
{
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "FPP")
        return kFirstPastThePost;
    if (upper == "PR")
        return kProportional;
    return -1;
}

int TSeats::GetSeats(const TLeader* candidate) const { return seatsOf(seatList, candidate); }

void TSeats::SetSeats(int seats, TLeader* candidate) { setSeatsOf(seatList, seats, candidate); }

// An index out of range reads as 0 seats rather than failing.
int TSeats::GetSeatsAt(int index) const
{
    return index >= 0 && index < seatList.Count() ? seatList.GetValue(index) : 0;
}

TLeader* TSeats::GetCandidateAt(int index) const { return static_cast<TLeader*>(seatList.GetTag(index)); }

int TSeats::GetSeatsTied(const TLeader* candidate) const { return seatsOf(tiedSeatList, candidate); }

void TSeats::SetSeatsTied(int seats, TLeader* candidate) { setSeatsOf(tiedSeatList, seats, candidate); }

// Collects the candidates holding the most seats and skips rows with no candidate. The best so far
// starts at 0, and the list is cleared only when a row beats it: rows of 3, 5 and 5 leave the two
// fives. When every row holds 0, each candidate is appended to whatever the list already held.
void TSeats::GetLeaders(std::vector<TLeader*>& list) const
{
    int most = 0;
    for (int i = 0; i < seatList.Count(); ++i) {
        TLeader* candidate = GetCandidateAt(i);
        if (!candidate)
            continue;
        const int seats = seatList.GetValue(i);
        if (seats > most) {
            list.clear();
            list.push_back(candidate);
            most = seats;
        } else if (seats == most) {
            list.push_back(candidate);
        }
    }
}

// Half the seats rounded down, plus one: 7 seats need 4 and 8 seats need 5.
int TSeats::GetMajority() const { return static_cast<int>(std::floor(numberOfSeats * 0.5)) + 1; }

// Builds a sorted copy on every call and leaves out rows without a candidate, so ranks follow the
// list's Sort order, not the stored order.
TNumberList<int> TSeats::rankedSeats() const
{
    TNumberList<int> ranked;
    for (int i = 0; i < seatList.Count(); ++i)
        if (seatList.GetTag(i))
            ranked.Add(seatList.GetValue(i), seatList.GetTag(i));
    ranked.Sort(1);
    return ranked;
}

// Ranks count from 1; a rank of 0, a negative rank or one past the last candidate gives null.
TLeader* TSeats::GetCandidateAtRank(int rank) const
{
    const TNumberList<int> ranked = rankedSeats();
    if (rank < 1 || rank - 1 >= ranked.Count())
        return nullptr;
    return static_cast<TLeader*>(ranked.GetTag(rank - 1));
}

// Returns 0 for a candidate that is not in the table, null included.
int TSeats::GetRank(const TLeader* candidate) const
{
    const TNumberList<int> ranked = rankedSeats();
    for (int i = 0; i < ranked.Count(); ++i)
        if (ranked.GetTag(i) == candidate)
            return i + 1;
    return 0;
}

// Seat counts start over with every seat remaining; the percentages are left as they are.
void TSeats::Reset()
{
    seatList.Clear();
    tiedSeatList.Clear();
    remaining = numberOfSeats;
    assigned = 0;
}

// Copies the allocation and its inputs but keeps this object's election and its pending link
// names.
void TSeats::Assign(const TSeats& other)
{
    if (this == &other)
        return;
    method = other.method;
    percentages.Assign(other.percentages);
    seatList.Assign(other.seatList);
    tiedSeatList.Assign(other.tiedSeatList);
    cutOff = other.cutOff;
    numberOfSeats = other.numberOfSeats;
    assigned = other.assigned;
    remaining = other.remaining;
}

// A resolved election keeps its last allocation, because the method returns before Reset clears
// the tables. A method other than the two known ones leaves the tables empty after Reset.
void TSeats::Compute(bool final, int decimals)
{
    if (election && election->resolved)
        return;
    Reset();
    if (method == kFirstPastThePost)
        computeFirstPastThePost(final);
    else if (method == kProportional)
        computeProportional(decimals);
}

void TSeats::computeFirstPastThePost(bool final)
{
    const int seats = numberOfSeats;
    std::vector<TLeader*> tied;
    if (percentages.GetTiedLeaders(tied, final, -1)) {
        if (!final) {
            // A poll shows the seat as tied between them; nobody holds it.
            for (TLeader* candidate : tied)
                SetSeatsTied(seats, candidate);
            return;
        }
        // On election day a drawn winner gets one more voter, so the final table shows why.
        TLeader* winner = tied[static_cast<size_t>(RandomInt(static_cast<int>(tied.size())))];
        percentages.SetPercentage(1.0, winner, TPercentages::kCommitted, true, true);
        SetSeats(seats, winner);
        assigned += seats;
        remaining -= seats;
        return;
    }
    // Without a tie, the highest-ranked candidate who has not withdrawn takes every seat. If all
    // have withdrawn, no seat is given and remaining stays at the seat count.
    for (int rank = 1; TLeader* candidate = percentages.GetCandidateAtRank(rank); ++rank) {
        if (!hasWithdrawn(candidate)) {
            SetSeats(seats, candidate);
            assigned += seats;
            remaining -= seats;
            return;
        }
    }
}

// Splits the seats among the candidates whose total share passes the cut-off. A cut-off of 0 lets
// every share in, a positive one needs a share strictly above it, and a negative one lets none in.
void TSeats::computeProportional(int decimals)
{
    const int seats = numberOfSeats;
    const int totalKind = TPercentages::kTotal;
    TNumberList<double> qualifying;
    for (int i = 0; i < percentages.GetCount(totalKind); ++i) {
        TLeader* candidate = percentages.GetCandidateAt(i, totalKind);
        if (!candidate)
            continue;
        const double percent = percentages.GetPercentage(candidate, totalKind, decimals);
        const bool passes = cutOff == 0.0 || (cutOff > 0.0 && percent > cutOff);
        if (passes && !hasWithdrawn(candidate))
            qualifying.Add(percent, candidate);
    }
    // When nobody qualifies, the best-ranked candidate still in the race becomes the only
    // qualifier.
    if (qualifying.Count() == 0) {
        for (int rank = 1; TLeader* candidate = percentages.GetCandidateAtRank(rank); ++rank) {
            if (!hasWithdrawn(candidate)) {
                qualifying.Add(percentages.GetPercentage(candidate, totalKind, decimals), candidate);
                break;
            }
        }
    }
    qualifying.Sort(1);

    TNumberList<int> allocated;
    // With fewer than two seats, the first qualifier in sorted order takes them all.
    if (seats < 2) {
        if (qualifying.Count() > 0)
            allocated.Add(seats, qualifying.GetTag(0));
    } else if (qualifying.Count() > 0) {
        // With nobody qualifying nobody gets seats, as in first past the post.
        double sum = 0.0;
        for (int i = 0; i < qualifying.Count(); ++i)
            sum += qualifying.GetValue(i);
        // Rescales the shares so that they add up to 100 among the qualifiers. If they add up to 0
        // they stay 0, every base is then 0, and the remainder pass hands out all the seats in
        // turn: two qualifiers on 0% split 4 seats 2 and 2.
        if (sum > 0.0)
            for (int i = 0; i < qualifying.Count(); ++i)
                qualifying.SetValue(i, qualifying.GetValue(i) * 100.0 / sum);
        TNumberList<double> remainders;
        int left = seats;
        for (int i = 0; i < qualifying.Count(); ++i) {
            const double share = qualifying.GetValue(i);
            // Each share is cut down to a whole ten, and only that part earns seats directly. With
            // 100 seats and shares of 47, 33 and 20, the bases 40, 30 and 20 give 40, 30 and 20
            // seats, leaving 10 seats and remainders of 7, 3 and 0.
            const double base = std::trunc(0.1 * share) * 10.0;
            remainders.Add(share - base, qualifying.GetTag(i));
            const int baseSeats = static_cast<int>(std::trunc(seats * base * 0.01));
            allocated.Add(baseSeats, qualifying.GetTag(i));
            left -= baseSeats;
        }
        remainders.Sort(1);
        // The seats left go round the sorted remainders one at a time, wrapping back to the start.
        // The 10 left above give the first remainder in sorted order 4 more seats and each of the
        // others 3. The branch guarantees at least one qualifier, which the modulo needs.
        for (int i = 0; left > 0; i = (i + 1) % remainders.Count()) {
            const int index = allocated.IndexOfTag(remainders.GetTag(i));
            allocated.SetValue(index, allocated.GetValue(index) + 1);
            --left;
        }
    }
    // Every candidate in the total table gets a row, 0 for those who did not qualify, and assigned
    // and remaining are summed from these rows.
    for (int i = 0; i < percentages.GetCount(totalKind); ++i) {
        TLeader* candidate = percentages.GetCandidateAt(i, totalKind);
        if (!candidate)
            continue;
        const int index = allocated.IndexOfTag(candidate);
        const int given = index >= 0 ? allocated.GetValue(index) : 0;
        SetSeats(given, candidate);
        assigned += given;
        remaining -= given;
    }
}

// The percentages drop the player even when it is null or has no leader; the seat rows are removed
// only for a player with a leader.
void TSeats::RemovePlayer(const TPlayer* player)
{
    percentages.RemovePlayer(player);
    if (!player || !player->leader)
        return;
    seatList.Delete(seatList.IndexOfTag(player->leader));
    tiedSeatList.Delete(tiedSeatList.IndexOfTag(player->leader));
}

// Writes the lines in the order Load reads them back. With a linked election the names come from
// it; otherwise the names read at load are written again, so an unresolved table saves the same
// links it loaded.
void TSeats::Save(StringList& lines) const
{
    LineWriter out(lines);
    if (election) {
        out.Link(election->unit ? election->unit->name : std::string());
        out.Link(election->party ? election->party->id : std::string());
    } else {
        out.Link(unitName);
        out.Link(partyId);
    }
    out.Int(method);
    percentages.Save(lines);
    saveSeatList(out, seatList);
    saveSeatList(out, tiedSeatList);
    out.Int(numberOfSeats);
    out.Int(assigned);
    out.Int(remaining);
    out.Decimal(cutOff);
}

// Reads what Save wrote, starting at index, and returns the index just past it. The election comes
// from the owner passed in, else from the unit and the named party, else it stays null for
// ResolveLinks. The percentages block is read by its own Load, which returns where the seat lists
// begin.
int TSeats::Load(const StringList& lines, int index, TPoliticalUnit* unit, const TParties* parties,
                 TElectionEvent* owningElection)
{
    LineReader in(lines, index);
    unitName = in.Link();
    partyId = in.Link();
    if (owningElection) {
        election = owningElection;
    } else if (unit) {
        const TParty* party = parties && !partyId.empty() ? parties->FindPartyByName(partyId) : nullptr;
        election = unit->GetElectionEventForParty(party);
    } else {
        election = nullptr;
    }
    method = in.Int();
    LineReader rest(lines, percentages.Load(lines, in.Position(), parties));
    loadSeatList(rest, seatList, parties);
    loadSeatList(rest, tiedSeatList, parties);
    numberOfSeats = rest.Int();
    assigned = rest.Int();
    remaining = rest.Int();
    cutOff = rest.Decimal();
    return rest.Position();
}

// Links an election still missing after Load; a unit name that matches nothing, the empty name
// included, falls back to the root.
void TSeats::ResolveLinks(TPoliticalUnit* root, const TParties* parties)
{
    if (election || !root)
        return;
    TPoliticalUnit* unit = root->FindUnitByName(unitName);
    if (!unit)
        unit = root;
    const TParty* party = parties && !partyId.empty() ? parties->FindPartyByName(partyId) : nullptr;
    election = unit->GetElectionEventForParty(party);
}
