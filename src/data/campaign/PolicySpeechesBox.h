#pragma once
// Which issues a player may still give a policy speech about, and whether the next speech uses a
// research insight.

#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TGameServices;
class TIssue;

class PolicySpeechesBox {
public:
    // Empty, for loading.
    PolicySpeechesBox() = default;
    // Every issue free, in list order.
    explicit PolicySpeechesBox(const std::vector<TIssue*>& issues);

    void ResetAll();
    bool IsAvailable(const std::string& issueKey) const;
    bool AnyAvailable() const;
    void SetAvailable(const TIssue* issue, bool available);
    // The same for the entry whose issue has that key.
    void SetAvailableById(const std::string& issueKey, bool available);
    // The issue of the last free entry; none when every speech is used.
    TIssue* LastAvailable() const;

    int getCount() const { return entries.Count(); }
    TIssue* GetIssue(int i) const { return static_cast<TIssue*>(entries.GetTag(i)); }

    void Save(LineSink lines) const;
    // An id that names no issue gives an entry without issue, which no lookup matches.
    int Load(LineSpan lines, int index, const TGameServices* game);

    bool insight = false;

private:
    TNumberList<int> entries;
};
