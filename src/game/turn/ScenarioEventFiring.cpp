// The scenario's scripted events: each day every event inside its date window may fire, by chance
// or for certain on its last day, when its conditions hold. A firing picks one weighted outcome,
// which makes the news, tells every player, and may change an issue's profile, the seats' issue
// centres, candidates' standing on the issue and campaign money.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/events/ScenarioEvents.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

// The length of an outcome's news story.
constexpr int kEventStoryDays = 3;
// Issue profiles stay within 1 to 4.
constexpr double kMinProfile = 1.0;
constexpr double kMaxProfile = 4.0;
// An event keeps a candidate's standing on an issue within -2 to 2 in every seat.
constexpr double kMinStanding = -2.0;
constexpr double kMaxStanding = 2.0;

}  // namespace

// The window includes both start and end dates. On the end date an event marked willOccur fires
// for certain if its conditions hold; every other day inside the window, and on the end date
// without willOccur, it fires only by chance. Once timesCanOccur reaches 0 the event stops. Each
// firing takes one off the count, so a negative count never reaches 0.
void TGameXml::checkScenarioEvents()
{
    if (!scenarioEvents)
        return;
    const TDateTime today = dates.current;
    for (int i = 0; i < scenarioEvents->getCount(); ++i) {
        TScenarioEvent* event = scenarioEvents->GetEvent(i);
        if (!event || today < event->startDate || today > event->endDate)
            continue;
        // This is the certain branch: no chance roll is made.
        if (today == event->endDate && event->willOccur && event->timesCanOccur != 0) {
            if (areEventConditionsMet(event))
                fireScenarioEvent(event);
        } else if (event->timesCanOccur != 0) {
            // The chance is rolled before the conditions are looked at.
            if (PercentChance(event->chanceOccurs) && areEventConditionsMet(event))
                fireScenarioEvent(event);
        }
    }
}

// Every condition must hold. Null conditions and condition types not handled here count as
// holding. A condition on a named candidate holds only while that candidate has a player who has
// not withdrawn.
bool TGameXml::areEventConditionsMet(const TScenarioEvent* event) const
{
    if (!event)
        return false;
    for (int i = 0; i < event->getConditionCount(); ++i) {
        const TEventCondition* condition = event->GetCondition(i);
        if (!condition)
            continue;
        bool holds = true;
        switch (condition->type) {
        case TEventCondition::kWho: {
            const TLeader* candidate = parties->FindLeaderByName(condition->name);
            holds = candidate && candidate->owner && !candidate->owner->withdrawn;
            break;
        }
        case TEventCondition::kEventOccurred:
            holds = scenarioEvents->HasOccurred(condition->name);
            break;
        case TEventCondition::kEventNotOccurred:
            holds = !scenarioEvents->HasOccurred(condition->name);
            break;
        default:
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// An event with no outcome only announces itself. Otherwise the chosen outcome's headline makes
// the news and its three kinds of change are applied. Either way the event uses up one occurrence
// and is marked as occurred, so later conditions that name it can see it.
void TGameXml::fireScenarioEvent(TScenarioEvent* event)
{
    if (!event)
        return;
    const TEventOutcome* outcome = event->GetRandomOutcome();
    if (!outcome) {
        // Nothing to pick: the players hear that the event happened and nothing else changes.
        postMessage(nullptr, "", false);
        postMessage(nullptr, "Event \"" + event->name + "\" has occurred.", false);
    } else {
        if (todaysNews)
            todaysNews->AddStory(nullptr, outcome->issue, kEventStoryDays, 0, outcome->headline, TNewsStory::kOneDay);
        postMessage(nullptr, "", false);
        postMessage(nullptr, "Event \"" + outcome->headline + "\" has occurred.", false);

        const TPoliticalUnitIssues* nation = rootUnit ? rootUnit->GetIssues() : nullptr;
        // Every player's national score is taken before the changes, by player index, so each
        // campaign can be told how far it moved.
        std::vector<double> before;
        for (int p = 0; p < getPlayerCount(); ++p)
            before.push_back(nation ? nation->GetScoreAt(p) : 0.0);

        applyEventProfileChange(outcome);
        applyEventIssueCenterMove(outcome);
        applyEventEffects(outcome);

        // The scores are rebuilt before they are read again; without this step the after and
        // before values would match and no player would be told of a change.
        aggregateIssueScores();
        for (int p = 0; p < getPlayerCount(); ++p) {
            const double after = nation ? nation->GetScoreAt(p) : 0.0;
            // Rounding to one decimal hides tiny moves: a change of 0.04 becomes 0 and is not
            // reported.
            const double change = RoundToDecimals(after - before[static_cast<size_t>(p)], 1);
            if (change != 0.0)
                postMessage(players[static_cast<size_t>(p)].get(),
                            "Event caused a momentum change of " + FormatSignedNumber(change, false, "") +
                                " for our campaign.",
                            true);
        }
    }
    postMessage(nullptr, "", false);
    --event->timesCanOccur;
    scenarioEvents->MarkOccurred(event->name);
}

// The change is zeroed when the profile is already at the bound it pushes toward, so nothing is
// announced. A profile of 3.5 with +2 clamps to 4 and is announced as an increase. A profile of 4
// with +1 changes nothing.
void TGameXml::applyEventProfileChange(const TEventOutcome* outcome)
{
    TIssue* issue = outcome ? outcome->issue : nullptr;
    if (!issue)
        return;
    int change = outcome->profileChange;
    if (issue->profile >= kMaxProfile && change > 0)
        change = 0;
    else if (issue->profile <= kMinProfile && change < 0)
        change = 0;
    issue->profile = std::clamp(issue->profile + change, kMinProfile, kMaxProfile);
    // The level text uses the truncated profile, so 3.5 reads as level 3.
    const std::string level = TIssue::GetLevelText(static_cast<int>(std::trunc(issue->profile)));
    if (change < 0) {
        postMessage(nullptr, "", false);
        postMessage(nullptr, "Event decreases " + issue->name + " profile to " + level + ".", false);
        postMessage(nullptr, "", false);
    } else if (change > 0) {
        // Speeches are kept per game issue; the outcome holds the nation's copy.
        const TIssue* gameIssue = findIssueByName(issue->key);
        makeIssueSpeechAvailable(gameIssue ? gameIssue : issue);
        postMessage(nullptr, "Event increases " + issue->name + " profile to " + level + ", speeches replenished.",
                    false);
    }
}

// Moves each seat's centre for the issue toward the target by the given distance, stopping on the
// target instead of overshooting. With target -2 and distance 2, a centre of 3 goes to 1, then -1
// on the next event, then -2. The message goes out even when no seat moved.
void TGameXml::applyEventIssueCenterMove(const TEventOutcome* outcome)
{
    const TIssue* issue = outcome ? outcome->issue : nullptr;
    if (!issue || !PercentChance(outcome->chanceIssueCenterMoves))
        return;
    const int distance = outcome->distanceIssueCenterMoves;
    const int target = outcome->targetIssueCenter;
    TPoliticalUnit* root = rootUnit.get();
    for (int i = 0; root && i < root->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnitIssues* standing = root->GetFundamentalUnit(i)->GetIssues();
        TIssue* copy = standing ? standing->FindIssueByName(issue->key) : nullptr;
        if (!copy)
            continue;
        // The centre is truncated first, so any fraction is lost even when the centre is at or
        // near the target.
        const int centre = static_cast<int>(std::trunc(copy->centre));
        if (centre == target)
            continue;
        if (std::abs(centre - target) < distance)
            copy->centre = target;
        else
            copy->centre = centre > target ? centre - distance : centre + distance;
    }
    postMessage(nullptr,
                "Event moves all regional issue centers for " + issue->name + " " + std::to_string(distance) + " " +
                    (distance > 1 ? "positions" : "position") + " towards " +
                    TIssue::GetPositionName(target, issue->kind == TIssue::kPolicyIssue) + ".",
                false);
}

// Sends each effect to its handler by target; effects with an unknown target are ignored.
void TGameXml::applyEventEffects(const TEventOutcome* outcome)
{
    if (!outcome)
        return;
    for (int i = 0; i < outcome->getEffectCount(); ++i) {
        const TEventOutcomeEffect* effect = outcome->GetEffect(i);
        if (!effect)
            continue;
        switch (effect->target) {
        case TEventOutcomeEffect::kParty:
            applyPartyEventEffect(outcome, effect);
            break;
        case TEventOutcomeEffect::kLeader:
            applyLeaderEventEffect(outcome, effect);
            break;
        case TEventOutcomeEffect::kViceLeader:
            applyViceLeaderEventEffect(outcome, effect);
            break;
        case TEventOutcomeEffect::kIssuePosition:
            applyIssuePositionEventEffect(outcome, effect);
            break;
        default:
            break;
        }
    }
}

namespace {

// A momentum or money effect on one candidate.
void ApplyCandidateEffect(TGameXml& game, TLeader* candidate, const TEventOutcome* outcome,
                          const TEventOutcomeEffect* effect)
{
    if (!candidate)
        return;
    // Momentum moves the candidate's standing on the outcome's issue, with the outcome's momentum
    // change as the per-seat chance. A financial effect adds the amount as funds.
    if (effect->kind == TEventOutcomeEffect::kMomentum) {
        // Standing lives per issue: without an issue, or without a player, nothing can move.
        if (outcome->issue && candidate->owner)
            game.applyEventStandingChange(candidate->owner, outcome->issue, effect->amount, outcome->momentumChange);
    } else if (effect->kind == TEventOutcomeEffect::kFinancial) {
        candidate->AddFunds(effect->amount, "miscellaneous");
    }
}

}  // namespace

// Every candidate of the named party gets the effect; an unknown party name does nothing.
void TGameXml::applyPartyEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    TParty* party = parties->FindPartyByName(effect->name);
    if (!party)
        return;
    // A copy: a candidate's effect never changes the list, but the list is the party's.
    const std::vector<TLeader*> candidates = party->leaders;
    for (TLeader* candidate : candidates)
        ApplyCandidateEffect(*this, candidate, outcome, effect);
}

// An unknown leader name gives nullptr, which ApplyCandidateEffect ignores.
void TGameXml::applyLeaderEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    ApplyCandidateEffect(*this, parties->FindLeaderByName(effect->name), outcome, effect);
}

// Only momentum effects on an outcome with an issue are applied, and only the first player whose
// running mate carries the name has its leader's standing changed.
void TGameXml::applyViceLeaderEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    if (effect->kind != TEventOutcomeEffect::kMomentum || !outcome->issue)
        return;
    // A running mate in office is its player's; one still in a party's pool has nobody to act
    // for, so only the players' running mates can be moved.
    TPlayer* owner = nullptr;
    for (const auto& player : players) {
        const TViceLeader* mate = player->GetViceLeader();
        if (mate && mate->name == effect->name) {
            owner = player.get();
            break;
        }
    }
    if (owner)
        applyEventStandingChange(owner, outcome->issue, effect->amount, outcome->momentumChange);
}

void TGameXml::applyIssuePositionEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    const TIssue* issue = outcome->issue;
    if (!issue)
        return;
    // Positions are the game issue's; the outcome holds the nation's copy.
    const TIssue* gameIssue = findIssueByName(issue->key);
    const TIssuePosition* position = (gameIssue ? gameIssue : issue)->FindPositionByName(effect->name);
    if (!position)
        return;
    for (const auto& player : players) {
        TLeader* candidate = player->leader;
        const TIssue* stand = candidate ? candidate->FindIssuePosition(issue->key) : nullptr;
        // Only candidates whose plank on the issue holds exactly the named position are moved.
        if (!stand || stand->position != position->code)
            continue;
        // For example, a momentum change of 50 and a command strength of 3 give a 30% chance in
        // each seat.
        const double chance = std::trunc(outcome->momentumChange * candidate->commandStrength * 0.2);
        applyEventStandingChange(player.get(), issue, effect->amount, chance);
    }
}

// Each seat rolls the chance on its own, so a 30% chance moves the standing in about three seats
// out of ten. The new value is the old one plus amount, passed through AddClamped with the -2 and
// 2 bounds.
void TGameXml::applyEventStandingChange(TPlayer* player, const TIssue* issue, int amount, double chance)
{
    TLeader* candidate = player ? player->leader.get() : nullptr;
    TPoliticalUnit* root = rootUnit.get();
    if (!candidate || !issue || !root)
        return;
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        if (!PercentChance(chance))
            continue;
        TPoliticalUnitIssues* standing = root->GetFundamentalUnit(i)->GetIssues();
        // Seats are matched to the issue by key; a seat without that issue is skipped.
        TIssue* copy = standing ? standing->FindIssueByName(issue->key) : nullptr;
        if (copy)
            copy->SetValueFor(candidate, AddClamped(copy->GetValue(candidate), amount, kMinStanding, kMaxStanding));
    }
}
