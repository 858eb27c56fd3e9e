#pragma once
// A party's entry on a unit's ballot: whether the party stands there, its local candidate, and
// the state of the seat-level campaign actions in that unit.

#include <string>

#include "util/TextLines.h"

class TParties;
class TParty;

class TPartyOnBallot {
public:
    TPartyOnBallot() = default;
    // Built from the scenario's texts: numbers from their texts (empty gives 0), the two
    // incumbency flags true only for exactly "true".
    TPartyOnBallot(TParty* party, bool running, const std::string& candidate, const std::string& strength,
                   const std::string& fundraising, const std::string& initialFunds,
                   const std::string& incumbent, const std::string& position,
                   const std::string& highscoreBonus, const std::string& incumbentParty);

    // A targeted seat campaigns one step stronger.
    int GetStrength() const { return strength + (targeted ? 1 : 0); }

    static constexpr int kRecordLines = 23;
    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TParties* parties);

    TParty* party = nullptr;
    bool running = false;
    std::string candidateName;
    int strength = 0;
    int fundraising = 0;
    // The local candidate's money: the initial funds, increased by transfers.
    double funds = 0.0;
    double fundsTransferred = 0.0;
    bool targeting = false;
    bool targeted = false;
    int targetingProgress = 0;
    bool groundBuilding = false;
    int groundProgress = 0;
    int groundLevel = 0;
    bool pollingActive = false;
    bool pollingSetUp = false;
    int pollingSetUpDays = 0;
    bool onWatchlist = false;
    bool watchlistAddedThisTurn = false;
    bool spinningScandal = false;
    bool incumbent = false;
    std::string position;
    bool incumbentParty = false;
    double highscoreBonus = 0.0;
};
