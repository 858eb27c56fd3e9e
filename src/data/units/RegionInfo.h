#pragma once
// Regional organisation: one record per seat for each player, an organisation track of five named
// levels with a cost and a value per step, and three counters. Nothing in the game advances a
// track, yet saved games carry every record line for line, so the fresh track is built once and
// shared by every fresh record; a loaded record keeps a track of its own only when its lines
// differ from the fresh ones.

#include <memory>

#include "util/TextLines.h"

class Upgrade {
public:
    // The loading construction: Load sets every field.
    Upgrade() = default;
    // Top level 1, the two parameters a and b, the later two 1, empty lists.
    Upgrade(int a, int b);

    // Ten whole numbers, then the level names, costs and values, each as a count and its lines.
    void Save(LineSink lines) const;
    // A damaged record throws RecordError and leaves the track as it was.
    int Load(LineSpan lines, int index);

    bool operator==(const Upgrade& other) const = default;

    int topLevel = 1;
    int stepCounter1 = 0;
    int stepCounter2 = 0;
    int stepCounter3 = 0;
    int parameter1 = 0;
    int parameter2 = 0;
    int stepCounter4 = 0;
    int stepCounter5 = 0;
    int parameter3 = 1;
    int parameter4 = 1;
    StringList levelNames;
    // Whole numbers as text, one per step.
    StringList levelCosts;
    StringList levelValues;
};

class RegionInfo {
public:
    // The regional organisation track ("None" .. "Headquarters", each step costing 3) and counters
    // at 0.
    RegionInfo();

    const Upgrade& GetTrack() const { return *track; }
    // True while the record shares the one fresh track.
    bool SharesFreshTrack() const;

    // The track's record, then the three counters: 29 lines for a fresh record.
    void Save(LineSink lines) const;
    // A damaged record throws RecordError and leaves the record as it was.
    int Load(LineSpan lines, int index);

    int counter1 = 0;
    // The organisation input of activities.
    int counter2 = 0;
    int counter3 = 0;

private:
    static const std::shared_ptr<const Upgrade>& freshTrack();
    // The fresh track's lines, written once.
    static const StringList& freshTrackLines();

    std::shared_ptr<const Upgrade> track;
};
