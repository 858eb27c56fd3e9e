// The saved-game file at election day, the largest a campaign writes: the stress scenario (650
// seats, 8 parties) and the default scenario (5 parties), each played from a fixed random start to
// the day after election day (not timed).
//
// BM_SaveGameFile*: saveGameFile (the text formatted into a buffer the compressor drains into a
// new file, synced, renamed); beside it, in the same run, the time of compressing the same text
// alone and the ratio of the two. BM_LoadSavedGame*: readSavedGameFile + loadSavedGame; beside it
// the time of decompressing the file and finding its lines alone, the ratio, and the memory: the
// resident size before, the peak while loading (VmHWM) and the heap the loaded game holds.
// BM_SavedGameCompression: zstd's levels and windows side by side on both texts, the measurement
// the saves' setting was chosen from.
//
// file_MB is the size of the file on disk (compressed); text_MB and lines those of its text.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/Player.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"
#include "game/saves/SavedGameFile.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Paths.h"
#include "xml/ScenarioData.h"

namespace {

constexpr int kMaxTurns = 1000;

struct Campaign {
    std::string dataRoot;
    std::string folderName;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    std::string path;
    // The file's text, kept for the measurements of compressing alone.
    std::string text;
    double textMegabytes = 0.0;
    double lines = 0.0;
    double historyShare = 0.0;

    ~Campaign()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

std::unique_ptr<Campaign> playToElectionDay(const std::string& dataRoot, const std::string& folderName,
                                            const std::string& firstParty, int parties)
{
    auto campaign = std::make_unique<Campaign>();
    campaign->dataRoot = dataRoot;
    campaign->folderName = folderName;
    GameSetupChoices choices;
    choices.primariesOn = false;
    if (!firstParty.empty())
        for (int p = 0; p < parties; ++p)
            choices.partyStatus[firstParty + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    campaign->scenario = LoadScenarioForNewGame(dataRoot + "/scenarios/" + folderName, folderName, choices);
    StartRandomAt(20310101);
    campaign->game = std::make_unique<TGameXml>(campaign->scenario.get(), false);
    TGameXml& game = *campaign->game;
    game.startGame();
    game.nextPlayer();
    for (int turns = 0; game.getDaysToElection() >= 0 && turns < kMaxTurns && game.getCurrentPlayer(); ++turns)
        game.nextPlayer();

    campaign->path = std::filesystem::temp_directory_path().string() + "/quorvane-bench-" + std::to_string(::getpid()) +
                     "-" + folderName + ".sav";
    SavedGameHeader header;
    header.scenarioFolder = folderName;
    campaign->text = savedGameText(header, game);
    const double bytes = static_cast<double>(campaign->text.size());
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
    campaign->textMegabytes = bytes / 1e6;
    campaign->lines = static_cast<double>(countSavedGameLines(openSavedGameText(campaign->text)));
    campaign->historyShare = bytes > 0.0 ? historyBytes / bytes : 0.0;
    return campaign;
}

Campaign& stress()
{
    static const auto campaign = playToElectionDay(QUORVANE_TEST_GAME_DIR, "stress", "sp", 8);
    return *campaign;
}

Campaign& defaultScenario()
{
    static const auto campaign = playToElectionDay(QUORVANE_GAME_DIR, "tessarine", "", 0);
    return *campaign;
}

double seconds(std::chrono::steady_clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// The wall time and the processor time of a piece of work: on a busy machine the processor time
// is the fairer measure of the work's own cost, and the ratios are given in both.
struct Times {
    double wall = 0.0;
    double cpu = 0.0;
    Times& operator+=(const Times& other)
    {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

template <typename Work>
Times timed(Work work)
{
    const std::clock_t cpuBegan = std::clock();
    const auto began = std::chrono::steady_clock::now();
    work();
    return {seconds(std::chrono::steady_clock::now() - began),
            static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC};
}

// A field of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 where there is none.
double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0.0;
}

// Starts the peak (VmHWM) again from the current resident size.
void resetPeakMemory()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
}

double heapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void reportFile(benchmark::State& state, const Campaign& campaign)
{
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(campaign.path)) / 1e6;
    state.counters["text_MB"] = campaign.textMegabytes;
    state.counters["lines"] = campaign.lines;
    state.counters["poll_history_share"] = campaign.historyShare;
}

void saveBench(benchmark::State& state, Campaign& campaign)
{
    SavedGameHeader header;
    header.scenarioFolder = campaign.folderName;
    Times save;
    Times compress;
    for (auto _ : state) {
        const Times once = timed([&] { saveGameFile(campaign.path, header, *campaign.game); });
        state.SetIterationTime(once.wall);
        save += once;
        compress += timed([&] { benchmark::DoNotOptimize(compressSavedGameText(campaign.text).size()); });
    }
    reportFile(state, campaign);
    const double n = static_cast<double>(state.iterations());
    state.counters["save_cpu_ms"] = save.cpu * 1000.0 / n;
    state.counters["compress_only_ms"] = compress.wall * 1000.0 / n;
    state.counters["compress_only_cpu_ms"] = compress.cpu * 1000.0 / n;
    state.counters["save_per_compress"] = save.wall / compress.wall;
    state.counters["save_per_compress_cpu"] = save.cpu / compress.cpu;
    state.counters["text_MB_per_s"] =
        benchmark::Counter(campaign.textMegabytes, benchmark::Counter::kIsIterationInvariantRate);
}

void loadBench(benchmark::State& state, Campaign& campaign)
{
    SavedGameHeader header;
    header.scenarioFolder = campaign.folderName;
    saveGameFile(campaign.path, header, *campaign.game);
    SetProgramFolder(campaign.dataRoot);
    Times load;
    Times split;
    for (auto _ : state) {
        // What the heap holds but does not use goes back first, so the resident size before is
        // what is in use.
        malloc_trim(0);
        const double rssBefore = statusMegabytes("VmRSS");
        const double heapBefore = heapMegabytes();
        resetPeakMemory();
        const double peakBefore = statusMegabytes("VmHWM");
        LoadedGame loaded;
        const Times once = timed([&] { loaded = loadSavedGame(readSavedGameFile(campaign.path)); });
        state.SetIterationTime(once.wall);
        load += once;
        const double peak = statusMegabytes("VmHWM");
        const double game = heapMegabytes() - heapBefore;
        state.counters["rss_before_MB"] = rssBefore;
        state.counters["peak_before_MB"] = peakBefore;
        state.counters["peak_after_MB"] = peak;
        state.counters["game_MB"] = game;
        state.counters["peak_over_game_MB"] = peak - rssBefore - game;
        benchmark::DoNotOptimize(loaded.game.get());
        loaded.game.reset();
        split += timed([&] { benchmark::DoNotOptimize(countSavedGameLines(readSavedGameFile(campaign.path))); });
    }
    reportFile(state, campaign);
    const double n = static_cast<double>(state.iterations());
    state.counters["load_cpu_ms"] = load.cpu * 1000.0 / n;
    state.counters["split_only_ms"] = split.wall * 1000.0 / n;
    state.counters["split_only_cpu_ms"] = split.cpu * 1000.0 / n;
    state.counters["load_per_split"] = load.wall / split.wall;
    state.counters["load_per_split_cpu"] = load.cpu / split.cpu;
    state.counters["text_MB_per_s"] =
        benchmark::Counter(campaign.textMegabytes, benchmark::Counter::kIsIterationInvariantRate);
}

// The stages of the stress file apart: the text formatted into memory, compressed alone, the
// file decompressed and split into lines alone, the whole load.
void BM_SaveGameStagesStress(benchmark::State& state)
{
    Campaign& campaign = stress();
    SavedGameHeader header;
    header.scenarioFolder = campaign.folderName;
    saveGameFile(campaign.path, header, *campaign.game);
    SetProgramFolder(campaign.dataRoot);
    Times text;
    Times compress;
    Times split;
    Times load;
    for (auto _ : state) {
        text += timed([&] { benchmark::DoNotOptimize(savedGameText(header, *campaign.game).size()); });
        compress += timed([&] { benchmark::DoNotOptimize(compressSavedGameText(campaign.text).size()); });
        split += timed([&] { benchmark::DoNotOptimize(countSavedGameLines(readSavedGameFile(campaign.path))); });
        LoadedGame loaded;
        load += timed([&] { loaded = loadSavedGame(readSavedGameFile(campaign.path)); });
        benchmark::DoNotOptimize(loaded.game.get());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["text_ms"] = text.wall * 1000.0 / n;
    state.counters["compress_ms"] = compress.wall * 1000.0 / n;
    state.counters["split_ms"] = split.wall * 1000.0 / n;
    state.counters["load_ms"] = load.wall * 1000.0 / n;
}

// One setting of zstd on one text: the compressed size, and compressing and decompressing
// speeds. Arguments: scenario (0 default, 1 stress), level, window log (0 the level's own), long
// distance matching (0 or 1).
void BM_SavedGameCompression(benchmark::State& state)
{
    Campaign& campaign = state.range(0) == 0 ? defaultScenario() : stress();
    const SavedGameCompression settings{static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                                        state.range(3) != 0};
    Times compress;
    Times split;
    std::string compressed;
    for (auto _ : state) {
        compress += timed([&] { compressed = compressSavedGameText(campaign.text, settings); });
        const SavedGameFile file = openSavedGameText(compressed);
        split += timed([&] { benchmark::DoNotOptimize(countSavedGameLines(file)); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(compressed.size()) / 1e6;
    state.counters["ratio"] = static_cast<double>(campaign.text.size()) / static_cast<double>(compressed.size());
    state.counters["compress_MB_per_s"] = campaign.textMegabytes * n / compress.wall;
    state.counters["compress_ms"] = compress.wall * 1000.0 / n;
    state.counters["decompress_split_ms"] = split.wall * 1000.0 / n;
}

void BM_SaveGameFileStress(benchmark::State& state) { saveBench(state, stress()); }
void BM_LoadSavedGameStress(benchmark::State& state) { loadBench(state, stress()); }
void BM_SaveGameFileDefault(benchmark::State& state) { saveBench(state, defaultScenario()); }
void BM_LoadSavedGameDefault(benchmark::State& state) { loadBench(state, defaultScenario()); }

void compressionSettings(benchmark::internal::Benchmark* bench)
{
    for (int scenario : {0, 1}) {
        for (int level : {-1, 1, 2, 3, 6})
            bench->Args({scenario, level, 0, 0});
        for (int level : {-1, 1, 3})
            for (int windowLog : {23, 24, 25})
                bench->Args({scenario, level, windowLog, 1});
    }
}

BENCHMARK(BM_SaveGameStagesStress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SaveGameFileStress)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoadSavedGameStress)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SaveGameFileDefault)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoadSavedGameDefault)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SavedGameCompression)->Apply(compressionSettings)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
