#pragma once
// How one candidate stands toward every player of the game: the relation score, the formal
// coalitions, the coalition moves in progress and their answers, the willingness to work in a
// minority government, the non-aggression pacts, the candidate's political influence points
// (PIPs) by where they came from, and the offers the candidate has made. Owned by its candidate.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TLeader;
class TOffer;
class TParties;
class TPlayer;

class TRelations {
public:
    // A non-aggression pact with another candidate and the turns it still runs.
    struct TPactTimer {
        TLeader* candidate = nullptr;
        int turnsLeft = 0;
    };
    static constexpr int kPactTurns = 20;

    // One entry per player, in the game's order, the owner's own player included: relation 50,
    // no coalition, no coalition move or answer, willing.
    TRelations(TLeader* owner, const std::vector<TPlayer*>& players);
    // Empty tables, to be filled by Load.
    explicit TRelations(TLeader* owner);
    ~TRelations();
    TRelations(const TRelations&) = delete;
    TRelations& operator=(const TRelations&) = delete;

    // "Very Bad" below 13, "Bad" to 37, "Normal" to 62, "Good" to 87, "Very Good" above.
    static std::string GetRelationText(int score);
    // A score drawn anew, on each call, from the band of the word (any case): "VERY BAD" 0..12,
    // "BAD" 13..37, "NORMAL" 38..62, "GOOD" 63..87, "VERY GOOD" 88..100. Any other word gives -1
    // and draws nothing.
    static int ParseRelationText(const std::string& text);

    // Stored as given, only for a player that has an entry; reading clamps to 1..100 and a
    // player without an entry reads 1.
    void SetRelation(const TPlayer* player, int score);
    void AddToRelation(const TPlayer* player, int amount);
    int GetRelation(const TPlayer* player) const;

    void SetCoalition(const TPlayer* player, bool inCoalition);
    bool IsInCoalitionWith(const TPlayer* player) const;
    bool HasCoalition() const;
    // Appends, in table order, every player the owner is in coalition with.
    void GetCoalitionPartners(std::vector<TPlayer*>& partners) const;
    // "Coalition" when in coalition with the player, else empty.
    std::string GetCoalitionText(const TPlayer* player) const;
    // The owner's party name, " + " and each partner's party name, then " Coalition" when there
    // is a partner.
    std::string GetCoalitionPartnersText() const;

    // 0 none, 1 offering, -1 withdrawing; a player without an entry reads 0.
    void SetCoalitionStatus(const TPlayer* player, int status);
    int GetCoalitionStatus(const TPlayer* player) const;
    bool IsOfferingCoalition() const;
    // "Offering ...", "Withdrawing ..." or empty; any other status is reported as an internal
    // error and gives the empty text.
    std::string GetCoalitionStatusText(const TPlayer* player) const;

    // 0 none, 1 formed, 2 refused, 3 withdrawn; a player without an entry reads 0.
    void SetCoalitionResult(const TPlayer* player, int result);
    int GetCoalitionResult(const TPlayer* player) const;

    // True for a player without an entry.
    void SetWillingness(const TPlayer* player, bool willing);
    bool GetWillingness(const TPlayer* player) const;

    // A pact of 20 turns: an existing timer is set back to 20, else one is appended. Returns its
    // index.
    int StartPactTimer(TLeader* candidate);
    int FindPactTimer(const TLeader* candidate) const;
    const TPactTimer* GetPactTimer(const TLeader* candidate) const;
    void RemovePactTimer(const TLeader* candidate);
    int getPactTimerCount() const { return static_cast<int>(pactTimers_.size()); }
    // "NA (" + turns left + " Turns)" while a pact runs, else empty.
    std::string GetPactText(const TLeader* candidate) const;
    // Once per turn: every timer counts down once; an expired one goes and the owner's player is
    // told.
    void CountDownPacts();

    // Adds to the candidate's entry, creating the table or the entry; returns the entry's index.
    int AddTransfer(TLeader* candidate, int points);
    // The candidate's PIPs (0 without an entry or a table); with no candidate, the sum of all
    // entries: the owner's PIPs to spend.
    int GetTransfer(const TLeader* candidate = nullptr) const;
    // The table itself (keyed by candidate), or null before the first AddTransfer.
    const TNumberList<int>* GetTransfers() const { return transfers_ ? &*transfers_ : nullptr; }

    // Takes ownership; returns the offer's index.
    int AddOffer(TOffer* offer);
    int getOfferCount() const { return static_cast<int>(offers_.size()); }
    // None outside the list.
    TOffer* GetOffer(int i) const;
    // Takes the offer out of the list; the caller owns it then.
    std::unique_ptr<TOffer> TakeOffer(int i);
    void DeleteOffer(int i);

    // A player leaves the game: its entries, the offers made to or by its candidate, the pact and
    // the transfers entry of its candidate go.
    void RemovePlayer(const TPlayer* player);

    TLeader* getOwner() const { return owner_; }

    void Save(LineSink lines) const;
    // Reads the record into these relations, which now belong to the owner, and returns the index
    // after it. Keys are found by candidate id among the parties; a key that names nobody leaves
    // its entry keyless. A damaged record throws RecordError and leaves the relations as they were.
    int Load(LineSpan lines, int index, const TParties* parties, TLeader* owner);

private:
    TLeader* owner_;
    TNumberList<int> coalition_;
    TNumberList<int> coalitionStatus_;
    TNumberList<int> coalitionResult_;
    std::vector<TPactTimer> pactTimers_;
    std::optional<TNumberList<int>> transfers_;
    TNumberList<int> relation_;
    TNumberList<int> willingness_;
    std::vector<std::unique_ptr<TOffer>> offers_;
};
