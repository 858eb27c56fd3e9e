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
