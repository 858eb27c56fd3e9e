#pragma once
// A unit's description: the names, numbers and texts the screens show, and the outline points of
// the map.

#include <string>
#include <vector>

#include "util/TextLines.h"

struct TIntPoint {
    int x = 0;
    int y = 0;
};

class TPoliticalUnitDescription {
public:
    TPoliticalUnitDescription() = default;

    int AddText(const std::string& line);
    int AddPoint(const TIntPoint& point);
    // (0, 0) when i is out of range.
    TIntPoint GetPoint(int i) const;
    int GetPointCount() const { return static_cast<int>(outline.size()); }
    // The short name when there is one, else the name.
    const std::string& GetDisplayName() const { return shortName.empty() ? name : shortName; }

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

    // The unit's city lines.
    StringList texts;
    // The map fill positions.
    std::vector<TIntPoint> outline;
    std::string shortName;
    std::string layer;
    std::string name;
    std::string abbreviation;
    double population = 0.0;
    double eligibleVoters = 0.0;
    std::string capital;
    std::string motto;
    std::string logo;
    // A party's key.
    std::string partyWithExistingMajority;
    std::string nickname;
    std::string blurb;
    int yearOfEntry = 0;
    // A party's key.
    std::string partyWithGovernor;
    int pollCloseTime = 0;
    TIntPoint abbreviationPosition;
};
