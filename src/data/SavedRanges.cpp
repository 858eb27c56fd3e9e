#include "data/SavedRanges.h"

#include "xml/ScenarioRanges.h"

const FigureRange& ScenarioRange(std::string_view file, std::string_view figure)
{
    // Every figure asked for is one of the scenario table's: FindFigureRange throws for any other.
    return *FindFigureRange(file, figure);
}
