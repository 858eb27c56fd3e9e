// The stress campaign (as BM_StressCampaign plays it) reduced to a fingerprint: a hash of the saved
// game's text at the day after election day, the number of random draws and a hash of the draw
// count after every turn. A change that makes the daily steps faster must leave all three as they
// were; the figures are printed and given as counters so runs before and after can be compared.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "game/GameXml.h"
#include "game/saves/SavedGameFile.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/TextLines.h"
#include "xml/ScenarioData.h"

namespace {

// The default generator started as StartRandomAt starts it, counting its draws.
class CountingRandomSource : public RandomSource {
public:
    explicit CountingRandomSource(uint64_t start)
        : engine_(static_cast<std::mt19937::result_type>(start ^ (start >> 32)))
    {
    }
    int32_t Next() override
    {
        ++draws;
        return static_cast<int32_t>(engine_() >> 1);
    }
    uint64_t draws = 0;

private:
    std::mt19937 engine_;
};

struct Fnv {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
};

void BM_StressCampaignDigest(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    for (auto _ : state) {
        auto source = std::make_shared<CountingRandomSource>(20310101);
        auto previous = SetRandomSource(source);
        Fnv drawTrail;
        Fnv saved;
        size_t savedBytes = 0;
        {
            TGameXml game(scenario.get(), false);
            game.startGame();
            game.nextPlayer();
            int turns = 0;
            while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
                game.nextPlayer();
                drawTrail.add(&source->draws, sizeof source->draws);
                ++turns;
            }
            StringList lines;
            SavedGameHeader header;
            header.scenarioFolder = "stress";
            writeSavedGameHeader(header, lines);
            game.saveGame(lines);
            for (const std::string& line : lines) {
                saved.add(line.data(), line.size());
                saved.add("\n", 1);
                savedBytes += line.size() + 1;
            }
        }
        SetRandomSource(previous);
        std::printf("stress campaign digest: saved %016llx (%zu bytes), draws %llu, trail %016llx\n",
                    static_cast<unsigned long long>(saved.value), savedBytes,
                    static_cast<unsigned long long>(source->draws),
                    static_cast<unsigned long long>(drawTrail.value));
        state.counters["saved_bytes"] = static_cast<double>(savedBytes);
        state.counters["draws"] = static_cast<double>(source->draws);
    }
}
BENCHMARK(BM_StressCampaignDigest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
