#include "data/Issue.h"

#include <algorithm>
#include <cctype>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "util/LineRecord.h"

namespace {

struct PositionWords {
    const char* word;
    const char* name;
};

// Index 0 is code 1. The attribute names run one step behind the words.
constexpr PositionWords kPolicyPositions[] = {
    {"FAR-LEFT", "Far-Left"},         {"LEFT", "Left"},   {"CENTER-LEFT", "Center-Left"},
    {"CENTER", "Center"},             {"CENTER-RIGHT", "Center-Right"},
    {"RIGHT", "Right"},               {"FAR-RIGHT", "Far-Right"},
};
constexpr PositionWords kAttributeStrengths[] = {
    {"EXTREMELY WEAK", "Very Weak"}, {"VERY WEAK", "Weak"},       {"WEAK", "Normal"},
    {"NORMAL", "Strong"},            {"STRONG", "Very Strong"},   {"VERY STRONG", "Unknown"},
    {"EXTREMELY STRONG", "Unknown"},
};
constexpr int kCodeCount = 7;
constexpr const char* kUnknown = "Unknown";

struct LevelWords {
    const char* word;
    const char* text;
};
// Index 0 is level 1.
constexpr LevelWords kLevels[] = {
    {"LOW", "Low"}, {"MEDIUM", "Medium"}, {"HIGH", "High"}, {"VERY HIGH", "Very High"}};

std::string upperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

double valueOf(const TNumberList<double>& list, const TLeader* candidate)
{
    const int i = list.IndexOfTag(candidate);
    return i >= 0 ? list.GetValue(i) : 0.0;
}

void setOrAdd(TNumberList<double>& list, double value, TLeader* candidate)
{
    const int i = list.IndexOfTag(candidate);
    if (i >= 0)
        list.SetValue(i, value);
    else
        list.Add(value, candidate);
}

void setExisting(TNumberList<double>& list, const TLeader* candidate, double value)
{
    const int i = list.IndexOfTag(candidate);
    if (i >= 0)
        list.SetValue(i, value);
}

void saveTable(LineWriter& out, const TNumberList<double>& list)
{
    out.Int(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        out.Decimal(list.GetValue(i));
        const auto* candidate = static_cast<const TLeader*>(list.GetTag(i));
        out.Link(candidate ? candidate->name : std::string());
    }
}

void loadTable(LineReader& in, TNumberList<double>& list, const TLeaderIndex& candidates)
{
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const double value = in.Decimal();
        list.Add(value, candidates.Find(in.Link()));
    }
}

}  // namespace

// ---- TIssuePosition ----

TIssuePosition::TIssuePosition(int newCode, bool isPolicyIssue) { SetCode(newCode, isPolicyIssue); }

void TIssuePosition::SetCode(int newCode, bool isPolicyIssue)
{
    code = newCode;
    name = TIssue::GetPositionName(newCode, isPolicyIssue);
}

void TIssuePosition::Assign(const TIssuePosition& other)
{
    id = other.id;
    name = other.name;
    description = other.description;
    code = other.code;
    fundraising = other.fundraising;
}

void TIssuePosition::Save(StringList& lines) const
{
    LineWriter out(lines);
    out.Text(id);
    out.Text(name);
    out.Text(description);
    out.Int(code);
    out.Int(fundraising);
}

int TIssuePosition::Load(const StringList& lines, int index)
{
    LineReader in(lines, index);
    std::string newId = in.Text();
    std::string newName = in.Text();
    std::string newDescription = in.Text();
    const int newCode = in.Int();
    const int newFundraising = in.Int();
    id = std::move(newId);
    name = std::move(newName);
    description = std::move(newDescription);
    code = newCode;
    fundraising = newFundraising;
    return in.Position();
}

// ---- TIssue vocabulary ----

const char* TIssue::GetPositionName(int code, bool isPolicyIssue)
{
    if (code < 1 || code > kCodeCount)
        return kUnknown;
    const auto& table = isPolicyIssue ? kPolicyPositions : kAttributeStrengths;
    return table[code - 1].name;
}

std::string TIssue::GetPositionText(int code, bool isPolicyIssue) { return GetPositionName(code, isPolicyIssue); }

int TIssue::ParsePosition(const std::string& text)
{
    const std::string word = upperCased(text);
    for (const auto* table : {kPolicyPositions, kAttributeStrengths})
        for (int i = 0; i < kCodeCount; ++i)
            if (word == table[i].word)
                return i + 1;
    return -1;
}

int TIssue::ParseKind(const std::string& text) { return upperCased(text) == "ATTRIBUTE" ? kAttribute : kPolicyIssue; }

int TIssue::ParseLevel(const std::string& text)
{
    const std::string word = upperCased(text);
    for (int i = 0; i < 4; ++i)
        if (word == kLevels[i].word)
            return i + 1;
    return -1;
}

std::string TIssue::GetLevelText(int level)
{
    if (level < 1 || level > 4)
        return "Error";
    return kLevels[level - 1].text;
}

// ---- TIssue ----

TIssue::TIssue() = default;

TIssue::~TIssue() = default;

void TIssue::Assign(const TIssue& other)
{
    if (&other == this)
        return;
    positions.clear();
    key = other.key;
    name = other.name;
    kind = other.kind;
    scandalsApply = other.scandalsApply;
    localIssue = other.localIssue;
    centre = other.centre;
    position = other.position;
    profile = other.profile;
    values.Assign(other.values);
    weightedValues.Assign(other.weightedValues);
    for (const auto& source : other.positions) {
        auto copy = std::make_unique<TIssuePosition>(source->code, other.kind != kAttribute);
        copy->Assign(*source);
        AddPosition(copy.release());
    }
}

int TIssue::AddPosition(TIssuePosition* newPosition)
{
    hasPositionList = true;
    positions.emplace_back(newPosition);
    return static_cast<int>(positions.size()) - 1;
}

TIssuePosition* TIssue::GetPosition(int i) const
{
    if (i < 0 || i >= GetPositionCount())
        return nullptr;
    return positions[static_cast<size_t>(i)].get();
}

TIssuePosition* TIssue::FindPositionByName(const std::string& positionId) const
{
    for (const auto& entry : positions)
        if (entry->id == positionId)
            return entry.get();
    return nullptr;
}

int TIssue::GetValueCount() const { return values.Count(); }
double TIssue::GetValue(const TLeader* candidate) const { return valueOf(values, candidate); }
TLeader* TIssue::GetValueCandidateAt(int i) const { return static_cast<TLeader*>(values.GetTag(i)); }
void TIssue::SetValue(double value, TLeader* candidate) { setOrAdd(values, value, candidate); }
void TIssue::SetValueFor(const TLeader* candidate, double value) { setExisting(values, candidate, value); }

int TIssue::GetValue2Count() const { return weightedValues.Count(); }
double TIssue::GetValue2(const TLeader* candidate) const { return valueOf(weightedValues, candidate); }
void TIssue::SetValue2(double value, TLeader* candidate) { setOrAdd(weightedValues, value, candidate); }
void TIssue::SetValue2For(const TLeader* candidate, double value)
{
    setExisting(weightedValues, candidate, value);
}

void TIssue::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    const TLeader* candidate = player->leader;
    values.Delete(values.IndexOfTag(candidate));
    weightedValues.Delete(weightedValues.IndexOfTag(candidate));
}

void TIssue::Save(StringList& lines) const
{
    LineWriter out(lines);
    out.Text(key);
    out.Text(name);
    out.Int(index);
    out.Decimal(centre);
    out.Flag(locked);
    out.Flag(scandalsApply);
    out.Flag(localIssue);
    out.Int(kind);
    if (!hasPositionList) {
        out.Text(kNullLink);
    } else {
        out.Int(GetPositionCount());
        for (const auto& entry : positions)
            entry->Save(lines);
    }
    out.Int(startPosition);
    out.Int(position);
    saveTable(out, values);
    saveTable(out, weightedValues);
    out.Decimal(profile);
    out.Decimal(buzz);
}

int TIssue::Load(const StringList& lines, int index0, const TParties* parties)
{
    return Load(lines, index0, TLeaderIndex(parties));
}

int TIssue::Load(const StringList& lines, int index0, const TLeaderIndex& candidates)
{
    // Everything is read into a fresh issue first, so a damaged record leaves this one as it was.
    TIssue loaded;
    LineReader head(lines, index0);
    loaded.key = head.Text();
    loaded.name = head.Text();
    loaded.index = head.Int();
    loaded.centre = head.Decimal();
    loaded.locked = head.Flag();
    loaded.scandalsApply = head.Flag();
    loaded.localIssue = head.Flag();
    loaded.kind = head.Int();
    int next = head.Position();
    if (next < static_cast<int>(lines.size()) && lines[static_cast<size_t>(next)] == kNullLink) {
        ++next;
    } else {
        LineReader counter(lines, next);
        const int count = counter.Count(kPositionLines);
        next = counter.Position();
        loaded.hasPositionList = true;
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_unique<TIssuePosition>();
            next = entry->Load(lines, next);
            loaded.positions.push_back(std::move(entry));
        }
    }
    LineReader in(lines, next);
    loaded.startPosition = in.Int();
    loaded.position = in.Int();
    loadTable(in, loaded.values, candidates);
    loadTable(in, loaded.weightedValues, candidates);
    loaded.profile = in.Decimal();
    loaded.buzz = in.Decimal();

    key = std::move(loaded.key);
    name = std::move(loaded.name);
    index = loaded.index;
    centre = loaded.centre;
    locked = loaded.locked;
    scandalsApply = loaded.scandalsApply;
    localIssue = loaded.localIssue;
    kind = loaded.kind;
    positions = std::move(loaded.positions);
    hasPositionList = loaded.hasPositionList;
    startPosition = loaded.startPosition;
    position = loaded.position;
    values.Assign(loaded.values);
    weightedValues.Assign(loaded.weightedValues);
    profile = loaded.profile;
    buzz = loaded.buzz;
    return in.Position();
}
