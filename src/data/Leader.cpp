/*
 * Keeps a candidate's record: attribute words and levels, daily progress on skills, tables tied to
 * units, issues and rivals, a platform of owned issue copies, queued quick actions, the activity
 * schedule, crusader records and running mates. Most actions report back through the owner:
 * spending is booked with it, a cancelled policy speech is offered again in its box, and messages
 * about a removed rival go to its turn messages. Save and Load walk the same fields in the same
 * order, starting with the schedule, so a field added to one must be added to the other at the
 * same place. The unit tables are written and read apart from this record, by SaveUnitTables and
 * LoadUnitTables.
 */
#include "data/Leader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/campaign/Activity.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Parties.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/SavedRanges.h"
#include "data/ViceLeader.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {

// Takes its argument by value and upper-cases each byte. The cast to unsigned char keeps
// std::toupper defined for bytes above 127.
std::string upperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// 10 or 20 at even odds.
int progressStep() { return PercentChance(50) ? 10 : 20; }

// The lines one queued action takes in the saved record (five flags and three texts, as Save
// writes them), given to Count with the saved count.
constexpr int kQueuedLines = 8;
// The lines one crusader record takes: a name and four numbers.
constexpr int kCrusaderLines = 5;

}  // namespace

// Only the schedule is made. The visit and issue-bonus tables stay empty.
TLeader::TLeader() : schedule(std::make_unique<ActivitySchedule>()) {}

// Gives one zero visit entry to each fundamental unit of root, and one zero bonus to each issue,
// in the order given. The tables' indexes therefore follow root's unit order and the issue list. A
// null root leaves the visits empty.
TLeader::TLeader(TPoliticalUnit* root, const std::vector<TIssue*>& issues, int /*index*/)
    : issueFamiliarityProgress(50), debatingSkillProgress(50), reservedCells(4), mayFundraise(true), energy(100),
      reservedFlag2(true), schedule(std::make_unique<ActivitySchedule>())
{
    if (root)
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            unitVisits.Add(0, root->GetFundamentalUnit(i));
    for (TIssue* issue : issues)
        issueBonuses.Add(0, issue);
}

// relations belongs to this record and may be null; delete does nothing on null.
TLeader::~TLeader() { delete relations; }

// Matches the seven level words in any case and returns 1..7. Any other word gives 4, the code of
// "MEDIUM". Example: "Very High" becomes "VERY HIGH", found at i = 5, so 6 is returned.
int TLeader::LevelFromName(const std::string& text)
{
    static const char* const kLevels[] = {"EXTREMELY LOW", "VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH",
                                          "EXTREMELY HIGH"};
    const std::string upper = upperCased(text);
    for (int i = 0; i < 7; ++i)
        if (upper == kLevels[i])
            return i + 1;
    return 4;
}

// The returned 0..3 are the cases of GetAttributeStrength's switch. -1 falls to its default case.
int TLeader::AttributeFromName(const std::string& text)
{
    const std::string upper = upperCased(text);
    if (upper == "LEADERSHIP")
        return 0;
    if (upper == "INTEGRITY")
        return 1;
    if (upper == "EXPERIENCE")
        return 2;
    if (upper == "ISSUE FAMILIARITY" || upper == "ISSUE_FAMILIARITY")
        return 3;
    return -1;
}

// An index outside 0..3 is reported as an internal error and answered with 4.
int TLeader::GetAttributeStrength(int index) const
{
    switch (index) {
    case 0:
        return leadership;
    case 1:
        return integrity;
    case 2:
        return experience;
    case 3:
        return issueFamiliarity;
    default:
        ReportInternalError("Error", "Error in Leader::GetAttributeStrength");
        return 4;
    }
}

// An unknown name reaches GetAttributeStrength as -1, so it is reported and answered with 4.
int TLeader::GetAttributeStrengthByName(const std::string& attributeName) const
{
    return GetAttributeStrength(AttributeFromName(attributeName));
}

// Adds 10 or 20 and marks the day as studied. Only at familiarity 5 or more is the progress
// capped, at 101. Example: familiarity 5, progress 90, step 20 gives 110, which is set to 101, and
// the text ends with the maximum notice. Below 5 the sum is left as it is, even past 100.
std::string TLeader::AddIssueFamiliarityProgress()
{
    const int step = progressStep();
    issueFamiliarityProgress += step;
    studiedIssuesToday = true;
    const bool atMaximum = issueFamiliarity >= 5 && issueFamiliarityProgress >= 100;
    if (atMaximum)
        issueFamiliarityProgress = 101;
    std::string text = "Issue Familiarity progress increased by " + std::to_string(step) + " to " +
                       std::to_string(issueFamiliarityProgress) + "/100.";
    if (atMaximum)
        text += " Issue Familiarity is now at the maximum.";
    return text;
}

// Adds 10 or 20 to the counter it is given and returns the message. The caller sets any flag of
// its own first.
std::string RaiseDebatingSkillProgress(int& progress)
{
    const int step = progressStep();
    progress += step;
    return "Debating Skill progress increased by " + std::to_string(step) + " to " + std::to_string(progress) +
           "/100.";
}

std::string TLeader::AddDebatingSkillProgress()
{
    practisedDebatingToday = true;
    return RaiseDebatingSkillProgress(debatingSkillProgress);
}

// Below 100 the points simply add up. At 100 or more the level rises by one and progress restarts
// at 0, dropping the excess. Example: 90 + 15 = 105 moves level 3 to 4, with progress 0. At level
// 5 progress is held at 100 and an empty text is returned.
std::string TLeader::AddHowWellKnownProgress(int points)
{
    howWellKnownProgress += points;
    if (howWellKnownProgress < 100)
        return "How Well Known Progress Points increased " + std::to_string(points) + " points to " +
               std::to_string(howWellKnownProgress) + "!";
    if (howWellKnown < 5) {
        ++howWellKnown;
        howWellKnownProgress = 0;
        return "How Well Known increased to " + std::to_string(howWellKnown) + "!";
    }
    howWellKnownProgress = 100;
    return "";
}

// Both the balance and the running net change move by the amount. Only spending (a negative
// amount) is booked as an expense, written as a file decimal, and only when there is an owner.
void TLeader::AddFunds(double amount, const std::string& category)
{
    funds += amount;
    netChange += amount;
    if (amount < 0 && owner)
        owner->BookExpense(FormatDecimalForFile(amount), category);
}

// ---- Tables ----

int TLeader::GetUnitVisits(const TPoliticalUnit* unit) const
{
    // A null or unknown unit gives -1, which callers can tell apart from zero visits.
    const int i = unit ? unitVisits.IndexOfTag(unit) : -1;
    return i >= 0 ? unitVisits.GetValue(i) : -1;
}

void TLeader::AddUnitVisits(const TPoliticalUnit* unit, int n)
{
    // A unit without an entry is ignored and no entry is added.
    const int i = unit ? unitVisits.IndexOfTag(unit) : -1;
    if (i >= 0)
        unitVisits.SetValue(i, unitVisits.GetValue(i) + n);
}

void TLeader::SetAllUnitVisits(int n)
{
    for (int i = 0; i < unitVisits.Count(); ++i)
        unitVisits.SetValue(i, n);
}

int TLeader::GetIssueBonus(const std::string& issueId) const
{
    // A linear scan that compares issue keys exactly. The first match's bonus is returned, and 0
    // when none matches.
    for (int i = 0; i < issueBonuses.Count(); ++i) {
        const auto* issue = static_cast<const TIssue*>(issueBonuses.GetTag(i));
        if (issue && issue->key == issueId)
            return issueBonuses.GetValue(i);
    }
    return 0;
}

void TLeader::AddIssueBonus(const std::string& issueId, int delta)
{
    // Unlike GetIssueBonus, every entry whose issue key matches is raised, not just the first.
    for (int i = 0; i < issueBonuses.Count(); ++i) {
        const auto* issue = static_cast<const TIssue*>(issueBonuses.GetTag(i));
        if (issue && issue->key == issueId)
            issueBonuses.SetValue(i, issueBonuses.GetValue(i) + delta);
    }
}

// Returns the index Add gives the new entry. The unit may be null.
int TLeader::AddPercentageBonus(int value, TPoliticalUnit* unit) { return percentageBonuses.Add(value, unit); }

std::pair<TPoliticalUnit*, int> TLeader::GetPercentageBonusAt(int i) const
{
    return {static_cast<TPoliticalUnit*>(percentageBonuses.GetTag(i)), percentageBonuses.GetValue(i)};
}

int TLeader::SetAffinity(TLeader* rival, double value)
{
    // The table is sorted first when it is not. An existing entry for the rival is overwritten in
    // place; otherwise one is added. Either way its index is returned.
    if (!affinities.IsSorted())
        affinities.Sort(0);
    const int index = affinities.IndexOfTag(rival);
    if (index >= 0) {
        affinities.SetValue(index, value);
        return index;
    }
    return affinities.Add(value, rival);
}

double TLeader::GetAffinity(const TLeader* rival) const
{
    const int index = affinities.IndexOfTag(rival);
    return index >= 0 ? affinities.GetValue(index) : 0.0;
}

int TLeader::GetAffinityCount() const { return affinities.Count(); }

// Bounds are checked here, so an index out of range gives 0.0.
double TLeader::GetAffinityAt(int i) const
{
    if (i < 0 || i >= affinities.Count())
        return 0.0;
    return affinities.GetValue(i);
}

TLeader* TLeader::GetAffinityKeyAt(int i) const { return static_cast<TLeader*>(affinities.GetTag(i)); }

// ---- Platform ----

int TLeader::AddIssuePosition(TIssue* issue)
{
    // The platform takes ownership of the issue copy. The return value is the new entry's index.
    platform.emplace_back(issue);
    return static_cast<int>(platform.size()) - 1;
}

TIssue* TLeader::GetIssuePosition(int i) const
{
    if (i < 0 || i >= getPlatformCount())
        return nullptr;
    return platform[static_cast<size_t>(i)].get();
}

TIssue* TLeader::FindIssuePosition(const std::string& key) const
{
    for (const auto& entry : platform)
        if (entry->key == key)
            return entry.get();
    return nullptr;
}

// The mean of the position codes. An empty platform gives 4.0, the middle of 1..7. Example:
// positions 2, 4 and 7 give 13 / 3 ≈ 4.33.
double TLeader::AveragePosition() const
{
    if (platform.empty())
        return 4.0;
    double sum = 0.0;
    for (const auto& entry : platform)
        sum += entry->position;
    return sum / static_cast<double>(platform.size());
}

// ---- Quick actions ----

ActivityStruct* TLeader::AddQueuedActivity()
{
    queued.push_back(std::make_unique<ActivityStruct>());
    return queued.back().get();
}

const ActivityStruct* TLeader::GetQueuedActivity(int i) const
{
    if (i < 0 || i >= GetQueuedCount())
        return nullptr;
    return queued[static_cast<size_t>(i)].get();
}

// The member pointer picks which flag to test, and each record whose flag is set counts once.
int TLeader::countQueued(bool ActivityStruct::*kind) const
{
    return static_cast<int>(
        std::count_if(queued.begin(), queued.end(), [kind](const auto& record) { return (*record).*kind; }));
}

// Walks back from the end and erases only the latest record with the flag set. When none has it,
// nothing changes.
void TLeader::cancelLastQueued(bool ActivityStruct::*kind)
{
    for (auto it = queued.end(); it != queued.begin();) {
        --it;
        if ((**it).*kind) {
            queued.erase(it);
            return;
        }
    }
}

const ActivityStruct* TLeader::lastQueued(bool ActivityStruct::*kind) const
{
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
        if ((**it).*kind)
            return it->get();
    return nullptr;
}

int TLeader::CountIssueKnowledge() const { return countQueued(&ActivityStruct::issueKnowledge); }
int TLeader::CountDebatePrep() const { return countQueued(&ActivityStruct::debatePreparation); }
int TLeader::CountPolicySpeeches() const { return countQueued(&ActivityStruct::policySpeech); }
int TLeader::CountBarnstorms() const { return countQueued(&ActivityStruct::barnstorm); }
int TLeader::CountFundraisers() const { return countQueued(&ActivityStruct::fundraiser); }
void TLeader::CancelLastIssueKnowledge() { cancelLastQueued(&ActivityStruct::issueKnowledge); }
void TLeader::CancelLastDebatePrep() { cancelLastQueued(&ActivityStruct::debatePreparation); }
void TLeader::CancelLastBarnstorm() { cancelLastQueued(&ActivityStruct::barnstorm); }
void TLeader::CancelLastFundraiser() { cancelLastQueued(&ActivityStruct::fundraiser); }

// The issue key is copied before the cancel because the erase destroys the record the pointer
// names. Then the speech on that issue is offered again in the owner's box.
void TLeader::CancelLastPolicySpeech()
{
    const ActivityStruct* speech = lastQueued(&ActivityStruct::policySpeech);
    if (!speech)
        return;
    const std::string issueKey = speech->issue;
    cancelLastQueued(&ActivityStruct::policySpeech);
    if (owner && owner->GetPolicySpeeches())
        owner->GetPolicySpeeches()->SetAvailableById(issueKey, true);
}

int TLeader::getActivityCount() const { return schedule->getActivityCount(); }
TActivity* TLeader::GetActivity(int i) const { return schedule->GetActivity(i); }
int TLeader::InsertActivity(int i, std::unique_ptr<TActivity> activity)
{
    return schedule->InsertActivity(i, std::move(activity));
}
int TLeader::AddActivity(std::unique_ptr<TActivity> activity) { return schedule->AddActivity(std::move(activity)); }
void TLeader::SwapActivities(int i, int j) { schedule->SwapActivities(i, j); }
void TLeader::DeleteActivity(int i) { schedule->DeleteActivity(i); }

// Builds "noun/issue". The focus candidate is looked up by name. When it, or its party, is missing
// the noun is empty and the text starts with "/". An issue the game does not know shows the stored
// key.
std::string TLeader::LastPolicySpeechText() const
{
    const ActivityStruct* speech = lastQueued(&ActivityStruct::policySpeech);
    TGameServices* game = owner ? owner->game : nullptr;
    if (!speech || !game)
        return "";
    std::string noun;
    if (TParties* parties = game->getParties())
        if (const TLeader* focus = parties->FindLeaderByName(speech->focus))
            if (focus->party)
                noun = focus->party->nameNoun;
    const TIssue* issue = game->findIssueByName(speech->issue);
    return noun + "/" + (issue ? issue->name : speech->issue);
}

// Prefers the description's display name and falls back to the unit's name. The text is empty when
// there is no game, root, unit or queued barnstorm.
std::string TLeader::LastBarnstormUnitName() const
{
    const ActivityStruct* barnstorm = lastQueued(&ActivityStruct::barnstorm);
    TGameServices* game = owner ? owner->game : nullptr;
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    if (!barnstorm || !root)
        return "";
    const TPoliticalUnit* unit = root->FindUnitByName(barnstorm->unit);
    if (!unit)
        return "";
    return unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
}

// ---- Other records ----

int TLeader::AddCrusaderRecord(const std::string& crusaderName, int politicalPointsCost, int turnsToMake,
                               int lastForDays, int basePower)
{
    // The brace list follows CrusaderStruct's member order. Save writes basePower before
    // lastForDays, and Load reads them in that same order.
    crusaderPool.push_back({crusaderName, politicalPointsCost, turnsToMake, lastForDays, basePower});
    return getCrusaderCount() - 1;
}

// An index out of range, like a name FindCrusaderRecord does not find, yields a default-made
// record.
CrusaderStruct TLeader::GetCrusaderRecord(int i) const
{
    if (i < 0 || i >= getCrusaderCount())
        return {};
    return crusaderPool[static_cast<size_t>(i)];
}

CrusaderStruct TLeader::FindCrusaderRecord(const std::string& crusaderName) const
{
    for (const CrusaderStruct& record : crusaderPool)
        if (record.name == crusaderName)
            return record;
    return {};
}

TPoliticalUnit* TLeader::GetPrimaryWin(int i) const
{
    if (i < 0 || i >= getWinsCount())
        return nullptr;
    return primaryWins[static_cast<size_t>(i)];
}

// The list is made on the first call, even when the id is then refused. Save writes a made list as
// a count rather than the null marker. An empty or repeated id returns -1.
int TLeader::AddAvailableViceLeader(const std::string& id)
{
    if (!availableViceLeaders)
        availableViceLeaders.emplace();
    if (id.empty() || std::find(availableViceLeaders->begin(), availableViceLeaders->end(), id) !=
                          availableViceLeaders->end())
        return -1;
    availableViceLeaders->push_back(id);
    return static_cast<int>(availableViceLeaders->size()) - 1;
}

int TLeader::GetAvailableViceLeaderCount() const
{
    return availableViceLeaders ? static_cast<int>(availableViceLeaders->size()) : 0;
}

std::string TLeader::GetAvailableViceLeader(int i) const
{
    if (i < 0 || i >= GetAvailableViceLeaderCount())
        return "";
    return (*availableViceLeaders)[static_cast<size_t>(i)];
}

// The mate shares the party and copies the candidate's attributes and positions. Each strength is
// cut toward zero, so 3.7 becomes 3 and -1.5 becomes -1.
std::unique_ptr<TViceLeader> TLeader::MakeViceLeader() const
{
    auto mate = std::make_unique<TViceLeader>(nullptr);
    mate->party = party;
    mate->name = name;
    mate->firstName = firstName;
    mate->lastName = lastName;
    mate->leadership = leadership;
    mate->integrity = integrity;
    mate->experience = experience;
    mate->issueFamiliarity = issueFamiliarity;
    mate->charisma = charisma;
    mate->stamina = stamina;
    mate->debating = debating;
    mate->howWellKnown = howWellKnown;
    mate->currentUnit = currentUnit;
    mate->homeUnit = homeUnit;
    mate->debatingSkillProgress = debatingSkillProgress;
    mate->energy = energy;
    mate->madeFromCandidate = 1;
    mate->pipCost = 1;
    mate->commandStrength = static_cast<int>(std::trunc(commandStrength));
    mate->strategicStrength = static_cast<int>(std::trunc(strategicStrength));
    mate->adsStrength = static_cast<int>(std::trunc(adsStrength));
    mate->spinStrength = static_cast<int>(std::trunc(spinStrength));
    mate->fundraisingStrength = static_cast<int>(std::trunc(fundraisingStrength));
    mate->researchStrength = static_cast<int>(std::trunc(researchStrength));
    return mate;
}

// Drops scheduled activities aimed at the removed player, naming them by its candidate's last
// name. Their messages go to the owner's turn messages, or into a local list that is discarded
// when there is no owner. Then the player leaves the relations and its candidate leaves the
// affinities.
void TLeader::OnCandidateRemoved(const TPlayer* removed)
{
    if (!removed)
        return;
    StringList dropped;
    schedule->RemoveAimedAt(removed, removed->leader ? removed->leader->lastName : std::string(),
                            owner ? owner->turnMessages : dropped);
    if (relations)
        relations->RemovePlayer(removed);
    if (removed->leader) {
        const int i = affinities.IndexOfTag(removed->leader.get());
        if (i >= 0)
            affinities.Delete(i);
    }
}

// ---- Saved record ----

void TLeader::Save(LineSink lines) const
{
    // The schedule comes first, and Load reads it first to find where this record begins.
    schedule->Save(lines);
    LineWriter out(lines);
    out.Int(GetQueuedCount());
    for (const auto& record : queued) {
        out.Flag(record->issueKnowledge);
        out.Flag(record->debatePreparation);
        out.Flag(record->policySpeech);
        out.Text(record->issue);
        out.Text(record->focus);
        out.Flag(record->barnstorm);
        out.Flag(record->fundraiser);
        out.Text(record->unit);
    }
    // These eleven numbers are in the order of Load's attributes table.
    for (int value : {charisma, stamina, leadership, integrity, experience, issueFamiliarity, debating,
                      debatingBonusAlt, dailyStamina, issueFamiliarityProgress, debatingSkillProgress})
        out.Int(value);
    reservedCells.Save(lines);
    out.Text(committeeName);
    out.Text(committeeAbbrev);
    for (double strength : {strategicStrength, commandStrength, adsStrength, spinStrength, fundraisingStrength,
                            researchStrength, pollingStrength, groundStrength, corruption})
        out.Decimal(strength);
    out.Flag(nominee);
    out.Flag(nominationHandled);
    out.Int(getCrusaderCount());
    for (const CrusaderStruct& record : crusaderPool) {
        out.Text(record.name);
        out.Int(record.politicalPointsCost);
        out.Int(record.turnsToMake);
        out.Int(record.basePower);
        out.Int(record.lastForDays);
    }
    out.Int(reservedA);
    out.Decimal(funds);
    out.Decimal(startingFunds);
    out.Decimal(netChange);
    out.Flag(mayFundraise);
    out.Text(largePicture);
    out.Text(smallPicture);
    out.Int(howWellKnown);
    out.Int(howWellKnownProgress);
    out.Text(currentUnit);
    out.Text(homeUnit);
    out.Flag(reservedFlag);
    // An absent list is written as the null marker. A made one, even an empty one, is written as a
    // count followed by the ids.
    if (availableViceLeaders) {
        out.Int(GetAvailableViceLeaderCount());
        for (const std::string& id : *availableViceLeaders)
            out.Text(id);
    } else {
        out.Text(kNullLink);
    }
    out.Text(reservedText);
    out.Text(name);
    out.Int(playerType);
    out.Text(firstName);
    out.Text(lastName);
    out.Text(title);
    out.Int(reservedB);
    out.Int(genderFlag);
    out.Int(energy);
    out.Flag(reservedFlag2);
    out.Int(reservedC);
}

// The schedule is read into a new object and swapped in only once the whole record has been read.
// The game argument is not used.
int TLeader::Load(LineSpan lines, int index, TParty* owningParty, TGameServices* /*game*/)
{
    party = owningParty;
    auto loadedSchedule = std::make_unique<ActivitySchedule>();
    LineReader in(lines, loadedSchedule->Load(lines, index));
    const int queuedCount = in.Count(kQueuedLines);
    queued.clear();
    for (int i = 0; i < queuedCount; ++i) {
        ActivityStruct* record = AddQueuedActivity();
        record->issueKnowledge = in.Flag();
        record->debatePreparation = in.Flag();
        record->policySpeech = in.Flag();
        record->issue = in.Text();
        record->focus = in.Text();
        record->barnstorm = in.Flag();
        record->fundraiser = in.Flag();
        record->unit = in.Text();
    }
    // Each field with the range its saved value is read against, in the order Save writes them.
    const struct {
        int* field;
        const FigureRange& range;
    } attributes[] = {
        {&charisma, saved::kAttribute},
        {&stamina, saved::kAttribute},
        {&leadership, saved::kAttribute},
        {&integrity, saved::kAttribute},
        {&experience, saved::kAttribute},
        {&issueFamiliarity, saved::kAttribute},
        {&debating, saved::kAttribute},
        {&debatingBonusAlt, ScenarioRange("parties.xml", "debating_bonus_alt")},
        // Each turn's stamina is the candidate's stamina attribute.
        {&dailyStamina, saved::kAttribute},
        {&issueFamiliarityProgress, saved::kSkillProgress},
        {&debatingSkillProgress, saved::kSkillProgress},
    };
    for (const auto& attribute : attributes)
        *attribute.field = in.Int(attribute.range);
    // The reserved cells read from the current position and return the index after them, so
    // reading goes on with a new reader there.
    LineReader afterCells(lines, reservedCells.Load(lines, in.Position()));
    committeeName = afterCells.Text();
    committeeAbbrev = afterCells.Text();
    // All nine strengths are read against the same range, the one named "strategic_strength".
    for (double* strength : {&strategicStrength, &commandStrength, &adsStrength, &spinStrength,
                             &fundraisingStrength, &researchStrength, &pollingStrength, &groundStrength, &corruption})
        *strength = afterCells.Decimal(ScenarioRange("parties.xml", "strategic_strength"));
    nominee = afterCells.Flag();
    nominationHandled = afterCells.Flag();
    const int crusaderCount = afterCells.Count(kCrusaderLines);
    crusaderPool.clear();
    for (int i = 0; i < crusaderCount; ++i) {
        CrusaderStruct record;
        record.name = afterCells.Text();
        // The scenario's crusader, as it gave it.
        record.politicalPointsCost = afterCells.Int(ScenarioRange("parties.xml", "political_points_cost"));
        record.turnsToMake = afterCells.Int(ScenarioRange("parties.xml", "turns_to_make"));
        record.basePower = afterCells.Int(ScenarioRange("parties.xml", "base_power"));
        record.lastForDays = afterCells.Int(ScenarioRange("parties.xml", "last_for_days"));
        crusaderPool.push_back(std::move(record));
    }
    reservedA = afterCells.Int();
    funds = afterCells.Decimal(saved::kFunds);
    startingFunds = afterCells.Decimal(ScenarioRange("parties.xml", "starting_funds"));
    netChange = afterCells.Decimal(saved::kFunds);
    mayFundraise = afterCells.Flag();
    largePicture = afterCells.Text();
    smallPicture = afterCells.Text();
    // A level of the scenario's words (1 to 7), which news raises to 5 at most.
    howWellKnown = afterCells.Int(saved::kAttribute);
    howWellKnownProgress = afterCells.Int(saved::kKnownProgress);
    currentUnit = afterCells.Text();
    homeUnit = afterCells.Text();
    reservedFlag = afterCells.Flag();
    availableViceLeaders.reset();
    // Looks at the next line without consuming it. The null marker means no list and is then
    // skipped; anything else is a count followed by ids. AddAvailableViceLeader drops empty and
    // repeated ids, so the list may end up shorter than the count.
    if (afterCells.Remaining() > 0 && lines[static_cast<size_t>(afterCells.Position())] == kNullLink) {
        afterCells.Text();
    } else {
        const int mateCount = afterCells.Count(1);
        availableViceLeaders.emplace();
        for (int i = 0; i < mateCount; ++i)
            AddAvailableViceLeader(afterCells.Text());
    }
    reservedText = afterCells.Text();
    name = afterCells.Text();
    playerType = afterCells.Int();
    firstName = afterCells.Text();
    lastName = afterCells.Text();
    title = afterCells.Text();
    reservedB = afterCells.Int();
    genderFlag = afterCells.Int();
    energy = afterCells.Int(saved::kEnergyInPlay);
    reservedFlag2 = afterCells.Flag();
    reservedC = afterCells.Int();
    // The platform is not part of this record, so it is empty after a load.
    platform.clear();
    schedule = std::move(loadedSchedule);
    return afterCells.Position();
}

// Each table is written as its count and then a value and a unit name per entry; an entry without
// a unit gets an empty link. Visits are written before percentage bonuses.
void TLeader::SaveUnitTables(LineSink lines) const
{
    LineWriter out(lines);
    for (const TNumberList<int>* table : {&unitVisits, &percentageBonuses}) {
        out.Int(table->Count());
        for (int i = 0; i < table->Count(); ++i) {
            out.Int(table->GetValue(i));
            const auto* unit = static_cast<const TPoliticalUnit*>(table->GetTag(i));
            out.Link(unit ? unit->name : std::string());
        }
    }
}

// Both tables are read into new lists, two lines per entry, and assigned only after both are read.
// An empty name gives no unit, and findUnit's answer is stored as it is, even null. Returns the
// index after the tables.
int TLeader::LoadUnitTables(LineSpan lines, int index,
                            const std::function<TPoliticalUnit*(const std::string&)>& findUnit)
{
    LineReader in(lines, index);
    TNumberList<int> tables[2];
    // Visits of a unit, and the scenario's percentage bonuses, as a running mate's.
    const FigureRange* ranges[2] = {&saved::kVisits, &ScenarioRange("parties.xml", "percentage bonus")};
    for (size_t t = 0; t < 2; ++t) {
        TNumberList<int>& table = tables[t];
        const int count = in.Count(2);
        for (int i = 0; i < count; ++i) {
            const int value = in.Int(*ranges[t]);
            const std::string name = in.Link();
            table.Add(value, name.empty() ? nullptr : findUnit(name));
        }
    }
    unitVisits = tables[0];
    percentageBonuses = tables[1];
    return in.Position();
}
