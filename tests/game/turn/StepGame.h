#pragma once
// The fixture "mini" with a human at the screen, ready to run one turn step at a time on a date
// the test sets: each run processes a one-day turn in which only the named step acts, so the
// date stays where the test put it.

#include <memory>
#include <string>

#include "game/MiniGame.h"
#include "util/TextLines.h"

class TElectionEvent;
class TGameXml;
class TLeader;
class TParty;
class TPlayer;

struct StepGame {
    // With primaries on, party pa (computer) runs Alder (la1) and Ashby (la2), pb (human) runs
    // Birch alone and pc (computer) Cobb alone; with them off each party has its first candidate
    // and pa is the human.
    explicit StepGame(bool primaries, const FileEdits& edits = {});
    TGameXml& game() const;
    TPlayer* player(int i) const;
    TLeader* leader(const std::string& id) const;
    TPlayer* playerOf(const std::string& leaderId) const;
    TParty* party(const std::string& id) const;
    // The election of the party (none: the general election) in the unit with that key.
    TElectionEvent* election(const std::string& unitKey, const std::string& partyId = "") const;
    // Empties every player's turn messages and pop-ups, then runs the named step alone.
    void runStep(const std::string& name) const;
    // Every player's turn messages and pop-ups emptied.
    void clearMessages() const;
    std::unique_ptr<MiniGame> mini;
};
