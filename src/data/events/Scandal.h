#pragma once
// A released scandal playing in one unit against one candidate; the daily scandal steps raise and
// lower its power until it exhausts itself.

#include <vector>

#include "util/TextLines.h"

class TIssue;
class TPlayer;
class TPoliticalUnit;

class TScandal {
public:
    // For loading.
    TScandal() = default;
    TScandal(TIssue* issue, TPlayer* target, TPoliticalUnit* unit, int power);

    void Save(LineSink lines) const;
    // The unit, the issue and the target are required: a name matching nothing throws RecordError.
    int Load(LineSpan lines, int index, TPoliticalUnit* root, const std::vector<TPlayer*>& players,
             const std::vector<TIssue*>& issues);

    TPoliticalUnit* unit = nullptr;
    int power = 0;
    TIssue* issue = nullptr;
    TPlayer* target = nullptr;
    bool nationalStory = false;
    int counter = 0;
};
