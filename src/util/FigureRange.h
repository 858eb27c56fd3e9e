#pragma once
// The range a figure read from a file must lie in: the scenario readers check every figure of a
// scenario document against one, the saved-game reader every figure of a saved game.

#include <string>

struct FigureRange {
    double least;
    double most;
    // What the figure is, as the refusal says it ("a percentage").
    const char* what;
    // A value outside least..most that stands for something else, with what it stands for; none
    // when sentinelMeaning is null.
    double sentinel = 0.0;
    const char* sentinelMeaning = nullptr;
};

// True when value lies within the range or is its sentinel (never for NaN).
bool InFigureRange(const FigureRange& range, double value);
// "a percentage from 0 to 100, or -1 for the universal share".
std::string DescribeFigureRange(const FigureRange& range);
