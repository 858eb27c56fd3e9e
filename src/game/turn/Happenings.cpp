// What moves a campaign each day besides the players' commands: money coming in by itself and
// from Command Points left unused, a debt that stops ads and private polling, relations soured by
// attacks and mended now and then, a theme too negative for the press, and the economy praising
// or blaming the governing party.
#include <string>
#include <vector>

#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/Economy.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

constexpr const char* kIncomeCategory = "miscellaneous";
// Activity template type of a fundraiser.
constexpr int kFundraiserTemplate = 1;
// Command Points a fundraiser costs when the scenario has no fundraiser template.
constexpr int kDefaultFundraiserCost = 3;
constexpr double kRelationChangeChance = 33.0;

// Story kinds: an ordinary story, and one that lasts a single day whatever its days say.
constexpr int kOrdinaryStory = TNewsStory::kOrdinary;
constexpr int kOneDayStory = TNewsStory::kOneDay;

// The whole part of a tenth of the amount drawn as a spread on top of it.
double withSpread(double amount) { return amount + RandomInt(static_cast<int>(0.1 * amount)); }

}  // namespace

// -- funds --

void TGameXml::checkOutOfFunds()
{
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TLeader* candidate = player->leader;
        if (!candidate || candidate->funds >= 0.0)
            continue;
        // A computer campaign that runs dry in the last days is not worth a notice.
        const bool lateComputer = candidate->playerType == 1 && getDaysToElection() < 3;
        if (player->outOfFundsAnnounced == 0 && candidate->startingFunds > 0.0 && !lateComputer) {
            player->outOfFundsAnnounced = 1;
            postMessage(player, "Our campaign is out of money!", true);
            if (player->type == 0 && todaysNews)
                todaysNews->AddStory(player, nullptr, 3, -1, candidate->committeeAbbrev + "'s Campaign Out Of Funds!",
                                     kOrdinaryStory);
        }
        haltSpendingInDebt(player);
    }
}

void TGameXml::haltSpendingInDebt(TPlayer* player)
{
    if (AdBox* box = player->GetAdBox()) {
        // Walk by index and stay in place after a removal, so the ad behind a cancelled one is
        // looked at too.
        for (int i = 0; i < box->getCount();) {
            const TAdCampaign* ad = box->GetAd(i);
            if (ad->productionDaysLeft == 0) {
                ++i;
                continue;
            }
            const TPoliticalUnitDescription* where = ad->focusUnit ? ad->focusUnit->GetDescription() : nullptr;
            const std::string unitName = where ? where->name : std::string();
            box->DeleteAd(i);
            postMessage(player, "Cancelled ad being created for " + unitName + "!", true);
        }
        for (int i = 0; i < box->getCount(); ++i)
            box->GetAd(i)->ClearTargetUnits();
    }
    postMessage(player, "All ads running are halted!", true);

    // Only the tracking itself stops: a poll being set up and its count of days stay.
    if (rootUnit)
        for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i)
            if (TPartyOnBallot* ballot = generalBallotEntry(rootUnit->GetFundamentalUnit(i), player))
                ballot->pollingActive = false;
    postMessage(player, "All private polling halted!", true);
}

// -- fundraising --

void TGameXml::runFundraisingSteps()
{
    resetTurnFundsRaised();
    runBackgroundFundraising(true);
    raiseFundsFromUnusedCPs();
}

void TGameXml::resetTurnFundsRaised()
{
    if (dayIndex != 0)
        return;
    for (const auto& player : players)
        if (!player->withdrawn)
            player->raisedThisTurn = 0.0;
}

double TGameXml::fundraisingFormula(const TPlayer* player, double shareWeight, double scoreWeight,
                                    double strengthWeight) const
{
    const TLeader* candidate = player->leader;
    // Before the first public poll nobody has a share to raise money on.
    const double share = publicPolls.empty() || !rootUnit
                             ? 0.0
                             : publicPolls.back()->GetPercent(candidate, rootUnit.get(), TPercentages::kTotal, -1);
    const double score = getNationalMomentum(player);
    return (shareWeight * share + scoreWeight * score + strengthWeight * candidate->fundraisingStrength) *
           coefficients.fundraising;
}

double TGameXml::backgroundFundraising(TPlayer* player, bool apply)
{
    TLeader* candidate = player ? player->leader.get() : nullptr;
    if (!candidate || !candidate->mayFundraise)
        return 0.0;
    double amount = fundraisingFormula(player, 2.0, 3.0, 1.0);
    if (amount < 0.0)
        amount = 0.0;
    amount = withSpread(amount);
    if (apply) {
        candidate->AddFunds(amount, kIncomeCategory);
        reportBackgroundFundraising(amount, player);
        player->AddFunds(amount);
    }
    return amount;
}

void TGameXml::runBackgroundFundraising(bool apply)
{
    // Withdrawn campaigns keep collecting what comes in by itself.
    for (const auto& player : players)
        backgroundFundraising(player.get(), apply);
}

int TGameXml::fundraiserCommandPointCost() const
{
    const TActivity* fundraiser = nullptr;
    for (const auto& activity : leaderActivities)
        if (activity->type == kFundraiserTemplate)
            fundraiser = activity.get();
    if (!fundraiser)
        return kDefaultFundraiserCost;
    return fundraiser->commandPoints == 0 ? 1 : fundraiser->commandPoints;
}

void TGameXml::raiseFundsFromUnusedCPs()
{
    if (!isLastDayOfTurn())
        return;
    const int cost = fundraiserCommandPointCost();
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TLeader* candidate = player->leader;
        if (!candidate || !candidate->mayFundraise || player->withdrawn)
            continue;
        const HQ* hq = player->GetHQ();
        const int unused = hq ? hq->total - hq->used : 0;
        double amount = fundraisingFormula(player, 2.0, 1.0, 3.0) * unused / cost;
        if (amount < 0.0)
            amount = 0.0;
        amount = withSpread(amount);
        if (amount > 0.0) {
            candidate->AddFunds(amount, kIncomeCategory);
            reportUnusedCpFundraising(static_cast<int>(amount), player);
            player->AddFunds(amount);
        }
    }
}

void TGameXml::reportBackgroundFundraising(double amount, TPlayer* player)
{
    postMessage(player, currencySymbol + " " + FormatNumber(amount, 0) + " in background fundraising.", true);
    postMessage(player, "", true);
}

void TGameXml::reportUnusedCpFundraising(int amount, TPlayer* player)
{
    if (!player)
        return;
    // Its own line follows the background line directly, one empty line after both.
    if (!player->turnMessages.empty() && player->turnMessages.back().empty())
        player->turnMessages.pop_back();
    postMessage(player, currencySymbol + " " + FormatNumber(amount, 0) + " in fundraising from unused CPs.", true);
    postMessage(player, "", true);
}

// -- relations --

void TGameXml::applyAttackThemeRelations()
{
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        const Theme* theme = player->GetTheme();
        if (player->withdrawn || !theme)
            continue;
        // One roll per attacking slot: three slots at one rival may cost up to 3 in a day.
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            TPlayer* rival = theme->GetSlotWho(slot);
            if (theme->IsSlotSet(slot) && rival && rival != player && PercentChance(kRelationChangeChance))
                changeRelationsBoth(-1, player, rival);
        }
    }
}

void TGameXml::checkNegativeCampaign()
{
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        const Theme* theme = player->GetTheme();
        TLeader* candidate = player->leader;
        if (player->withdrawn || !theme || !candidate)
            continue;
        int attacks = 0;
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            const TPlayer* rival = theme->GetSlotWho(slot);
            if (theme->IsSlotSet(slot) && rival && rival != player)
                ++attacks;
        }
        if (!PercentChance(2.0 * attacks))
            continue;
        const double spin = candidate->spinStrength;
        const int days = spin > 3.0 ? 3 : 2;
        // A good spin doctor cannot stop the article, a weaker one may.
        if (spin < 3.0 && !PercentChance(spin * 20.0))
            continue;
        postMessage(player, "We received a negative news article because our theme is attacking other candidates.",
                    true);
        if (todaysNews)
            todaysNews->AddStory(player, theme->GetRandomSlotIssue(), days, -1,
                                 candidate->committeeAbbrev + " Campaign Too Negative?", kOrdinaryStory);
    }
}

void TGameXml::improveRandomRelations()
{
    const size_t count = players.size();
    for (size_t i = 0; i < count; ++i) {
        if (players[i]->withdrawn)
            continue;
        for (size_t j = i + 1; j < count; ++j)
            if (!players[j]->withdrawn && PercentChance(kRelationChangeChance))
                changeRelationsBoth(1, players[i].get(), players[j].get());
    }
}

// -- economy --

TLeader* TGameXml::findEconomySubject(const TParty* incumbent) const
{
    if (!switches.primaries)
        return incumbent->GetLeader();
    // During the primaries the credit goes to whoever leads the party's own poll, at random among
    // those within the margin; a party not yet polled has nobody to credit.
    const TPollData* poll = incumbent->GetLatestPoll();
    const TPercentages* nation = poll && rootUnit ? poll->GetPercentages(rootUnit.get()) : nullptr;
    if (!nation)
        return nullptr;
    std::vector<TLeader*> tied;
    if (nation->GetTiedLeaders(tied, false, -1))
        return tied[static_cast<size_t>(RandomInt(static_cast<int>(tied.size())))];
    return nation->GetCandidateAtRank(1);
}

void TGameXml::applyEconomyChange()
{
    if (!economy)
        return;
    const int before = economy->getLevel();
    economy->AdvanceDay();
    const int after = economy->getLevel();
    if (after == before)
        return;
    const bool rose = after > before;

    const TParty* incumbent = nullptr;
    for (int i = 0; parties && i < parties->GetCount() && !incumbent; ++i)
        if (const TParty* party = parties->GetParty(i); party && party->incumbent)
            incumbent = party;
    if (incumbent) {
        TLeader* subject = findEconomySubject(incumbent);
        const std::string headline =
            rose ? incumbent->name + " Good For Economy!" + (after >= 4 ? " Economy Booming!" : "")
                 : incumbent->name + " Bad For Economy!" + (after <= 1 ? " Economy Looks Gloomy" : "");
        TPlayer* owner = subject ? subject->owner : nullptr;
        if (owner && !owner->withdrawn) {
            // The story lifts the incumbent's name either way; experience carries the direction.
            if (todaysNews)
                todaysNews->AddStory(owner, nullptr, 3, 1, headline, kOneDayStory);
            if (TIssue* experience = subject->FindIssuePosition("experience"))
                experience->SetValueAt(owner->index, experience->GetValueAt(owner->index) + (rose ? 1.0 : -1.0));
        } else if (todaysNews) {
            todaysNews->AddStory(nullptr, nullptr, 3, -1, headline, kOneDayStory);
        }
    }
    postMessage(nullptr, "Economic indicators change!", false);
}
