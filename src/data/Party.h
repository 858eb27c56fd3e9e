#pragma once
// A political party of the scenario with what belongs to the party rather than to one of its
// candidates.

#include <string>
#include <vector>

class TGameServices;
class TLeader;

class TParty {
public:
    explicit TParty(TGameServices* game = nullptr);
    virtual ~TParty();
    TParty(const TParty&) = delete;
    TParty& operator=(const TParty&) = delete;

    // The first candidate; none when the party has none.
    TLeader* GetLeader() const;
    // The first candidate whose id equals the text exactly.
    TLeader* FindLeaderByName(const std::string& leaderName) const;

    TGameServices* game = nullptr;
    // The key by which every saved record and scenario file refers to the party.
    std::string id;
    std::string name;
    // The party's position in its list.
    int index = 0;
    // The party's candidates, not owned (each player deletes its own candidate); after the
    // primaries the first is the nominee.
    std::vector<TLeader*> leaders;
};
