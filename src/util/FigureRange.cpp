/*
 * Tests figures against a FigureRange and writes the range as text for refusal messages. The
 * sentinel is tested before the bounds, so it is accepted even though it lies outside least..most.
 */
#include "util/FigureRange.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// A whole value below 1e15 fits int64_t and prints as an integer ("100", not "1e+02"). Any other
// value prints as the shortest text that reads back to the same double.
std::string numberText(double value)
{
    char buffer[32];
    const auto end = std::abs(value) < 1e15 && value == std::trunc(value)
                         ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value)).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

bool InFigureRange(const FigureRange& range, double value)
{
    if (range.sentinelMeaning && value == range.sentinel)
        return true;
    return value >= range.least && value <= range.most;
}

std::string DescribeFigureRange(const FigureRange& range)
{
    std::string text = std::string(range.what) + " from " + numberText(range.least) + " to " + numberText(range.most);
    if (range.sentinelMeaning)
        text += ", or " + numberText(range.sentinel) + " for " + range.sentinelMeaning;
    return text;
}
