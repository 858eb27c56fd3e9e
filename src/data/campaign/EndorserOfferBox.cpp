/*
 * Keeps one player's offers to each endorser in three number lists tagged by endorser pointer,
 * next to a shared influence pool. ChangeOffer moves one point between the pool and an endorser's
 * influence offers and shifts that endorser's support points by the given amount, while StepOffers
 * and SetOffers handle the Command Points offered. Save writes the pool, then each list as a count
 * followed by value and endorser-id pairs. Load reads them back in the same order, resolving ids
 * through the endorsers box.
 */
#include "data/campaign/EndorserOfferBox.h"

#include "data/campaign/Endorser.h"
#include "data/campaign/EndorsersBox.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

EndorserOfferBox::EndorserOfferBox(const std::vector<TEndorser*>& endorsers) { Reset(endorsers); }

void EndorserOfferBox::Reset(const std::vector<TEndorser*>& endorsers)
{
    // Each list is cleared and refilled with one zero entry per endorser, in the given order, so
    // all three lists carry the same tags.
    for (TNumberList<int>* list : {&influenceOffers, &supportPoints, &commandPointsOffered}) {
        list->Clear();
        for (TEndorser* endorser : endorsers)
            list->Add(0, endorser);
    }
}

int EndorserOfferBox::valueOf(const TNumberList<int>& list, const TEndorser* endorser)
{
    // An endorser missing from the list reads as 0 rather than failing, so the getters give 0 for
    // unknown endorsers.
    const int i = list.IndexOfTag(endorser);
    return i >= 0 ? list.GetValue(i) : 0;
}

void EndorserOfferBox::setValue(TNumberList<int>& list, const TEndorser* endorser, int value)
{
    // The index from IndexOfTag is passed on unchecked; ChangeOffer confirms the endorser is
    // listed before it gets here.
    list.SetValue(list.IndexOfTag(endorser), value);
}

void EndorserOfferBox::ChangeOffer(const TEndorser* endorser, bool make, int amount)
{
    // Only influenceOffers is checked for the tag; after Reset all three lists hold the same
    // endorsers.
    if (!endorser || influenceOffers.IndexOfTag(endorser) < 0)
        return;
    const int offers = valueOf(influenceOffers, endorser);
    const int points = valueOf(supportPoints, endorser);
    // Example: pool 2, offers 0, points 3, amount 4; making an offer gives pool 1, offers 1,
    // points 7, and taking it back with amount 4 restores 2, 0 and 3, so undoing needs the same
    // amount.
    if (make && pool > 0) {
        --pool;
        setValue(influenceOffers, endorser, offers + 1);
        setValue(supportPoints, endorser, points + amount);
    } else if (!make && offers > 0) {
        ++pool;
        setValue(influenceOffers, endorser, offers - 1);
        setValue(supportPoints, endorser, points - amount);
    }
}

void EndorserOfferBox::StepOffers(const TEndorser* endorser, bool up)
{
    // Stepping up has no ceiling; stepping down stops at 0, so an offer of 0 stays 0.
    const int offered = valueOf(commandPointsOffered, endorser);
    if (up)
        setValue(commandPointsOffered, endorser, offered + 1);
    else if (offered > 0)
        setValue(commandPointsOffered, endorser, offered - 1);
}

// Writes n as given, with no floor at 0 as StepOffers has.
void EndorserOfferBox::SetOffers(const TEndorser* endorser, int n) { setValue(commandPointsOffered, endorser, n); }

int EndorserOfferBox::GetOffers(const TEndorser* endorser) const { return valueOf(commandPointsOffered, endorser); }

int EndorserOfferBox::GetInfluenceOffers(const TEndorser* endorser) const { return valueOf(influenceOffers, endorser); }

int EndorserOfferBox::GetSupportPoints(const TEndorser* endorser) const { return valueOf(supportPoints, endorser); }

void EndorserOfferBox::SetSupportPoints(const TEndorser* endorser, int points)
{
    setValue(supportPoints, endorser, points);
}

void EndorserOfferBox::Save(LineSink lines) const
{
    LineWriter out(lines);
    // Order is the pool, then influence offers, support points and Command Points; Load depends on
    // this order.
    out.Int(pool);
    for (const TNumberList<int>* list : {&influenceOffers, &supportPoints, &commandPointsOffered}) {
        out.Int(list->Count());
        for (int i = 0; i < list->Count(); ++i) {
            out.Int(list->GetValue(i));
            const auto* endorser = static_cast<const TEndorser*>(list->GetTag(i));
            // A null tag is written as an empty id, which Load turns back into a null tag.
            out.Link(endorser ? endorser->id : std::string());
        }
    }
}

int EndorserOfferBox::Load(LineSpan lines, int index, const TEndorsersBox* endorsers)
{
    LineReader in(lines, index);
    // Political influence points left to offer and offered, support points won, Command Points
    // offered: each moved a point or a day's worth at a time.
    pool = in.Int(saved::kInfluenceInPlay);
    // Pairs each list with the range its values are read within, in the same order Save writes
    // them.
    const struct {
        TNumberList<int>* list;
        const FigureRange& range;
    } lists[] = {
        {&influenceOffers, saved::kInfluenceInPlay},
        {&supportPoints, saved::kSupportInPlay},
        {&commandPointsOffered, saved::kCommandPointsInPlay},
    };
    for (const auto& [list, range] : lists) {
        // The member list is replaced only after all of its entries have been read.
        TNumberList<int> loaded;
        // Each entry is two lines, a value and an id, which matches the 2 passed to Count.
        for (int i = 0, n = in.Count(2); i < n; ++i) {
            const int value = in.Int(range);
            const std::string id = in.Link();
            // With no endorsers box or an empty id, the entry gets a null tag.
            loaded.Add(value, endorsers && !id.empty() ? endorsers->FindEndorser(id) : nullptr);
        }
        *list = loaded;
    }
    // The position after the last line read lets the caller go on with the next record.
    return in.Position();
}
