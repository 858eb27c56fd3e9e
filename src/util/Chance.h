#pragma once
// The only sources of chance in the game. Everything random goes through RandomInt and
// PercentChance, which draw from one replaceable random source.

#include <cstddef>
#include <cstdint>
#include <memory>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next value, uniform in 0 .. 2^31 - 1.
    virtual int32_t Next() = 0;
};

// Starts the default source from the clock (done when the main screen is first shown).
void StartRandomFromClock();
// Starts the default source at a fixed value, for repeatable runs.
void StartRandomAt(uint64_t start);

// Replaces the source used by RandomInt; returns the previous one. A null source restores the
// default generator.
std::shared_ptr<RandomSource> SetRandomSource(std::shared_ptr<RandomSource> source);

// 0 when n is 0 (nothing is drawn); otherwise the next value modulo n, in 0 .. |n| - 1.
int RandomInt(int n);
// True when percent x 100 is greater than RandomInt(10000).
bool PercentChance(double percent);
// The outcomes of `count` calls of PercentChance(percent), in order: the same draws and the same
// results, without a call through the source per draw when the default generator is in use.
void PercentChances(double percent, bool* outcomes, size_t count);
