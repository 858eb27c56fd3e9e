// Events file: the switch and headlines of random issue events, and the scripted events with
// their date windows, chances, conditions and weighted outcomes. Nothing here checks names or
// dates against the rest of the scenario: the daily event step decides what they mean.
#include <memory>
#include <optional>
#include <string>

#include "data/Issue.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/events/ScenarioEvents.h"
#include "game/GameXml.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The figure an effect's amount is held to, by the effect's kind.
const char* effectFigure(int kind)
{
    switch (kind) {
    case TEventOutcomeEffect::kMomentum:
        return "momentum effect";
    case TEventOutcomeEffect::kFinancial:
        return "financial effect";
    default:
        // The event step ignores an effect of another kind; its amount means nothing.
        return "other effect";
    }
}

}  // namespace

void TGameXml::readEvents()
{
    if (!scenarioEvents)
        scenarioEvents = std::make_unique<TScenarioEvents>(this);
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kEvents));

    randomEvents = false;
    const std::optional<CheckedNode> random = root.OptionalChild("random_events");
    if (random)
        randomEvents = random->AttributeWholeNumber("on") != 0;

    if (randomEvents) {
        if (const auto simpleEvents = random->OptionalChild("simple_issue_events")) {
            for (const CheckedNode& entry : simpleEvents->Children()) {
                TIssue* issue = findRootUnitIssue(entry.Id());
                const std::optional<CheckedNode> headlines = entry.OptionalChild("headlines");
                // Headlines for an issue the scenario does not have can never be shown.
                if (!issue || !headlines)
                    continue;
                auto simpleEvent = std::make_unique<TSSimpleEvent>();
                simpleEvent->issue = issue;
                for (const CheckedNode& headline : headlines->Children())
                    simpleEvent->AddText(headline.Text());
                scenarioEvents->AddSimpleEvent(simpleEvent.release());
            }
        }
    }

    // Scripted events do not depend on the random-events switch.
    readScriptedEvents();
}

void TGameXml::readScriptedEvents()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kEvents));
    const std::optional<CheckedNode> scripted = root.OptionalChild("scripted_events");
    if (!scripted)
        return;

    for (const CheckedNode& element : scripted->Children()) {
        auto event = std::make_unique<TScenarioEvent>();
        event->name = element.Id();
        event->timesCanOccur = element.ChildWholeNumber("times_can_occur");
        event->willOccur = element.ChildSwitch("will_occur");
        event->chanceOccurs = element.ChildWholeNumber("chance_occurs");
        event->startDate = element.ChildDate("start_date");
        event->endDate = element.ChildDate("end_date");
        readEventConditions(event.get(), element);
        readEventOutcomes(event.get(), element);
        scenarioEvents->AddEvent(event.release());
    }
}

void TGameXml::readEventConditions(TScenarioEvent* event, const CheckedNode& element)
{
    const std::optional<CheckedNode> conditions = element.OptionalChild("conditions");
    if (!conditions)
        return;

    for (const CheckedNode& entry : conditions->Children()) {
        // A word outside the known types loads; the event step lets such a condition hold.
        const int type = TEventCondition::ParseType(entry.Attribute("type"));
        const std::string name = entry.ChildAt(0).Id();
        event->AddCondition(new TEventCondition(type, name));
    }
}

void TGameXml::readEventOutcomes(TScenarioEvent* event, const CheckedNode& element)
{
    const std::optional<CheckedNode> outcomes = element.OptionalChild("outcomes");
    if (!outcomes)
        return;

    for (const CheckedNode& entry : outcomes->Children()) {
        auto outcome = std::make_unique<TEventOutcome>();
        outcome->chance = entry.ChildWholeNumber("chance");
        outcome->profileChange = entry.ChildWholeNumber("profile_change");
        outcome->chanceIssueCenterMoves = entry.ChildWholeNumber("chance_issue_center_moves");
        outcome->distanceIssueCenterMoves = entry.ChildWholeNumber("distance_issue_center_moves");
        const CheckedNode target = entry.Child("target_issue_center");
        outcome->targetIssueCenter = TIssue::ParsePosition(target.Text());
        // A centre move towards no position would put every seat's centre at -1.
        if (outcome->targetIssueCenter == -1 && outcome->chanceIssueCenterMoves > 0)
            target.Fail("'" + target.Text() + "' is not a position, and the issue centres may move");
        outcome->momentumChange = entry.ChildWholeNumber("momentum_change");
        outcome->headline = entry.ChildText("headline");
        outcome->issue = findRootUnitIssue(entry.Child("issue_affected").Id());

        if (const auto effects = entry.OptionalChild("effects")) {
            for (const CheckedNode& effectElement : effects->Children()) {
                // The effect's own name is its target and its first child's name its kind.
                if (effectElement.ChildCount() == 0)
                    continue;
                const CheckedNode amount = effectElement.ChildAt(0);
                const int kind = TEventOutcomeEffect::ParseKind(amount.Name());
                auto effect =
                    std::make_unique<TEventOutcomeEffect>(TEventOutcomeEffect::ParseTarget(effectElement.Name()), kind);
                // For an issue position, the position's id as written: the event step matches it.
                effect->name = effectElement.Id();
                effect->amount = amount.WholeNumber(effectFigure(kind));
                outcome->AddEffect(effect.release());
            }
        }

        event->AddOutcome(outcome.release());
    }
}

TIssue* TGameXml::findRootUnitIssue(const std::string& key) const
{
    if (!rootUnit || !rootUnit->GetIssues())
        return nullptr;
    return rootUnit->GetIssues()->FindIssueByName(key);
}
