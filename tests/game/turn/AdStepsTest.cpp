// Ads in the turn: production charged and counted down day by day, and the first day's broadcast
// with its costs, run limits, backfires, relation losses and the advertising ban.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Chance.h"

namespace {

// Every draw gives the same raw value, whatever other steps draw in between.
class ConstantRandom {
public:
    explicit ConstantRandom(int value) : previous(SetRandomSource(std::make_shared<Source>(value))) {}
    ~ConstantRandom() { SetRandomSource(previous); }
    ConstantRandom(const ConstantRandom&) = delete;
    ConstantRandom& operator=(const ConstantRandom&) = delete;

private:
    struct Source : RandomSource {
        explicit Source(int v) : value(v) {}
        int32_t Next() override { return value; }
        int value;
    };
    std::shared_ptr<RandomSource> previous;
};

bool Has(const StringList& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Mini with party a human, b and c computer, primaries off (one-day turns); the human is seated.
// Units: the nation, the region Northshire with its three seats, and the seat Southmark.
struct AdGame {
    AdGame()
    {
        // The set-up draws from the shared random source: a fixed start keeps each test's game the
        // same whichever tests ran before it.
        StartRandomAt(20310101);
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        root = game().getRootUnit();
        region = seat("Northshire");
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            seats.push_back(root->GetFundamentalUnit(i));
        for (int i = 0; i < game().getPlayerCount(); ++i) {
            player(i)->leader->funds = 1.0e6;
            player(i)->turnMessages.clear();
        }
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    // A unit by the name its description holds (unit names are keys).
    TPoliticalUnit* seat(const std::string& name) const
    {
        std::vector<TPoliticalUnit*> units;
        root->CollectAllUnits(units);
        for (TPoliticalUnit* unit : units)
            if (unit->GetDescription() && unit->GetDescription()->name == name)
                return unit;
        ADD_FAILURE() << "no unit " << name;
        return nullptr;
    }
    // A campaign of the sponsor about the subject, listing every unit of the tree.
    TAdCampaign* order(TPlayer* sponsor, TPlayer* subject, const std::string& typeId, int level,
                       const std::string& focus) const
    {
        std::vector<TPoliticalUnit*> units;
        root->CollectAllUnits(units);
        TAdCampaign* campaign = sponsor->GetAdBox()->AddAd(subject, game().getAdTypes()->FindAdTypeById(typeId),
                                                            level, units, seat(focus), false);
        campaign->issue = game().getIssue(0);
        return campaign;
    }
    // A finished campaign flagged in the named units.
    TAdCampaign* finished(TPlayer* sponsor, TPlayer* subject, const std::string& typeId,
                          const std::vector<std::string>& flagged) const
    {
        TAdCampaign* campaign = order(sponsor, subject, typeId, 0, "Ashford");
        campaign->Run();
        for (const std::string& name : flagged)
            campaign->SetTargetUnit(seat(name), 1);
        return campaign;
    }
    // Processes one turn in which only the named steps (and the news box's start) run.
    void runTurn(std::set<std::string> steps) const
    {
        steps.insert("beginTurnNews");
        game().setTurnStepObserver([steps](const char*, const char* name) { return steps.count(name) > 0; });
        game().nextPlayer();
        game().setTurnStepObserver({});
    }
    int relation(int from, int to) const { return player(from)->leader->relations->GetRelation(player(to)); }
    std::string abbrev(int i) const { return player(i)->leader->committeeAbbrev; }
    std::string noun(int i) const { return player(i)->leader->party->nameNoun; }

    std::unique_ptr<MiniGame> mini;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* region = nullptr;
    std::vector<TPoliticalUnit*> seats;
};

}  // namespace

TEST(AdSteps, AnOrderedAdIsChargedNextDayAndAnnouncedWhenFinished)
{
    AdGame ads;
    // 9999: no production delay, and a highly successful outcome only at a sure chance.
    ConstantRandom random(9999);
    TPlayer* human = ads.player(0);
    const double funds = human->leader->funds;
    // The attack spot at high quality: 3 days, its budget 1500.9 kept as a whole 1500.
    TAdCampaign* campaign = ads.order(human, ads.player(1), "ad-b", 2, "Ashford");
    const std::string issue = ads.game().getIssue(0)->name;

    ads.runTurn({"runCampaignProjects"});
    EXPECT_DOUBLE_EQ(human->leader->funds, funds - 1500.0);
    // The seat by its name (its key is "w-1").
    EXPECT_TRUE(Has(human->turnMessages, "Started ad production (Ashford, cost " + ads.game().currencySymbol + " 1,500)."));
    EXPECT_TRUE(std::any_of(human->financeLedger.begin(), human->financeLedger.end(),
                            [](const std::string& line) { return line.rfind("Ads - Create=", 0) == 0; }));
    EXPECT_EQ(campaign->productionDaysLeft, 2);

    ads.runTurn({"runCampaignProjects"});
    EXPECT_EQ(campaign->productionDaysLeft, 1);
    EXPECT_DOUBLE_EQ(human->leader->funds, funds - 1500.0);
    const std::string done =
        "Ad completed on " + ads.noun(1) + "/" + issue + " Ashford.  Go to ad screen to start running this ad.";
    const std::string news = human->leader->lastName + " completed an ad on " + ads.noun(1) + "/" + issue + ", Ashford.";
    EXPECT_FALSE(Has(human->turnMessages, done));

    ads.runTurn({"runCampaignProjects"});
    EXPECT_EQ(campaign->productionDaysLeft, 0);
    EXPECT_FALSE(campaign->justCompleted);
    // The chance at high quality is 150 percent.
    EXPECT_EQ(campaign->outcome, 2);
    EXPECT_TRUE(Has(human->turnMessages, done));
    EXPECT_FALSE(Has(human->turnMessages, news));
    EXPECT_TRUE(Has(ads.player(1)->turnMessages, news));
    EXPECT_TRUE(Has(ads.player(2)->turnMessages, news));
    EXPECT_FALSE(Has(ads.player(1)->turnMessages, done));
}

TEST(AdSteps, ADelayReachesTheSponsorOnlyAndAnInsightIsTakenFromTheFocusUnit)
{
    AdGame ads;
    TPlayer* human = ads.player(0);
    TResearch* research = human->GetResearch();
    TIssue* issue = ads.game().getIssue(0);
    // An insight of another seat comes first in the list; the ad's own is the focus unit's.
    research->AddCompleted(issue, nullptr, TBreakthrough::kInsight, ads.seat("Brookley"));
    research->AddCompleted(issue, nullptr, TBreakthrough::kInsight, ads.seat("Ashford"));
    // The attack spot at low quality: one day; an own ad about the player itself.
    TAdCampaign* campaign = ads.order(human, human, "ad-b", 0, "Ashford");
    campaign->insightUsed = true;
    {
        // 0: the 5 percent delay happens.
        ConstantRandom delayed(0);
        ads.runTurn({"runCampaignProjects"});
    }
    EXPECT_TRUE(Has(human->turnMessages, "Ad production delayed."));
    EXPECT_FALSE(Has(ads.player(1)->turnMessages, "Ad production delayed."));
    EXPECT_EQ(campaign->productionDaysLeft, 1);
    EXPECT_EQ(research->getCount(), 2);
    {
        ConstantRandom onTime(9999);
        ads.runTurn({"runCampaignProjects"});
    }
    EXPECT_EQ(campaign->productionDaysLeft, 0);
    ASSERT_EQ(research->getCount(), 1);
    EXPECT_EQ(research->GetAt(0)->unit, ads.seat("Brookley"));
}

TEST(AdSteps, BroadcastsOnTheFirstDayChargingEachFlaggedUnit)
{
    AdGame ads;
    ConstantRandom random(9999);
    TPlayer* human = ads.player(0);
    // An own ad flagged in the nation, the region and one of its seats.
    TAdCampaign* campaign = ads.finished(human, human, "ad-a", {"Miniland", "Northshire", "Ashford"});
    const TAdType* type = campaign->GetAdType();
    const double cost = type->GetUnitBroadcastCost(ads.root) + type->GetUnitBroadcastCost(ads.region) +
                        type->GetUnitBroadcastCost(ads.seat("Ashford"));
    ASSERT_DOUBLE_EQ(campaign->GetBroadcastCost(), cost);

    // Short of funds: told, nothing charged, nothing aired, the flags kept.
    human->leader->funds = cost - 0.5;
    ads.runTurn({"runAds"});
    EXPECT_TRUE(Has(human->turnMessages, "Could not run ad this turn because not enough funds for ad budget!"));
    EXPECT_DOUBLE_EQ(human->leader->funds, cost - 0.5);
    EXPECT_EQ(campaign->GetUnitRuns(ads.seat("Ashford")), 0);
    EXPECT_TRUE(campaign->IsTargetUnit(ads.root));

    // A three-day turn airs on its first day only; the seat is reached three times.
    human->leader->funds = 1000.0;
    ads.game().daysPerTurn = 3;
    ads.runTurn({"runAds"});
    struct Seat {
        const char* name;
        int runs;
    };
    for (const Seat& s : {Seat{"Ashford", 3}, Seat{"Brookley", 2}, Seat{"Cindervale", 2}, Seat{"Southmark", 1}}) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(campaign->GetUnitRuns(ads.seat(s.name)), s.runs);
    }
    EXPECT_DOUBLE_EQ(human->leader->funds, 1000.0 - cost);
    EXPECT_TRUE(std::any_of(human->financeLedger.begin(), human->financeLedger.end(),
                            [](const std::string& line) { return line.rfind("Ads - Run=", 0) == 0; }));
}

TEST(AdSteps, ARunLimitClearsTheSeatAndDeletesAComputersCampaignWithoutSkippingTheNext)
{
    AdGame ads;
    ConstantRandom random(9999);
    TPlayer* human = ads.player(0);
    TPlayer* computer = ads.player(1);
    // The attack spot runs at most two turns in a seat; own ads here, so no backfire.
    TAdCampaign* humans = ads.finished(human, human, "ad-b", {"Ashford"});
    ads.finished(computer, computer, "ad-b", {"Brookley"});
    TAdCampaign* next = ads.finished(computer, computer, "ad-a", {"Brookley"});

    ads.runTurn({"runAds"});
    EXPECT_TRUE(humans->IsTargetUnit(ads.seat("Ashford")));
    EXPECT_EQ(computer->GetAdBox()->getCount(), 2);

    const double funds = human->leader->funds;
    ads.runTurn({"runAds"});
    EXPECT_EQ(humans->GetUnitRuns(ads.seat("Ashford")), 2);
    EXPECT_FALSE(humans->IsTargetUnit(ads.seat("Ashford")));
    EXPECT_FALSE(humans->halted);
    EXPECT_EQ(human->GetAdBox()->getCount(), 1);
    // The seat's broadcast of the limit turn is not charged once its flag has gone.
    EXPECT_DOUBLE_EQ(human->leader->funds, funds);
    ASSERT_EQ(computer->GetAdBox()->getCount(), 1);
    EXPECT_EQ(computer->GetAdBox()->GetAd(0), next);
    EXPECT_EQ(next->GetUnitRuns(ads.seat("Brookley")), 2);
}

TEST(AdSteps, AttackAdsCostRelationsAndMayBackfireOrStirControversyOnTheirFirstRun)
{
    {
        // A national attack ad reaches everyone: the relation loss is certain.
        AdGame ads;
        ConstantRandom random(9999);
        ads.finished(ads.player(0), ads.player(1), "ad-b", {"Miniland"});
        const int there = ads.relation(0, 1);
        const int back = ads.relation(1, 0);
        ads.runTurn({"runAds"});
        EXPECT_EQ(ads.relation(0, 1), there - 1);
        EXPECT_EQ(ads.relation(1, 0), back - 1);
    }
    {
        // Backfire in the first seat: the draws are the backfire roll, the kernel's single roll
        // at power 0, and the relation roll; the ad then airs nowhere further.
        AdGame ads;
        TAdCampaign* campaign = ads.finished(ads.player(0), ads.player(1), "ad-b", {"Miniland", "Southmark"});
        const double funds = ads.player(0)->leader->funds;
        const int relation = ads.relation(0, 1);
        ScriptedRandom random({0, 0, 9999});
        ads.runTurn({"runAds"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(campaign->outcome, 0);
        EXPECT_TRUE(campaign->halted);
        EXPECT_EQ(campaign->attackPowerBonus, 0);
        EXPECT_EQ(campaign->GetUnitRuns(ads.seats[0]), 1);
        for (size_t i = 1; i < ads.seats.size(); ++i)
            EXPECT_EQ(campaign->GetUnitRuns(ads.seats[i]), 0);
        EXPECT_FALSE(campaign->IsTargetUnit(ads.root));
        EXPECT_DOUBLE_EQ(ads.player(0)->leader->funds, funds);
        EXPECT_EQ(ads.relation(0, 1), relation);
        TNewsBox* news = ads.game().getTodaysNews();
        ASSERT_EQ(news->GetCount(), 1);
        const TNewsStory* story = news->GetStory(0);
        EXPECT_EQ(story->text, ads.abbrev(0) + " Attack Ad Backfires!");
        EXPECT_EQ(story->player, ads.player(0));
        EXPECT_EQ(story->days, 3);
        EXPECT_EQ(story->effect, -1);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Has(ads.player(i)->turnMessages, ads.abbrev(0) + "'s attack ad has backfired."));
    }
    {
        // 5000 misses a 50 percent backfire and meets the 100 percent controversy.
        AdGame ads;
        TAdCampaign* campaign = ads.finished(ads.player(0), ads.player(1), "ad-b", {"Ashford", "Brookley"});
        campaign->attackBackfireChance = 50;
        ConstantRandom random(5000);
        ads.runTurn({"runAds"});
        EXPECT_FALSE(campaign->halted);
        EXPECT_EQ(campaign->GetUnitRuns(ads.seat("Brookley")), 1);
        TNewsBox* news = ads.game().getTodaysNews();
        ASSERT_EQ(news->GetCount(), 1);
        EXPECT_EQ(news->GetStory(0)->text, ads.abbrev(0) + " Releases Controversial Attack Ad On " + ads.noun(1));
        EXPECT_EQ(news->GetStory(0)->player, ads.player(1));
        EXPECT_EQ(news->GetStory(0)->effect, 0);
    }
}

TEST(AdSteps, OnABanDayEveryFlagDropsAndNothingIsChargedOrRolled)
{
    AdGame ads;
    ads.game().advertising.banDaysBeforeElection = -2;
    TAdCampaign* campaign = ads.finished(ads.player(0), ads.player(1), "ad-b", {"Miniland", "Northshire", "Ashford"});
    const double funds = ads.player(0)->leader->funds;
    const int relation = ads.relation(0, 1);
    ScriptedRandom random;
    ads.runTurn({"runAds"});
    EXPECT_EQ(random.Draws(), 0);
    for (const char* name : {"Miniland", "Northshire", "Ashford"})
        EXPECT_FALSE(campaign->IsTargetUnit(ads.seat(name))) << name;
    EXPECT_FALSE(campaign->halted);
    EXPECT_EQ(campaign->GetUnitRuns(ads.seat("Ashford")), 0);
    EXPECT_DOUBLE_EQ(ads.player(0)->leader->funds, funds);
    EXPECT_EQ(ads.relation(0, 1), relation);
    EXPECT_EQ(ads.game().getTodaysNews()->GetCount(), 0);
}
