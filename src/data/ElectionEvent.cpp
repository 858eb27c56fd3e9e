/*
 * An election held in a political unit. It owns its seat record and its ballot, deleting both with
 * itself, and holds its type, date, party and outcome flags. Save writes the type, the seats and
 * the ballot, then the remaining fields. Load reads them back in that order, passing the index
 * each part returns to the next.
 */
#include "data/ElectionEvent.h"

#include <algorithm>
#include <cctype>

#include "data/Ballot.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Seats.h"
#include "util/LineRecord.h"

namespace {

// Written where the election belongs to no party.
constexpr const char* kNoParty = "-1";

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

// Case-insensitive: "general" gives 0, "Primary" gives 1, "CAUCUS" gives 2, and anything else
// gives -1.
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

void TElectionEvent::RemovePlayer(const TPlayer* player) { seats->RemovePlayer(player); }

void TElectionEvent::Save(StringList& lines) const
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

int TElectionEvent::Load(const StringList& lines, int index, TPoliticalUnit* owningUnit, const TParties* parties)
{
    // Set before the seats and the ballot load, and those loads are given the unit too.
    unit = owningUnit;
    LineReader in(lines, index);
    type = in.Int();
    int next = seats->Load(lines, in.Position(), owningUnit, parties, this);
    next = ballot->Load(lines, next, parties, this);
    LineReader rest(lines, next);
    date = rest.Int();
    const std::string partyId = rest.Link();
    // No party when the parties are absent or the id is empty or "-1"; otherwise the party found
    // by that name.
    party = parties && !partyId.empty() && partyId != kNoParty ? parties->FindPartyByName(partyId) : nullptr;
    resolved = rest.Flag();
    closed = rest.Int();
    profileBonus = rest.Int();
    offYear = rest.Flag();
    return rest.Position();
}
