#pragma once
// The national economy: one integer level that drifts, day by day, toward targets drawn by
// weight from the scenario's list. A target, once reached, is used up.

#include <string>
#include <vector>

#include "util/TextLines.h"

class TGameServices;

// One target of the scenario's economy section.
struct TEconomyTarget {
    int level = 0;
    int weight = 0;
    // 1 slow, 2 normal, 3 fast, 0 otherwise; kept in the record, not used by the drift.
    int speed = 0;
};

class TEconomy {
public:
    explicit TEconomy(TGameServices* game);

    // Appends a target and adds its weight to the total; returns its index.
    int AddTarget(const TEconomyTarget& target);
    // "slow" 1, "normal" 2, "fast" 3 (any case), anything else 0.
    static int EconomySpeedFromString(const std::string& text);
    // One simulated day of drift.
    void AdvanceDay();

    int getLevel() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    int getStep() const { return step_; }
    int getTotalWeight() const { return totalWeight_; }
    int getTargetCount() const { return static_cast<int>(targets_.size()); }
    // The target at the index, or null outside the list.
    const TEconomyTarget* GetTarget(int index) const;
    // The index of the target being approached, -1 when there is none.
    int getCurrentTargetIndex() const { return current_; }
    const TEconomyTarget* GetCurrentTarget() const { return GetTarget(current_); }
    TGameServices* getGame() const { return game_; }

    void Save(LineSink lines) const;
    // Reads the record at the index and returns the index after it. A damaged record, or a
    // current-target index that is neither -1 nor inside the list, throws RecordError and leaves
    // the economy as it was.
    int Load(LineSpan lines, int index);

private:
    void chooseTarget();

    TGameServices* game_;
    int step_ = 0;
    int totalWeight_ = 0;
    std::vector<TEconomyTarget> targets_;
    int current_ = -1;
    int level_ = 3;
};
