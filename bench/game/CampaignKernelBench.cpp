// The campaign kernel on the stress scenario (650 seats, 8 parties, primaries off so 8 players,
// 18 issues): one sweep is one call per seat and player, each player acting for itself or against
// the next player, the way ads, ground work and ballot strength reach every seat each day. The
// issue is the game's own record, a seat's copy (found by id) or left to the kernel to draw.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace {

const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";

struct StressGame {
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    std::vector<TPoliticalUnit*> seats;
};

StressGame& stressGame()
{
    static const std::unique_ptr<StressGame> instance = [] {
        GameSetupChoices choices;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
        auto made = std::make_unique<StressGame>();
        made->scenario = LoadScenarioForNewGame(kStress, "stress", choices);
        made->game = std::make_unique<TGameXml>(made->scenario.get(), false);
        TPoliticalUnit* root = made->game->getRootUnit();
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            made->seats.push_back(root->GetFundamentalUnit(i));
        return made;
    }();
    return *instance;
}

enum IssueSource { kGameRecord, kSeatCopy, kDrawn };

void BM_CampaignKernelSweep(benchmark::State& state)
{
    StressGame& stress = stressGame();
    TGameXml& game = *stress.game;
    const auto source = static_cast<IssueSource>(state.range(0));
    const int players = game.getPlayerCount();
    const int issues = game.getIssueCount();
    StartRandomAt(20310101);
    int64_t calls = 0;
    int turn = 0;
    for (auto _ : state) {
        for (size_t s = 0; s < stress.seats.size(); ++s) {
            TPoliticalUnit* seat = stress.seats[s];
            for (int p = 0; p < players; ++p) {
                const int pick = static_cast<int>((s + static_cast<size_t>(p) + static_cast<size_t>(turn)) %
                                                  static_cast<size_t>(issues));
                TIssue* issue = nullptr;
                if (source == kGameRecord)
                    issue = game.getIssue(pick);
                else if (source == kSeatCopy)
                    issue = seat->GetIssues()->GetIssue(pick);
                TPlayer* actor = game.getPlayer(p);
                TPlayer* target = (s + static_cast<size_t>(turn)) % 2 == 0 ? actor : game.getPlayer((p + 1) % players);
                benchmark::DoNotOptimize(game.applyCampaignEffect(seat, 15, issue, actor, target, 0.0));
                ++calls;
            }
        }
        ++turn;
    }
    state.SetItemsProcessed(calls);
    state.counters["calls_per_sweep"] = static_cast<double>(stress.seats.size()) * players;
}
BENCHMARK(BM_CampaignKernelSweep)
    ->Arg(kGameRecord)
    ->Arg(kSeatCopy)
    ->Arg(kDrawn)
    ->ArgName("issue_source")
    ->Unit(benchmark::kMillisecond);

}  // namespace
