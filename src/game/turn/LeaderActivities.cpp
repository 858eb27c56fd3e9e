// What the candidates' queued quick actions do when the days run: barnstorms, study, debate
// preparation, policy speeches and fundraisers take effect and every queue is emptied; a
// candidate with nothing queued rests instead.
#include <algorithm>
#include <string>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

constexpr int kRestEnergyFactor = 3;
constexpr int kMaximumEnergy = 100;
constexpr int kBarnstormEnergy = 10;
constexpr int kStudyEnergy = 5;
constexpr int kSpeechEnergy = 10;
constexpr int kFundraiserEnergy = 10;
constexpr double kIntuitionPercent = 5.0;
constexpr double kSpeechBonusPercent = 10.0;
// The candidate's total share (committed, leaning and undecided) in a poll.
constexpr int kTotalShare = 4;

}  // namespace

void TGameXml::restIdleLeaders()
{
    for (const auto& entry : players) {
        TLeader* candidate = entry->leader;
        if (!candidate || candidate->GetQueuedCount() != 0)
            continue;
        int gain = kRestEnergyFactor * candidate->dailyStamina;
        if (candidate->energy + gain > kMaximumEnergy)
            gain = kMaximumEnergy - candidate->energy;
        if (gain <= 0)
            continue;
        postMessage(entry.get(),
                    "Your leader had no activities scheduled, and so rested. +" + std::to_string(gain) +
                        " Energy Points.",
                    true);
        candidate->energy += gain;
    }
}

void TGameXml::carryOutLeaderActivities()
{
    for (const auto& entry : players) {
        TLeader* candidate = entry->leader;
        if (!candidate)
            continue;
        for (int i = 0; i < candidate->GetQueuedCount(); ++i) {
            const ActivityStruct& record = *candidate->GetQueuedActivity(i);
            if (record.barnstorm)
                doBarnstormActivity(candidate, record);
            else if (record.issueKnowledge)
                doIssueKnowledgeActivity(candidate, record);
            else if (record.debatePreparation)
                doDebatePrepActivity(candidate, record);
            else if (record.policySpeech)
                doPolicySpeechActivity(candidate, record);
            else if (record.fundraiser)
                doFundraiserActivity(candidate, record);
            // After a barnstorm the candidate is in the region of the unit it visited.
            if (!record.unit.empty() && rootUnit) {
                const TPoliticalUnit* unit = rootUnit->FindUnitByName(record.unit);
                if (unit && unit->GetParent())
                    candidate->currentUnit = unit->GetParent()->name;
            }
        }
        // The day ends where the candidate is headed.
        if (!candidate->homeUnit.empty())
            candidate->currentUnit = candidate->homeUnit;
        candidate->homeUnit = candidate->currentUnit;
    }
    for (const auto& entry : players)
        if (entry->leader)
            entry->leader->ClearQueuedActivities();
}

void TGameXml::doBarnstormActivity(TLeader* candidate, const ActivityStruct& record)
{
    TPlayer* player = candidate->owner;
    TPoliticalUnit* unit = rootUnit ? rootUnit->FindUnitByName(record.unit) : nullptr;
    if (!player || !unit)
        return;
    candidate->AddEnergy(-kBarnstormEnergy);
    candidate->AddUnitVisits(unit, 1);
    if (PercentChance(kIntuitionPercent)) {
        const Theme* theme = player->GetTheme();
        const TIssue* issue = theme ? theme->GetRandomSlotIssue() : nullptr;
        if (issue) {
            candidate->AddIssueBonus(issue->key, 1);
            postMessage(player, "You received an intuition bonus for " + issue->name + " from barnstorming!", true);
            postMessage(player, "(+1 to issue.)", true);
        }
    }
    resolveBarnstorm(player, kBarnstormLeader, unit, nullptr);
}

void TGameXml::doIssueKnowledgeActivity(TLeader* candidate, const ActivityStruct&)
{
    const std::string text = candidate->AddIssueFamiliarityProgress();
    candidate->AddEnergy(-kStudyEnergy);
    postMessage(candidate->owner, text, true);
}

void TGameXml::doDebatePrepActivity(TLeader* candidate, const ActivityStruct&)
{
    const std::string text = candidate->AddDebatingSkillProgress();
    candidate->AddEnergy(-kStudyEnergy);
    postMessage(candidate->owner, text, true);
}

void TGameXml::doPolicySpeechActivity(TLeader* candidate, const ActivityStruct& record)
{
    TPlayer* speaker = candidate->owner;
    TIssue* issue = findIssueByName(record.issue);
    TPlayer* target = getPlayerByLeaderName(record.focus);
    // A speech aimed at a candidate who has left the race, or on an issue the game no longer
    // has, cannot be given.
    if (!speaker || !issue || !target || !target->leader)
        return;
    candidate->AddEnergy(-kSpeechEnergy);
    if (PolicySpeechesBox* speeches = speaker->GetPolicySpeeches()) {
        if (speeches->insight && speaker->GetResearch())
            speaker->GetResearch()->DeleteRecord(issue, target);
        speeches->insight = false;
        speeches->SetAvailable(issue, false);
    }

    const std::string& speakerName = candidate->lastName;
    const std::string& issueName = issue->name;
    const bool attack = target != speaker;
    // A story lasts as long as the nation cares about the issue now: the game's list keeps only
    // the profile the scenario started with.
    const TIssue* national =
        rootUnit && rootUnit->GetIssues() ? rootUnit->GetIssues()->FindIssueByName(issue->key) : nullptr;
    const int storyDays = static_cast<int>((national ? national : issue)->profile);
    const int n = static_cast<int>(candidate->spinStrength) + (candidate->leadership - 3) + (candidate->charisma - 3);
    if (!PercentChance(10.0 * n)) {
        postMessage(speaker, speakerName + "'s policy speech on the " + issueName + " issue did not make the news.",
                    false);
    } else {
        int backfire = (5 - candidate->experience) * 5 + 5;
        if (attack)
            backfire *= 2;
        if (PercentChance(backfire)) {
            postMessage(speaker, speakerName + "'s policy speech on the " + issueName + " issue has backfired!",
                        false);
            candidate->AddIssueBonus(issue->key, -1);
            postMessage(speaker,
                        speakerName + " receives permanent issue penalty from policy speech on the " + issueName +
                            " issue.",
                        false);
            if (todaysNews)
                todaysNews->AddStory(speaker, issue, storyDays, -1, speakerName + " speech backfires!",
                                     TNewsStory::kOrdinary);
        } else {
            const bool carriesEffect = PercentChance(10.0 * n);
            if (PercentChance(kSpeechBonusPercent)) {
                candidate->AddIssueBonus(issue->key, 1);
                postMessage(speaker,
                            speakerName + " receives permanent issue bonus from policy speech on the " + issueName +
                                " issue.",
                            false);
            }
            const std::string country =
                rootUnit && rootUnit->GetDescription() ? rootUnit->GetDescription()->name : std::string();
            std::vector<std::string> headlines;
            int effect = 1;
            if (!attack) {
                const std::string pronoun = candidate->genderFlag == 1 ? "Her " : "His ";
                headlines = {speakerName + " Gives Stirring Speech!",
                             speakerName + " Talks To Packed Audience About " + issueName,
                             speakerName + " Puts Forward Vision For " + issueName,
                             speakerName + " Says " + pronoun + issueName + " Position Best For " + country};
            } else {
                const std::string& rival = target->leader->lastName;
                effect = -1;
                headlines = {speakerName + " Blasts " + rival + " In Campaign Speech!",
                             speakerName + " Rips " + rival + "'s Position on " + issueName + "!",
                             speakerName + " Says " + rival + "'s " + issueName + " Position Dangerous for " +
                                 country};
            }
            const std::string& headline =
                headlines[static_cast<size_t>(RandomInt(static_cast<int>(headlines.size())))];
            if (!carriesEffect)
                effect = 0;
            if (todaysNews)
                todaysNews->AddStory(target, issue, std::max(0, storyDays), effect, headline, TNewsStory::kOrdinary);
            postMessage(speaker, speakerName + "'s policy speech on the " + issueName + " issue made the news!",
                        false);
        }
    }
    if (attack)
        changeRelationsBoth(-1, speaker, target);
}

void TGameXml::doFundraiserActivity(TLeader* candidate, const ActivityStruct&)
{
    TPlayer* player = candidate->owner;
    // A campaign living on the block grant raises nothing more, however the fundraiser got queued.
    if (!player || !candidate->mayFundraise)
        return;
    candidate->AddEnergy(-kFundraiserEnergy);
    // Before the first public poll the candidate's share counts as nothing.
    const double share =
        publicPolls.empty() ? 0.0 : publicPolls.back()->GetPercent(candidate, rootUnit.get(), kTotalShare, -1);
    const double score = getNationalMomentum(player);
    double amount = coefficients.money * coefficients.fundraising * 0.1 *
                    (2.0 * share + 1.0 * score + 3.0 * candidate->fundraisingStrength + 1.0 * candidate->charisma);
    const int spread = RandomInt(static_cast<int>(amount * 0.1));
    if (RandomInt(2) == 0)
        amount += spread;
    else
        amount -= spread;
    amount = std::max(amount, 0.0);
    candidate->AddFunds(amount, "miscellaneous");
    postMessage(player,
                candidate->lastName + " fundraising brought in " + currencySymbol + " " + FormatNumber(amount, 0) + ".",
                false);
    if (PercentChance(candidate->fundraisingStrength) && todaysNews)
        todaysNews->AddStory(player, nullptr, static_cast<int>(candidate->fundraisingStrength), 1,
                             candidate->committeeAbbrev + " Fundraiser!", TNewsStory::kOrdinary);
    player->AddFunds(amount);
}
