// The engine queries behind one refresh of the advertising screen on the stress scenario with 20
// campaigns in the player's box: the unit filter, every campaign's run flags over the whole unit
// tree (the "where" list) and the power of the four rows.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "screens/actions/AdvertisingForm.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

struct AdsGame {
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    std::vector<TPoliticalUnit*> units;
};

// Twenty finished campaigns spread over the nation, the regions and the seats, each running in
// every fifth unit of the tree.
AdsGame Build()
{
    AdsGame g;
    GameSetupChoices choices;
    choices.primariesOn = true;
    for (int p = 0; p < 8; ++p)
        choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    g.scenario = LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress", "stress", choices);
    g.game = std::make_unique<TGameXml>(g.scenario.get(), false);
    g.game->getRootUnit()->CollectAllUnits(g.units);
    TPlayer* player = g.game->getCurrentPlayer();
    TAdType* type = g.game->getAdTypes()->GetAdType(0);
    for (int i = 0; i < 20; ++i) {
        TPoliticalUnit* focus = g.units[static_cast<std::size_t>(i * 7) % g.units.size()];
        TAdCampaign* ad = player->GetAdBox()->AddAd(player, type, 0, g.units, focus, false);
        ad->inSetup = false;
        ad->productionDaysLeft = 0;
        ad->issue = g.game->getIssue(i % g.game->getIssueCount());
        for (std::size_t u = static_cast<std::size_t>(i % 5); u < g.units.size(); u += 5)
            ad->SetTargetUnit(g.units[u], 1);
    }
    return g;
}

void BM_AdvertisingRefreshQueries(benchmark::State& state)
{
    AdsGame g = Build();
    TPlayer* player = g.game->getCurrentPlayer();
    TPoliticalUnit* root = g.game->getRootUnit();
    // Viewed from a seat: the nation's, its region's and its own campaigns are listed.
    TPoliticalUnit* seat = root->GetFundamentalUnit(0);
    const AdBox& box = *player->GetAdBox();
    std::vector<TAdCampaign*> shown;
    for (auto _ : state) {
        TadvertisingForm::FilterAds(box, seat, root, nullptr, shown);
        // Every campaign's "where" list, the worst a player can ask for.
        std::size_t running = 0;
        for (int i = 0; i < box.getCount(); ++i)
            running += TadvertisingForm::RunningUnits(*box.GetAd(i), g.units).size();
        int power = 0;
        for (int r = 0; r < 4; ++r)
            power += box.GetAd(r)->GetEffect(player, seat);
        benchmark::DoNotOptimize(running);
        benchmark::DoNotOptimize(power);
    }
    state.counters["units"] = static_cast<double>(g.units.size());
    state.counters["shown"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_AdvertisingRefreshQueries)->Unit(benchmark::kMillisecond);

}  // namespace
