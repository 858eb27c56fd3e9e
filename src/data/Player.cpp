#include "data/Player.h"

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "util/LineRecord.h"

TPlayer::TPlayer() = default;

TPlayer::~TPlayer() { delete leader; }

int TPlayer::AddMessage(const std::string& text)
{
    if (type != 0)
        return -1;
    messages.push_back(text);
    return static_cast<int>(messages.size()) - 1;
}

bool TPlayer::ClaimLeader(const std::string& leaderName, TParties* parties)
{
    if (!parties || leaderName.empty() || leaderName == kNullLink)
        return false;
    for (int i = 0; i < parties->GetCount(); ++i) {
        TParty* party = parties->GetParty(i);
        TLeader* candidate = party->FindLeaderByName(leaderName);
        if (candidate && party->ReleaseLoadedLeader(candidate)) {
            delete leader;
            leader = candidate;
            candidate->owner = this;
            return true;
        }
    }
    return false;
}
