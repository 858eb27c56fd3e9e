#pragma once
// The one game object: the scenario's settings, the calendar and the hot-seat state, and every
// model object of a running game. Built from the scenario documents by its readers in a fixed
// order, or empty before a saved game is loaded into it. The model reaches it through
// TGameServices.

#include <memory>
#include <string>
#include <vector>

#include "data/GameServices.h"
#include "util/Bitmap.h"
#include "util/Dates.h"
#include "util/MARLintArray.h"
#include "util/TextLines.h"

class CheckedNode;
class TActivity;
class TAdTypes;
class TDebate;
class TEconomy;
class TEndorser;
class TEndorsersBox;
class TInterviewer;
class TIssue;
class TLeader;
class TNewsBox;
class TParties;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TScandal;
class TScenarioData;
class TScenarioEvents;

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

    // -- game queries and services --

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
    int getNewsDayCount() const { return newsDayCount; }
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
    int universalAlienated = 0;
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
    // -- percentages and relations --
    // -- events, debates and interviewers --
    // -- activities, ads and endorsers --
    // -- game queries and services --

    // Each party's next-contest day as the first turn starts (primaries only).
    void setNextContestDays();

    // Records a call of an operation whose own build comes later.
    void notYetBuilt(const char* name) const;

    TScenarioData* scenario = nullptr;
    bool built = false;
    int hotSeatIndex = -1;
    TPlayer* currentPlayer = nullptr;
    int newsDayCount = 0;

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
