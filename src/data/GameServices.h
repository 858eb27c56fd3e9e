#pragma once
// What the electoral model asks of the game object. The model lives below the game layer, so a
// unit, a vote table or a seat record reaches the game only through this interface; the game
// object implements it, and tests implement it with a small fake.

#include <string>

#include "util/Dates.h"

class TIssue;
class TParties;
class TPlayer;
class TPoliticalUnit;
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

    // What the campaign organisation (players, candidates, headquarters, crusaders) asks.
    // The top of the unit tree; none before the tree is built.
    virtual TPoliticalUnit* getRootUnit() const = 0;
    // The one way a line reaches players' turn messages: with onlyThisPlayer set only the given
    // player's, otherwise every player's.
    virtual void postMessage(TPlayer* player, const std::string& text, bool onlyThisPlayer) = 0;
    // The seat a newly recruited crusader of the player goes to work in.
    virtual TPoliticalUnit* chooseCrusaderUnit(TPlayer* player) = 0;
    // The game's issue whose identifier equals the text exactly; none when there is none.
    virtual TIssue* findIssueByName(const std::string& name) const = 0;
    // The scenario's currency symbol, put before money texts.
    virtual std::string getCurrencySymbol() const = 0;
    // The scenario's days to train a crusader and its Command Points per turn while training.
    virtual int getCrusaderTurnsToCreate() const = 0;
    virtual int getCrusaderCpsPerTurnToCreate() const = 0;
    // The scenario's money a spy costs each turn.
    virtual double getSpyCostPerTurn() const = 0;

    // What activities, ads, research, news and themes ask.
    // The game's issues in the order of the issues file; none outside the list.
    virtual int getIssueCount() const = 0;
    virtual TIssue* getIssue(int i) const = 0;
    // The effect (about -2..+2 plus bonuses) of an action of the player, aimed at the rival (the
    // player itself when none), in the unit on the issue. Changes nothing, draws nothing.
    virtual int getIssueEffect(TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, TIssue* issue,
                               bool runningMate) const = 0;
    // The general-election variant of that effect, -2..+2, of an action of the player about the
    // subject in the unit.
    virtual int getGeneralIssueEffect(TPoliticalUnit* unit, TPlayer* player, TPlayer* subject,
                                      TIssue* issue) const = 0;
    // The scenario's extra ad power for an ad localized to a region / to a seat.
    virtual int getBonusLocalizedRegion() const = 0;
    virtual int getBonusLocalizedConstituency() const = 0;
    // The scenario's opening headline.
    virtual std::string getInitialHeadline() const = 0;
};
