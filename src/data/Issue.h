#pragma once
// An issue of the campaign (a policy issue or a candidate attribute). The same record serves the
// game's issue list, each unit's copy (its centre, profile and each candidate's momentum there)
// and each candidate's platform entry.

#include <string>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TLeader;
class TParties;
class TPlayer;

class TIssue {
public:
    TIssue();
    ~TIssue();
    TIssue(const TIssue&) = delete;
    TIssue& operator=(const TIssue&) = delete;

    // Per-candidate values (in a unit's copy, the candidate's momentum on the issue there).
    int GetValueCount() const;
    double GetValueAt(int i) const;
    double GetValue(const TLeader* candidate) const;
    // Adds an entry when the candidate has none.
    void SetValue(double value, TLeader* candidate);
    void SetValueAt(int i, double value);
    // Only when the candidate already has an entry.
    void SetValueFor(const TLeader* candidate, double value);

    // The weighted values (momentum times profile), the same set on the second table.
    int GetValue2Count() const;
    double GetValue2At(int i) const;
    double GetValue2(const TLeader* candidate) const;
    void SetValue2(double value, TLeader* candidate);
    void SetValue2At(int i, double value);
    void SetValue2For(const TLeader* candidate, double value);

    // Deletes the entries of the player's candidate from both tables.
    void RemovePlayer(const TPlayer* player);

    void Save(StringList& lines) const;
    // Returns the index after the record. Candidates are found by id; an unknown id gives an
    // entry with no candidate.
    int Load(const StringList& lines, int index, const TParties* parties);

    // The issue's identifier; every lookup of an issue by name compares it, exactly.
    std::string key;
    std::string name;
    int index = 0;
    double centre = 0.0;
    bool locked = false;
    bool scandalsApply = false;
    bool localIssue = false;
    // 0 attribute, 1 policy issue.
    int kind = 0;
    int startPosition = 0;
    int position = 0;
    double profile = 0.0;
    double buzz = 50.0;

private:
    TNumberList<double> values;
    TNumberList<double> weightedValues;
};
