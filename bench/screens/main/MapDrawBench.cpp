// The campaign map on the main screen, offscreen: colouring and drawing every overlay, and a
// whole map click on the selected region, on the default scenario's map and on the stress
// scenario with every candidate a player (32).

#include <benchmark/benchmark.h>

#include <memory>

#include "screens/ScreenBenchSupport.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "screens/main/MainMap.h"

namespace {

// A main screen in a new game of the scenario, its map drawn once, the current candidate's region
// selected.
std::unique_ptr<TmainForm> mainScreen(bool stress)
{
    auto form = BenchMainScreen(stress);
    form->showChangesOnMap = 1;
    TPoliticalUnit* root = form->game->getRootUnit();
    TPoliticalUnit* region = root->getChildCount() > 0 ? root->GetChild(0) : root;
    // Every leader and running mate in the first region, so markers and routes stack there.
    for (int i = 0; i < form->game->getPlayerCount(); ++i)
        if (TPlayer* player = form->game->getPlayer(i); player && player->leader)
            player->leader->currentUnit = region->name;
    form->selectedUnit = region;
    form->RefreshMap();
    return form;
}

void BM_FillAndDrawMap(benchmark::State& state)
{
    auto form = mainScreen(state.range(0) != 0);
    platform::Bitmap copy;
    for (auto _ : state) {
        copy.Assign(form->mapBitmap);
        form->DrawMapOn(copy);
        benchmark::DoNotOptimize(copy.Pixel(0, 0));
    }
    state.counters["players"] = form->game->getPlayerCount();
    state.counters["regions"] = form->game->getRootUnit()->getChildCount();
}
BENCHMARK(BM_FillAndDrawMap)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMillisecond);

void BM_MapClickOnTheSelectedRegion(benchmark::State& state)
{
    auto form = mainScreen(state.range(0) != 0);
    TIntPoint point{-1, -1};
    UnitAnchor(form->selectedUnit, point);
    for (auto _ : state) {
        form->panelsDirty = 0;
        form->MapClick(point.x, point.y);
        benchmark::DoNotOptimize(form->selectedUnit);
    }
    state.counters["players"] = form->game->getPlayerCount();
}
BENCHMARK(BM_MapClickOnTheSelectedRegion)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMillisecond);

}  // namespace
