#pragma once
// The seat result of one election in one unit (in a primary or caucus: delegates): seats and
// poll-tied seats per candidate, the allocation method, the number of seats, and the vote table
// the seats are computed from.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/units/Percentages.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

class TElectionEvent;
class TLeader;
class TParties;
class TPlayer;
class TPoliticalUnit;

class TSeats {
public:
    // Allocation methods.
    static constexpr int kFirstPastThePost = 0;
    static constexpr int kProportional = 1;

    explicit TSeats(TElectionEvent* election = nullptr);
    ~TSeats();
    TSeats(const TSeats&) = delete;
    TSeats& operator=(const TSeats&) = delete;

    // "FPP" 0, "PR" 1 (any case); -1 for another word.
    static int ParseMethod(const std::string& text);

    int GetSeats(const TLeader* candidate) const;
    void SetSeats(int seats, TLeader* candidate);
    int GetSeatsAt(int index) const;
    TLeader* GetCandidateAt(int index) const;
    int GetCandidateCount() const { return seatList.Count(); }
    // Inline: the roll-ups ask it of every candidate of every record, and most records hold no
    // tied seats.
    int GetSeatsTied(const TLeader* candidate) const
    {
        const int i = candidate ? tiedSeatList.IndexOfTag(candidate) : -1;
        return i >= 0 ? tiedSeatList.GetValue(i) : 0;
    }
    void SetSeatsTied(int seats, TLeader* candidate);
    // Appends every candidate holding the most seats (every candidate when nobody holds one).
    void GetLeaders(std::vector<TLeader*>& list) const;
    int GetMajority() const;
    // Ranks by seats count from 1.
    TLeader* GetCandidateAtRank(int rank) const;
    int GetRank(const TLeader* candidate) const;

    void Reset();
    void Assign(const TSeats& other);
    // Seats from the vote table by the method; a resolved election keeps its seats. `final` only
    // on election day.
    void Compute(bool final, int decimals);
    void RemovePlayer(const TPlayer* player);
    // As RemovePlayer for each of the candidates in turn, with one recount.
    void RemoveCandidates(const std::vector<const TLeader*>& candidates);
    // The convention on the nation's result of a party's primaries, once that election is resolved:
    // returns the nominee (none for an empty seat list) and sets firstBallot when the nominee had
    // a majority at once, clears it when the convention went to two finalists. Every step is told
    // to the human players.
    TLeader* ResolveConvention(bool& firstBallot);

    // The change counter's number at the record's latest change: its own members' or its table's.
    // The public fields below are not counted: who reads this compares them itself.
    uint64_t ChangeStamp() const { return std::max(changeStamp, percentages.ChangeStamp()); }

    TPercentages& GetPercentages() { return percentages; }
    const TPercentages& GetPercentages() const { return percentages; }

    void Save(LineSink lines) const;
    // Links the election: the one given, else the unit's election for the saved party, else none.
    int Load(LineSpan lines, int index, TPoliticalUnit* unit, const TParties* parties,
             TElectionEvent* owningElection);
    // The line after the record that starts at index, found from its counts alone without reading
    // the rest, among the lines held at hand (LineSpan::Held); false where a count is not one
    // Load would take, or a line it needs is not at hand.
    static bool SkimRecord(LineSpan lines, size_t index, size_t& end);
    // Whether the other record holds what this one saves, to the bit, and the same election.
    bool SameSavedAs(const TSeats& other) const;
    // Links a record loaded without its election, once the whole game is there.
    void ResolveLinks(TPoliticalUnit* root, const TParties* parties);

    // The totals and the change counters come first, together: the daily roll-ups read them for
    // every record of every poll.
    int method = kFirstPastThePost;
    int numberOfSeats = 0;
    int assigned = 0;
    int remaining = 0;

private:
    void computeFirstPastThePost(bool final);
    void computeProportional(int decimals);
    TNumberList<int> rankedSeats() const;

    void touch() { changeStamp = TPercentages::NextChangeStamp(); }

    uint64_t changeStamp = TPercentages::NextChangeStamp();
    TPercentages percentages;
    TNumberList<int> seatList;
    TNumberList<int> tiedSeatList;
    // How many polls besides the first hold this very record (days of a history that share an
    // unchanged record); only TPollData keeps it.
    int sharedWith = 0;
    friend class TPollData;

public:
    TElectionEvent* election = nullptr;
    // The percentage a candidate must exceed to share a proportional allocation; 0 none.
    double cutOff = 0.0;
    // Filled only by Load, to find the election again.
    std::string unitName;
    std::string partyId;
};
