/*
 * Holds one issue: its vocabulary of position codes, its list of positions, and two tables of
 * per-candidate values, the plain values and their weighted products. CandidateTable keeps a value
 * array and a candidate array side by side, either in one allocation of its own or in arrays
 * handed in by MoveTablesInto, with entry p belonging to player p. WeighAtPlayers multiplies each
 * player's value by the profile, stores the products and adds them into a score array. It skips
 * the stores when nothing has changed since the last call with the same candidate set. Table
 * changes are reported to profile either as a value change or as a layout change. Save and Load
 * write and read the record in one fixed order.
 */
#include "data/Issue.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <new>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/SavedRanges.h"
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
// The word "WEAK" is code 3 and reads back as "Normal"; the last two codes both read as "Unknown".
constexpr PositionWords kAttributeStrengths[] = {
    {"EXTREMELY WEAK", "Very Weak"}, {"VERY WEAK", "Weak"},       {"WEAK", "Normal"},
    {"NORMAL", "Strong"},            {"STRONG", "Very Strong"},   {"VERY STRONG", "Unknown"},
    {"EXTREMELY STRONG", "Unknown"},
};
// Both tables have this many rows, so codes run from 1 to 7.
constexpr int kCodeCount = 7;
constexpr const char* kUnknown = "Unknown";

struct LevelWords {
    const char* word;
    const char* text;
};
// Index 0 is level 1.
constexpr LevelWords kLevels[] = {
    {"LOW", "Low"}, {"MEDIUM", "Medium"}, {"HIGH", "High"}, {"VERY HIGH", "Very High"}};

// Takes a copy and uppercases it, so every parse is case-insensitive.
std::string upperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Tables grow by this many entries at a time.
constexpr int kTableGrowStep = 10;

}  // namespace

// ---- TIssue::CandidateTable ----

void TIssue::CandidateTable::reserve(int newCapacity)
{
    // Values and candidates share one allocation; both are 8 bytes wide, so the candidates
    // start aligned.
    static_assert(sizeof(TLeader*) == sizeof(double) && alignof(TLeader*) <= alignof(double));
    // New storage of newCapacity slots, with the values in the first half and the candidates in
    // the second. The kept entries are copied before the old storage is released, so newCapacity
    // must be at least count.
    const size_t slots = static_cast<size_t>(newCapacity);
    auto* bytes = static_cast<std::byte*>(::operator new(2 * sizeof(double) * slots));
    auto* storage = reinterpret_cast<double*>(bytes);
    auto* newCandidates = reinterpret_cast<TLeader**>(bytes + sizeof(double) * slots);
    std::copy(values, values + count, storage);
    std::copy(candidates, candidates + count, newCandidates);
    release();
    values = storage;
    candidates = newCandidates;
    capacity = newCapacity;
    ownsStorage = true;
}

// Frees only storage this table allocated itself; arrays from MoveInto belong to whoever handed
// them in.
void TIssue::CandidateTable::release()
{
    if (ownsStorage)
        ::operator delete(values);
    ownsStorage = false;
}

void TIssue::CandidateTable::Add(double value, TLeader* candidate)
{
    // Grows to the next multiple of 10 above count: full at 0 gives 10, full at 10 gives 20, and
    // full at 7 after a MoveInto gives 10.
    if (count == capacity)
        reserve((count / kTableGrowStep + 1) * kTableGrowStep);
    values[count] = value;
    candidates[count] = candidate;
    ++count;
}

void TIssue::CandidateTable::Delete(int i)
{
    // An out-of-range index, such as the -1 of a candidate not found, does nothing; later entries
    // shift down one place, keeping their order.
    if (i < 0 || i >= count)
        return;
    std::copy(values + i + 1, values + count, values + i);
    std::copy(candidates + i + 1, candidates + count, candidates + i);
    --count;
}

void TIssue::CandidateTable::Assign(const CandidateTable& source)
{
    if (&source == this)
        return;
    // count is cleared first so that release and reserve copy none of the old entries; the old
    // storage is kept when it has room for the source.
    count = 0;
    if (capacity < source.count) {
        release();
        values = nullptr;
        candidates = nullptr;
        capacity = 0;
        if (source.count > 0)
            reserve(source.count);
    }
    std::copy(source.values, source.values + source.count, values);
    std::copy(source.candidates, source.candidates + source.count, candidates);
    count = source.count;
}

void TIssue::CandidateTable::MoveInto(double* newValues, TLeader** newCandidates)
{
    // The caller's arrays must hold count entries. Capacity becomes count, so the next Add moves
    // the table back into storage of its own.
    std::copy(values, values + count, newValues);
    std::copy(candidates, candidates + count, newCandidates);
    release();
    values = newValues;
    candidates = newCandidates;
    capacity = count;
}

void TIssue::CandidateTable::SetOrAdd(double value, TLeader* candidate)
{
    const int i = IndexOf(candidate);
    if (i >= 0)
        values[i] = value;
    else
        Add(value, candidate);
}

void TIssue::CandidateTable::SetExisting(const TLeader* candidate, double value)
{
    // Unlike SetOrAdd, a candidate without an entry is left without one.
    const int i = IndexOf(candidate);
    if (i >= 0)
        values[i] = value;
}

void TIssue::CandidateTable::Save(LineWriter& out) const
{
    // The count comes first, then a value and a candidate-name link for each entry; a null
    // candidate is written as an empty link.
    out.Int(count);
    for (int i = 0; i < count; ++i) {
        out.Decimal(values[i]);
        out.Link(candidates[i] ? candidates[i]->name : std::string());
    }
}

void TIssue::CandidateTable::Load(LineReader& in, const TLeaderIndex& index, const FigureRange& range)
{
    // Appends to any entries already present, looking up each candidate by its saved link in the
    // index and reading each value against the given range.
    const int entries = in.Count(2);
    for (int i = 0; i < entries; ++i) {
        const double value = in.Decimal(range);
        Add(value, index.Find(in.Link()));
    }
}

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

void TIssuePosition::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Text(id);
    out.Text(name);
    out.Text(description);
    out.Int(code);
    out.Int(fundraising);
}

int TIssuePosition::Load(LineSpan lines, int index)
{
    // Reads every field before assigning any, so a read that fails leaves the position as it was.
    LineReader in(lines, index);
    std::string newId = in.Text();
    std::string newName = in.Text();
    std::string newDescription = in.Text();
    const int newCode = in.Int(saved::kPosition);
    const int newFundraising = in.Int(ScenarioRange("issues.xml", "fundraising"));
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
    // Codes outside 1 .. 7 give "Unknown"; code 3 gives "Center-Left" for a policy issue and
    // "Normal" for an attribute.
    if (code < 1 || code > kCodeCount)
        return kUnknown;
    const auto& table = isPolicyIssue ? kPolicyPositions : kAttributeStrengths;
    return table[code - 1].name;
}

std::string TIssue::GetPositionText(int code, bool isPolicyIssue) { return GetPositionName(code, isPolicyIssue); }

int TIssue::ParsePosition(const std::string& text)
{
    const std::string word = upperCased(text);
    // Policy words are tried first, then attribute words: "center" gives 4 and "very strong" gives
    // 6.
    for (const auto* table : {kPolicyPositions, kAttributeStrengths})
        for (int i = 0; i < kCodeCount; ++i)
            if (word == table[i].word)
                return i + 1;
    return -1;
}

// Anything but "attribute", in any case, makes a policy issue.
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
    // Positions are rebuilt as copies this issue owns; index, locked, startPosition and buzz are
    // not copied.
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
    profile.NoteLayoutChange();
}

int TIssue::AddPosition(TIssuePosition* newPosition)
{
    // Takes ownership of the pointer. The flag makes Save write a list, even an empty one, rather
    // than the null link.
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
double TIssue::GetValue(const TLeader* candidate) const { return values.ValueOf(candidate); }
TLeader* TIssue::GetValueCandidateAt(int i) const { return values.CandidateAt(i); }
// SetValue may add an entry, which changes the table's layout. SetValueFor below only overwrites
// an existing value, so profile is told of a value change only.
void TIssue::SetValue(double value, TLeader* candidate)
{
    values.SetOrAdd(value, candidate);
    profile.NoteLayoutChange();
}
void TIssue::SetValueFor(const TLeader* candidate, double value)
{
    values.SetExisting(candidate, value);
    profile.NoteChange();
}

int TIssue::GetValue2Count() const { return weightedValues.Count(); }
double TIssue::GetValue2(const TLeader* candidate) const { return weightedValues.ValueOf(candidate); }
void TIssue::SetValue2(double value, TLeader* candidate)
{
    weightedValues.SetOrAdd(value, candidate);
    profile.NoteLayoutChange();
}
void TIssue::SetValue2For(const TLeader* candidate, double value)
{
    weightedValues.SetExisting(candidate, value);
    profile.NoteChange();
}

void TIssue::WeighAtPlayers(const TLeader* const* candidates, size_t playerCount, std::uint64_t candidateSet,
                            double* __restrict score)
{
    // Entry p of each table is read as player p's, so both tables must be laid out in player order
    // with at least playerCount entries.
    const double level = profile;
    const double* __restrict momentum = this->values.Values();
    // The cache holds only for a nonzero set equal to the last one weighed and with no change to
    // profile since; a set of 0 always takes the full path.
    if (candidateSet != 0 && candidateSet == weighedSet && profile.OwnChanges() == weighedChanges) {
        // Nothing of the copy has changed since it was weighed with this list: every weighted
        // value is the product it would be given again.
        for (size_t p = 0; p < playerCount; ++p) {
            const double value = candidates[p] ? momentum[p] : 0.0;
            // The product kept only where the value is not 0.0, by a mask rather than a jump,
            // which the scattered zero momenta would mispredict.
            const std::uint64_t keep = std::uint64_t{0} - static_cast<std::uint64_t>(value != 0.0);
            score[p] += std::bit_cast<double>(std::bit_cast<std::uint64_t>(level * value) & keep);
        }
        return;
    }
    // Full path: rewrites every weighted value and compares bits, so a change from +0.0 to -0.0
    // counts as a change and an unchanged NaN does not.
    double* __restrict weighted = weightedValues.Values();
    bool changed = false;
    for (size_t p = 0; p < playerCount; ++p) {
        if (!candidates[p])
            continue;
        const double value = momentum[p];
        // With profile 2.0 and values 1.5, 0 and -1 for three players, the scores gain 3.0, 0 and
        // -2.0 and the weighted values become 3.0, 0.0 and -2.0.
        const double product = level * value;
        changed |= std::bit_cast<std::uint64_t>(weighted[p]) != std::bit_cast<std::uint64_t>(product);
        weighted[p] = product;
        // Adding 0.0 leaves a sum that started at +0.0 as it was (it can never be -0.0).
        score[p] += value != 0.0 ? product : 0.0;
    }
    if (changed)
        profile.NoteChange();
    // Recorded after NoteChange, so this call's own change does not spoil the cache for the next
    // call.
    weighedSet = candidateSet;
    weighedChanges = profile.OwnChanges();
}

void TIssue::AddWeightedAtPlayers(const TLeader* const* candidates, size_t playerCount, double weight,
                                  double* __restrict sums) const
{
    // Adds weight times each player's value for every player with a candidate; no weighted value,
    // cache or profile is touched.
    const double* __restrict momentum = values.Values();
    for (size_t p = 0; p < playerCount; ++p)
        if (candidates[p])
            sums[p] += weight * momentum[p];
}

void TIssue::MoveTablesInto(double* newValues, TLeader** newCandidates, double* newWeightedValues,
                            TLeader** newWeightedCandidates)
{
    // Both tables move into the caller's four arrays, each sized for its table's count, and the
    // tables no longer free them.
    values.MoveInto(newValues, newCandidates);
    weightedValues.MoveInto(newWeightedValues, newWeightedCandidates);
}

void TIssue::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    // Entries after the removed one shift down, so the player layout changes; a candidate with no
    // entry gives index -1, which Delete ignores.
    const TLeader* candidate = player->leader;
    values.Delete(values.IndexOf(candidate));
    weightedValues.Delete(weightedValues.IndexOf(candidate));
    profile.NoteLayoutChange();
}

void TIssue::Save(LineSink lines) const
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
    // The null link in place of a count marks an issue without a position list, so Load can tell
    // it apart from an empty list.
    if (!hasPositionList) {
        out.Text(kNullLink);
    } else {
        out.Int(GetPositionCount());
        for (const auto& entry : positions)
            entry->Save(lines);
    }
    out.Int(startPosition);
    out.Int(position);
    values.Save(out);
    weightedValues.Save(out);
    out.Decimal(profile);
    out.Decimal(buzz);
}

int TIssue::Load(LineSpan lines, int index0, const TParties* parties)
{
    // Builds the candidate lookup from the parties and reads the record with it.
    return Load(lines, index0, TLeaderIndex(parties));
}

int TIssue::Load(LineSpan lines, int index0, const TLeaderIndex& candidates)
{
    // Everything is read into a fresh issue first, so a damaged record leaves this one as it was.
    TIssue loaded;
    LineReader head(lines, index0);
    loaded.key = head.Text();
    loaded.name = head.Text();
    loaded.index = head.Int(saved::kIssueIndex);
    loaded.centre = head.Decimal(saved::kPosition);
    loaded.locked = head.Flag();
    loaded.scandalsApply = head.Flag();
    loaded.localIssue = head.Flag();
    loaded.kind = head.Int(saved::kIssueKind);
    int next = head.Position();
    // A null link here means there is no position list; otherwise there is a count, then each
    // position's own record.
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
    loaded.startPosition = in.Int(saved::kPosition);
    loaded.position = in.Int(saved::kPosition);
    loaded.values.Load(in, candidates, saved::kIssueScore);
    loaded.weightedValues.Load(in, candidates, saved::kWeightedScore);
    loaded.profile = in.Decimal(saved::kProfile);
    loaded.buzz = in.Decimal(saved::kBuzz);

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
    // Assign copies into this issue's storage when it has room, so tables that live in arrays
    // handed in by MoveTablesInto stay there.
    values.Assign(loaded.values);
    weightedValues.Assign(loaded.weightedValues);
    profile = loaded.profile;
    buzz = loaded.buzz;
    // Reported as a layout change, since the tables may have gained, lost or reordered entries.
    profile.NoteLayoutChange();
    return in.Position();
}
