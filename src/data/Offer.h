#pragma once
// A proposal from one candidate to another: political influence points (PIPs), a
// non-aggression pact, the vice-presidency (the running-mate place), an endorsement or a
// withdrawal offered, and any of these asked in return. The offering candidate's relations hold
// it until it is answered.

#include <string>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TLeader;
class TParties;

class TOffer {
public:
    // The items that can be offered or requested, in the order of the offer's text and record.
    enum TOfferItem : int { kPact = 0, kVicePresidency = 1, kEndorsement = 2, kWithdrawal = 3, kItemCount = 4 };
    enum : int { kPending = 1, kAccepted = 3, kRejected = 4 };

    // An empty offer, to be filled by Load.
    TOffer();
    // A pending offer; it keeps its own copy of the offered PIPs table.
    TOffer(TLeader* from, TLeader* to, const TNumberList<int>& offeredPIPs, int requestedPIPs, bool offeredPact,
           bool offeredVicePresidency, bool offeredEndorsement, bool offeredWithdrawal, bool requestedPact,
           bool requestedVicePresidency, bool requestedEndorsement, bool requestedWithdrawal);

    // The sum of the offered PIPs entries.
    int GetTotalOffered() const;
    // "offer of ..." and/or "request for ..." / " in return for ..."; empty when nothing is on
    // the table.
    std::string GetDescription() const;

    void Save(LineSink lines) const;
    // Candidates are found by id among the parties; an unknown id, or "NULL", leaves the link
    // absent. A damaged record throws RecordError and leaves the offer as it was.
    int Load(LineSpan lines, int index, const TParties* parties);

    TLeader* from = nullptr;
    TLeader* to = nullptr;
    // 1 pending, 3 accepted, 4 rejected.
    int state = 0;
    // Kept in the record only.
    int reserved = 0;
    // The points offered, each tagged with the candidate whose points they are, so that a refused
    // offer can give each back to where it came from.
    TNumberList<int> offeredPIPs;
    int requestedPIPs = 0;
    bool offered[kItemCount] = {};
    bool requested[kItemCount] = {};
};
