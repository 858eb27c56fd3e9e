#include "data/Leader.h"

#include "data/Issue.h"
#include "data/Relations.h"
#include "util/LineRecord.h"

TLeader::TLeader() = default;

TLeader::~TLeader() { delete relations; }

int TLeader::SetAffinity(TLeader* rival, double value)
{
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

double TLeader::GetAffinityAt(int i) const
{
    if (i < 0 || i >= affinities.Count())
        return 0.0;
    return affinities.GetValue(i);
}

TLeader* TLeader::GetAffinityKeyAt(int i) const { return static_cast<TLeader*>(affinities.GetTag(i)); }

int TLeader::AddIssuePosition(TIssue* issue)
{
    platform.emplace_back(issue);
    return static_cast<int>(platform.size()) - 1;
}

TIssue* TLeader::GetIssuePosition(int i) const
{
    if (i < 0 || i >= GetIssuePositionCount())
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

void TLeader::Save(StringList& lines) const
{
    LineWriter out(lines);
    out.Text(name);
    out.Text(firstName);
    out.Text(lastName);
}

int TLeader::Load(const StringList& lines, int index, TParty* owningParty, TGameServices* /*game*/)
{
    party = owningParty;
    LineReader in(lines, index);
    std::string loadedName = in.Text();
    std::string loadedFirstName = in.Text();
    std::string loadedLastName = in.Text();
    name = std::move(loadedName);
    firstName = std::move(loadedFirstName);
    lastName = std::move(loadedLastName);
    return in.Position();
}
