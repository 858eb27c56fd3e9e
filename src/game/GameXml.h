#pragma once
// The one game object: the scenario's settings, the calendar and the hot-seat state, and every
// model object of a running game. Built from the scenario documents by its readers in a fixed
// order, or empty before a saved game is loaded into it. The model reaches it through
// TGameServices.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameServices.h"
#include "util/Bitmap.h"
#include "util/Dates.h"
#include "util/MARLintArray.h"
#include "util/TextLines.h"

class CheckedNode;
struct ActivityPerson;
struct ActivityStruct;
class TActivity;
class AdBox;
class TAdCampaign;
class TAdTypes;
class TCrusader;
class TDebate;
class TElectoralStrategy;
class TEconomy;
class TEndorser;
class TEndorsersBox;
class TInterviewer;
class TIssue;
class TLeader;
class TNewsBox;
class TOffer;
class TNewsStory;
class TParties;
class TParty;
class TPartyOnBallot;
class TPeople;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TRelations;
class TScandal;
class TScenarioData;
class TScenarioEvents;
template <typename T>
class TNumberList;

// The colour of a level 1..4 (yellow, orange, red, magenta), white for any other; 0x00BBGGRR.
int GetPlayerColor(int level);

class TGameXml : public TGameServices {
public:
    // The scenario's words for its office.
    struct PoliticalNamesStruct {
        std::string position;
        std::string institution;
        std::string appointedBy;
        // The time-label suffix; starts empty.
        std::string timeLabelSuffix;
    };

    // An empty game, to be filled by a saved game's reader before it is used.
    TGameXml();
    // A game built from the scenario documents, which are read, never owned. A malformed scenario
    // throws ScenarioError and no game exists.
    TGameXml(TScenarioData* scenario, bool networkFlag);
    ~TGameXml() override;
    TGameXml(const TGameXml&) = delete;
    TGameXml& operator=(const TGameXml&) = delete;

    // Prepares the first turn; called once, right after the scenario constructor.
    void startGame();

    // Turn length: 1 without primaries; with them 7, or the whole days left before the general
    // election when fewer, at least 1.
    void setDaysPerTurn();

    // The turn calendar: the first day of a turn is day index 0, the last day index days per
    // turn - 1, so with one-day turns every day is both.
    bool isFirstDayOfTurn() const { return dayIndex == 0; }
    bool isLastDayOfTurn() const { return dayIndex == daysPerTurn - 1; }
    void markFirstDayOfTurn() { firstDayOfTurn = dayIndex == 0; }
    // Whole days of election day less whole days of the current date.
    int getDaysToElection() const;
    // Ad ban days -1: always; -2: never; n: while the current date is before election day - n.
    bool areAdsAllowed() const;
    // Primaries end when the campaign reaches the general election's start.
    void endPrimariesPhase();
    // A random issue with scandals_apply set; none when the game has none.
    TIssue* getRandomScandalIssue() const;

    // The percentage bonuses of a candidate and of a running mate: each bonus moves b percent of
    // every rival's voters in its region to the player's candidate, undecided, leaning, then
    // committed. Run at the start (startGame) and after the primaries.
    void applyInitialPercentageBonuses();
    void applyLeaderPercentageBonuses(TPlayer* player);
    void applyViceLeaderPercentageBonuses(TPlayer* player);

    // -- turn --
    // The last public poll; none (and a report) before the first.
    TPollData* getLatestPublicPoll() const;
    // Where the player's candidate stands from left (1.0) to right (7.0): its positions on the
    // political issues weighted by their national profile; the centre, 4.0, when no political
    // issue carries weight.
    double getSpectrumPosition(const TPlayer* player) const;
    // Hands play to the next human at this screen; once every human has had the turn, processes
    // it (at most one turn a call). No current player afterwards: no human is left to play.
    void nextPlayer();
    // Deletes a player from the game; a player not in the list changes nothing.
    void removePlayer(TPlayer* player);
    // Sets the player's two standing codes from its polls: in its party's primaries (0 decided,
    // 1 projected to win, 2 behind) and for the general election (0 public funding or a projected
    // majority, 1 otherwise, 3 while the nomination is still open).
    void projectSeats(TPlayer* player);
    // Turns still to play before the party's own contest in the root unit or, without one, before
    // election day (general-election turns last one day); a partial turn counts as a turn.
    int turnsUntilUnitDate(const TParty* party) const;
    TDebate* getLeaderDebate(int i) const;
    TDebate* getViceLeaderDebate(int i) const;
    TActivity* getLeaderActivity(int i) const;
    int getLeaderActivityCount() const { return static_cast<int>(leaderActivities.size()); }
    TActivity* getViceLeaderActivity(int i) const;
    int getViceLeaderActivityCount() const { return static_cast<int>(viceLeaderActivities.size()); }
    // Case does not count.
    TActivity* findLeaderActivity(const std::string& name) const;
    TActivity* findViceLeaderActivity(const std::string& name) const;
    // The archived box of day i of the last processed turn.
    TNewsBox* getNewsDay(int i) const;
    int getNewsDayCount() const { return static_cast<int>(newsDays.size()); }
    // The step and message that stopped the last turn; empty when it ran through.
    const std::string& getLastTurnError() const { return lastTurnError; }
    // Seam for tests and benchmarks: called before every step of a turn with the step's id and
    // name; the step runs only when it returns true.
    using TurnStepObserver = std::function<bool(const char* id, const char* name)>;
    void setTurnStepObserver(TurnStepObserver observer);
    // A scandal becomes active (the game owns it).
    TScandal* addScandal(std::unique_ptr<TScandal> scandal);
    MARLintArray& getPerPlayerCells() { return perPlayer; }
    // A policy speech on the issue may be given again, by every player.
    void makeIssueSpeechAvailable(const TIssue* issue);
    // True while the campaign has not yet run in any seat.
    bool isAdFirstRun(const TAdCampaign* campaign) const;
    // The player's momentum score averaged over the seats, each weighted by its population; 0
    // for a nation without population.
    double getNationalMomentum(const TPlayer* player) const;
    // "issue / party noun" of an ad or research record about the player; "Attacking " before
    // the noun when the player is not the one whose turn it is.
    std::string getActionLabel(const TPlayer* player, const TIssue* issue) const;
    // Takes a poll from the tree at once: with no player a new public poll, appended to the
    // public polls; with a player that player's private poll (and, during the primaries, its
    // primaries poll first).
    void createPollData(TPlayer* player);
    // Appends the "CP usage:" lines of the player's Command Points committed this turn.
    void writeCPUsageSummary(TPlayer* player, StringList& lines) const;
    // -- debates, offers and withdrawals --
    // The number of leaders' debates of the campaign.
    int getLeadersDebateCount() const;
    // How far the player trails the front-runner of its primaries (-1000 when it leads or nobody
    // follows the leader).
    double getPrimariesStandingScore(const TPlayer* player) const;
    // The whole-number chance in percent that the receiving candidate accepts such an offer.
    int getOfferAcceptanceChance(TLeader* from, TLeader* to, int pipsOffered, int pipsRequested, bool pact,
                                 bool endorsementOffered, bool endorsementRequested, bool withdrawalOffered,
                                 bool withdrawalRequested, bool mateOffered, bool mateRequested) const;
    // Carries out or refuses an offer; either way it is settled and never decided again.
    void executeOffer(TOffer* offer);
    void rejectOffer(TOffer* offer);
    // A computer candidate behind in its primaries may offer the front-runner its endorsement or
    // its withdrawal.
    void aiConsiderOffers(TPlayer* player);
    // A leaving candidate's voters at one level (in every seat under the unit) and its delegates
    // (in contests already held) go to those who remain; the returns are what moved.
    double shareOutWithdrawnSupport(TPoliticalUnit* unit, TLeader* leaver, double percent, int fromLevel,
                                    int toLevel, TParty* reference);
    int shareOutWithdrawnDelegates(TPoliticalUnit* unit, TLeader* leaver, TLeader* heir);

    // -- plank changes and endorsers --
    // The index of the other player whose candidate stands furthest away by issue distance (the
    // first found on a tie); 0 when there is no other player.
    int findMostDistantRival(const TPlayer* player) const;
    // How the endorser leans toward the player: the candidate's weight (command strength and share
    // in the latest public poll, at most 4) plus 4, less twice the distance between the
    // candidate's position on the endorser's issue (or its spectrum position) and the endorser's.
    int getEndorserInclination(const TPlayer* player, const TEndorser* endorser) const;

    // -- scandals, spinning, themes and research --
    // The percent chance (0..100) that the player's spin on the story works: 25 per point of spin
    // beyond what the candidate's spin strength lacks of 3, plus the spies' bonus for each spy on
    // another player's story.
    int getSpinChance(const TPlayer* player, const TNewsStory* story) const;
    // A scandal broke on the issue: each computer player may take it into its theme.
    void aiAdoptThemeIssue(const TIssue* issue);

    // -- barnstorming, crusaders and leader activities --
    // Campaigner kinds of a barnstorm.
    static constexpr int kBarnstormLeader = 0;
    static constexpr int kBarnstormViceLeader = 1;
    static constexpr int kBarnstormCrusader = 2;
    // One day of campaigning in the unit by the player's candidate, running mate or crusader
    // (the crusader only for that kind): every theme slot is rolled by its power, then the
    // headline and the side events (gaffe, pie, protesters, insight).
    void resolveBarnstorm(TPlayer* player, int kind, TPoliticalUnit* unit, TCrusader* crusader);
    // The power (0 or more) of one theme slot's barnstorm in the unit; no target means the player
    // itself. Changes nothing and draws nothing, so the screens may show it.
    int barnstormPower(TPlayer* player, TIssue* issue, TPlayer* target, int kind, TPoliticalUnit* unit,
                       const TCrusader* crusader) const;
    // One success: the target's score on the issue in the unit moves one step (toward +2 for the
    // player itself, toward -2 for a rival); returns the momentum text, empty when nothing moved.
    std::string applyBarnstormSlotEffect(TPlayer* player, TPlayer* target, TIssue* issue, TPoliticalUnit* unit);
    // A success in a unit with a short name also moves every seat sharing that name.
    void spreadBarnstormSuccess(TPoliticalUnit* unit, TPlayer* player, TPlayer* target, TIssue* issue);
    // The success line of one slot (to everyone); the failure line when no slot succeeded (to
    // the player alone).
    void reportBarnstormSuccess(TPoliticalUnit* unit, TPlayer* player, const TCrusader* crusader, int kind,
                                const TIssue* issue, const std::string& text);
    void reportBarnstormFailure(TPoliticalUnit* unit, TPlayer* player, int kind, const TCrusader* crusader,
                                bool anySuccess);
    // The barnstorm's chance of a headline in today's news.
    void barnStorm(TPlayer* player, int kind, const TCrusader* crusader);
    // The side events of a barnstorm, in the order they are rolled.
    void rollBarnstormGaffe(TPlayer* player, int kind, const TCrusader* crusader, bool anySuccess);
    void rollBarnstormPie(TPlayer* player, int kind, const TCrusader* crusader);
    void rollBarnstormProtesters(TPlayer* player, int kind, const TCrusader* crusader);
    void rollBarnstormInsight(TPlayer* player, int kind, const TCrusader* crusader);
    // Who campaigned: the crusader's name, the running mate's name or the candidate's last name;
    // empty for another kind. The title names a crusader with "Crusader" and the party.
    std::string getBarnstormerName(const TPlayer* player, int kind, const TCrusader* crusader) const;
    std::string getBarnstormerTitle(const TPlayer* player, int kind, const TCrusader* crusader) const;
    // The colour of the issue's national profile level (GetPlayerColor).
    int getThemeSlotColor(const TIssue* issue) const;

    // -- fundraising, happenings, interviews and spies --
    // One day's background fundraising for the player; with apply off nothing changes (the
    // spread is still drawn) and the amount is only an estimate.
    double backgroundFundraising(TPlayer* player, bool apply);
    // Background fundraising for every player in order, withdrawn ones included.
    void runBackgroundFundraising(bool apply);
    // On the last day of a turn, money raised from each active player's unused Command Points.
    void raiseFundsFromUnusedCPs();
    // The player's line of background income, then an empty line.
    void reportBackgroundFundraising(double amount, TPlayer* player);
    // The player's line of income from unused Command Points, then an empty line; an empty line
    // already at the end of the player's messages is taken away first.
    void reportUnusedCpFundraising(int amount, TPlayer* player);
    // How likely (0..100) the player's arranged interview is to go well; draws the two chances
    // that the candidate's progress in issue familiarity and debating counts.
    double getInterviewScore(const TPlayer* player) const;
    // Offers the player an interview with a random interviewer, unless one is already offered
    // or the game has no interviewers.
    void offerInterview(TPlayer* player);

    // -- primaries, conventions and scenario events --
    // A decided primary or caucus goes into its party's latest poll (the record of its unit), the
    // poll is rolled up and copied into the primaries poll of each of the party's candidates'
    // players. The general election and an undecided one change nothing.
    void recordPrimaryResult(class TElectionEvent* election);
    // Decides a list of elections of one day (one party's contests, or the general election),
    // tells every player the winners and writes the day's wins news.
    void resolveElections(const std::vector<TElectionEvent*>& elections);
    // One story per winner of the tally (tags: candidates, values: seats won today), in tally
    // order; the party is the one whose contests were decided, none for the general election.
    // Empties each winner's list of the day's wins.
    void postPrimaryWinsNews(const TNumberList<int>& tally, const TParty* party);
    // The week-ahead notice of the party's convention and its days scheduled for the party's
    // candidates and running mates.
    void announceConvention(TParty* party);
    // The party's convention vote: the nominee, the defeated candidates into the pool of running
    // mates, their voters to the nominee, and a computer nominee's nomination settled.
    void holdConvention(TParty* party);
    // True when the party's block grant is not 0 and beats the funds plus the candidate's
    // estimated background fundraising up to election day.
    bool isBlockGrantBetter(TLeader* candidate, const TParty* party, double funds);
    // True when every condition of the event holds (the test stops at the first that fails).
    bool areEventConditionsMet(const class TScenarioEvent* event) const;
    // Fires the event once: an outcome drawn, its headline, messages and changes, the momentum
    // each player gained or lost, the count lowered and the name marked occurred.
    void fireScenarioEvent(TScenarioEvent* event);
    // The three parts of an outcome, applied in this order.
    void applyEventProfileChange(const class TEventOutcome* outcome);
    void applyEventIssueCenterMove(const TEventOutcome* outcome);
    void applyEventEffects(const TEventOutcome* outcome);
    // One effect of an outcome, by its target.
    void applyPartyEventEffect(const TEventOutcome* outcome, const class TEventOutcomeEffect* effect);
    void applyLeaderEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    void applyViceLeaderEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    void applyIssuePositionEventEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    // In every seat, with the chance in percent, the player's candidate's standing on the issue
    // moves by the amount, within -2..+2.
    void applyEventStandingChange(TPlayer* player, const TIssue* issue, int amount, double chance);

    // -- turn phases, calendar, navigation and final score --
    // The weekday of the public poll by name: 0 and 7 "Sunday", 1 "Monday" .. 6 "Saturday",
    // any other value "Unknown".
    std::string getDayName() const;
    // True on the day the ad ban begins (dates compared exactly): the campaign start with -2,
    // never with -1, else election day less the ban days.
    bool isAdBanStartDay() const;
    // Some player is played by the computer.
    bool hasComputerPlayer() const;
    // The player can be asked about: not none.
    bool isValidPlayer(const TPlayer* player) const;
    // Some player after this one in list order is a human at this screen (neither computer nor
    // remote); false for the last player and for no player.
    bool anyHumanActive(const TPlayer* player) const;
    // No player after this one is a human at this screen; false for no player.
    bool allHumansDone(const TPlayer* player) const;
    // At least two humans play at this screen.
    bool moreThanOneHuman() const;
    // The player is the first human in list order (remote humans count).
    bool isFirstHuman(const TPlayer* player) const;
    // Human players, remote ones included.
    int countHumans() const;
    // The player after / before this one, wrapping round; none for a player not in the list.
    TPlayer* getNextPlayer(const TPlayer* player) const;
    TPlayer* getPreviousPlayer(const TPlayer* player) const;
    // The seats under the unit (or the seat itself) where the player's party's general-election
    // entry is marked incumbent or incumbent party; a seat without an entry counts 0.
    int countRegionsWithEntryFlags(TPoliticalUnit* unit, const TPlayer* player) const;
    // The party's abbreviation and the change from the seats it holds under the unit to the seats
    // the poll shows it leading with at least an edge: "ABC +2", "ABC -1", "ABC +-".
    std::string formatSeatSwing(TPoliticalUnit* unit, const TPollData* poll, const TPlayer* player) const;
    // The player has goals and meets every one with a target: its national share for
    // "percentage", its national seats for "seats". From the election results, or from the
    // player's own poll (its primaries poll with privatePoll set).
    bool isPartyGoalReached(const TPlayer* player, bool fromPoll, bool privatePoll) const;
    // The player's final score (never below 0) from the election results, or from its own poll;
    // with lines, one line per component and a last "Total: " line are appended.
    double computeFinalScore(const TPlayer* player, bool fromPoll, StringList* lines) const;

    // -- seat operations, poll headlines and player graphics --
    // The leaves under the unit where the player's party's general-election entry carries the
    // flag: on the watchlist (also a computer player's target seats), targeted districts in
    // force, targeting in progress. A leaf where the party has no entry counts 0.
    int countTargetSeats(TPoliticalUnit* unit, const TPlayer* player) const;
    int countTargetedRegions(TPoliticalUnit* unit, const TPlayer* player) const;
    int countTargetingRegions(TPoliticalUnit* unit, const TPlayer* player) const;
    // Draws the player's picture of a kind (0 the candidate's flag, 1 the large and 2 the small
    // portrait, 3 the party's picture, 4 the running mate's flag) with its top-left corner at
    // (x, y): a copy of the player's cell of the strip (with transparent, its white is not
    // copied), or with drawn a flag (0) or pennant (4) painted in the party's colour; smallSize
    // shrinks the flags to four fifths. Any other kind is reported and draws nothing.
    void drawPlayerGraphic(int kind, const TPlayer* player, DrawingSurface& target, int x, int y, bool transparent,
                           bool drawn, bool smallSize) const;
    void drawPlayerGraphicSimple(int kind, const TPlayer* player, DrawingSurface& target, int x, int y,
                                 bool transparent) const;

    // -- seat priorities and ad placement --
    // Every candidate's priority for every seat, in the strategy of the current phase (the
    // primaries one while primaries are on); with primaries each party's calendar of coming
    // contests is rebuilt first. Runs before every turn, ahead of the seat targets.
    void computeSeatPriorities();
    // The priority (0..100) of the seat for the player: 0 for a contest of the nomination race
    // already decided, for a seat where the party is not on the general ballot, whose general
    // election is off this time or that the strategy of the player's phase does not target; else
    // the nomination scorer while the nomination is open, the general scorer otherwise.
    int getSeatPriority(TPoliticalUnit* unit, TPlayer* player) const;
    // Nomination scorer: the seat's place in the party's calendar of coming contests, its share of
    // the delegates, its profile bonus, how soon it votes and how close the race in it is. 0 for a
    // seat without the party's contest, or without one at the nation.
    int getPrimarySeatPriority(TPoliticalUnit* unit, TPlayer* player, TElectoralStrategy* strategy) const;
    // General scorer: highest for a close seat in the player's own poll; a targeted seat the
    // candidate trails or ties in gets at least 50.
    int getGeneralSeatPriority(TPoliticalUnit* unit, TPlayer* player, TElectoralStrategy* strategy) const;
    // The seat's value in the strategy of the player's phase, less 10 per visit of the candidate
    // (visitor 3) or the running mate (visitor 2), held within 0..100; any other visitor: the value.
    int getSeatVisitPriority(TPoliticalUnit* unit, TPlayer* player, int visitor) const;
    // True when the share of the budget the campaign has spent (its ads' broadcast costs counted
    // as spent) is at most the share of the advertising period gone, plus the tolerance; true
    // when the period has no days.
    bool isAdSpendingOnPace(TPlayer* player, double tolerance) const;
    // The candidate of the player's party whose rivals the player should target in the
    // primaries: in every seat the strongest other candidate in the poll collects the seat's
    // nomination priority; the highest total wins (possibly the player's own candidate).
    TLeader* choosePrimaryRivalTarget(TPollData* poll, TPlayer* player) const;
    // Flags (on) or unflags ad number adIndex of the player in every seat sharing the unit's
    // display name on the map; a halted campaign's flag is set all the same.
    void setAdUnitsByGroup(TPlayer* player, int adIndex, TPoliticalUnit* unit, bool on);
    // Appends the name of every seat (tree order) whose display name equals the name; returns the
    // list's count, 0 without a list.
    int collectUnitsOfGroup(const std::string& displayName, StringList* list);
    // Whole days from the date (the campaign start for 0) to election day.
    int daysToElectionFrom(TDateTime date) const;
    // The days to election day, and from the date, less the days of the advertising ban (nothing
    // off when ads are never or always banned).
    int getDaysLeftForAds() const;
    int getDaysLeftForAdsFrom(TDateTime date) const;

    // -- computer players --
    // Seam for tests and benchmarks: called before each of a computer player's daily decisions
    // with the player and the decision's name; the decision runs only when it returns true.
    using ComputerDecisionObserver = std::function<bool(const TPlayer* player, const char* decision)>;
    void setComputerDecisionObserver(ComputerDecisionObserver observer);
    // A computer player's daily decisions about its campaign's resources. Each pays its Command
    // Points, money and influence points as the screens do for a human, and does nothing when it
    // cannot pay.
    // One watchlist seat added from the ten best ranks, and one listed seat beyond them dropped.
    void aiUpdateWatchlist(TPlayer* player);
    // Targeting started in one seat of the twenty best ranks, and stopped in one beyond them.
    void aiStartTargetedDistricts(TPlayer* player);
    // Ground operations started in a random target seat not yet at the top level.
    void aiStartGroundOps(TPlayer* player);
    // Money sent to random target seats, up to once per watchlist seat, while spending is on track.
    void aiTransferSeatFunds(TPlayer* player);
    // A scandal search on the chosen rival, in the nation or in a target seat.
    void aiStartResearch(TPlayer* player);
    // Sometimes a crusader from the candidate's pool, the one worth most before election day.
    void aiRecruitCrusader(TPlayer* player);
    // The candidate's quick actions of the day unless it rests: fundraiser, barnstorm, speech.
    void aiScheduleLeader(TPlayer* player);
    // Whether the candidate rests today (both chances are drawn as the rules say).
    bool aiLeaderRests(TLeader* leader);
    void aiScheduleFundraiser(TLeader* leader);
    void aiScheduleBarnstorm(TLeader* leader);
    void aiSchedulePolicySpeech(TLeader* leader);
    // The relations hold a running non-aggression pact with the candidate.
    bool hasPactWith(const TRelations* relations, const TLeader* candidate) const;
    // A computer player's daily decisions about its message: the theme's issues and targets, the
    // scandals it releases, the spin, its ads and the endorser it courts.
    void aiChooseTheme(TPlayer* player);
    // The rival to aim at: often the national front-runner, else a draw weighted by the seats
    // the two contest; none when no other player can be chosen.
    TPlayer* aiChooseRival(TPlayer* player);
    // Marks the complete scandal records to release (the daily scandal steps break them).
    void aiReleaseScandals(TPlayer* player);
    // Spin points on the day's most pressing story, on a turn's first day.
    void aiSpinNews(TPlayer* player);
    // One new campaign a turn while spending is on track and the box has room.
    void aiCreateAd(TPlayer* player);
    // Every finished campaign switched on where it pays and off elsewhere, on a turn's first day.
    void aiPlaceAds(TPlayer* player);
    // Whether the finished campaign at the index may be placed; one that must go is deleted and
    // the index steps back by one, so the caller examines the next campaign at the same place.
    bool aiCheckAd(AdBox* box, int& index, TPlayer* player);
    // Finished campaigns running nowhere go while the box is full.
    void aiDropIdleAds(TPlayer* player);
    // Influence points and Command Points toward the endorser the player can most easily win.
    void aiBidForEndorsers(TPlayer* player);

    // -- saved game --
    // Appends the game body, every section in its order and the spin lines last, to lines that
    // already hold the header; changes nothing in the game.
    void saveGame(LineSink lines) const;
    // Reads a game body starting at line index into this empty game, links what was saved by name,
    // rebuilds the caches no record holds and returns the index after the body's last line. With
    // preference voting on, the flows are read from scenarioFolder's preference_voting.xml. A
    // damaged body throws RecordError; the half-filled game is then only fit to be destroyed.
    int loadGame(LineSpan lines, int index, const std::string& scenarioFolder = {});
    // The saved issue, candidate and unit names of each activity template become links again
    // ("NULL" and names matching nothing give none).
    void relinkLeaderActivities();
    void relinkViceLeaderActivities();
    // True for a game read from a saved game.
    bool isLoaded() const { return loaded; }

    // -- campaign kernel --
    // The one way campaign actions reach the voters: chance rolls by power, each success moving
    // the target's score on the issue in the unit one step (within -2..+2) and feeding the
    // issue's national buzz. With an actor the power is a strength (a human actor's is shifted
    // by the computer difficulty) and the cost is charged to the actor's candidate; without one
    // the power's sign gives the direction. No issue: a random game issue; no target: the actor.
    // Returns the signed change made to the target's score, 0.0 when nothing moved.
    double applyCampaignEffect(TPoliticalUnit* unit, int power, TIssue* issue, TPlayer* actor, TPlayer* target,
                               double cost);

    // -- game queries and services --

    // Relations between two candidates, both ways. The change is added to what each stores (the
    // stored scores are not held within 1..100; reading them is).
    void changeRelationsBoth(int amount, TPlayer* first, TPlayer* second);
    // Each candidate's relation toward the other's player becomes the score.
    void setRelationsBoth(TLeader* first, TLeader* second, int score);
    // How far apart two platforms are: over every issue, the whole part of the nation's profile of
    // the issue times the distance of the two positions, summed.
    int getIssueDistance(const TLeader* a, const TLeader* b) const;
    // That distance as a whole percentage of the largest possible one (24 per issue).
    int getIssueDistancePercent(const TLeader* a, const TLeader* b) const;
    // Every active candidate's affinity toward every other active candidate := their issue
    // distance.
    void updateLeaderAffinities();

    // The crusader pool: the names free for any campaign to recruit.
    void setSeatCounts();
    // Puts the name back into the pool unless it is there already.
    void returnCrusaderName(const std::string& name);
    // Appends the names of the player's candidate's crusaders still in the pool, in record order.
    void getAvailableCrusaders(TPlayer* player, StringList& list) const;
    // Starts training the named crusader against the candidate's political influence points.
    // False, with nothing changed, for a name not in the pool, too few points, or a box that
    // cannot start a training (full, or one already in training).
    bool createCrusader(TPlayer* player, const std::string& name);
    // Cancels a training (empty name, or the training's name) with a refund, or lets an active
    // crusader go without one; either way the name returns to the pool.
    void removeCrusader(TPlayer* player, const std::string& name);

    // The issue effect of an action (see getIssueEffect below): the base power plus the effect,
    // at least 0. The flag is passed on.
    int applyIssueEffect(TIssue* issue, TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, int basePower,
                         bool runningMate) const;
    // The fit of a stand in a party's primaries, measured against the party's voters in the unit:
    // -2..+2; rival == player for an action for oneself.
    int getPrimaryIssueEffect(TPoliticalUnit* unit, TPlayer* player, TPlayer* rival, TIssue* issue) const;
    // Where a party's voters stand on the issue in the unit: one step further toward the unit's
    // leaning than the party, never past the ends of the scale; in the nation the party's own
    // centre.
    double compareIssueDistance(TPoliticalUnit* unit, TParty* party, TIssue* issue) const;

    // Clears every candidate's net change of funds, so it holds the change of the coming turn.
    void resetTurnFundsChanges();
    // A regional endorser is open to every party; a national one only to a party that counts
    // nationally.
    bool isEndorserOpenToParty(const TEndorser* endorser, const TPlayer* player) const;
    // The seats whose election of the candidate's party (its primary or caucus, else the general
    // election) lists the party as running.
    int countSeatsContested(const TLeader* candidate, bool primaries) const;
    // The polling error in points: 0 without fog of war; the scenario's seat-poll error for no
    // player, less the candidate's polling strength for a player (at least 0).
    int getPollError(const TPlayer* player) const;
    // Rebuilds the poll's record of the unit and of every abstract unit below it as the sum of
    // its children's records; a unit without children is left as it is.
    void aggregateUnitResults(TPollData* poll, TPoliticalUnit* unit) const;
    // True without primaries, or when no seat still has an undecided primary or caucus of the
    // party.
    bool arePrimariesOver(const TParty* party) const;

    // TGameServices: what is built so far; the rest lives with the not-yet-built operations.
    int getPollTiePercentDifference() const override { return polls.tieMargin; }
    double getInterPartyCoefficient() const override { return coefficients.interParty; }
    const TXmlNode* getPreferenceVotingRoot() const override;
    void describeRaceInRegion(double margin, const std::string& leaderName, const std::string& secondName,
                              int& status, std::string& text, bool final) const override;
    TPlayer* getPlayerByLeaderName(const std::string& leaderName) const override;
    void addNameToHumanPlayers(const std::string& text) override;
    int getPlayerCount() const override { return static_cast<int>(players.size()); }
    TPlayer* getPlayer(int i) const override;
    TParties* getParties() const override { return parties.get(); }
    TDateTime getCurrentDate() const override { return dates.current; }
    int getDaysPerTurn() const override { return daysPerTurn; }
    double getChanceMomentumDecayPerDay() const override { return momentum.decayChance; }
    TPoliticalUnit* getRootUnit() const override { return rootUnit.get(); }
    void postMessage(TPlayer* player, const std::string& text, bool onlyThisPlayer) override;
    TPoliticalUnit* chooseCrusaderUnit(TPlayer* player) override;
    TIssue* findIssueByName(const std::string& name) const override;
    std::string getCurrencySymbol() const override { return currencySymbol; }
    int getCrusaderTurnsToCreate() const override { return crusaders.turnsToCreate; }
    int getCrusaderCpsPerTurnToCreate() const override { return crusaders.cpsPerTurnToCreate; }
    double getSpyCostPerTurn() const override { return spies.costPerTurn; }
    int getIssueCount() const override { return static_cast<int>(issues.size()); }
    TIssue* getIssue(int i) const override;
    int getIssueEffect(TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, TIssue* issue,
                       bool runningMate) const override;
    int getGeneralIssueEffect(TPoliticalUnit* unit, TPlayer* player, TPlayer* subject,
                              TIssue* issue) const override;
    int getBonusLocalizedRegion() const override { return advertising.bonusLocalizedRegion; }
    int getBonusLocalizedConstituency() const override { return advertising.bonusLocalizedConstituency; }
    std::string getInitialHeadline() const override { return initialHeadline; }

    // The operations called before their own build exists, in call order (each such body only
    // records its name here).
    const StringList& getPendingCalls() const { return pendingCalls; }
    TEconomy* getEconomy() const { return economy.get(); }
    bool isBuilt() const { return built; }
    TPlayer* getCurrentPlayer() const { return currentPlayer; }
    int getHotSeatIndex() const { return hotSeatIndex; }

    // The owned model objects, read by the turn steps, the screens and the tests.
    const std::vector<std::unique_ptr<TActivity>>& getLeaderActivities() const { return leaderActivities; }
    const std::vector<std::unique_ptr<TActivity>>& getViceLeaderActivities() const { return viceLeaderActivities; }
    TAdTypes* getAdTypes() const { return adTypes.get(); }
    const std::vector<std::unique_ptr<TDebate>>& getLeaderDebates() const { return leaderDebates; }
    const std::vector<std::unique_ptr<TDebate>>& getViceLeaderDebates() const { return viceLeaderDebates; }
    TEndorsersBox* getEndorsers() const { return endorsers.get(); }
    TScenarioEvents* getScenarioEvents() const { return scenarioEvents.get(); }
    const std::vector<std::unique_ptr<TInterviewer>>& getInterviewers() const { return interviewers; }
    const std::vector<std::unique_ptr<TPollData>>& getPublicPolls() const { return publicPolls; }
    const std::vector<std::unique_ptr<TScandal>>& getScandals() const { return scandals; }
    TNewsBox* getTodaysNews() const { return todaysNews; }
    TNewsBox* getOngoingStories() const { return ongoingStories.get(); }
    const Bitmap& getPlayerGraphics() const { return playerGraphics; }

    // Settings, grouped by concern; filled by the scenario-settings reader or a saved game.
    struct SeatFunds {
        double transferIncrement = 0.0;
        double maxTransfer = 0.0;
        double chanceCandidateUses = 0.0;
        double chanceIncreaseCandidateStrength = 0.0;
    };
    struct Switches {
        bool regionalism = false;
        bool economy = false;
        bool spies = false;
        bool fogOfWar = false;
        bool primaries = false;
        bool dynamism = false;
    };
    struct Advertising {
        int maxPerPlayer = 0;
        int pac = 0;
        // -1 ads always allowed, -2 never, else the days before election day from which they stop.
        int banDaysBeforeElection = 0;
        int bonusLocalizedRegion = 0;
        int bonusLocalizedConstituency = 0;
        int highlySuccessfulMultiple = 0;
        int highlySuccessfulInsightBonus = 0;
    };
    struct Coefficients {
        double money = 0.0;
        double fundraising = 0.0;
        double intraParty = 1.0;
        double interParty = 1.0;
    };
    struct Dates {
        TDateTime start = 0.0;
        TDateTime election = 0.0;
        TDateTime current = 0.0;
        TDateTime generalElectionStart = 0.0;
    };
    struct Polls {
        int initialSeatError = 0;
        int initialNationalError = 0;
        double seatPollingCost = 0.0;
        double nationalPollingCost = 0.0;
        // 0 Sunday .. 6 Saturday.
        int weekday = 0;
        int publicError = 0;
        int privateError = 0;
        int lockMargin = 0;
        int edgeMargin = 0;
        int tieMargin = 0;
        double nationalPollCost = 0.0;
    };
    struct SeatOperation {
        int turnsToCreate = 0;
        int cpsPerTurnToCreate = 0;
        double costPerTurn = 0.0;
    };
    struct Barnstorming {
        int leaderLimit = 0;
        int viceLeaderLimit = 0;
        int crusaderLimit = 0;
        double crusaderCost = 0.0;
    };
    struct Crusaders {
        int turnsToCreate = 0;
        int cpsPerTurnToCreate = 0;
    };
    struct Momentum {
        int decayChance = 0;
        int forBigMo = 0;
    };
    struct Spies {
        double catchChancePerDay = 0.0;
        int spinningBonus = 0;
        int relationsCost = 0;
        double costPerTurn = 0.0;
    };

    std::string scenarioName;
    std::string scenarioPath;
    std::string seatWord;
    std::string seatWordAbbreviation;
    std::string electionName;
    bool preferences = false;
    bool showSeatSwing = false;
    SeatFunds seatFunds;
    int cpPerCommandStrength = 0;
    Switches switches;
    int computerDifficulty = 0;
    PoliticalNamesStruct politicalNames;
    std::string currencySymbol;
    int baseCommandPoints = 0;
    Advertising advertising;
    Coefficients coefficients;
    Dates dates;
    Polls polls;
    SeatOperation targetedDistricts;
    SeatOperation groundOperations;
    double gotvPercentagePerPoint = 0.0;
    Barnstorming barnstorming;
    Crusaders crusaders;
    Momentum momentum;
    std::string initialHeadline;
    int scandalExhaustionChance = 0;
    Spies spies;
    // The debates section's energy points; set when any debate is held in the second language.
    int debateEnergyPoints = 0;
    bool secondLanguageDebates = false;
    // From the percentages file: the share of every seat's voters alienated where a seat gives -1.
    double universalAlienated = 0.0;
    // From the relations file: which kinds of offer the candidates may make each other.
    struct OfferSwitches {
        bool coalition = false;
        bool endorsement = false;
        bool nonAggression = false;
        bool viceLeader = false;
    };
    OfferSwitches offerSwitches;
    // The events file's switch for simple issue events; saved with the game.
    bool randomEvents = false;

    // Game state.
    int daysPerTurn = 1;
    int dayIndex = 0;
    bool firstDayOfTurn = false;
    bool networkFlag = false;
    bool hostFlag = true;
    bool mapHelpFlag = false;
    bool newEndorsers = false;
    bool hotSeatEnd = false;
    // Names of crusaders still available ("first last").
    StringList crusaderNamePool;

private:
    // Readers, in the order the scenario constructor runs them. Each reads only through the
    // checking layer, so a malformed scenario throws ScenarioError naming file and element.
    void readScenarioSettings();
    void readEconomyTargets(const CheckedNode& targets);

    // Parties (parties.xml, party level) and the late link of conventions and platform profiles.
    void readParties();
    void readPartyIssues(TParty* party, const CheckedNode& platform);
    void linkPartiesToUnits();

    void readIssues();

    // The unit tree (political_units.xml) and each unit's elections.
    void readPoliticalUnits();
    void readPoliticalUnit(TPoliticalUnit* unit, const CheckedNode& element, TPoliticalUnit* parent);
    void readUnitIssues(TPoliticalUnit* unit, const CheckedNode& element, TPoliticalUnit* parent);
    void readElectionEvents(const CheckedNode& element, TPoliticalUnit* unit);
    void initUnitIssueStanding(TPoliticalUnit* unit);

    // Candidates and their players (parties.xml, leaders of each party).
    void readLeaders();
    void readLeader(TParty* party, const CheckedNode& leaders);
    void readPlatform(TLeader* leader, const CheckedNode& element);
    void readPercentageBonuses(TLeader* leader, const CheckedNode& element);
    void readGoals(TPlayer* player, const CheckedNode& goals);
    void readAdCredits(TPlayer* player);

    void readPercentages();
    void readRelations();
    void readEvents();
    void readDebates();
    void readInterviewers();
    void readAdTypes();
    void readActivities();
    std::vector<std::unique_ptr<TEndorser>> readEndorsersBox();
    void readEndorserStances();

    // Private helpers of the readers above, added by each reader's file as it needs them.
    // -- parties, units and leaders --
    // The "leaders" element of the party, and the "leader" element of one of its candidates.
    CheckedNode findPartyLeaders(const TParty* party) const;
    CheckedNode findLeaderElement(const TParty* party, const TLeader* leader) const;
    // The candidates of the party being read, until the players made for them take them over.
    std::vector<std::unique_ptr<TLeader>> leadersAwaitingPlayers;
    // -- percentages and relations --
    // The percentages file's unit entries and shifts, looked up once for the whole tree.
    struct PercentagesFile;
    void readUnitPercentages(TPoliticalUnit* unit, const PercentagesFile& file);
    void readPartyPercentages(const CheckedNode& element, TParty* party, TLeader* candidate, TPeople* people,
                              const PercentagesFile& file);
    void readLeaderPercentages(const CheckedNode& element, TParty* party, TLeader* candidate, double listedTotal,
                               double partyShare, TPeople* people);
    // -- events, debates and interviewers --
    // The parts of a scripted event (the elaborated name declares the record class).
    void readScriptedEvents();
    void readEventConditions(class TScenarioEvent* event, const CheckedNode& element);
    void readEventOutcomes(class TScenarioEvent* event, const CheckedNode& element);
    // The root unit's copy of the issue with that id; none when the unit or the issue is missing.
    TIssue* findRootUnitIssue(const std::string& key) const;
    // -- activities, ads and endorsers --
    // One list of activity templates; each template's icon comes from activity_images.
    void readActivityTemplates(const CheckedNode& list, std::vector<std::unique_ptr<TActivity>>& templates,
                               bool leaders);
    void loadActivityIcon(TActivity& activity, const CheckedNode& picture);
    // The endorsers the file keeps, in file order; the affected units of one endorser.
    void readEndorsers(const CheckedNode& root, std::vector<std::unique_ptr<TEndorser>>& list);
    struct EndorserUnits;
    void readEndorserUnits(const CheckedNode& endorser, EndorserUnits& units);
    void applyEndorserStances(const CheckedNode& endorser);
    // -- turn --
    // Takes the player out of the game but for its candidate's entries in the unit tree's tables,
    // the public polls and the players' polls, and hands the player over (none for a player not in
    // the list): the caller then takes those entries out with forgetLeavingCandidates.
    std::unique_ptr<TPlayer> detachPlayer(TPlayer* player);
    // Takes the leaving players' candidates out of the unit tree, every public poll and every
    // remaining player's polls, all of them in one walk over the tree and one pass over each record.
    void forgetLeavingCandidates(const std::vector<std::unique_ptr<TPlayer>>& leaving);
    struct TurnTable;
    void processTurn();
    bool hasHumanAtScreen() const;
    void keepTodaysBoxArchived();
    // The steps of a turn; their order lives in one table (TurnDriver.cpp).
    void beginTurnNews();
    void carryOverQueuedNews();
    void clearPlayerMessages();
    void clearFinanceLedgers();
    void chooseSeatTargets();
    void dropWithdrawnPlayers();
    void postDaySummaryHeader();
    void decideOffers();
    void aiTurn();
    void projectHumanSeats();
    void decayIssueImportance();
    void runFundraisingSteps();
    void resolveSpinning();
    void resolvePlankChanges();
    void checkOutOfFunds();
    void applyGoverningPartyEffects();
    void applyBallotStrength();
    void chargeTargetedDistricts();
    void runGroundOperations();
    void useSeatFunds();
    void restIdleLeaders();
    void carryOutLeaderActivities();
    void runCrusaderSteps();
    void runAds();
    void updateLocalScandals();
    void releaseScandals();
    void runSpies();
    void applyAttackThemeRelations();
    void runCampaignProjects();
    void runSkillDrift();
    void checkNegativeCampaign();
    void improveRandomRelations();
    void restoreRestingCrusaders();
    void replenishDailyStamina();
    void aggregateIssueScores();
    void runPopConcerts();
    void runInterviews();
    void runDailyPacAds();
    void runPacAds(bool daily);
    void runDebates();
    void applyEconomyChange();
    void checkScenarioEvents();
    void applyCoalitionResults();
    void applyNewsEffects();
    void applyRootMomentum();
    void updateRootPercentages();
    void updateRootSeats();
    void runDailyPolls();
    void announceDebates();
    void postInitialHeadline();
    void checkConventions();
    void checkElectionCalendar();
    void announceNewEndorsers();
    void keepNewsBox();
    void applyNewsRecognition();
    void runComputerOffers();
    void checkGeneralElectionEve();
    void runCommandPointSteps();
    void advanceDate();
    void archiveDayNews();
    void closeTurnNews();
    void announceConventions();
    void countDownPacts();
    // What the steps call.
    // The day's campaign projects, in order (runCampaignProjects).
    void advanceThemes();
    void advanceResearch();
    void advanceCrusaderTraining();
    void runAdProduction();
    void resolveEndorsers();
    void postSpyReports();
    void buildTrackingPolling();
    void clearWatchlistMarks();
    void buildTargetedDistricts();
    void buildGroundOperations();
    void driftIssueFamiliarity();
    void driftDebatingSkill();
    void computeCommandPoints();
    void computeCommittedCommandPoints();
    void applyCommandPointOverdraft();
    void buildPlayerGraphics();
    void postPollHeadline();
    // -- campaign kernel --
    // Every unit's copy of every game issue, found by unit and game issue index; built on the
    // kernel's first call, since the tree and the issue list do not change during a game.
    struct CampaignIndex;
    const CampaignIndex& getCampaignIndex();
    // The game index of the issue (any copy, matched by its id); -1 for an id the game lacks.
    int campaignIssueIndex(const CampaignIndex& index, const TIssue* issue) const;
    std::shared_ptr<CampaignIndex> campaignIndex;
    // The unit's first copy of the issue by id (the unit's own lookup), found through the index
    // once the kernel has built it; none where the unit has no copy.
    const TIssue* campaignUnitCopy(const TPoliticalUnit* unit, const TIssue* issue) const;
    // Asks the cache for the unit's copies of every issue ahead of a run of kernel calls on the
    // unit (best a unit ahead), so that their misses overlap instead of stalling call after call.
    void warmCampaignUnit(const TPoliticalUnit* unit);
    // Asks the cache for the seat's (leaf order) copy of the issue ahead of a kernel call there:
    // its header for an entry below 0, else the entry's value and candidate, for which the header
    // is best asked for a few seats earlier. Nothing before the kernel's first call.
    void prefetchSeatCopy(int seat, const TIssue* issue, int entry) const;
    // How many seats ahead of a walk's kernel call the headers and then the entries are asked for.
    static constexpr int kSeatHeaderAhead = 8;
    static constexpr int kSeatEntryAhead = 4;
    // -- command points and polls --
    // The player's party's entry on the leaf's general-election ballot; none without one.
    TPartyOnBallot* generalBallotEntry(TPoliticalUnit* leaf, const TPlayer* player) const;
    // The leaves (in leaf order) where the player's ballot entry has the flag set.
    int countLeavesWithFlag(const TPlayer* player, bool TPartyOnBallot::*flag) const;
    // Command Points held by seat projects being set up.
    int countPollStartsForPlayer(const TPlayer* player) const;
    int costTargetingCreation(const TPlayer* player) const;
    int costGroundOpsCreation(const TPlayer* player) const;
    // Fills the poll from the live tree: every leaf recomputed, the nation's abstract children,
    // the nation's sum last.
    void fillPoll(TPollData* poll);
    // A new public poll starting from the latest one, appended to the list.
    TPollData* addPublicPoll();
    bool isPublicPollDay() const;
    void publishWeeklyPoll();
    void runPrivateSeatPolls(TPlayer* player, bool pollDay);
    // -- seat targets --
    // The margins already read in one round of target choices, per seat, with their tables.
    struct SeatMarginMemo;
    // Marks the player's seats as targets, safest first by its party's margin in the poll, until
    // they hold the target seats; then those still close. A memo, when given, is consulted and
    // filled for margins of tables equal to ones already read.
    void chooseTargetUnits(TElectoralStrategy* strategy, TPlayer* player, TPollData* poll, int targetSeats,
                           SeatMarginMemo* memo = nullptr);
    // A random seat from the party's watchlist; any seat when the watchlist is empty.
    TPoliticalUnit* getRandomTargetSeat(TPlayer* player);
    // While primaries are on, every party's calendar of coming contests is rebuilt for today.
    void rebuildPrimaryCalendars();
    // -- ads --
    // Marks a just-completed campaign of the player's box as produced, using up its insight.
    void finishAdProduction(TPlayer* player, int campaignIndex);
    // One broadcast of the campaign in the seat; the seat's population is added to reached.
    void broadcastAdInUnit(TPlayer* sponsor, TPoliticalUnit* unit, TAdCampaign* campaign, double& reached);
    // The same, with the caller keeping whether the campaign has run anywhere yet (it turns
    // false at the first counted run), so a walk asks the tree once, and the campaign's power
    // apart from the unit's fit with its voters (GetEffectApartFromPlace), the same in every unit.
    void broadcastAdInUnit(TPlayer* sponsor, TPoliticalUnit* unit, TAdCampaign* campaign, double& reached,
                           bool& firstRun, int powerApartFromPlace);
    // -- plank changes and endorsers --
    // Moves some of the candidate's voters in every seat to the most distant rival (leaning and
    // undecided) or to alienated, in three parts drawn per seat.
    void alienateSupporters(TPlayer* player);
    // Once a turn, on its first day: leanings, offers and inclinations become each player's points
    // toward every open endorser not yet endorsed.
    void accumulateEndorserPoints();
    // Computer players tied at the top may put up to 5 more Command Points toward the endorser.
    void raiseTiedEndorserBids(TEndorser* endorser, const TNumberList<int>& bids);
    // The winner takes the endorsement: money, momentum, foot-soldiers, messages and a story; the
    // losers' offers come back as transfer points.
    void endorse(TEndorser* endorser, TPlayer* winner, bool firstToday);
    // -- scandals, spinning, themes and research --
    // One applied spin of the player on the story; a rival's spin beyond the threshold of rival
    // spins already applied today works only one time in five. True when it applied.
    bool applySpin(TNewsStory* story, const TPlayer* player, int threshold, int& rivalSpins) const;
    // A scandal story about the target on the issue joins today's news.
    void addScandalStory(TPlayer* target, TIssue* issue, int days);
    // -- debates, offers and withdrawals --
    // The day's debates of each kind; every player hears the results and today's news tells them.
    void holdLeadersDebates();
    void holdViceLeadersDebates();
    void holdPrimariesDebates();
    // Scores candidates of one party against each other and reports the result.
    void resolvePrimariesDebate(const std::vector<TLeader*>& candidates);
    // The news and voters of a coalition answer; a candidate's move into a running-mate place or
    // out of the race.
    void postCoalitionStory(TPlayer* a, TPlayer* b);
    void leaveRace(TLeader* leaver, TLeader* gainer, double gainerPercent, TParty* reference);
    void installRunningMate(TLeader* mate, TLeader* candidate, TParty* reference);
    void withdrawCandidate(TLeader* leaver, TLeader* endorsed, TParty* reference);
    // -- barnstorming, crusaders and leader activities --
    // Each working crusader barnstorms its unit at a daily cost; a worn-out one stops and leaves.
    void runCrusaderDay();
    // Every crusader is sent to a new unit.
    void assignCrusaderUnits();
    // The seats a crusader of the player may be sent to, in leaf order: those where its party has
    // targeted districts or, when there are none, every seat where the party stands.
    void collectCrusaderSeats(const TPlayer* player, std::vector<TPoliticalUnit*>& seats) const;
    // The candidate's queued quick actions, each carried out for the candidate's player.
    void doBarnstormActivity(TLeader* candidate, const ActivityStruct& record);
    void doIssueKnowledgeActivity(TLeader* candidate, const ActivityStruct& record);
    void doDebatePrepActivity(TLeader* candidate, const ActivityStruct& record);
    void doPolicySpeechActivity(TLeader* candidate, const ActivityStruct& record);
    void doFundraiserActivity(TLeader* candidate, const ActivityStruct& record);
    // The running mate's first scheduled activity once its day has come, carried out and taken off
    // the schedule.
    void doViceLeaderActivity(TPlayer* player);
    // An activity carried out by a person of the campaign: the candidate or the running mate, whose
    // differences the person holds.
    void barnstormBy(const ActivityPerson& person, TPoliticalUnit* unit);
    void prepareDebateBy(const ActivityPerson& person);
    void giveSpeechBy(const ActivityPerson& person, TIssue* issue, TPlayer* target);
    void holdFundraiserBy(const ActivityPerson& person);
    // What the day's work costs the person in energy and the campaign in money.
    void spendActivityDay(const ActivityPerson& person);

    // -- fundraising, happenings, interviews and spies --
    // On the first day of a turn every active player's money raised this turn goes back to 0.
    void resetTurnFundsRaised();
    // weights . (national poll share, national issue score, fundraising strength) times the
    // fundraising coefficient; a player whose candidate has no poll entry reads a share of 0.
    double fundraisingFormula(const TPlayer* player, double shareWeight, double scoreWeight,
                              double strengthWeight) const;
    // The Command Points one fundraiser costs: the last fundraiser template's, 1 when that is 0,
    // 3 without one.
    int fundraiserCommandPointCost() const;
    // A campaign in debt loses its ads in production, its running ads' targets and its seat
    // tracking polls, each with its line to the player.
    void haltSpendingInDebt(TPlayer* player);
    // The incumbent party's candidate the economy is credited to; none when there is none.
    TLeader* findEconomySubject(const TParty* incumbent) const;
    // The arranged interview takes place: a story, a line to the player, the link cleared.
    void holdInterview(TPlayer* player);

    // -- primaries, conventions and scenario events --
    // Steps 1 and 2 of recording a decided contest: its result into the party poll's record of
    // its unit. Returns the party whose poll changed, none when nothing was recorded.
    TParty* copyPrimaryResult(TElectionEvent* election);
    // The rest of recording: the party's poll rolled up and copied into its candidates' players'
    // primaries polls.
    void spreadPartyPoll(TParty* party);

    // -- turn phases, calendar, navigation and final score --
    // Announces the general election to everyone, resets every visit count, makes turns one day
    // long and sets both party coefficients to 1.0.
    void startGeneralElection();

    // -- seat operations, poll headlines and player graphics --
    // Every leaf's general-election entry of every party, by leaf and party position; built on
    // first use, since the tree and its ballots stay as they are for the whole game.
    struct SeatEntryIndex;
    const SeatEntryIndex& getSeatEntryIndex() const;
    mutable std::shared_ptr<SeatEntryIndex> seatEntryIndex;
    // The player of the candidate's top rival in the unit by the player's own poll; none when
    // the poll shows no rival or the rival has no player.
    TPlayer* findTopRivalPlayer(const TPlayer* player, const TPoliticalUnit* unit) const;
    // The leaves under the unit whose entry for the player's party has the flag set.
    int countLeavesUnder(TPoliticalUnit* unit, const TPlayer* player, bool TPartyOnBallot::*flag) const;
    // Makes a new strip. A picture that cannot be read leaves its cells white; each such file is
    // listed once, with the first player and kind that used it.
    struct UnreadablePicture;
    void drawPlayerStrip(std::vector<UnreadablePicture>& unreadable);
    // The strip as a new game is built: an unreadable portrait refuses the scenario.
    void buildFirstPlayerGraphics();
    // The scenario's folder: its documents' folder, or (a saved game has none) the scenario path
    // inside the program's folder.
    std::string getScenarioFolder() const;

    // -- seat priorities and ad placement --
    // Per seat (leaf order): its general election, every party's entry on that ballot and the
    // seats of each display name. Built on first use, once the tree is whole: the tree, its
    // ballots and its names do not change during a game.
    struct SeatIndex;
    const SeatIndex& getSeatIndex();
    std::shared_ptr<SeatIndex> seatIndex;

    // -- computer players --
    // The subject's stand behind the general-election fit of getGeneralIssueEffect, looked up once
    // for a run of places (ad placement asks it of every seat).
    struct GeneralIssueFit {
        const TIssue* issue = nullptr;
        // None: the fit is 0 everywhere.
        const TIssue* stand = nullptr;
        bool forOneself = false;
    };
    // The stand of the subject (the player when none) on the issue, as getGeneralIssueEffect finds it.
    GeneralIssueFit generalIssueFit(const TPlayer* player, const TPlayer* subject, const TIssue* issue) const;
    // getGeneralIssueEffect in the unit, from the stand found once.
    int generalIssueFitIn(const GeneralIssueFit& fit, const TPoliticalUnit* unit) const;
    // Whether the fit depends on the place (a policy stand); elsewhere it is the same everywhere.
    static bool generalIssueFitByPlace(const GeneralIssueFit& fit);
    // The place's reference for a policy stand: the whole part of the centre of the unit's copy of
    // the issue; kNoIssueCentre where the unit has no copy.
    static constexpr int kNoIssueCentre = -1000000;
    int generalIssueReference(const TPoliticalUnit* unit, const TIssue* issue) const;
    // The fit of a policy stand against the place's reference (0 for kNoIssueCentre).
    static int generalIssueFitAt(const GeneralIssueFit& fit, int reference);
    // The seats' references for the issues of the ads placed, by issue and leaf, read when first
    // asked: during aiTurn no decision moves an issue's centre in a seat, so each is read once for
    // every player's campaigns on it. As with the rival figures, nothing is kept with a decision
    // observer.
    struct AiSeatCentres {
        // Set by aiTurn for its run.
        bool active = false;
        const SeatEntryIndex* seats = nullptr;
        std::vector<std::pair<const TIssue*, std::vector<int>>> byIssue;
    };
    AiSeatCentres aiSeatCentres;
    // generalIssueReference in the seat at the leaf's place in the table, kept while aiTurn runs.
    int aiSeatReference(const SeatEntryIndex& seats, size_t leaf, const TIssue* issue);
    // Per seat (leaf order) the seats sharing its display name on the map, itself among them: ad
    // placement switches a campaign by these groups. Taken from the seat index, again whenever
    // that index is built anew.
    using AiSeatGroup = std::vector<TPoliticalUnit*>;
    const std::vector<const AiSeatGroup*>& getAiSeatGroups();
    std::shared_ptr<SeatIndex> aiSeatGroupsSource;
    std::vector<const AiSeatGroup*> aiSeatGroups;
    // What aiChooseRival reads in each seat for each rival (its share and momentum, times the
    // seats at stake), by leaf and player position: the same for every computer player, so during
    // aiTurn it is read once and kept while no vote table changes. The decisions change no seat's
    // momentum scores; a decision observer may do anything, so with one nothing is kept.
    struct AiRivalWeights {
        // Set by aiTurn for its run.
        bool active = false;
        bool built = false;
        std::uint64_t voteStamp = 0;
        const SeatEntryIndex* seats = nullptr;
        size_t playerCount = 0;
        // Per leaf: whether the seat has a general-election result.
        std::vector<char> hasResult;
        // Per leaf, per position.
        std::vector<double> base;
    };
    AiRivalWeights aiRivalWeights;
    // The player's decisions of the day, in their fixed order.
    void runComputerDecisions(TPlayer* player);
    // The party's entry on the seat's general-election ballot, found by position.
    TPartyOnBallot* aiSeatEntry(const TPoliticalUnit* seat, const TPlayer* player) const;
    ComputerDecisionObserver computerDecisionObserver;

    // -- saved game --
    // The reading of the body, section by section (SavedGame.cpp).
    struct BodyReader;
    // The steps after the body's last line: current player, links, caches, strip.
    void finishLoad(const std::string& scenarioFolder);
    bool loaded = false;
    // A loaded game's own preference-voting document (a built game reads its scenario's).
    std::shared_ptr<class TXmlDom> preferenceVoting;

    // -- game queries and services --

    // The order in which aggregateUnitResults resets, sums and recounts a poll's records below a
    // unit, by record position. Polls sharing a record layout share it; a few are kept, since the
    // tree does not change during a game.
    struct ResultsRollUpPlan;
    const ResultsRollUpPlan& resultsRollUpPlan(const TPollData* poll, const TPoliticalUnit* unit) const;
    mutable std::vector<std::shared_ptr<const ResultsRollUpPlan>> resultsRollUpPlans;

    // Each party's next-contest day as the first turn starts (primaries only).
    void setNextContestDays();

    // Records a call of an operation whose own build comes later.
    void notYetBuilt(const char* name) const;

    TScenarioData* scenario = nullptr;
    bool built = false;
    int hotSeatIndex = -1;
    TPlayer* currentPlayer = nullptr;

    std::unique_ptr<TParties> parties;
    std::vector<std::unique_ptr<TPlayer>> players;
    std::unique_ptr<TPoliticalUnit> rootUnit;
    std::unique_ptr<TEconomy> economy;
    std::vector<std::unique_ptr<TIssue>> issues;
    std::vector<std::unique_ptr<TActivity>> leaderActivities;
    std::vector<std::unique_ptr<TActivity>> viceLeaderActivities;
    std::unique_ptr<TAdTypes> adTypes;
    std::vector<std::unique_ptr<TDebate>> leaderDebates;
    std::vector<std::unique_ptr<TDebate>> viceLeaderDebates;
    std::unique_ptr<TEndorsersBox> endorsers;
    std::unique_ptr<TScenarioEvents> scenarioEvents;
    std::vector<std::unique_ptr<TInterviewer>> interviewers;
    // The news boxes of the current turn's days; today's box is one of them.
    std::vector<std::unique_ptr<TNewsBox>> newsDays;
    TNewsBox* todaysNews = nullptr;
    // Today's box while it is not in the archive (from the start of a turn to each day's end).
    std::unique_ptr<TNewsBox> currentNews;
    std::string lastTurnError;
    TurnStepObserver turnStepObserver;
    std::unique_ptr<TNewsBox> ongoingStories;
    // Oldest first; the latest is the last.
    std::vector<std::unique_ptr<TPollData>> publicPolls;
    std::vector<std::unique_ptr<TScandal>> scandals;
    // Scratch cells of the turn steps, one per possible player.
    MARLintArray perPlayer{32};
    // The strip of every player's pictures.
    Bitmap playerGraphics;

    mutable StringList pendingCalls;
};
