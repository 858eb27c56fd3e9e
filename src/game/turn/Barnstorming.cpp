// A barnstorm: one day of campaigning in one unit by a player's candidate, running mate or
// crusader. Each theme slot is rolled by its power and may move the focus candidate's score on
// the slot's issue; then the day may make a headline, a gaffe, a pie in the face, a protest or,
// for the candidate, an insight.
#include <algorithm>
#include <string>
#include <vector>

#include "data/campaign/Activity.h"
#include "data/campaign/Crusader.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"

namespace {

// Percent chances for the events rolled after every barnstorm, whatever its outcome: a pie,
// protesters and, for the candidate alone, an insight.
constexpr double kPiePercent = 0.1;
constexpr double kProtestersPercent = 5.0;
constexpr double kInsightPercent = 5.0;
// The crusader's gaffe chance is flat, while the candidate's and the running mate's are worked out
// from energy and experience in rollBarnstormGaffe.
constexpr int kCrusaderGaffeChance = 1;

// The unit's full name from its description; empty when the unit or its description is missing.
std::string longName(const TPoliticalUnit* unit)
{
    return unit && unit->GetDescription() ? unit->GetDescription()->name : std::string();
}

// The short name shown on the map; spreadBarnstormSuccess compares it with the full name to find
// units that have a short name of their own.
std::string displayName(const TPoliticalUnit* unit)
{
    return unit && unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : std::string();
}

// "Name (Parent)" as the barnstorm lines show the unit.
std::string unitWithParent(const TPoliticalUnit* unit)
{
    return displayName(unit) + " (" + longName(unit ? unit->GetParent() : nullptr) + ")";
}

std::string lastNameOf(const TPlayer* player)
{
    return player && player->leader ? player->leader->lastName : std::string();
}

// Zero when there is no leader, so barnStorm then rolls a chance of 0.
double spinOf(const TPlayer* player) { return player && player->leader ? player->leader->spinStrength : 0.0; }

// The unit's own record of the issue; none when the unit lacks it.
TIssue* unitIssue(const TPoliticalUnit* unit, const TIssue* issue)
{
    if (!unit || !issue || !unit->GetIssues())
        return nullptr;
    return unit->GetIssues()->FindIssueByName(issue->key);
}

}  // namespace

// The slots are rolled first because anySuccess must be known before the failure report and the
// gaffe roll. Each slot needs both a theme issue and the unit's own record of it. A slot of power
// 3 succeeds with PercentChance(30). With no theme, no slot is rolled, so the failure message and
// the gaffe roll always follow.
void TGameXml::resolveBarnstorm(TPlayer* player, int kind, TPoliticalUnit* unit, TCrusader* crusader)
{
    if (!player || !player->leader || !unit)
        return;
    const Theme* theme = player->GetTheme();
    bool anySuccess = false;
    for (int slot = 0; theme && slot < Theme::kSlotCount; ++slot) {
        TIssue* issue = theme->GetSlotIssue(slot);
        // A slot the unit cannot be moved on is no roll at all.
        if (!issue || !unitIssue(unit, issue))
            continue;
        TPlayer* target = theme->GetSlotWho(slot);
        const int power = barnstormPower(player, issue, target, kind, unit, crusader);
        if (!PercentChance(power * 10.0))
            continue;
        anySuccess = true;
        // The namesakes sharing this unit's short name are moved before this unit itself, and that
        // step posts its own message.
        spreadBarnstormSuccess(unit, player, target, issue);
        const std::string text = applyBarnstormSlotEffect(player, target, issue, unit);
        reportBarnstormSuccess(unit, player, crusader, kind, issue, text);
    }
    // The order matters: the headline, gaffe, pie, protest and insight rolls each draw random
    // numbers, and gaffe and failure report both depend on anySuccess.
    reportBarnstormFailure(unit, player, kind, crusader, anySuccess);
    barnStorm(player, kind, crusader);
    rollBarnstormGaffe(player, kind, crusader, anySuccess);
    rollBarnstormPie(player, kind, crusader);
    rollBarnstormProtesters(player, kind, crusader);
    rollBarnstormInsight(player, kind, crusader);
}

// The base power comes from the barnstorming activity for the candidate or running mate and from
// the crusader's own power otherwise (0 for any other kind). The theme's bonus for the issue is
// added, then applyIssueEffect adjusts it against the slot's target, the player when there is
// none.
int TGameXml::barnstormPower(TPlayer* player, TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit,
                             const TCrusader* crusader) const
{
    if (!player || !player->leader || !issue || !unit)
        return 0;
    const TActivity* tmpl = kind == kBarnstormLeader       ? findLeaderActivity("Barnstorming")
                            : kind == kBarnstormViceLeader ? findViceLeaderActivity("Barnstorming")
                                                           : nullptr;
    int power = tmpl ? tmpl->TotalPower(player) : (crusader ? crusader->power : 0);
    if (player->GetTheme())
        power += player->GetTheme()->GetIssueBonus(issue->key);
    power = applyIssueEffect(issue, player, target ? target : player, unit, power, kind == kBarnstormViceLeader);

    // Campaigning again and again in one place wears thin. The candidate's count already holds
    // this barnstorm, the crusader's not yet.
    bool penalised = false;
    if (kind == kBarnstormLeader) {
        penalised = player->leader->GetUnitVisits(unit) >= barnstorming.leaderLimit;
    } else if (kind == kBarnstormViceLeader) {
        const TViceLeader* mate = player->GetViceLeader();
        penalised = mate && mate->GetUnitVisits(unit) >= barnstorming.viceLeaderLimit;
    } else if (kind == kBarnstormCrusader) {
        penalised = crusader && crusader->GetUnitValue(unit->name) > barnstorming.crusaderLimit;
    }
    // A worn place leaves at most power 1: power 7 gives 7 / 2 = 3 > 0, so 1 (a 10 percent roll);
    // power 1 gives 0 / 2 = 0, so 0.
    if (penalised)
        power = power / 2 > 0 ? 1 : 0;
    // A negative power from the issue effect becomes 0.
    return std::max(power, 0);
}

std::string TGameXml::applyBarnstormSlotEffect(TPlayer* player, TPlayer* target, TIssue* issue,
                                               TPoliticalUnit* unit)
{
    if (!target)
        target = player;
    TIssue* record = unitIssue(unit, issue);
    if (!record || !target || !target->leader)
        return std::string();
    const TLeader* focus = target->leader;
    const double direction = target == player ? 1.0 : -1.0;
    const double before = record->GetValue(focus);
    const double after = std::clamp(before + direction, -2.0, 2.0);
    record->SetValueFor(focus, after);
    if (after == before)
        return std::string();
    // The cast truncates toward zero: -0.5 * 3 = -1.5 becomes -1.
    const int points = static_cast<int>((after - before) * record->profile);
    if (direction > 0)
        return " +" + std::to_string(points) + " to momentum";
    return " " + std::to_string(points) + " to " + focus->lastName + "'s momentum";
}

// Every seat whose short name equals this unit's gets the same slot effect; the texts those calls
// return are dropped. The success message is posted even when no seat matched.
void TGameXml::spreadBarnstormSuccess(TPoliticalUnit* unit, TPlayer* player, TPlayer* target, TIssue* issue)
{
    const TPoliticalUnitDescription* description = unit ? unit->GetDescription() : nullptr;
    // Only a unit with a short name of its own has namesakes; most have none, so no scan.
    if (!description || !rootUnit || description->GetDisplayName() == description->name)
        return;
    const std::string shared = description->GetDisplayName();
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
        if (displayName(seat) == shared)
            applyBarnstormSlotEffect(player, target, issue, seat);
    }
    postMessage(player, "Successful barnstorming in " + shared + "!", true);
}

// One message per successful slot, with the momentum text from applyBarnstormSlotEffect appended,
// which may be empty.
void TGameXml::reportBarnstormSuccess(TPoliticalUnit* unit, TPlayer* player, const TCrusader* crusader, int kind,
                                      const TIssue* issue, const std::string& text)
{
    postMessage(player,
                "Successful barnstorming for " + getBarnstormerTitle(player, kind, crusader) + " on " +
                    (issue ? issue->name : std::string()) + " in " + unitWithParent(unit) + "!" + text,
                false);
}

// Posted only when no slot succeeded; a crusader is named with the "Crusader" prefix, the
// candidate and running mate by last name alone.
void TGameXml::reportBarnstormFailure(TPoliticalUnit* unit, TPlayer* player, int kind, const TCrusader* crusader,
                                      bool anySuccess)
{
    if (anySuccess)
        return;
    const std::string who = kind == kBarnstormCrusader ? "Crusader " + getBarnstormerName(player, kind, crusader)
                                                       : getBarnstormerName(player, kind, crusader);
    postMessage(player, "Barnstorming wasn't successful for " + who + " in " + unitWithParent(unit) + ".", true);
}

// A possible headline for the day. The issue comes from a random theme slot and the target from
// that slot; with no theme or no issue the target is the player, so the headline is a positive
// one.
void TGameXml::barnStorm(TPlayer* player, int kind, const TCrusader* crusader)
{
    if (!player || !player->leader)
        return;
    const Theme* theme = player->GetTheme();
    TIssue* issue = theme ? theme->GetRandomSlotIssue() : nullptr;
    TPlayer* target = issue ? theme->GetWhoForIssue(issue) : nullptr;
    if (!target)
        target = player;

    const double spin = spinOf(player);
    // The spin is always the player's candidate's; spin 3 gives 15 percent when no crusader is
    // passed and 3 percent with one. The choice goes by the crusader pointer, not by kind.
    const int chance = crusader ? static_cast<int>(spin) : static_cast<int>(spin * 5.0);
    if (!PercentChance(chance))
        return;
    // Spin below 4 keeps the story one day, otherwise two.
    const int daysLeft = spin < 4.0 ? 1 : 2;
    const int direction = target == player ? 1 : -1;

    std::string place;
    if (kind == kBarnstormLeader) {
        place = longName(rootUnit ? rootUnit->FindUnitByName(player->leader->currentUnit) : nullptr);
    } else if (kind == kBarnstormViceLeader) {
        const TViceLeader* mate = player->GetViceLeader();
        place = longName(rootUnit && mate ? rootUnit->FindUnitByName(mate->currentUnit) : nullptr);
    } else if (kind == kBarnstormCrusader) {
        place = longName(crusader ? crusader->unit : nullptr);
    } else {
        ReportInternalError("Error", "Error in GameXml::barnStorm()");
        return;
    }

    const std::string who = getBarnstormerName(player, kind, crusader);
    const std::string rival = lastNameOf(target);
    // Positive candidate days pick from five headlines, other positive days have one; attacks by
    // the candidate pick from five, other attacks flip a coin between two.
    std::vector<std::string> headlines;
    if (direction > 0 && kind == kBarnstormLeader) {
        headlines = {who + " Campaigns In " + place, who + " Meets Voters In " + place,
                     who + "'s Campaign Swings Through " + place, who + " Rollin' On In " + place,
                     who + " Mixes With Crowds In " + place};
    } else if (direction > 0) {
        const std::string noun = player->leader->party ? player->leader->party->nameNoun : std::string();
        headlines = {who + " Campaigns For " + noun + " In " + place};
    } else if (kind == kBarnstormLeader) {
        headlines = {who + " Blasts " + rival + " At Rally In " + place, who + " Hits " + rival + " On Campaign Trail",
                     who + ": " + rival + " An Extremist", who + "'s Message: " + rival + " Bad For Country",
                     who + " Mixes With Crowds In " + place + ", Slams " + rival};
    } else if (RandomInt(2) != 0) {
        headlines = {who + " Campaigns Against " + rival + " In " + place};
    } else {
        headlines = {who + " Slams " + rival + " In " + place};
    }
    // Every branch that reaches here fills at least one headline, so the index from
    // RandomInt(size) is in range.
    const std::string& headline = headlines[static_cast<size_t>(RandomInt(static_cast<int>(headlines.size())))];
    if (todaysNews)
        todaysNews->AddStory(target, issue, daysLeft, direction, headline, TNewsStory::kOrdinary);
}

// The candidate's chance is (50 - energy) * 2 + (5 - experience) * 10: energy 40 and experience 3
// give 20 + 20 = 40. The running mate's is (50 - energy) * 2 + 20: energy 50 gives 20.
void TGameXml::rollBarnstormGaffe(TPlayer* player, int kind, const TCrusader* crusader, bool anySuccess)
{
    // A barnstorm that won voters over is remembered for that, not for a slip.
    if (anySuccess || !player || !player->leader)
        return;
    const TLeader* candidate = player->leader;
    int chance = 0;
    if (kind == kBarnstormCrusader) {
        chance = kCrusaderGaffeChance;
    } else if (kind == kBarnstormViceLeader) {
        const TViceLeader* mate = player->GetViceLeader();
        chance = mate ? (50 - mate->energy) * 2 + 20 : 0;
    } else if (kind == kBarnstormLeader) {
        chance = (50 - candidate->energy) * 2 + (5 - candidate->experience) * 10;
    }
    if (!PercentChance(chance))
        return;
    TIssue* issue = getIssue(RandomInt(getIssueCount()));
    // The spin, like the tiredness text below, is always the candidate's, even for a running
    // mate's or crusader's gaffe.
    const double spin = candidate->spinStrength;
    const int daysLeft = spin > 3.0 ? 3 : 2;
    // A poor spinner cannot even keep a gaffe out of the news.
    if (spin < 3.0 && !PercentChance(spin * 20.0))
        return;
    if (todaysNews)
        todaysNews->AddStory(player, issue, daysLeft, -1,
                             getBarnstormerName(player, kind, crusader) + " Makes Gaffe On " +
                                 (issue ? issue->name : std::string()) + " Issue!",
                             TNewsStory::kOrdinary);
    // The player is told even when there is no news object to carry the story.
    postMessage(player,
                std::string("You made a gaffe while barnstorming") +
                    (candidate->energy < 50 ? " - you are probably too tired." : "."),
                true);
}

// Rolled after every barnstorm, successful or not, with no check of the player.
void TGameXml::rollBarnstormPie(TPlayer* player, int kind, const TCrusader* crusader)
{
    if (!PercentChance(kPiePercent))
        return;
    if (todaysNews)
        todaysNews->AddStory(player, nullptr, 1, 0, getBarnstormerName(player, kind, crusader) + " Hit With Pie!",
                             TNewsStory::kOrdinary);
}

void TGameXml::rollBarnstormProtesters(TPlayer* player, int kind, const TCrusader* crusader)
{
    // The issue is drawn before the roll, so every barnstorm takes this draw from RandomInt
    // whether or not protesters come.
    TIssue* issue = getIssue(RandomInt(getIssueCount()));
    if (!PercentChance(kProtestersPercent))
        return;
    if (todaysNews)
        todaysNews->AddStory(player, issue, 1, -1,
                             "Noisy Protesters at " + getBarnstormerName(player, kind, crusader) + " Event",
                             TNewsStory::kOrdinary);
}

// The chance is rolled before the kind is checked, so a running mate's or crusader's barnstorm
// also takes a draw here.
void TGameXml::rollBarnstormInsight(TPlayer* player, int kind, const TCrusader*)
{
    if (!PercentChance(kInsightPercent) || kind != kBarnstormLeader || !player || !player->leader)
        return;
    TIssue* issue = getIssue(RandomInt(getIssueCount()));
    // The insight belongs to the unit the candidate currently stands in, found by name, not to the
    // unit passed to resolveBarnstorm.
    TPoliticalUnit* unit = rootUnit ? rootUnit->FindUnitByName(player->leader->currentUnit) : nullptr;
    // An insight belongs to a unit; one without a unit could not be saved and read back.
    if (!issue || !unit || !player->GetResearch())
        return;
    // A complete insight with no target and a unit is the kind FindFocusInsight looks for, so the
    // advertising screen can take it for a campaign focused on that unit.
    player->GetResearch()->AddCompleted(issue, nullptr, TBreakthrough::kInsight, unit);
    postMessage(player, "You gained an Insight into the " + issue->name + " issue while barnstorming!", true);
}

// An unknown kind gets an empty name.
std::string TGameXml::getBarnstormerName(const TPlayer* player, int kind, const TCrusader* crusader) const
{
    if (kind == kBarnstormCrusader)
        return crusader ? crusader->name : std::string();
    // The running mate's name field holds the id of the candidate it was made from: the news
    // calls it by its last name, as it calls the candidate.
    if (kind == kBarnstormViceLeader)
        return player && player->GetViceLeader() ? player->GetViceLeader()->lastName : std::string();
    if (kind == kBarnstormLeader)
        return lastNameOf(player);
    return std::string();
}

// A crusader is shown as "Crusader Name (party abbreviation)"; the candidate and running mate by
// their plain name.
std::string TGameXml::getBarnstormerTitle(const TPlayer* player, int kind, const TCrusader* crusader) const
{
    if (kind != kBarnstormCrusader)
        return getBarnstormerName(player, kind, crusader);
    const TParty* party = player && player->leader ? player->leader->party : nullptr;
    return "Crusader " + getBarnstormerName(player, kind, crusader) + " (" +
           (party ? party->abbreviation : std::string()) + ")";
}

int TGameXml::getThemeSlotColor(const TIssue* issue) const
{
    // The nation's own copy carries the issue's national profile; the game's list does not.
    const TIssue* national = issue ? findRootUnitIssue(issue->key) : nullptr;
    // The profile is cast to int for the colour; 0 when the issue is missing or the nation has no
    // copy of it.
    return GetPlayerColor(national ? static_cast<int>(national->profile) : 0);
}
