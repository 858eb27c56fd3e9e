#include "data/Party.h"

#include "data/Leader.h"

TParty::TParty(TGameServices* owningGame) : game(owningGame) {}

TParty::~TParty() = default;

TLeader* TParty::GetLeader() const { return leaders.empty() ? nullptr : leaders.front(); }

TLeader* TParty::FindLeaderByName(const std::string& leaderName) const
{
    for (TLeader* leader : leaders)
        if (leader && leader->name == leaderName)
            return leader;
    return nullptr;
}
