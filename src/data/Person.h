#pragma once
// One voter group: so many voters who back one candidate at one support level, labelled with the
// party whose electorate they belong to.

#include "util/TextLines.h"

class TLeader;
class TParties;
class TParty;

class TPerson {
public:
    TPerson() = default;

    void Save(LineSink lines) const;
    // Returns the index after the record. A candidate or party name that matches nothing leaves
    // that link absent.
    int Load(LineSpan lines, int index, const TParties* parties);

    TLeader* candidate = nullptr;
    // The filter of a closed primary tests it.
    TParty* party = nullptr;
    // 0 committed, 1 leaning, 2 undecided, 3 alienated (never counted in totals).
    int level = 2;
    // Fractions of voters are allowed.
    double count = 0.0;
};
