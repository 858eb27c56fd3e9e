/*
 * Builds a made-up country for the benchmarks from a BenchCountryShape: first the parties and
 * their candidates, then a nation of regions of seats. Each seat can get general and primary
 * elections, voter groups, issue standings, a population and drawn scores. Every pseudo-random
 * value comes from one draw chain that starts at 1 and advances in loop order. A given shape
 * therefore always gives the same country, but turning one option on or off shifts every later
 * value. IssueBenchCountry keeps one such country for the issue benchmarks.
 */
#include "support/BenchCountry.h"

#include <string>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"

namespace {

// Built by appending: GCC 12 warns falsely about chains of string additions at -O3.
std::string numbered(const std::string& prefix, int first, int second = -1)
{
    // numbered("S", 2, 5) gives "S2_5" and numbered("I", 3) gives "I3"; a second of 0 still adds
    // "_0", and only a negative one drops it.
    std::string text = prefix;
    text.append(std::to_string(first));
    if (second >= 0) {
        text.push_back('_');
        text.append(std::to_string(second));
    }
    return text;
}

// In unsigned arithmetic, where the product may wrap.
int nextDraw(int draw)
{
    // Masking to 31 bits keeps the result non-negative, so the callers' % gives values from 0 up.
    // Starting from 1: 1103515245 + 12345 = 1103527590, which is below 2^31, so the next draw is
    // 1103527590.
    return static_cast<int>((static_cast<unsigned>(draw) * 1103515245u + 12345u) & 0x7fffffffu);
}

void addElection(FakeGame& game, TPoliticalUnit* seat, TParty* party, int method, int number)
{
    // A null party makes a general election that lists every party; a given party makes a closed
    // primary that lists only that party.
    auto* election = new TElectionEvent(seat, party ? 1 : 0);
    election->party = party;
    election->closed = party ? 1 : 0;
    election->seats->method = method;
    election->seats->numberOfSeats = number;
    for (int p = 0; p < game.parties.GetCount(); ++p)
        if (!party || game.parties.GetParty(p) == party)
            election->ballot->AddParty(game.parties.GetParty(p), true, "unknown", "1", "1", "", "", "", "", "");
    seat->AddElectionEvent(election);
}

TPoliticalUnitIssues* addIssues(TPoliticalUnit* unit, int count, const std::vector<TLeader*>& candidates)
{
    TPoliticalUnitIssues* standing = unit->GetIssues();
    for (int i = 0; i < count; ++i) {
        auto* issue = new TIssue();
        issue->key = numbered("I", i);
        // Every fourth issue, starting with I0, is an attribute, and profiles cycle through 1, 2,
        // 3 and 4.
        issue->kind = i % 4 == 0 ? TIssue::kAttribute : TIssue::kPolicyIssue;
        issue->profile = 1.0 + i % 4;
        issue->centre = 4.0;
        // Each candidate gets zeroed values here and a zero score below.
        for (TLeader* candidate : candidates) {
            issue->SetValue(0.0, candidate);
            issue->SetValue2(0.0, candidate);
        }
        issue->index = standing->AddIssue(issue);
    }
    for (TLeader* candidate : candidates)
        standing->SetScore(candidate, 0.0);
    return standing;
}

}  // namespace

BenchCountry::BenchCountry(const BenchCountryShape& shape)
{
    // The tie margin of the usual scenario.
    game.pollTiePercentDifference = 2;
    for (int p = 0; p < shape.parties; ++p) {
        TParty* party = game.AddParty(numbered("P", p));
        for (int c = 0; c < shape.candidatesPerParty; ++c)
            candidates.push_back(game.AddCandidate(party, numbered(party->id, c)));
    }
    // A leader's affinity toward a rival depends only on the rival's owner index: 1 plus that
    // index mod 5, so from 1.0 to 5.0.
    if (shape.affinities)
        for (TLeader* leader : candidates)
            for (TLeader* rival : candidates)
                if (rival != leader)
                    leader->SetAffinity(rival, 1.0 + static_cast<double>(rival->owner->index % 5));

    const bool issuesAbove = shape.issues > 0 && shape.issuesAboveSeats;
    root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
    root->kind = TPoliticalUnit::kAbstract;
    if (issuesAbove)
        addIssues(root.get(), shape.issues, candidates);
    int draw = 1;
    double nation = 0.0;
    for (int r = 0; r < shape.regions; ++r) {
        auto* region = new TPoliticalUnit(&game, numbered("R", r), root.get());
        region->kind = TPoliticalUnit::kAbstract;
        root->AddChild(region);
        if (issuesAbove)
            addIssues(region, shape.issues, candidates);
        double population = 0.0;
        for (int s = 0; s < shape.seatsPerRegion; ++s) {
            auto* seat = new TPoliticalUnit(&game, numbered("S", r, s), region);
            region->AddChild(seat);
            leaves.push_back(seat);
            if (shape.generalElection)
                addElection(game, seat, nullptr, TSeats::kFirstPastThePost, 1);
            for (int p = 0; p < shape.primaries && p < shape.parties; ++p)
                addElection(game, seat, game.parties.GetParty(p), TSeats::kProportional, 3);
            if (shape.groupLevels > 0) {
                auto* people = new TPeople(seat);
                for (TLeader* leader : candidates) {
                    for (int level = 0; level < shape.groupLevels; ++level) {
                        auto* group = new TPerson();
                        group->candidate = leader;
                        group->party = leader->party;
                        group->level = level;
                        draw = nextDraw(draw);
                        // With groups on, the first draw of the build is 1103527590, and
                        // 1103527590 % 900 = 690, so the first group's count is 790; counts run
                        // from 100 to 999.
                        group->count = 100.0 + draw % 900;
                        people->AddPerson(group);
                    }
                }
                people->ComputeTotal();
                seat->SetPeople(people);
            }
            // Skipping here leaves the seat's elections and groups in place but gives it no
            // issues, population or scores.
            if (shape.issues == 0)
                continue;
            TPoliticalUnitIssues* standing = addIssues(seat, shape.issues, candidates);
            if (shape.momentum) {
                draw = nextDraw(draw);
                // Seat populations run from 1000 to 99999; each region's population is the sum of
                // its seats, and the nation's is the sum of its regions.
                seat->GetDescription()->population = 1000.0 + draw % 99000;
                population += seat->GetDescription()->population;
                for (int i = 0; i < shape.issues; ++i) {
                    for (int p = 0; p < static_cast<int>(candidates.size()); ++p) {
                        draw = nextDraw(draw);
                        standing->GetIssue(i)->SetValueAt(
                            p, static_cast<double>(draw % 9 - 4) * 0.5 * (draw % 3 != 0));
                    }
                }
            }
            if (shape.drawnScores)
                for (size_t k = 0; k < candidates.size(); ++k)
                    standing->SetScore(candidates[k], static_cast<double>((draw >> k) % 7) - 3.0 + 0.5);
        }
        if (shape.momentum) {
            region->GetDescription()->population = population;
            nation += population;
        }
        if (shape.generalElection)
            region->CreateAbstractElectionEvents();
    }
    if (shape.momentum)
        root->GetDescription()->population = nation;
    if (shape.generalElection)
        root->CreateAbstractElectionEvents();
    root->CollectAllUnits(allUnits);
}

// The units go before the game whose parties their ballots name.
BenchCountry::~BenchCountry() = default;

BenchCountry& IssueBenchCountry()
{
    // Built on the first call and kept until the program ends: 8 parties of 4 candidates (32 in
    // all), 18 issues on every level, and drawn populations and issue values.
    static const std::unique_ptr<BenchCountry> instance = [] {
        BenchCountryShape shape;
        shape.parties = 8;
        shape.candidatesPerParty = 4;
        shape.issues = 18;
        shape.issuesAboveSeats = true;
        shape.momentum = true;
        auto made = std::make_unique<BenchCountry>(shape);
        made->game.currentDate = 40000.0;
        made->game.daysPerTurn = 7;
        made->game.chanceMomentumDecayPerDay = 50.0;
        return made;
    }();
    return *instance;
}
