#pragma once
// A player's research: insights on issues and scandal research on opponents, each done in one
// unit, advancing day by day until it completes.

#include <memory>
#include <string>
#include <vector>

#include "util/TextLines.h"

class TGameServices;
class TIssue;
class TPlayer;
class TPoliticalUnit;

class TBreakthrough {
public:
    static constexpr int kInsight = 0;
    static constexpr int kScandal = 1;
    static constexpr int kUnderResearch = 0;
    static constexpr int kStopped = 1;
    static constexpr int kComplete = 2;
    static constexpr int kAvailable = 2;
    static constexpr int kUsed = 0;

    // For loading.
    TBreakthrough() = default;
    // Only a scandal keeps its target.
    TBreakthrough(TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit);

    // Held within 0..100.
    void AddProgress(int n);
    // For a scandal, rolls the damage: medium at 25 percent, then high at 5 percent overriding.
    void Complete();

    void Save(LineSink lines) const;
    // The issue and unit are required; the target may be "NULL". A name matching nothing throws
    // RecordError.
    int Load(LineSpan lines, int index, const TGameServices* game);

    int kind = kInsight;
    int state = kUnderResearch;
    int initialProgress = 1;
    int progress = 1;
    int damage = 0;
    TIssue* issue = nullptr;
    TPlayer* target = nullptr;
    TPoliticalUnit* unit = nullptr;
    int use = kAvailable;
};

class TResearch {
public:
    TResearch();
    ~TResearch();
    TResearch(const TResearch&) = delete;
    TResearch& operator=(const TResearch&) = delete;

    int StartResearch(TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit);
    int AddCompleted(TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit);
    bool IsResearching(const TPoliticalUnit* unit) const;
    // Reported, and none, when nothing of the unit is under research.
    TBreakthrough* findBreakthroughBeingResearched(const TPoliticalUnit* unit) const;
    TIssue* GetResearchIssue(const TPoliticalUnit* unit) const;
    TPlayer* GetResearchTarget(const TPoliticalUnit* unit) const;
    int GetResearchProgress(const TPoliticalUnit* unit) const;
    void StopResearch(const TPoliticalUnit* unit);
    // One day of one record; true when it completed. A completion writes its line to the lines.
    bool AdvanceResearch(StringList& lines, int targetCorruption, TBreakthrough* record, int researchStrength);
    static int ScandalProgressChance(int targetCorruption, int researchStrength);
    static int ScandalProgressStep() { return 1; }
    static int InsightProgressStep(int researchStrength) { return researchStrength + 1; }

    int CountAvailable(const TIssue* issue, const TPlayer* target, const TPoliticalUnit* unit) const;
    int CountCompletedInsights(const TPoliticalUnit* unit) const;
    // By the issue's key, whatever the insights' use.
    int CountInsightsForIssue(const std::string& issueKey, const TPoliticalUnit* unit) const;
    int CountInsightsUnderResearch(const TPoliticalUnit* unit) const;
    int CountCompletedOpponentResearch(const TPoliticalUnit* unit) const;
    int CountOpponentResearchUnderWay(const TPoliticalUnit* unit) const;
    bool HasReleasedScandal(const TPoliticalUnit* unit) const;
    int CountOpponentResearchStarted() const;
    TBreakthrough* GetNthCompletedOpponentResearch(int n, const TPoliticalUnit* unit) const;
    bool IsOpponentResearch(int i) const;
    bool IsUnderResearch(int i) const;
    TBreakthrough* GetAt(int i) const;
    int getCount() const { return static_cast<int>(records.size()); }
    // Complete insights of the unit on the issue (by key): used / available again.
    void UseInsight(const std::string& issueKey, const TPoliticalUnit* unit);
    void ReleaseInsight(const std::string& issueKey, const TPoliticalUnit* unit);
    static void SetUse(TBreakthrough* record, int value);
    std::string GetDamageString(int i) const;
    int FindCompleted(const TIssue* issue, const TPlayer* target) const;
    void DeleteRecord(const TIssue* issue, const TPlayer* target);
    void DeleteAt(int i);
    void RemoveTarget(const TPlayer* player);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TGameServices* game);

    int commandPointsPerTurn = 1;

private:
    template <typename Match>
    int countWhere(Match match) const;
    void setInsightUse(const std::string& issueKey, const TPoliticalUnit* unit, int value);

    std::vector<std::unique_ptr<TBreakthrough>> records;
};
