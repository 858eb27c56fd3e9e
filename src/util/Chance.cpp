#include "util/Chance.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

class DefaultRandomSource final : public RandomSource {
public:
    int32_t Next() override { return static_cast<int32_t>(engine_() >> 1); }
    void Restart(uint64_t start) { engine_ = std::mt19937(static_cast<std::mt19937::result_type>(start ^ (start >> 32))); }

private:
    std::mt19937 engine_{5489u};
};

DefaultRandomSource& defaultSource()
{
    static DefaultRandomSource source;
    return source;
}

std::shared_ptr<RandomSource>& installedSource()
{
    static std::shared_ptr<RandomSource> source;
    return source;
}

}  // namespace

void StartRandomFromClock()
{
    StartRandomAt(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void StartRandomAt(uint64_t start) { defaultSource().Restart(start); }

std::shared_ptr<RandomSource> SetRandomSource(std::shared_ptr<RandomSource> source)
{
    return std::exchange(installedSource(), std::move(source));
}

int RandomInt(int n)
{
    if (n == 0)
        return 0;
    RandomSource& source = installedSource() ? *installedSource() : defaultSource();
    int32_t value = source.Next();
    // The remainder follows the sign of the (non-negative) draw, so a negative n still gives
    // 0 .. |n| - 1.
    return static_cast<int>(value % n);
}

bool PercentChance(double percent) { return percent * 100.0f > RandomInt(10000); }

void PercentChances(double percent, bool* outcomes, size_t count)
{
    if (installedSource()) {
        for (size_t k = 0; k < count; ++k)
            outcomes[k] = PercentChance(percent);
        return;
    }
    // The default generator drawn directly: the draw, the remainder and the comparison are those
    // of PercentChance, with the threshold worked out once.
    DefaultRandomSource& source = defaultSource();
    const double threshold = percent * 100.0f;
    for (size_t k = 0; k < count; ++k)
        outcomes[k] = threshold > static_cast<int>(source.Next() % 10000);
}
