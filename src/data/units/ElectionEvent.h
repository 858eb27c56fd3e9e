#pragma once
// One election in a unit: the general election, or a primary or caucus of one party, with its
// ballot and its result (seats with the vote table).

#include <string>

#include "util/Dates.h"
#include "util/TextLines.h"

class TBallot;
class TParties;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TSeats;

class TElectionEvent {
public:
    explicit TElectionEvent(TPoliticalUnit* unit, int type = 0);
    ~TElectionEvent();
    TElectionEvent(const TElectionEvent&) = delete;
    TElectionEvent& operator=(const TElectionEvent&) = delete;

    // "GENERAL" 0, "PRIMARY" 1, "CAUCUS" 2 (any case); -1 for another word.
    static int ParseType(const std::string& text);

    // Election day: the last voters move, the vote freezes and the final seats are computed. At an
    // abstract unit each child's election of the same party is resolved, and the first time the
    // children's results are summed into this one. A resolved election does not change again.
    void Resolve();

    void RemovePlayer(const TPlayer* player);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TPoliticalUnit* owningUnit, const TParties* parties);

    TSeats* seats = nullptr;
    TBallot* ballot = nullptr;
    TDateTime date = 0.0;
    // 0 general, 1 primary, 2 caucus.
    int type = 0;
    // None for the general election.
    TParty* party = nullptr;
    TPoliticalUnit* unit = nullptr;
    // A resolved election keeps its votes and seats.
    bool resolved = false;
    // 1 for a closed primary or caucus: only the party's own voters take part.
    int closed = 0;
    int profileBonus = 0;
    // The unit has no election this time.
    bool offYear = false;

private:
    void resolveAbstract();
};
