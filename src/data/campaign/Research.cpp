/*
 * TBreakthrough is one research record: its kind, state, progress held within 0..100, scandal
 * damage and use, tied to an issue, an optional target and a unit. TResearch owns the records in
 * creation order. StartResearch adds a record under research, AdvanceResearch rolls one day of it,
 * and the count and lookup methods filter the records by unit, kind, state, use, issue or target.
 * Save writes the count, nine lines per record, then commandPointsPerTurn, and Load reads them in
 * the same order.
 */
#include "data/campaign/Research.h"

#include <algorithm>

#include "data/campaign/CampaignLinks.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/SavedRanges.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

// Insights always get a null target, so lookups such as FindCompleted or CountAvailable must pass
// null to find them.
TBreakthrough::TBreakthrough(TIssue* researchIssue, TPlayer* researchTarget, int researchKind,
                             TPoliticalUnit* researchUnit)
    : kind(researchKind), issue(researchIssue), target(researchKind == kScandal ? researchTarget : nullptr),
      unit(researchUnit)
{
}

// Example: progress 95 plus 10 gives 100, and 3 minus 5 gives 0.
void TBreakthrough::AddProgress(int n) { progress = std::clamp(progress + n, 0, 100); }

void TBreakthrough::Complete()
{
    state = kComplete;
    // Insights return here, so only scandals get a damage roll.
    if (kind != kScandal)
        return;
    // The two rolls are independent; a 5 percent hit sets 2 whatever the first roll gave.
    damage = PercentChance(25) ? 1 : 0;
    if (PercentChance(5))
        damage = 2;
}

void TBreakthrough::Save(LineSink lines) const
{
    LineWriter out(lines);
    // Five ints, three links and the use make nine lines, the size Load passes to Count.
    for (int value : {kind, state, initialProgress, progress, damage})
        out.Int(value);
    out.Link(IssueKeyOf(issue));
    out.Link(LeaderNameOf(target));
    out.Link(UnitNameOf(unit));
    out.Int(use);
}

int TBreakthrough::Load(LineSpan lines, int index, const TGameServices* game)
{
    LineReader in(lines, index);
    kind = in.Int(saved::kResearchKind);
    state = in.Int(saved::kResearchState);
    initialProgress = in.Int(saved::kChance);
    progress = in.Int(saved::kChance);
    damage = in.Int(saved::kScandalDamage);
    issue = ReadIssueLink(in, game, false);
    // The kind has already been read, because it decides how the target link is read.
    target = ReadPlayerLink(in, game, kind != kScandal);
    // Without game services there is no root unit to resolve the unit name against.
    unit = ReadUnitLink(in, game ? game->getRootUnit() : nullptr, false);
    use = in.Int(saved::kResearchUse);
    return in.Position();
}

TResearch::TResearch() = default;
TResearch::~TResearch() = default;

int TResearch::StartResearch(TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit)
{
    records.push_back(std::make_unique<TBreakthrough>(issue, target, kind, unit));
    // Starting any research resets commandPointsPerTurn to 1; the return is the new record's
    // index.
    commandPointsPerTurn = 1;
    return getCount() - 1;
}

int TResearch::AddCompleted(TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit)
{
    records.push_back(std::make_unique<TBreakthrough>(issue, target, kind, unit));
    // Complete runs at once, so a scandal added this way gets its damage rolled here.
    records.back()->Complete();
    return getCount() - 1;
}

template <typename Match>
int TResearch::countWhere(Match match) const
{
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) { return match(*r); }));
}

bool TResearch::IsResearching(const TPoliticalUnit* unit) const
{
    // State 0 is kUnderResearch.
    return countWhere([&](const TBreakthrough& r) { return r.unit == unit && r.state == 0; }) > 0;
}

TBreakthrough* TResearch::findBreakthroughBeingResearched(const TPoliticalUnit* unit) const
{
    for (const auto& record : records)
        if (record->unit == unit && record->state == TBreakthrough::kUnderResearch)
            return record.get();
    // The report fires on every miss, so callers that may ask about an idle unit should check
    // IsResearching first.
    ReportInternalError("error", "error in TResearch::findBreakthroughBeingResearched");
    return nullptr;
}

TIssue* TResearch::GetResearchIssue(const TPoliticalUnit* unit) const
{
    const TBreakthrough* record = findBreakthroughBeingResearched(unit);
    return record ? record->issue : nullptr;
}

TPlayer* TResearch::GetResearchTarget(const TPoliticalUnit* unit) const
{
    const TBreakthrough* record = findBreakthroughBeingResearched(unit);
    return record ? record->target : nullptr;
}

int TResearch::GetResearchProgress(const TPoliticalUnit* unit) const
{
    const TBreakthrough* record = findBreakthroughBeingResearched(unit);
    return record ? record->progress : 0;
}

void TResearch::StopResearch(const TPoliticalUnit* unit)
{
    for (const auto& record : records)
        if (record->unit == unit && record->state == TBreakthrough::kUnderResearch)
            record->state = TBreakthrough::kStopped;
}

int TResearch::ScandalProgressChance(int targetCorruption, int researchStrength)
{
    // Example: strength 2 against corruption 5 gives 20 + 50 = 70 percent.
    return researchStrength * 10 + (targetCorruption - 3) * 25;
}

bool TResearch::AdvanceResearch(StringList& lines, int targetCorruption, TBreakthrough* record,
                                int researchStrength)
{
    if (!record || record->state != TBreakthrough::kUnderResearch)
        return false;
    // Completion is rolled with the current progress as the percent before any progress is added,
    // so a new record at 1 has a 1 percent chance on its first day.
    if (PercentChance(record->progress)) {
        record->Complete();
        std::string unitName = UnitNameOf(record->unit);
        // The unit's description name is preferred when there is one; otherwise its saved name is
        // used.
        if (record->unit && record->unit->GetDescription())
            unitName = record->unit->GetDescription()->name;
        lines.push_back("Research breakthrough for " + unitName + "!");
        return true;
    }
    // A scandal gains 1 only when the corruption-based roll succeeds; an insight gains strength +
    // 1 on every day it fails to complete, for example 4 at strength 3.
    if (record->kind == TBreakthrough::kScandal) {
        if (PercentChance(ScandalProgressChance(targetCorruption, researchStrength)))
            record->AddProgress(ScandalProgressStep());
    } else {
        record->AddProgress(InsightProgressStep(researchStrength));
    }
    return false;
}

int TResearch::CountAvailable(const TIssue* issue, const TPlayer* target, const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
        // The target must match exactly, so insights only count when target is null.
        return r.state == TBreakthrough::kComplete && r.issue == issue && r.target == target && r.unit == unit &&
               r.use == TBreakthrough::kAvailable;
    });
}

int TResearch::CountCompletedInsights(const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
        return r.unit == unit && r.kind == TBreakthrough::kInsight && r.state == TBreakthrough::kComplete;
    });
}

int TResearch::CountInsightsForIssue(const std::string& issueKey, const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
        // The issue is matched by key rather than by pointer.
        return r.unit == unit && r.kind == TBreakthrough::kInsight && r.state == TBreakthrough::kComplete &&
               r.issue && r.issue->key == issueKey;
    });
}

int TResearch::CountInsightsUnderResearch(const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
        return r.unit == unit && r.kind == TBreakthrough::kInsight && r.state == TBreakthrough::kUnderResearch;
    });
}

int TResearch::CountCompletedOpponentResearch(const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
        return r.unit == unit && r.kind == TBreakthrough::kScandal && r.state == TBreakthrough::kComplete;
    });
}

int TResearch::CountOpponentResearchUnderWay(const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
        return r.unit == unit && r.kind == TBreakthrough::kScandal && r.state == TBreakthrough::kUnderResearch;
    });
}

bool TResearch::HasReleasedScandal(const TPoliticalUnit* unit) const
{
    return countWhere([&](const TBreakthrough& r) {
               return r.unit == unit && r.kind == TBreakthrough::kScandal && r.use == TBreakthrough::kUsed;
           }) > 0;
}

int TResearch::CountOpponentResearchStarted() const
{
    return countWhere([](const TBreakthrough& r) {
        // Counts scandal records that are stopped or complete, across every unit.
        return r.kind == TBreakthrough::kScandal && r.state != TBreakthrough::kUnderResearch;
    });
}

TBreakthrough* TResearch::GetNthCompletedOpponentResearch(int n, const TPoliticalUnit* unit) const
{
    for (const auto& r : records)
        if (r->unit == unit && r->kind == TBreakthrough::kScandal && r->state == TBreakthrough::kComplete && n-- == 0)
            return r.get();
    return nullptr;
}

bool TResearch::IsOpponentResearch(int i) const
{
    const TBreakthrough* record = GetAt(i);
    return record && record->kind == TBreakthrough::kScandal;
}

bool TResearch::IsUnderResearch(int i) const
{
    const TBreakthrough* record = GetAt(i);
    return record && record->state == TBreakthrough::kUnderResearch;
}

TBreakthrough* TResearch::GetAt(int i) const
{
    // An index out of range gives null.
    return i >= 0 && i < getCount() ? records[static_cast<size_t>(i)].get() : nullptr;
}

void TResearch::setInsightUse(const std::string& issueKey, const TPoliticalUnit* unit, int value)
{
    // Every matching insight is changed, not only the first.
    for (const auto& r : records)
        if (r->unit == unit && r->kind == TBreakthrough::kInsight && r->state == TBreakthrough::kComplete &&
            r->issue && r->issue->key == issueKey)
            r->use = value;
}

void TResearch::UseInsight(const std::string& issueKey, const TPoliticalUnit* unit)
{
    setInsightUse(issueKey, unit, TBreakthrough::kUsed);
}

void TResearch::ReleaseInsight(const std::string& issueKey, const TPoliticalUnit* unit)
{
    setInsightUse(issueKey, unit, TBreakthrough::kAvailable);
}

void TResearch::SetUse(TBreakthrough* record, int value)
{
    if (record)
        record->use = value;
}

std::string TResearch::GetDamageString(int i) const
{
    static const char* const kLevels[] = {"Low", "Medium", "High"};
    const TBreakthrough* record = GetAt(i);
    // Damage 0, 1 and 2 map to Low, Medium and High; anything else returns the error text.
    if (record && record->damage >= 0 && record->damage <= 2)
        return kLevels[record->damage];
    return "error in TResearch::GetDamageString";
}

int TResearch::FindCompleted(const TIssue* issue, const TPlayer* target) const
{
    // Returns the first completed match in record order, or -1, which DeleteAt ignores.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i]->state == TBreakthrough::kComplete && records[i]->issue == issue &&
            records[i]->target == target)
            return static_cast<int>(i);
    return -1;
}

void TResearch::DeleteRecord(const TIssue* issue, const TPlayer* target) { DeleteAt(FindCompleted(issue, target)); }

void TResearch::DeleteAt(int i)
{
    if (i >= 0 && i < getCount())
        records.erase(records.begin() + i);
}

void TResearch::RemoveTarget(const TPlayer* player)
{
    // Records of any state that target the player are erased; a null player removes nothing, so
    // insights are never hit.
    if (player)
        std::erase_if(records, [&](const auto& r) { return r->target == player; });
}

void TResearch::Save(LineSink lines) const
{
    // The trailing value after the records is commandPointsPerTurn.
    LineWriter(lines).Int(getCount());
    for (const auto& record : records)
        record->Save(lines);
    LineWriter(lines).Int(commandPointsPerTurn);
}

int TResearch::Load(LineSpan lines, int index, const TGameServices* game)
{
    LineReader in(lines, index);
    // Nine lines per record, matching TBreakthrough::Save.
    const int count = in.Count(9);
    int next = in.Position();
    std::vector<std::unique_ptr<TBreakthrough>> loaded;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<TBreakthrough>();
        next = record->Load(lines, next, game);
        loaded.push_back(std::move(record));
    }
    // A second reader picks up where the last record stopped.
    LineReader rest(lines, next);
    commandPointsPerTurn = rest.Int(saved::kCommandPointsInPlay);
    // The records are replaced only after all of them and the trailing value have been read.
    records = std::move(loaded);
    return rest.Position();
}
