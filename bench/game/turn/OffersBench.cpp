// Offers, withdrawals, debates and coalitions on the stress scenario with primaries on (650 seats
// in 13 regions, every candidate a player: 32). Building the game is not timed.
//
// - BM_AcceptedEndorsementAcrossParties: a candidate endorses one of another party and leaves the
//   race: 30 percent of its voters to the endorsed, the share-out of each level over the 31 who
//   remain, the rest by affinity, and its delegates, won in every primary of its party below the
//   nation (marked held for the purpose), to its party's other candidates.
// - BM_OfferDebateCoalitionStepsPerDay: the whole campaign with every step built so far; before
//   each turn every campaign offers the next a point and every fourth a pact too, and every
//   campaign answers the next one's coalition offer. Reported: the ms per simulated day of the
//   offer decisions (D5), the debates (D36) and the coalition answers (D40).

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "util/NumberList.h"
#include "xml/ScenarioData.h"

namespace {

void BM_AcceptedEndorsementAcrossParties(benchmark::State& state)
{
    const auto scenario = LoadStressScenarioForPrimaries();
    int players = 0;
    int contestsWithDelegates = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        players = game.getPlayerCount();
        TLeader* from = game.getPlayer(0)->leader.get();
        TLeader* to = nullptr;
        for (int i = 1; i < players && !to; ++i)
            if (game.getPlayer(i)->leader->party != from->party)
                to = game.getPlayer(i)->leader.get();
        // Delegates won in every primary of the party, marked held.
        TPoliticalUnit* root = game.getRootUnit();
        contestsWithDelegates = 0;
        for (int u = 0; u < root->GetFundamentalUnitCount(); ++u) {
            TElectionEvent* primary = root->GetFundamentalUnit(u)->GetElectionEventForParty(from->party);
            if (!primary || !primary->seats)
                continue;
            primary->resolved = true;
            primary->seats->SetSeats(3, from);
            ++contestsWithDelegates;
        }
        auto* offer = new TOffer(from, to, TNumberList<int>(), 0, false, false, true, false, false, false, false,
                                 false);
        from->relations->AddOffer(offer);

        const auto began = std::chrono::steady_clock::now();
        game.executeOffer(offer);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    state.counters["players"] = players;
    state.counters["contests_with_delegates"] = contestsWithDelegates;
}
BENCHMARK(BM_AcceptedEndorsementAcrossParties)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The turn's offers and coalition answers of every campaign in the race.
void makeOffers(TGameXml& game)
{
    const int count = game.getPlayerCount();
    for (int i = 0; i < count; ++i) {
        TPlayer* player = game.getPlayer(i);
        TPlayer* next = game.getPlayer((i + 1) % count);
        if (player->withdrawn || next->withdrawn || next == player)
            continue;
        TLeader* leader = player->leader.get();
        leader->relations->AddTransfer(leader, 1);
        TNumberList<int> pips;
        pips.Add(1, leader);
        leader->relations->AddOffer(new TOffer(leader, next->leader.get(), pips, 0, i % 4 == 0, false, false, false,
                                               false, false, false, false));
        leader->relations->SetCoalitionResult(next, 1 + i % 3);
    }
}

void BM_OfferDebateCoalitionStepsPerDay(benchmark::State& state)
{
    const auto scenario = LoadStressScenarioForPrimaries();
    const std::map<std::string, std::string> measured = {{"D5", "offers"}, {"D36", "debates"}, {"D40", "coalitions"}};
    std::map<std::string, double> seconds;
    int days = 0;
    int players = 0;
    for (auto _ : state) {
        seconds.clear();
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        players = game.getPlayerCount();
        const TDateTime start = game.getCurrentDate();
        std::string running;
        auto began = std::chrono::steady_clock::now();
        auto closeStep = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (!running.empty())
                seconds[running] += std::chrono::duration<double>(now - began).count();
            began = now;
        };
        game.setTurnStepObserver([&](const char* id, const char*) {
            closeStep();
            const auto found = measured.find(id);
            running = found == measured.end() ? std::string() : found->second;
            return true;
        });
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            makeOffers(game);
            game.nextPlayer();
            closeStep();
            running.clear();
            ++turns;
        }
        game.setTurnStepObserver({});
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
    }
    for (const auto& [group, s] : seconds)
        state.counters[group + "_us_per_day"] = days > 0 ? s * 1e6 / days : 0.0;
    state.counters["days"] = days;
    state.counters["players"] = players;
}
BENCHMARK(BM_OfferDebateCoalitionStepsPerDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
