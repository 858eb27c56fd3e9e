#pragma once
// One player's ad campaigns, in creation order.

#include <memory>
#include <vector>

#include "util/TextLines.h"

class TAdCampaign;
class TAdType;
class TGameServices;
class TPlayer;
class TPoliticalUnit;

class AdBox {
public:
    explicit AdBox(TGameServices* game = nullptr);
    ~AdBox();
    AdBox(const AdBox&) = delete;
    AdBox& operator=(const AdBox&) = delete;

    void SetGame(TGameServices* owningGame) { game = owningGame; }
    // A new campaign linked to the game's type; a type without all three quality levels is
    // reported and gives none.
    TAdCampaign* AddAd(TPlayer* subject, TAdType* type, int qualityLevel, std::vector<TPoliticalUnit*> units,
                       TPoliticalUnit* focus, bool targetedDistricts);
    // The same check; a refused type changes nothing.
    void ChangeAdType(TAdCampaign* campaign, TAdType* type, int chance);
    void DeleteAd(int i);
    void DeleteAd(const TAdCampaign* campaign);
    void AdvanceDay(StringList& lines);
    bool IsAnyAdBeingMade() const;
    // -1, reported, when no campaign is in production.
    int GetFirstAdMaking() const;
    int CountAdsRunningInUnit(const TPoliticalUnit* unit) const;
    TAdCampaign* GetAd(int i) const;
    int getCount() const { return static_cast<int>(campaigns.size()); }

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TGameServices* owningGame);

private:
    TGameServices* game = nullptr;
    std::vector<std::unique_ptr<TAdCampaign>> campaigns;
};
