#pragma once
// One candidate's campaign: the person or computer that runs one candidate through the game. The
// player owns everything the campaign has: its candidate and running mate, the headquarters with
// the Command Points and crusaders, one regional-organisation record per seat, two electoral
// strategies, its polls, goals, finance ledger and messages.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "util/MARLintArray.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

class AdBox;
class EndorserOfferBox;
class HQ;
class PolicySpeechesBox;
class RegionInfo;
class SpiesBox;
class TActivity;
class TElectoralStrategy;
class TGameServices;
class TInterviewer;
class TIssue;
class TLeader;
class TNewsStory;
class TParties;
class TPollData;
class TPoliticalUnit;
class TResearch;
class TViceLeader;
class Theme;

// A goal of the party for this campaign, as the leaders file gives it.
struct PlayerGoal {
    std::string kind;  // such as "seats"
    std::string value;
    std::string outOf;
};

// The player's candidate: owned by the player, and read everywhere as a plain candidate link.
class TOwnedLeader {
public:
    TOwnedLeader() = default;
    ~TOwnedLeader();
    TOwnedLeader(const TOwnedLeader&) = delete;
    TOwnedLeader& operator=(const TOwnedLeader&) = delete;
    // Takes ownership of the candidate, deleting the one held before. Prefer TPlayer::SetLeader,
    // which also sets the candidate's owner.
    TOwnedLeader& operator=(TLeader* candidate);

    operator TLeader*() const { return owned.get(); }
    TLeader* operator->() const { return owned.get(); }
    TLeader* get() const { return owned.get(); }
    // Hands the candidate out; the player then has none.
    std::unique_ptr<TLeader> release();

private:
    std::unique_ptr<TLeader> owned;
};

class TPlayer {
public:
    static constexpr int kSummaryTextCount = 32;
    static constexpr int kPictureCount = 5;

    // The loading construction: the game link and empty records, which Load replaces.
    explicit TPlayer(TGameServices* game = nullptr);
    // A new player of the game: strategies, regional organisation and headquarters over the
    // game's unit tree. The two flags and the issue list are not used yet.
    TPlayer(TGameServices* game, bool regionalism, bool secondFlag, int baseCommandPoints, int computerDifficulty,
            int daysPerTurn, const std::vector<TIssue*>& issues);
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // The people of the campaign. Each setter makes both sides agree: the player owns the person
    // and the person's owner is this player.
    void SetLeader(std::unique_ptr<TLeader> candidate);
    TViceLeader* GetViceLeader() const { return viceLeader.get(); }
    void SetViceLeader(std::unique_ptr<TViceLeader> mate);
    // Hands the running mate back out (to a party's pool, or to make room for another); it is
    // then nobody's.
    std::unique_ptr<TViceLeader> TakeViceLeader();
    HQ* GetHQ() const { return hq.get(); }
    SpiesBox* GetSpies() const { return spies.get(); }
    TElectoralStrategy* GetStrategy1() const { return strategy1.get(); }
    TElectoralStrategy* GetStrategy2() const { return strategy2.get(); }
    AdBox* GetAdBox() const { return adBox.get(); }
    TResearch* GetResearch() const { return research.get(); }
    Theme* GetTheme() const { return theme.get(); }
    PolicySpeechesBox* GetPolicySpeeches() const { return policySpeeches.get(); }
    // None until the endorsers reader gives the player its box.
    EndorserOfferBox* GetEndorserOffers() const { return endorserOffers.get(); }
    void SetEndorserOffers(std::unique_ptr<EndorserOfferBox> box);
    TPollData* GetPrivatePoll() const { return privatePoll.get(); }
    TPollData* GetPrimariesPoll() const { return primariesPoll.get(); }

    // Takes over the loaded candidate of that id that its party still holds, and becomes its
    // owner. "NULL", an unknown id or a candidate already claimed leave the player as it was
    // (and false).
    bool ClaimLeader(const std::string& leaderName, TParties* parties);
    // Once every player of a saved game is read: a candidate no player claimed makes the saved
    // game unreadable (RecordError).
    static void CheckEveryLeaderClaimed(const TParties* parties);

    static bool IsValidPosition(int position) { return position >= 1 && position <= 7; }

    // Goals.
    int getGoalCount() const { return static_cast<int>(goals.size()); }
    // Three empty texts outside the list.
    PlayerGoal GetGoal(int i) const;
    int AddGoal(const std::string& kind, const std::string& value, const std::string& outOf);
    // The last "seats" goal whose value is not "-1"; -1 when there is none.
    int SeatsGoal() const;

    // Stores a pop-up message for a human player and returns its index; a computer player gets
    // nothing and -1.
    int AddMessage(const std::string& text);
    int GetMessageCount() const { return static_cast<int>(messages.size()); }
    // Empty outside the list.
    std::string GetMessage(int i) const;
    void ClearMessages() { messages.clear(); }

    // Command Points put on news stories this turn. A story without an entry has 0, and setting
    // it gives it none; an entry that comes to 0 goes.
    int GetSpin(const TNewsStory* story) const;
    void SetSpin(const TNewsStory* story, int points);
    void AddSpin(TNewsStory* story, int points);
    int GetTotalSpin() const { return spin.Sum(); }
    int GetSpinCount() const { return spin.Count(); }

    // Adding appends the ad type's id; removing takes out the first line equal to it, if any.
    void ChangeAdCredit(const std::string& adTypeId, bool add);

    // The candidate's party fills the primaries poll from the given poll and the unit tree.
    void FillPrivatePoll(TPollData* poll, TPoliticalUnit* root, int pollingError);
    // Takes ownership; the history runs oldest first.
    void AddPollToHistory(std::unique_ptr<TPollData> poll);
    // Adds a copy of the poll as the newest entry; records unchanged since the latest entry was
    // taken from the same poll are held by both (see TPollData::TakeHistoryEntry).
    void TakePollIntoHistory(const TPollData& poll, TGameServices* game);
    int GetPollHistoryCount() const { return static_cast<int>(pollHistory.size()); }
    TPollData* GetPollFromHistory(int i) const;
    // The poll before the latest, the only one when there is one; none for an empty history.
    TPollData* GetPreviousPoll() const;
    // Every poll of the history forgets the removed player's candidate. A poll is cleaned when it
    // is next read or saved, of all the candidates removed since in one pass: the history is
    // long, and during a campaign nobody reads it.
    void ForgetCandidateInHistory(const TPlayer* removed);

    // Fundraising income: funds raised and raised this turn.
    void AddFunds(double amount);
    // Adds the amount (a number text) to the ledger line of the category, making the line when
    // there is none. Only TLeader::AddFunds books here.
    void BookExpense(const std::string& amountText, const std::string& category);
    // The ledger sorted by category (case-insensitively), one summary line per category.
    const StringList& GetFinanceSummary();

    // The interview in hand: a link into the game's list in a new game (not owned), or the
    // player's own copy built by a load.
    TInterviewer* GetInterviewer() const { return interviewer; }
    void SetInterviewer(TInterviewer* link);

    int GetRegionCount() const;
    // None outside the list.
    const RegionInfo* GetRegionInfo(int i) const;
    RegionInfo* GetRegionInfo(int i);

    // Fill the person-dependent inputs of a scheduled activity of the candidate / the running
    // mate; the player is the one the issue effect is computed for. The flag is not used.
    void PrepareLeaderActivity(TActivity* activity, TPlayer* player, int flag);
    void PrepareViceLeaderActivity(TActivity* activity, TPlayer* player, int flag);
    // Every caller that schedules ends here: the activity's Command Points are added to the used
    // ones without asking whether they are free, the activity is prepared (unless its base power
    // is -1) and put at the first free day of the person's schedule. Returns its position; -1
    // (the activity dropped) when the player has no such person.
    int ScheduleActivity(std::unique_ptr<TActivity> activity, bool runningMate);
    // Once every player of a saved game is read: the scheduled activities' saved names become
    // links again.
    void ResolveScheduleLinks(TPoliticalUnit* root);

    // A player has left the game: its candidate leaves the polls and the candidate's tables, the
    // spin, research, ads, activities and spies aimed at it go, theme slots aimed at it turn back
    // to this player; the summary texts above its position move down one. Without fromPolls the
    // polls are left to RemoveCandidatesFromPolls (several players leaving at once).
    void OnCandidateRemoved(const TPlayer* removed, bool fromPolls = true);
    // Takes these candidates out of the private and the primaries poll, in one pass over each.
    void RemoveCandidatesFromPolls(const std::vector<const TLeader*>& candidates);

    void Save(LineSink lines) const;
    // Reads the record of a player made by the loading construction. The saved candidate is
    // claimed from the parties last, once the whole record has been read; an unknown candidate or
    // one already claimed is a damaged record. A damaged record throws RecordError and leaves the
    // parties as they were.
    int Load(LineSpan lines, int index, TParties* parties, TPoliticalUnit* root, TGameServices* owningGame);
    // Links the units of the polls and the running mate once the whole game is read.
    void RelinkUnits(TPoliticalUnit* root, TParties* parties);

    StringList adCredits;
    int reservedA = 0;
    int reservedB = 0;
    double fundsRaised = 0.0;
    double raisedThisTurn = 0.0;
    // "category=amount" lines of the turn's spending, amounts negative.
    StringList financeLedger;
    bool interviewOffered = false;
    bool interviewAnswered = false;
    // The chance of success of the offered interview.
    int interviewChance = 0;
    // The candidate; owned by the player.
    TOwnedLeader leader;
    // One 0/1 switch per story column of the spin screen.
    MARLintArray spinProfiles;
    int reservedC = 0;
    int outOfFundsAnnounced = 0;
    int incumbent = 0;
    int reservedD = 0;
    int reservedE = 0;
    // Width and height of each of the player's five pictures in the strip of player pictures.
    std::array<int, kPictureCount * 2> pictureSizes{17, 25, 75, 87, 32, 32, 101, 101, 17, 25};
    // Messages shown to a human player in message boxes at the start of the next turn.
    StringList messages;
    int newPollOrdered = 0;
    int dailyPolling = 0;
    int pollFlag = 0;
    // 0 public funding or a projected majority, 1 otherwise, 3 while the nomination is open.
    int generalStanding = 0;
    // 0 decided, 1 projected to win the nomination, 2 behind.
    int primariesStanding = 0;
    // One text per player position.
    std::array<std::string, kSummaryTextCount> summaryTexts;
    // The turn's messages, written by the game.
    StringList turnMessages;
    // Set once the candidate's starting percentage bonuses have been applied.
    bool bonusesApplied = false;
    TGameServices* game = nullptr;
    int reservedF = 10;
    // The player's position in the game's player list; -1 until the player is added.
    int index = -1;
    // 0 human, 1 computer.
    int type = 0;
    bool reservedFlag = false;
    // A human who plays from elsewhere; the hot-seat cycle skips remote players.
    bool remote = false;
    // The candidate has left the race; most daily steps skip such players.
    bool withdrawn = false;
    // Set when a human goes on with another candidate's campaign.
    bool handOverMark = false;

private:
    StringList financeSummary;
    std::vector<PlayerGoal> goals;
    TInterviewer* interviewer = nullptr;
    std::unique_ptr<TInterviewer> ownedInterviewer;
    TNumberList<int> spin;
    std::unique_ptr<TPollData> privatePoll;
    std::unique_ptr<TPollData> primariesPoll;
    std::vector<std::unique_ptr<TPollData>> pollHistory;
    // The candidates removed from the game, oldest first, which the history polls may still
    // hold; only compared, never used: the candidates themselves are gone.
    std::vector<const TLeader*> removedFromHistory;
    // Per history poll: how many of removedFromHistory it has forgotten already.
    mutable std::vector<size_t> historyForgotten;
    // Brings the history poll up to date with the removals (an index in range).
    void settleHistoryPoll(size_t i) const;
    std::unique_ptr<TElectoralStrategy> strategy1;
    std::unique_ptr<TElectoralStrategy> strategy2;
    std::unique_ptr<TViceLeader> viceLeader;
    std::unique_ptr<HQ> hq;
    std::vector<RegionInfo> regionalOrganisation;
    std::unique_ptr<AdBox> adBox;
    std::unique_ptr<TResearch> research;
    std::unique_ptr<Theme> theme;
    std::unique_ptr<PolicySpeechesBox> policySpeeches;
    std::unique_ptr<EndorserOfferBox> endorserOffers;
    std::unique_ptr<SpiesBox> spies;
};
