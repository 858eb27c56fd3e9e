#pragma once
// What the electoral model asks of the game object. The model lives below the game layer, so a
// unit, a vote table or a seat record reaches the game only through this interface; the game
// object implements it, and tests implement it with a small fake.

#include <string>

#include "util/Dates.h"

class TParties;
class TPlayer;
class TXmlNode;

class TGameServices {
public:
    virtual ~TGameServices() = default;

    // The scenario's poll tie margin, in whole percentage points.
    virtual int getPollTiePercentDifference() const = 0;
    // The scenario's inter-party coefficient (1.0 when the scenario gives none).
    virtual double getInterPartyCoefficient() const = 0;
    // The root element of the preference-voting document; none when the game has no scenario
    // documents (a game entered from a saved game).
    virtual const TXmlNode* getPreferenceVotingRoot() const = 0;
    // The race status code (0 tie .. 4 the leader's country) and its text for a margin between
    // the first and the second of a race.
    virtual void describeRaceInRegion(double margin, const std::string& leaderName,
                                      const std::string& secondName, int& status, std::string& text,
                                      bool final) const = 0;
    // The first player whose candidate's id equals the text exactly; none when no player's does.
    virtual TPlayer* getPlayerByLeaderName(const std::string& leaderName) const = 0;
    // Appends the text to the message queue of every human player; computer players get nothing.
    virtual void addNameToHumanPlayers(const std::string& text) = 0;

    // The players in the game's order (a player's index is its place in it).
    virtual int getPlayerCount() const = 0;
    // None when i is outside the list.
    virtual TPlayer* getPlayer(int i) const = 0;
    // The game's parties; none before they are made.
    virtual TParties* getParties() const = 0;
    // The day being played, as a date number.
    virtual TDateTime getCurrentDate() const = 0;
    // The days of the current turn.
    virtual int getDaysPerTurn() const = 0;
    // The scenario's percent chance that a unit's momentum on an issue decays on a day.
    virtual double getChanceMomentumDecayPerDay() const = 0;
};
