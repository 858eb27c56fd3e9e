// How well the stand behind a campaign action fits the voters where it happens: -2..+2 from the
// fit, then the candidates' permanent issue bonuses and the actor's theme bonus. In a party's open
// primaries the fit is judged against the party's own voters in the place, otherwise against the
// place's voters as a whole.
#include <cmath>
#include <cstdlib>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"

namespace {

// An attribute counts by its strength alone: a strong one helps its holder and hurts an attacker.
int AttributeFit(int code, bool forOneself)
{
    static constexpr int kForOneself[] = {-2, -1, 0, 1, 2};
    if (code < 1 || code > 5)
        return 0;
    const int fit = kForOneself[code - 1];
    return forOneself ? fit : -fit;
}

// A policy issue counts by the distance between the stand and the voters: a close stand helps
// its holder and makes an attack on it backfire.
int DistanceFit(int distance, bool forOneself)
{
    static constexpr int kForOneself[] = {1, 0, -1, -2};
    const int fit = kForOneself[distance < 3 ? distance : 3];
    return forOneself ? fit : -fit;
}

// The candidate's stand on the issue; none when the candidate has no position on it.
const TIssue* StandOf(const TPlayer* player, const TIssue* issue)
{
    return player && player->leader ? player->leader->FindIssuePosition(issue->key) : nullptr;
}

}  // namespace

int TGameXml::getIssueEffect(TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, TIssue* issue, bool) const
{
    if (!player || !player->leader || !unit || !issue)
        return 0;
    if (!rival || !rival->leader)
        rival = player;
    const TParty* party = player->leader->party;
    const bool openPrimaries =
        switches.primaries && party && rival->leader->party == party && !party->nominationDecided;
    int effect = openPrimaries ? getPrimaryIssueEffect(unit, player, rival, issue)
                               : getGeneralIssueEffect(unit, player, rival, issue);
    if (rival == player)
        effect += player->leader->GetIssueBonus(issue->key);
    else
        effect -= rival->leader->GetIssueBonus(issue->key);
    if (const Theme* theme = player->GetTheme())
        effect += theme->GetIssueBonus(issue->key);
    return effect;
}

int TGameXml::applyIssueEffect(TIssue* issue, TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, int basePower,
                               bool runningMate) const
{
    const int power = basePower + getIssueEffect(player, rival, unit, issue, runningMate);
    return power < 0 ? 0 : power;
}

int TGameXml::getPrimaryIssueEffect(TPoliticalUnit* unit, TPlayer* player, TPlayer* rival, TIssue* issue) const
{
    if (!unit || !issue || !player || !player->leader)
        return 0;
    if (!rival)
        rival = player;
    const bool forOneself = rival == player;
    const TIssue* stand = StandOf(rival, issue);
    if (!stand)
        return 0;
    if (issue->kind == TIssue::kAttribute)
        return AttributeFit(stand->position, forOneself);
    TParty* party = player->leader->party;
    // A party with no stand on the issue gives its voters none of their own: the place's voters
    // judge, as in the general election.
    if (!party || !party->FindIssueByName(issue->key))
        return getGeneralIssueEffect(unit, player, rival, issue);
    const double reference = compareIssueDistance(unit, party, issue);
    const int distance = static_cast<int>(std::trunc(std::abs(stand->position - reference)));
    return DistanceFit(distance, forOneself);
}

int TGameXml::getGeneralIssueEffect(TPoliticalUnit* unit, TPlayer* player, TPlayer* subject, TIssue* issue) const
{
    if (!unit || !issue || !player)
        return 0;
    return generalIssueFitIn(generalIssueFit(player, subject, issue), unit);
}

TGameXml::GeneralIssueFit TGameXml::generalIssueFit(const TPlayer* player, const TPlayer* subject,
                                                    const TIssue* issue) const
{
    GeneralIssueFit fit;
    if (!issue || !player)
        return fit;
    if (!subject)
        subject = player;
    fit.issue = issue;
    fit.forOneself = subject == player;
    fit.stand = StandOf(subject, issue);
    return fit;
}

int TGameXml::generalIssueFitIn(const GeneralIssueFit& fit, const TPoliticalUnit* unit) const
{
    if (!unit)
        return 0;
    return generalIssueFitAt(fit, generalIssueFitByPlace(fit) ? generalIssueReference(unit, fit.issue) : kNoIssueCentre);
}

bool TGameXml::generalIssueFitByPlace(const GeneralIssueFit& fit)
{
    return fit.stand && fit.issue->kind != TIssue::kAttribute;
}

int TGameXml::generalIssueReference(const TPoliticalUnit* unit, const TIssue* issue) const
{
    // The unit's own copy of the issue (its centre); none when the unit has none.
    const TIssue* local = campaignUnitCopy(unit, issue);
    return local ? static_cast<int>(std::trunc(local->centre)) : kNoIssueCentre;
}

int TGameXml::generalIssueFitAt(const GeneralIssueFit& fit, int reference)
{
    if (!fit.stand)
        return 0;
    if (fit.issue->kind == TIssue::kAttribute)
        return AttributeFit(fit.stand->position, fit.forOneself);
    if (reference == kNoIssueCentre)
        return 0;
    return DistanceFit(std::abs(fit.stand->position - reference), fit.forOneself);
}

double TGameXml::compareIssueDistance(TPoliticalUnit* unit, TParty* party, TIssue* issue) const
{
    if (!unit || !issue)
        return 0.0;
    // The unit's own copy of the issue (its centre); none when the unit has none.
    const TIssue* local = campaignUnitCopy(unit, issue);
    const TIssue* platform = party ? party->FindIssueByName(issue->key) : nullptr;
    if (!platform)
        return local ? local->centre : 0.0;
    const double partyCentre = platform->centre;
    // The nation is where the party's own centre is measured.
    if (!unit->GetParent() || !local)
        return partyCentre;
    if (local->centre < 4.0 && partyCentre > 1.0)
        return partyCentre - 1.0;
    if (local->centre > 4.0 && partyCentre < 7.0)
        return partyCentre + 1.0;
    return partyCentre;
}
