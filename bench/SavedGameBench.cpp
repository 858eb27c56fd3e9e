// The saved-game file at election day, the largest a campaign writes: the stress scenario (650
// seats, 8 parties) and the default scenario (5 parties), each played from a fixed random start to
// the day after election day (not timed). Timed: saveGameFile (the text written through one buffer,
// synced, renamed) and readSavedGameFile + loadSavedGame.
//
// Reported: the file's size in MB and lines, MB/s each way, and the share of the poll histories
// (each player's snapshot of every unit per simulated day) in the file.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/Player.h"
#include "data/PollData.h"
#include "game/GameXml.h"
#include "game/SavedGameFile.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Paths.h"
#include "xml/ScenarioData.h"

namespace {

// Upper bound on the turns played to reach election day, so the loop ends even if the day count
// never goes negative or a current player never goes missing.
constexpr int kMaxTurns = 1000;

// One campaign played to election day and kept for every benchmark that uses it; scenario is
// declared before game, so the game built from scenario.get() is destroyed first.
struct Campaign {
    std::string dataRoot;
    std::string folderName;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    std::string path;
    // Measured once, on the in-memory text rather than the written file, and reported unchanged by
    // every benchmark of this campaign.
    double megabytes = 0.0;
    double lines = 0.0;
    double historyShare = 0.0;
};

std::unique_ptr<Campaign> playToElectionDay(const std::string& dataRoot, const std::string& folderName,
                                            const std::string& firstParty, int parties)
{
    auto campaign = std::make_unique<Campaign>();
    campaign->dataRoot = dataRoot;
    campaign->folderName = folderName;
    GameSetupChoices choices;
    choices.primariesOn = false;
    // An empty firstParty leaves partyStatus empty, so the scenario's own statuses stand;
    // otherwise ids run firstParty1 to firstPartyN, e.g. "sp1" human and "sp2" to "sp8" computer.
    if (!firstParty.empty())
        for (int p = 0; p < parties; ++p)
            choices.partyStatus[firstParty + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    campaign->scenario = LoadScenarioForNewGame(dataRoot + "/scenarios/" + folderName, folderName, choices);
    // The fixed seed, set just before the game is built, makes every process play the same
    // campaign.
    StartRandomAt(20310101);
    campaign->game = std::make_unique<TGameXml>(campaign->scenario.get(), false);
    TGameXml& game = *campaign->game;
    game.startGame();
    game.nextPlayer();
    // Stops once the days to election go negative (the day after election day), after kMaxTurns,
    // or when there is no current player.
    for (int turns = 0; game.getDaysToElection() >= 0 && turns < kMaxTurns && game.getCurrentPlayer(); ++turns)
        game.nextPlayer();

    // One file per scenario folder, so the stress and default campaigns never overwrite each
    // other's file.
    campaign->path = std::filesystem::temp_directory_path().string() + "/quorvane-bench-" + folderName + ".sav";
    SavedGameHeader header;
    header.scenarioFolder = folderName;
    const SavedGameFile file = splitSavedGameText(savedGameText(header, game));
    const double bytes = static_cast<double>(file.text.size());
    // Each poll history entry is saved to lines of its own and counted at each line's length plus
    // two, so the share is an estimate against the saved text.
    double historyBytes = 0.0;
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        const TPlayer* player = game.getPlayer(i);
        for (int h = 0; h < player->GetPollHistoryCount(); ++h) {
            StringList poll;
            player->GetPollFromHistory(h)->Save(poll);
            for (const std::string& line : poll)
                historyBytes += static_cast<double>(line.size() + 2);
        }
    }
    campaign->megabytes = bytes / 1e6;
    // The line count is the number of lines TextLineCursor finds in the text.
    campaign->lines = static_cast<double>(TextLineCursor(file.text).size());
    // An empty text gives a share of 0 rather than a division by zero.
    campaign->historyShare = bytes > 0.0 ? historyBytes / bytes : 0.0;
    return campaign;
}

Campaign& stress()
{
    // A function-local static: the untimed play to election day happens on the first call only,
    // and every stress benchmark then shares the same game and file path.
    static const auto campaign = playToElectionDay(QUORVANE_TEST_GAME_DIR, "stress", "sp", 8);
    return *campaign;
}

Campaign& defaultScenario()
{
    // The default scenario lives under QUORVANE_GAME_DIR rather than the test directory, and takes
    // no party statuses.
    static const auto campaign = playToElectionDay(QUORVANE_GAME_DIR, "tessarine", "", 0);
    return *campaign;
}

void reportFile(benchmark::State& state, const Campaign& campaign)
{
    state.counters["file_MB"] = campaign.megabytes;
    state.counters["lines"] = campaign.lines;
    state.counters["poll_history_share"] = campaign.historyShare;
}

void saveBench(benchmark::State& state, Campaign& campaign)
{
    SavedGameHeader header;
    header.scenarioFolder = campaign.folderName;
    for (auto _ : state)
        saveGameFile(campaign.path, header, *campaign.game);
    reportFile(state, campaign);
    // kIsIterationInvariantRate multiplies the size by the iterations and divides by the time,
    // e.g. 40 MB written 10 times in 2 s gives 200 MB/s.
    state.counters["MB_per_s"] = benchmark::Counter(campaign.megabytes, benchmark::Counter::kIsIterationInvariantRate);
}

void loadBench(benchmark::State& state, Campaign& campaign)
{
    SavedGameHeader header;
    header.scenarioFolder = campaign.folderName;
    // The file is written once before timing, so every timed read finds a complete file from the
    // same game state.
    saveGameFile(campaign.path, header, *campaign.game);
    // The header names only the scenario folder; the data root that folder sits under is set as
    // the program folder before any load.
    SetProgramFolder(campaign.dataRoot);
    for (auto _ : state) {
        LoadedGame loaded = loadSavedGame(readSavedGameFile(campaign.path));
        benchmark::DoNotOptimize(loaded.game.get());
    }
    reportFile(state, campaign);
    state.counters["MB_per_s"] = benchmark::Counter(campaign.megabytes, benchmark::Counter::kIsIterationInvariantRate);
}

// The stages of the stress file apart: the file's text built, the file read, the game read from
// its lines.
void BM_SaveGameStagesStress(benchmark::State& state)
{
    Campaign& campaign = stress();
    SavedGameHeader header;
    header.scenarioFolder = campaign.folderName;
    saveGameFile(campaign.path, header, *campaign.game);
    SetProgramFolder(campaign.dataRoot);
    double textSeconds = 0.0;
    double splitSeconds = 0.0;
    double loadSeconds = 0.0;
    for (auto _ : state) {
        auto began = std::chrono::steady_clock::now();
        {
            const std::string text = savedGameText(header, *campaign.game);
            benchmark::DoNotOptimize(text.data());
        }
        auto now = std::chrono::steady_clock::now();
        textSeconds += std::chrono::duration<double>(now - began).count();
        // began moves to the end of each stage, so each sum covers only its own stage.
        began = now;
        // The read takes the file written before the loop, not the text just built.
        const SavedGameFile file = readSavedGameFile(campaign.path);
        now = std::chrono::steady_clock::now();
        splitSeconds += std::chrono::duration<double>(now - began).count();
        began = now;
        LoadedGame loaded = loadSavedGame(file);
        now = std::chrono::steady_clock::now();
        loadSeconds += std::chrono::duration<double>(now - began).count();
        benchmark::DoNotOptimize(loaded.game.get());
    }
    // With Iterations(1) on this benchmark n is 1, so each counter is one pass's milliseconds.
    const double n = static_cast<double>(state.iterations());
    state.counters["text_ms"] = textSeconds * 1000.0 / n;
    state.counters["read_ms"] = splitSeconds * 1000.0 / n;
    state.counters["load_records_ms"] = loadSeconds * 1000.0 / n;
}

void BM_SaveGameFileStress(benchmark::State& state) { saveBench(state, stress()); }
void BM_LoadSavedGameStress(benchmark::State& state) { loadBench(state, stress()); }
void BM_SaveGameFileDefault(benchmark::State& state) { saveBench(state, defaultScenario()); }
void BM_LoadSavedGameDefault(benchmark::State& state) { loadBench(state, defaultScenario()); }

// Real time is reported because the save syncs to disk; the other benchmarks let the library
// choose their iteration counts.
BENCHMARK(BM_SaveGameStagesStress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SaveGameFileStress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSavedGameStress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveGameFileDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSavedGameDefault)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
