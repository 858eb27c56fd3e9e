// How the candidates stand toward each other: relations changed both ways, and the issue distance
// between two platforms that sets their affinities.
#include <cmath>
#include <cstdlib>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "game/GameXml.h"

namespace {

// The largest distance one issue can add: the highest profile (4) times the widest gap (7 - 1).
constexpr int kMaxDistancePerIssue = 24;

}  // namespace

void TGameXml::changeRelationsBoth(int amount, TPlayer* first, TPlayer* second)
{
    if (!first || !second || !first->leader || !second->leader)
        return;
    if (first->leader->relations)
        first->leader->relations->AddToRelation(second, amount);
    if (second->leader->relations)
        second->leader->relations->AddToRelation(first, amount);
}

void TGameXml::setRelationsBoth(TLeader* first, TLeader* second, int score)
{
    if (!first || !second)
        return;
    if (first->relations)
        first->relations->SetRelation(second->owner, score);
    if (second->relations)
        second->relations->SetRelation(first->owner, score);
}

int TGameXml::getIssueDistance(const TLeader* a, const TLeader* b) const
{
    const TPoliticalUnitIssues* national = rootUnit ? rootUnit->GetIssues() : nullptr;
    if (!a || !b || !national)
        return 0;
    int distance = 0;
    for (int i = 0; i < getIssueCount(); ++i) {
        const TIssue* issue = issues[static_cast<size_t>(i)].get();
        // The nation's standing and the platforms are laid out like the game's list; the lookup by
        // key only guards against one that is not.
        const TIssue* standing = national->GetIssue(i);
        if (!standing || standing->key != issue->key)
            standing = national->FindIssueByName(issue->key);
        const TIssue* planA = a->GetIssuePosition(i);
        const TIssue* planB = b->GetIssuePosition(i);
        if (!standing || !planA || !planB)
            continue;
        distance += static_cast<int>(std::trunc(standing->profile * std::abs(planA->position - planB->position)));
    }
    return distance;
}

int TGameXml::getIssueDistancePercent(const TLeader* a, const TLeader* b) const
{
    if (issues.empty())
        return 0;
    const double largest = static_cast<double>(getIssueCount()) * kMaxDistancePerIssue;
    return static_cast<int>(std::trunc(getIssueDistance(a, b) / largest * 100.0));
}

void TGameXml::updateLeaderAffinities()
{
    for (const auto& a : players) {
        if (a->withdrawn || !a->leader)
            continue;
        for (const auto& b : players) {
            if (b == a || b->withdrawn || !b->leader)
                continue;
            a->leader->SetAffinity(b->leader, static_cast<double>(getIssueDistance(a->leader, b->leader)));
        }
    }
}
