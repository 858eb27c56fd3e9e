// Seat priorities and the ad steps on the stress scenario (650 seats in 13 regions, 8 parties):
// - every candidate's priority for every seat, with primaries on (32 players), every seat
//   targeted in both strategies so that every seat reaches a scorer: the codes as projected at
//   the start (the nomination scorer) or every player on the general scorer, with the polls as
//   the last query left them or freshly copied from the public poll (as each day's polls leave
//   them);
// - one first day's ad broadcasts, primaries off (8 players), each player with 5 finished own ads
//   flagged in every seat (26,000 broadcasts through the campaign kernel);
// - one day's political action committee ads with primaries on (32 players).
// The ad steps run inside a turn in which every other step is skipped; the empty turn is measured
// on its own for comparison.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/Percentages.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";

struct StressGame {
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    std::vector<TPoliticalUnit*> seats;
};

// A started stress game with the first party human and seated.
std::unique_ptr<StressGame> startStress(bool primaries)
{
    GameSetupChoices choices;
    choices.primariesOn = primaries;
    for (int p = 0; p < 8; ++p)
        choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    auto made = std::make_unique<StressGame>();
    made->scenario = LoadScenarioForNewGame(kStress, "stress", choices);
    made->game = std::make_unique<TGameXml>(made->scenario.get(), false);
    StartRandomAt(20310101);
    made->game->startGame();
    made->game->nextPlayer();
    TPoliticalUnit* root = made->game->getRootUnit();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        made->seats.push_back(root->GetFundamentalUnit(i));
    return made;
}

// Processes one turn in which only the named step runs (the hot seat hands play on until it
// does).
void runOnlyStep(TGameXml& game, const std::string& step)
{
    int ran = 0;
    game.setTurnStepObserver([&](const char*, const char* name) {
        if (step != name)
            return false;
        ++ran;
        return true;
    });
    for (int calls = 0; ran == 0 && calls <= game.getPlayerCount() + 1; ++calls)
        game.nextPlayer();
    game.setTurnStepObserver({});
}

// Processes one turn in which no step runs.
void runEmptyTurn(TGameXml& game)
{
    bool processed = false;
    game.setTurnStepObserver([&](const char*, const char*) {
        processed = true;
        return false;
    });
    for (int calls = 0; !processed && calls <= game.getPlayerCount() + 1; ++calls)
        game.nextPlayer();
    game.setTurnStepObserver({});
}

enum Scorer { kAsProjected, kGeneral };
enum Polls { kWarm, kFreshFromPublic };

void BM_ComputeSeatPriorities(benchmark::State& state)
{
    static const std::unique_ptr<StressGame> stress = startStress(true);
    TGameXml& game = *stress->game;
    const auto scorer = static_cast<Scorer>(state.range(0));
    const auto polls = static_cast<Polls>(state.range(1));
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        TPlayer* player = game.getPlayer(p);
        for (TPoliticalUnit* seat : stress->seats) {
            player->GetStrategy1()->SetTargeted(seat, true);
            player->GetStrategy2()->SetTargeted(seat, true);
        }
        if (scorer == kGeneral) {
            player->primariesStanding = 0;
            player->generalStanding = 1;
        } else {
            game.projectSeats(player);
        }
    }
    const TPollData* latest = game.getPublicPolls().back().get();
    for (auto _ : state) {
        if (polls == kFreshFromPublic) {
            // As a day leaves them: polls copied anew and the live vote tables recounted, so no
            // table has its ranks sorted yet.
            state.PauseTiming();
            for (int p = 0; p < game.getPlayerCount(); ++p)
                game.getPlayer(p)->GetPrivatePoll()->Assign(*latest);
            for (TPoliticalUnit* seat : stress->seats)
                for (int e = 0; e < seat->GetElectionEventCount(); ++e)
                    if (TSeats* result = seat->GetElectionEvent(e)->seats)
                        result->GetPercentages().Recount();
            state.ResumeTiming();
        }
        game.computeSeatPriorities();
    }
    state.counters["players"] = game.getPlayerCount();
    state.counters["seats"] = static_cast<double>(stress->seats.size());
}
BENCHMARK(BM_ComputeSeatPriorities)
    ->Args({kAsProjected, kWarm})
    ->Args({kAsProjected, kFreshFromPublic})
    ->Args({kGeneral, kWarm})
    ->Args({kGeneral, kFreshFromPublic})
    ->ArgNames({"general_scorer", "fresh_polls"})
    ->Unit(benchmark::kMillisecond);

void BM_RunAdsFirstDay(benchmark::State& state)
{
    static const std::unique_ptr<StressGame> stress = [] {
        auto made = startStress(false);
        TGameXml& game = *made->game;
        std::vector<TPoliticalUnit*> units;
        game.getRootUnit()->CollectAllUnits(units);
        TAdType* type = game.getAdTypes()->FindAdTypeById("st-pos");
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            TPlayer* player = game.getPlayer(p);
            AdBox* box = player->GetAdBox();
            while (box->getCount() > 0)
                box->DeleteAd(0);
            for (int k = 0; k < 5; ++k) {
                TAdCampaign* campaign = box->AddAd(player, type, 0, units, made->seats.front(), false);
                campaign->issue = game.getIssue((p * 5 + k) % game.getIssueCount());
                campaign->Run();
                // Running for good, so every day broadcasts the same.
                campaign->maxTurnsCanRun = -1;
                for (TPoliticalUnit* seat : made->seats)
                    campaign->SetTargetUnit(seat, 1);
            }
            player->leader->funds = 1.0e15;
        }
        return made;
    }();
    TGameXml& game = *stress->game;
    for (auto _ : state)
        runOnlyStep(game, "runAds");
    state.counters["broadcasts_per_day"] = static_cast<double>(game.getPlayerCount() * 5) * stress->seats.size();
}
BENCHMARK(BM_RunAdsFirstDay)->Unit(benchmark::kMillisecond);

void BM_RunPacAdsDay(benchmark::State& state)
{
    static const std::unique_ptr<StressGame> stress = startStress(true);
    TGameXml& game = *stress->game;
    game.advertising.pac = 1;
    for (auto _ : state) {
        // The turn clears the messages the PAC ads post; here the skipped step is done by hand.
        state.PauseTiming();
        for (int p = 0; p < game.getPlayerCount(); ++p)
            game.getPlayer(p)->turnMessages.clear();
        state.ResumeTiming();
        runOnlyStep(game, "runPacAds(true)");
    }
    state.counters["players"] = game.getPlayerCount();
}
BENCHMARK(BM_RunPacAdsDay)->Unit(benchmark::kMicrosecond);

// The whole campaign of the stress scenario (primaries off, 8 players, as the campaign benchmark
// plays it), timing the steps that hold this file's work: the seat targets (priorities first),
// the ads' broadcast, the day's campaign projects (ad production among them) and the PAC ads. A
// step's time runs from its turn in the table to the next step's; the priorities are also timed
// on their own.
void BM_CampaignAdSteps(benchmark::State& state)
{
    const char* timed[] = {"chooseSeatTargets", "runAds", "runCampaignProjects", "runPacAds(true)"};
    double total[4] = {};
    double priorities = 0.0;
    int days = 0;
    for (auto _ : state) {
        auto stress = startStress(false);
        TGameXml& game = *stress->game;
        const TDateTime start = game.getCurrentDate();
        int current = -1;
        auto began = std::chrono::steady_clock::now();
        auto closeStep = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (current >= 0)
                total[current] += std::chrono::duration<double, std::milli>(now - began).count();
            began = now;
        };
        game.setTurnStepObserver([&](const char*, const char* name) {
            closeStep();
            current = -1;
            for (int i = 0; i < 4; ++i)
                if (std::string(name) == timed[i])
                    current = i;
            return true;
        });
        for (int turns = 0; game.getDaysToElection() >= 0 && turns < 1000 && game.getCurrentPlayer(); ++turns) {
            // The priorities alone, on the state the turn's first step will find: computing them
            // twice changes nothing, since they read only last turn's codes, flags and polls.
            const auto before = std::chrono::steady_clock::now();
            game.computeSeatPriorities();
            priorities += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
            current = -1;
            began = std::chrono::steady_clock::now();
            game.nextPlayer();
            closeStep();
        }
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
    }
    for (int i = 0; i < 4; ++i)
        state.counters[std::string(timed[i]) + "_ms_per_day"] = days > 0 ? total[i] / days / state.iterations() : 0.0;
    state.counters["computeSeatPriorities_ms_per_day"] = days > 0 ? priorities / days / state.iterations() : 0.0;
    state.counters["days"] = days;
}
BENCHMARK(BM_CampaignAdSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

// The turn around the steps above: the hot seat and a turn whose steps are all skipped.
void BM_EmptyTurn(benchmark::State& state)
{
    static const std::unique_ptr<StressGame> stress = startStress(true);
    for (auto _ : state)
        runEmptyTurn(*stress->game);
}
BENCHMARK(BM_EmptyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
