// The computer players' decisions about their message: theme and rivals, scandals and spin, ads
// and endorsers, with scripted draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/turn/DailyStepsGame.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/units/Seats.h"
#include "support/TestSupport.h"
#include "util/NumberList.h"

namespace {

// Finds the player's entry by its party id on the ballot of the seat's election event, which is
// looked up with a null party.
TPartyOnBallot* ballotEntryOf(TPoliticalUnit* seat, const TPlayer* player)
{
    return seat->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(player->leader->party->id);
}

// Every candidate stands at the centre of every issue, so only profile and buzz rank the issues.
void centreEveryone(DailyStepsGame& steps)
{
    // Centres are set only on the national issues, while planks are set by index over each
    // leader's whole platform.
    const TPoliticalUnitIssues* national = steps.game().getRootUnit()->GetIssues();
    for (int i = 0; i < national->GetIssueCount(); ++i)
        national->GetIssue(i)->centre = 4.0;
    for (int p = 0; p < steps.game().getPlayerCount(); ++p)
        for (int k = 0; k < steps.leader(p)->getPlatformCount(); ++k)
            steps.leader(p)->GetIssuePosition(k)->position = 4;
}

// The timer is started in both leaders' relations, so the pact holds from either side.
void startPact(DailyStepsGame& steps, int a, int b)
{
    steps.leader(a)->relations->StartPactTimer(steps.leader(b));
    steps.leader(b)->relations->StartPactTimer(steps.leader(a));
}

}  // namespace

TEST(ComputerMedia, OnTheStartDateTheThemeTakesTheThreeBestIssues)
{
    DailyStepsGame steps;
    TGameXml& game = steps.game();
    TPlayer* player = steps.player(1);
    // The test relies on today being the start date, because then the date settles the choice even
    // though the 10 percent roll fails.
    ASSERT_EQ(game.getCurrentDate(), game.dates.start);
    centreEveryone(steps);
    const TPoliticalUnitIssues* national = game.getRootUnit()->GetIssues();
    // The local issue would score best; two others tie.
    TNumberList<double> expected;
    // With buzz 0 and everyone centred, each non-local issue is expected to score profile x 2.
    // Local issues get profile 4, odd indices 3 and even indices 2, so the best score would go to
    // an issue the theme must skip.
    for (int i = 0; i < national->GetIssueCount(); ++i) {
        TIssue* issue = national->GetIssue(i);
        issue->buzz = 0.0;
        issue->profile = issue->localIssue ? 4.0 : (i % 2 ? 3.0 : 2.0);
        if (!issue->localIssue)
            expected.Add(issue->profile * 2.0, issue);
    }
    // Sorted so that tag k is the issue slot k should hold.
    expected.Sort(1);
    // The three slots need at least three non-local issues.
    ASSERT_GE(expected.Count(), 3);
    // The 10 percent roll fails but the date chooses; a random seat; each slot's two rolls fail.
    ScriptedRandom random({kNo, 0, kNo, kNo, kNo, kNo, kNo, kNo});
    game.aiChooseTheme(player);
    EXPECT_EQ(random.Left(), 0);
    for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
        const TIssue* issue = player->GetTheme()->GetSlotIssue(slot);
        ASSERT_NE(issue, nullptr);
        // The slot must hold the same object the game finds by key, not a copy with the same key.
        EXPECT_EQ(issue->key, static_cast<const TIssue*>(expected.GetTag(slot))->key) << slot;
        EXPECT_FALSE(issue->localIssue);
        EXPECT_EQ(issue, game.findIssueByName(issue->key));
    }
}

TEST(ComputerMedia, APactPartnerOrAWithdrawnRivalIsNoThemeTarget)
{
    for (bool pact : {true, false}) {
        SCOPED_TRACE(pact ? "pact" : "withdrawn");
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        // A day past the start, so the start-date rule does not apply and the scripted draws
        // decide.
        game.dates.current = game.dates.start + 1.0;
        // Every slot names rival 0 beforehand, so the checks below show what the choice replaced
        // and what it left.
        for (int slot = 0; slot < Theme::kSlotCount; ++slot)
            player->GetTheme()->SetSlotWho(steps.player(0), slot);
        ScriptedRandom random({kNo, kYes});
        if (pact) {
            // Pacts with both rivals: the weighted draw has no weight and takes the lightest.
            startPact(steps, 1, 0);
            startPact(steps, 1, 2);
            random.Push(kYes);
        } else {
            // Both rivals have left the race: the weighted draw picks one of them.
            steps.player(0)->withdrawn = true;
            steps.player(2)->withdrawn = true;
            random.Push(kNo);
            random.Push(0);
        }
        // Four failing rolls close the script; Left() of 0 shows no draw was skipped or added.
        for (int k = 0; k < 4; ++k)
            random.Push(kNo);
        game.aiChooseTheme(player);
        EXPECT_EQ(random.Left(), 0);
        // In both cases slot 0 ends up naming the player itself and slot 1 keeps rival 0, so no
        // pact partner or withdrawn rival is newly taken.
        EXPECT_EQ(player->GetTheme()->GetSlotWho(0), player);
        EXPECT_EQ(player->GetTheme()->GetSlotWho(1), steps.player(0));
    }
}

TEST(ComputerMedia, TheRivalIsDrawnByItsWeightInTheSeatsBothContest)
{
    DailyStepsGame steps;
    TGameXml& game = steps.game();
    TPlayer* player = steps.player(1);
    TPoliticalUnit* root = game.getRootUnit();
    // Two seats: the player stands only in the first and the third (where c stands too), the
    // third on its watchlist.
    const int seats[] = {0, 2};
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        ballotEntryOf(root->GetFundamentalUnit(i), player)->running = i == 0 || i == 2;
    ballotEntryOf(root->GetFundamentalUnit(2), player)->onWatchlist = true;
    // The relation scales the weight by (100 - relation) x 0.1. Relation 60 gives 4 and 90 gives
    // 1, so at equal seat weight rival 0 counts four times rival 2.
    steps.leader(1)->relations->SetRelation(steps.player(0), 60);
    steps.leader(1)->relations->SetRelation(steps.player(2), 90);
    double weight[3] = {0.0, 0.0, 0.0};
    for (int s : seats) {
        TPoliticalUnit* seat = root->GetFundamentalUnit(s);
        const TSeats* result = seat->GetElectionEventForParty(nullptr)->seats;
        for (int q : {0, 2}) {
            // A rival adds weight only in the seats where it is running.
            if (!ballotEntryOf(seat, steps.player(q))->running)
                continue;
            // The expected weight is (share x 5 + issue score x 100) x seats, multiplied by 50 in
            // the watchlist seat.
            double w = (result->GetPercentages().GetPercentage(steps.leader(q), 4, -1) * 5.0 +
                        seat->GetIssues()->GetScore(steps.leader(q)) * 100.0) *
                       result->numberOfSeats;
            if (s == 2)
                w *= 50.0;
            weight[q] += (100 - (q == 0 ? 60 : 90)) * 0.1 * w;
        }
    }
    // Both weights must be positive, or one rival could never be drawn and the boundary cases
    // would mean nothing.
    ASSERT_GT(weight[0], 0.0);
    ASSERT_GT(weight[2], 0.0);
    const int light = weight[0] < weight[2] ? 0 : 2;
    const int heavy = 2 - light;
    const int total = static_cast<int>(weight[0] + weight[2]);
    struct Case {
        int r;
        int chosen;
    };
    // The draw r is compared with the running weight, lighter rival first. If the lighter weight
    // were 120.7, draws 0 to 120 would pick it, and 121 up to total - 1 would pick the heavier
    // one.
    const Case cases[] = {{0, light}, {static_cast<int>(weight[light]), light},
                          {static_cast<int>(weight[light]) + 1, heavy}, {total - 1, heavy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        ScriptedRandom random({kNo, c.r});
        EXPECT_EQ(game.aiChooseRival(player), steps.player(c.chosen));
        EXPECT_EQ(random.Left(), 0);
    }

    // With nobody else in the game there is no rival.
    DailyStepsGame alone({{"pa", "computer"}, {"pb", "off"}, {"pc", "off"}});
    ASSERT_EQ(alone.game().getPlayerCount(), 1);
    ScriptedRandom random({kNo});
    EXPECT_EQ(alone.game().aiChooseRival(alone.player(0)), nullptr);
}

TEST(ComputerMedia, ScandalsAreReleasedOrKeptForTheLastDays)
{
    struct Case {
        const char* name;
        int records;
        int daysToElection;
        int standing;
        bool pact;
        std::vector<int> draws;
        bool released;
    };
    // Two records are released at once without a draw. A single record is held on a passing roll
    // unless the election is 3 days away or the player is standing in the primaries. A pact with
    // both targets holds everything without a draw.
    const Case cases[] = {
        {"two go at once", 2, 30, 0, false, {}, true},
        {"one held on the roll", 1, 30, 0, false, {kYes}, false},
        {"one goes when the roll fails", 1, 30, 0, false, {kNo}, true},
        {"one goes 3 days out", 1, 3, 0, false, {kYes}, true},
        {"one goes in the primaries", 1, 30, 1, false, {kYes}, true},
        {"held under a pact", 2, 30, 0, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        TResearch* research = player->GetResearch();
        // The first record is about player 0 and any second one about player 2, so in the pact
        // case every target is a pact partner.
        for (int k = 0; k < c.records; ++k)
            research->AddCompleted(steps.issue(0), steps.player(k == 0 ? 0 : 2), TBreakthrough::kScandal,
                                   game.getRootUnit());
        if (c.pact) {
            startPact(steps, 1, 0);
            startPact(steps, 1, 2);
        }
        // The date is set back from the election day by the case's day count.
        game.dates.current = game.dates.election - c.daysToElection;
        player->primariesStanding = c.standing;
        ScriptedRandom random(c.draws);
        game.aiReleaseScandals(player);
        EXPECT_EQ(random.Left(), 0);
        for (int k = 0; k < c.records; ++k)
            EXPECT_EQ(research->GetAt(k)->use == TBreakthrough::kUsed, c.released) << k;
    }
}

TEST(ComputerMedia, SpinGoesOnTheMostPressingStoryAndIsPaidFor)
{
    struct Case {
        const char* name;
        int days, kind;
        std::vector<int> draws;
        double spinStrength;
        int freeCps;
        int spin;       // on the story afterwards
        int cpsUsed;
    };
    // A story with 2 days gets 2 spin on a passing roll and 1 on a failing one. A scandal with 5
    // days gets 3. Strength 7 stops after one point because the chance already reaches 100. With
    // strength 1 and one free point the spent point is returned, giving 0. Two free points cap the
    // spin at 2. In every case the points used equal the spin.
    const Case cases[] = {
        {"2 days left, the roll passes", 2, 0, {kYes}, 3.0, 10, 2, 2},
        {"2 days left, the roll fails", 2, 0, {kNo}, 3.0, 10, 1, 1},
        {"a scandal with 5 days: 3", 5, TNewsStory::kScandal, {}, 3.0, 10, 3, 3},
        {"the chance reaches 100 at once", 5, TNewsStory::kScandal, {}, 7.0, 10, 1, 1},
        {"the last point is taken back when it cannot work", 5, TNewsStory::kScandal, {}, 1.0, 1, 0, 0},
        {"points run out", 5, TNewsStory::kScandal, {}, 3.0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        steps.leader(1)->spinStrength = c.spinStrength;
        steps.news()->Clear();
        // A story about a friend is left alone, whatever its weight.
        steps.leader(1)->relations->SetRelation(steps.player(2), 90);
        steps.news()->AddStory(steps.player(2), steps.issue(0), 9, -1, "Friend", TNewsStory::kScandal);
        TNewsStory* story = steps.news()->AddStory(player, steps.issue(0), c.days, -1, "Own", c.kind);
        // The free points are set as the HQ total with nothing used yet.
        player->GetHQ()->total = c.freeCps;
        player->GetHQ()->used = 0;
        ScriptedRandom random(c.draws);
        game.aiSpinNews(player);
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(player->GetSpin(story), c.spin);
        EXPECT_EQ(player->GetHQ()->used, c.cpsUsed);
    }

    // The points per day cap the spin; on a turn's later day nothing is spun.
    DailyStepsGame steps;
    TPlayer* player = steps.player(1);
    steps.news()->Clear();
    TNewsStory* story = steps.news()->AddStory(player, steps.issue(0), 5, -1, "Own", TNewsStory::kScandal);
    // Base, morale, leadership and command strength are zeroed. The points per day then allow a
    // single point of spin on day 0, though 10 points are free.
    player->GetHQ()->total = 10;
    player->GetHQ()->used = 0;
    player->GetHQ()->base = 0;
    player->GetHQ()->morale = 0;
    steps.leader(1)->leadership = 0;
    steps.leader(1)->commandStrength = 0.0;
    // On day 1 of a two-day turn the spin step does nothing.
    steps.game().dayIndex = 1;
    steps.game().daysPerTurn = 2;
    steps.game().aiSpinNews(player);
    EXPECT_EQ(player->GetSpin(story), 0);
    steps.game().dayIndex = 0;
    steps.game().aiSpinNews(player);
    EXPECT_EQ(player->GetSpin(story), 1);
}

TEST(ComputerMedia, AdsAreMadePlacedAndDropped)
{
    // Creation: on a turn's first day, on pace, with at most 4 campaigns in the box.
    struct MakeCase {
        const char* name;
        int inBox;
        int dayIndex;
        double funds;
        bool made;
    };
    // Four campaigns in the box still allow a new one and five do not. A later day of the turn, or
    // no funds at all, makes nothing and draws nothing.
    const MakeCase makes[] = {
        {"four in the box", 4, 0, 1.0e6, true},
        {"five in the box", 5, 0, 1.0e6, false},
        {"a later day of the turn", 0, 1, 1.0e6, false},
        {"spending ahead of the calendar", 0, 0, 0.0, false},
    };
    for (const MakeCase& c : makes) {
        SCOPED_TRACE(c.name);
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        // The new campaign takes its issue and subject from theme slot 2.
        player->GetTheme()->SetSlotIssue(steps.issue(1), 2);
        player->GetTheme()->SetSlotWho(steps.player(0), 2);
        AdBox* box = player->GetAdBox();
        for (int k = 0; k < c.inBox; ++k)
            box->AddAd(player, game.getAdTypes()->GetAdType(0), 0, {}, game.getRootUnit(), false);
        game.daysPerTurn = 2;
        game.dayIndex = c.dayIndex;
        steps.leader(1)->funds = c.funds;
        const int usedBefore = player->GetHQ()->used;
        // The draws 1 and 2 become ad type 1 and quality level 2, checked below.
        ScriptedRandom random(c.made ? std::vector<int>{1, 2} : std::vector<int>{});
        game.aiCreateAd(player);
        EXPECT_EQ(random.Left(), 0);
        ASSERT_EQ(box->getCount(), c.inBox + (c.made ? 1 : 0));
        // Making a campaign spends no command points.
        EXPECT_EQ(player->GetHQ()->used, usedBefore);
        if (!c.made)
            continue;
        const TAdCampaign* made = box->GetAd(c.inBox);
        EXPECT_EQ(made->GetAdType(), game.getAdTypes()->GetAdType(1));
        EXPECT_EQ(made->qualityLevel, 2);
        EXPECT_EQ(made->issue, steps.issue(1));
        EXPECT_EQ(made->subject, steps.player(0));
        EXPECT_EQ(made->focusUnit, game.getRootUnit());
    }

    // Placement: halted, subjectless and pact campaigns go in one pass; a finished one runs in the
    // watchlist seat only while it costs less than 0.3 x the funds.
    for (bool affordable : {true, false}) {
        SCOPED_TRACE(affordable ? "affordable" : "too dear");
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        // The pact with player 2 is what makes the campaign about player 2 a pact campaign.
        startPact(steps, 1, 2);
        TPoliticalUnit* root = game.getRootUnit();
        std::vector<TPoliticalUnit*> units;
        root->CollectAllUnits(units);
        AdBox* box = player->GetAdBox();
        TAdType* type = game.getAdTypes()->GetAdType(0);
        const double cost = type->GetUnitBroadcastCost(root->GetFundamentalUnit(0));
        ASSERT_GT(cost, 0.0);
        // When too dear, the funds are three times one seat's cost, so the cost is a third of the
        // funds, above the 0.3 limit.
        steps.leader(1)->funds = affordable ? 1.0e6 : cost * 3.0;
        // Campaign 0 is about the player but halted, campaign 1 has no subject, and campaign 2 is
        // about the pact partner. Only campaign 3 should survive.
        TPlayer* subjects[] = {player, nullptr, steps.player(2), player};
        for (int k = 0; k < 4; ++k) {
            TAdCampaign* ad = box->AddAd(player, type, 0, units, root, false);
            ad->subject = subjects[k];
            // Zero production days marks each campaign finished, and base power 5 gives the kept
            // one an effect above 0.
            ad->productionDaysLeft = 0;
            ad->issue = steps.issue(0);
            ad->basePower = 5;
        }
        box->GetAd(0)->halted = true;
        const TAdCampaign* kept = box->GetAd(3);
        ballotEntryOf(root->GetFundamentalUnit(0), player)->onWatchlist = true;
        game.aiPlaceAds(player);
        ASSERT_EQ(box->getCount(), 1);
        ASSERT_EQ(box->GetAd(0), kept);
        ASSERT_GT(kept->GetEffect(player, root->GetFundamentalUnit(0)), 0);
        EXPECT_EQ(kept->IsTargetUnit(root->GetFundamentalUnit(0)), affordable);
        // The stored broadcast cost must match a fresh count after placement.
        EXPECT_EQ(kept->GetBroadcastCost(), kept->CountBroadcastCost());
    }

    // Idle campaigns go only while the box is full (3 in the mini scenario).
    DailyStepsGame steps;
    TGameXml& game = steps.game();
    TPlayer* player = steps.player(1);
    // Five campaigns against a limit of 3 keep the box full while idle ones are dropped.
    ASSERT_EQ(game.advertising.maxPerPlayer, 3);
    std::vector<TPoliticalUnit*> units;
    game.getRootUnit()->CollectAllUnits(units);
    AdBox* box = player->GetAdBox();
    for (int k = 0; k < 5; ++k) {
        TAdCampaign* ad = box->AddAd(player, game.getAdTypes()->GetAdType(0), 0, units, game.getRootUnit(), false);
        // Campaign 1 is still in production and campaign 3 is running in one seat. The other three
        // are idle and go, and the two survivors keep their order.
        ad->productionDaysLeft = k == 1 ? 2 : 0;
        if (k == 3)
            ad->SetTargetUnit(game.getRootUnit()->GetFundamentalUnit(0), 1);
    }
    const TAdCampaign* inProduction = box->GetAd(1);
    const TAdCampaign* running = box->GetAd(3);
    game.aiDropIdleAds(player);
    ASSERT_EQ(box->getCount(), 2);
    EXPECT_EQ(box->GetAd(0), inProduction);
    EXPECT_EQ(box->GetAd(1), running);
}

TEST(ComputerMedia, EndorserBidsGoToTheEasiestEndorser)
{
    struct Case {
        const char* name;
        std::vector<int> own, rival;  // offers toward endorsers 0 and 1
        int difficulty;
        int chosen;                   // -1: none
        int rounds;
    };
    // An own lead of 3 over the rival is not pursued. Otherwise the endorser with the smallest gap
    // is bid on, here endorser 1 with gap 0. Difficulty 0, 1, 2 and 5 give 1, 2, 3 and 1 rounds in
    // these cases.
    const Case cases[] = {
        {"a lead of 3 is not collected", {3, 3}, {0, 0}, 1, -1, 0},
        {"the lowest gap first", {0, 2}, {2, 2}, 1, 1, 2},
        {"difficulty 0", {0, 0}, {1, 0}, 0, 1, 1},
        {"difficulty 2", {0, 0}, {1, 0}, 2, 1, 3},
        {"difficulty 5", {0, 0}, {1, 0}, 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame steps;
        TGameXml& game = steps.game();
        TPlayer* player = steps.player(1);
        game.computerDifficulty = c.difficulty;
        TEndorsersBox* endorsers = game.getEndorsers();
        ASSERT_EQ(endorsers->getCount(), 2);
        // Both endorsers are made open, local, already started and equal in effect, so only the
        // offers tell them apart.
        for (int j = 0; j < endorsers->getCount(); ++j) {
            TEndorser* e = endorsers->GetEndorser(j);
            e->SetStatus(TEndorser::kOpen, nullptr);
            e->wholeNation = false;
            e->startDate = 0.0;
            e->ppEffect = 4;
        }
        for (int j = 0; j < 2; ++j) {
            player->GetEndorserOffers()->SetOffers(endorsers->GetEndorser(j), c.own[static_cast<size_t>(j)]);
            steps.player(0)->GetEndorserOffers()->SetOffers(endorsers->GetEndorser(j), c.rival[static_cast<size_t>(j)]);
        }
        TRelations* relations = steps.leader(1)->relations;
        // The transfer is topped up to exactly 10, whatever it was before.
        relations->AddTransfer(steps.leader(1), 10 - relations->GetTransfer(steps.leader(1)));
        player->GetHQ()->total = 10;
        player->GetHQ()->used = 0;
        const int pool = player->GetEndorserOffers()->pool;
        ScriptedRandom random({kYes});
        game.aiBidForEndorsers(player);
        EXPECT_EQ(random.Left(), 0);
        // Each round costs one command point, one transfer and one pool point, and adds one offer
        // and one influence offer to the chosen endorser.
        EXPECT_EQ(player->GetHQ()->used, c.rounds);
        EXPECT_EQ(steps.leader(1)->relations->GetTransfer(steps.leader(1)), 10 - c.rounds);
        EXPECT_EQ(player->GetEndorserOffers()->pool, pool - c.rounds);
        if (c.chosen < 0)
            continue;
        const TEndorser* chosen = endorsers->GetEndorser(c.chosen);
        EXPECT_EQ(player->GetEndorserOffers()->GetOffers(chosen), c.own[static_cast<size_t>(c.chosen)] + c.rounds);
        EXPECT_EQ(player->GetEndorserOffers()->GetInfluenceOffers(chosen), c.rounds);
    }

    // Bids are made on a turn's first day only, and only after the command roll.
    DailyStepsGame steps;
    steps.game().daysPerTurn = 2;
    steps.game().dayIndex = 1;
    // Draws() counts the draws made: none on a later day, and on day 0 just the command roll,
    // which fails.
    ScriptedRandom random;
    steps.game().aiBidForEndorsers(steps.player(1));
    EXPECT_EQ(random.Draws(), 0);
    steps.game().dayIndex = 0;
    random.Push(kNo);
    steps.game().aiBidForEndorsers(steps.player(1));
    EXPECT_EQ(random.Draws(), 1);
}
