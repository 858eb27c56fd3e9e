/*
 * Tests the advertising screen over the tessarine scenario from the source tree, with button
 * artwork and a sound written into a scoped data root and the desktop forced to 1024x768. The
 * fixture gives the player 10 free command points and scripts every prompt. host.pickedPlayer and
 * host.pickedIssue answer the player and issue pickers, null cancelling; ScriptedPrompts logs each
 * show or ask text and returns prompts.answer; the list chooser logs its title and lines and
 * returns pickerAnswer. Tests seed finished ads with addAd, open the screen on a unit and press
 * its commands. They then check the ad box, HQ points, research insights and captions. A disabled
 * test saves screenshots.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/actions/AdvertisingForm.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/LookSupport.h"
#include "screens/actions/SpinMeistersForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

void WriteAdvertisingArtwork(const ScopedDataRoot& root)
{
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/advertising/";
    for (const char* name : {"radar_disk_active", "pressing", "checkmark", "globe", "exit", "up-arrow", "down-arrow",
                             "info", "globe_arrows", "lightbulb_lit", "hand_stop"}) {
        // Each button name gets a 32x32 on and off picture in different colours. A 24x24 exit pair
        // and ads.wav are added, and the new-ad test looks for that sound in the log.
        startscreens::WriteKeyedPicture(root, folder + name + "-on.bmp", 32, 32, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + name + "-off.bmp", 32, 32, 0x0000C0);
    }
    startscreens::WriteKeyedPicture(root, folder + "exit_24x24-on.bmp", 24, 24, 0x00C000);
    startscreens::WriteKeyedPicture(root, folder + "exit_24x24-off.bmp", 24, 24, 0x0000C0);
    root.WriteWav("sounds/ads.wav", 10);
}

// The insight records the player has marked used.
int UsedInsights(const TResearch& research)
{
    int used = 0;
    for (int i = 0; i < research.getCount(); ++i)
        used += research.GetAt(i)->kind == TBreakthrough::kInsight && research.GetAt(i)->use == TBreakthrough::kUsed;
    return used;
}

std::string NameOf(const TPoliticalUnit* unit)
{
    // Falls back to the raw name when the unit has no description; expected picker lines and
    // captions are built with it.
    return unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
}

}  // namespace

class AdvertisingFormTest : public ::testing::Test {
protected:
    AdvertisingFormTest()
    {
        // The destructor clears this override so it does not outlast the test.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteAdvertisingArtwork(root);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = true;
        // total 10 and used 0 give 10 free points; tests vary used to change that.
        hq()->total = 10;
        hq()->used = 0;
        host.pickedPlayer = host.player;
        host.pickedIssue = firstIssue();
        // units holds every unit in CollectAllUnits order. region is the root's first child and
        // seat that region's first child; otherSeat sits under the root's second child, outside
        // region.
        TPoliticalUnit* root = game->getRootUnit();
        root->CollectAllUnits(units);
        region = root->GetChild(0);
        seat = region->GetChild(0);
        otherSeat = root->GetChild(1)->GetChild(0);
    }
    ~AdvertisingFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    HQ* hq() { return host.player->GetHQ(); }
    AdBox* box() { return host.player->GetAdBox(); }
    TLeader* leader() { return host.player->leader.get(); }
    TIssue* firstIssue()
    {
        // Returns null when every issue is local.
        for (int i = 0; i < game->getIssueCount(); ++i)
            if (!game->getIssue(i)->localIssue)
                return game->getIssue(i);
        return nullptr;
    }
    TIssue* secondIssue()
    {
        TIssue* first = firstIssue();
        // Skips the first non-local issue, so tests get a different issue to switch to.
        for (int i = 0; i < game->getIssueCount(); ++i)
            if (!game->getIssue(i)->localIssue && game->getIssue(i) != first)
                return game->getIssue(i);
        return nullptr;
    }
    TPlayer* rival()
    {
        // Tests use this player as an attack ad's subject.
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                return game->getPlayer(i);
        return nullptr;
    }
    // A finished campaign localised to the unit.
    TAdCampaign* addAd(TPoliticalUnit* unit, int daysLeft = 0)
    {
        // Ad type 0 at quality 0. productionDaysLeft 0 makes the ad finished, and a positive value
        // leaves it in production.
        TAdCampaign* ad = box()->AddAd(host.player, game->getAdTypes()->GetAdType(0), 0, units, unit, false);
        ad->inSetup = false;
        ad->issue = firstIssue();
        ad->productionDaysLeft = daysLeft;
        return ad;
    }
    // The screen shown on a unit, its prompts and list picker scripted.
    std::unique_ptr<TadvertisingForm> open(TPoliticalUnit* unit)
    {
        // The returned pointer owns the form, so the screen goes away when the test's variable
        // leaves scope.
        auto form = std::make_unique<TadvertisingForm>(host, nullptr);
        form->viewedUnit = unit;
        form->prompts = prompts.Prompts();
        form->chooseFromList = [this](const std::string& title, const std::string&, const StringList& lines, bool) {
            pickerTitles.push_back(title);
            pickerLines = lines;
            return pickerAnswer;
        };
        form->showForm();
        return form;
    }
    // A new ad made on the screen and left in set-up.
    TAdCampaign* newAd(TadvertisingForm& form)
    {
        form.newAdButtonClick();
        // Null when the command was refused or a picker cancelled.
        return form.adBeingSetUp;
    }

    ScopedRecordingSound sound;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
    std::vector<std::string> pickerTitles;
    StringList pickerLines;
    // The default -1 answers the list chooser with a cancel.
    int pickerAnswer = -1;
    std::vector<TPoliticalUnit*> units;
    TPoliticalUnit* region = nullptr;
    TPoliticalUnit* seat = nullptr;
    TPoliticalUnit* otherSeat = nullptr;
};

TEST_F(AdvertisingFormTest, NewAdCommandRefusesInRuleOrderAndSpendsOnlyWhenBothPickersAnswer)
{
    // The cases run in rule order. A full box of 6 is refused even with free points; then five ads
    // with no points are refused; then a cancelled picker ends silently. Only the last case spends
    // a point and plays the sound.
    ASSERT_EQ(game->advertising.maxPerPlayer, 6);
    struct Case {
        const char* name;
        int adsInBox;
        int freeCPs;
        bool pickPlayer;
        bool pickIssue;
        std::string message;
        bool created;
    };
    const Case cases[] = {
        {"full box, points free", 6, 5, true, true, "show: Too many ads! Delete an add first.", false},
        {"room, no points", 5, 0, true, true, "show: Not enough CPs! Creating an ad requires 1 CP.", false},
        {"player picker cancelled", 0, 5, false, true, "", false},
        {"issue picker cancelled", 0, 5, true, false, "", false},
        {"both chosen", 2, 1, true, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player's box carries over between cases, so it is emptied and refilled each time,
        // alternating root and otherSeat.
        while (box()->getCount() > 0)
            box()->DeleteAd(0);
        for (int i = 0; i < c.adsInBox; ++i)
            addAd(i % 2 == 0 ? game->getRootUnit() : otherSeat);
        // For example, freeCPs 1 sets used to 10 - 1 = 9, leaving exactly the point a new ad
        // costs, and the created case expects 0 free afterward.
        hq()->used = hq()->total - c.freeCPs;
        host.pickedPlayer = c.pickPlayer ? host.player : nullptr;
        host.pickedIssue = c.pickIssue ? firstIssue() : nullptr;
        prompts.log.clear();
        sound.log->clear();
        auto form = open(game->getRootUnit());
        form->newAdButtonClick();
        EXPECT_EQ(prompts.log.empty() ? std::string() : prompts.log.front(), c.message);
        EXPECT_EQ(box()->getCount(), c.adsInBox + (c.created ? 1 : 0));
        EXPECT_EQ(hq()->FreeCommandPoints(), c.freeCPs - (c.created ? 1 : 0));
        EXPECT_EQ(form->adBeingSetUp != nullptr, c.created);
        const bool played = std::find(sound.log->begin(), sound.log->end(), "play ads.wav") != sound.log->end();
        EXPECT_EQ(played, c.created);
        if (c.created) {
            const TAdCampaign* ad = form->adBeingSetUp;
            // A new ad starts at quality 0 with that level's turnsToMake and budget, focused on
            // the viewed unit.
            const AdQualityStruct* low = game->getAdTypes()->GetAdType(0)->GetQuality(0);
            EXPECT_TRUE(ad->inSetup);
            EXPECT_EQ(ad->qualityLevel, 0);
            EXPECT_EQ(ad->productionDaysLeft, low->turnsToMake);
            EXPECT_EQ(ad->productionDaysAtCreation, low->turnsToMake);
            EXPECT_EQ(ad->productionBudget, low->budget);
            EXPECT_EQ(ad->issue, firstIssue());
            EXPECT_EQ(ad->focusUnit, game->getRootUnit());
            EXPECT_EQ(form->infoSelection, TadvertisingForm::kDescription);
            // Its row stays empty and the button now stops production.
            EXPECT_EQ(std::count(form->shownAds.begin(), form->shownAds.end(), ad), 0);
        }
    }
}

TEST_F(AdvertisingFormTest, NewAdInATargetedSeatTakesOneTurnLess)
{
    TPartyOnBallot* entry =
        seat->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(leader()->party->id);
    ASSERT_NE(entry, nullptr);
    // Marking the player's party targeted on the seat's ballot takes one turn off production.
    entry->targeted = true;
    auto form = open(seat);
    TAdCampaign* ad = newAd(*form);
    ASSERT_NE(ad, nullptr);
    const TAdType* type = ad->GetAdType();
    EXPECT_TRUE(ad->targetedDistricts);
    EXPECT_EQ(ad->productionDaysLeft, type->GetQuality(0)->turnsToMake - 1);
    // Every budget level keeps the day less.
    form->changeBudgetButtonClick();
    EXPECT_EQ(ad->productionDaysLeft, type->GetQuality(1)->turnsToMake - 1);
    // The nation's own ballot decides there: not targeted.
    form->createNowButtonClick();
    // createNow ends the first set-up, so a second ad can be started from the root screen.
    auto nation = open(game->getRootUnit());
    TAdCampaign* national = newAd(*nation);
    EXPECT_FALSE(national->targetedDistricts);
    EXPECT_EQ(national->productionDaysLeft, type->GetQuality(0)->turnsToMake);
}

TEST_F(AdvertisingFormTest, FilterShowsAdsOfTheUnitItsParentAndTheNation)
{
    // The seat is a fundamental unit and otherSeat lies in another region; the filter cases rely
    // on both.
    ASSERT_EQ(seat->kind, TPoliticalUnit::kFundamental);
    ASSERT_NE(region, otherSeat->GetParent());
    TAdCampaign* national = addAd(game->getRootUnit());
    TAdCampaign* regional = addAd(region);
    TAdCampaign* local = addAd(seat);
    struct Case {
        TPoliticalUnit* viewed;
        std::vector<TAdCampaign*> shown;
    };
    // A unit sees the ads focused on itself, its parent and the nation, in box order. otherSeat's
    // parent is another region, so only the national ad shows there.
    const Case cases[] = {
        {game->getRootUnit(), {national}},
        {region, {national, regional}},
        {seat, {national, regional, local}},
        {otherSeat, {national}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewed->name);
        auto form = open(c.viewed);
        EXPECT_EQ(form->shownAds, c.shown);
    }
}

TEST_F(AdvertisingFormTest, RunSetsOnlyTheViewedUnitsFlagAndHaltNeverSetsHalted)
{
    TAdCampaign* ad = addAd(game->getRootUnit());
    ad->halted = true;
    auto form = open(seat);
    ASSERT_EQ(form->RowAd(0), ad);
    // Running at the seat clears halted and sets the target flag for the seat alone among all
    // units.
    form->runningLabel0Click(0);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_FALSE(ad->halted);
    for (const TPoliticalUnit* unit : units)
        EXPECT_EQ(ad->IsTargetUnit(unit), unit == seat) << unit->name;
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Running");
    EXPECT_NE(form->powerLabels[0]->Caption(), "");

    // Halting clears the seat's flag with a prompt, leaves halted false, and shows the
    // start-running hint.
    form->HaltButton0Click(0);
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: This ad has been halted for this political unit."});
    EXPECT_FALSE(ad->IsTargetUnit(seat));
    EXPECT_FALSE(ad->halted);
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Click checkmark to left to start running.");

    // At the limit the run is refused and the flag stays clear.
    prompts.log.clear();
    // Two recorded runs against a limit of 2 reach the maximum. The status names it, and a run is
    // refused with the same text.
    ad->maxTurnsCanRun = 2;
    ad->IncrementUnitRuns(seat);
    ad->IncrementUnitRuns(seat);
    form->Refresh();
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Run max. times in this political unit.");
    form->runningLabel0Click(0);
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: Run max. times in this political unit."});
    EXPECT_FALSE(ad->IsTargetUnit(seat));
    // An ad type without a limit (-1) always runs.
    prompts.log.clear();
    ad->maxTurnsCanRun = -1;
    form->runningLabel0Click(0);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_TRUE(ad->IsTargetUnit(seat));
}

TEST_F(AdvertisingFormTest, AnAdInProductionNeitherRunsNorHalts)
{
    TAdCampaign* ad = addAd(seat, 2);
    ad->SetTargetUnit(seat, 1);
    auto form = open(seat);
    // While production days remain, the row shows the turns left with blank power and budget. Both
    // commands are refused with the same wait prompt, leaving the flag and halted unchanged.
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Turns to make: 2");
    EXPECT_EQ(form->powerLabels[0]->Caption(), "");
    EXPECT_EQ(form->broadcastBudgetLabels[0]->Caption(), "");
    form->HaltButton0Click(0);
    form->runningLabel0Click(0);
    const std::string wait = "show: Ad not completed yet. Wait until ad created first.";
    EXPECT_EQ(prompts.log, (std::vector<std::string>{wait, wait}));
    EXPECT_TRUE(ad->IsTargetUnit(seat));
    EXPECT_FALSE(ad->halted);
}

TEST_F(AdvertisingFormTest, StatusTextsFollowTheRuleOrder)
{
    TAdCampaign* ad = addAd(seat);
    auto form = open(seat);
    ad->SetTargetUnit(seat, 1);
    ad->IncrementUnitRuns(seat);
    ad->maxTurnsCanRun = 8;
    ad->outcome = 2;
    form->Refresh();
    // One recorded run shows as turn 2 of the limit 8; a limit of -1 drops the "/8".
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Running (turn 2/8)");
    // An ad type without a run limit shows the turn alone.
    ad->maxTurnsCanRun = -1;
    form->Refresh();
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Running (turn 2)");
    ad->maxTurnsCanRun = 8;
    form->Refresh();
    EXPECT_EQ(form->SuccessLabels[0]->Caption(), "Highly Successful");
    EXPECT_EQ(form->broadcastBudgetLabels[0]->Caption().rfind("Broadcast budget: " + game->getCurrencySymbol() + " ", 0),
              0u);
    // Halted takes over the status from running. Outcome 0 reads Backfired, coloured 0x0000FF,
    // with power 0.
    ad->halted = true;
    ad->outcome = 0;
    form->Refresh();
    EXPECT_EQ(form->adStatusLabels[0]->Caption(), "Status: Halted");
    EXPECT_EQ(form->SuccessLabels[0]->Caption(), "Backfired");
    EXPECT_EQ(form->SuccessLabels[0]->Font().color, 0x0000FFu);
    EXPECT_EQ(form->powerLabels[0]->Caption(), "Power: 0");
    EXPECT_EQ(form->LocalizationLabels[0]->Caption(), "Localized: " + NameOf(seat));
}

TEST_F(AdvertisingFormTest, WhereListsTheRootRegionsAndSeatsWithTheFlagSet)
{
    TAdCampaign* ad = addAd(game->getRootUnit());
    ad->SetTargetUnit(otherSeat, 1);
    ad->SetTargetUnit(region, 1);
    ad->SetTargetUnit(game->getRootUnit(), 1);
    auto form = open(game->getRootUnit());
    // Lists each unit whose flag is set, in CollectAllUnits order, so the root comes first.
    form->whereAdBroadcastLabel0Click(0);
    std::vector<std::string> expected;
    for (const TPoliticalUnit* unit : units)
        if (unit == game->getRootUnit() || unit == region || unit == otherSeat)
            expected.push_back(NameOf(unit));
    EXPECT_EQ(pickerTitles, std::vector<std::string>{"List of Political Units"});
    EXPECT_EQ(pickerLines, expected);
    EXPECT_EQ(pickerLines.front(), NameOf(game->getRootUnit()));
}

TEST_F(AdvertisingFormTest, DeleteRefundsOnlyBeforeProductionBegins)
{
    struct Case {
        int daysAtStart;
        int daysLeft;
        int refund;
    };
    // A one-point refund comes only when daysLeft still equals daysAtCreation and is above zero.
    // Part-made, finished and zero-day ads refund nothing.
    for (const Case& c : {Case{2, 2, 1}, Case{2, 1, 0}, Case{2, 0, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.daysAtStart) + "/" + std::to_string(c.daysLeft));
        TAdCampaign* ad = addAd(seat, c.daysLeft);
        ad->productionDaysAtCreation = c.daysAtStart;
        hq()->used = 5;
        auto form = open(seat);
        form->SelectAdInfo(0);
        EXPECT_FALSE(form->adInfoProductionCostLabel->Hidden());
        // The first delete is declined and keeps the ad; the second is accepted. Each case ends
        // with an empty box, which the next case relies on.
        prompts.answer = false;
        form->deleteLabel0Click(0);
        EXPECT_EQ(box()->getCount(), 1);
        prompts.answer = true;
        form->deleteLabel0Click(0);
        EXPECT_EQ(box()->getCount(), 0);
        EXPECT_TRUE(form->shownAds.empty());
        EXPECT_EQ(hq()->used, 5 - c.refund);
        EXPECT_EQ(form->infoSelection, TadvertisingForm::kNoInfo);
        EXPECT_TRUE(form->adInfoProductionCostLabel->Hidden());
    }
}

TEST_F(AdvertisingFormTest, StopRefundsThePointAndReleasesTheInsight)
{
    TResearch* research = host.player->GetResearch();
    research->AddCompleted(firstIssue(), nullptr, TBreakthrough::kInsight, game->getRootUnit());
    ASSERT_EQ(research->CountInsightsForIssue(firstIssue()->key, game->getRootUnit()), 1);
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    ASSERT_NE(ad, nullptr);
    // The insight button marks the ad and one research insight used. Pressing new-ad during set-up
    // then asks to stop; accepting refunds the point, removes the ad and releases the insight.
    form->InsightButtonClick();
    EXPECT_TRUE(ad->insightUsed);
    EXPECT_EQ(UsedInsights(*research), 1);
    EXPECT_EQ(hq()->used, 1);
    prompts.answer = true;
    form->newAdButtonClick();
    EXPECT_EQ(prompts.log.back(), "ask: Are you sure you want to stop this ad production? (There is no cost to stop "
                                  "this ad production at this point.)");
    EXPECT_EQ(hq()->used, 0);
    EXPECT_EQ(box()->getCount(), 0);
    EXPECT_EQ(form->adBeingSetUp, nullptr);
    EXPECT_EQ(UsedInsights(*research), 0);
}

TEST_F(AdvertisingFormTest, PagesOfFourCountOnlyTheAdsWithRows)
{
    std::vector<TAdCampaign*> ads;
    for (int i = 0; i < 5; ++i)
        ads.push_back(addAd(game->getRootUnit()));
    auto form = open(game->getRootUnit());
    EXPECT_TRUE(form->AdUpButton->Hidden());
    EXPECT_FALSE(form->AdDownButton->Hidden());
    // Rows come in pages of four. Five ads give a second page holding ads[4] alone, with up shown
    // and down hidden.
    form->AdDownButtonClick();
    EXPECT_EQ(form->RowAd(0), ads[4]);
    EXPECT_EQ(form->RowAd(1), nullptr);
    EXPECT_FALSE(form->AdUpButton->Hidden());
    EXPECT_TRUE(form->AdDownButton->Hidden());
    form->AdUpButtonClick();
    EXPECT_EQ(form->RowAd(0), ads[0]);

    // During set-up, also after a filter that moves nowhere, the ad being made has no row.
    box()->DeleteAd(ads[4]);
    ads.pop_back();
    form->FilterAdsByUnit();
    TAdCampaign* made = newAd(*form);
    ASSERT_NE(made, nullptr);
    // Choosing the root again keeps the set-up going. The ad being made still has no row, so four
    // ads need no second page.
    pickerAnswer = 0;  // the root again
    form->ChangePUButtonClick();
    EXPECT_EQ(form->adBeingSetUp, made);
    EXPECT_EQ(form->shownAds, ads);
    EXPECT_TRUE(form->AdDownButton->Hidden());
    // A real fifth ad brings the down button, and the fifth row is reachable.
    TAdCampaign* fifth = addAd(game->getRootUnit());
    form->ChangePUButtonClick();
    // A fifth finished ad brings the second page back.
    EXPECT_FALSE(form->AdDownButton->Hidden());
    form->AdDownButtonClick();
    EXPECT_EQ(form->RowAd(0), fifth);
}

TEST_F(AdvertisingFormTest, ChangingTheViewedUnitEndsTheSetUp)
{
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    pickerAnswer = 1;  // the first region
    // Picking a different unit ends the set-up: the ad leaves set-up but stays in the box.
    form->ChangePUButtonClick();
    EXPECT_EQ(pickerTitles.back(), "List of Political Units");
    EXPECT_EQ(form->viewedUnit, game->getRootUnit()->GetChild(0));
    EXPECT_EQ(form->adBeingSetUp, nullptr);
    EXPECT_FALSE(ad->inSetup);
    EXPECT_EQ(box()->getCount(), 1);
    // The change-ad command goes to the ad's unit.
    pickerAnswer = 0;
    // The change-ad chooser lists only the ad's own unit, and answering 0 moves the view there.
    form->ChangeAdButtonClick();
    EXPECT_EQ(pickerLines, StringList{NameOf(game->getRootUnit())});
    EXPECT_EQ(form->viewedUnit, game->getRootUnit());
    EXPECT_EQ(form->RowAd(0), ad);
}

TEST_F(AdvertisingFormTest, UnitChooserListsTheNationItsRegionsAndSeatsNotInAnOffYear)
{
    seat->GetElectionEventForParty(nullptr)->offYear = true;
    auto form = open(game->getRootUnit());
    form->ChangePUButtonClick();
    TPoliticalUnit* root = game->getRootUnit();
    // Expected order is the root, each of its children, then the fundamental units whose election
    // is missing or not off-year. The seat is off-year, so it is absent.
    StringList expected{NameOf(root)};
    for (int i = 0; i < root->getChildCount(); ++i)
        expected.push_back(NameOf(root->GetChild(i)));
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* election = root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr);
        if (!election || !election->offYear)
            expected.push_back(NameOf(root->GetFundamentalUnit(i)));
    }
    EXPECT_EQ(pickerLines, expected);
    EXPECT_EQ(std::count(pickerLines.begin(), pickerLines.end(), NameOf(seat)), 0);
    // Cancel changes nothing.
    EXPECT_EQ(form->viewedUnit, root);
}

TEST_F(AdvertisingFormTest, BudgetCyclesThroughTheLevels)
{
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    const TAdType* type = ad->GetAdType();
    // Each press steps the quality 0, 1, 2 and back to 0, taking turns, days at creation, budget
    // and chance from the new level.
    for (int level : {1, 2, 0, 1}) {
        form->changeBudgetButtonClick();
        EXPECT_EQ(ad->qualityLevel, level);
        EXPECT_EQ(ad->productionDaysLeft, type->GetQuality(level)->turnsToMake);
        EXPECT_EQ(ad->productionDaysAtCreation, ad->productionDaysLeft);
        EXPECT_EQ(ad->productionBudget, type->GetQuality(level)->budget);
        EXPECT_EQ(ad->chanceHighlySuccessful, type->GetQuality(level)->chanceHighlySuccessful);
    }
    EXPECT_EQ(form->daysToMakeLabel0->Caption(), "Turns to create: " + std::to_string(ad->productionDaysLeft));
}

TEST_F(AdvertisingFormTest, ALevelChanceAbove100IsCappedByFocusAndTypeChangeOnly)
{
    auto extra = std::make_unique<TAdType>();
    extra->id = "sure_thing";
    extra->name = "Sure Thing";
    extra->description = "Cannot miss.";
    extra->AddQuality("LOW", 100, 1, 120);
    extra->AddQuality("MED", 200, 2, 120);
    extra->AddQuality("HIGH", 300, 3, 120);
    TAdType* sure = extra.get();
    TAdTypes* types = game->getAdTypes();
    types->AddAdType(std::move(extra));
    auto form = open(game->getRootUnit());

    // For the added type, focusing gives the level-0 ad a chance of 100, while the budget change
    // to level 1 shows 120 uncapped.
    TAdCampaign* focused = box()->AddAd(host.player, sure, 0, units, game->getRootUnit(), false);
    form->SetAdFocus(focused, firstIssue(), host.player);
    EXPECT_EQ(focused->chanceHighlySuccessful, 100);
    form->changeBudgetButtonClick();
    EXPECT_EQ(focused->chanceHighlySuccessful, 120);
    form->createNowButtonClick();

    // From the type before it, a type change reaches the capped type.
    TAdCampaign* changed = newAd(*form);
    // Steps to the type before the added last one, so the next press reaches it.
    while (changed->GetAdType() != types->GetAdType(types->getCount() - 2))
        form->changeAdTypeButtonClick();
    EXPECT_FALSE(form->changeAdTypeButton->Hidden());
    form->changeAdTypeButtonClick();
    EXPECT_EQ(changed->GetAdType(), sure);
    // The type change also caps the chance at 100 and keeps the issue.
    EXPECT_EQ(changed->chanceHighlySuccessful, 100);
    EXPECT_EQ(changed->issue, firstIssue());
    EXPECT_EQ(form->infoSelection, TadvertisingForm::kDescription);
    EXPECT_EQ(form->adProducingTypeLabel->Caption(), "Sure Thing");
}

TEST_F(AdvertisingFormTest, ChanceTextWithBackfireAndInsight)
{
    leader()->adsStrength = 2.5;
    leader()->committeeAbbrev = "XYZ";
    game->advertising.highlySuccessfulMultiple = 2;
    game->advertising.highlySuccessfulInsightBonus = 10;
    TResearch* research = host.player->GetResearch();
    research->AddCompleted(firstIssue(), nullptr, TBreakthrough::kInsight, game->getRootUnit());
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    const int level = ad->chanceHighlySuccessful;
    auto text = [&](int a, int c) {
        return "Chance highly successful: " + std::to_string(a) + "% + 5% (XYZ Ads Strength) = " + std::to_string(c) +
               "%";
    };
    // With ads strength 2.5 and multiple 2 the label adds 5%. The insight bonus of 10 raises the
    // first figure and the total alike.
    EXPECT_EQ(form->ChanceHighlySuccessfulLabel->Caption(), text(level, level + 5));
    EXPECT_EQ(form->AddInsightLabel->Caption(), "Insights Available: 1");

    form->InsightButtonClick();
    EXPECT_EQ(form->ChanceHighlySuccessfulLabel->Caption(), text(level + 10, level + 15));
    EXPECT_EQ(form->AddInsightLabel->Caption(), "Using Insight");
    form->InsightButtonClick();
    // Pressing insight again restores the chance and returns the insight to research.
    EXPECT_EQ(form->ChanceHighlySuccessfulLabel->Caption(), text(level, level + 5));
    EXPECT_EQ(UsedInsights(*research), 0);

    // An attack ad adds its backfire chance.
    host.pickedPlayer = rival();
    // A rival subject makes this an attack ad, and the label appends its backfire chance.
    form->ChangePlayerButtonClick();
    EXPECT_EQ(form->ChanceHighlySuccessfulLabel->Caption(),
              text(level, level + 5) + ", Backfire " + std::to_string(ad->attackBackfireChance) + "%");

    // No insight on the new issue: the command refuses.
    host.pickedIssue = secondIssue();
    form->ChangeIssueButtonClick();
    prompts.log.clear();
    form->InsightButtonClick();
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: No Insights available for this issue yet! You need to "
                                                    "research an Insight for this issue first."});
    EXPECT_FALSE(ad->insightUsed);
}

TEST_F(AdvertisingFormTest, ChangingTheIssueGivesBackTheOldIssuesInsight)
{
    game->advertising.highlySuccessfulInsightBonus = 10;
    TResearch* research = host.player->GetResearch();
    research->AddCompleted(firstIssue(), nullptr, TBreakthrough::kInsight, game->getRootUnit());
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    form->InsightButtonClick();
    ASSERT_TRUE(ad->insightUsed);
    ASSERT_EQ(UsedInsights(*research), 1);
    host.pickedIssue = secondIssue();
    // A new issue drops the used insight, zeroes its chance bonus and returns the research record.
    form->ChangeIssueButtonClick();
    EXPECT_EQ(ad->issue, secondIssue());
    EXPECT_FALSE(ad->insightUsed);
    EXPECT_EQ(ad->insightChanceBonus, 0);
    EXPECT_EQ(UsedInsights(*research), 0);
    // A cancelled picker changes nothing.
    host.pickedIssue = nullptr;
    // A null picked issue is a cancelled picker.
    form->ChangeIssueButtonClick();
    EXPECT_EQ(ad->issue, secondIssue());
}

TEST_F(AdvertisingFormTest, SelfPromotionFollowsEveryRetargeting)
{
    leader()->charisma = 5;
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    // Charisma 5 gives an own ad a self-promotion bonus of 2. An attack ad, or charisma 3 after
    // re-picking the player, gives 0.
    EXPECT_EQ(ad->selfPromotionBonus, 2);
    const int own = ad->GetEffect(host.player, game->getRootUnit());
    host.pickedPlayer = rival();
    form->ChangePlayerButtonClick();
    EXPECT_EQ(ad->selfPromotionBonus, 0);
    host.pickedPlayer = host.player;
    form->ChangePlayerButtonClick();
    EXPECT_EQ(ad->selfPromotionBonus, 2);
    // Switching back to the own player restores the same effect as before.
    EXPECT_EQ(ad->GetEffect(host.player, game->getRootUnit()), own);
    leader()->charisma = 3;
    form->ChangePlayerButtonClick();
    EXPECT_EQ(ad->selfPromotionBonus, 0);
}

TEST_F(AdvertisingFormTest, PowerOverItsParts)
{
    game->advertising.bonusLocalizedConstituency = 3;
    game->advertising.bonusLocalizedRegion = 2;
    struct Case {
        const char* name;
        bool attack;
        int outcome;
        int self;
        TPoliticalUnit* focus;
        int fixedPart;  // all but base and the issue modifier
    };
    TAdCampaign* ad = addAd(game->getRootUnit());
    ad->basePower = 4;
    ad->attackPowerBonus = 2;
    // Worked seat case: base 4, plus 1 for success, 2 for self-promotion and the constituency
    // bonus 3, is 10 plus the issue modifier. The region case is 4 + 3 + 2, an attack adds 2, and
    // a backfire gives 0. The effect is always measured at the seat.
    const Case cases[] = {
        {"own, successful, nation", false, 1, 0, game->getRootUnit(), 1},
        {"attack, successful, nation", true, 1, 0, game->getRootUnit(), 2 + 1},
        {"own, highly successful, region", false, 2, 0, region, 3 + 2},
        {"own, self-promotion, seat", false, 1, 2, seat, 1 + 2 + 3},
        {"backfired", false, 0, 2, seat, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ad->subject = c.attack ? rival() : host.player;
        ad->outcome = c.outcome;
        ad->selfPromotionBonus = c.self;
        ad->focusUnit = c.focus;
        // The issue modifier is read from the ad, so each case fixes only the other parts.
        const int issue = ad->GetIssueModifier(host.player, seat);
        const int expected = c.outcome == 0 ? 0 : 4 + c.fixedPart + issue;
        EXPECT_EQ(ad->GetEffect(host.player, seat), expected);
    }
}

TEST_F(AdvertisingFormTest, PowerBreakdownHasSixUnsummedLines)
{
    game->advertising.bonusLocalizedRegion = 2;
    auto form = open(region);
    TAdCampaign* ad = newAd(*form);
    ad->basePower = 4;
    ad->attackPowerBonus = 3;
    ad->outcome = 2;
    host.pickedPlayer = rival();
    form->ChangePlayerButtonClick();
    form->PowerButtonClick();
    EXPECT_EQ(pickerTitles, std::vector<std::string>{"Ad Power"});
    const int issue = ad->GetIssueModifier(host.player, region);
    // Zero shows as "+-"; other values show an explicit sign and their absolute value.
    auto sign = [](int v) { return v == 0 ? std::string("+-") : (v > 0 ? "+" : "-") + std::to_string(std::abs(v)); };
    // Six lines with no total. The ad is focused on the region, so localisation shows the region
    // bonus 2.
    EXPECT_EQ(pickerLines, (StringList{"Ad Type: +4", "If Successful: +1", "In Theme: +-", "Attack: +3",
                                      "Localization: +2", "Issue: " + sign(issue)}));
}

TEST_F(AdvertisingFormTest, DescriptionIsPaintedInItsBox)
{
    game->getAdTypes()->GetAdType(0)->description = std::string(200, 'W');
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    ASSERT_NE(ad, nullptr);
    auto boxPixels = [&] {
        std::vector<int> pixels;
        // Samples every second pixel of the description box, x 543 to 750 and y 99 to 180.
        // Clearing the info selection must change them, showing the text was drawn inside.
        for (int y = 99; y < 99 + 82; y += 2)
            for (int x = 543; x < 543 + 208; x += 2)
                pixels.push_back(static_cast<int>(form->backBuffer.Pixel(x, y)));
        return pixels;
    };
    const std::vector<int> withText = boxPixels();
    EXPECT_EQ(form->adBlurbLabel->Caption(), std::string(200, 'W'));
    form->SelectAdInfo(-1);
    EXPECT_NE(boxPixels(), withText);
}

TEST_F(AdvertisingFormTest, CloseKeepsTheAdInProduction)
{
    auto form = open(game->getRootUnit());
    TAdCampaign* ad = newAd(*form);
    form->DoneButtonClick();
    // Done ends the set-up but keeps the ad and its spent point, closing with modal result 1.
    EXPECT_FALSE(ad->inSetup);
    EXPECT_EQ(form->adBeingSetUp, nullptr);
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(box()->getCount(), 1);
    EXPECT_EQ(hq()->used, 1);
}

TEST_F(AdvertisingFormTest, LayoutHasNoOverlapsAtTheDesignedSize)
{
    auto form = open(game->getRootUnit());
    std::vector<const Control*> boxes;
    auto add = [&](const Control* c) { boxes.push_back(c); };
    // Done is left out of the boxes checked.
    for (const Control* c : form->iconButtons)
        if (c != form->DoneButton)
            add(c);
    for (int r = 0; r < TadvertisingForm::RowCount; ++r) {
        add(form->issueImages[r]);
        add(form->personImages[r]);
    }
    add(form->newAdIssueImage);
    add(form->newAdPlayerImage);
    // Rectangles overlap only when their interiors meet, so shared edges pass.
    auto overlap = [](const Control* a, const Control* b) {
        return a->Left < b->Left + b->Width && b->Left < a->Left + a->Width && a->Top < b->Top + b->Height &&
               b->Top < a->Top + a->Height;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i]->Name << " / " << boxes[j]->Name;
    for (const Control* c : boxes) {
        // Every box must stay within x 20 to 772 and y 37 to 470.
        EXPECT_GE(c->Left, 20) << c->Name;
        EXPECT_LE(c->Left + c->Width, 772) << c->Name;
        EXPECT_GE(c->Top, 37) << c->Name;
        EXPECT_LE(c->Top + c->Height, 470) << c->Name;
    }
}

// Not a check: opens the advertising screen (with an ad being set up) and the spin screen in a
// real window over the built program folder and the shipped scenario, and saves a screenshot of
// each for a person to look at. Run by hand under a display, with QUORVANE_LOOK_GAME the program
// folder and QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='AdvertisingAndSpinLook.*'
TEST(AdvertisingAndSpinLook, DISABLED_InARealWindow)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    // Both variables must be set, or the test stops here.
    ASSERT_TRUE(programFolder && std::getenv("QUORVANE_LOOK_OUT"));
    const std::string folder = std::string(programFolder) + "/scenarios/tessarine";
    GameSetupChoices choices;
    auto scenario = LoadScenarioForNewGame(folder, "tessarine", choices);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.nextPlayer();
    platform::SetDataRoot(programFolder);
    // With the override cleared, the shots use the real screen size.
    platform::SetDesktopSizeOverride(std::nullopt);

    CampaignTestHost host;
    host.soundOn = false;
    host.graphics.LoadPatterns();
    host.game = &game;
    host.player = game.getCurrentPlayer();
    host.pictureFolder = "graphics/scenario-specific/default/";
    host.issueImages.SetSize(32, 32);
    // Each picture tag in issues.xml names an issue image, loaded at 32x32.
    for (const std::string& name : Tagged(folder + "/issues.xml", "picture")) {
        platform::Bitmap picture;
        picture.LoadFromFile(folder + "/issue_images/" + name);
        host.issueImages.Add(picture, true);
    }
    HQ* hq = host.player->GetHQ();
    hq->total = 8;
    std::vector<TPoliticalUnit*> units;
    game.getRootUnit()->CollectAllUnits(units);
    TPlayer* rival = game.getPlayer(1);
    TPoliticalUnit* region = game.getRootUnit()->GetChild(0);
    {
        // Two finished ads, one running in the region, and one in production.
        AdBox* box = host.player->GetAdBox();
        // Three ads of types 0 to 2. The first is highly successful and the second attacks the
        // rival. The third is focused on the region and has 2 turns of production left. The first
        // is then set running in the region.
        for (int i = 0; i < 3; ++i) {
            TAdCampaign* ad = box->AddAd(host.player, game.getAdTypes()->GetAdType(i), 0, units,
                                         i == 2 ? region : game.getRootUnit(), false);
            ad->inSetup = false;
            ad->issue = game.getIssue(i + 1);
            ad->subject = i == 1 ? rival : host.player;
            ad->productionDaysLeft = i == 2 ? 2 : 0;
            ad->outcome = i == 0 ? 2 : 1;
        }
        box->GetAd(0)->SetTargetUnit(region, 1);
        host.pickedPlayer = rival;
        host.pickedIssue = game.getIssue(0);
        // Each form lives in its own block, so it is gone before the next is built.
        TadvertisingForm ads(host, nullptr);
        ads.viewedUnit = region;
        ads.showForm();
        ads.newAdButtonClick();
        SaveLookShot("ads-setup");
    }
    {
        // Three stories go on the newest news day, and the player spins the second one.
        TNewsBox* day = game.getNewsDay(game.getNewsDayCount() - 1);
        day->AddStory(game.getPlayer(2), game.getIssue(4), 2, -1, "Minister's expenses under fire",
                      TNewsStory::kOrdinary);
        day->AddStory(rival, game.getIssue(2), 4, -1, "Rival stumbles over the harbour tariff", TNewsStory::kOrdinary);
        day->AddStory(host.player, game.getIssue(3), 3, 1, "Crowds cheer the candidate's school plan",
                      TNewsStory::kOrdinary);
        host.player->AddSpin(day->GetStory(1), 2);
        TspinMeistersForm spin(host, nullptr);
        spin.showForm();
        SaveLookShot("spin");
    }
}
