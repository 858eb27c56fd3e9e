#pragma once
// The game's list of parties, with the icon of each party and the lookups by index, by identifier
// and by candidate name. Its saved block is the first of a saved game.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/Bitmap.h"
#include "util/TextLines.h"

class TGameServices;
class TLeader;
class TParty;
class TPoliticalUnit;
class TViceLeader;

class TParties {
public:
    // The loading constructor is TParties(game): Load sets the icon size.
    explicit TParties(TGameServices* game = nullptr, int iconWidth = 101, int iconHeight = 101);
    ~TParties();
    TParties(const TParties&) = delete;
    TParties& operator=(const TParties&) = delete;

    // Takes ownership and adds the party's icon: its picture when it has the icon size, else the
    // picture scaled to it (nearest pixel). Returns the party's index in the list.
    int AddParty(TParty* party);
    // None when i is outside the list.
    TParty* GetParty(int i) const;
    int GetCount() const { return static_cast<int>(list.size()); }
    // The icon of party i; none when i is outside the list.
    const Bitmap* GetIcon(int i) const;
    // By identifier (not display name), exactly; the first match wins.
    TParty* FindPartyByName(std::string_view id) const;
    // The candidate of that id in the first party, in list order, that has one.
    TLeader* FindLeaderByName(std::string_view leaderName) const;
    // A party tells when its list of candidates has changed, so the lookup by id starts afresh.
    void LeadersChanged() { leadersIndexed = false; }
    TViceLeader* FindViceLeaderByName(const std::string& viceLeaderName) const;

    // The parties block: the party records, then each party's polls, its platform once more and
    // each candidate's platform and issue bonuses.
    void Save(LineSink lines) const;
    // Reads the parties block; returns the index after it. A damaged block throws RecordError and
    // leaves the list empty.
    int Load(LineSpan lines, int index, TGameServices* owningGame);
    // Resolves every party's links once the whole saved game is read.
    void SetupAll(TPoliticalUnit* unit);

    TGameServices* game = nullptr;
    int iconWidth = 101;
    int iconHeight = 101;

private:
    int loadBlock(LineSpan lines, int index);

    // The number of candidates over all parties.
    size_t leaderTotal() const;
    void indexLeaders(size_t total) const;
    TLeader* scanForLeader(std::string_view leaderName) const;

    std::vector<Bitmap> icons;
    std::vector<std::unique_ptr<TParty>> list;
    // Candidates by id, what the scan in list order finds, built at the first lookup after a
    // change: every vote table of a saved game finds its candidates by id, millions of lookups
    // in a long game. An open table of at least twice as many slots as candidates, each empty or
    // the first candidate of its id, placed by a hash of the id at the time. A lookup checks the
    // total of candidates against the one indexed, so a candidate added to or taken from a
    // party's list unannounced still starts the index afresh, and a candidate found must bear the
    // id asked for now; an id the index lacks is looked for in the lists themselves.
    mutable std::vector<TLeader*> leaderSlots;
    mutable size_t indexedLeaderTotal = 0;
    mutable bool leadersIndexed = false;
};

// Candidates by id for a load that looks many of them up: for each id, the candidate that
// TParties::FindLeaderByName finds (the lowest party index, then the first in its party). Built
// once; it does not follow later changes of the parties.
class TLeaderIndex {
public:
    explicit TLeaderIndex(const TParties* parties);
    // None for an empty id or one no party knows.
    TLeader* Find(const std::string& id) const;

private:
    std::unordered_map<std::string, TLeader*> byId;
};
