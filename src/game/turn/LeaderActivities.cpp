// What the candidates' queued quick actions do when the days run: barnstorms, study, debate
// preparation, policy speeches and fundraisers take effect and every queue is emptied; a
// candidate with nothing queued rests instead. Right after each candidate's, the running mate
// carries out the first activity of its schedule once that activity's day has come.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/campaign/Activity.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Dates.h"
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

// A person of the campaign carrying out an activity, holding what of the rules depends on who it
// is: the candidate for its queued quick actions, the running mate for its schedule.
struct ActivityPerson {
    TPlayer* player = nullptr;
    // The candidate, whose permanent issue bonuses an intuition and a speech move; none for the
    // running mate, who has no such bonuses.
    TLeader* candidate = nullptr;
    TViceLeader* mate = nullptr;
    std::string lastName;
    int barnstormKind = TGameXml::kBarnstormLeader;
    // What the day costs the person in energy (a negative cost restores it) and the campaign in
    // money.
    int energyCost = 0;
    double moneyCost = 0.0;
    // A speech makes the news with this chance, and its story then carries an effect with it again.
    double speechNewsPercent = 0.0;
    // Doubled for a speech that attacks another candidate.
    double speechBackfirePercent = 0.0;
    double fundraisingStrength = 0.0;
    int charisma = 0;
    // 1 selects "Her " in a speech's headline.
    int pronounFlag = 0;
};

namespace {

ActivityPerson candidateDoing(TLeader* candidate, int energyCost)
{
    ActivityPerson person;
    person.player = candidate->owner;
    person.candidate = candidate;
    person.lastName = candidate->lastName;
    person.energyCost = energyCost;
    const int n = static_cast<int>(candidate->spinStrength) + (candidate->leadership - 3) + (candidate->charisma - 3);
    person.speechNewsPercent = 10.0 * n;
    person.speechBackfirePercent = (5 - candidate->experience) * 5 + 5;
    person.fundraisingStrength = candidate->fundraisingStrength;
    person.charisma = candidate->charisma;
    person.pronounFlag = candidate->genderFlag;
    return person;
}

// The running mate's own figures, and the chances its activity was prepared with when planned.
ActivityPerson runningMateDoing(TPlayer* player, TViceLeader* mate, const TActivity& activity)
{
    ActivityPerson person;
    person.player = player;
    person.mate = mate;
    person.lastName = mate->lastName;
    person.barnstormKind = TGameXml::kBarnstormViceLeader;
    person.energyCost = activity.energyPoints;
    person.moneyCost = activity.cost;
    person.speechNewsPercent = activity.ChanceOfNews();
    person.speechBackfirePercent = activity.chanceOfBackfire;
    person.fundraisingStrength = mate->fundraisingStrength;
    person.charisma = mate->charisma;
    return person;
}

// Where a barnstorm aimed at a unit takes place. A candidate always barnstorms in a seat of the
// region it is in; the running mate is sent to a region picked on the map, and there campaigns in
// one of the region's seats drawn at random. A unit above seat level has its issue standing
// rebuilt from its seats every day, so a step made in the region itself would be lost.
TPoliticalUnit* barnstormSeatIn(TPoliticalUnit* unit)
{
    if (!unit || unit->kind == TPoliticalUnit::kFundamental)
        return unit;
    const int seats = unit->GetFundamentalUnitCount();
    return seats > 0 ? unit->GetFundamentalUnit(RandomInt(seats)) : nullptr;
}

// The region a unit lies in: the unit itself when it is a direct child of the root.
const TPoliticalUnit* regionOf(const TPoliticalUnit* unit, const TPoliticalUnit* root)
{
    while (unit && unit->GetParent() && unit->GetParent() != root)
        unit = unit->GetParent();
    return unit;
}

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
        doViceLeaderActivity(entry.get());
    }
    for (const auto& entry : players)
        if (entry->leader)
            entry->leader->ClearQueuedActivities();
}

void TGameXml::doViceLeaderActivity(TPlayer* player)
{
    // A campaign that has left the race campaigns no more: its running mate's days are not spent.
    if (player->withdrawn)
        return;
    TViceLeader* mate = player->GetViceLeader();
    TActivity* activity = mate ? mate->GetActivity(0) : nullptr;
    // The schedule holds one activity a day from today on; a convention's days wait for their date.
    if (!activity || WholeDay(activity->date) > WholeDay(dates.current))
        return;
    const ActivityPerson person = runningMateDoing(player, mate, *activity);
    // An activity aimed at a campaign that has since left the race is aimed at nobody.
    TPlayer* aimedAt = activity->aimedAt ? activity->aimedAt : player;
    if (std::none_of(players.begin(), players.end(), [aimedAt](const auto& entry) { return entry.get() == aimedAt; }))
        aimedAt = nullptr;
    switch (activity->type) {
    case TActivity::kBarnstorming:
        barnstormBy(person, barnstormSeatIn(activity->unit));
        break;
    case TActivity::kFundraiser:
        holdFundraiserBy(person);
        break;
    case TActivity::kPolicySpeech:
        giveSpeechBy(person, activity->issue, aimedAt);
        break;
    case TActivity::kDebatePreparation:
        prepareDebateBy(person);
        break;
    default:
        // Issue study (the running mate keeps no issue-familiarity progress), campaign
        // development, a convention's day, rest and the scenario's own activities: the day is
        // spent and nothing else follows.
        spendActivityDay(person);
        break;
    }
    // An activity in a region of the player's choice takes the running mate there.
    if (activity->requiresLocation && activity->unit && activity->unit != rootUnit.get())
        if (const TPoliticalUnit* region = regionOf(activity->unit, rootUnit.get()))
            mate->currentUnit = region->name;
    mate->DeleteActivity(0);
}

void TGameXml::spendActivityDay(const ActivityPerson& person)
{
    if (person.candidate) {
        person.candidate->AddEnergy(-person.energyCost);
    } else if (person.mate) {
        const int before = person.mate->energy;
        person.mate->AddEnergy(-person.energyCost);
        // Rest tops the energy up to the full 100 at most.
        if (person.energyCost < 0)
            person.mate->energy = std::min(person.mate->energy, std::max(before, kMaximumEnergy));
    }
    if (person.moneyCost != 0.0 && person.player && person.player->leader)
        person.player->leader->AddFunds(-person.moneyCost, "miscellaneous");
}

void TGameXml::doBarnstormActivity(TLeader* candidate, const ActivityStruct& record)
{
    barnstormBy(candidateDoing(candidate, kBarnstormEnergy),
                rootUnit ? rootUnit->FindUnitByName(record.unit) : nullptr);
}

void TGameXml::barnstormBy(const ActivityPerson& person, TPoliticalUnit* unit)
{
    TPlayer* player = person.player;
    if (!player || !unit)
        return;
    spendActivityDay(person);
    if (person.candidate)
        person.candidate->AddUnitVisits(unit, 1);
    else if (person.mate)
        person.mate->AddUnitVisits(unit, 1);
    // Intuition raises a permanent issue bonus, which only the candidate has.
    if (person.candidate && PercentChance(kIntuitionPercent)) {
        const Theme* theme = player->GetTheme();
        const TIssue* issue = theme ? theme->GetRandomSlotIssue() : nullptr;
        if (issue) {
            person.candidate->AddIssueBonus(issue->key, 1);
            postMessage(player, "You received an intuition bonus for " + issue->name + " from barnstorming!", true);
            postMessage(player, "(+1 to issue.)", true);
        }
    }
    resolveBarnstorm(player, person.barnstormKind, unit, nullptr);
}

void TGameXml::doIssueKnowledgeActivity(TLeader* candidate, const ActivityStruct&)
{
    const std::string text = candidate->AddIssueFamiliarityProgress();
    candidate->AddEnergy(-kStudyEnergy);
    postMessage(candidate->owner, text, true);
}

void TGameXml::doDebatePrepActivity(TLeader* candidate, const ActivityStruct&)
{
    prepareDebateBy(candidateDoing(candidate, kStudyEnergy));
}

void TGameXml::prepareDebateBy(const ActivityPerson& person)
{
    const std::string text = person.candidate ? person.candidate->AddDebatingSkillProgress()
                                              : RaiseDebatingSkillProgress(person.mate->debatingSkillProgress);
    spendActivityDay(person);
    postMessage(person.player, text, true);
}

void TGameXml::doPolicySpeechActivity(TLeader* candidate, const ActivityStruct& record)
{
    giveSpeechBy(candidateDoing(candidate, kSpeechEnergy), findIssueByName(record.issue),
                 getPlayerByLeaderName(record.focus));
}

void TGameXml::giveSpeechBy(const ActivityPerson& person, TIssue* issue, TPlayer* target)
{
    TPlayer* speaker = person.player;
    // A speech aimed at a candidate who has left the race, or on an issue the game no longer
    // has, cannot be given.
    if (!speaker || !issue || !target || !target->leader)
        return;
    spendActivityDay(person);
    if (PolicySpeechesBox* speeches = speaker->GetPolicySpeeches()) {
        if (speeches->insight && speaker->GetResearch())
            speaker->GetResearch()->DeleteRecord(issue, target);
        speeches->insight = false;
        speeches->SetAvailable(issue, false);
    }

    const std::string& speakerName = person.lastName;
    const std::string& issueName = issue->name;
    const bool attack = target != speaker;
    // A story lasts as long as the nation cares about the issue now: the game's list keeps only
    // the profile the scenario started with.
    const TIssue* national =
        rootUnit && rootUnit->GetIssues() ? rootUnit->GetIssues()->FindIssueByName(issue->key) : nullptr;
    const int storyDays = static_cast<int>((national ? national : issue)->profile);
    if (!PercentChance(person.speechNewsPercent)) {
        postMessage(speaker, speakerName + "'s policy speech on the " + issueName + " issue did not make the news.",
                    false);
    } else {
        if (PercentChance(attack ? 2.0 * person.speechBackfirePercent : person.speechBackfirePercent)) {
            postMessage(speaker, speakerName + "'s policy speech on the " + issueName + " issue has backfired!",
                        false);
            if (person.candidate) {
                person.candidate->AddIssueBonus(issue->key, -1);
                postMessage(speaker,
                            speakerName + " receives permanent issue penalty from policy speech on the " +
                                issueName + " issue.",
                            false);
            }
            if (todaysNews)
                todaysNews->AddStory(speaker, issue, storyDays, -1, speakerName + " speech backfires!",
                                     TNewsStory::kOrdinary);
        } else {
            const bool carriesEffect = PercentChance(person.speechNewsPercent);
            if (person.candidate && PercentChance(kSpeechBonusPercent)) {
                person.candidate->AddIssueBonus(issue->key, 1);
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
                const std::string pronoun = person.pronounFlag == 1 ? "Her " : "His ";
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
    holdFundraiserBy(candidateDoing(candidate, kFundraiserEnergy));
}

void TGameXml::holdFundraiserBy(const ActivityPerson& person)
{
    TPlayer* player = person.player;
    // The money goes to the candidate's campaign. One living on the block grant raises nothing
    // more, however the fundraiser got planned.
    TLeader* candidate = player ? player->leader.get() : nullptr;
    if (!candidate || !candidate->mayFundraise)
        return;
    spendActivityDay(person);
    // Before the first public poll the candidate's share counts as nothing.
    const double share =
        publicPolls.empty() ? 0.0 : publicPolls.back()->GetPercent(candidate, rootUnit.get(), kTotalShare, -1);
    const double score = getNationalMomentum(player);
    double amount = coefficients.money * coefficients.fundraising * 0.1 *
                    (2.0 * share + 1.0 * score + 3.0 * person.fundraisingStrength + 1.0 * person.charisma);
    // The spread is a draw below a tenth of the amount; an amount whose tenth no draw can reach (the
    // largest coefficients with a great momentum) spreads by the largest draw there is.
    const double tenth = std::clamp(amount * 0.1, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
    const int spread = RandomInt(static_cast<int>(tenth));
    if (RandomInt(2) == 0)
        amount += spread;
    else
        amount -= spread;
    amount = std::max(amount, 0.0);
    candidate->AddFunds(amount, "miscellaneous");
    postMessage(player,
                person.lastName + " fundraising brought in " + currencySymbol + " " + FormatNumber(amount, 0) + ".",
                false);
    if (PercentChance(person.fundraisingStrength) && todaysNews)
        todaysNews->AddStory(player, nullptr, static_cast<int>(person.fundraisingStrength), 1,
                             candidate->committeeAbbrev + " Fundraiser!", TNewsStory::kOrdinary);
    player->AddFunds(amount);
}
