#pragma once
// A political party of the scenario with what belongs to the party rather than to one of its
// candidates: names, colours and picture, money, its platform, candidates and running-mate
// candidates, its primary debates, convention, primary polls and calendar of primary contests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/Bitmap.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

class TConvention;
class TDebate;
class TGameServices;
class TIssue;
class TLeader;
class TParties;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TViceLeader;

class TParty {
public:
    explicit TParty(TGameServices* game = nullptr);
    virtual ~TParty();
    TParty(const TParty&) = delete;
    TParty& operator=(const TParty&) = delete;

    // The first candidate; none when the party has none.
    TLeader* GetLeader() const;
    // The first candidate whose id equals the text exactly.
    TLeader* FindLeaderByName(std::string_view leaderName) const;
    TViceLeader* FindViceLeaderByName(const std::string& viceLeaderName) const;

    // Debates, platform issues and polls: owned; none when i is outside the list.
    int AddDebate(TDebate* debate);
    TDebate* GetDebate(int i) const;
    int getDebateCount() const { return static_cast<int>(debates.size()); }
    int AddIssue(TIssue* issue);
    TIssue* GetIssue(int i) const;
    int getIssueCount() const { return static_cast<int>(issues.size()); }
    TIssue* FindIssueByName(const std::string& key) const;
    int AddPoll(TPollData* poll);
    TPollData* GetPoll(int i) const;
    int GetPollCount() const { return static_cast<int>(polls.size()); }
    // The newest poll; none when the party has none.
    TPollData* GetLatestPoll() const;
    // Takes ownership; a running mate without a party becomes this party's.
    int AddViceLeader(TViceLeader* viceLeader);
    int GetViceLeaderCount() const { return static_cast<int>(viceLeaders.size()); }
    TViceLeader* GetViceLeader(int i) const;
    // Takes running mate i out of the pool and hands it to the caller; none outside the pool.
    std::unique_ptr<TViceLeader> TakeViceLeader(int i);

    // Takes ownership, deleting the convention held before.
    void SetConvention(TConvention* newConvention);
    TConvention* GetConvention() const { return convention.get(); }

    void AddRegionalUnitName(const std::string& key);
    int GetRegionalUnitCount() const { return static_cast<int>(regionalUnits.size()); }
    TPoliticalUnit* GetRegionalUnit(int i) const;

    // The primary calendar: the coming contests of the party in the children of unit, by day
    // number (truncated), earliest first; contests of one day in the exchange sort's order.
    void InitUnitList(TPoliticalUnit* unit);
    int GetContestCount() const { return primaryCalendar.Count(); }
    // The day number of contest i; 0 when i is outside the calendar.
    int GetListValueAt(int i) const;
    TPoliticalUnit* GetContestUnitAt(int i) const;
    // -1 when the unit has no contest in the calendar.
    int IndexOfKey(const TPoliticalUnit* unit) const;
    // The first calendar index whose day equals the unit's; -1 for a unit not in the calendar.
    int IndexOfSameValue(const TPoliticalUnit* unit) const;

    // A new primary poll (a copy of the latest first, when there is one), filled from the
    // party's contests under unit. Nothing happens without a companion poll or a unit.
    void TakePoll(TPollData* companion, TPoliticalUnit* unit, int margin);
    // Replaces the poll's records by one per child of unit holding a contest of the party, with
    // whole-number values (and the poll error of level margin while the contest is open), and
    // the national sums last. Nothing happens when unit holds no election of the party.
    void FillPoll(TPollData* poll, TPollData* companion, int margin, TPoliticalUnit* unit);

    // Forgets a player who has left the race: its candidate leaves the list (it is not deleted),
    // the polls and the platform drop the player.
    void RemovePlayer(const TPlayer* player);

    void Save(LineSink lines) const;
    // Reads a party record into a party made by TParty(game); returns the index after it. The
    // loaded candidates are held by the party until their players claim them.
    int Load(LineSpan lines, int index, TParties* owningParties, TGameServices* owningGame);
    // Resolves the links written as names, once the whole saved game is read.
    void Setup(TPoliticalUnit* unit, TParties* owningParties);

    // A loaded candidate still held by the party passes to its player; false when the party
    // holds no such candidate unclaimed.
    bool ReleaseLoadedLeader(const TLeader* leader);
    // True while a candidate read from a saved game waits for its player; once every player is
    // read, such a candidate makes the saved game unreadable.
    bool HasUnclaimedLeaders() const;

    TGameServices* game = nullptr;
    // Colours: red + green x 256 + blue x 65536.
    int mediumColour = 0;
    int lightColour = 0;
    int darkColour = 0;
    // Set when the convention has chosen the nominee; while clear the primaries still run.
    bool nominationDecided = false;
    // Set on the first day of the party's convention.
    bool conventionStarted = false;
    // Value: a coming contest's day number; tag: its unit.
    TNumberList<int> primaryCalendar;
    // The day after the contest the party's primaries poll looks ahead to; set as the game starts.
    double nextContestDay = 0.0;
    // Clear when the scenario keeps the party out of the debates.
    bool inDebates = false;
    Bitmap picture;
    // Kept only in the saved game.
    int reservedA = 101;
    int reservedB = 101;
    // The keys of the party's regional units, resolved into units by Setup.
    StringList regionalUnitKeys;
    TParties* parties = nullptr;
    // The key by which every saved record and scenario file refers to the party.
    std::string id;
    std::string name;
    std::string nameNoun;
    std::string abbreviation;
    // The campaign money its nominee receives.
    double funds = 0.0;
    // Set when the party's regional list holds "-1"; a party without it is regional.
    bool national = false;
    // The party's position in its list (also the index of its icon).
    int index = 0;
    int seatsDisplayPosition = 0;
    // The general-election grant a nominee may take instead of the funds.
    double blockGrant = 0.0;
    bool incumbent = false;
    // The party's candidates, not owned (each player deletes its own candidate); after the
    // primaries the first is the nominee.
    std::vector<TLeader*> leaders;
    // Kept only in the saved game.
    StringList extraLines;

private:
    std::unique_ptr<TConvention> convention;
    std::vector<std::unique_ptr<TDebate>> debates;
    std::vector<std::unique_ptr<TIssue>> issues;
    std::vector<std::unique_ptr<TPollData>> polls;
    std::vector<TPoliticalUnit*> regionalUnits;
    std::vector<std::unique_ptr<TViceLeader>> viceLeaders;
    // Candidates read from a saved game that no player has claimed yet.
    std::vector<std::unique_ptr<TLeader>> loadedLeaders;
};
