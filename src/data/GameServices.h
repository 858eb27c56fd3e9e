#pragma once
// What the electoral model asks of the game object. The model lives below the game layer, so a
// unit, a vote table or a seat record reaches the game only through this interface; the game
// object implements it, and tests implement it with a small fake.

#include <string>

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
};
