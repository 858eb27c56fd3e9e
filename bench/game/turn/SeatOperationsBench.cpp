// Seat operations on the stress scenario (650 seats, 8 parties; primaries off, so 8 players, one
// human who ends every turn without acting): a whole campaign, from a fixed random start to the
// day after election day, timing each daily step through the turn's step observer.
//
// Reported per simulated day: the four seat-operation steps (ballot strength, targeted-district
// charges, ground operations, seat funds), the campaign-projects step that holds the four
// build-ups (together with themes, research, ads, endorsers and spy reports, so an upper bound
// for the build-ups), their sum, and its share of the whole campaign. Argument 1 gives every
// player's entry in every seat work to do from the start: targeting, ground operations at level
// 2 with a level being built, tracking polling being set up and three increments of seat funds.
//
// The strip of player pictures is rebuilt whenever a player leaves; with primaries on the stress
// scenario has 32 players (8 parties x 4 candidates), and the removal of the last one (which also
// clears the player from every seat's tables) is timed as an upper bound of the rebuild for 31.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every player's entry in every seat gets each seat operation under way.
void startSeatWork(TGameXml& game)
{
    TPoliticalUnit* root = game.getRootUnit();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* election = root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr);
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            TPartyOnBallot* entry = election->ballot->GetPartyOnBallot(game.getPlayer(p)->leader->party->id);
            entry->targeting = true;
            entry->groundLevel = 2;
            entry->groundBuilding = true;
            entry->pollingSetUp = true;
            entry->funds = 3.0 * game.seatFunds.transferIncrement;
        }
    }
}

void BM_SeatOperationsInCampaign(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    std::map<std::string, double> stepSeconds;
    double campaignSeconds = 0.0;
    int days = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        if (state.range(0) == 1)
            startSeatWork(game);
        game.nextPlayer();
        const TDateTime start = game.getCurrentDate();

        // Each observer call closes the time of the step before it.
        std::string running;
        Clock::time_point stepBegan;
        game.setTurnStepObserver([&](const char* id, const char*) {
            const Clock::time_point now = Clock::now();
            if (!running.empty())
                stepSeconds[running] += std::chrono::duration<double>(now - stepBegan).count();
            running = id;
            stepBegan = Clock::now();
            return true;
        });
        const Clock::time_point began = Clock::now();
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            ++turns;
        }
        campaignSeconds = std::chrono::duration<double>(Clock::now() - began).count();
        game.setTurnStepObserver({});
        state.SetIterationTime(campaignSeconds);
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto perDayMs = [&](const char* id) {
        return days > 0 ? stepSeconds[id] / iterations / days * 1000.0 : 0.0;
    };
    const double seatSteps = perDayMs("D14") + perDayMs("D15") + perDayMs("D16") + perDayMs("D17");
    const double projects = perDayMs("D26");
    state.counters["days"] = days;
    state.counters["campaign_s"] = campaignSeconds;
    state.counters["D14_ballot_ms_per_day"] = perDayMs("D14");
    state.counters["D15_targeted_ms_per_day"] = perDayMs("D15");
    state.counters["D16_ground_ms_per_day"] = perDayMs("D16");
    state.counters["D17_seat_funds_ms_per_day"] = perDayMs("D17");
    state.counters["D26_projects_ms_per_day"] = projects;
    state.counters["seat_ops_and_projects_ms_per_day"] = seatSteps + projects;
    state.counters["share_of_campaign_pct"] =
        campaignSeconds > 0.0 ? (seatSteps + projects) * days / 1000.0 / campaignSeconds * 100.0 : 0.0;
}
BENCHMARK(BM_SeatOperationsInCampaign)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RemovePlayerRebuildsTheStrip(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(true);
    int players = 0;
    int stripWidth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TGameXml game(scenario.get(), false);
        players = game.getPlayerCount();
        TPlayer* last = game.getPlayer(players - 1);
        state.ResumeTiming();
        game.removePlayer(last);
        benchmark::DoNotOptimize(game.getPlayerGraphics().Width());
        state.PauseTiming();
        stripWidth = game.getPlayerGraphics().Width();
        state.ResumeTiming();
    }
    state.counters["players_before"] = players;
    state.counters["strip_width"] = stripWidth;
}
BENCHMARK(BM_RemovePlayerRebuildsTheStrip)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
