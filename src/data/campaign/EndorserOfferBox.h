#pragma once
// One player's courting of the endorsers: influence offers drawn from a small pool, the support
// points they and the daily steps earn, and the Command Points put toward each endorser.

#include <vector>

#include "util/NumberList.h"
#include "util/TextLines.h"

class TEndorser;
class TEndorsersBox;

class EndorserOfferBox {
public:
    static constexpr int kInitialPool = 5;

    // Three empty lists, for loading.
    EndorserOfferBox() = default;
    explicit EndorserOfferBox(const std::vector<TEndorser*>& endorsers);

    // Every endorser at 0 again; the pool stays.
    void Reset(const std::vector<TEndorser*>& endorsers);
    // Making an offer takes one from the pool and earns the amount; taking one back returns it.
    // Nothing happens at an empty pool or with no offer to take back.
    void ChangeOffer(const TEndorser* endorser, bool make, int amount);
    void StepOffers(const TEndorser* endorser, bool up);
    void SetOffers(const TEndorser* endorser, int n);
    int GetOffers(const TEndorser* endorser) const;
    int GetInfluenceOffers(const TEndorser* endorser) const;
    int GetSupportPoints(const TEndorser* endorser) const;
    void SetSupportPoints(const TEndorser* endorser, int points);

    void Save(LineSink lines) const;
    // Endorsers by id; an id matching nothing gives an entry no endorser finds.
    int Load(LineSpan lines, int index, const TEndorsersBox* endorsers);

    int pool = kInitialPool;

private:
    static int valueOf(const TNumberList<int>& list, const TEndorser* endorser);
    static void setValue(TNumberList<int>& list, const TEndorser* endorser, int value);

    TNumberList<int> influenceOffers;
    TNumberList<int> supportPoints;
    TNumberList<int> commandPointsOffered;
};
