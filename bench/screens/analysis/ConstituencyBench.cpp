// The constituency screen's refresh (every text, the offered commands, the back buffer and the
// tracking-poll graph) on the stress scenario with every candidate a player (32) and a whole
// campaign's worth of the viewing player's polls.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "screens/ScreenBenchSupport.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "screens/analysis/ConstituencyForm.h"
#include "screens/main/MainForm.h"

namespace {

// A campaign of about seventy turns polls the player once a turn.
constexpr int kCampaignPolls = 70;

void BM_ConstituencyRefresh(benchmark::State& state)
{
    {
        auto form = BenchMainScreen(true);
        TmainForm& main = *form;
        TPlayer* player = main.currentPlayer;
        for (int i = player->GetPollHistoryCount(); i < kCampaignPolls; ++i) {
            auto poll = std::make_unique<TPollData>(player, main.game.get());
            poll->Assign(*player->GetPrivatePoll());
            player->AddPollToHistory(std::move(poll));
        }
        TPoliticalUnit* region = main.game->getRootUnit()->GetChild(0);
        std::vector<TPoliticalUnit*> seats;
        for (int i = 0; i < region->getChildCount(); ++i)
            seats.push_back(region->GetChild(i));

        TConstituencyForm screen(main, &main);
        screen.unit = seats.front();
        screen.parentUnit = region;
        screen.openerUnitList = &seats;
        screen.prompts.Show = [](const std::string&) {};
        screen.showForm();
        for (auto _ : state) {
            screen.Redraw();
            screen.RedrawPanels();
            benchmark::DoNotOptimize(screen.backBuffer.Pixel(0, 0));
        }
        state.counters["players"] = main.game->getPlayerCount();
        state.counters["polls"] = player->GetPollHistoryCount();
    }
}
BENCHMARK(BM_ConstituencyRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
