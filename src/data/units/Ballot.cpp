/*
 * Keeps one election's ballot as an owned list of party entries. AddParty appends an entry built
 * from scenario texts, lookups search by index, party pointer or party id, and Save and Load write
 * and rebuild the list as a count followed by each entry's own record.
 */
#include "data/units/Ballot.h"

#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "util/LineRecord.h"

TBallot::TBallot(TElectionEvent* owner) : election(owner) {}

TBallot::~TBallot() { deleteEntries(); }

void TBallot::deleteEntries()
{
    for (TPartyOnBallot* entry : entries)
        delete entry;
    entries.clear();
}

TPartyOnBallot* TBallot::GetPartyOnBallot(const std::string& partyId) const
{
    for (TPartyOnBallot* entry : entries)
        if (entry->party && entry->party->id == partyId)
            return entry;
    return nullptr;
}

TPartyOnBallot* TBallot::GetPartyOnBallotAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return entries[static_cast<size_t>(index)];
}

TPartyOnBallot* TBallot::GetPartyOnBallot(const TParty* party) const
{
    if (!party)
        return nullptr;
    for (TPartyOnBallot* entry : entries)
        if (entry->party == party)
            return entry;
    // When no entry holds this party pointer, the first entry whose party has the same id is
    // returned.
    return GetPartyOnBallot(party->id);
}

bool TBallot::IsRunning(const TParty* party) const
{
    if (!party)
        return false;
    const TPartyOnBallot* entry = GetPartyOnBallot(party);
    return entry && entry->running;
}

int TBallot::AddParty(TParty* party, bool onBallot, const std::string& candidate, const std::string& strength,
                      const std::string& fundraising, const std::string& initialFunds,
                      const std::string& incumbent, const std::string& position,
                      const std::string& highscoreBonus, const std::string& incumbentParty)
{
    entries.push_back(new TPartyOnBallot(party, onBallot, candidate, strength, fundraising, initialFunds,
                                         incumbent, position, highscoreBonus, incumbentParty));
    // Entries only grow by appending, so the new one is always last.
    return GetCount() - 1;
}

void TBallot::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(GetCount());
    for (const TPartyOnBallot* entry : entries)
        entry->Save(lines);
}

int TBallot::Load(LineSpan lines, int index, const TParties* parties, TElectionEvent* owner)
{
    election = owner;
    // Old entries are freed first, so loading onto a used ballot leaves only the loaded entries.
    deleteEntries();
    LineReader in(lines, index);
    const int count = in.Count(TPartyOnBallot::kRecordLines);
    int next = in.Position();
    for (int i = 0; i < count; ++i) {
        auto* entry = new TPartyOnBallot();
        // The entry is added before it loads, so the ballot owns and frees it even if its Load
        // throws.
        entries.push_back(entry);
        next = entry->Load(lines, next, parties);
    }
    return next;
}
