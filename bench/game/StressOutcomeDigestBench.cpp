// The outcome of fixed-start stress campaigns as one number per run: the saved-game text, hashed
// every tenth turn (once at most 8 players are left) and on the day after election day. A speed
// change must leave these digests as they were (same draws, same results, same saved text); they
// are printed, not timed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/GameXml.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/TextLines.h"
#include "xml/ScenarioData.h"

namespace {

// FNV-1a over every line, each followed by a separator.
uint64_t hashLines(const StringList& lines, uint64_t hash)
{
    for (const std::string& line : lines) {
        for (const char c : line) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        hash ^= '\n';
        hash *= 1099511628211ull;
    }
    return hash;
}

void BM_StressOutcomeDigest(benchmark::State& state)
{
    const bool primaries = state.range(0) != 0;
    const auto scenario = LoadStressScenario(primaries);
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        uint64_t hash = 1469598103934665603ull;
        int turns = 0;
        const auto fold = [&] {
            StringList lines;
            game.saveGame(lines);
            hash = hashLines(lines, hash);
        };
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            // A save of 32 players' histories takes gigabytes: the early primaries days are read
            // through their effect on the later saves.
            if (++turns % 10 == 0 && game.getPlayerCount() <= 8)
                fold();
        }
        fold();
        std::fprintf(stderr, "outcome digest (primaries %s): %016llx after %d turns\n", primaries ? "on" : "off",
                     static_cast<unsigned long long>(hash), turns);
    }
}
BENCHMARK(BM_StressOutcomeDigest)->Arg(1)->Arg(0)->ArgName("primaries")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
