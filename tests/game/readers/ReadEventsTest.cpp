// The events file as the game reads it: the random-events switch with its headlines, and the
// scripted events with their conditions, weighted outcomes and effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/Issue.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/events/ScenarioEvents.h"
#include "game/GameXml.h"
#include "util/Dates.h"

namespace {

const std::string kEvents = "events.xml";
// Path prefix of the first scripted event in refusal messages; outcomes have no id, so kOutcome
// adds no bracket.
const std::string kEvent = "events/scripted_events/event[id=ev-one]";
const std::string kOutcome = kEvent + "/outcomes/outcome";

// The root unit's copy of an issue, which outcomes and headlines link to.
const TIssue* rootIssue(const TGameXml& game, const std::string& key)
{
    const TPoliticalUnit* root = game.getRootUnit();
    // Null when there is no root unit, no issue list, or no issue with that key.
    return root && root->GetIssues() ? root->GetIssues()->FindIssueByName(key) : nullptr;
}

}  // namespace

TEST(GameEvents, ReadsScriptedEventsWithConditionsOutcomesAndEffects)
{
    MiniGame mini;
    const TScenarioEvents* store = mini.game->getScenarioEvents();
    ASSERT_EQ(store->getCount(), 2);
    // No event has occurred right after loading.
    EXPECT_EQ(store->getOccurredCount(), 0);

    const TScenarioEvent* one = store->GetEvent(0);
    EXPECT_EQ(one->name, "ev-one");
    EXPECT_EQ(one->timesCanOccur, 1);
    EXPECT_TRUE(one->willOccur);
    EXPECT_EQ(one->chanceOccurs, 10);
    EXPECT_DOUBLE_EQ(one->startDate, EncodeDate(2031, 3, 10));
    EXPECT_DOUBLE_EQ(one->endDate, EncodeDate(2031, 3, 12));
    ASSERT_EQ(one->getConditionCount(), 1);
    EXPECT_EQ(one->GetCondition(0)->type, TEventCondition::kWho);
    // A who condition names a leader, here la1.
    EXPECT_EQ(one->GetCondition(0)->name, "la1");

    // Weights 30 and 70 make 100.
    ASSERT_EQ(one->getOutcomeCount(), 2);
    // The weight is the sum of the outcome chances: 30 + 70 = 100.
    EXPECT_EQ(one->getOutcomeWeight(), 100);
    const TEventOutcome* first = one->GetOutcome(0);
    EXPECT_EQ(first->chance, 30);
    EXPECT_EQ(first->profileChange, 1);
    EXPECT_EQ(first->chanceIssueCenterMoves, 50);
    EXPECT_EQ(first->distanceIssueCenterMoves, 1);
    EXPECT_EQ(first->targetIssueCenter, 3);  // Center-Left
    EXPECT_EQ(first->momentumChange, 20);
    EXPECT_EQ(first->headline, "Test event happens");
    ASSERT_NE(rootIssue(*mini.game, "i-pol"), nullptr);
    // Pointer equality: the outcome links to the root unit's copy of the issue, not to a separate
    // one.
    EXPECT_EQ(first->issue, rootIssue(*mini.game, "i-pol"));

    // Target and kind words are compared lower-cased; an issue position keeps its id as written.
    ASSERT_EQ(first->getEffectCount(), 2);
    // The stock file spells this effect as PARTY with MOMENTUM in capitals, yet it maps to kParty
    // and kMomentum with an amount of -5.
    const TEventOutcomeEffect* party = first->GetEffect(0);
    EXPECT_EQ(party->target, TEventOutcomeEffect::kParty);
    EXPECT_EQ(party->kind, TEventOutcomeEffect::kMomentum);
    EXPECT_EQ(party->name, "pa");
    EXPECT_EQ(party->amount, -5);
    EXPECT_EQ(first->GetEffect(1)->target, TEventOutcomeEffect::kIssuePosition);
    EXPECT_EQ(first->GetEffect(1)->name, "p-cl");

    const TEventOutcome* second = one->GetOutcome(1);
    EXPECT_EQ(second->chance, 70);
    EXPECT_EQ(second->profileChange, -1);
    EXPECT_EQ(second->targetIssueCenter, 6);  // Right
    EXPECT_EQ(second->issue, rootIssue(*mini.game, "i-two"));
    ASSERT_EQ(second->getEffectCount(), 1);
    EXPECT_EQ(second->GetEffect(0)->target, TEventOutcomeEffect::kLeader);
    EXPECT_EQ(second->GetEffect(0)->kind, TEventOutcomeEffect::kFinancial);
    EXPECT_EQ(second->GetEffect(0)->amount, 2000);

    // A negative count, condition types in any case, an outcome without effects.
    const TScenarioEvent* two = store->GetEvent(1);
    EXPECT_EQ(two->name, "ev-two");
    // A negative count of -1 is kept as written, not refused.
    EXPECT_EQ(two->timesCanOccur, -1);
    EXPECT_FALSE(two->willOccur);
    ASSERT_EQ(two->getConditionCount(), 2);
    // The condition's name refers to another event's id, here ev-one.
    EXPECT_EQ(two->GetCondition(0)->type, TEventCondition::kEventOccurred);
    EXPECT_EQ(two->GetCondition(0)->name, "ev-one");
    EXPECT_EQ(two->GetCondition(1)->type, TEventCondition::kEventNotOccurred);
    ASSERT_EQ(two->getOutcomeCount(), 1);
    EXPECT_EQ(two->GetOutcome(0)->getEffectCount(), 0);
}

// The switch decides whether random events are on and whether headlines become simple events; the
// scripted events do not depend on it.
TEST(GameEvents, RandomEventsSwitchGatesOnlyTheHeadlines)
{
    struct Case {
        const char* label;
        TextEdits edits;
        bool on;
        int simpleEvents;
    };
    // on="2" counts as on, and on="0" as off. With no random_events element the switch is off and
    // there are no simple events. With the switch on but no simple_issue_events element, there are
    // none either. An unknown issue or one without headlines drops one of the two.
    const Case cases[] = {
        {"on 1", {}, true, 2},
        {"on 2", {{"on=\"1\"", "on=\"2\""}}, true, 2},
        {"on 0", {{"on=\"1\"", "on=\"0\""}}, false, 0},
        {"no random_events", {{"<random_events on=\"1\">", "<!--"}, {"</random_events>", "-->"}}, false, 0},
        {"no simple_issue_events", {{"<simple_issue_events>", "<!--"}, {"</simple_issue_events>", "-->"}}, true, 0},
        // An issue the scenario lacks, or an issue without headlines, gives no simple event.
        {"unknown issue", {{"<issue_event id=\"i-two\">", "<issue_event id=\"Second Issue\">"}}, true, 1},
        {"no headlines", {{"<headlines><headline>Second issue stirs</headline></headlines>", ""}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case edits the events file of a fresh game; an empty edit list uses the stock file.
        MiniGame mini({{kEvents, c.edits}});
        const TScenarioEvents* store = mini.game->getScenarioEvents();
        EXPECT_EQ(mini.game->randomEvents, c.on);
        EXPECT_EQ(store->getSimpleEventCount(), c.simpleEvents);
        // Scripted events are read whatever the switch.
        EXPECT_EQ(store->getCount(), 2);
    }

    MiniGame mini;
    const TSSimpleEvent* policy = mini.game->getScenarioEvents()->GetSimpleEvent(0);
    ASSERT_NE(policy, nullptr);
    // A simple event links to the root unit's copy of its issue.
    EXPECT_EQ(policy->issue, rootIssue(*mini.game, "i-pol"));
    ASSERT_EQ(policy->getTextCount(), 2);
    EXPECT_EQ(policy->GetText(0), "Policy issue in the news");
    // Headlines keep their punctuation.
    EXPECT_EQ(policy->GetText(1), "Policy & more policy!");
}

TEST(GameEvents, EventsFileWithoutSectionsGivesAnEmptyStore)
{
    // Everything inside the events element is commented out, leaving it present but empty.
    MiniGame mini({{kEvents, {{"<events>", "<events><!--"}, {"</events>", "--></events>"}}}});
    const TScenarioEvents* store = mini.game->getScenarioEvents();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getCount(), 0);
    EXPECT_EQ(store->getSimpleEventCount(), 0);
    // A missing random_events element leaves the switch off.
    EXPECT_FALSE(mini.game->randomEvents);
}

TEST(GameEvents, WordsTheEventStepIgnoresStillLoad)
{
    // Unknown type, target and kind words load with a code the event step ignores; unknown issue
    // ids give no issue; an effect without a child, events without conditions or outcomes load.
    MiniGame mini({{kEvents,
                    {{"type=\"who\"", "type=\"whom\""},
                     {"<PARTY id=\"pa\"><MOMENTUM>", "<voter id=\"pa\"><mood>"},
                     {"</MOMENTUM></PARTY>", "</mood></voter><party id=\"pa\"/>"},
                     {"<issue_affected id=\"i-pol\"/>", "<issue_affected id=\"Policy Issue\"/>"},
                     {"<target_issue_center>Right", "<target_issue_center>middle"},
                     {"<conditions>\n        <condition type=\"event_occurred\">", "<!--"},
                     {"</condition>\n      </conditions>", "-->"},
                     {"<outcomes>\n        <outcome>\n          <chance>1</chance>", "<!--"},
                     {"</outcome>\n      </outcomes>\n    </event>\n  </scripted_events>",
                      "-->\n    </event>\n  </scripted_events>"}}}});
    const TScenarioEvents* store = mini.game->getScenarioEvents();
    const TScenarioEvent* one = store->GetEvent(0);
    EXPECT_EQ(one->GetCondition(0)->type, -1);
    const TEventOutcome* first = one->GetOutcome(0);
    EXPECT_EQ(first->issue, nullptr);
    // The childless party adds no entry, so the count stays 2 and index 1 is still the
    // issue-position effect.
    ASSERT_EQ(first->getEffectCount(), 2);
    EXPECT_EQ(first->GetEffect(0)->target, -1);
    EXPECT_EQ(first->GetEffect(0)->kind, -1);
    // The amount is still read even though target and kind are unknown.
    EXPECT_EQ(first->GetEffect(0)->amount, -5);
    EXPECT_EQ(first->GetEffect(1)->target, TEventOutcomeEffect::kIssuePosition);
    // A word naming no position stays -1 while the centres never move.
    EXPECT_EQ(one->GetOutcome(1)->targetIssueCenter, -1);

    const TScenarioEvent* two = store->GetEvent(1);
    EXPECT_EQ(two->getConditionCount(), 0);
    EXPECT_EQ(two->getOutcomeCount(), 0);
    // With no outcomes the weight sums to 0.
    EXPECT_EQ(two->getOutcomeWeight(), 0);
}

TEST(GameEvents, MalformedEventsAreRefusedNamingFileAndElement)
{
    struct Case {
        TextEdits edits;
        std::string path;
    };
    std::vector<Case> cases = {
        {{{"on=\"1\"", ""}}, "events/random_events"},
        {{{"on=\"1\"", "on=\"yes\""}}, "events/random_events"},
        {{{"on=\"1\"", "on=\"1.5\""}}, "events/random_events"},
        {{{"<issue_event id=\"i-two\">", "<issue_event>"}}, "events/random_events/simple_issue_events/issue_event"},
        {{{"<event id=\"ev-one\">", "<event>"}}, "events/scripted_events/event"},
        // A present number that is not a whole number is refused, not read as 0.
        {{{"<will_occur>1", "<will_occur>yes"}}, kEvent + "/will_occur"},
        {{{"<times_can_occur>1", "<times_can_occur>once"}}, kEvent + "/times_can_occur"},
        {{{"<chance_occurs>10", "<chance_occurs>+10"}}, kEvent + "/chance_occurs"},
        {{{"<start_date>03/10/2031", "<start_date>March 10"}}, kEvent + "/start_date"},
        {{{"<end_date>03/12/2031", "<end_date>03/32/2031"}}, kEvent + "/end_date"},
        {{{"type=\"who\"", ""}}, kEvent + "/conditions/condition"},
        {{{"<name id=\"la1\"/>", ""}}, kEvent + "/conditions/condition"},
        {{{"<name id=\"la1\"/>", "<name/>"}}, kEvent + "/conditions/condition/name"},
        {{{"<chance>30", "<chance>30%"}}, kOutcome + "/chance"},
        {{{"<issue_affected id=\"i-pol\"/>", "<issue_affected/>"}}, kOutcome + "/issue_affected"},
        {{{"<PARTY id=\"pa\">", "<PARTY>"}}, kOutcome + "/effects/PARTY"},
        {{{"<MOMENTUM>-5", "<MOMENTUM>-5.5"}}, kOutcome + "/effects/PARTY[id=pa]/MOMENTUM"},
        // Centres that may move need a position to move towards.
        {{{"<target_issue_center>Center-Left", "<target_issue_center>middle"}}, kOutcome + "/target_issue_center"},
    };
    // Each required element of the first event and of its first outcome, left out.
    struct Required {
        const char* element;
        const char* value;
        // Refers to kEvent or kOutcome, namespace constants that outlive the array.
        const std::string& parent;
    };
    const Required required[] = {
        {"times_can_occur", "1", kEvent},
        {"will_occur", "1", kEvent},
        {"chance_occurs", "10", kEvent},
        {"start_date", "03/10/2031", kEvent},
        {"end_date", "03/12/2031", kEvent},
        {"chance", "30", kOutcome},
        {"profile_change", "1", kOutcome},
        {"chance_issue_center_moves", "50", kOutcome},
        {"distance_issue_center_moves", "1", kOutcome},
        {"target_issue_center", "Center-Left", kOutcome},
        {"momentum_change", "20", kOutcome},
        {"headline", "Test event happens", kOutcome},
    };
    for (const Required& r : required) {
        const std::string element = r.element;
        // The element is removed together with its stock value, so each value must match the file
        // exactly for the edit to apply.
        cases.push_back({{{"<" + element + ">" + r.value + "</" + element + ">", ""}}, r.parent + "/" + element});
    }
    // issue_affected is self-closing, so it does not fit the open, value, close pattern above and
    // is added separately.
    cases.push_back({{{"<issue_affected id=\"i-pol\"/>", ""}}, kOutcome + "/issue_affected"});

    for (const Case& c : cases) {
        // The trace shows the first edit's replacement, which is blank when an element is removed.
        SCOPED_TRACE(c.path + " <- " + c.edits.front().second);
        ExpectMiniRefused({{kEvents, c.edits}}, c.path, kEvents);
    }
}
