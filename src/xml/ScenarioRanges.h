#pragma once
// The range of every figure the scenario readers take, in one table: each figure of each file
// has the kind of range that the rules using it can work with (a share of voters within 100, a
// cost whose products stay whole money, a level inside the table it indexes, a count that a rule
// repeats something for). The checking layer refuses a figure outside its range, naming the
// file, the element, the value and the range.

#include <string_view>

#include "util/FigureRange.h"

// The range of a figure of a scenario document. The document is named by its file (any folder,
// any letter case); the figure by an element's name, by "@" and an attribute's name, or by the
// name its reader gives an element whose own name varies. Null for a file that is not one of the
// scenario documents. A figure of a scenario document that the table lacks is a fault of the
// reader, not of the scenario: std::logic_error.
const FigureRange* FindFigureRange(std::string_view fileName, std::string_view figure);
