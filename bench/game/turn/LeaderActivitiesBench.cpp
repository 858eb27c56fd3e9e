// The candidates' and crusaders' daily work on the stress scenario (650 seats, 8 parties,
// primaries off, so 8 players): every player has 5 crusaders and, each simulated day, 3 queued
// records of every kind (barnstorm, study, debate preparation, policy speech, fundraiser). One
// day runs the resting of idle candidates, the queued activities, the crusaders' barnstorms and
// new seats, the return of resting crusaders, and one day of crusader training per player (a
// full box has none under way, so that part only looks).
// Refilling the queues and the money is not timed.
//
// Reported: ms per simulated day and barnstorms (candidates' and crusaders') per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";

constexpr int kPlayers = 8;
constexpr int kRecordsPerKind = 3;
// Crusaders that outlast any run, so the box stays full.
constexpr int kCrusaderDays = 1 << 30;

const char* const kSteps[] = {"restIdleLeaders", "carryOutLeaderActivities", "runCrusaderSteps",
                              "restoreRestingCrusaders"};

struct ActivityGame {
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
};

std::unique_ptr<ActivityGame> makeGame()
{
    GameSetupChoices choices;
    choices.primariesOn = false;
    for (int p = 0; p < kPlayers; ++p)
        choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    auto made = std::make_unique<ActivityGame>();
    made->scenario = LoadScenarioForNewGame(kStress, "stress", choices);
    made->game = std::make_unique<TGameXml>(made->scenario.get(), false);
    StartRandomAt(20310101);
    made->game->startGame();
    made->game->nextPlayer();
    for (int p = 0; p < made->game->getPlayerCount(); ++p) {
        TCrusadersBox* box = made->game->getPlayer(p)->GetHQ()->GetCrusaders();
        for (int k = 0; k < TCrusadersBox::kMaximum; ++k) {
            box->StartCrusader("Bench Crusader " + std::to_string(p) + "-" + std::to_string(k), 3, kCrusaderDays, 1);
            box->FinishTraining();
        }
    }
    return made;
}

// Three records of each kind for every candidate, funds and energy for a full day's work, with
// yesterday's messages and stories gone.
void prepareDay(TGameXml& game, int day)
{
    TPoliticalUnit* root = game.getRootUnit();
    const int seats = root->GetFundamentalUnitCount();
    const int players = game.getPlayerCount();
    // What the turn's own steps would clear: the messages and today's stories.
    game.getTodaysNews()->Clear();
    for (int p = 0; p < players; ++p) {
        TPlayer* player = game.getPlayer(p);
        player->turnMessages.clear();
        TLeader* candidate = player->leader;
        candidate->funds = 1e9;
        candidate->energy = 100;
        for (int r = 0; r < kRecordsPerKind; ++r) {
            const int n = day * kRecordsPerKind + r;
            ActivityStruct* barnstorm = candidate->AddQueuedActivity();
            barnstorm->barnstorm = true;
            barnstorm->unit = root->GetFundamentalUnit((n * 37 + p * 101) % seats)->name;
            candidate->AddQueuedActivity()->issueKnowledge = true;
            candidate->AddQueuedActivity()->debatePreparation = true;
            ActivityStruct* speech = candidate->AddQueuedActivity();
            speech->policySpeech = true;
            speech->issue = game.getIssue(n % game.getIssueCount())->key;
            speech->focus = game.getPlayer(n % 2 == 0 ? p : (p + 1) % players)->leader->name;
            candidate->AddQueuedActivity()->fundraiser = true;
        }
        // Every other crusader rests today, as the crusaders screen lets players choose.
        TCrusadersBox* box = player->GetHQ()->GetCrusaders();
        for (int k = 0; k < box->getCount(); ++k)
            box->GetCrusader(k)->mode = (k + day) % 5 == 0 ? 1 : 0;
    }
}

void BM_LeaderAndCrusaderDay(benchmark::State& state)
{
    const std::unique_ptr<ActivityGame> made = makeGame();
    TGameXml& game = *made->game;
    game.setTurnStepObserver([](const char*, const char* name) {
        for (const char* step : kSteps)
            if (std::string(step) == name)
                return true;
        return false;
    });
    int64_t barnstorms = 0;
    int day = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareDay(game, day);
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            TPlayer* player = game.getPlayer(p);
            barnstorms += player->leader->CountBarnstorms();
            const TCrusadersBox* box = player->GetHQ()->GetCrusaders();
            for (int k = 0; k < box->getCount(); ++k)
                barnstorms += box->GetCrusader(k)->mode == 0 && box->GetCrusader(k)->unit ? 1 : 0;
        }
        state.ResumeTiming();
        // One day of the turn with only the steps above, then one day of training per player.
        game.nextPlayer();
        for (int p = 0; p < game.getPlayerCount(); ++p)
            game.getPlayer(p)->GetHQ()->AdvanceCrusaderRecruiting();
        ++day;
    }
    game.setTurnStepObserver(nullptr);
    state.counters["barnstorms_per_second"] = benchmark::Counter(static_cast<double>(barnstorms),
                                                                 benchmark::Counter::kIsRate);
    state.counters["barnstorms_per_day"] = static_cast<double>(barnstorms) / static_cast<double>(day);
}
BENCHMARK(BM_LeaderAndCrusaderDay)->Unit(benchmark::kMillisecond);

}  // namespace
