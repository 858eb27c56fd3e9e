/*
 * Builds unit trees for model tests: AddElection attaches an election with a ballot to a unit,
 * AddVoters fills a leaf's voter set with one group per loyalty level, and SmallCountry combines
 * them with the fake game's parties and candidates into a two-region nation. Each abstract unit's
 * elections are created only after every leaf below it holds its own, each region first and the
 * nation last.
 */
#include "support/UnitBuilders.h"

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"

TElectionEvent* AddElection(TPoliticalUnit* unit, std::initializer_list<TParty*> parties, int method, int seats,
                            TParty* electionParty, int type)
{
    // Method and seat count are set on the election's own seats and ballot before it is handed to
    // the unit.
    auto* election = new TElectionEvent(unit, type);
    election->party = electionParty;
    election->seats->method = method;
    election->seats->numberOfSeats = seats;
    for (TParty* party : parties)
        election->ballot->AddParty(party, true, "unknown", "1", "1", "", "", "", "", "");
    unit->AddElectionEvent(election);
    return election;
}

void AddVoters(TPoliticalUnit* leaf, TLeader* candidate, double committed, double leaning, double undecided,
               double alienated)
{
    // The set is made on first use, so a second candidate's groups on the same leaf join the
    // first's set.
    if (!leaf->GetPeople())
        leaf->SetPeople(new TPeople(leaf));
    TPeople* people = leaf->GetPeople();
    const double counts[] = {committed, leaning, undecided, alienated};
    // The level indexes counts: 0 committed, 1 leaning, 2 undecided, 3 alienated. Only level 3 is
    // skipped when zero, so levels 0 to 2 always get a group, even with a count of 0.
    for (int level = 0; level < 4; ++level) {
        if (level == 3 && alienated == 0.0)
            continue;
        auto* group = new TPerson();
        group->candidate = candidate;
        group->party = candidate->party;
        group->level = level;
        group->count = counts[level];
        people->AddPerson(group);
    }
    // The total is recomputed after every call, so it covers all groups added to the leaf so far.
    people->ComputeTotal();
}

SmallCountry::SmallCountry(FakeGame& game)
{
    partyA = game.AddParty("A", "Alpha Party");
    partyB = game.AddParty("B", "Beta Party");
    a = game.AddCandidate(partyA, "a", "Adams");
    b = game.AddCandidate(partyB, "b", "Baker");
    // Each candidate is given an affinity of 1.0 toward the other.
    a->SetAffinity(b, 1.0);
    b->SetAffinity(a, 1.0);

    nation = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
    nation->kind = TPoliticalUnit::kAbstract;
    struct SeatVoters {
        const char* name;
        double a[3];
        double b[3];
    };
    // Row r * 2 + s is seat s of region r: N1 and N2 go to the North, S1 and S2 to the South.
    const SeatVoters seats[] = {
        {"N1", {30, 10, 10}, {20, 20, 10}},
        {"N2", {50, 0, 0}, {10, 10, 0}},
        {"S1", {10, 10, 0}, {40, 10, 30}},
        {"S2", {25, 5, 5}, {25, 5, 5}},
    };
    TPoliticalUnit* leaves[4] = {};
    for (int r = 0; r < 2; ++r) {
        auto* region = new TPoliticalUnit(&game, r == 0 ? "North" : "South", nation.get());
        region->kind = TPoliticalUnit::kAbstract;
        region->GetDescription()->name = r == 0 ? "The North" : "The South";
        nation->AddChild(region);
        for (int s = 0; s < 2; ++s) {
            const SeatVoters& voters = seats[r * 2 + s];
            auto* leaf = new TPoliticalUnit(&game, voters.name, region);
            leaf->GetDescription()->name = std::string("Seat ") + voters.name;
            region->AddChild(leaf);
            // Each seat gets its general election first (type 0), then A's primary (type 1),
            // marked closed once it is attached.
            AddElection(leaf, {partyA, partyB}, TSeats::kFirstPastThePost, 1);
            TElectionEvent* primary = AddElection(leaf, {partyA}, TSeats::kProportional, 2, partyA, 1);
            primary->closed = 1;
            AddVoters(leaf, a, voters.a[0], voters.a[1], voters.a[2]);
            AddVoters(leaf, b, voters.b[0], voters.b[1], voters.b[2]);
            leaves[r * 2 + s] = leaf;
        }
        // Runs once both seats of the region hold their elections; the nation's follow after both
        // regions.
        region->CreateAbstractElectionEvents();
    }
    nation->CreateAbstractElectionEvents();
    // The regions are read back by child position, which follows the order they were added.
    north = nation->GetChild(0);
    south = nation->GetChild(1);
    n1 = leaves[0];
    n2 = leaves[1];
    s1 = leaves[2];
    s2 = leaves[3];
}
