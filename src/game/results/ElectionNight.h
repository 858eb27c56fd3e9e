#pragma once
// Election night without a screen: the replay of the decided general election on a simulated
// clock. The polls close unit by unit, each seat's final votes are released in random portions
// tick by tick, the shown results roll up to the regions and the nation, seats are projected for
// each unit's current leader, and the election is called for the first bloc holding a majority.
// Once the last seat has reported, the seats the election decided (each seat's own result, first
// past the post or proportional) replace the projections for good: they settle the call, the
// government sought without a majority of them by dominance or coalition, the panels in either
// view and the verdicts. Nothing is written back to the game. What the screen must tell the user
// comes back as an ordered list of notices; the night never shows anything itself.
//
// Units: the nation, its children (regions) and the seat-level units under it (leaves). A region
// without units of its own is a leaf as well; it has one shown result, one seat record and one
// closing, and counts once in the nation's sums.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/NumberList.h"

class TGameXml;
class TLeader;
class TPlayer;
class TPoliticalUnit;
class TSeats;

class ElectionNight {
public:
    // A message for the user, in the order the night produces them; the cheer plays (in the
    // background, sound option on) just before the message when cheer is set.
    struct Notice {
        std::string text;
        bool cheer = false;
    };
    // What the verdict screen and the high-score table receive for one player.
    struct Verdict {
        int playerIndex = 0;
        TPlayer* player = nullptr;
        int score = 0;
        bool female = false;
        // First name, a blank, last name.
        std::string name;
        bool government = false;
        // The candidate's seats in the nation as the election decided them, the nation's seat
        // total (every seat's, whatever its method), and the candidate's share of the whole vote
        // in the nation's shown first preferences (whatever count the view shows) rounded to a
        // whole number.
        int seats = 0;
        int totalSeats = 0;
        int popularity = 0;
        // The candidate's small portrait, relative to the program's folder; empty when it would lie
        // outside it.
        std::string portraitPath;
    };
    // Status codes of a unit.
    static constexpr int kPollsOpen = 0;
    static constexpr int kTooEarly = 1;
    static constexpr int kTooClose = 2;
    static constexpr int kWinning = 3;
    static constexpr int kWon = 4;
    // Release steps of a leaf once its polls close.
    static constexpr int kReleaseSteps = 1000;

    // Builds the night's data from the game (records, shown copies cleared, vote pools, 1000
    // steps per leaf), then starts the clock at the nation's closing.
    explicit ElectionNight(TGameXml& game);
    ~ElectionNight();
    ElectionNight(const ElectionNight&) = delete;
    ElectionNight& operator=(const ElectionNight&) = delete;

    // Majority needed from the shown national result, call and night flags cleared, clock at the
    // nation's closing.
    void Reset();
    // One step of the night with the step timer at intervalMs: the clock step fixed on the first
    // tick, the clock advanced, votes released, results rolled up, seats projected, the panels'
    // bloc lists and the election call, and the end of the night once the last seat has
    // reported. Returns the notices to show, in order.
    std::vector<Notice> Tick(int intervalMs);
    // Shows preferential counts (on) or first preferences in the seats, rolls up and refreshes the
    // panels' lists; a called bloc that loses its majority by the switch has its call taken back
    // once per night. After the night only the votes shown change: the seats are those decided.
    std::vector<Notice> SetPreferenceView(bool on);
    bool GetPreferenceView() const { return preferenceView; }
    // One verdict per human player, in game order, whose party goal is met on the results or who
    // leads the government.
    std::vector<Verdict> Verdicts() const;

    // The panels' refresh as a view command needs it: bloc lists and the election call (with the
    // preference sequence of a scenario using preferences).
    std::vector<Notice> RefreshPanels();

    // The candidate's whole vote and its share (one decimal) in the shown national first
    // preferences, as the panels show them.
    double GetPanelVotes(const TLeader* candidate) const;
    double GetPanelShare(const TLeader* candidate) const;

    // -- clock; times are seconds from midnight, never wrapped --
    int GetClock() const { return clock; }
    int GetStartTime() const { return startTime; }
    int GetLastUpdated() const { return lastUpdated; }
    int GetClockStep() const { return clockStep; }
    int GetTickCount() const { return tickCount; }
    TPoliticalUnit* GetLatestUnit() const;
    // A unit's poll closing in seconds from midnight.
    int GetClosing(const TPoliticalUnit* unit) const;
    // "h:mm:ss AM/PM" (withSeconds) or "h:mm AM/PM", taken modulo 24 hours.
    static std::string FormatTime(int seconds, bool withSeconds);

    // -- units --
    TPoliticalUnit* GetNation() const;
    const std::vector<TPoliticalUnit*>& GetRegions() const { return regions; }
    const std::vector<TPoliticalUnit*>& GetLeaves() const { return leaves; }
    bool IsLeaf(const TPoliticalUnit* unit) const;
    // Release steps still to run; 0 for a unit that is not a leaf.
    int GetStepsLeft(const TPoliticalUnit* leaf) const;
    // The shown result of the nation, a region or a leaf; none for another unit.
    TSeats* GetShownResult(const TPoliticalUnit* unit) const;
    // Votes of a kind (0, 1, 2) still to be released for the candidate in the leaf.
    double GetUnreleased(const TPoliticalUnit* leaf, const TLeader* candidate, int kind) const;
    // Total votes of the final result of a leaf, of a region's leaves (0 for the nation).
    double GetUnitVoteTotal(const TPoliticalUnit* unit) const;
    // A candidate's whole shown vote (total kind plus undecided) in the unit.
    double GetShownVotes(const TPoliticalUnit* unit, const TLeader* candidate) const;
    // Projected seats, and once the night is over the seats the election decided; 0 for a pair
    // without a record.
    int GetSeatRecord(const TPoliticalUnit* unit, const TLeader* candidate) const;
    // Status code of the unit given the code shown before (kept while the clock stands at the
    // start with the polls closed), and its text with the closing or the reporting share. The
    // nation's tells what the night has decided once a call has been taken back or the night is
    // over: too close to call, or won by the government's party.
    int GetUnitStatus(const TPoliticalUnit* unit, int previous, std::string* text) const;
    // The map colour of a region (0x00BBGGRR).
    int GetRegionColour(const TPoliticalUnit* region) const;
    // Every seat-level unit under the region (or the region itself) sits out this year.
    bool IsOffYear(const TPoliticalUnit* region) const;
    // The region's lead status, 0 while nothing is ranked.
    int GetRegionLeadStatus(const TPoliticalUnit* region) const;

    // -- blocs, call and government --
    // Each party's first candidate with its projected national seats, highest first.
    const TNumberList<int>& GetPartySeats() const { return partySeats; }
    // The same with coalition partners' seats added to the best placed partner, highest first.
    const TNumberList<int>& GetBlocSeats() const { return blocSeats; }
    int GetMajorityNeeded() const { return majorityNeeded; }
    bool IsMajorityCalled() const { return majorityCalled; }
    bool IsCallAnnounced() const { return callAnnounced; }
    bool IsCallRetracted() const { return callRetracted; }
    bool IsGovernmentFound() const { return governmentFound; }
    TPlayer* GetGovernmentPlayer() const { return governmentPlayer; }
    const std::string& GetCallMessage() const { return callMessage; }
    // The end-of-night messages have been given.
    bool IsNightOver() const { return nightOver; }
    // The last seat to close has reported all its votes.
    bool IsComplete() const;
    // The coalition search: the first candidate, by projected seats, whose seats with those of
    // every candidate it is willing to govern with reach the majority; none otherwise.
    TPlayer* FindGovernmentLeader() const;

private:
    struct UnitNight;
    UnitNight* find(const TPoliticalUnit* unit) const;
    int candidateIndex(const TLeader* candidate) const;
    void computeClockStep(int intervalMs);
    void releaseVotes();
    void rollUpShownSeats();
    void rollUpShownResults();
    void updateSeatRecords();
    void setPreferenceMode(bool on);
    void buildPartySeatList();
    void buildBlocSeatList();
    void checkElectionCall(std::vector<Notice>& notices);
    // "We are going to call the election ..." and the call message naming the top bloc.
    void announceCall(const TLeader& top, std::vector<Notice>& notices);
    // Every seat has reported. The projections counted each seat for its leader, with preferences
    // where the scenario has them, but the election decided each seat on first preferences by its
    // own method: from here the records hold those decided seats. A bloc holding a majority of them
    // is called, a call they do not bear out is taken back, and without a majority the government
    // is sought.
    void endNight(std::vector<Notice>& notices);
    // Without a called majority: dominance of the appointing body, else the coalition search.
    void decideGovernment(std::vector<Notice>& notices);
    bool isHuman(const TPlayer* player) const;
    TLeader* rankedFirst(const UnitNight& entry) const;

    TGameXml& game;
    std::vector<TLeader*> candidates;
    std::unordered_map<const TLeader*, int> candidateIndices;
    std::vector<std::unique_ptr<UnitNight>> units;
    std::unordered_map<const TPoliticalUnit*, UnitNight*> unitIndex;
    UnitNight* nation = nullptr;
    std::vector<TPoliticalUnit*> regions;
    std::vector<TPoliticalUnit*> leaves;
    std::vector<UnitNight*> regionEntries;
    std::vector<UnitNight*> leafEntries;
    UnitNight* latest = nullptr;

    int clock = 0;
    int startTime = 0;
    int lastUpdated = 0;
    int clockStep = 0;
    int tickCount = 0;
    int majorityNeeded = 0;
    TNumberList<int> partySeats;
    TNumberList<int> blocSeats;
    bool majorityCalled = false;
    bool callAnnounced = false;
    bool callRetracted = false;
    bool governmentFound = false;
    bool nightOver = false;
    bool preferenceView = false;
    // The records hold the seats the election decided rather than projections.
    bool seatsDecided = false;
    TPlayer* governmentPlayer = nullptr;
    // The player whose bloc the announced call named.
    TPlayer* calledPlayer = nullptr;
    std::string callMessage;
    std::vector<double> panelVotes;
    std::vector<double> panelShares;
};
