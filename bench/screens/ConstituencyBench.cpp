// The constituency screen's refresh (every text, the offered commands, the back buffer and the
// tracking-poll graph) on the stress scenario with every candidate a player (32) and a whole
// campaign's worth of the viewing player's polls.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "data/Player.h"
#include "data/PollData.h"
#include "data/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "screens/ConstituencyForm.h"
#include "screens/MainForm.h"
#include "screens/ScreenOpener.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace fs = std::filesystem;

namespace {

// A campaign of about seventy turns polls the player once a turn.
constexpr int kCampaignPolls = 70;

// Points the data root at a temporary folder, starts a game as the first party's human, pads that
// player's poll history and opens the constituency screen on the first seat of the first region;
// only the redraw loop is timed.
void BM_ConstituencyRefresh(benchmark::State& state)
{
    // The process id keeps concurrent runs apart; removing first clears anything left by an
    // earlier run with the same id.
    const fs::path folder = fs::temp_directory_path() / ("quorvane-constituency-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "scenarios");
    // Symbolic links give the data root the graphics and the stress scenario without copying them;
    // removing the folder later deletes the links, not their targets.
    fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", folder / "graphics");
    fs::create_directory_symlink(fs::path(QUORVANE_TEST_GAME_DIR) / "scenarios" / "stress",
                                 folder / "scenarios" / "stress");
    platform::SetDataRoot(folder.string());
    StartRandomAt(7);
    {
        TmainForm main;
        main.EnsureCreated();
        main.soundOn = 0;
        GameSetupChoices choices;
        choices.primariesOn = true;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
        main.scenarioData = LoadScenarioForNewGame((folder / "scenarios" / "stress").string(), "stress", choices);
        main.scenarioFolder = "stress";
        main.panelPicturePrefix = "graphics/scenario-specific/default/";
        main.CreateNewGame();
        TPlayer* player = main.currentPlayer;
        // Adds copies of the private poll only up to kCampaignPolls; a history already that long
        // gets none.
        for (int i = player->GetPollHistoryCount(); i < kCampaignPolls; ++i) {
            auto poll = std::make_unique<TPollData>(player, main.game.get());
            poll->Assign(*player->GetPrivatePoll());
            player->AddPollToHistory(std::move(poll));
        }
        TPoliticalUnit* region = main.game->getRootUnit()->GetChild(0);
        // The screen keeps a pointer to this list, so it is declared before the screen and
        // outlives it.
        std::vector<TPoliticalUnit*> seats;
        for (int i = 0; i < region->getChildCount(); ++i)
            seats.push_back(region->GetChild(i));

        TConstituencyForm screen(main, &main);
        screen.unit = seats.front();
        screen.parentUnit = region;
        screen.openerUnitList = &seats;
        // A no-op prompt keeps the timed loop from stopping at a prompt.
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
    fs::remove_all(folder);
}
BENCHMARK(BM_ConstituencyRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
