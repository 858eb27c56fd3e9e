#pragma once
// The game's list of parties, with the lookups by index, by identifier and by candidate name.

#include <string>
#include <vector>

class TGameServices;
class TLeader;
class TParty;

class TParties {
public:
    explicit TParties(TGameServices* game = nullptr, int iconWidth = 101, int iconHeight = 101);
    ~TParties();
    TParties(const TParties&) = delete;
    TParties& operator=(const TParties&) = delete;

    // Takes ownership; returns the party's index in the list.
    int AddParty(TParty* party);
    // None when i is outside the list.
    TParty* GetParty(int i) const;
    int GetCount() const { return static_cast<int>(list.size()); }
    // By identifier (not display name), exactly; the first match wins.
    TParty* FindPartyByName(const std::string& id) const;
    // The candidate of that id in the first party, in list order, that has one.
    TLeader* FindLeaderByName(const std::string& leaderName) const;

    TGameServices* game = nullptr;
    int iconWidth = 101;
    int iconHeight = 101;

private:
    std::vector<TParty*> list;
};
