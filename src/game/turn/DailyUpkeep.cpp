// The small happenings of every campaign day: national issue buzz fades, today's news is trimmed,
// the calendar moves on, pop artists now and then hold a concert, the candidates' issue
// familiarity and debating skill drift, and the debates ahead are counted down. Also the queries
// other steps ask about speeches, ads and the national momentum.
#include <algorithm>
#include <string>
#include <utility>

#include "data/campaign/AdCampaign.h"
#include "data/events/Debate.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

// One of a candidate's trained skills: its level, the progress that keeps it, and what the
// player is told when it moves.
struct SkillTrack {
    int TLeader::*level;
    int TLeader::*progress;
    bool TLeader::*practisedToday;
    int top;
    // At its top level the skill no longer needs practice: its progress stays full every day.
    bool fullAtTop;
    const char* decreased;
    const char* fading;
    const char* increased;
};

constexpr SkillTrack kIssueFamiliarity = {
    &TLeader::issueFamiliarity,
    &TLeader::issueFamiliarityProgress,
    &TLeader::studiedIssuesToday,
    7,
    false,
    "Your Issue Familiarity has decreased.",
    "You are becoming out of touch with the issues. You should do Issue Knowledge soon.",
    "Your Issue Familiarity has increased!",
};

constexpr SkillTrack kDebatingSkill = {
    &TLeader::debating,
    &TLeader::debatingSkillProgress,
    &TLeader::practisedDebatingToday,
    5,
    true,
    "Your Debating Skill has decreased.",
    "You are losing your debating skill. You should do Debating Skill soon.",
    "Your Debating Skill has increased!",
};

// One day of a skill: progress fades by one unless the skill was practised that day (the player
// has just been told the practised figure); running out costs a level, a full bar gains one.
void DriftSkill(TGameXml& game, TPlayer* player, const SkillTrack& track)
{
    TLeader& leader = *player->leader.get();
    int& level = leader.*track.level;
    int& progress = leader.*track.progress;

    if (!std::exchange(leader.*track.practisedToday, false)) {
        progress -= 1;
        if (progress < 0) {
            level -= 1;
            progress = 90;
            if (level < 0)
                level = 0;
            else
                game.postMessage(player, track.decreased, true);
        } else if (progress < 5) {
            game.postMessage(player, track.fading, true);
        }
    }

    if (track.fullAtTop && level >= track.top) {
        progress = 100;
    } else if (progress >= 100) {
        level += 1;
        progress = 10;
        if (level > track.top) {
            level = track.top;
            progress = 100;
        } else {
            game.postMessage(player, track.increased, true);
        }
    }
}

// The countdown line for a debate n whole days away (0..7); the prefix names whose debate it is.
std::string DebateCountdown(const std::string& prefix, int n)
{
    if (n == 7)
        return prefix + "Debate in one week!";
    if (n >= 2)
        return prefix + "Debate in " + std::to_string(n) + " days.";
    if (n == 1)
        return prefix + "Debate is tomorrow!";
    return prefix + "Debate is tonight!";
}

}  // namespace

void TGameXml::decayIssueImportance()
{
    if (!rootUnit)
        return;
    // The seats a batch at a time: the issue copies of a whole batch are asked for at once, so
    // that their cache misses overlap instead of each seat waiting for its own.
    constexpr int kBatch = 16;
    TPoliticalUnitIssues* batch[kBatch];
    const int seats = rootUnit->GetFundamentalUnitCount();
    for (int first = 0; first < seats; first += kBatch) {
        const int count = std::min(kBatch, seats - first);
        for (int k = 0; k < count; ++k)
            batch[k] = rootUnit->GetFundamentalUnit(first + k)->GetIssues();
        TPoliticalUnitIssues::PrefetchIssuesOf(batch, static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            if (batch[k])
                batch[k]->DecayMomentum();
    }

    // An issue nobody talks about loses one profile level a day until it is at the bottom; only
    // there does its buzz start again from zero.
    TPoliticalUnitIssues* national = rootUnit->GetIssues();
    if (!national)
        return;
    for (int i = 0; i < national->GetIssueCount(); ++i) {
        TIssue* issue = national->GetIssue(i);
        issue->buzz -= 1.0;
        if (issue->buzz < 0.0) {
            if (issue->profile > 1.0)
                issue->profile -= 1.0;
            else
                issue->buzz = 0.0;
        }
    }
}

void TGameXml::keepNewsBox()
{
    if (!todaysNews)
        return;
    todaysNews->SortAndTrim(this);
    for (int i = 0; i < todaysNews->GetCount(); ++i)
        todaysNews->GetStory(i)->fresh = false;
}

void TGameXml::advanceDate() { dates.current += 1.0; }

void TGameXml::runPopConcerts()
{
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        // Every player rolls, in or out of the race, so the draws do not depend on who is left.
        if (!PercentChance(1) || player->withdrawn)
            continue;
        // Without issues there is nothing for the concert to be about.
        if (issues.empty() || !todaysNews)
            continue;
        TIssue* issue = getIssue(RandomInt(getIssueCount()));
        const TParty* party = player->leader ? player->leader->party : nullptr;
        todaysNews->AddStory(player, issue, 1, 1,
                             "Pop Artists Have Concert For " + (party ? party->nameNoun : std::string()) + "!",
                             TNewsStory::kOrdinary);
        postMessage(player, "Pop artists have held a concert for our campaign!", true);
    }
}

void TGameXml::driftIssueFamiliarity()
{
    for (const auto& player : players)
        if (!player->withdrawn && player->leader)
            DriftSkill(*this, player.get(), kIssueFamiliarity);
}

void TGameXml::driftDebatingSkill()
{
    for (const auto& player : players)
        if (!player->withdrawn && player->leader)
            DriftSkill(*this, player.get(), kDebatingSkill);
}

void TGameXml::announceDebates()
{
    // Before the first public poll nobody has a share yet.
    const TPollData* poll = publicPolls.empty() ? nullptr : publicPolls.back().get();
    auto shareOf = [&](const TPlayer* player) {
        return poll && player->leader ? poll->GetPercent(player->leader, rootUnit.get(), 4, -1) : 0.0;
    };

    struct DebateList {
        const std::vector<std::unique_ptr<TDebate>>* debates;
        const char* prefix;
        // The leaders' debates are for candidates still in the race whose party debates.
        bool leaders;
    };
    const DebateList lists[] = {{&leaderDebates, "", true}, {&viceLeaderDebates, "Vice-Leader ", false}};

    for (const DebateList& list : lists)
        for (const auto& debate : *list.debates) {
            const int n = static_cast<int>(debate->date - dates.current - 1.0);
            if (n < 0 || n > 7)
                continue;
            std::string text = DebateCountdown(list.prefix, n);
            if (debate->language == TDebate::kFrench && secondLanguageDebates)
                text += " (French debate.)";
            for (const auto& entry : players) {
                TPlayer* player = entry.get();
                if (list.leaders) {
                    const TParty* party = player->leader ? player->leader->party : nullptr;
                    if (player->withdrawn || !party || !party->inDebates)
                        continue;
                }
                if (shareOf(player) < debate->percentToQualify)
                    continue;
                postMessage(player, text, true);
            }
        }
}

void TGameXml::makeIssueSpeechAvailable(const TIssue* issue)
{
    for (const auto& player : players)
        if (PolicySpeechesBox* speeches = player->GetPolicySpeeches())
            speeches->SetAvailable(issue, true);
}

bool TGameXml::isAdFirstRun(const TAdCampaign* campaign) const
{
    if (!campaign || !rootUnit)
        return true;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i)
        if (campaign->GetUnitRuns(rootUnit->GetFundamentalUnit(i)) > 0)
            return false;
    return true;
}

double TGameXml::getNationalMomentum(const TPlayer* player) const
{
    if (!player || !rootUnit || !rootUnit->GetDescription())
        return 0.0;
    // A nation without people has no weighted mean.
    const double nationalPopulation = rootUnit->GetDescription()->population;
    if (nationalPopulation == 0.0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        const TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
        if (seat->GetIssues() && seat->GetDescription())
            sum += seat->GetIssues()->GetScoreAt(player->index) * seat->GetDescription()->population;
    }
    return sum / nationalPopulation;
}
