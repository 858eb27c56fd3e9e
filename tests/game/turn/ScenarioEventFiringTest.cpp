// Scripted events: when an event fires, its conditions, what a firing posts and puts in the news,
// and each part of an outcome (profile, issue centres, effects by target, standing changes).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/turn/StepGame.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/events/ScenarioEvents.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Dates.h"
#include "util/Numbers.h"

namespace {

// Before the fixture's own events, so only the events a test adds can fire.
const TDateTime kToday = EncodeDate(2031, 3, 5);

// Without primaries: Alder (player 0, human), Birch (1) and Cobb (2), one candidate a party.
struct EventGame : StepGame {
    // Passing false runs the game without primaries; pinning the current date to kToday lets every
    // event window below be written as an offset from today, so d - 1 is yesterday and d + 2 the
    // day after tomorrow.
    EventGame() : StepGame(false) { game().dates.current = kToday; }

    // The event is built in a unique_ptr and only released into AddEvent, so nothing here frees
    // it. The raw pointer returned lets a test attach outcomes or conditions and read
    // timesCanOccur after a firing. A negative times never runs out, and chance is the percent
    // used on the days when the event rolls.
    TScenarioEvent* addEvent(const std::string& name, int times, bool willOccur, int chance, TDateTime start,
                             TDateTime end) const
    {
        auto event = std::make_unique<TScenarioEvent>();
        event->name = name;
        event->timesCanOccur = times;
        event->willOccur = willOccur;
        event->chanceOccurs = chance;
        event->startDate = start;
        event->endDate = end;
        TScenarioEvent* added = event.get();
        game().getScenarioEvents()->AddEvent(event.release());
        return added;
    }
    // An outcome that changes nothing (no issue, no effects) with the headline.
    static TEventOutcome* plainOutcome(TScenarioEvent* event, const std::string& headline)
    {
        // Only the weight and the headline are set; the pointer returned lets a test attach an
        // issue, a momentum change or effects afterwards, as the news test does.
        auto outcome = std::make_unique<TEventOutcome>();
        outcome->chance = 1;
        outcome->headline = headline;
        TEventOutcome* added = outcome.get();
        event->AddOutcome(outcome.release());
        return added;
    }
    // The nation's copy of the issue, which scripted outcomes point at.
    TIssue* nationalIssue(const std::string& key) const { return game().getRootUnit()->GetIssues()->FindIssueByName(key); }
    // Holds one entry per fundamental unit in the root's index order, so entry i is seat i. The
    // standing and centre checks compare these per-seat copies, never the nation's copy.
    std::vector<TIssue*> leafCopies(const std::string& key) const
    {
        std::vector<TIssue*> copies;
        TPoliticalUnit* root = game().getRootUnit();
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            copies.push_back(root->GetFundamentalUnit(i)->GetIssues()->FindIssueByName(key));
        return copies;
    }
    int leafCount() const { return game().getRootUnit()->GetFundamentalUnitCount(); }
    // Writes the value into every seat's copy but not into the nation's copy. This is why the news
    // test aggregates the nation from its children before it reads the nation's score.
    void setStanding(const std::string& key, const std::string& leaderId, double value) const
    {
        for (TIssue* copy : leafCopies(key))
            copy->SetValueFor(leader(leaderId), value);
    }
};

// The target (party, leader, running mate or issue position) and the kind (momentum or money) go
// to the constructor. The name picks who is hit, and the signed amount is a standing step for
// momentum and a sum of money for financial effects.
void AddEffect(TEventOutcome* outcome, int target, int kind, const std::string& name, int amount)
{
    auto effect = std::make_unique<TEventOutcomeEffect>(target, kind);
    effect->name = name;
    effect->amount = amount;
    outcome->AddEffect(effect.release());
}

// Scripts one draw per seat. n must not be negative, since the cast to size_t would turn a
// negative count into a huge size.
std::vector<int> Repeat(int value, int n) { return std::vector<int>(static_cast<size_t>(n), value); }

}  // namespace

TEST(ScenarioEventFiring, WhenAnEventFires)
{
    // Each row fixes one firing rule: the event's remaining count, whether it must occur, its
    // window, whether its single condition holds, the exact draws the day's check consumes, and
    // whether the event fires.
    struct Case {
        const char* name;
        int times;
        bool willOccur;
        TDateTime start;
        TDateTime end;
        bool conditionHolds;
        std::vector<int> draws;  // the day's chance roll (when there is one), then the outcome
        bool fires;
    };
    const TDateTime d = kToday;
    // Reading the draws: a will-occur event on its last day skips the chance roll and draws only
    // the outcome (0); before its last day it rolls first. An event that need not occur rolls even
    // when its conditions then fail, so kYes is used up without a firing. A count of 0, or a date
    // outside the window, draws nothing.
    const Case cases[] = {
        {"last day of a will-occur event: no roll", 1, true, d, d, true, {0}, true},
        {"last day, conditions failing: nothing", 1, true, d, d, false, {}, false},
        {"before the last day a will-occur event rolls", 1, true, d, d + 2, true, {kYes, 0}, true},
        {"a failed roll", 1, true, d - 1, d + 2, true, {kNo}, false},
        {"the roll comes before the conditions", 1, false, d, d, false, {kYes}, false},
        {"used up", 0, true, d, d, true, {}, false},
        {"a negative count never runs out", -3, false, d - 5, d + 5, true, {kYes, 0}, true},
        {"not yet", 1, true, d + 1, d + 1, true, {}, false},
        {"over", 1, true, d - 2, d - 1, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventGame g;
        // The chance is 50 in every row, so the scripted draws alone decide each roll.
        TScenarioEvent* event = g.addEvent("scripted", c.times, c.willOccur, 50, c.start, c.end);
        EventGame::plainOutcome(event, "It happens");
        // A kWho condition that names nobody in the race fails, as the conditions test below
        // shows, so this turns the event's conditions false.
        if (!c.conditionHolds)
            event->AddCondition(new TEventCondition(TEventCondition::kWho, "nobody"));
        {
            ScriptedRandom draws(c.draws);
            g.runStep("checkScenarioEvents");
            // Left() of 0 shows every scripted draw was consumed, and an unscripted extra draw
            // fails the test. Together they pin the exact number of draws.
            EXPECT_EQ(draws.Left(), 0);
        }
        EXPECT_EQ(g.game().getScenarioEvents()->HasOccurred("scripted"), c.fires);
        // A firing lowers the count by one even when the count is negative: -3 becomes -4, and the
        // event can still fire again.
        EXPECT_EQ(event->timesCanOccur, c.fires ? c.times - 1 : c.times);
    }
}

// Both events run today and tomorrow. Today each one rolls and fires, which leaves once at 0 and
// always at -2. Tomorrow is the last day: once is used up and draws nothing, while always, which
// need not occur, rolls again and fires, ending at -3.
TEST(ScenarioEventFiring, AnEventFiredEarlyDoesNotFireAgainOnItsLastDayButAnUnlimitedOneMay)
{
    EventGame g;
    TScenarioEvent* once = g.addEvent("once", 1, true, 50, kToday, kToday + 1);
    EventGame::plainOutcome(once, "Once");
    TScenarioEvent* always = g.addEvent("always", -1, false, 50, kToday, kToday + 1);
    EventGame::plainOutcome(always, "Always");
    {
        // Two roll-and-outcome pairs, one for each event.
        ScriptedRandom draws({kYes, 0, kYes, 0});
        g.runStep("checkScenarioEvents");
    }
    g.game().dates.current = kToday + 1;
    {
        // Only always draws on the second day. Any draw for once would exhaust this script and
        // fail the test.
        ScriptedRandom draws({kYes, 0});
        g.runStep("checkScenarioEvents");
        EXPECT_EQ(draws.Left(), 0);
    }
    EXPECT_EQ(once->timesCanOccur, 0);
    EXPECT_EQ(always->timesCanOccur, -3);
}

TEST(ScenarioEventFiring, ConditionsHoldInOrderUntilOneFails)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> conditions;
        bool met;
    };
    const Case cases[] = {
        {"none", {}, true},
        {"a candidate in the race", {{TEventCondition::kWho, "la1"}}, true},
        {"a candidate who withdrew", {{TEventCondition::kWho, "lb1"}}, false},
        {"an unknown candidate", {{TEventCondition::kWho, "zz"}}, false},
        {"an event that occurred", {{TEventCondition::kEventOccurred, "done"}}, true},
        {"an event that did not", {{TEventCondition::kEventOccurred, "pending"}}, false},
        {"not occurred, and it did not", {{TEventCondition::kEventNotOccurred, "pending"}}, true},
        {"not occurred, but it did", {{TEventCondition::kEventNotOccurred, "done"}}, false},
        {"an unknown kind holds", {{-1, "anything"}}, true},
        {"one failing among holding ones",
         {{TEventCondition::kWho, "la1"}, {TEventCondition::kEventOccurred, "pending"}, {-1, "x"}},
         false},
    };
    EventGame g;
    // Withdrawing Birch's candidate makes a kWho condition on lb1 fail. Marking "done" as occurred
    // feeds the event-occurred rows.
    g.playerOf("lb1")->withdrawn = true;
    g.game().getScenarioEvents()->MarkOccurred("done");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A local event that is never added to the game: only areEventConditionsMet reads it, so
        // nothing fires.
        TScenarioEvent event;
        for (const auto& [type, name] : c.conditions)
            event.AddCondition(new TEventCondition(type, name));
        // Conditions are checked in order. An unknown kind (-1) counts as holding, and a single
        // failing condition gives false whatever follows it.
        EXPECT_EQ(g.game().areEventConditionsMet(&event), c.met);
    }
}

TEST(ScenarioEventFiring, AFiringMakesTheNewsTellsEveryoneAndReportsEachCampaignsMomentum)
{
    EventGame g;
    // The chance of 0 and the one-day window play no part, because fireScenarioEvent is called
    // directly and skips the daily check. The count of 2 lets the test show that one firing leaves
    // 1.
    TScenarioEvent* event = g.addEvent("scandal", 2, false, 0, kToday, kToday);
    TEventOutcome* outcome = EventGame::plainOutcome(event, "Alder in trouble");
    outcome->issue = g.nationalIssue("i-pol");
    outcome->momentumChange = 100;
    AddEffect(outcome, TEventOutcomeEffect::kLeader, TEventOutcomeEffect::kMomentum, "la1", 1);
    // Alder starts at 0 in every seat, so the momentum effect's change shows up in the nation's
    // score.
    g.setStanding("i-pol", "la1", 0.0);
    // An empty line opens a message only after earlier lines, as a separator.
    g.clearMessages();
    TNewsBox* news = g.game().getTodaysNews();
    const int before = news->GetCount();
    const TPoliticalUnitIssues* nation = g.game().getRootUnit()->GetIssues();
    // The nation's copy is rebuilt from the seats before scoreBefore is read, so scoreBefore
    // reflects the standings set just above.
    g.game().getRootUnit()->GetIssues()->AggregateFromChildren(g.game().getPlayerCount());
    const double scoreBefore = nation->GetScoreAt(0);
    {
        // The outcome, the centre roll, then one standing roll per seat.
        std::vector<int> draws{0, kNo};
        // The kNo makes the issue-centre roll fail, so the centres stay put. Then one kYes per
        // seat lets Alder's momentum effect land in every seat.
        for (int v : Repeat(kYes, g.leafCount()))
            draws.push_back(v);
        ScriptedRandom scripted(draws);
        g.game().fireScenarioEvent(event);
        EXPECT_EQ(scripted.Left(), 0);
    }
    ASSERT_EQ(news->GetCount(), before + 1);
    const TNewsStory* story = news->GetStory(before);
    EXPECT_EQ(story->text, "Alder in trouble");
    EXPECT_EQ(story->player, nullptr);
    EXPECT_EQ(story->issue, outcome->issue);
    EXPECT_EQ(story->days, 3);
    EXPECT_EQ(story->effect, 0);
    EXPECT_EQ(story->type, TNewsStory::kOneDay);

    // The change is rounded to one decimal so it matches the number the momentum message prints.
    const double change = RoundToDecimals(nation->GetScoreAt(0) - scoreBefore, 1);
    ASSERT_NE(change, 0.0);
    // Only player 0, Alder's campaign and the target of the effect, hears the momentum line. Each
    // player's message ends with an empty line as a separator.
    EXPECT_EQ(g.player(0)->turnMessages,
              (StringList{"Event \"Alder in trouble\" has occurred.",
                          "Event caused a momentum change of " + FormatSignedNumber(change, false, "") +
                              " for our campaign.",
                          ""}));
    for (int i = 1; i < g.game().getPlayerCount(); ++i)
        EXPECT_EQ(g.player(i)->turnMessages, (StringList{"Event \"Alder in trouble\" has occurred.", ""}));
    // A direct firing still uses up one of the two occurrences and records the name for
    // event-occurred conditions.
    EXPECT_EQ(event->timesCanOccur, 1);
    EXPECT_TRUE(g.game().getScenarioEvents()->HasOccurred("scandal"));
}

TEST(ScenarioEventFiring, AnEventWithoutOutcomesOnlySaysItOccurred)
{
    EventGame g;
    TScenarioEvent* event = g.addEvent("empty", 1, true, 0, kToday, kToday);
    g.clearMessages();
    const int before = g.game().getTodaysNews()->GetCount();
    {
        // An empty script fails the test on any draw, so an event without outcomes neither picks
        // an outcome nor rolls.
        ScriptedRandom none;
        g.game().fireScenarioEvent(event);
    }
    EXPECT_EQ(g.player(1)->turnMessages, (StringList{"Event \"empty\" has occurred.", ""}));
    // No story is added, yet the occurrence message is still sent and the count and occurred mark
    // still change.
    EXPECT_EQ(g.game().getTodaysNews()->GetCount(), before);
    EXPECT_EQ(event->timesCanOccur, 0);
    EXPECT_TRUE(g.game().getScenarioEvents()->HasOccurred("empty"));
}

TEST(ScenarioEventFiring, ProfileChanges)
{
    struct Case {
        double profile;
        int change;
        double after;
        StringList messages;
        bool replenished;
    };
    // Profiles run from 1 (Low) to 4 (Very High). 3.0 + 2 reaches 4.0, 2.5 + 1 gives 3.5 and is
    // still named High, and 1.5 - 3 stops at 1.0. A change that the limits cut to nothing (4.0 +
    // 1, 1.0 - 1) says nothing. Only a rise replenishes speeches, and its message has no trailing
    // empty line, while a fall's message has one.
    const Case cases[] = {
        {3.0, 2, 4.0, {"Event increases Policy Issue profile to Very High, speeches replenished."}, true},
        {2.5, 1, 3.5, {"Event increases Policy Issue profile to High, speeches replenished."}, true},
        {4.0, 1, 4.0, {}, false},
        {1.0, -1, 1.0, {}, false},
        {3.0, -1, 2.0, {"Event decreases Policy Issue profile to Medium.", ""}, false},
        {1.5, -3, 1.0, {"Event decreases Policy Issue profile to Low.", ""}, false},
    };
    EventGame g;
    TIssue* issue = g.nationalIssue("i-pol");
    // Speeches are looked up by the game's own issue, while the outcome points at the nation's
    // copy of that issue.
    const TIssue* gameIssue = g.game().findIssueByName("i-pol");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.profile) + " " + std::to_string(c.change));
        issue->profile = c.profile;
        // Every player's speech on the issue is made unavailable first, so a replenishment shows
        // up as true for all of them.
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            g.player(i)->GetPolicySpeeches()->SetAvailable(gameIssue, false);
        g.clearMessages();
        TEventOutcome outcome;
        outcome.issue = issue;
        outcome.profileChange = c.change;
        g.game().applyEventProfileChange(&outcome);
        EXPECT_DOUBLE_EQ(issue->profile, c.after);
        EXPECT_EQ(g.player(1)->turnMessages, c.messages);
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            EXPECT_EQ(g.player(i)->GetPolicySpeeches()->IsAvailable("i-pol"), c.replenished) << i;
    }
    // Without an issue nothing changes.
    issue->profile = 2.0;
    TEventOutcome none;
    none.profileChange = 1;
    g.game().applyEventProfileChange(&none);
    EXPECT_DOUBLE_EQ(issue->profile, 2.0);
}

TEST(ScenarioEventFiring, IssueCentresMoveTowardTheTarget)
{
    struct Case {
        double centre;
        int target;
        int distance;
        double after;
        const char* message;
    };
    // The cases show the move working on the centre's whole part and stopping at the target. 5.6
    // toward 5 stays 5.6 because its whole part is already 5. 5.6 toward 3 by 1 gives 4.0. 4.2
    // toward 3 by 2 would pass 3, so it stops at 3.0. 2.0 toward 5 by 2 gives 4.0. The message is
    // sent even when nothing moves.
    const Case cases[] = {
        {5.6, 5, 1, 5.6, "Event moves all regional issue centers for Policy Issue 1 position towards Center-Right."},
        {5.6, 3, 1, 4.0, "Event moves all regional issue centers for Policy Issue 1 position towards Center-Left."},
        {6.0, 3, 2, 4.0, "Event moves all regional issue centers for Policy Issue 2 positions towards Center-Left."},
        {4.2, 3, 2, 3.0, "Event moves all regional issue centers for Policy Issue 2 positions towards Center-Left."},
        {2.0, 5, 2, 4.0, "Event moves all regional issue centers for Policy Issue 2 positions towards Center-Right."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" from ") + std::to_string(c.centre));
        EventGame g;
        for (TIssue* copy : g.leafCopies("i-pol"))
            copy->centre = c.centre;
        TEventOutcome outcome;
        outcome.issue = g.nationalIssue("i-pol");
        // At 50 percent the kYes draw passes and the kNo draw below fails. The second call must
        // leave the centres where the first call put them.
        outcome.chanceIssueCenterMoves = 50;
        outcome.distanceIssueCenterMoves = c.distance;
        outcome.targetIssueCenter = c.target;
        g.clearMessages();
        {
            ScriptedRandom draws({kYes});
            g.game().applyEventIssueCenterMove(&outcome);
        }
        for (TIssue* copy : g.leafCopies("i-pol"))
            EXPECT_DOUBLE_EQ(copy->centre, c.after);
        EXPECT_EQ(g.player(0)->turnMessages, StringList{c.message});

        // A failed roll moves nothing and says nothing.
        g.clearMessages();
        {
            ScriptedRandom draws({kNo});
            g.game().applyEventIssueCenterMove(&outcome);
        }
        for (TIssue* copy : g.leafCopies("i-pol"))
            EXPECT_DOUBLE_EQ(copy->centre, c.after);
        EXPECT_TRUE(g.player(0)->turnMessages.empty());
    }
}

TEST(ScenarioEventFiring, EffectsByTarget)
{
    EventGame g;
    TEventOutcome outcome;
    outcome.issue = g.nationalIssue("i-pol");
    outcome.momentumChange = 50;
    // Momentum: the whole party, one candidate, a running mate in office; money to a candidate.
    AddEffect(&outcome, TEventOutcomeEffect::kParty, TEventOutcomeEffect::kMomentum, "pa", 1);
    AddEffect(&outcome, TEventOutcomeEffect::kLeader, TEventOutcomeEffect::kMomentum, "lb1", -1);
    AddEffect(&outcome, TEventOutcomeEffect::kViceLeader, TEventOutcomeEffect::kMomentum, "mate-c", 2);
    AddEffect(&outcome, TEventOutcomeEffect::kParty, TEventOutcomeEffect::kFinancial, "pb", -3000);
    AddEffect(&outcome, TEventOutcomeEffect::kLeader, TEventOutcomeEffect::kFinancial, "lc1", 500);
    // Nothing: a pooled running mate, money for a running mate, names that find nobody, an
    // unknown target.
    AddEffect(&outcome, TEventOutcomeEffect::kViceLeader, TEventOutcomeEffect::kMomentum, "pooled", 2);
    AddEffect(&outcome, TEventOutcomeEffect::kViceLeader, TEventOutcomeEffect::kFinancial, "mate-c", 900);
    AddEffect(&outcome, TEventOutcomeEffect::kParty, TEventOutcomeEffect::kFinancial, "zz", 900);
    AddEffect(&outcome, TEventOutcomeEffect::kLeader, TEventOutcomeEffect::kMomentum, "zz", 1);
    // Target -1 is not a known target, so this money for Alder is ignored.
    AddEffect(&outcome, -1, TEventOutcomeEffect::kFinancial, "la1", 900);

    // The running mate "mate-c" goes to Cobb's player, so momentum aimed at it reaches Cobb.
    // "pooled" sits only in party pa's pool with no player, so its effect draws nothing.
    auto mate = std::make_unique<TViceLeader>();
    mate->name = "mate-c";
    g.playerOf("lc1")->SetViceLeader(std::move(mate));
    auto pooled = std::make_unique<TViceLeader>();
    pooled->name = "pooled";
    g.party("pa")->AddViceLeader(pooled.release());

    for (const char* id : {"la1", "lb1", "lc1"})
        g.setStanding("i-pol", id, 0.0);
    const double birchFunds = g.leader("lb1")->funds;
    const double cobbFunds = g.leader("lc1")->funds;
    const double alderFunds = g.leader("la1")->funds;
    {
        // Three momentum effects, one roll per seat each: Alder's succeed, Birch's fail in the
        // first seat, Cobb's all succeed.
        std::vector<int> draws = Repeat(kYes, g.leafCount());
        draws.push_back(kNo);
        for (int v : Repeat(kYes, g.leafCount() - 1))
            draws.push_back(v);
        for (int v : Repeat(kYes, g.leafCount()))
            draws.push_back(v);
        ScriptedRandom scripted(draws);
        g.game().applyEventEffects(&outcome);
        EXPECT_EQ(scripted.Left(), 0);
    }
    const std::vector<TIssue*> copies = g.leafCopies("i-pol");
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(copies[i]->GetValue(g.leader("la1")), 1.0);
        // Standing moves from 0 by each effect's amount: +1 for Alder; -1 for Birch, except in
        // seat 0 where his roll failed; +2 for Cobb through his running mate.
        EXPECT_DOUBLE_EQ(copies[i]->GetValue(g.leader("lb1")), i == 0 ? 0.0 : -1.0);
        EXPECT_DOUBLE_EQ(copies[i]->GetValue(g.leader("lc1")), 2.0);
    }
    // Party pb's -3000 lands on Birch's funds and the leader-targeted 500 on Cobb's. The unknown
    // target leaves Alder's funds unchanged.
    EXPECT_DOUBLE_EQ(g.leader("lb1")->funds, birchFunds - 3000);
    EXPECT_DOUBLE_EQ(g.leader("lc1")->funds, cobbFunds + 500);
    EXPECT_DOUBLE_EQ(g.leader("la1")->funds, alderFunds);
    bool booked = false;
    // rfind at position 0 is a prefix test: Birch's ledger must book the money under the
    // miscellaneous category.
    for (const std::string& line : g.playerOf("lb1")->financeLedger)
        booked = booked || line.rfind("miscellaneous=", 0) == 0;
    EXPECT_TRUE(booked);
}

TEST(ScenarioEventFiring, IssuePositionEffectsReachTheCandidatesHoldingThePosition)
{
    EventGame g;
    TEventOutcome outcome;
    outcome.issue = g.nationalIssue("i-pol");
    outcome.momentumChange = 50;
    AddEffect(&outcome, TEventOutcomeEffect::kIssuePosition, TEventOutcomeEffect::kMomentum, "p-cl", 1);
    AddEffect(&outcome, TEventOutcomeEffect::kIssuePosition, TEventOutcomeEffect::kMomentum, "p-zz", 1);
    // Birch moves to the centre; Alder and Cobb stay centre-left.
    g.leader("lb1")->FindIssuePosition("i-pol")->position = 4;
    g.leader("la1")->commandStrength = 3.0;
    g.leader("lc1")->commandStrength = 0.0;
    for (const char* id : {"la1", "lb1", "lc1"})
        g.setStanding("i-pol", id, 1.5);
    {
        // Alder rolls on trunc(50 x 3 x 0.2) = 30 percent: 2999 passes, 3000 fails; Cobb on 0.
        std::vector<int> draws(static_cast<size_t>(g.leafCount()), 2999);
        // The last seat draws 3000, so Alder's roll fails only there. Cobb's command strength of 0
        // gives a chance of 0, so even his kYes draws fail, one per seat.
        draws.back() = 3000;
        for (int v : Repeat(kYes, g.leafCount()))
            draws.push_back(v);
        ScriptedRandom scripted(draws);
        g.game().applyEventEffects(&outcome);
        EXPECT_EQ(scripted.Left(), 0);
    }
    const std::vector<TIssue*> copies = g.leafCopies("i-pol");
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        // Standing stays within +2.
        EXPECT_DOUBLE_EQ(copies[i]->GetValue(g.leader("la1")), i + 1 == copies.size() ? 1.5 : 2.0);
        EXPECT_DOUBLE_EQ(copies[i]->GetValue(g.leader("lb1")), 1.5);
        EXPECT_DOUBLE_EQ(copies[i]->GetValue(g.leader("lc1")), 1.5);
    }
}

TEST(ScenarioEventFiring, MomentumNeedsAnIssueAndStandingStaysWithinTwo)
{
    EventGame g;
    TEventOutcome noIssue;
    noIssue.momentumChange = 100;
    AddEffect(&noIssue, TEventOutcomeEffect::kParty, TEventOutcomeEffect::kMomentum, "pa", 1);
    {
        // Without an issue the party's momentum effect draws nothing and so moves nothing.
        ScriptedRandom none;
        g.game().applyEventEffects(&noIssue);
    }
    g.setStanding("i-pol", "la1", -1.5);
    {
        ScriptedRandom draws(Repeat(kYes, g.leafCount()));
        // At a chance of 100 every seat's roll passes, and -1.5 - 2 = -3.5 is held at the floor of
        // -2.
        g.game().applyEventStandingChange(g.playerOf("la1"), g.nationalIssue("i-pol"), -2, 100.0);
    }
    for (TIssue* copy : g.leafCopies("i-pol"))
        EXPECT_DOUBLE_EQ(copy->GetValue(g.leader("la1")), -2.0);
}
