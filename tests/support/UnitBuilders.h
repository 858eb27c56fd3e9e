#pragma once
// Small builders of unit trees for model tests.

#include <initializer_list>
#include <memory>

#include "data/units/PoliticalUnit.h"

class FakeGame;
class TElectionEvent;
class TLeader;
class TParty;

// An election of the unit with every given party on its ballot (running unless said otherwise).
TElectionEvent* AddElection(TPoliticalUnit* unit, std::initializer_list<TParty*> parties, int method = 0,
                            int seats = 1, TParty* electionParty = nullptr, int type = 0);
// Appends the candidate's voter groups at levels 0, 1, 2 (and 3 when alienated is given) to a
// leaf, creating its set when needed, and recomputes the set's total. The groups carry the
// candidate's party.
void AddVoters(TPoliticalUnit* leaf, TLeader* candidate, double committed, double leaning, double undecided,
               double alienated = 0.0);

// A nation of two regions of two seats each, as the readers would leave it: parties A and B with
// candidates a and b; every seat holds a general election (first past the post, one seat) and a
// closed primary of A (proportional, two delegates); the abstract elections are made bottom-up.
//
//   seat  a: committed/leaning/undecided   b: committed/leaning/undecided
//   N1    30/10/10                         20/20/10     (40 to 40: tied)
//   N2    50/0/0                           10/10/0
//   S1    10/10/0                          40/10/30
//   S2    25/5/5                           25/5/5       (tied)
struct SmallCountry {
    explicit SmallCountry(FakeGame& game);

    TParty* partyA = nullptr;
    TParty* partyB = nullptr;
    TLeader* a = nullptr;
    TLeader* b = nullptr;
    std::unique_ptr<TPoliticalUnit> nation;
    TPoliticalUnit* north = nullptr;
    TPoliticalUnit* south = nullptr;
    TPoliticalUnit* n1 = nullptr;
    TPoliticalUnit* n2 = nullptr;
    TPoliticalUnit* s1 = nullptr;
    TPoliticalUnit* s2 = nullptr;
};
