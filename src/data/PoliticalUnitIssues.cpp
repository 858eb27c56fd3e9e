#include "data/PoliticalUnitIssues.h"

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "util/LineRecord.h"

TPoliticalUnitIssues::TPoliticalUnitIssues(TPoliticalUnit* unit) : owner(unit) {}

TPoliticalUnitIssues::~TPoliticalUnitIssues() { deleteIssues(); }

void TPoliticalUnitIssues::deleteIssues()
{
    for (TIssue* issue : issues)
        delete issue;
    issues.clear();
}

int TPoliticalUnitIssues::AddIssue(TIssue* issue)
{
    issues.push_back(issue);
    return static_cast<int>(issues.size()) - 1;
}

TIssue* TPoliticalUnitIssues::GetIssue(int i) const
{
    if (i < 0 || i >= GetIssueCount())
        return nullptr;
    return issues[static_cast<size_t>(i)];
}

TIssue* TPoliticalUnitIssues::FindIssueByName(const std::string& key) const
{
    for (TIssue* issue : issues)
        if (issue->key == key)
            return issue;
    return nullptr;
}

void TPoliticalUnitIssues::SetScore(TLeader* candidate, double value)
{
    const int i = scores.IndexOfTag(candidate);
    if (i >= 0)
        scores.SetValue(i, value);
    else
        scores.Add(value, candidate);
}

double TPoliticalUnitIssues::GetScoreAt(int i) const
{
    return i >= 0 && i < scores.Count() ? scores.GetValue(i) : 0.0;
}

double TPoliticalUnitIssues::GetScore(const TLeader* candidate) const
{
    const int i = scores.IndexOfTag(candidate);
    return i >= 0 ? scores.GetValue(i) : 0.0;
}

void TPoliticalUnitIssues::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    for (TIssue* issue : issues)
        issue->RemovePlayer(player);
    scores.Delete(scores.IndexOfTag(player->leader));
}

void TPoliticalUnitIssues::Save(StringList& lines) const
{
    LineWriter out(lines);
    out.Int(GetIssueCount());
    for (const TIssue* issue : issues)
        issue->Save(lines);
    out.Int(scores.Count());
    for (int i = 0; i < scores.Count(); ++i) {
        out.Decimal(scores.GetValue(i));
        const auto* candidate = static_cast<const TLeader*>(scores.GetTag(i));
        out.Link(candidate ? candidate->name : std::string());
    }
    out.Int(spare);
}

int TPoliticalUnitIssues::Load(const StringList& lines, int index, const TParties* parties)
{
    deleteIssues();
    scores.Clear();
    LineReader in(lines, index);
    const int issueCount = in.Count(15);
    int next = in.Position();
    for (int i = 0; i < issueCount; ++i) {
        auto* issue = new TIssue();
        AddIssue(issue);
        next = issue->Load(lines, next, parties);
    }
    LineReader rest(lines, next);
    const int scoreCount = rest.Count(2);
    for (int i = 0; i < scoreCount; ++i) {
        const double value = rest.Decimal();
        const std::string id = rest.Link();
        TLeader* candidate = parties && !id.empty() ? parties->FindLeaderByName(id) : nullptr;
        scores.Add(value, candidate);
    }
    spare = rest.Int();
    return rest.Position();
}
