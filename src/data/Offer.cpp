/*
 * Handles one offer between two candidates: points offered, split into entries each tagged by a
 * candidate, points requested, and four items flagged on each side. GetDescription turns these
 * into the line the player reads. Save writes each candidate as its name. Load turns those names
 * back into candidates through the parties, so the offer and its entries refer to the same
 * candidate objects the parties hold.
 */
#include "data/Offer.h"

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

namespace {

// The offered items keep a leading blank, so that an offered item reads "+  Item" after the
// points and "offer of  Item" alone; the requested items have none.
const char* const kOfferedItemText[TOffer::kItemCount] = {" Non-Aggression Pact", " Vice-President", " Endorsement",
                                                          " Withdrawal"};
const char* const kRequestedItemText[TOffer::kItemCount] = {"Non-Aggression Pact", "Vice-President", "Endorsement",
                                                            "Withdrawal"};

// Joins each flagged item onto the starting text with " + ". For example, "5 PIPs" with the pact
// and the endorsement offered gives "5 PIPs +  Non-Aggression Pact +  Endorsement".
std::string itemsText(std::string text, const bool (&flags)[TOffer::kItemCount],
                      const char* const (&itemText)[TOffer::kItemCount])
{
    for (int item = 0; item < TOffer::kItemCount; ++item) {
        if (!flags[item])
            continue;
        if (!text.empty())
            text += " + ";
        text += itemText[item];
    }
    return text;
}

// A missing candidate is written as an empty name, and findLeader reads an empty name back as no
// candidate.
std::string leaderKey(const TLeader* leader) { return leader ? leader->name : std::string(); }

TLeader* findLeader(const TParties* parties, const std::string& name)
{
    if (!parties || name.empty())
        return nullptr;
    return parties->FindLeaderByName(name);
}

}  // namespace

TOffer::TOffer() = default;

TOffer::TOffer(TLeader* fromLeader, TLeader* toLeader, const TNumberList<int>& offeredPoints, int requestedPoints,
               bool offeredPact, bool offeredVicePresidency, bool offeredEndorsement, bool offeredWithdrawal,
               bool requestedPact, bool requestedVicePresidency, bool requestedEndorsement, bool requestedWithdrawal)
    : from(fromLeader),
      to(toLeader),
      state(kPending),
      reserved(0),
      offeredPIPs(offeredPoints),
      requestedPIPs(requestedPoints),
      offered{offeredPact, offeredVicePresidency, offeredEndorsement, offeredWithdrawal},
      requested{requestedPact, requestedVicePresidency, requestedEndorsement, requestedWithdrawal}
{
}

int TOffer::GetTotalOffered() const { return offeredPIPs.Sum(); }

std::string TOffer::GetDescription() const
{
    const int total = GetTotalOffered();
    // A total below 1 shows no points at all, so an offer of items alone starts with the first
    // item.
    const std::string offeredText =
        itemsText(total >= 1 ? std::to_string(total) + " PIPs" : std::string(), offered, kOfferedItemText);
    const std::string requestedText = itemsText(
        requestedPIPs >= 1 ? std::to_string(requestedPIPs) + "PIPs" : std::string(), requested, kRequestedItemText);

    std::string description;
    // With both sides set this gives "offer of 3 PIPs in return for Withdrawal". With only a
    // request it gives "request for Withdrawal". With nothing on either side it gives an empty
    // string.
    if (!offeredText.empty())
        description = "offer of " + offeredText;
    if (!requestedText.empty())
        description += (offeredText.empty() ? "request for " : " in return for ") + requestedText;
    return description;
}

void TOffer::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Link(leaderKey(from));
    out.Link(leaderKey(to));
    out.Int(state);
    out.Int(reserved);
    out.Int(offeredPIPs.Count());
    for (int i = 0; i < offeredPIPs.Count(); ++i) {
        out.Int(offeredPIPs.GetValue(i));
        out.Link(leaderKey(static_cast<const TLeader*>(offeredPIPs.GetTag(i))));
    }
    out.Int(requestedPIPs);
    // The offered and requested flags alternate item by item, and Load reads them in the same
    // order.
    for (int item = 0; item < kItemCount; ++item) {
        out.Flag(offered[item]);
        out.Flag(requested[item]);
    }
}

int TOffer::Load(LineSpan lines, int index, const TParties* parties)
{
    LineReader in(lines, index);
    // Every field is read into a copy, which replaces this offer only after the last flag has been
    // read.
    TOffer loaded;
    loaded.from = findLeader(parties, in.Link());
    loaded.to = findLeader(parties, in.Link());
    loaded.state = in.Int(saved::kOfferState);
    loaded.reserved = in.Int();
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const int points = in.Int(saved::kInfluenceInPlay);
        loaded.offeredPIPs.Add(points, findLeader(parties, in.Link()));
    }
    loaded.requestedPIPs = in.Int(saved::kInfluenceInPlay);
    for (int item = 0; item < kItemCount; ++item) {
        loaded.offered[item] = in.Flag();
        loaded.requested[item] = in.Flag();
    }
    *this = loaded;
    // Returns the reader's position after the offer's last line, so the caller can go on from
    // there.
    return in.Position();
}
