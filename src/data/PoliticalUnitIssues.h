#pragma once
// A unit's issue standing: the unit's own copy of every issue and each candidate's momentum score
// in the unit, which the momentum step turns into voter movement.

#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TIssue;
class TLeader;
class TParties;
class TPlayer;
class TPoliticalUnit;

class TPoliticalUnitIssues {
public:
    explicit TPoliticalUnitIssues(TPoliticalUnit* unit);
    ~TPoliticalUnitIssues();
    TPoliticalUnitIssues(const TPoliticalUnitIssues&) = delete;
    TPoliticalUnitIssues& operator=(const TPoliticalUnitIssues&) = delete;

    // Takes ownership; returns the issue's index.
    int AddIssue(TIssue* issue);
    int GetIssueCount() const { return static_cast<int>(issues.size()); }
    TIssue* GetIssue(int i) const;
    TIssue* FindIssueByName(const std::string& key) const;

    // Adds an entry when the candidate has none.
    void SetScore(TLeader* candidate, double value);
    int GetScoreCount() const { return scores.Count(); }
    double GetScoreAt(int i) const;
    double GetScore(const TLeader* candidate) const;

    void RemovePlayer(const TPlayer* player);

    void Save(StringList& lines) const;
    int Load(const StringList& lines, int index, const TParties* parties);

    // Written at the end of the record and read back; nothing else uses it.
    int spare = 0;
    TPoliticalUnit* owner = nullptr;

private:
    void deleteIssues();

    std::vector<TIssue*> issues;
    TNumberList<double> scores;
};
