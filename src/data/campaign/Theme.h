#pragma once
// A player's campaign theme: three issues the campaign stresses, each focused on a player. An
// issue in the theme gains progress day by day; progress makes a level and the level a bonus.
// Progress, level and bonus belong to the issue, not the slot: an issue taken out keeps them.

#include <array>
#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TGameServices;
class TIssue;
class TPlayer;

class Theme {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kMaxProgress = 8;

    // Empty lists, for loading.
    Theme() = default;
    // Level bonuses 0, 1, 2; one entry per issue at progress 0.
    explicit Theme(const std::vector<TIssue*>& issues);

    // Progress / 4; a level of 3 or more (only from an edited file) is reported and kept.
    int calcIssueLevel(const TIssue* issue) const;

    bool IsSlotSet(int i) const { return GetSlotIssue(i) != nullptr; }
    TIssue* GetSlotIssue(int i) const { return validSlot(i) ? slotIssues[static_cast<size_t>(i)] : nullptr; }
    TPlayer* GetSlotWho(int i) const { return validSlot(i) ? slotFocus[static_cast<size_t>(i)] : nullptr; }
    // The old issue leaves the theme (keeping its progress and bonus); a null issue empties the slot.
    bool SetSlotIssue(TIssue* issue, int i);
    void SetSlotWho(TPlayer* player, int i);
    // The focus of the first slot holding the issue; reported and none when no slot holds it.
    TPlayer* GetWhoForIssue(const TIssue* issue) const;

    // By the issue's key; false / 0 when no entry has that key.
    bool IsIssueInTheme(const std::string& issueKey) const;
    int GetIssueBonus(const std::string& issueKey) const;
    int GetIssueLevel(const TIssue* issue) const;
    int GetIssueProgress(const TIssue* issue) const;
    void SetIssueProgress(const TIssue* issue, int progress);

    int GetSlotBonus(int i) const;
    int GetSlotLevel(int i) const;
    // The bonus of the level above; at the top level that level's bonus.
    int GetSlotNextBonus(int i) const;
    // The progress within the slot's level.
    int GetSlotProgress(int i) const;
    // One step of progress while the slot's issue is in the theme, up to 8.
    void AdvanceSlot(int i);
    void RecalcLevels();
    TIssue* GetRandomSlotIssue() const;

    void Save(LineSink lines) const;
    // A slot naming no issue or player of the game makes the record unreadable; "NULL" leaves
    // the slot empty.
    int Load(LineSpan lines, int index, const TGameServices* game);

private:
    static bool validSlot(int i) { return i >= 0 && i < kSlotCount; }
    int indexOfKey(const std::string& issueKey) const;
    int levelBonus(int level) const;

    TNumberList<int> levelBonuses;
    std::array<TIssue*, kSlotCount> slotIssues{};
    std::array<TPlayer*, kSlotCount> slotFocus{};
    TNumberList<int> inTheme;
    TNumberList<int> issueBonus;
    TNumberList<int> issueProgress;
    TNumberList<int> issueLevel;
};
