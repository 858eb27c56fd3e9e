// The campaign's own daily happenings: debt, fundraising, relations, a too negative theme and the
// economy.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/turn/DailyStepsGame.h"
#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/Economy.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnitIssues.h"
#include "support/TestSupport.h"
#include "util/Numbers.h"

namespace {

// Reads the player's party entry on the ballot of the election event the unit returns for a null
// party. The debt test turns polling on and off through this entry.
TPartyOnBallot* generalEntry(const DailyStepsGame& g, TPoliticalUnit* leaf, int player)
{
    return leaf->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(g.leader(player)->party->id);
}

// The player's national issue score becomes `score` wherever it has one.
void setNationalScore(const DailyStepsGame& g, int player, double score)
{
    // The score is set in every fundamental unit of the root. The formula test then checks
    // getNationalMomentum reads it back as 2.0.
    TPoliticalUnit* root = g.game().getRootUnit();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        root->GetFundamentalUnit(i)->GetIssues()->SetScore(g.leader(player), score);
}

double pollShare(const DailyStepsGame& g, int player)
{
    // Reads the newest public poll, the back of the list, for the whole nation's total. The
    // fundraising formulas use this as the candidate's share.
    return g.game().getPublicPolls().back()->GetPercent(g.leader(player), g.game().getRootUnit(),
                                                        TPercentages::kTotal, -1);
}

// Leader activity templates: the types and Command Points given, the rest not fundraisers.
void setTemplates(const DailyStepsGame& g, const std::vector<std::pair<int, int>>& typeAndPoints)
{
    for (int i = 0; i < g.game().getLeaderActivityCount(); ++i) {
        TActivity* activity = g.game().getLeaderActivity(i);
        if (i < static_cast<int>(typeAndPoints.size())) {
            activity->type = typeAndPoints[static_cast<size_t>(i)].first;
            activity->commandPoints = typeAndPoints[static_cast<size_t>(i)].second;
        } else if (activity->type == 1) {
            activity->type = TActivity::kCustom;
        }
    }
}

// The economy heads for one target level, reached by the next day's step (one draw of 0).
void economyHeadsFor(const DailyStepsGame& g, int from, int to)
{
    // Only from and to vary between tests. The other fields of the record stay as written.
    const StringList record = {"0", "1", "1", std::to_string(to), "1", "0", "0", std::to_string(from)};
    // The record is loaded starting at its first field, index 0.
    g.game().getEconomy()->Load(record, 0);
}

}  // namespace

// ---- debt ----

TEST(Happenings, OutOfFundsNoticeOnceAndHaltsEveryDay)
{
    struct Case {
        const char* name;
        int player;  // 0 human, 1 computer
        int daysLeft;
        double startingFunds;
        int flagBefore;
        bool notice;
    };
    // A human is told with 2 or 4 days left, a computer only with 4. Nobody is told without
    // starting funds or when the flag is already set. Ads and polling are halted in every case.
    const Case cases[] = {
        {"human, 2 days left", 0, 2, 20000, 0, true},
        {"human, 4 days left", 0, 4, 20000, 0, true},
        {"computer, 2 days left", 1, 2, 20000, 0, false},
        {"computer, 4 days left", 1, 4, 20000, 0, true},
        {"human, no starting funds", 0, 4, 0, 0, false},
        {"computer, no starting funds", 1, 4, 0, 0, false},
        {"human, already told", 0, 4, 20000, 1, false},
        {"computer, already told", 1, 4, 20000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame g;
        TPlayer* broke = g.player(c.player);
        TLeader* candidate = broke->leader;
        // Any negative balance counts as debt. The solvency test shows funds of exactly 0 do not.
        candidate->funds = -500.0;
        candidate->startingFunds = c.startingFunds;
        broke->outOfFundsAnnounced = c.flagBefore;
        // The current date is placed daysLeft days before election day. This is what separates the
        // 2-day and 4-day cases.
        g.game().dates.current = g.game().dates.election - c.daysLeft;

        // Two ads in production side by side, then one on the air.
        std::vector<TPoliticalUnit*> units;
        g.game().getRootUnit()->CollectAllUnits(units);
        TAdType* type = g.game().getAdTypes()->GetAdType(0);
        TAdCampaign* first = broke->GetAdBox()->AddAd(broke, type, 0, units, g.unit("Ashford"), false);
        TAdCampaign* second = broke->GetAdBox()->AddAd(broke, type, 0, units, g.unit("Brookley"), false);
        TAdCampaign* running = broke->GetAdBox()->AddAd(broke, type, 0, units, g.unit("Cindervale"), false);
        first->productionDaysLeft = 2;
        // Both ads still in production are cancelled whatever their remaining days, 2 or 1, and
        // removed from the ad box.
        second->productionDaysLeft = 1;
        running->Run();
        // The running ad targets two units. Halting removes them as targets, but the ad itself
        // stays in the box.
        running->SetTargetUnit(g.unit("Ashford"), 1);
        running->SetTargetUnit(g.unit("Brookley"), 1);

        // A tracking poll on, one being set up, in the first seat.
        TPoliticalUnit* seat = g.game().getRootUnit()->GetFundamentalUnit(0);
        TPartyOnBallot* entry = generalEntry(g, seat, c.player);
        entry->pollingActive = true;
        entry->pollingSetUp = true;
        // After the step polling is no longer active, yet the setup flag and its 2 days stay
        // untouched.
        entry->pollingSetUpDays = 2;

        // Two days are run. The second shows the halts repeat, while the notice and the
        // cancellations, with no ads left in production, do not.
        for (int day = 0; day < 2; ++day) {
            SCOPED_TRACE("day " + std::to_string(day + 1));
            ScriptedRandom random;
            g.runTurn({"D12"});
            // Nothing in the debt handling draws a random number.
            EXPECT_EQ(random.Draws(), 0);
            Lines expected;
            if (day == 0 && c.notice)
                expected.push_back("Our campaign is out of money!");
            if (day == 0) {
                expected.push_back("Cancelled ad being created for Ashford!");
                expected.push_back("Cancelled ad being created for Brookley!");
            }
            expected.push_back("All ads running are halted!");
            expected.push_back("All private polling halted!");
            EXPECT_EQ(broke->turnMessages, expected);
            for (int other = 0; other < g.game().getPlayerCount(); ++other) {
                if (other != c.player) {
                    EXPECT_TRUE(g.player(other)->turnMessages.empty());
                }
            }

            // The flag ends at 1 when the notice was given or was already set, and stays 0 for
            // cases that were never told.
            EXPECT_EQ(broke->outOfFundsAnnounced, c.notice || c.flagBefore ? 1 : 0);
            // Only the human's first-day notice makes the news. A computer told with 4 days left
            // gets the message but no story.
            const bool story = day == 0 && c.notice && c.player == 0;
            ASSERT_EQ(g.news()->GetCount(), story ? 1 : 0);
            if (story) {
                const TNewsStory* s = g.news()->GetStory(0);
                EXPECT_EQ(s->text, candidate->committeeAbbrev + "'s Campaign Out Of Funds!");
                EXPECT_EQ(s->player, broke);
                EXPECT_EQ(s->issue, nullptr);
                // The out-of-funds story lasts 3 days with effect -1 and type 0.
                EXPECT_EQ(s->days, 3);
                EXPECT_EQ(s->effect, -1);
                EXPECT_EQ(s->type, 0);
            }
            ASSERT_EQ(broke->GetAdBox()->getCount(), 1);
            EXPECT_EQ(broke->GetAdBox()->GetAd(0), running);
            EXPECT_FALSE(running->IsTargetUnit(g.unit("Ashford")));
            EXPECT_FALSE(running->IsTargetUnit(g.unit("Brookley")));
            EXPECT_FALSE(entry->pollingActive);
            EXPECT_TRUE(entry->pollingSetUp);
            EXPECT_EQ(entry->pollingSetUpDays, 2);
            // The next day's news starts empty again for the check.
            g.news()->Clear();
            running->SetTargetUnit(g.unit("Ashford"), 1);
        }
    }
}

TEST(Happenings, SolventAndWithdrawnCampaigns)
{
    DailyStepsGame g;
    // Funds at exactly 0 are no debt; a withdrawn campaign in debt still loses its spending.
    g.leader(0)->funds = 0.0;
    g.leader(2)->funds = -1.0;
    g.player(2)->withdrawn = true;
    g.runTurn({"D12"});
    EXPECT_TRUE(g.player(0)->turnMessages.empty());
    // Though withdrawn, player 2 still gets the notice and both halts.
    EXPECT_EQ(g.player(2)->turnMessages, (Lines{"Our campaign is out of money!", "All ads running are halted!",
                                                "All private polling halted!"}));
}

// ---- fundraising ----

TEST(Happenings, BackgroundAndUnusedPointFormulas)
{
    DailyStepsGame g;
    // The coefficient multiplies the whole formula. 2.5 makes any mix-up of weights visible in the
    // totals.
    g.game().coefficients.fundraising = 2.5;
    setNationalScore(g, 0, 2.0);
    const double share = pollShare(g, 0);
    const double score = g.game().getNationalMomentum(g.player(0));
    ASSERT_GT(share, 0.0);
    ASSERT_NEAR(score, 2.0, 1e-9);
    TLeader* candidate = g.leader(0);
    candidate->fundraisingStrength = 4.0;
    candidate->mayFundraise = true;

    // Background: 2, 3, 1; a spread of the whole part of a tenth drawn on top.
    const double background = (2 * share + 3 * score + 1 * 4.0) * 2.5;
    {
        ScriptedRandom random({3});
        // With false the amount is only worked out. The estimate test shows funds stay the same.
        EXPECT_DOUBLE_EQ(g.game().backgroundFundraising(g.player(0), false), background + 3);
        EXPECT_EQ(random.Draws(), 1);
    }
    // Unused points: 2, 1, 3, times unused / cost (3 without a fundraiser template).
    setTemplates(g, {});
    g.player(0)->GetHQ()->total = 10;
    g.player(0)->GetHQ()->used = 4;
    for (int i = 1; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->mayFundraise = false;
    // Worked numbers: 10 total − 4 used = 6 unused points over a cost of 3, with weights 2, 1 and
    // 3. That gives (2 × share + 2 + 12) × 2.5 × 2, plus the draw of 5.
    const double unused = (2 * share + 1 * score + 3 * 4.0) * 2.5 * 6 / 3;
    const double before = candidate->funds;
    ScriptedRandom random({5});
    g.game().raiseFundsFromUnusedCPs();
    EXPECT_EQ(random.Draws(), 1);
    EXPECT_NEAR(candidate->funds - before, unused + 5, 1e-6);
    EXPECT_EQ(g.player(0)->turnMessages,
              (Lines{"M$ " + FormatNumber(static_cast<int>(unused + 5), 0) + " in fundraising from unused CPs.", ""}));
}

TEST(Happenings, FundraiserCommandPointCost)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> templates;
        int cost;
    };
    const Case cases[] = {
        {"no fundraiser template", {}, 3},
        {"a template costing 0", {{1, 0}}, 1},
        {"the last of two", {{1, 2}, {5, 9}, {1, 4}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame g;
        // Only player 0 may fundraise, so exactly one draw is used.
        for (int i = 1; i < g.game().getPlayerCount(); ++i)
            g.leader(i)->mayFundraise = false;
        g.leader(0)->mayFundraise = true;
        setTemplates(g, c.templates);
        g.player(0)->GetHQ()->total = 14;
        // 14 − 2 = 12 unused points are divided by the case's cost: 12 / 3, 12 / 1 and 12 / 4.
        g.player(0)->GetHQ()->used = 2;
        const double perPoint =
            (2 * pollShare(g, 0) + g.game().getNationalMomentum(g.player(0)) + 3 * g.leader(0)->fundraisingStrength) *
            g.game().coefficients.fundraising;
        const double before = g.leader(0)->funds;
        ScriptedRandom random({0});
        g.game().raiseFundsFromUnusedCPs();
        // A template costing 0 gives a cost of 1, so the division never uses 0. Of two type-1
        // templates the later one's 4 wins over 2; type 5 is ignored.
        EXPECT_NEAR(g.leader(0)->funds - before, perPoint * 12 / c.cost, 1e-6);
    }
}

TEST(Happenings, FundraisingNeverNegativeAndNeedsTheSwitch)
{
    DailyStepsGame g;
    for (int i = 1; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->mayFundraise = false;
    TLeader* candidate = g.leader(0);
    candidate->mayFundraise = true;
    // A huge negative strength drives both formulas below 0, so each is taken as 0.
    candidate->fundraisingStrength = -1.0e6;
    g.player(0)->GetHQ()->total = 10;
    g.player(0)->GetHQ()->used = 0;
    const double before = candidate->funds;
    {
        // A negative formula: 0, with nothing to spread and no draw; the background still reports.
        ScriptedRandom random;
        g.game().runBackgroundFundraising(true);
        g.game().raiseFundsFromUnusedCPs();
        EXPECT_EQ(random.Draws(), 0);
        EXPECT_EQ(candidate->funds, before);
        // The background step still reports a zero amount. The unused-points step writes nothing,
        // since it had nothing to spread.
        EXPECT_EQ(g.player(0)->turnMessages, (Lines{"M$ 0 in background fundraising.", ""}));
    }
    {
        // The switch off: nothing at all, not even a draw.
        candidate->fundraisingStrength = 5.0;
        candidate->mayFundraise = false;
        g.player(0)->turnMessages.clear();
        ScriptedRandom random;
        // With fundraising switched off the amount is 0 even when applying, and no draw is made.
        EXPECT_EQ(g.game().backgroundFundraising(g.player(0), true), 0.0);
        g.game().raiseFundsFromUnusedCPs();
        EXPECT_EQ(random.Draws(), 0);
        EXPECT_EQ(candidate->funds, before);
        EXPECT_TRUE(g.player(0)->turnMessages.empty());
    }
}

TEST(Happenings, EstimateChangesNothing)
{
    DailyStepsGame g;
    TPlayer* player = g.player(0);
    player->leader->mayFundraise = true;
    const double funds = player->leader->funds;
    double estimate = 0.0;
    {
        ScriptedRandom random({7});
        // An estimate still draws once. The same draw is pushed again below so the applied amount
        // can match.
        estimate = g.game().backgroundFundraising(player, false);
        EXPECT_EQ(random.Draws(), 1);
    }
    EXPECT_GT(estimate, 0.0);
    EXPECT_EQ(player->leader->funds, funds);
    EXPECT_EQ(player->fundsRaised, 0.0);
    EXPECT_TRUE(player->turnMessages.empty());
    ScriptedRandom random({7});
    EXPECT_DOUBLE_EQ(g.game().backgroundFundraising(player, true), estimate);
    // Applying with the same draw of 7 yields the same amount and adds it to funds.
    EXPECT_NEAR(player->leader->funds, funds + estimate, 1e-6);
}

TEST(Happenings, IncomeIsRaisedMoneyWithoutALedgerLine)
{
    DailyStepsGame g;
    // Only the human raises money; a day's turn, so background and unused points both come in.
    for (int i = 1; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->mayFundraise = false;
    TPlayer* player = g.player(0);
    player->leader->mayFundraise = true;
    player->fundsRaised = 100.0;
    player->raisedThisTurn = 100.0;
    player->GetHQ()->total = 5;
    // All 5 points are used, so only background fundraising brings money on this day.
    player->GetHQ()->used = 5;
    const double funds = player->leader->funds;
    ScriptedRandom random({0});
    g.runTurn({"D9"});
    // The one scripted draw is used up: one background draw, none for unused points.
    EXPECT_EQ(random.Left(), 0);
    const double raised = player->leader->funds - funds;
    EXPECT_GT(raised, 0.0);
    // The turn's count starts again on its first day; the total keeps growing.
    EXPECT_NEAR(player->raisedThisTurn, raised, 1e-6);
    EXPECT_NEAR(player->fundsRaised, 100.0 + raised, 1e-6);
    // Raised money shows in funds and the totals but writes no ledger line.
    EXPECT_TRUE(player->financeLedger.empty());
    EXPECT_EQ(player->turnMessages, (Lines{"M$ " + FormatNumber(raised, 0) + " in background fundraising.", ""}));
}

TEST(Happenings, UnusedPointsOnlyOnTheLastDayOfATurn)
{
    DailyStepsGame g;
    for (int i = 1; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->mayFundraise = false;
    TPlayer* player = g.player(0);
    player->leader->mayFundraise = true;
    player->GetHQ()->total = 5;
    player->GetHQ()->used = 1;
    g.game().daysPerTurn = 3;
    const double funds = player->leader->funds;
    // With 3 days per turn, days 0 and 1 are not the last, so no draw is made and nothing is
    // raised.
    for (int day : {0, 1}) {
        g.game().dayIndex = day;
        ScriptedRandom random;
        g.game().raiseFundsFromUnusedCPs();
        EXPECT_EQ(random.Draws(), 0);
    }
    EXPECT_EQ(player->leader->funds, funds);
    // All points used: nothing either.
    g.game().dayIndex = 2;
    // On the last day, with every point used, there is still nothing to raise.
    player->GetHQ()->used = 5;
    ScriptedRandom random;
    g.game().raiseFundsFromUnusedCPs();
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(player->leader->funds, funds);
    EXPECT_TRUE(player->turnMessages.empty());
}

TEST(Happenings, WithdrawnCampaignGetsBackgroundFundsOnly)
{
    DailyStepsGame g;
    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->mayFundraise = i == 1;
    TPlayer* player = g.player(1);
    player->withdrawn = true;
    player->GetHQ()->total = 9;
    player->GetHQ()->used = 0;
    const double funds = player->leader->funds;
    // One scripted draw, used only by the background step, shows the 9 unused points are ignored
    // for a withdrawn campaign.
    ScriptedRandom random({0});
    g.runTurn({"D9"});
    EXPECT_EQ(random.Draws(), 1);
    random.Push(0);
    // The same draw of 0 is pushed again, so recomputing the estimate gives exactly the amount
    // that was added.
    EXPECT_NEAR(player->leader->funds - funds, g.game().backgroundFundraising(player, false), 1e-6);
    ASSERT_EQ(player->turnMessages.size(), 2u);
    EXPECT_NE(player->turnMessages[0].find(" in background fundraising."), std::string::npos);
}

TEST(Happenings, FundraisingReportsKeepOneEmptyLine)
{
    DailyStepsGame g;
    TPlayer* player = g.player(0);
    // 1234.4 is shown as "1,234", rounded to a whole number with a thousands separator.
    g.game().reportBackgroundFundraising(1234.4, player);
    EXPECT_EQ(player->turnMessages, (Lines{"M$ 1,234 in background fundraising.", ""}));
    // The second report goes in before the trailing empty line, so the pair still ends in exactly
    // one empty line.
    g.game().reportUnusedCpFundraising(56789, player);
    EXPECT_EQ(player->turnMessages,
              (Lines{"M$ 1,234 in background fundraising.", "M$ 56,789 in fundraising from unused CPs.", ""}));
    // Without an empty line at the end nothing is taken away.
    player->turnMessages = {"Something else."};
    g.game().reportUnusedCpFundraising(5, player);
    EXPECT_EQ(player->turnMessages, (Lines{"Something else.", "M$ 5 in fundraising from unused CPs.", ""}));
    // Only the player hears it.
    EXPECT_TRUE(g.player(1)->turnMessages.empty());
}

TEST(Happenings, OneDayOfFundraisingInOrder)
{
    DailyStepsGame g;
    for (int i = 1; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->mayFundraise = false;
    TPlayer* player = g.player(0);
    player->leader->mayFundraise = true;
    player->GetHQ()->total = 6;
    player->GetHQ()->used = 0;
    // Two draws: the background step uses the first and the unused-points step the second, as the
    // message order shows.
    ScriptedRandom random({0, 0});
    g.runTurn({"D9"});
    EXPECT_EQ(random.Left(), 0);
    ASSERT_EQ(player->turnMessages.size(), 3u);
    EXPECT_NE(player->turnMessages[0].find(" in background fundraising."), std::string::npos);
    EXPECT_NE(player->turnMessages[1].find(" in fundraising from unused CPs."), std::string::npos);
    EXPECT_EQ(player->turnMessages[2], "");
}

// ---- relations ----

TEST(Happenings, AttacksWorsenRelationsSlotBySlot)
{
    DailyStepsGame g;
    // Relations start at 50 both ways, so each successful attack draw shows as a drop of 1.
    g.game().setRelationsBoth(g.leader(0), g.leader(1), 50);
    Theme* theme = g.player(0)->GetTheme();
    for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
        theme->SetSlotIssue(g.issue(slot), slot);
        // Every slot has an issue and aims at player 1, so each slot makes one draw.
        theme->SetSlotWho(g.player(1), slot);
    }
    {
        ScriptedRandom random({kYes, kYes, kYes});
        g.runTurn({"D25"});
        EXPECT_EQ(random.Left(), 0);
    }
    // Three successful draws lower relations from 50 to 47, both ways.
    EXPECT_EQ(g.relation(0, 1), 47);
    EXPECT_EQ(g.relation(1, 0), 47);
    {
        // Only the middle slot succeeds, so relations drop one more, to 46.
        ScriptedRandom random({kNo, kYes, kNo});
        g.runTurn({"D25"});
    }
    EXPECT_EQ(g.relation(0, 1), 46);

    // A slot on oneself or on nobody is no attack, and a withdrawn campaign attacks nobody.
    theme->SetSlotWho(g.player(0), 0);
    theme->SetSlotWho(nullptr, 1);
    // Slots aimed at oneself, at nobody, or without an issue make no draw at all.
    theme->SetSlotIssue(nullptr, 2);
    {
        ScriptedRandom random;
        g.runTurn({"D25"});
        EXPECT_EQ(random.Draws(), 0);
    }
    theme->SetSlotIssue(g.issue(2), 2);
    theme->SetSlotWho(g.player(1), 2);
    // Slot 2 is a valid attack again, but a withdrawn campaign draws nothing, so relations stay at
    // 46.
    g.player(0)->withdrawn = true;
    ScriptedRandom random;
    g.runTurn({"D25"});
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(g.relation(0, 1), 46);
}

TEST(Happenings, RandomImprovementOncePerActivePair)
{
    DailyStepsGame g;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            g.game().setRelationsBoth(g.leader(i), g.leader(j), 50);
    {
        // Pairs (0,1), (0,2), (1,2) in that order.
        ScriptedRandom random({kYes, kNo, kYes});
        g.runTurn({"D29"});
        EXPECT_EQ(random.Left(), 0);
    }
    EXPECT_EQ(g.relation(0, 1), 51);
    EXPECT_EQ(g.relation(1, 0), 51);
    EXPECT_EQ(g.relation(0, 2), 50);
    EXPECT_EQ(g.relation(1, 2), 51);
    EXPECT_EQ(g.relation(2, 1), 51);
    // A withdrawn campaign is left out of every pair.
    g.player(1)->withdrawn = true;
    // With player 1 withdrawn only pair (0,2) draws, which raises it to 51 and leaves (0,1) at 51.
    ScriptedRandom random({kYes});
    g.runTurn({"D29"});
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(g.relation(0, 2), 51);
    EXPECT_EQ(g.relation(0, 1), 51);
}

// ---- negative campaign ----

TEST(Happenings, NegativeCampaignBacklashBySpin)
{
    struct Case {
        double spin;
        std::vector<int> draws;  // first roll, [second roll], slot issue; the two others' rolls
        int days;
    };
    // Below spin 3.0 a second roll follows the first, which 5799 passes at spin 2.9. At 3.0 and
    // above there is no second roll. The story lasts 2 days up to spin 3.0 and 3 days above it.
    const Case cases[] = {
        {2.9, {kYes, 5799, 1, kYes, kYes}, 2},
        {3.0, {kYes, 1, kYes, kYes}, 2},
        {3.1, {kYes, 1, kYes, kYes}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        DailyStepsGame g;
        g.leader(0)->spinStrength = c.spin;
        Theme* theme = g.player(0)->GetTheme();
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            theme->SetSlotIssue(g.issue(slot), slot);
            // Slots alternate between players 1 and 2, so every slot is aimed at a rival.
            theme->SetSlotWho(g.player(1 + slot % 2), slot);
        }
        ScriptedRandom random(c.draws);
        g.runTurn({"D28"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(g.player(0)->turnMessages,
                  (Lines{"We received a negative news article because our theme is attacking other candidates."}));
        EXPECT_TRUE(g.player(1)->turnMessages.empty());
        ASSERT_EQ(g.news()->GetCount(), 1);
        const TNewsStory* story = g.news()->GetStory(0);
        EXPECT_EQ(story->text, g.leader(0)->committeeAbbrev + " Campaign Too Negative?");
        EXPECT_EQ(story->player, g.player(0));
        // The slot-issue draw of 1 picks slot 1's issue for the story.
        EXPECT_EQ(story->issue, g.issue(1));
        EXPECT_EQ(story->days, c.days);
        EXPECT_EQ(story->effect, -1);
        EXPECT_EQ(story->type, 0);
    }
}

TEST(Happenings, NegativeCampaignChances)
{
    DailyStepsGame g;
    Theme* theme = g.player(0)->GetTheme();
    // Two slots on rivals, one on itself: 4 percent; then at spin 2.9 a second roll of 58. The
    // two other campaigns attack nobody: each has its roll, which can never succeed.
    theme->SetSlotIssue(g.issue(0), 0);
    theme->SetSlotWho(g.player(1), 0);
    theme->SetSlotIssue(g.issue(1), 1);
    theme->SetSlotWho(g.player(2), 1);
    theme->SetSlotIssue(g.issue(2), 2);
    theme->SetSlotWho(g.player(0), 2);
    g.leader(0)->spinStrength = 2.9;
    {
        // A first roll of 400 fails. The two kYes draws are the other campaigns' rolls, which
        // cannot succeed.
        ScriptedRandom random({400, kYes, kYes});
        g.runTurn({"D28"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(g.news()->GetCount(), 0);
    }
    {
        // 399 passes where 400 failed, but the second roll of 5800 fails at spin 2.9, so there is
        // no story and no message.
        ScriptedRandom random({399, 5800, kYes, kYes});
        g.runTurn({"D28"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(g.news()->GetCount(), 0);
        EXPECT_TRUE(g.player(0)->turnMessages.empty());
    }
    // No slot aimed at another: the roll can never succeed.
    theme->SetSlotWho(nullptr, 0);
    theme->SetSlotWho(g.player(0), 1);
    // With no slot aimed at a rival all three rolls still happen, yet none can succeed, even kYes.
    ScriptedRandom random({kYes, kYes, kYes});
    g.runTurn({"D28"});
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(g.news()->GetCount(), 0);
}

// ---- economy ----

TEST(Happenings, EconomyCreditsTheIncumbent)
{
    struct Case {
        int from;
        int to;
        const char* ending;
    };
    // A rise to 4 adds "Economy Booming!" and a fall to 1 adds "Economy Looks Gloomy". Other moves
    // carry only the good or bad clause.
    const Case cases[] = {
        {3, 4, " Good For Economy! Economy Booming!"},
        {2, 3, " Good For Economy!"},
        {3, 2, " Bad For Economy!"},
        {2, 1, " Bad For Economy! Economy Looks Gloomy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        DailyStepsGame g;
        TLeader* subject = g.leader(0);
        ASSERT_TRUE(subject->party->incumbent);
        TIssue* experience = subject->FindIssuePosition("integrity");
        ASSERT_NE(experience, nullptr);
        // The integrity issue's key is renamed so the step finds an "experience" issue on the
        // subject's leader.
        experience->key = "experience";
        // One value per player position.
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            experience->SetValue(3.0, g.leader(i));
        // The value is read by the player's index, so the ASSERT makes sure the list is long
        // enough.
        const int at = g.player(0)->index;
        ASSERT_GT(experience->GetValueCount(), at);
        const double before = experience->GetValueAt(at);
        economyHeadsFor(g, c.from, c.to);
        // A draw of 0 lets the economy move. The no-change case uses 1 and the level stays put.
        ScriptedRandom random({0});
        g.runTurn({"D38"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(g.game().getEconomy()->getLevel(), c.to);
        ASSERT_EQ(g.news()->GetCount(), 1);
        const TNewsStory* story = g.news()->GetStory(0);
        EXPECT_EQ(story->text, subject->party->name + c.ending);
        EXPECT_EQ(story->player, g.player(0));
        EXPECT_EQ(story->issue, nullptr);
        EXPECT_EQ(story->days, 3);
        EXPECT_EQ(story->effect, 1);
        // The story has effect 1 and type 3, even for bad news, as long as the subject is still in
        // the race.
        EXPECT_EQ(story->type, 3);
        // Experience moves by 1 in the economy's direction: +1 when the level rises, −1 when it
        // falls.
        EXPECT_DOUBLE_EQ(experience->GetValueAt(at), before + (c.to > c.from ? 1.0 : -1.0));
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            EXPECT_EQ(g.player(i)->turnMessages, (Lines{"Economic indicators change!"}));
    }
}

TEST(Happenings, EconomyWithoutSubjectOrChange)
{
    {
        SCOPED_TRACE("withdrawn subject");
        DailyStepsGame g;
        g.player(0)->withdrawn = true;
        economyHeadsFor(g, 3, 2);
        ScriptedRandom random({0});
        g.runTurn({"D38"});
        ASSERT_EQ(g.news()->GetCount(), 1);
        EXPECT_EQ(g.news()->GetStory(0)->player, nullptr);
        // With the subject withdrawn the story names no player and its effect is −1 for a fall.
        EXPECT_EQ(g.news()->GetStory(0)->effect, -1);
        EXPECT_EQ(g.news()->GetStory(0)->type, 3);
        EXPECT_EQ(g.news()->GetStory(0)->text, g.leader(0)->party->name + " Bad For Economy!");
    }
    {
        SCOPED_TRACE("no incumbent party");
        DailyStepsGame g;
        for (int i = 0; i < g.game().getParties()->GetCount(); ++i)
            g.game().getParties()->GetParty(i)->incumbent = false;
        economyHeadsFor(g, 3, 4);
        ScriptedRandom random({0});
        g.runTurn({"D38"});
        // Without an incumbent party there is no story, but every player still hears that
        // indicators changed.
        EXPECT_EQ(g.news()->GetCount(), 0);
        EXPECT_EQ(g.player(1)->turnMessages, (Lines{"Economic indicators change!"}));
    }
    {
        SCOPED_TRACE("no change");
        DailyStepsGame g;
        economyHeadsFor(g, 3, 4);
        // A draw of 1 leaves the level at 3, with neither a story nor a message.
        ScriptedRandom random({1});
        g.runTurn({"D38"});
        EXPECT_EQ(g.game().getEconomy()->getLevel(), 3);
        EXPECT_EQ(g.news()->GetCount(), 0);
        EXPECT_TRUE(g.player(0)->turnMessages.empty());
    }
}

TEST(Happenings, EconomyDuringPrimariesPicksAmongTheTiedLeaders)
{
    for (int pick : {0, 1}) {
        SCOPED_TRACE(pick);
        DailyStepsGame g({{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}}, true);
        // Every candidate of the incumbent party counts as tied with its leader.
        g.game().polls.tieMargin = 100;
        const TParty* incumbent = nullptr;
        for (int i = 0; i < g.game().getParties()->GetCount(); ++i)
            if (g.game().getParties()->GetParty(i)->incumbent)
                incumbent = g.game().getParties()->GetParty(i);
        ASSERT_NE(incumbent, nullptr);
        TPollData* poll = incumbent->GetLatestPoll();
        ASSERT_NE(poll, nullptr);
        std::vector<TLeader*> tied;
        // The root unit's table of the party's latest poll lists the tied leaders. There must be
        // at least two for the pick to matter.
        ASSERT_TRUE(poll->GetPercentages(g.game().getRootUnit())->GetTiedLeaders(tied, false, -1));
        ASSERT_GE(tied.size(), 2u);
        economyHeadsFor(g, 3, 4);
        // After the economy draw of 0, the second draw chooses among the tied leaders: 0 picks the
        // first, 1 the second.
        ScriptedRandom random({0, pick});
        g.runTurn({"D38"});
        EXPECT_EQ(random.Left(), 0);
        ASSERT_EQ(g.news()->GetCount(), 1);
        const TNewsStory* story = g.news()->GetStory(0);
        ASSERT_NE(tied[static_cast<size_t>(pick)]->owner, nullptr);
        // The story goes to the owner of the picked leader.
        EXPECT_EQ(story->player, tied[static_cast<size_t>(pick)]->owner);
        EXPECT_EQ(story->effect, 1);
    }
}
