#pragma once
// A candidate: a party's leader or one of its contenders, as a person in the campaign. It holds
// the attributes and campaign strengths, money and energy, the platform with the permanent issue
// bonuses, the quick actions ordered this turn, the crusaders it can recruit, the per-unit tables
// and the affinity table that decides where a candidate's voters go. Its player owns it; parties
// only refer to it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/MARLintArray.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

class ActivitySchedule;
class TActivity;
class TGameServices;
class TIssue;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TRelations;
class TViceLeader;

// A crusader the candidate can recruit, as the parties file gives it.
struct CrusaderStruct {
    std::string name;  // first name, a blank, last name
    int politicalPointsCost = 0;
    int turnsToMake = 0;
    int lastForDays = 0;
    int basePower = 0;
};

// A quick action ordered on the main screen during a turn; exactly one kind flag is set.
struct ActivityStruct {
    bool issueKnowledge = false;
    bool debatePreparation = false;
    bool policySpeech = false;
    // The issue id of a policy speech.
    std::string issue;
    // The id of the candidate a policy speech aims at.
    std::string focus;
    bool barnstorm = false;
    bool fundraiser = false;
    // The unit name of a barnstorm.
    std::string unit;
};

// Draws an even chance of 10 or 20 points of debating skill progress, adds them and returns the
// message for the player; the candidate and the running mate prepare for debates alike.
std::string RaiseDebatingSkillProgress(int& progress);

class TLeader {
public:
    // The loading construction: empty tables and texts; Load fills the rest.
    TLeader();
    // A new candidate: one visit entry per seat below the root, one issue-bonus entry per issue
    // of the game. The index is not kept.
    TLeader(TPoliticalUnit* root, const std::vector<TIssue*>& issues, int index);
    ~TLeader();
    TLeader(const TLeader&) = delete;
    TLeader& operator=(const TLeader&) = delete;

    // "EXTREMELY LOW" 1 .. "EXTREMELY HIGH" 7, any case; any other text 4.
    static int LevelFromName(const std::string& text);
    // "LEADERSHIP" 0, "INTEGRITY" 1, "EXPERIENCE" 2, "ISSUE FAMILIARITY" or "ISSUE_FAMILIARITY" 3,
    // any case; any other text -1.
    static int AttributeFromName(const std::string& text);

    // 0 leadership, 1 integrity, 2 experience, 3 issue familiarity; another index is an internal
    // error and gives 4.
    int GetAttributeStrength(int index) const;
    int GetAttributeStrengthByName(const std::string& attributeName) const;
    // Each draws one even chance of 10 or 20 points and returns the message for the player.
    std::string AddIssueFamiliarityProgress();
    std::string AddDebatingSkillProgress();
    std::string AddHowWellKnownProgress(int points);
    // No bounds.
    void AddEnergy(int points) { energy += points; }

    // Funds and the turn's net change move by the amount; spending (a negative amount) is booked
    // in the owner's finance ledger under the category.
    void AddFunds(double amount, const std::string& category);

    // Barnstorm visits per seat. -1 for a unit without an entry; adding to one changes nothing.
    int GetUnitVisits(const TPoliticalUnit* unit) const;
    void AddUnitVisits(const TPoliticalUnit* unit, int n);
    void SetAllUnitVisits(int n);
    const TNumberList<int>& GetUnitVisitList() const { return unitVisits; }

    // Permanent bonuses per issue, by issue id; 0 for an id without an entry, to which nothing is
    // added.
    int GetIssueBonus(const std::string& issueId) const;
    void AddIssueBonus(const std::string& issueId, int delta);
    // The table itself, each entry tagged by its issue (the platform entry after a load).
    TNumberList<int>& GetIssueBonusList() { return issueBonuses; }
    const TNumberList<int>& GetIssueBonusList() const { return issueBonuses; }

    // The starting percentage bonus per unit.
    int AddPercentageBonus(int value, TPoliticalUnit* unit);
    int GetPercentageBonusCount() const { return percentageBonuses.Count(); }
    // (unit, value) of entry i; (none, -1) outside the table.
    std::pair<TPoliticalUnit*, int> GetPercentageBonusAt(int i) const;

    // The affinity table: the issue distance toward each rival, a smaller value meaning a closer
    // rival. Entries stand in ascending order of the values they had when the last entry was
    // added; a changed value stays in place until the next new entry re-sorts the table.
    int SetAffinity(TLeader* rival, double value);
    double GetAffinity(const TLeader* rival) const;
    int GetAffinityCount() const;
    double GetAffinityAt(int i) const;
    TLeader* GetAffinityKeyAt(int i) const;

    // The platform: the candidate's copy of every issue with its position on it. Owned.
    int AddIssuePosition(TIssue* issue);
    int getPlatformCount() const { return static_cast<int>(platform.size()); }
    // None when i is outside the platform.
    TIssue* GetIssuePosition(int i) const;
    // The first platform entry whose key equals the text exactly.
    TIssue* FindIssuePosition(const std::string& key) const;
    // The mean position of the platform; the centre, 4.0, for an empty platform.
    double AveragePosition() const;

    // Quick actions of the turn. The record is the caller's to fill, and stays the candidate's.
    ActivityStruct* AddQueuedActivity();
    int GetQueuedCount() const { return static_cast<int>(queued.size()); }
    const ActivityStruct* GetQueuedActivity(int i) const;
    void ClearQueuedActivities() { queued.clear(); }
    int CountIssueKnowledge() const;
    int CountDebatePrep() const;
    int CountPolicySpeeches() const;
    int CountBarnstorms() const;
    int CountFundraisers() const;
    // Each removes the latest queued action of its kind; nothing when there is none.
    void CancelLastIssueKnowledge();
    void CancelLastDebatePrep();
    void CancelLastBarnstorm();
    void CancelLastFundraiser();
    // Removes the latest queued policy speech and frees its issue in the owner's policy-speech box.
    void CancelLastPolicySpeech();
    // The focus candidate's party noun, "/" and the issue's name, for the latest policy speech;
    // empty when none is queued.
    std::string LastPolicySpeechText() const;
    // The display name of the unit of the latest barnstorm; empty when none is queued.
    std::string LastBarnstormUnitName() const;

    // The day-by-day schedule, one activity per day from today on; the candidate owns it.
    int getActivityCount() const;
    // None outside the schedule.
    TActivity* GetActivity(int i) const;
    int InsertActivity(int i, std::unique_ptr<TActivity> activity);
    int AddActivity(std::unique_ptr<TActivity> activity);
    void SwapActivities(int i, int j);
    void DeleteActivity(int i);
    ActivitySchedule& GetSchedule() const { return *schedule; }

    // The crusaders this candidate can recruit.
    int AddCrusaderRecord(const std::string& crusaderName, int politicalPointsCost, int turnsToMake,
                          int lastForDays, int basePower);
    int getCrusaderCount() const { return static_cast<int>(crusaderPool.size()); }
    // A copy; an empty record with zeros when i is outside the pool.
    CrusaderStruct GetCrusaderRecord(int i) const;
    CrusaderStruct FindCrusaderRecord(const std::string& crusaderName) const;

    // Units whose primary the candidate won today; not owned.
    void AddPrimaryWin(TPoliticalUnit* unit) { primaryWins.push_back(unit); }
    int getWinsCount() const { return static_cast<int>(primaryWins.size()); }
    TPoliticalUnit* GetPrimaryWin(int i) const;
    void ClearPrimaryWins() { primaryWins.clear(); }

    // Running mates the candidate may choose, by id. -1 for an empty id or one already listed.
    int AddAvailableViceLeader(const std::string& id);
    bool HasAvailableViceLeaders() const { return availableViceLeaders.has_value(); }
    int GetAvailableViceLeaderCount() const;
    std::string GetAvailableViceLeader(int i) const;

    // A running mate made from this candidate; the caller gives it to a player.
    std::unique_ptr<TViceLeader> MakeViceLeader() const;

    // A player has left the game: the activities aimed at it go (each with a line in the owner's
    // turn messages), and so do the relations and the affinity entry of its candidate.
    void OnCandidateRemoved(const TPlayer* removed);

    // The candidate's own lines. The platform and the issue bonuses are written by the parties'
    // block, the relations, unit visits and percentage bonuses by the game's record.
    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TParty* owningParty, TGameServices* game);
    // The barnstorm-visit and percentage-bonus tables as the game's record holds them: each a
    // count, then per entry its value and its unit's name ("NULL" for an entry without a unit).
    void SaveUnitTables(LineSink lines) const;
    // Empties both tables and refills them; a name that findUnit does not know gives an entry
    // without a unit. A damaged record throws RecordError and leaves the tables as they were.
    int LoadUnitTables(LineSpan lines, int index,
                       const std::function<TPoliticalUnit*(const std::string&)>& findUnit);

    // Attributes (levels, normally 1..7).
    int charisma = 0;
    int stamina = 0;
    int leadership = 0;
    int integrity = 0;
    int experience = 0;
    int issueFamiliarity = 0;
    int debating = 0;
    int debatingBonusAlt = 0;
    // Set every day to the stamina; a resting candidate gains three times this in energy.
    int dailyStamina = 0;
    // 0..100; 101 marks the maximum reached.
    int issueFamiliarityProgress = 0;
    int debatingSkillProgress = 0;
    // Set by a day's study or debate preparation; that day's skill drift takes them back and lets
    // the practised progress stand, so the figure the player was told is the one the day ends
    // with. Set and cleared within one day of a turn, so never saved.
    bool studiedIssuesToday = false;
    bool practisedDebatingToday = false;
    MARLintArray reservedCells;
    std::string committeeName;
    std::string committeeAbbrev;
    // Campaign strengths.
    double strategicStrength = 0.0;
    double commandStrength = 0.0;
    double adsStrength = 0.0;
    double spinStrength = 0.0;
    double fundraisingStrength = 0.0;
    double researchStrength = 0.0;
    double pollingStrength = 0.0;
    double groundStrength = 0.0;
    double corruption = 0.0;
    bool nominee = false;
    // The nomination messages have been given.
    bool nominationHandled = false;
    int reservedA = 0;
    double funds = 0.0;
    double startingFunds = 0.0;
    // Every amount added to the funds this turn.
    double netChange = 0.0;
    // Clear when the campaign took the party's block grant instead of fundraising.
    bool mayFundraise = false;
    // Picture file names; the player-graphics strip loads the pictures.
    std::string largePicture;
    std::string smallPicture;
    int howWellKnown = 0;
    int howWellKnownProgress = 0;
    // Region names: where the candidate is, and where it goes back to each evening.
    std::string currentUnit;
    std::string homeUnit;
    bool reservedFlag = false;
    std::string reservedText;
    // The player that owns the candidate; set by the player.
    TPlayer* owner = nullptr;
    TParty* party = nullptr;
    // The candidate's id, unique among all candidates; every lookup by candidate name uses it.
    std::string name;
    // How the candidate stands toward every player; owned, deleted with the candidate.
    TRelations* relations = nullptr;
    // 0 human, 1 computer.
    int playerType = 0;
    bool remote = false;
    std::string firstName;
    std::string lastName;
    std::string title;
    int reservedB = 0;
    // 0 male, 1 female.
    int genderFlag = 0;
    int energy = 0;
    bool reservedFlag2 = false;
    int reservedC = 0;

private:
    int countQueued(bool ActivityStruct::*kind) const;
    void cancelLastQueued(bool ActivityStruct::*kind);
    const ActivityStruct* lastQueued(bool ActivityStruct::*kind) const;

    std::vector<std::unique_ptr<ActivityStruct>> queued;
    std::unique_ptr<ActivitySchedule> schedule;
    TNumberList<int> unitVisits;
    std::vector<CrusaderStruct> crusaderPool;
    std::vector<TPoliticalUnit*> primaryWins;
    std::vector<std::unique_ptr<TIssue>> platform;
    TNumberList<int> issueBonuses;
    TNumberList<int> percentageBonuses;
    TNumberList<double> affinities;
    std::optional<StringList> availableViceLeaders;
};
