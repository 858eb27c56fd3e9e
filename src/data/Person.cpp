/*
 * Writes one voter group as four lines (count, candidate name, party id, level) and reads them
 * back, resolving both names through the parties.
 */
#include "data/Person.h"

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

void TPerson::Save(LineSink lines) const
{
    LineWriter out(lines);
    // Load reads these fields in this same order, so changing one side without the other misreads
    // every later record.
    out.Decimal(count);
    out.Link(candidate ? candidate->name : std::string());
    out.Link(party ? party->id : std::string());
    out.Int(level);
}

int TPerson::Load(LineSpan lines, int index, const TParties* parties)
{
    LineReader in(lines, index);
    count = in.Decimal(saved::kVoters);
    const std::string candidateName = in.Link();
    const std::string partyName = in.Link();
    level = in.Int();
    // An empty name, or no parties, skips the look-up and leaves the link null.
    candidate = parties && !candidateName.empty() ? parties->FindLeaderByName(candidateName) : nullptr;
    party = parties && !partyName.empty() ? parties->FindPartyByName(partyName) : nullptr;
    return in.Position();
}
