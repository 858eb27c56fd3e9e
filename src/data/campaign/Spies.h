#pragma once
// A player's spies. A spy first works its way into an opponent's headquarters, one attempt a day
// with a chance that grows by two points each time; once infiltrated it stops trying and may help
// its player spin news about the target. "Active" means still working its way in.

#include <memory>
#include <string>
#include <vector>

#include "util/TextLines.h"

class TGameServices;
class TPlayer;

class TSpy {
public:
    // Loading constructor: Load fills every field.
    TSpy() = default;
    TSpy(int costPerTurn, TPlayer* target);

    // One attempt: the chance goes from 1 to 2, else up by 2, and is rolled. A success makes the
    // spy infiltrated for good.
    bool TryInfiltrate();

    // Five lines: the target's candidate id ("NULL" without a target), infiltrations, cost per
    // turn, infiltrated, chance.
    void Save(LineSink lines) const;
    // The target is found by its candidate's id; an id that names no player leaves the spy
    // without a target. Returns index + 5.
    int Load(LineSpan lines, int index, const TGameServices* game);

    int infiltrations = 0;
    double costPerTurn = 0.0;
    // The opponent spied on; not owned.
    TPlayer* target = nullptr;
    // The percent chance of the latest attempt; shown as the spy's chance of infiltration.
    int infiltrationChance = 1;
    bool infiltrated = false;
};

class SpiesBox {
public:
    static constexpr int kMaxSpiesPerTarget = 3;
    static constexpr const char* kInfiltratedText = "Our spy has infiltrated our opponent's headquarters!";

    // Loading constructor: Load fills the box.
    SpiesBox() = default;
    // costPerTurn: the scenario's spy cost per turn, truncated.
    explicit SpiesBox(int costPerTurn);
    ~SpiesBox();
    SpiesBox(const SpiesBox&) = delete;
    SpiesBox& operator=(const SpiesBox&) = delete;

    int getCount() const { return static_cast<int>(spies_.size()); }
    // None outside the list.
    TSpy* GetSpy(int index) const;
    // Spies on the target, infiltrated or not.
    int CountSpiesOn(const TPlayer* target) const;
    // A new spy on the target; its index. With 3 or more spies on the target nothing is added and
    // the count comes back (callers check CountSpiesOn first).
    int AddSpy(TPlayer* target);
    // Nothing happens outside the list.
    void RemoveSpy(int index);
    bool HasActiveSpyOn(const TPlayer* target) const;
    // The first spy on the target that has not yet infiltrated; -1 when there is none.
    int IndexOfActiveSpyOn(const TPlayer* target) const;
    bool HasActiveSpy() const;
    // The last spy that has not yet infiltrated and whose chance is above -1; null when none.
    TSpy* GetLastSpyWithReport() const;
    // The spy at the index makes one attempt; the infiltration text on success, else empty (also
    // outside the list, where nothing happens).
    std::string GetSpyReportText(int index);

    int getCostPerTurn() const { return costPerTurn_; }

    // The count, each spy's five lines, the cost per turn.
    void Save(LineSink lines) const;
    // Reads the record into this box (its old spies go) and returns the index after it. A damaged
    // record throws RecordError and leaves the box as it was.
    int Load(LineSpan lines, int index, const TGameServices* game);

private:
    int costPerTurn_ = 0;
    std::vector<std::unique_ptr<TSpy>> spies_;
};
