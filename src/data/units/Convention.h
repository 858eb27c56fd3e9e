#pragma once
// A party's convention: its dates, where it is held and the party it chooses the nominee for.
// Deciding the nominee is the nation's seat result's work (TSeats::ResolveConvention).

#include <string>

#include "util/Dates.h"
#include "util/TextLines.h"

class TParty;
class TPoliticalUnit;

class TConvention {
public:
    explicit TConvention(TParty* party = nullptr);

    // Five lines: the three dates as day numbers, the location, the unit's name.
    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

    TDateTime startDate = 0.0;
    TDateTime endDate = 0.0;
    TDateTime nominationDate = 0.0;
    TParty* party = nullptr;
    // Found by name among the nation's children once the unit tree exists; not saved.
    TPoliticalUnit* unit = nullptr;
    std::string politicalUnitName;
    std::string location;
};
