/*
 * Handles one day's activity record and the schedule that holds them. Templates are loaded with
 * their links kept as names, and ResolveLinks turns those names into the issue, player and unit.
 * CopyFrom carries a template's values into a new activity, PrepareActivity fills in what the
 * person brings, and PlaceActivity or PlaceInSchedule gives the activity its day. TotalPower and
 * ChanceOfNews add up the stored inputs. Save and Load write and read the fields in the same fixed
 * order, and ActivitySchedule saves its count and then each activity's record.
 */
#include "data/campaign/Activity.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/campaign/CampaignLinks.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/SavedRanges.h"
#include "data/campaign/Theme.h"
#include "util/LineRecord.h"

namespace {
constexpr const char* kTypeNames[] = {"barn_storming", "fundraiser",       "issue_knowledge",
                                      "policy_speech", "debate_prep",      "develop_campaign",
                                      "convention",    "rest"};
}

// The match ignores case. For example, "Fundraiser" becomes "fundraiser" and gives 1, while a name
// outside the table, such as "rally", gives kCustom (8).
int TActivity::TypeFromName(const std::string& typeName)
{
    std::string lower = typeName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i)
        if (lower == kTypeNames[i])
            return i;
    return kCustom;
}

void TActivity::SetType(int newType)
{
    type = newType;
    // Both flags are true for every type except kConvention, where both are false.
    reserved = editable = newType != kConvention;
}

void TActivity::CopyFrom(const TActivity& source)
{
    // Copying onto itself is skipped. The picture path and the savedIssueId, savedLeaderName and
    // savedUnitName strings are not copied, so the copy keeps its own.
    if (&source == this)
        return;
    icon = source.icon;
    type = source.type;
    name = source.name;
    energyPoints = source.energyPoints;
    commandPoints = source.commandPoints;
    cost = source.cost;
    basePower = source.basePower;
    attackPowerBonus = source.attackPowerBonus;
    themeBonus = source.themeBonus;
    insightBonus = source.insightBonus;
    extraPower = source.extraPower;
    organisationInput = source.organisationInput;
    issueEffect = source.issueEffect;
    commandStrengthInput = source.commandStrengthInput;
    howWellKnownInput = source.howWellKnownInput;
    charismaInput = source.charismaInput;
    chanceOfNationalNews = source.chanceOfNationalNews;
    chanceOfBackfire = source.chanceOfBackfire;
    issue = source.issue;
    aimedAt = source.aimedAt;
    issueChosen = source.issueChosen;
    unit = source.unit;
    hasIssueFocus = source.hasIssueFocus;
    date = source.date;
    reserved = source.reserved;
    editable = source.editable;
    requiresLocation = source.requiresLocation;
    newsFlag = source.newsFlag;
}

int TActivity::TotalPower(const TPlayer* player) const
{
    // The attack bonus is added whenever the aimed-at player is not the given one. For example,
    // with base 5, theme 2, command input 3 and every other input 0, the total is 10, and an
    // attack bonus of 4 raises it to 14.
    int total = basePower + themeBonus + insightBonus + extraPower + organisationInput + issueEffect +
                commandStrengthInput + charismaInput;
    if (aimedAt != player)
        total += attackPowerBonus;
    return total;
}

int TActivity::ChanceOfNews() const
{
    // Three is the neutral point for how well known and command strength, and each point away from
    // it moves the chance by 5. For example, how well known 5, national chance 10 and command 4
    // give 10 + 10 + 5 = 25. The news flag raises that to 75, and the clamp keeps any sum within
    // 0..100.
    int chance = (howWellKnownInput - 3) * 5 + chanceOfNationalNews + (commandStrengthInput - 3) * 5;
    if (newsFlag)
        chance += 50;
    return std::clamp(chance, 0, 100);
}

void TActivity::Save(LineSink lines) const
{
    // The field order here must match Load exactly. Links are written as names (key, leader name,
    // unit name), not as pointers.
    LineWriter out(lines);
    out.Int(type);
    out.Text(name);
    WritePictureLines(out, icon);
    out.Int(energyPoints);
    out.Int(commandPoints);
    out.Decimal(cost);
    // The order of these twelve values is the order of the inputs table in Load.
    for (int value : {basePower, attackPowerBonus, themeBonus, insightBonus, extraPower, organisationInput,
                      issueEffect, commandStrengthInput, howWellKnownInput, charismaInput, chanceOfNationalNews,
                      chanceOfBackfire})
        out.Int(value);
    out.Link(IssueKeyOf(issue));
    out.Link(LeaderNameOf(aimedAt));
    out.Int(issueChosen);
    out.Link(UnitNameOf(unit));
    out.Flag(hasIssueFocus);
    out.Day(date);
    out.Flag(reserved);
    out.Flag(editable);
    out.Flag(requiresLocation);
    out.Flag(newsFlag);
}

int TActivity::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    type = in.Int();
    name = in.Text();
    icon = ReadPictureLines(in);
    // Each value is read against its range. The range comes from the scenario file named in the
    // call or from a saved range constant.
    energyPoints = in.Int(ScenarioRange("activities.xml", "energy_points"));
    commandPoints = in.Int(ScenarioRange("activities.xml", "command_points"));
    // The template's cost times the money coefficient.
    cost = in.Decimal(saved::kMoney);
    // The template's powers and chances (a base power of -1 marks an activity made without one),
    // and what the candidate brings to it: theme and insight bonuses, the organisation counter,
    // how the issue fits the place with the candidate's permanent bonuses, command strength, how
    // well known and charisma. Each is summed into a power or a chance of news.
    const FigureRange& power = saved::kPowerInPlay;
    // This table pairs each field with its range in the save order, so one loop reads all twelve
    // values. If an entry is reordered here, it must also be reordered in the Save loop.
    const struct {
        int* field;
        const FigureRange& range;
    } inputs[] = {
        {&basePower, ScenarioRange("activities.xml", "base_power")},
        {&attackPowerBonus, ScenarioRange("activities.xml", "attack_power_bonus")},
        {&themeBonus, power},
        {&insightBonus, power},
        {&extraPower, power},
        {&organisationInput, saved::kOrganisation},
        {&issueEffect, power},
        {&commandStrengthInput, ScenarioRange("parties.xml", "command_strength")},
        {&howWellKnownInput, saved::kAttribute},
        {&charismaInput, power},
        {&chanceOfNationalNews, ScenarioRange("activities.xml", "chance_national_news")},
        {&chanceOfBackfire, ScenarioRange("activities.xml", "chance_backfire")},
    };
    for (const auto& input : inputs)
        *input.field = in.Int(input.range);
    // The links are read only as names and the pointers are cleared below. Until ResolveLinks
    // runs, issue, aimedAt and unit stay null.
    savedIssueId = in.Text();
    savedLeaderName = in.Text();
    issueChosen = in.Int();
    savedUnitName = in.Text();
    hasIssueFocus = in.Flag();
    date = in.Int(saved::kDay);
    reserved = in.Flag();
    editable = in.Flag();
    requiresLocation = in.Flag();
    newsFlag = in.Flag();
    issue = nullptr;
    aimedAt = nullptr;
    unit = nullptr;
    return in.Position();
}

void TActivity::ResolveLinks(const TGameServices* game, TPoliticalUnit* root)
{
    // These calls can run again at any time, because they read only the saved names and overwrite
    // all three pointers.
    issue = FindIssueLink(game, savedIssueId);
    aimedAt = FindPlayerLink(game, savedLeaderName);
    unit = FindUnitLink(root, savedUnitName);
}

void PrepareActivity(TActivity& activity, const ActivityPreparation& inputs)
{
    activity.organisationInput = inputs.organisation;
    activity.howWellKnownInput = inputs.howWellKnown;
    // The command strength is truncated toward zero, so 3.7 becomes 3 and -0.5 becomes 0.
    activity.commandStrengthInput = static_cast<int>(std::trunc(inputs.commandStrength));
    if (activity.type == TActivity::kBarnstorming)
        activity.charismaInput = inputs.charisma - 3;
    // Without an issue, the theme, insight and issue-effect inputs keep whatever values they
    // already had.
    if (!activity.issue)
        return;
    const std::string& key = activity.issue->key;
    // The theme bonus is 0 when there is no theme or when the issue is not in the theme. The
    // insight bonus is a flat 5 when the speeches box has insight.
    activity.themeBonus = inputs.theme && inputs.theme->IsIssueInTheme(key) ? inputs.theme->GetIssueBonus(key) : 0;
    activity.insightBonus = inputs.speeches && inputs.speeches->insight ? 5 : 0;
    // Barnstorming never gets an issue effect, and none is computed without a game.
    if (activity.type != TActivity::kBarnstorming && inputs.game)
        activity.issueEffect = inputs.game->getIssueEffect(inputs.player, activity.aimedAt, activity.unit,
                                                           activity.issue, inputs.runningMate);
}

int PlaceInSchedule(std::vector<std::unique_ptr<TActivity>>& schedule, std::unique_ptr<TActivity> activity,
                    TDateTime today)
{
    // The loop looks for the first gap in the run of consecutive days. For example, with today D
    // and activities dated D, D+1 and D+3, positions 0 and 1 are filled, and position 2 (D+3 >
    // D+2) is the first gap, so the new activity goes there dated D+2. A schedule without a gap,
    // or an empty one, places it at the end.
    const int count = static_cast<int>(schedule.size());
    int position = count;
    for (int i = 0; i < count; ++i)
        if (schedule[static_cast<size_t>(i)]->date > today + i) {
            position = i;
            break;
        }
    activity->date = today + position;
    schedule.insert(schedule.begin() + position, std::move(activity));
    return position;
}

TActivity* ActivitySchedule::GetActivity(int i) const
{
    return i >= 0 && i < getActivityCount() ? activities[static_cast<size_t>(i)].get() : nullptr;
}

int ActivitySchedule::InsertActivity(int i, std::unique_ptr<TActivity> activity)
{
    // An index equal to the count, a negative index or any index past the end appends the activity
    // instead.
    if (i >= 0 && i < getActivityCount()) {
        activities.insert(activities.begin() + i, std::move(activity));
        return i;
    }
    return AddActivity(std::move(activity));
}

int ActivitySchedule::AddActivity(std::unique_ptr<TActivity> activity)
{
    activities.push_back(std::move(activity));
    return getActivityCount() - 1;
}

void ActivitySchedule::SwapActivities(int i, int j)
{
    if (GetActivity(i) && GetActivity(j))
        std::swap(activities[static_cast<size_t>(i)], activities[static_cast<size_t>(j)]);
}

void ActivitySchedule::DeleteActivity(int i)
{
    if (GetActivity(i))
        activities.erase(activities.begin() + i);
}

int ActivitySchedule::PlaceActivity(std::unique_ptr<TActivity> activity, TDateTime today)
{
    return PlaceInSchedule(activities, std::move(activity), today);
}

void ActivitySchedule::RemoveAimedAt(const TPlayer* removed, const std::string& removedLastName, StringList& lines)
{
    // The index advances only when an activity is kept, because erase shifts the next activity
    // into place i.
    for (size_t i = 0; i < activities.size();) {
        // A null player removes nothing. Without this check, activities aimed at nobody would
        // match it.
        if (removed && activities[i]->aimedAt == removed) {
            lines.push_back(activities[i]->name + " could not be completed because " + removedLastName +
                            " has been removed from the race.");
            activities.erase(activities.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void ActivitySchedule::ResolveLinks(const TGameServices* game, TPoliticalUnit* root)
{
    for (auto& activity : activities)
        activity->ResolveLinks(game, root);
}

void ActivitySchedule::Save(LineSink lines) const
{
    LineWriter(lines).Int(getActivityCount());
    for (const auto& activity : activities)
        activity->Save(lines);
}

int ActivitySchedule::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    // The activities are read into a local vector, and the schedule is replaced only after every
    // record has been read.
    const int count = in.Count(25);
    int next = in.Position();
    std::vector<std::unique_ptr<TActivity>> loaded;
    for (int i = 0; i < count; ++i) {
        auto activity = std::make_unique<TActivity>();
        next = activity->Load(lines, next);
        loaded.push_back(std::move(activity));
    }
    activities = std::move(loaded);
    return next;
}
