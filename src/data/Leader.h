#pragma once
// A candidate: a party's leader or one of its contenders. This holds the identity, the links to
// party and campaign, and the affinity table that decides where a candidate's voters go.

#include <string>

#include "util/NumberList.h"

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
};
