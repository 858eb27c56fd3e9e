/*
 * Keeps one player's ad campaigns and owns each of them. AddAd and ChangeAdType accept only a type
 * that has all three quality levels, and a rejected type is reported through ReportInternalError.
 * AdvanceDay passes the day on to each campaign in order. Save writes the count and then each
 * campaign's record, and Load rebuilds the whole list with the game given to it.
 */
#include "data/campaign/AdBox.h"

#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {
// A null type also fails the check and is reported under the caller's caption.
bool usableType(const TAdType* type, const char* caption)
{
    if (type && type->HasAllQualities())
        return true;
    ReportInternalError(caption, "The ad type has no LOW, MED and HIGH quality.");
    return false;
}
}  // namespace

AdBox::AdBox(TGameServices* owningGame) : game(owningGame) {}

AdBox::~AdBox() = default;

TAdCampaign* AdBox::AddAd(TPlayer* subject, TAdType* type, int qualityLevel, std::vector<TPoliticalUnit*> units,
                          TPoliticalUnit* focus, bool targetedDistricts)
{
    if (!usableType(type, "AdBox::AddAd"))
        return nullptr;
    // The game stored in the box is passed to each new campaign.
    campaigns.push_back(std::make_unique<TAdCampaign>(subject, game, qualityLevel, type, std::move(units), focus,
                                                      targetedDistricts));
    return campaigns.back().get();
}

void AdBox::ChangeAdType(TAdCampaign* campaign, TAdType* type, int chance)
{
    if (campaign && usableType(type, "AdBox::ChangeAdType"))
        campaign->TakeTypeFigures(type, chance);
}

void AdBox::DeleteAd(int i)
{
    // An out-of-range index is ignored.
    if (i >= 0 && i < getCount())
        campaigns.erase(campaigns.begin() + i);
}

void AdBox::DeleteAd(const TAdCampaign* campaign)
{
    // Only the first campaign matching the pointer is removed, and nothing happens when none
    // matches. The pointer is left dangling afterwards.
    for (size_t i = 0; i < campaigns.size(); ++i)
        if (campaigns[i].get() == campaign) {
            campaigns.erase(campaigns.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void AdBox::AdvanceDay(StringList& lines)
{
    for (auto& campaign : campaigns)
        campaign->AdvanceDay(lines);
}

bool AdBox::IsAnyAdBeingMade() const
{
    // A campaign counts as in production while it has production days left above zero.
    for (const auto& campaign : campaigns)
        if (campaign->productionDaysLeft > 0)
            return true;
    return false;
}

int AdBox::GetFirstAdMaking() const
{
    for (size_t i = 0; i < campaigns.size(); ++i)
        if (campaigns[i]->productionDaysLeft > 0)
            return static_cast<int>(i);
    ReportInternalError("Error", "Error in AdBox::GetFirstAdMaking");
    return -1;
}

int AdBox::CountAdsRunningInUnit(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& campaign : campaigns)
        if (!campaign->halted && campaign->IsTargetUnit(unit))
            ++count;
    return count;
}

TAdCampaign* AdBox::GetAd(int i) const
{
    return i >= 0 && i < getCount() ? campaigns[static_cast<size_t>(i)].get() : nullptr;
}

void AdBox::Save(LineSink lines) const
{
    LineWriter(lines).Int(getCount());
    for (const auto& campaign : campaigns)
        campaign->Save(lines);
}

int AdBox::Load(LineSpan lines, int index, TGameServices* owningGame)
{
    // The game is set first so that each loaded campaign is built with it. The list is replaced
    // only after every campaign has been read.
    game = owningGame;
    LineReader in(lines, index);
    const int count = in.Count();
    int next = in.Position();
    std::vector<std::unique_ptr<TAdCampaign>> loaded;
    for (int i = 0; i < count; ++i) {
        auto campaign = std::make_unique<TAdCampaign>(game);
        next = campaign->Load(lines, next, game);
        loaded.push_back(std::move(campaign));
    }
    campaigns = std::move(loaded);
    return next;
}
