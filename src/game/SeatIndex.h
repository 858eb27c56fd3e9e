#pragma once
// The game's index of its seats, shared by the steps that sweep every seat for every party: each
// seat's general election, every party's entry on that ballot, and the seats of each display
// name on the map.

#include <string>
#include <unordered_map>
#include <vector>

#include "game/GameXml.h"

class TElectionEvent;
class TPartyOnBallot;
class TParties;
class TParty;
class TPoliticalUnit;

struct TGameXml::SeatIndex {
    const TPoliticalUnit* root = nullptr;
    const TParties* parties = nullptr;
    int partyCount = 0;
    // The seats in leaf order.
    std::vector<TPoliticalUnit*> seats;
    // Per seat; none where a seat has no general election.
    std::vector<TElectionEvent*> general;
    // Seat i's entry for the party in slot p (the parties' order) at i x partyCount + p.
    std::vector<TPartyOnBallot*> entries;
    std::unordered_map<const TParty*, int> partySlot;
    std::unordered_map<std::string, std::vector<TPoliticalUnit*>> byDisplayName;

    // The party's slot in the entries; -1 for a party the game does not list.
    int SlotOf(const TParty* party) const
    {
        const auto found = partySlot.find(party);
        return found != partySlot.end() ? found->second : -1;
    }
    // The entry of the party in that slot on seat i's general ballot; none without one.
    TPartyOnBallot* EntryAt(int seat, int slot) const
    {
        if (slot < 0)
            return nullptr;
        return entries[static_cast<size_t>(seat) * static_cast<size_t>(partyCount) + static_cast<size_t>(slot)];
    }
};
