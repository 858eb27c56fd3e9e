#pragma once
// A candidate: a party's leader or one of its contenders. This holds the identity, the links to
// party and campaign, the platform with the permanent issue bonuses, and the affinity table that
// decides where a candidate's voters go.

#include <memory>
#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TGameServices;
class TIssue;
class TParty;
class TPlayer;
class TRelations;

class TLeader {
public:
    TLeader();
    ~TLeader();
    TLeader(const TLeader&) = delete;
    TLeader& operator=(const TLeader&) = delete;

    // The affinity table: the issue distance toward each rival, a smaller value meaning a closer
    // rival. Entries stand in ascending order of the values they had when the last entry was
    // added; a changed value stays in place until the next new entry re-sorts the table.
    int SetAffinity(TLeader* rival, double value);
    double GetAffinity(const TLeader* rival) const;
    int GetAffinityCount() const;
    double GetAffinityAt(int i) const;
    TLeader* GetAffinityKeyAt(int i) const;

    // The platform: the candidate's copy of every issue with its position on it. Owned.
    int AddIssuePosition(TIssue* issue);
    int GetIssuePositionCount() const { return static_cast<int>(platform.size()); }
    // None when i is outside the platform.
    TIssue* GetIssuePosition(int i) const;
    // The first platform entry whose key equals the text exactly.
    TIssue* FindIssuePosition(const std::string& key) const;

    // Permanent bonuses per issue, each tagged by its platform entry.
    TNumberList<int>& GetIssueBonusList() { return issueBonuses; }
    const TNumberList<int>& GetIssueBonusList() const { return issueBonuses; }

    // The candidate's own lines. The platform and the issue bonuses are written by the parties'
    // block, the relations by the game's record.
    void Save(StringList& lines) const;
    int Load(const StringList& lines, int index, TParty* owningParty, TGameServices* game);

    // The candidate's id, unique among all candidates; every lookup by candidate name uses it.
    std::string name;
    std::string firstName;
    std::string lastName;
    TPlayer* owner = nullptr;
    TParty* party = nullptr;
    // How the candidate stands toward every player; owned, deleted with the candidate.
    TRelations* relations = nullptr;

private:
    TNumberList<double> affinities;
    std::vector<std::unique_ptr<TIssue>> platform;
    TNumberList<int> issueBonuses;
};
