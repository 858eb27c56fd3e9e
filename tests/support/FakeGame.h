#pragma once
// A small game for model tests: the services the electoral model asks of the game object, with
// settings a test can change, and the parties, candidates and players the model links to.

#include <memory>
#include <string>
#include <vector>

#include "data/GameServices.h"
#include "data/Parties.h"

class TLeader;
class TParty;
class TPlayer;

class FakeGame : public TGameServices {
public:
    FakeGame();
    ~FakeGame() override;

    int getPollTiePercentDifference() const override { return pollTiePercentDifference; }
    double getInterPartyCoefficient() const override;
    const TXmlNode* getPreferenceVotingRoot() const override { return preferenceVotingRoot; }
    // The game's rule: country, solid, ahead, edge, tie by the margin.
    void describeRaceInRegion(double margin, const std::string& leaderName, const std::string& secondName,
                              int& status, std::string& text, bool final) const override;
    // The first player of the list whose candidate's id equals the text.
    TPlayer* getPlayerByLeaderName(const std::string& leaderName) const override;
    // Every player's AddMessage (which keeps only a human player's), and the text in humanMessages.
    void addNameToHumanPlayers(const std::string& text) override;
    int getPlayerCount() const override { return static_cast<int>(players.size()); }
    TPlayer* getPlayer(int i) const override;
    TParties* getParties() const override { return const_cast<TParties*>(&parties); }
    TDateTime getCurrentDate() const override { return currentDate; }
    int getDaysPerTurn() const override { return daysPerTurn; }
    double getChanceMomentumDecayPerDay() const override { return chanceMomentumDecayPerDay; }
    TPoliticalUnit* getRootUnit() const override { return rootUnit; }
    // Recorded in postedMessages; the turn messages of the addressed players grow as the game's do.
    void postMessage(TPlayer* player, const std::string& text, bool onlyThisPlayer) override;
    // The next unit of crusaderUnits in turn; none when the list is empty.
    TPoliticalUnit* chooseCrusaderUnit(TPlayer* player) override;
    TIssue* findIssueByName(const std::string& name) const override;
    std::string getCurrencySymbol() const override { return currencySymbol; }
    int getCrusaderTurnsToCreate() const override { return crusaderTurnsToCreate; }
    int getCrusaderCpsPerTurnToCreate() const override { return crusaderCpsPerTurnToCreate; }
    double getSpyCostPerTurn() const override { return spyCostPerTurn; }
    int getIssueCount() const override { return static_cast<int>(issues.size()); }
    TIssue* getIssue(int i) const override;
    // Records the call in issueEffectCalls and gives issueEffect.
    int getIssueEffect(TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, TIssue* issue,
                       bool runningMate) const override;
    int getGeneralIssueEffect(TPoliticalUnit*, TPlayer*, TPlayer*, TIssue*) const override
    {
        return generalIssueEffect;
    }
    int getBonusLocalizedRegion() const override { return bonusLocalizedRegion; }
    int getBonusLocalizedConstituency() const override { return bonusLocalizedConstituency; }
    std::string getInitialHeadline() const override { return initialHeadline; }

    // A party with that id (and that display name, or the id when none is given).
    TParty* AddParty(const std::string& id, const std::string& name = "");
    // A candidate of the party with its own player; the last name defaults to the id.
    TLeader* AddCandidate(TParty* party, const std::string& id, const std::string& lastName = "");
    TPlayer* PlayerOf(const TLeader* candidate) const;

    int pollTiePercentDifference = 0;
    int pollEdgePercentDifference = 5;
    double interPartyCoefficient = 1.0;
    // When set, reading the coefficient throws an error with this message.
    std::string coefficientError;
    const TXmlNode* preferenceVotingRoot = nullptr;
    TDateTime currentDate = 0.0;
    int daysPerTurn = 1;
    double chanceMomentumDecayPerDay = 0.0;
    TPoliticalUnit* rootUnit = nullptr;
    std::vector<TPoliticalUnit*> crusaderUnits;
    size_t nextCrusaderUnit = 0;
    std::vector<TIssue*> issues;
    std::string currencySymbol = "$";
    int crusaderTurnsToCreate = 3;
    int crusaderCpsPerTurnToCreate = 2;
    double spyCostPerTurn = 1000.0;
    int issueEffect = 0;
    int generalIssueEffect = 0;
    int bonusLocalizedRegion = 0;
    int bonusLocalizedConstituency = 0;
    std::string initialHeadline;
    // Every call of getIssueEffect, oldest first.
    struct IssueEffectCall {
        TPlayer* player;
        TPlayer* rival;
        TPoliticalUnit* unit;
        TIssue* issue;
        bool runningMate;
    };
    mutable std::vector<IssueEffectCall> issueEffectCalls;

    // Every postMessage call, oldest first.
    struct PostedMessage {
        TPlayer* player;
        std::string text;
        bool onlyThisPlayer;
    };
    std::vector<PostedMessage> postedMessages;

    // Every call of describeRaceInRegion, newest last.
    struct RaceCall {
        double margin;
        std::string leaderName;
        std::string secondName;
        bool final;
    };
    mutable std::vector<RaceCall> raceCalls;
    // Every text given to the human players, oldest first.
    std::vector<std::string> humanMessages;

    TParties parties;
    std::vector<std::unique_ptr<TPlayer>> players;
};
