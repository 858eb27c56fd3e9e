// Moved planks: every day each plank a candidate moved since the last check may cost supporters,
// who drift to the rival standing furthest away, bring a flip-flop story, or pass unnoticed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

// Voters who have turned away from every candidate.
constexpr int kAlienatedLevel = 3;

// The share of the seat's general-election voters the candidate loses: committed, unless the
// committed share is thin (under 2) and the leaning one larger.
int sourceLevel(const TPercentages& table, const TLeader* leader)
{
    const double committed = table.GetPercentage(leader, TPercentages::kCommitted, -1);
    const double leaning = table.GetPercentage(leader, TPercentages::kLeaning, -1);
    return committed < 2.0 && leaning > committed ? TPercentages::kLeaning : TPercentages::kCommitted;
}

}  // namespace

int TGameXml::findMostDistantRival(const TPlayer* player) const
{
    int rival = 0;
    int farthest = -1;
    for (int i = 0; i < getPlayerCount(); ++i) {
        const TPlayer* other = players[static_cast<size_t>(i)].get();
        if (other == player || !other->leader)
            continue;
        const int distance = getIssueDistance(player->leader, other->leader);
        if (distance > farthest) {
            farthest = distance;
            rival = i;
        }
    }
    return rival;
}

void TGameXml::alienateSupporters(TPlayer* player)
{
    TLeader* leader = player->leader;
    TPlayer* rival = getPlayer(findMostDistantRival(player));
    // Alone in the race the rival found is the player itself: its voters stay where they are.
    if (!rival || rival == player || !rival->leader)
        return;
    const double coefficient =
        rival->leader->party == leader->party ? coefficients.intraParty : coefficients.interParty;
    TPoliticalUnit* root = rootUnit.get();
    for (int u = 0; u < root->GetFundamentalUnitCount(); ++u) {
        TPoliticalUnit* leaf = root->GetFundamentalUnit(u);
        TElectionEvent* election = leaf->GetElectionEventForParty(nullptr);
        if (!election || !election->seats)
            continue;
        const TPercentages& table = election->seats->GetPercentages();
        const int level = sourceLevel(table, leader);
        const double share = table.GetPercentage(leader, level, -1);
        int n = std::abs(static_cast<int>(std::trunc(share)) -
                         static_cast<int>(std::trunc(std::clamp(share - 2.0, 0.0, 100.0))));
        if (n % 3 != 0)
            n -= 1;
        // Three parts of the move, each n divided by its share of three in whole numbers, so only
        // a part of 1 moves anything.
        const int k1 = 3 - RandomInt(3);
        leaf->ChangeSupport(rival->leader, leader, TPercentages::kLeaning, level, (n / k1) * coefficient, nullptr);
        if (3 - k1 == 0)
            continue;
        const int k2 = (3 - k1) - RandomInt(3 - k1);
        leaf->ChangeSupport(rival->leader, leader, TPercentages::kUndecided, level, (n / k2) * coefficient, nullptr);
        const int k3 = 3 - k1 - k2;
        if (k3 == 0)
            continue;
        leaf->ChangeSupport(leader, leader, kAlienatedLevel, level, (n / k3) * coefficients.intraParty, nullptr);
    }
}

void TGameXml::resolvePlankChanges()
{
    const TPoliticalUnitIssues* national = rootUnit ? rootUnit->GetIssues() : nullptr;
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TLeader* leader = player->leader;
        if (player->withdrawn || !leader)
            continue;
        for (int i = 0; i < leader->getPlatformCount(); ++i) {
            TIssue* plank = leader->GetIssuePosition(i);
            if (plank->position == plank->startPosition)
                continue;
            // Stories and messages name the game's issue, not the platform's copy of it.
            TIssue* issue = i < getIssueCount() ? getIssue(i) : plank;
            const TIssue* standing = national ? national->GetIssue(i) : nullptr;
            if (standing && standing->key != issue->key)
                standing = national->FindIssueByName(issue->key);
            const double profile = standing ? standing->profile : 0.0;
            const int moved = std::abs(plank->position - plank->startPosition);
            if (PercentChance(moved * 20)) {
                postMessage(player, "Your plank position change has alienated some of your supporters!", true);
                postMessage(player, "(Lose national percentage, negative news story.)", true);
                if (todaysNews)
                    todaysNews->AddStory(player, issue, 2, -1,
                                         leader->lastName + " Loses Base Support On " + issue->name +
                                             " Issue Due To Position Switch!",
                                         TNewsStory::kOrdinary);
                alienateSupporters(player);
            } else if (PercentChance(std::trunc(profile * moved * 20.0))) {
                postMessage(player, "Your plank position change has caused a negative news story.", true);
                if (todaysNews)
                    todaysNews->AddStory(player, issue, 3, -1, leader->lastName + " Flip-Flops On " + issue->name + " Issue!",
                                         TNewsStory::kOrdinary);
            } else {
                postMessage(player, "We have gotten away with changing our " + issue->name + " plank position!", true);
            }
            plank->startPosition = plank->position;
        }
    }
}
