// The news headline after each new public poll: who leads the nation, by how much, and whether
// the lead has changed hands since the poll before.
#include <string>
#include <utility>

#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"

namespace {

constexpr double kTakesLeadMargin = 2.0;
constexpr double kEvenMargin = 2.0;
constexpr double kAheadMargin = 8.0;
constexpr double kComfortableMargin = 16.0;
constexpr int kHeadlineDays = 3;

// Players are compared by their place in the list.
int positionOf(const TLeader* candidate)
{
    return candidate && candidate->owner ? candidate->owner->index : -1;
}

std::string nounOf(const TLeader* candidate)
{
    return candidate && candidate->party ? candidate->party->nameNoun : std::string();
}

}  // namespace

void TGameXml::postPollHeadline()
{
    if (publicPolls.size() < 2 || !todaysNews)
        return;
    const TPollData* previous = publicPolls[publicPolls.size() - 2].get();
    const TPollData* last = publicPolls.back().get();

    const TLeader* formerLeader = previous->GetLeader(nullptr);
    TLeader* leader = last->GetLeader(nullptr);
    TLeader* rival = leader ? last->GetTopRival(nullptr, leader) : nullptr;
    // A poll with a single candidate has no race to report.
    if (!leader || !rival)
        return;
    double leaderPercent = last->GetPercent(leader, nullptr, TPercentages::kTotal, -1);
    double rivalPercent = last->GetPercent(rival, nullptr, TPercentages::kTotal, -1);

    // Between parties the race is between their whole votes, and the lead is the previous
    // poll's first party's to lose.
    if (leader->party != rival->party) {
        leaderPercent = last->GetVotePercent(leader->party, nullptr, TPercentages::kTotal, -1);
        rivalPercent = last->GetVotePercent(rival->party, nullptr, TPercentages::kTotal, -1);
        const TParty* formerFirstParty = previous->GetPartyAtRank(1, nullptr);
        if (rivalPercent > leaderPercent) {
            std::swap(leader, rival);
            std::swap(leaderPercent, rivalPercent);
        }
        formerLeader = leader->party == formerFirstParty ? leader : rival;
    }

    const double margin = leaderPercent - rivalPercent;
    const std::string leaderNoun = nounOf(leader);
    const std::string rivalNoun = nounOf(rival);
    std::string headline;
    int effect = 0;
    if (positionOf(formerLeader) != positionOf(leader) && margin >= kTakesLeadMargin) {
        headline = leaderNoun + " Takes Lead in Polls!";
        effect = 1;
    } else if (margin <= kEvenMargin) {
        headline = leaderNoun + " And " + rivalNoun + " Even In Polls";
    } else if (margin <= kAheadMargin) {
        headline = leaderNoun + " Ahead Of " + rivalNoun + " In Polls";
    } else if (margin <= kComfortableMargin) {
        headline = leaderNoun + " Comfortably Ahead Of " + rivalNoun + " In Polls";
    } else {
        headline = leaderNoun + " Have Commanding Lead In Polls";
    }
    todaysNews->AddStory(leader->owner, nullptr, kHeadlineDays, effect, headline, 0);
}
