#include "data/Parties.h"

#include "data/Leader.h"
#include "data/Party.h"

TParties::TParties(TGameServices* owningGame, int width, int height)
    : game(owningGame), iconWidth(width), iconHeight(height)
{
}

TParties::~TParties()
{
    for (TParty* party : list)
        delete party;
}

int TParties::AddParty(TParty* party)
{
    list.push_back(party);
    return static_cast<int>(list.size()) - 1;
}

TParty* TParties::GetParty(int i) const
{
    if (i < 0 || i >= GetCount())
        return nullptr;
    return list[static_cast<size_t>(i)];
}

TParty* TParties::FindPartyByName(const std::string& id) const
{
    for (TParty* party : list)
        if (party->id == id)
            return party;
    return nullptr;
}

TLeader* TParties::FindLeaderByName(const std::string& leaderName) const
{
    for (TParty* party : list)
        if (TLeader* leader = party->FindLeaderByName(leaderName))
            return leader;
    return nullptr;
}
