// The daily work of the unit tree on a country of the size of a large scenario: about 650 seats
// under 13 regions, 3 parties of 2 candidates, 4 voter groups per candidate, a general election
// and 2 party primaries per seat.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Ballot.h"
#include "data/ElectionEvent.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "data/PoliticalUnitIssues.h"
#include "data/Seats.h"

namespace {

// 13 regions of 50 seats give the 650 seats.
constexpr int kRegions = 13;
constexpr int kSeatsPerRegion = 50;
constexpr int kParties = 3;
constexpr int kCandidatesPerParty = 2;
constexpr int kIssues = 8;

// Built by appending: GCC 12 warns falsely about chains of string additions at -O3.
std::string numbered(const std::string& prefix, int first, int second = -1)
{
    // numbered("S", 3, 7) gives "S3_7"; a negative second (the default) leaves just "S3".
    std::string text = prefix;
    text.append(std::to_string(first));
    if (second >= 0) {
        text.push_back('_');
        text.append(std::to_string(second));
    }
    return text;
}

// Fixed answers for the unit tree: every race is described with status 2 and "<leader> ahead.",
// there is no preference voting root, and no player is found by leader name.
class BenchGame : public TGameServices {
public:
    int getPollTiePercentDifference() const override { return 2; }
    double getInterPartyCoefficient() const override { return 1.0; }
    const TXmlNode* getPreferenceVotingRoot() const override { return nullptr; }
    void describeRaceInRegion(double, const std::string& leader, const std::string&, int& status, std::string& text,
                              bool) const override
    {
        status = 2;
        text = leader;
        text.append(" ahead.");
    }
    TPlayer* getPlayerByLeaderName(const std::string&) const override { return nullptr; }
};

struct Country {
    Country()
    {
        for (int p = 0; p < kParties; ++p) {
            auto* party = new TParty(&game);
            party->id = numbered("P", p);
            party->index = parties.AddParty(party);
            for (int c = 0; c < kCandidatesPerParty; ++c) {
                auto player = std::make_unique<TPlayer>();
                auto* leader = new TLeader();
                // Leader names join the party id and candidate number, e.g. party "P1", candidate
                // 0 gives "P10".
                leader->name = numbered(party->id, c);
                leader->party = party;
                leader->owner = player.get();
                player->leader = leader;
                // Player indexes follow creation order, 0 to 5 over the 3 parties of 2.
                player->index = static_cast<int>(players.size());
                party->leaders.push_back(leader);
                candidates.push_back(leader);
                players.push_back(std::move(player));
            }
        }
        // Every candidate gets an affinity to each rival of 1 plus the rival's player index mod 5,
        // so players 0 to 5 are weighed 1, 2, 3, 4, 5, 1.
        for (TLeader* leader : candidates)
            for (TLeader* rival : candidates)
                if (rival != leader)
                    leader->SetAffinity(rival, 1.0 + static_cast<double>(rival->owner->index % 5));

        // The tree has three levels: an abstract nation, 13 abstract regions and their seats,
        // which are not marked abstract.
        root = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
        root->kind = TPoliticalUnit::kAbstract;
        int seed = 1;
        for (int r = 0; r < kRegions; ++r) {
            auto* region = new TPoliticalUnit(&game, numbered("R", r), root.get());
            region->kind = TPoliticalUnit::kAbstract;
            root->AddChild(region);
            for (int s = 0; s < kSeatsPerRegion; ++s) {
                auto* seat = new TPoliticalUnit(&game, numbered("S", r, s), region);
                region->AddChild(seat);
                // Every seat has a first-past-the-post general election for one seat, and
                // three-seat proportional primaries of parties 0 and 1 only.
                addElection(seat, nullptr, TSeats::kFirstPastThePost, 1);
                addElection(seat, parties.GetParty(0), TSeats::kProportional, 3);
                addElection(seat, parties.GetParty(1), TSeats::kProportional, 3);
                auto* people = new TPeople(seat);
                for (TLeader* leader : candidates) {
                    for (int level = 0; level < 4; ++level) {
                        auto* group = new TPerson();
                        group->candidate = leader;
                        group->party = leader->party;
                        group->level = level;
                        // The masked step keeps the seed non-negative, so each count falls in 100
                        // to 999, and every Country draws the same sequence.
                        seed = (seed * 1103515245 + 12345) & 0x7fffffff;
                        group->count = 100.0 + seed % 900;
                        people->AddPerson(group);
                    }
                }
                people->ComputeTotal();
                seat->SetPeople(people);
                for (int i = 0; i < kIssues; ++i)
                    seat->GetIssues()->AddIssue(new TIssue());
                for (size_t k = 0; k < candidates.size(); ++k)
                    seat->GetIssues()->SetScore(candidates[k], static_cast<double>((seed >> k) % 7) - 3.0 + 0.5);
            }
            // A region's abstract events are created only after all its seats are added, and the
            // nation's after all regions.
            region->CreateAbstractElectionEvents();
        }
        root->CreateAbstractElectionEvents();
    }

    void addElection(TPoliticalUnit* seat, TParty* party, int method, int number)
    {
        // The second argument and closed are 1 for a party primary and 0 for the general election.
        auto* election = new TElectionEvent(seat, party ? 1 : 0);
        election->party = party;
        election->closed = party ? 1 : 0;
        election->seats->method = method;
        election->seats->numberOfSeats = number;
        for (int p = 0; p < kParties; ++p)
            if (!party || parties.GetParty(p) == party)
                election->ballot->AddParty(parties.GetParty(p), true, "unknown", "1", "1", "", "", "", "", "");
        seat->AddElectionEvent(election);
    }

    // game is declared before parties, which is built with &game, and root is destroyed first
    // since it is declared last.
    BenchGame game;
    TParties parties{&game};
    std::vector<std::unique_ptr<TPlayer>> players;
    std::vector<TLeader*> candidates;
    std::unique_ptr<TPoliticalUnit> root;
};

void BM_DailyRollUp(benchmark::State& state)
{
    Country country;
    for (auto _ : state) {
        // One iteration is a day's roll-up: percentages first, then seats.
        country.root->UpdatePercentages();
        country.root->UpdateSeats();
    }
}
BENCHMARK(BM_DailyRollUp)->Unit(benchmark::kMillisecond);

void BM_DailyMomentum(benchmark::State& state)
{
    Country country;
    for (auto _ : state)
        country.root->DoMomentumEffects(1.0);
}
BENCHMARK(BM_DailyMomentum)->Unit(benchmark::kMillisecond);

}  // namespace
