#include "data/Issue.h"

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "util/LineRecord.h"

namespace {

double valueOf(const TNumberList<double>& list, const TLeader* candidate)
{
    const int i = list.IndexOfTag(candidate);
    return i >= 0 ? list.GetValue(i) : 0.0;
}

double valueAt(const TNumberList<double>& list, int i)
{
    return i >= 0 && i < list.Count() ? list.GetValue(i) : 0.0;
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

void loadTable(LineReader& in, TNumberList<double>& list, const TParties* parties)
{
    list.Clear();
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const double value = in.Decimal();
        const std::string id = in.Link();
        TLeader* candidate = parties && !id.empty() ? parties->FindLeaderByName(id) : nullptr;
        list.Add(value, candidate);
    }
}

}  // namespace

TIssue::TIssue() = default;

TIssue::~TIssue() = default;

int TIssue::GetValueCount() const { return values.Count(); }
double TIssue::GetValueAt(int i) const { return valueAt(values, i); }
double TIssue::GetValue(const TLeader* candidate) const { return valueOf(values, candidate); }
void TIssue::SetValue(double value, TLeader* candidate) { setOrAdd(values, value, candidate); }
void TIssue::SetValueAt(int i, double value) { values.SetValue(i, value); }
void TIssue::SetValueFor(const TLeader* candidate, double value) { setExisting(values, candidate, value); }

int TIssue::GetValue2Count() const { return weightedValues.Count(); }
double TIssue::GetValue2At(int i) const { return valueAt(weightedValues, i); }
double TIssue::GetValue2(const TLeader* candidate) const { return valueOf(weightedValues, candidate); }
void TIssue::SetValue2(double value, TLeader* candidate) { setOrAdd(weightedValues, value, candidate); }
void TIssue::SetValue2At(int i, double value) { weightedValues.SetValue(i, value); }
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
    // This model keeps no positions on an issue yet: the position list is always absent.
    out.Text(kNullLink);
    out.Int(startPosition);
    out.Int(position);
    saveTable(out, values);
    saveTable(out, weightedValues);
    out.Decimal(profile);
    out.Decimal(buzz);
}

int TIssue::Load(const StringList& lines, int index0, const TParties* parties)
{
    LineReader in(lines, index0);
    key = in.Text();
    name = in.Text();
    index = in.Int();
    centre = in.Decimal();
    locked = in.Flag();
    scandalsApply = in.Flag();
    localIssue = in.Flag();
    kind = in.Int();
    if (!in.Link().empty())
        in.Fail("issue positions cannot be read here");
    startPosition = in.Int();
    position = in.Int();
    loadTable(in, values, parties);
    loadTable(in, weightedValues, parties);
    profile = in.Decimal();
    buzz = in.Decimal();
    return in.Position();
}
