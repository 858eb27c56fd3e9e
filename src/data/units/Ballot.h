#pragma once
// The ballot of one election: each party's entry, in the order the reader added them.

#include <string>
#include <vector>

#include "util/TextLines.h"

class TElectionEvent;
class TParties;
class TParty;
class TPartyOnBallot;

class TBallot {
public:
    explicit TBallot(TElectionEvent* election = nullptr);
    ~TBallot();
    TBallot(const TBallot&) = delete;
    TBallot& operator=(const TBallot&) = delete;

    // The entry whose party's identifier equals the text; none otherwise.
    TPartyOnBallot* GetPartyOnBallot(const std::string& partyId) const;
    // The same entry found by the party itself (its own entry first, else the first by its id),
    // without comparing ids in the usual case.
    TPartyOnBallot* GetPartyOnBallot(const TParty* party) const;
    TPartyOnBallot* GetPartyOnBallotAt(int index) const;
    int GetCount() const { return static_cast<int>(entries.size()); }
    // The party stands here; false when it has no entry.
    bool IsRunning(const TParty* party) const;
    // Appends an entry built from the scenario's texts; returns its position.
    int AddParty(TParty* party, bool onBallot, const std::string& candidate, const std::string& strength,
                 const std::string& fundraising, const std::string& initialFunds,
                 const std::string& incumbent, const std::string& position,
                 const std::string& highscoreBonus, const std::string& incumbentParty);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TParties* parties, TElectionEvent* owner);

    TElectionEvent* election = nullptr;

private:
    void deleteEntries();

    std::vector<TPartyOnBallot*> entries;
};
