#pragma once
// The one game object: the scenario's settings, the calendar and the hot-seat state, and every
// model object of a running game. Built from the scenario documents by its readers in a fixed
// order, or empty before a saved game is loaded into it. The model reaches it through
// TGameServices.

#include <memory>
#include <string>
#include <vector>

#include "data/GameServices.h"
#include "util/Dates.h"
#include "util/TextLines.h"

class CheckedNode;
class TEconomy;
class TIssue;
class TParties;
class TPlayer;
class TPoliticalUnit;
class TScenarioData;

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
    // Readers, in the order the scenario constructor runs them.
    void readScenarioSettings();
    void readEconomyTargets(const CheckedNode& targets);
    void readIssues();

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

    mutable StringList pendingCalls;
};
