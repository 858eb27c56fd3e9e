#pragma once
// A running-mate candidate. Its party lists it; a player who takes it on owns it. Running mates
// keep no data in saved games.

#include <string>

#include "util/TextLines.h"

class TParty;
class TPlayer;
class TPoliticalUnit;

class TViceLeader {
public:
    TViceLeader() = default;
    TViceLeader(const TViceLeader&) = delete;
    TViceLeader& operator=(const TViceLeader&) = delete;

    // The record has no lines.
    void Save(StringList& lines) const;
    // Reads no line; returns index.
    int Load(const StringList& lines, int index, TParty* owningParty);
    // Re-links the running mate's units after a load; it holds none yet.
    void RelinkUnits(TPoliticalUnit* root);

    // The running mate's id; lookups by name compare it exactly.
    std::string name;
    TParty* party = nullptr;
    TPlayer* owner = nullptr;
};
