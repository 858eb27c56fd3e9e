#pragma once
// The scenario's scripted events (date window, daily chance, conditions, weighted outcomes), the
// headline texts of random issue events, and the names of the events that have occurred. The
// events reader or a saved game fills the store; the daily event step reads it and marks what
// fired.
//
// Lists that the scenario may leave out are kept absent rather than empty, so that a saved game
// writes them back exactly as it found them ("NULL" for an absent list).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/Dates.h"
#include "util/TextLines.h"

class TGameServices;
class TIssue;
class TPoliticalUnitIssues;

class TEventCondition {
public:
    enum : int { kWho = 0, kEventOccurred = 1, kEventNotOccurred = 2 };

    TEventCondition() = default;
    TEventCondition(int conditionType, const std::string& conditionName) : type(conditionType), name(conditionName) {}

    // Lower-cased: "who" 0, "event_occurred" 1, "event_not_occurred" 2; any other word -1, a
    // code that every condition test lets hold.
    static int ParseType(const std::string& text);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

    int type = 0;
    // A candidate's id for "who", else a scripted event's name.
    std::string name;
};

class TEventOutcomeEffect {
public:
    enum : int { kParty = 0, kLeader = 1, kViceLeader = 2, kIssuePosition = 3 };
    enum : int { kMomentum = 0, kFinancial = 1 };

    TEventOutcomeEffect() = default;
    TEventOutcomeEffect(int effectTarget, int effectKind) : target(effectTarget), kind(effectKind) {}

    // Lower-cased: "party" 0, "leader" 1, "viceleader" 2, "issue_position" 3; any other word -1,
    // which the event step ignores.
    static int ParseTarget(const std::string& text);
    // Lower-cased: "momentum" 0, "financial" 1; any other word -1.
    static int ParseKind(const std::string& text);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

    int target = 0;
    int kind = 0;
    // Whom or what the effect targets: a party, candidate or running mate id, or a position id
    // of the outcome's issue.
    std::string name;
    int amount = 0;
};

class TEventOutcome {
public:
    TEventOutcome();
    ~TEventOutcome();
    TEventOutcome(const TEventOutcome&) = delete;
    TEventOutcome& operator=(const TEventOutcome&) = delete;

    // Takes ownership.
    void AddEffect(TEventOutcomeEffect* effect);
    // None outside the list.
    TEventOutcomeEffect* GetEffect(int i) const;
    int getEffectCount() const;
    bool HasEffectList() const { return effects_.has_value(); }

    void Save(LineSink lines) const;
    // Issues are found again by key among the given issues (the root unit's); an unknown key, or
    // none given, leaves the outcome without an issue.
    int Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues);

    // The outcome's weight among the event's outcomes.
    int chance = 0;
    int profileChange = 0;
    int chanceIssueCenterMoves = 0;
    int distanceIssueCenterMoves = 0;
    // A position code, -1 when the scenario's word is no position.
    int targetIssueCenter = 0;
    int momentumChange = 0;
    std::string headline;
    // The root unit's copy of the issue the outcome is about; not owned.
    TIssue* issue = nullptr;

private:
    std::optional<std::vector<std::unique_ptr<TEventOutcomeEffect>>> effects_;
};

class TScenarioEvent {
public:
    TScenarioEvent();
    ~TScenarioEvent();
    TScenarioEvent(const TScenarioEvent&) = delete;
    TScenarioEvent& operator=(const TScenarioEvent&) = delete;

    // Takes ownership.
    void AddCondition(TEventCondition* condition);
    TEventCondition* GetCondition(int i) const;
    int getConditionCount() const;
    bool HasConditionList() const { return conditions_.has_value(); }

    // Takes ownership and adds the outcome's chance to the outcome weight.
    void AddOutcome(TEventOutcome* outcome);
    TEventOutcome* GetOutcome(int i) const;
    int getOutcomeCount() const;
    bool HasOutcomeList() const { return outcomes_.has_value(); }
    int getOutcomeWeight() const { return outcomeWeight_; }

    // r = RandomInt(outcome weight); the first outcome whose running sum of chances is r or
    // more. None, without a draw, when the event has no outcomes.
    TEventOutcome* GetRandomOutcome() const;

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues);

    // The event's id; conditions and the occurred list use it.
    std::string name;
    // How many more times it may occur; a negative number never reaches 0.
    int timesCanOccur = 0;
    // Occurs on its end date, without a chance roll, when its conditions hold.
    bool willOccur = false;
    // Percent per day inside the window.
    int chanceOccurs = 0;
    TDateTime startDate = 0.0;
    TDateTime endDate = 0.0;

private:
    std::optional<std::vector<std::unique_ptr<TEventCondition>>> conditions_;
    std::optional<std::vector<std::unique_ptr<TEventOutcome>>> outcomes_;
    int outcomeWeight_ = 0;
};

// The headline texts of random events on one issue.
class TSSimpleEvent {
public:
    TSSimpleEvent() = default;

    void AddText(const std::string& text);
    // The empty text outside the list.
    std::string GetText(int i) const;
    int getTextCount() const { return static_cast<int>(texts_.size()); }

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues);

    // The root unit's copy of the issue; not owned.
    TIssue* issue = nullptr;

private:
    StringList texts_;
};

class TScenarioEvents {
public:
    explicit TScenarioEvents(TGameServices* game = nullptr);
    ~TScenarioEvents();
    TScenarioEvents(const TScenarioEvents&) = delete;
    TScenarioEvents& operator=(const TScenarioEvents&) = delete;

    // Both take ownership.
    void AddSimpleEvent(TSSimpleEvent* simpleEvent);
    void AddEvent(TScenarioEvent* event);

    TSSimpleEvent* GetSimpleEvent(int i) const;
    int getSimpleEventCount() const;
    TScenarioEvent* GetEvent(int i) const;
    int getCount() const;

    // True when a stored name equals the name exactly (case counts).
    bool HasOccurred(const std::string& name) const;
    // The position of the name in the occurred list, compared without regard to case; appended
    // when absent.
    int MarkOccurred(const std::string& name);
    int getOccurredCount() const;

    void Save(LineSink lines) const;
    // Reads the store's record into this store (its old contents go) and returns the index after
    // it. A damaged record throws RecordError and leaves the store as it was.
    int Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues);

    TGameServices* game = nullptr;

private:
    std::optional<std::vector<std::unique_ptr<TSSimpleEvent>>> simpleEvents_;
    std::optional<std::vector<std::unique_ptr<TScenarioEvent>>> events_;
    std::optional<StringList> occurred_;
};
