// The debates and interviewers sections of the scenario settings.
#include <memory>
#include <optional>
#include <string>

#include "data/events/Debate.h"
#include "data/events/Interviewer.h"
#include "data/Issue.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "game/GameXml.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The date, language and share to qualify that every debate has; a debate in the second
// language raises the game's flag.
std::unique_ptr<TDebate> readDebate(const CheckedNode& element, bool& secondLanguage)
{
    auto debate = std::make_unique<TDebate>();
    debate->date = element.ChildDate("date");
    debate->language = TDebate::ParseLanguage(element.ChildText("language"));
    if (debate->language == TDebate::kFrench)
        secondLanguage = true;
    debate->percentToQualify = element.ChildWholeNumber("percent_to_qualify");
    return debate;
}

}  // namespace

void TGameXml::readDebates()
{
    secondLanguageDebates = false;
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kScenario));
    const std::optional<CheckedNode> debates = root.OptionalChild("debates");
    if (!debates)
        return;

    debateEnergyPoints = debates->ChildWholeNumber("energy_points");

    if (switches.primaries) {
        if (const auto primaries = debates->OptionalChild("primaries")) {
            for (const CheckedNode& partyElement : primaries->Children()) {
                // A party switched off at set-up is not in the game, nor are its debates.
                TParty* party = parties->FindPartyByName(partyElement.Id());
                if (!party)
                    continue;
                for (const CheckedNode& element : partyElement.Children())
                    party->AddDebate(readDebate(element, secondLanguageDebates).release());
            }
        }
    }

    if (const auto general = debates->OptionalChild("general_election")) {
        for (const CheckedNode& element : general->Children()) {
            const int participants = TDebate::ParseParticipants(element.ChildText("type"));
            auto debate = readDebate(element, secondLanguageDebates);
            (participants == TDebate::kViceLeaders ? viceLeaderDebates : leaderDebates).push_back(std::move(debate));
        }
    }
}

void TGameXml::readInterviewers()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kScenario));
    const std::optional<CheckedNode> section = root.OptionalChild("interviewers");
    if (!section)
        return;

    for (const CheckedNode& element : section->Children()) {
        auto interviewer = std::make_unique<TInterviewer>();
        interviewer->SetName(element.ChildText("name"));
        // Words outside the tables never refuse the scenario: a stance that is no position is -1,
        // visibility falls to low and contentiousness to low.
        interviewer->SetStance(TIssue::ParsePosition(element.ChildText("stance")));
        interviewer->SetVisibility(TInterviewer::ParseVisibility(element.ChildText("visibility")));
        interviewer->SetContentiousness(TInterviewer::ParseContentiousness(element.ChildText("contentiousness")));
        interviewers.push_back(std::move(interviewer));
    }
}
