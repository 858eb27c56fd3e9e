// The day's debates: the leaders', the running mates' and the parties' primaries debates. Who
// debates comes from the polls, each debater's score from its skills, energy and a little luck,
// and the result reaches every player and today's news.
#include <cmath>
#include <string>
#include <vector>

#include "data/events/Debate.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/NumberList.h"

namespace {

// Posted when a debate falling today has nobody to hold it: either no debater is left, or a lone
// running-mate qualifier has no running mate of its own.
constexpr const char* kCancelled = "Debate cancelled.";
// Appended directly to the lone debater's name, hence the leading space; the debate does not take
// place.
constexpr const char* kNotWorthDebating = " decides opponents not worth debating. Debate cancelled!";

// One entrant as it is scored and reported. The player is the one behind it, and for a primaries
// candidate that is its owner, which may be null. The name appears in messages and headlines, and
// the score is filled in once the debater has been scored.
struct Debater {
    TPlayer* player = nullptr;
    std::string name;
    int score = 0;
};

// Compares whole days only: a debate dated 100.75 falls on a current date of 100.2, because both
// floor to day 100.
bool FallsToday(const TDebate& debate, TDateTime today)
{
    return std::floor(debate.date) == std::floor(today);
}

// Meeting the threshold exactly qualifies: with percentToQualify 15, a national total share of
// 15.0 is enough. A null candidate never qualifies.
bool Qualifies(const TPollData* poll, const TLeader* candidate, const TDebate& debate, const TPoliticalUnit* nation)
{
    // Without a poll nobody has a share to qualify with.
    if (!poll || !candidate)
        return false;
    return debate.percentToQualify <= poll->GetPercent(candidate, nation, TPercentages::kTotal, -1);
}

// The candidate's energy as a debating term, from +3 (fresh) to -3 (exhausted).
int EnergyTerm(int energy)
{
    // Bands of twenty: energy 75 gives +1, energy 20 gives -1, and zero or below gives -3.
    if (energy >= 100)
        return 3;
    if (energy >= 80)
        return 2;
    if (energy >= 60)
        return 1;
    if (energy >= 40)
        return 0;
    if (energy >= 20)
        return -1;
    if (energy >= 1)
        return -2;
    return -3;
}

// Five rolls on a skill, each helped by one point when a roll on half the progress succeeds.
int SkillRolls(int skill, int progress)
{
    // Each roll first tries for a help point at progress/2 percent, halved as an integer (progress
    // 61 gives 30). It then succeeds at (skill + help) * 17 percent, so skill 3 rolls at 51 or 68.
    // The result is 0..5.
    int points = 0;
    for (int roll = 0; roll < 5; ++roll) {
        const int help = PercentChance(progress / 2) ? 1 : 0;
        if (PercentChance((skill + help) * 17))
            ++points;
    }
    return points;
}

// Rolls without help, for the running mates' knowledge of the issues.
int PlainRolls(int skill)
{
    // Skill 2 succeeds on 34 percent of each of its five rolls, and skill 0 never scores.
    int points = 0;
    for (int roll = 0; roll < 5; ++roll)
        if (PercentChance(skill * 17))
            ++points;
    return points;
}

// The results message and today's story. The listed debaters appear in the message in the given
// order; a lone debater (no runner-up) cannot draw.
void ReportOutcome(TGameXml& game, const std::vector<Debater>& listed, const Debater& winner,
                   const Debater* runnerUp, int margin)
{
    // Every debater is listed with its score, in the order the caller passes them, before the
    // verdict.
    std::string message = "Debate results: ";
    for (const Debater& debater : listed)
        message += debater.name + " " + std::to_string(debater.score) + " ";
    std::string headline;
    TPlayer* subject = winner.player;
    int days = 0;
    int effect = 1;
    // The verdict hangs on the margin. A margin of 0 with a runner-up is a draw: the story is
    // credited to one of the two at random and has no effect. A margin of 1 to 4 is a plain win
    // whose story lasts 4 days, and 5 or more is a triumph lasting 5. With no runner-up, a margin
    // of 0 falls to the plain win.
    if (margin == 0 && runnerUp) {
        message += "- debate a draw.";
        headline = winner.name + " And " + runnerUp->name + " Debate To Draw";
        subject = RandomInt(2) != 0 ? winner.player : runnerUp->player;
        days = 3;
        effect = 0;
    } else if (margin <= 4) {
        message += "- " + winner.name + " wins debate.";
        headline = winner.name + " Wins Debate";
        days = 4;
    } else {
        message += "- " + winner.name + " wins by a large margin in debate.";
        headline = winner.name + " Triumphs in Debate!";
        days = 5;
    }
    game.postMessage(nullptr, message, false);
    // The story is added only when today's news box exists; the message above goes out either way.
    if (TNewsBox* news = game.getTodaysNews())
        news->AddStory(subject, nullptr, days, effect, headline, TNewsStory::kOrdinary);
}

// Sorts the debaters by score, highest first (ties placed as the list sort places them), and
// reports the outcome with the first two.
void ReportSorted(TGameXml& game, std::vector<Debater> debaters)
{
    // Each score is tagged with the address of its debater in the by-value vector, which outlives
    // the list, so the tags stay valid while the copies below are taken.
    TNumberList<int> order;
    for (size_t i = 0; i < debaters.size(); ++i)
        order.Add(debaters[i].score, &debaters[i]);
    order.Sort(1);
    std::vector<Debater> sorted;
    for (int i = 0; i < order.Count(); ++i)
        sorted.push_back(*static_cast<Debater*>(order.GetTag(i)));
    const Debater* runnerUp = sorted.size() > 1 ? &sorted[1] : nullptr;
    // Needs at least one debater. A lone debater is measured against -1, so its margin is score +
    // 1: a score of 3 reads as a plain win, a score of 4 as a triumph.
    const int margin = sorted[0].score - (runnerUp ? runnerUp->score : -1);
    ReportOutcome(game, sorted, sorted[0], runnerUp, margin);
}

}  // namespace

int TGameXml::getLeadersDebateCount() const
{
    return static_cast<int>(leaderDebates.size());
}

// Leaders first, then running mates, then the parties' primaries. The first two read the latest
// public poll; the primaries read each party's own poll.
void TGameXml::runDebates()
{
    holdLeadersDebates();
    holdViceLeadersDebates();
    holdPrimariesDebates();
}

void TGameXml::holdLeadersDebates()
{
    // The latest public poll is looked up only once one has been published; without it nobody
    // qualifies.
    const TPollData* poll = publicPolls.empty() ? nullptr : getLatestPublicPoll();
    for (const auto& debate : leaderDebates) {
        if (!FallsToday(*debate, dates.current))
            continue;
        std::vector<Debater> debaters;
        for (const auto& entry : players) {
            TPlayer* player = entry.get();
            TLeader* leader = player->leader.get();
            // Only candidates still in the race, whose party takes part in debates and whose poll
            // share qualifies, may enter.
            if (player->withdrawn || !leader || !leader->party || !leader->party->inDebates)
                continue;
            if (Qualifies(poll, leader, *debate, rootUnit.get()))
                debaters.push_back({player, leader->lastName, 0});
        }
        if (debaters.empty()) {
            postMessage(nullptr, kCancelled, false);
            // The return leaves the whole method, so no later leaders' debate in the list is
            // looked at today.
            return;
        }
        if (debaters.size() == 1) {
            postMessage(nullptr, debaters[0].name + kNotWorthDebating, false);
            return;
        }
        // Worked score: familiarity 5, debating 4, charisma 3 and energy 85 give 2 + 1 + 0 + 2 = 5
        // before the chance terms. Each progress roll may add one, a party that is not national
        // loses one, and French debates add the leader's alternative bonus.
        for (Debater& debater : debaters) {
            TLeader* leader = debater.player->leader.get();
            int score = leader->issueFamiliarity - 3;
            if (PercentChance(leader->issueFamiliarityProgress))
                ++score;
            score += leader->debating - 3;
            if (PercentChance(leader->debatingSkillProgress))
                ++score;
            score += leader->charisma - 3;
            score += EnergyTerm(leader->energy);
            if (!leader->party->national)
                --score;
            if (debate->language == TDebate::kFrench)
                score += leader->debatingBonusAlt;
            // Luck adds nothing half the time; otherwise it adds -1 or +1 with equal odds, so each
            // comes up one time in four.
            if (PercentChance(50))
                score += PercentChance(50) ? -1 : 1;
            debater.score = score;
            // Energy is spent after scoring, so this debate is scored on the energy the leader
            // came in with.
            leader->AddEnergy(-debateEnergyPoints);
        }
        ReportSorted(*this, debaters);
    }
}

void TGameXml::holdViceLeadersDebates()
{
    const TPollData* poll = publicPolls.empty() ? nullptr : getLatestPublicPoll();
    for (const auto& debate : viceLeaderDebates) {
        if (!FallsToday(*debate, dates.current))
            continue;
        std::vector<TPlayer*> qualifiers;
        for (const auto& entry : players)
            if (!entry->withdrawn && Qualifies(poll, entry->leader.get(), *debate, rootUnit.get()))
                qualifiers.push_back(entry.get());
        // A lone qualifier is announced as not worth debating under its running mate's name; if it
        // has no running mate, the debate is simply cancelled.
        if (qualifiers.size() == 1) {
            const TViceLeader* mate = qualifiers[0]->GetViceLeader();
            postMessage(nullptr, mate ? mate->lastName + kNotWorthDebating : std::string(kCancelled), false);
            return;
        }
        // With no qualifier at all, because there is no poll yet or nobody reaches the threshold,
        // every player is invited instead.
        std::vector<TPlayer*> invited = qualifiers;
        if (invited.empty())
            for (const auto& entry : players)
                invited.push_back(entry.get());
        // Players without a running mate, or out of the race, are absent: neither ranked nor listed.
        std::vector<Debater> debaters;
        for (TPlayer* player : invited)
            if (!player->withdrawn && player->GetViceLeader())
                debaters.push_back({player, player->GetViceLeader()->lastName, 0});
        if (debaters.empty()) {
            postMessage(nullptr, kCancelled, false);
            return;
        }
        if (debaters.size() == 1) {
            postMessage(nullptr, debaters[0].name + kNotWorthDebating, false);
            return;
        }
        const Debater* best = nullptr;
        const Debater* runnerUp = nullptr;
        for (Debater& debater : debaters) {
            TViceLeader* mate = debater.player->GetViceLeader();
            // Unlike the leaders', energy is spent before scoring, so the energy term uses what is
            // left. Energy 82 gives (82 - 50) / 16 = 2, while 30 gives -20 / 16, which truncates
            // to -1.
            mate->AddEnergy(-debateEnergyPoints);
            int score = PlainRolls(mate->issueFamiliarity);
            score += SkillRolls(mate->debating, mate->debatingSkillProgress);
            score += mate->charisma - 3;
            score += (mate->energy - 50) / 16;
            debater.score = score;
            // A higher score takes first place; any other becomes runner-up when there is none or
            // it beats the runner-up, so ties keep the earlier player.
            if (!best || score > best->score) {
                runnerUp = best;
                best = &debater;
            } else if (!runnerUp || score > runnerUp->score) {
                runnerUp = &debater;
            }
        }
        // At least two debaters remain here, so runnerUp is set and the margin is never negative.
        // The message lists debaters in invitation order, not by score.
        ReportOutcome(*this, debaters, *best, runnerUp, best->score - runnerUp->score);
    }
}

void TGameXml::holdPrimariesDebates()
{
    if (!parties)
        return;
    // Both dates are compared as whole days, so neither time of day matters.
    const double today = std::floor(dates.current);
    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        for (int i = 0; i < party->getDebateCount(); ++i) {
            const TDebate* debate = party->GetDebate(i);
            const int days = static_cast<int>(std::floor(debate->date) - today);
            // Debates 2 to 14 days away, and then tomorrow's, are only announced; only a debate
            // falling today is held below.
            if (days >= 2 && days <= 14) {
                postMessage(nullptr, party->name + " primaries debate in " + std::to_string(days) + " days.", false);
                continue;
            }
            if (days == 1) {
                postMessage(nullptr, party->name + " primaries debate tomorrow.", false);
                continue;
            }
            if (days != 0)
                continue;
            const TPollData* poll = party->GetLatestPoll();
            std::vector<TLeader*> running;
            std::vector<TLeader*> qualified;
            // Candidates whose owning player has withdrawn drop out; a candidate with no owner
            // still runs.
            for (TLeader* candidate : party->leaders) {
                if (!candidate || (candidate->owner && candidate->owner->withdrawn))
                    continue;
                running.push_back(candidate);
                if (Qualifies(poll, candidate, *debate, rootUnit.get()))
                    qualified.push_back(candidate);
            }
            // A lone qualifier means no debate, and the loop moves on to the party's next debate.
            if (qualified.size() == 1) {
                postMessage(nullptr, qualified[0]->lastName + kNotWorthDebating, false);
                continue;
            }
            // With no qualifier, every running candidate debates.
            const std::vector<TLeader*>& debaters = qualified.empty() ? running : qualified;
            if (!debaters.empty())
                resolvePrimariesDebate(debaters);
        }
    }
}

void TGameXml::resolvePrimariesDebate(const std::vector<TLeader*>& candidates)
{
    if (candidates.empty())
        return;
    std::vector<Debater> debaters;
    for (TLeader* candidate : candidates) {
        // Scored like the running mates, but with help rolls on issue familiarity too; no energy
        // is spent here.
        int score = SkillRolls(candidate->issueFamiliarity, candidate->issueFamiliarityProgress);
        score += SkillRolls(candidate->debating, candidate->debatingSkillProgress);
        score += candidate->charisma - 3;
        score += (candidate->energy - 50) / 16;
        debaters.push_back({candidate->owner, candidate->lastName, score});
    }
    ReportSorted(*this, debaters);
}
