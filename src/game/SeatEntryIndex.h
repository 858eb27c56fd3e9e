#pragma once
// The table of every seat's general-election entry per party, shared by the game's files that
// walk the seats for every player.

#include <unordered_map>
#include <vector>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "game/GameXml.h"

// The daily steps visit every seat for every player, so a party's entry is found by position in
// a table instead of by comparing party ids on the seat's ballot each time.
struct TGameXml::SeatEntryIndex {
    const TPoliticalUnit* root = nullptr;
    const TParties* parties = nullptr;
    int partyCount = 0;
    std::vector<TPoliticalUnit*> leaves;
    std::unordered_map<const TPoliticalUnit*, int> leafSlot;
    // leaf slot x partyCount + party position; none where the party has no entry.
    std::vector<TPartyOnBallot*> entries;

    TPartyOnBallot* entryAt(int leaf, int party) const
    {
        if (party < 0)
            return nullptr;
        return entries[static_cast<size_t>(leaf) * static_cast<size_t>(partyCount) + static_cast<size_t>(party)];
    }
    // The party's position in the table; -1 for a player without a party of the list.
    int partySlot(const TPlayer* player) const
    {
        const TParty* party = player && player->leader ? player->leader->party : nullptr;
        if (!party || !parties || party->index < 0 || party->index >= partyCount ||
            parties->GetParty(party->index) != party)
            return -1;
        return party->index;
    }
};
