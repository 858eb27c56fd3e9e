/*
 * Builds the CampaignWorld: a nation unit holding region NTH with seats N1 and N2, three issues
 * registered with the fake game in creation order, and two one-candidate parties whose players are
 * looked up once the candidates exist.
 */
#include "support/CampaignFixture.h"

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnitDescription.h"

CampaignWorld::CampaignWorld()
{
    nation = std::make_unique<TPoliticalUnit>(&game, "NAT", nullptr);
    nation->kind = TPoliticalUnit::kAbstract;
    north = new TPoliticalUnit(&game, "NTH", nation.get());
    north->kind = TPoliticalUnit::kAbstract;
    nation->AddChild(north);
    n1 = new TPoliticalUnit(&game, "N1", north);
    n2 = new TPoliticalUnit(&game, "N2", north);
    north->AddChild(n1);
    north->AddChild(n2);
    game.rootUnit = nation.get();
    // Each issue's index is the size of ownedIssues before its push, so econ is 0, health 1 and
    // crime 2, matching its place in game.issues.
    for (const char* key : {"econ", "health", "crime"}) {
        auto issue = std::make_unique<TIssue>();
        issue->key = key;
        issue->name = std::string("The ") + key;
        issue->index = static_cast<int>(ownedIssues.size());
        game.issues.push_back(issue.get());
        ownedIssues.push_back(std::move(issue));
    }
    econ = game.issues[0];
    health = game.issues[1];
    crime = game.issues[2];
    a = game.AddCandidate(game.AddParty("A"), "a");
    b = game.AddCandidate(game.AddParty("B"), "b");
    // PlayerOf reads the candidate's owner link, so these lookups come after AddCandidate has
    // given each candidate its player.
    pa = game.PlayerOf(a);
    pb = game.PlayerOf(b);
}

CampaignWorld::~CampaignWorld() = default;

std::vector<TPlayer*> CampaignWorld::Players() const { return {pa, pb}; }
