#pragma once
// The vote table of one election in one unit: per candidate the committed, leaning and undecided
// voters, and every question about shares, ranks, leads, margins and ties asked of them.
//
// Two sets of counts are kept: the first preferences the unit tree puts in, and the counted
// values every query reads (a copy of the first preferences, or the two-party-preferred count).

#include <cstdint>
#include <string>
#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TGameServices;
class TLeader;
class TParties;
class TParty;
class TPlayer;
class TSeats;

class TPercentages {
    // First: a seat record keeps its own change counter and its totals next to this one, so the
    // daily roll-ups that read them for every record of a poll read one cache line.
    uint64_t changeStamp = NextChangeStamp();

public:
    // Value kinds: voters by support level, and the candidate's vote (committed plus leaning).
    static constexpr int kCommitted = 0;
    static constexpr int kLeaning = 1;
    static constexpr int kUndecided = 2;
    static constexpr int kTotal = 4;
    // Count modes.
    static constexpr int kFirstPreferences = 0;
    static constexpr int kTwoPartyPreferred = 1;

    explicit TPercentages(TSeats* owner = nullptr);
    TPercentages(const TPercentages& other);
    TPercentages& operator=(const TPercentages&) = delete;
    ~TPercentages();

    // Adds value to the candidate's entry of kind 0, 1 or 2 (kinds 0 and 1 also to its total) in
    // the first-preference set or the counted set. Returns the entry's index, -1 for another kind.
    int SetPercentage(double value, TLeader* candidate, int kind, bool firstPreference, bool recount);
    // A refill: first-preference additions without the grand total or a recount after each one;
    // Recount then leaves the table as adding one by one with recount would have.
    int AddFirstPreference(double value, TLeader* candidate, int kind);
    // AddFirstPreference for the candidate at `position` in the order given to ClearForRefill:
    // where its entries stand there, they are found without a search.
    int AddFirstPreferenceAt(int position, double value, TLeader* candidate, int kind);
    void Recount();
    // Clear, for a refill that adds these candidates' entries in this order: when the entries
    // already stand so, only their values are zeroed, which ends the same and keeps the lists.
    void ClearForRefill(const std::vector<TLeader*>& order);
    // Stores the mode and recounts the counted values from the first preferences.
    void SetCountMode(int mode);
    int GetCountMode() const { return countMode; }
    // The percentage of an eliminated party's voters that pass to another party.
    double GetVoterFlow(const std::string& fromParty, const std::string& toParty) const;

    // decimals: places of the returned percentage; -1 unrounded.
    double GetPercentage(const TLeader* candidate, int kind, int decimals) const;
    double ToPercent(double value, int decimals) const;
    double GetPercentageByKind(const TLeader* candidate, int kind) const;
    double GetValueAt(int index, int kind) const;
    TLeader* GetCandidateAt(int index, int kind) const;
    int GetCount(int kind) const;
    double GetPartyTotal(const TParty* party, int kind) const;
    double GetPartyPercentage(const TParty* party, int kind, int decimals) const;
    double GetGrandTotal() const { return grandTotal; }

    // Ranks count from 1.
    TLeader* GetCandidateAtRank(int rank) const;
    TParty* GetPartyAtRank(int rank) const;
    double GetMarginAtRank(int rank, int decimals) const;
    double GetPartyMarginAtRank(int rank, int decimals) const;
    double GetHowMuchAhead(const TLeader* candidate, int decimals) const;
    double GetPartyHowMuchAhead(const TParty* party, int decimals) const;
    TLeader* GetTopRival(const TLeader* candidate, int decimals) const;
    // True when the candidate ranking is at hand, so that rank queries sort nothing.
    bool HasCandidateRanks() const { return candidateRanksBuilt; }
    // Asks the cache for what a rank query reads of the table first, ahead of the query.
    void PrefetchCandidateRanks() const
    {
        __builtin_prefetch(&candidateRanksBuilt);
        __builtin_prefetch(&candidateRankCache);
    }
    // Takes over the other table's ranking when this table has none and both count the same
    // candidates in the same order with the same totals, bit for bit: the ranking is made from
    // nothing else, so it is the one this table would sort for itself. True when taken over.
    bool ShareCandidateRanks(const TPercentages& other) const;
    // True when both tables count the same candidates in the same order with the same totals and
    // grand total, bit for bit: every share, rank and margin read from the totals is then the same.
    bool SameTotals(const TPercentages& other) const;
    // Appends the leader and the candidates tied with it; true when the list is not empty.
    bool GetTiedLeaders(std::vector<TLeader*>& list, bool final, int decimals) const;

    void UpdateLeadStatus(int decimals);
    int GetLeadStatus();
    std::string GetLeadStatusText();

    void Clear();
    // Copies the counts, the lead status and the grand total; keeps this table's owner and mode.
    void Assign(const TPercentages& other);
    // Adds the other table's first preferences into this one, then recounts. A caller adding many
    // tables may leave the recount to one Recount at the end; the counted values are stale until
    // then.
    void Add(const TPercentages& other, bool recount = true);
    // Disturbs the first preferences by the poll error of that level, keeping the grand total.
    void AddPollError(int level);
    void RemovePlayer(const TPlayer* player);
    // As RemovePlayer for each of the candidates in turn: the counted values depend on the first
    // preferences alone, so one recount at the end leaves what a recount after each would.
    void RemoveCandidates(const std::vector<const TLeader*>& candidates);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TParties* parties);
    // Whether the other table holds what this one saves, to the bit.
    bool SameSavedAs(const TPercentages& other) const;

    // Every change of a vote table or a seat record takes the next number of one counter, so a
    // reader that noted the counter can tell later whether anything it read has changed since.
    static uint64_t LatestChangeStamp() { return latestChangeStamp; }
    static uint64_t NextChangeStamp() { return ++latestChangeStamp; }
    // The counter's number at this table's latest change (every non-const member but the queries
    // with caches takes one).
    uint64_t ChangeStamp() const { return changeStamp; }

    TSeats* owner = nullptr;

private:
    void touch() { changeStamp = NextChangeStamp(); }

    struct CountSet {
        TNumberList<double> total;
        TNumberList<double> undecided;
        TNumberList<double> leaning;
        TNumberList<double> committed;
        TNumberList<double>* ForKind(int kind);
        const TNumberList<double>* ForKind(int kind) const;
        void Clear();
        void Assign(const CountSet& other, bool shareShared = false);
    };

    const TGameServices* game() const;
    bool electionResolved() const;
    int tieLimit() const;
    void recomputeGrandTotal();
    // Add's result built in the table's own lists; false (nothing changed) where that cannot
    // give the same entries in the same order.
    bool addInPlace(const TPercentages& other);
    bool addSameShape(const TPercentages& other);
    // hint: where the candidate's entries may stand, taken only when the stamp below says no list
    // holds a candidate twice.
    int addToSet(CountSet& set, double value, TLeader* candidate, int kind, int hint = -1);
    void dropRankCaches();
    void removeCandidates(const TLeader* const* candidates, size_t count);
    // The same counted candidates in the same order with the same totals, bit for bit.
    bool sameCountedTotals(const TPercentages& other) const;
    void countTwoPartyPreferred();
    const TNumberList<double>& candidateRanks() const;
    const TNumberList<double>& partyRanks() const;

    // Small members together: every poll record holds a table.
    CountSet counted;
    CountSet firstPreferences;
    std::string leadStatusText;
    double grandTotal = 0.0;
    mutable TNumberList<double> candidateRankCache;
    mutable TNumberList<double> partyRankCache;
    mutable bool candidateRanksBuilt = false;
    mutable bool partyRanksBuilt = false;
    int leadStatus = 0;
    int countMode = kFirstPreferences;
    static inline uint64_t latestChangeStamp = 0;
    // The change stamp at which the first-preference lists were known to hold every candidate
    // once at most (a refill keeps that: it adds an entry only for a candidate not yet listed).
    uint64_t distinctAt = 0;
};
