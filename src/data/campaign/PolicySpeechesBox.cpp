/*
 * Tracks, for each issue, whether a policy speech on it is still free, as one number list tagged
 * by issue pointer with 1 for free and 0 for used. Lookups by key scan the list in order and stop
 * at the first match. Save writes the count, each value with its issue key, then the insight flag,
 * and Load reads them back in that order.
 */
#include "data/campaign/PolicySpeechesBox.h"

#include "data/campaign/CampaignLinks.h"
#include "data/Issue.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

PolicySpeechesBox::PolicySpeechesBox(const std::vector<TIssue*>& issues)
{
    for (TIssue* issue : issues)
        entries.Add(1, issue);
}

void PolicySpeechesBox::ResetAll()
{
    // The insight flag is left as it is.
    for (int i = 0; i < entries.Count(); ++i)
        entries.SetValue(i, 1);
}

bool PolicySpeechesBox::IsAvailable(const std::string& issueKey) const
{
    for (int i = 0; i < entries.Count(); ++i) {
        const TIssue* issue = GetIssue(i);
        // Any nonzero value counts as free here, while AnyAvailable and LastAvailable test for
        // exactly 1.
        if (issue && issue->key == issueKey && entries.GetValue(i) != 0)
            return true;
    }
    return false;
}

bool PolicySpeechesBox::AnyAvailable() const
{
    for (int i = 0; i < entries.Count(); ++i)
        if (entries.GetValue(i) == 1)
            return true;
    return false;
}

void PolicySpeechesBox::SetAvailable(const TIssue* issue, bool available)
{
    if (!issue)
        return;
    // An issue not in the list changes nothing.
    const int i = entries.IndexOfTag(issue);
    if (i >= 0)
        entries.SetValue(i, available ? 1 : 0);
}

void PolicySpeechesBox::SetAvailableById(const std::string& issueKey, bool available)
{
    for (int i = 0; i < entries.Count(); ++i) {
        const TIssue* issue = GetIssue(i);
        if (issue && issue->key == issueKey) {
            // Only the first entry with that key is changed.
            entries.SetValue(i, available ? 1 : 0);
            return;
        }
    }
}

TIssue* PolicySpeechesBox::LastAvailable() const
{
    // Scans from the end, so the last free entry in list order wins.
    for (int i = entries.Count() - 1; i >= 0; --i)
        if (entries.GetValue(i) == 1)
            return GetIssue(i);
    return nullptr;
}

void PolicySpeechesBox::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(entries.Count());
    for (int i = 0; i < entries.Count(); ++i) {
        out.Int(entries.GetValue(i));
        // Each issue is saved by key, through IssueKeyOf.
        out.Link(IssueKeyOf(GetIssue(i)));
    }
    out.Flag(insight);
}

int PolicySpeechesBox::Load(LineSpan lines, int index, const TGameServices* game)
{
    LineReader in(lines, index);
    TNumberList<int> loaded;
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        // Each value is read within the kFlag range before its issue link.
        const int value = in.Int(saved::kFlag);
        loaded.Add(value, FindIssueLink(game, in.Text()));
    }
    insight = in.Flag();
    // The entries are replaced only after the whole list and the flag have been read.
    entries = loaded;
    return in.Position();
}
