// Ads in the daily turn: newly ordered campaigns are charged and produced day by day, and on the
// first day of every turn the finished campaigns are charged and broadcast in the units their
// sponsors set them to run in, each broadcast reaching the voters through the campaign kernel.
#include <string>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

std::string UnitName(const TPoliticalUnit* unit) { return unit ? unit->GetReadableName() : std::string(); }
std::string IssueName(const TIssue* issue) { return issue ? issue->name : std::string(); }
std::string PartyNoun(const TPlayer* player)
{
    return player && player->leader && player->leader->party ? player->leader->party->nameNoun : std::string();
}
std::string CommitteeAbbrev(const TPlayer* player)
{
    return player && player->leader ? player->leader->committeeAbbrev : std::string();
}

// The player the campaign speaks about: its subject, or its sponsor when it has none.
TPlayer* AdTarget(const TAdCampaign* campaign, TPlayer* sponsor)
{
    return campaign->subject ? campaign->subject : sponsor;
}

double Population(const TPoliticalUnit* unit)
{
    return unit && unit->GetDescription() ? unit->GetDescription()->population : 0.0;
}

// Clears every flag the campaign has set, keeping it runnable (it is not halted).
void DropEveryTargetUnit(TAdCampaign* campaign)
{
    const TNumberList<int>& flags = campaign->GetTargetUnits();
    for (int i = 0; i < flags.Count(); ++i)
        if (flags.GetValue(i) != 0)
            campaign->SetTargetUnit(static_cast<const TPoliticalUnit*>(flags.GetTag(i)), 0);
}

// The insight the advertising screen took for the campaign: a complete insight on the campaign's
// issue, without target, researched in the campaign's focus unit. -1 when there is none.
int FindFocusInsight(const TResearch* research, const TAdCampaign* campaign)
{
    if (!research || !campaign->issue)
        return -1;
    for (int i = 0; i < research->getCount(); ++i) {
        const TBreakthrough* record = research->GetAt(i);
        if (record->kind == TBreakthrough::kInsight && record->state == TBreakthrough::kComplete && !record->target &&
            record->unit == campaign->focusUnit && record->issue && record->issue->key == campaign->issue->key)
            return i;
    }
    return -1;
}

}  // namespace

void TGameXml::runAdProduction()
{
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        if (player->withdrawn || !player->GetAdBox())
            continue;
        AdBox& box = *player->GetAdBox();
        for (int i = 0; i < box.getCount(); ++i) {
            TAdCampaign* campaign = box.GetAd(i);
            if (campaign->productionStarted)
                continue;
            campaign->productionStarted = true;
            // Charged whatever the funds: running short cancels production elsewhere.
            if (player->leader)
                player->leader->AddFunds(-campaign->productionBudget, "Ads - Create");
            postMessage(player,
                        "Started ad production (" + UnitName(campaign->focusUnit) + ", cost " + currencySymbol + " " +
                            FormatNumber(campaign->productionBudget, 0) + ").",
                        true);
        }
        StringList lines;
        box.AdvanceDay(lines);
        for (const std::string& line : lines)
            postMessage(player, line, true);
        for (int i = 0; i < box.getCount(); ++i) {
            TAdCampaign* campaign = box.GetAd(i);
            if (!campaign->justCompleted)
                continue;
            campaign->justCompleted = false;
            finishAdProduction(player, i);
            const std::string subjectNoun = campaign->subject ? PartyNoun(campaign->subject) + "/" : std::string();
            postMessage(player,
                        "Ad completed on " + subjectNoun + IssueName(campaign->issue) + " " +
                            UnitName(campaign->focusUnit) + ". " + " Go to ad screen to start running this ad.",
                        true);
            if (!campaign->subject)
                continue;
            const std::string news = (player->leader ? player->leader->lastName : std::string()) +
                                     " completed an ad on " + PartyNoun(campaign->subject) + "/" +
                                     IssueName(campaign->issue) + ", " + UnitName(campaign->focusUnit) + ".";
            for (const auto& other : players)
                if (other.get() != player)
                    postMessage(other.get(), news, true);
        }
    }
}

void TGameXml::finishAdProduction(TPlayer* player, int campaignIndex)
{
    if (!player || !player->GetAdBox())
        return;
    TAdCampaign* campaign = player->GetAdBox()->GetAd(campaignIndex);
    if (!campaign)
        return;
    // The insight used is the one of the focus unit; another unit's insight stays.
    if (campaign->insightUsed && player->GetResearch())
        player->GetResearch()->DeleteAt(FindFocusInsight(player->GetResearch(), campaign));
    campaign->productionStarted = true;
    campaign->Run();
}

void TGameXml::runAds()
{
    if (!isFirstDayOfTurn() || !rootUnit)
        return;
    const bool allowed = areAdsAllowed();
    TPoliticalUnit* root = rootUnit.get();
    std::vector<int> seatsToAir;
    for (const auto& entry : players) {
        TPlayer* sponsor = entry.get();
        if (sponsor->withdrawn || !sponsor->GetAdBox() || !sponsor->leader)
            continue;
        AdBox& box = *sponsor->GetAdBox();
        TLeader* leader = sponsor->leader;
        for (int i = 0; i < box.getCount();) {
            TAdCampaign* campaign = box.GetAd(i);
            if (campaign->productionDaysLeft > 0 || campaign->halted) {
                ++i;
                continue;
            }
            // On a day without ads a campaign airs nowhere: its flags go, nothing is charged and
            // nothing is rolled.
            if (!allowed) {
                DropEveryTargetUnit(campaign);
                ++i;
                continue;
            }
            if (leader->funds - campaign->GetBroadcastCost() < 0) {
                postMessage(sponsor, "Could not run ad this turn because not enough funds for ad budget!", true);
                ++i;
                continue;
            }
            TPlayer* target = AdTarget(campaign, sponsor);
            double reached = 0.0;
            bool firstRun = isAdFirstRun(campaign);
            // Nothing a broadcast does changes the part of the power apart from the unit (a
            // backfire zeroes the whole power, which broadcastAdInUnit sees by itself).
            const int apart = campaign->GetEffectApartFromPlace(sponsor);
            // A backfire halts the campaign: it airs in no further unit that day.
            auto airIn = [&](TPoliticalUnit* area) {
                for (int k = 0; k < area->GetFundamentalUnitCount() && !campaign->halted; ++k)
                    broadcastAdInUnit(sponsor, area->GetFundamentalUnit(k), campaign, reached, firstRun, apart);
            };
            if (campaign->IsTargetUnit(root))
                airIn(root);
            for (int r = 0; r < root->getChildCount() && !campaign->halted; ++r)
                if (campaign->IsTargetUnit(root->GetChild(r)))
                    airIn(root->GetChild(r));
            // The seats flagged now are listed first, so that their copies of the issue are asked
            // for a few broadcasts ahead; the list serves that alone, the flags are read as each
            // seat comes (in seat order, where the campaign's lookups are quickest).
            seatsToAir.clear();
            for (int k = 0; k < root->GetFundamentalUnitCount(); ++k)
                if (campaign->IsTargetUnit(root->GetFundamentalUnit(k)))
                    seatsToAir.push_back(k);
            auto seatAt = [&](size_t j) { return j < seatsToAir.size() ? seatsToAir[j] : -1; };
            size_t aired = 0;
            for (int k = 0; k < root->GetFundamentalUnitCount() && !campaign->halted; ++k) {
                TPoliticalUnit* leaf = root->GetFundamentalUnit(k);
                if (!campaign->IsTargetUnit(leaf))
                    continue;
                prefetchSeatCopy(seatAt(aired + kSeatHeaderAhead), campaign->issue, -1);
                prefetchSeatCopy(seatAt(aired + kSeatEntryAhead), campaign->issue, target->index);
                ++aired;
                broadcastAdInUnit(sponsor, leaf, campaign, reached, firstRun, apart);
            }
            bool reachedLimit = false;
            if (campaign->maxTurnsCanRun != -1)
                for (int k = 0; k < root->GetFundamentalUnitCount(); ++k) {
                    TPoliticalUnit* leaf = root->GetFundamentalUnit(k);
                    if (campaign->IsTargetUnit(leaf) && campaign->GetUnitRuns(leaf) >= campaign->maxTurnsCanRun) {
                        campaign->SetTargetUnit(leaf, 0);
                        reachedLimit = true;
                    }
                }
            leader->AddFunds(-campaign->GetBroadcastCost(), "Ads - Run");
            if (reachedLimit && sponsor->type == 1) {
                // The next campaign moves into this place and is examined next.
                box.DeleteAd(i);
                continue;
            }
            const double nation = Population(root);
            if (reached != 0.0 && target != sponsor && nation > 0.0 && PercentChance(reached / nation * 100.0))
                changeRelationsBoth(-1, target, sponsor);
            ++i;
        }
    }
}

void TGameXml::broadcastAdInUnit(TPlayer* sponsor, TPoliticalUnit* unit, TAdCampaign* campaign, double& reached)
{
    bool firstRun = isAdFirstRun(campaign);
    broadcastAdInUnit(sponsor, unit, campaign, reached, firstRun,
                      campaign ? campaign->GetEffectApartFromPlace(sponsor) : 0);
}

void TGameXml::broadcastAdInUnit(TPlayer* sponsor, TPoliticalUnit* unit, TAdCampaign* campaign, double& reached,
                                 bool& firstRun, int powerApartFromPlace)
{
    if (!sponsor || !unit || !campaign)
        return;
    TPlayer* target = AdTarget(campaign, sponsor);
    const bool allowed = areAdsAllowed();
    // An ad that does not air cannot backfire or stir controversy.
    if (allowed && target != sponsor && firstRun) {
        if (PercentChance(campaign->attackBackfireChance)) {
            campaign->outcome = 0;
            campaign->ClearTargetUnits();
            campaign->attackPowerBonus = 0;
            if (todaysNews)
                todaysNews->AddStory(sponsor, campaign->issue, 3, -1, CommitteeAbbrev(sponsor) + " Attack Ad Backfires!",
                                     0);
            postMessage(sponsor, CommitteeAbbrev(sponsor) + "'s attack ad has backfired.", false);
        } else if (PercentChance(2.0 * campaign->attackBackfireChance)) {
            if (todaysNews)
                todaysNews->AddStory(target, campaign->issue, 3, 0,
                                     CommitteeAbbrev(sponsor) + " Releases Controversial Attack Ad On " +
                                         PartyNoun(target),
                                     0);
        }
    }
    if (!allowed) {
        campaign->SetTargetUnit(unit, 0);
        return;
    }
    if (campaign->AddUnitRun(unit) > 0)
        firstRun = false;
    // GetEffect, with the part the same in every unit summed once by the caller: a sum of whole
    // numbers, so regrouping it changes nothing. A backfire just now leaves no power at all.
    const int power = campaign->outcome == 0 ? 0 : powerApartFromPlace + campaign->GetPlaceEffect(sponsor, unit);
    applyCampaignEffect(unit, power, campaign->issue, sponsor, target, 0.0);
    reached += Population(unit);
}
