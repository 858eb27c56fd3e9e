#pragma once
// The generator's own random sequence (splitmix64): the same start gives the same numbers on every
// machine and compiler, which the standard distributions do not promise.

#include <cstdint>

class Prng {
public:
    explicit Prng(std::uint64_t start) : state_(start) {}

    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; 0 when n is not positive.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // low .. high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    std::uint64_t state_;
};
