// The set-up panel of the advertising screen: the ad being made, before it goes into production,
// with its type, budget level, issue, target and insight, and the breakdown of its power.
#include <cmath>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "screens/actions/AdvertisingForm.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

// Edits the ad held in adBeingSetUp: SetAdFocus installs it with its issue, subject and chance
// bonuses, each button click changes one setting and calls Refresh, and ShowSetupPanel writes the
// settings into the labels. Insight use is tracked on the ad and mirrored in the player's research
// through UseInsight and ReleaseInsight, so switching issue or toggling the insight must release
// what was taken. createNowButtonClick hands the ad on through endSetup. PowerLines gives the
// power breakdown listed by the Power button.
std::string PartyNoun(const TPlayer* player)
{
    const TLeader* leader = player ? player->leader.get() : nullptr;
    return leader && leader->party ? leader->party->nameNoun : std::string();
}

// A null issue gives an empty key, so the research queries still receive a string.
std::string IssueKey(const TIssue* issue)
{
    return issue ? issue->key : std::string();
}

}  // namespace

int TadvertisingForm::SelfPromotionBonus(const TPlayer* target) const
{
    const TLeader* leader = player ? player->leader.get() : nullptr;
    // Charisma above 3 adds its excess, only when the ad is about the sponsor: charisma 5 gives 2,
    // and charisma 3 or less gives 0.
    return target == player && leader && leader->charisma > 3 ? leader->charisma - 3 : 0;
}

void TadvertisingForm::SetAdFocus(TAdCampaign* ad, TIssue* issue, TPlayer* target)
{
    ad->issue = issue;
    ad->subject = target;
    ad->selfPromotionBonus = SelfPromotionBonus(target);
    ad->chanceHighlySuccessful = TAdTypes::ClampPercent(ad->GetAdType(), ad->qualityLevel);
    // The insight bonus is derived from the ad's flag, so focusing the ad again neither loses nor
    // doubles it.
    ad->insightChanceBonus = ad->insightUsed ? game->advertising.highlySuccessfulInsightBonus : 0;
    const TLeader* leader = player->leader.get();
    // Ads strength times the game's multiple, truncated toward zero: a multiple of 1.5 and a
    // strength of 3.0 give 4.5, which becomes 4.
    ad->leaderChanceBonus =
        static_cast<int>(std::trunc(game->advertising.highlySuccessfulMultiple * (leader ? leader->adsStrength : 0.0)));
    // Ads still in production open on their description; the others show no info.
    infoSelection = ad->productionDaysLeft > 0 ? kDescription : kNoInfo;
    adBeingSetUp = ad;
}

void TadvertisingForm::ShowSetupPanel()
{
    // The labels are blanked first, so with no ad being set up the panel shows nothing.
    for (Control* l : {NewIssueFocusLabel, NewPlayerFocusLabel, PowerLabel, daysToMakeLabel0, productionBudgetLabel0,
                       ChanceHighlySuccessfulLabel, AddInsightLabel, NewPULabel, adProducingTypeLabel})
        l->SetCaption("");
    TAdCampaign* a = adBeingSetUp;
    if (!a)
        return;
    NewIssueFocusLabel->SetCaption(a->issue ? a->issue->name : "");
    NewPlayerFocusLabel->SetCaption(PartyNoun(a->subject));
    PowerLabel->SetCaption("Power: " + std::to_string(a->GetEffect(player, viewedUnit)));
    daysToMakeLabel0->SetCaption("Turns to create: " + std::to_string(a->productionDaysLeft));
    productionBudgetLabel0->SetCaption("Production budget: " + currency() + " " + FormatNumber(a->productionBudget, 0));
    const TLeader* leader = player->leader.get();
    // The first figure joins base and insight chance: 40 base, 10 from insight and 4 from ads
    // strength read 50% + 4% = 54%.
    std::string chance = "Chance highly successful: " + std::to_string(a->chanceHighlySuccessful + a->insightChanceBonus) +
                         "% + " + std::to_string(a->leaderChanceBonus) + "% (" +
                         (leader ? leader->committeeAbbrev : std::string()) + " Ads Strength) = " +
                         std::to_string(a->chanceHighlySuccessful + a->leaderChanceBonus + a->insightChanceBonus) + "%";
    // The backfire chance is shown only for ads about another player.
    if (a->subject != player)
        chance += ", Backfire " + std::to_string(a->attackBackfireChance) + "%";
    ChanceHighlySuccessfulLabel->SetCaption(chance);
    if (a->insightUsed) {
        AddInsightLabel->SetCaption("Using Insight");
    } else {
        const TResearch* research = player->GetResearch();
        const int insights = research ? research->CountInsightsForIssue(IssueKey(a->issue), a->focusUnit) : 0;
        AddInsightLabel->SetCaption("Insights Available: " + std::to_string(insights));
    }
    const FontSpec& font = NewPULabel->Font();
    // The unit name is cut to 160 pixels in the label's own font, ending in an ellipsis.
    NewPULabel->SetCaption(FitTextToWidth("Localized to: " + unitName(a->focusUnit), "...", 160, font.name, font.size));
    // The type name is shown only when there are several ad types to switch between.
    const bool severalTypes = game->getAdTypes() && game->getAdTypes()->getCount() > 1;
    adProducingTypeLabel->SetCaption(severalTypes && a->GetAdType() ? a->GetAdType()->name : "");
}

void TadvertisingForm::setPanelButtons()
{
    const bool hidden = adBeingSetUp == nullptr;
    for (Control* c : {newAdPlayerImage, newAdIssueImage, changeBudgetButton, ChangeIssueButton, ChangePlayerButton,
                       InsightButton, createNowButton, PowerButton})
        c->ShowHint = hidden;
    // The type button's hint is turned off only when there are several types, so with one type it
    // keeps whatever hint it had.
    if (hidden)
        changeAdTypeButton->ShowHint = true;
    else if (game->getAdTypes() && game->getAdTypes()->getCount() > 1)
        changeAdTypeButton->ShowHint = false;
}

void TadvertisingForm::changeAdTypeButtonClick()
{
    TAdCampaign* a = adBeingSetUp;
    TAdTypes* types = game->getAdTypes();
    if (!a || !types)
        return;
    TAdType* next = types->GetNextAdType(a->GetAdType());
    if (!next)
        return;
    // The chance is clamped for the new type at the ad's current quality level.
    adBox->ChangeAdType(a, next, TAdTypes::ClampPercent(next, a->qualityLevel));
    infoSelection = kDescription;
    Refresh();
}

void TadvertisingForm::changeBudgetButtonClick()
{
    TAdCampaign* a = adBeingSetUp;
    if (!a)
        return;
    // Cycles budget levels 0, 1, 2, then back to 0; any other level falls to 2.
    a->qualityLevel = a->qualityLevel == 0 ? 1 : a->qualityLevel == 1 ? 2 : a->qualityLevel == 2 ? 0 : 2;
    if (const AdQualityStruct* quality = a->GetAdType() ? a->GetAdType()->GetQuality(a->qualityLevel) : nullptr) {
        a->productionBudget = quality->budget;
        int days = quality->turnsToMake;
        // Ads with targeted districts take one turn less, never below zero: 3 turns become 2, and
        // 0 stays 0.
        if (a->targetedDistricts && days > 0)
            --days;
        // All three day counters restart together, so a budget change resets the ad's production
        // timing.
        a->productionDaysLeft = a->productionDaysAtCreation = a->productionDaysPlanned = days;
        a->chanceHighlySuccessful = quality->chanceHighlySuccessful;
    }
    Refresh();
}

void TadvertisingForm::ChangeIssueButtonClick()
{
    TAdCampaign* a = adBeingSetUp;
    if (!a)
        return;
    TIssue* issue = Campaign().PickIssue("Select an issue to focus ad on:", true, viewedUnit, a->subject, false);
    if (!issue)
        return;
    // An insight serves one issue: the records taken for the old one go back, so they are not
    // held for ever by an ad that no longer uses them.
    if (a->insightUsed && issue != a->issue) {
        if (TResearch* research = player->GetResearch())
            research->ReleaseInsight(IssueKey(a->issue), a->focusUnit);
        a->insightUsed = false;
        a->insightChanceBonus = 0;
    }
    a->issue = issue;
    Refresh();
}

void TadvertisingForm::ChangePlayerButtonClick()
{
    TAdCampaign* a = adBeingSetUp;
    if (!a)
        return;
    TPlayer* target = Campaign().PickPlayer("Select a player to focus ad on:");
    if (!target)
        return;
    a->subject = target;
    // The bonus belongs to an ad about the sponsor only; an attack ad never carries it.
    a->selfPromotionBonus = SelfPromotionBonus(target);
    Refresh();
}

void TadvertisingForm::InsightButtonClick()
{
    TAdCampaign* a = adBeingSetUp;
    TResearch* research = player ? player->GetResearch() : nullptr;
    if (!a || !research)
        return;
    // Acts as a toggle: taking an insight needs at least one for the current issue and focus unit,
    // and a second click returns it.
    if (!a->insightUsed) {
        if (research->CountInsightsForIssue(IssueKey(a->issue), a->focusUnit) >= 1) {
            research->UseInsight(IssueKey(a->issue), a->focusUnit);
            a->insightUsed = true;
            a->insightChanceBonus = game->advertising.highlySuccessfulInsightBonus;
        } else {
            prompts.Show("No Insights available for this issue yet! You need to research an Insight for this issue "
                         "first.");
        }
    } else {
        research->ReleaseInsight(IssueKey(a->issue), a->focusUnit);
        a->insightUsed = false;
        a->insightChanceBonus = 0;
    }
    Refresh();
}

void TadvertisingForm::createNowButtonClick()
{
    if (!adBeingSetUp)
        return;
    // endSetup runs first; the info selection is then cleared and the ad list refiltered.
    endSetup();
    infoSelection = kNoInfo;
    FilterAdsByUnit();
    Refresh();
}

StringList TadvertisingForm::PowerLines(const TAdCampaign& a) const
{
    auto line = [](const std::string& label, int value) {
        return label + FormatSignedNumber(value, false, "");
    };
    const Theme* theme = player ? player->GetTheme() : nullptr;
    int themeBonus = 0;
    // The theme bonus counts only when the issue is in the theme and the theme assigns that issue
    // to the ad's subject.
    if (theme && a.issue && theme->IsIssueInTheme(a.issue->key) && theme->GetWhoForIssue(a.issue) == a.subject)
        themeBonus = theme->GetIssueBonus(a.issue->key);
    int localization = 0;
    // A focus unit of the fundamental kind takes the localized-constituency bonus, any other
    // non-root unit takes the region bonus, and the root or no unit gives 0.
    if (a.focusUnit && a.focusUnit->kind == TPoliticalUnit::kFundamental)
        localization = game->getBonusLocalizedConstituency();
    else if (a.focusUnit && a.focusUnit != game->getRootUnit())
        localization = game->getBonusLocalizedRegion();
    // The If Successful row is a fixed +1, and attack power counts only for ads about another
    // player.
    return {line("Ad Type: ", a.basePower),
            line("If Successful: ", 1),
            line("In Theme: ", themeBonus),
            line("Attack: ", a.subject == player ? 0 : a.attackPowerBonus),
            line("Localization: ", localization),
            line("Issue: ", a.GetIssueModifier(player, viewedUnit))};
}

void TadvertisingForm::PowerButtonClick()
{
    if (!adBeingSetUp)
        return;
    // The list is only for reading: the chooser's answer is ignored.
    chooseFromList("Ad Power", "Ad Power:", PowerLines(*adBeingSetUp), false);
}
