/*
 * Tests for TScenarioEvents, a store of simple events, full events and the names of events that
 * have occurred. A full event holds conditions, and outcomes weighted by chance, each with its own
 * effects. Outcomes and simple events refer to issues, and a load links these back by key through
 * a TPoliticalUnitIssues. The tests cover the weighted random pick, occurred-name matching, the
 * keyword parsers, getters given a bad index, and the exact text layout of Save. They also cover a
 * Load that fails partway, which must leave the store as it was.
 */
#include <gtest/gtest.h>

#include "data/Issue.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/events/ScenarioEvents.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

namespace {

// Returns a new outcome with only its chance set. AddOutcome is then given the raw pointer.
TEventOutcome* outcomeOf(int chance)
{
    auto* outcome = new TEventOutcome();
    outcome->chance = chance;
    return outcome;
}

// The root unit's issues: "economy" and "health".
struct RootIssues {
    // The keys differ from the display names, such as "health" versus "The health", so the saved
    // lines and the lookups below show which of the two is used.
    RootIssues() : issues(nullptr)
    {
        for (const char* key : {"economy", "health"}) {
            auto* issue = new TIssue();
            issue->key = key;
            issue->name = std::string("The ") + key;
            issues.AddIssue(issue);
        }
    }
    // Passes a key to FindIssueByName, and the tests rely on it finding the issue by that key.
    TIssue* Find(const std::string& key) const { return issues.FindIssueByName(key); }
    TPoliticalUnitIssues issues;
};

}  // namespace

TEST(ScenarioEvents, RandomOutcomeIsTheFirstWhoseRunningSumReachesTheDraw)
{
    TScenarioEvent event;
    TEventOutcome* first = outcomeOf(30);
    TEventOutcome* second = outcomeOf(70);
    event.AddOutcome(first);
    event.AddOutcome(second);
    // The outcome weight is the sum of the chances, 30 + 70 = 100.
    EXPECT_EQ(event.getOutcomeWeight(), 100);
    EXPECT_EQ(event.getOutcomeCount(), 2);

    struct Case {
        int draw;
        TEventOutcome* expected;
    };
    // The running sums are 30 and 100. Any draw up to and including 30 picks the first outcome,
    // and 31 through 99 pick the second.
    for (const Case& c : {Case{0, first}, Case{29, first}, Case{30, first}, Case{31, second}, Case{99, second}}) {
        ScriptedRandom random({c.draw});
        EXPECT_EQ(event.GetRandomOutcome(), c.expected) << c.draw;
    }

    TScenarioEvent empty;
    ScriptedRandom random;
    // With no outcomes the pick is null and no number is drawn.
    EXPECT_EQ(empty.GetRandomOutcome(), nullptr);
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(empty.getOutcomeWeight(), 0);
}

TEST(ScenarioEvents, OccurredNamesKeepTheirFirstWriting)
{
    TScenarioEvents store;
    EXPECT_FALSE(store.HasOccurred("Crisis"));
    EXPECT_EQ(store.MarkOccurred("Crisis"), 0);
    EXPECT_EQ(store.MarkOccurred("Scandal"), 1);
    // A name matching an earlier one apart from case returns that entry's index 0 and adds
    // nothing, so the count stays 2.
    EXPECT_EQ(store.MarkOccurred("CRISIS"), 0);
    EXPECT_EQ(store.getOccurredCount(), 2);
    EXPECT_TRUE(store.HasOccurred("Crisis"));
    // HasOccurred compares exactly, so case or a trailing space makes it fail, even though
    // MarkOccurred ignored case.
    EXPECT_FALSE(store.HasOccurred("CRISIS"));
    EXPECT_FALSE(store.HasOccurred("crisis "));
}

TEST(ScenarioEvents, KeywordParsersIgnoreCaseAndGiveMinusOneOtherwise)
{
    struct Case {
        int (*parse)(const std::string&);
        const char* word;
        int code;
    };
    // The codes follow the order of the words for each parser. Any other word, including the empty
    // string, gives -1.
    const Case cases[] = {
        {TEventCondition::ParseType, "who", 0},
        {TEventCondition::ParseType, "Event_Occurred", 1},
        {TEventCondition::ParseType, "EVENT_NOT_OCCURRED", 2},
        {TEventCondition::ParseType, "whom", -1},
        {TEventOutcomeEffect::ParseTarget, "PARTY", 0},
        {TEventOutcomeEffect::ParseTarget, "Leader", 1},
        {TEventOutcomeEffect::ParseTarget, "viceleader", 2},
        {TEventOutcomeEffect::ParseTarget, "Issue_Position", 3},
        {TEventOutcomeEffect::ParseTarget, "vice_leader", -1},
        {TEventOutcomeEffect::ParseKind, "MOMENTUM", 0},
        {TEventOutcomeEffect::ParseKind, "Financial", 1},
        {TEventOutcomeEffect::ParseKind, "money", -1},
        {TEventOutcomeEffect::ParseKind, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.parse(c.word), c.code) << c.word;
}

TEST(ScenarioEvents, GettersOutsideTheListsGiveNone)
{
    TScenarioEvents store;
    EXPECT_EQ(store.getCount(), 0);
    EXPECT_EQ(store.getSimpleEventCount(), 0);
    // Indexes outside a list, negative ones included, give null, or an empty string for text.
    EXPECT_EQ(store.GetEvent(0), nullptr);
    EXPECT_EQ(store.GetSimpleEvent(-1), nullptr);
    auto* event = new TScenarioEvent();
    store.AddEvent(event);
    EXPECT_EQ(store.GetEvent(0), event);
    EXPECT_EQ(store.GetEvent(1), nullptr);
    EXPECT_EQ(event->GetCondition(0), nullptr);
    EXPECT_EQ(event->getConditionCount(), 0);
    TEventOutcome outcome;
    EXPECT_EQ(outcome.GetEffect(0), nullptr);
    EXPECT_EQ(outcome.getEffectCount(), 0);
    TSSimpleEvent simple;
    simple.AddText("Headline");
    EXPECT_EQ(simple.GetText(0), "Headline");
    EXPECT_EQ(simple.GetText(1), "");
    EXPECT_EQ(simple.getTextCount(), 1);
}

TEST(ScenarioEvents, EmptyStoreSavesThreeNullLists)
{
    TScenarioEvents store;
    StringList lines;
    store.Save(lines);
    // The three lists are written in order: simple events, events, occurred names. Each empty list
    // is the word NULL.
    EXPECT_EQ(lines, (StringList{"NULL", "NULL", "NULL"}));
    TScenarioEvents loaded;
    EXPECT_EQ(loaded.Load(lines, 0, nullptr), 3);
    EXPECT_EQ(loaded.getCount(), 0);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);
}

TEST(ScenarioEvents, SaveLoadSaveGivesTheSameText)
{
    RootIssues root;
    TScenarioEvents store;

    auto* noIssue = new TSSimpleEvent();
    noIssue->AddText("Nothing to see");
    store.AddSimpleEvent(noIssue);
    auto* onHealth = new TSSimpleEvent();
    onHealth->issue = root.Find("health");
    onHealth->AddText("Hospital queues grow");
    onHealth->AddText("Nurses strike");
    store.AddSimpleEvent(onHealth);

    auto* crisis = new TScenarioEvent();
    crisis->name = "Crisis";
    crisis->timesCanOccur = -1;
    crisis->willOccur = true;
    crisis->chanceOccurs = 5;
    crisis->startDate = 45000.75;
    crisis->endDate = 45010.2;
    crisis->AddCondition(new TEventCondition(TEventCondition::kWho, "smith"));
    // "event_happened" is not a known type, so this condition's type is -1 and is saved as "-1".
    crisis->AddCondition(new TEventCondition(TEventCondition::ParseType("event_happened"), "Other"));
    TEventOutcome* bad = outcomeOf(30);
    bad->profileChange = 2;
    bad->chanceIssueCenterMoves = 50;
    bad->distanceIssueCenterMoves = 1;
    bad->targetIssueCenter = -1;
    bad->momentumChange = 40;
    bad->headline = "Markets \"tumble\"";
    bad->issue = root.Find("economy");
    auto* effect = new TEventOutcomeEffect(TEventOutcomeEffect::kParty, TEventOutcomeEffect::kMomentum);
    effect->name = "blue";
    effect->amount = -5;
    bad->AddEffect(effect);
    // An effect with both codes -1 is kept and saved as -1, -1, an empty name and amount 0.
    bad->AddEffect(new TEventOutcomeEffect(-1, -1));
    crisis->AddOutcome(bad);
    crisis->AddOutcome(outcomeOf(70));  // no issue, no effects list
    store.AddEvent(crisis);

    auto* quiet = new TScenarioEvent();  // no conditions or outcomes lists
    quiet->name = "Quiet";
    store.AddEvent(quiet);
    store.MarkOccurred("Quiet");

    StringList lines = {"header"};
    store.Save(lines);
    // A simple event is its issue key or NULL, a text count, then the texts. An event is name,
    // timesCanOccur, willOccur as 0 or 1, chanceOccurs, then the start and end as whole days:
    // 45000.75 becomes 45000. After that come the condition list and the outcome list, each NULL
    // or a count followed by items, and then the outcome weight. An outcome is its six numbers,
    // the headline verbatim, the issue key or NULL, and an effect list of target, kind, name,
    // amount.
    const StringList expected = {
        "header",
        "2",
        "NULL", "1", "Nothing to see",
        "health", "2", "Hospital queues grow", "Nurses strike",
        "2",
        "Crisis", "-1", "1", "5", "45000", "45010",
        "2", "0", "smith", "-1", "Other",
        "2",
        "30", "2", "50", "1", "-1", "40", "Markets \"tumble\"", "economy",
        "2", "0", "0", "blue", "-5", "-1", "-1", "", "0",
        "70", "0", "0", "0", "0", "0", "", "NULL", "NULL",
        "100",
        "Quiet", "0", "0", "0", "0", "0", "NULL", "NULL", "0",
        "1", "Quiet",
    };
    EXPECT_EQ(lines, expected);

    TScenarioEvents loaded;
    // Loading from index 1 consumes every line after the header and links the keys through
    // root.issues.
    EXPECT_EQ(loaded.Load(lines, 1, &root.issues), static_cast<int>(lines.size()));
    StringList again = {"header"};
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    ASSERT_EQ(loaded.getSimpleEventCount(), 2);
    EXPECT_EQ(loaded.GetSimpleEvent(0)->issue, nullptr);
    EXPECT_EQ(loaded.GetSimpleEvent(1)->issue, root.Find("health"));
    ASSERT_EQ(loaded.getCount(), 2);
    const TScenarioEvent* event = loaded.GetEvent(0);
    // The fractional dates did not survive the save, so the loaded days are whole numbers.
    EXPECT_EQ(event->startDate, 45000.0);
    EXPECT_EQ(event->endDate, 45010.0);
    EXPECT_TRUE(event->willOccur);
    EXPECT_EQ(event->GetCondition(1)->type, -1);
    EXPECT_EQ(event->getOutcomeWeight(), 100);
    EXPECT_EQ(event->GetOutcome(0)->issue, root.Find("economy"));
    EXPECT_EQ(event->GetOutcome(0)->GetEffect(1)->target, -1);
    EXPECT_FALSE(event->GetOutcome(1)->HasEffectList());
    EXPECT_FALSE(loaded.GetEvent(1)->HasConditionList());
    EXPECT_TRUE(loaded.HasOccurred("Quiet"));

    // An issue key the load does not find leaves the outcome without an issue, written "NULL".
    TScenarioEvents unlinked;
    // Without an issue list, every issue key loads as null. In the new save, index 4, which was
    // the simple event's "health", becomes NULL.
    unlinked.Load(lines, 1, nullptr);
    EXPECT_EQ(unlinked.GetEvent(0)->GetOutcome(0)->issue, nullptr);
    EXPECT_EQ(unlinked.GetSimpleEvent(1)->issue, nullptr);
    StringList written;
    unlinked.Save(written);
    EXPECT_EQ(written[4], "NULL");
}

TEST(ScenarioEvents, DamagedRecordIsRefusedAndLeavesTheStore)
{
    // Each record fails partway through a different list, such as the third case with "x" where
    // timesCanOccur is read.
    const StringList cases[] = {
        {"-1", "NULL", "NULL"},                                          // negative count
        {"NULL", "NULL", "3", "a"},                                      // count beyond the lines left
        {"NULL", "1", "E", "x", "0", "0", "0", "0", "NULL", "NULL", "0", "NULL"},  // a word for a number
        {"1", "NULL", "5", "a", "NULL", "NULL"},                         // text count beyond the lines
        {"NULL", "1", "E", "1", "0", "0", "0", "0", "NULL", "1", "30", "0", "0", "0", "0", "0", "h", "NULL",
         "-3", "30", "NULL"},                                            // negative effect count
        {"NULL", "NULL"},                                                // cut short
    };
    for (const StringList& lines : cases) {
        TScenarioEvents store;
        store.MarkOccurred("Kept");
        EXPECT_THROW(store.Load(lines, 0, nullptr), RecordError);
        // A failed load keeps the names already marked and adds no events.
        EXPECT_TRUE(store.HasOccurred("Kept"));
        EXPECT_EQ(store.getCount(), 0);
    }
}
