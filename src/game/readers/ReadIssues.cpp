// The game's issue list, in the order of the issues file.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "data/Issue.h"
#include "game/GameXml.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The candidate attributes a leader has a strength in; an attribute issue must name one of them.
bool isKnownAttribute(std::string key)
{
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return key == "LEADERSHIP" || key == "INTEGRITY" || key == "EXPERIENCE" || key == "ISSUE FAMILIARITY" ||
           key == "ISSUE_FAMILIARITY";
}

constexpr int kAttributePositions = 7;
// Scandals need an issue to fall on and themes three issues to hold.
constexpr int kMinimumIssues = 3;

}  // namespace

void TGameXml::readIssues()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kIssues));
    bool anyScandalIssue = false;

    for (const CheckedNode& element : root.Children()) {
        auto issue = std::make_unique<TIssue>();
        issue->key = element.Id();
        issue->name = element.ChildText("name");
        issue->kind = TIssue::ParseKind(element.ChildText("type"));
        // The units' files give each unit its own profile; the game's list starts at medium.
        issue->profile = 2.0;
        issue->scandalsApply = element.ChildWholeNumberOr("scandals_apply", 0) != 0;
        issue->localIssue = element.ChildWholeNumberOr("local_issue", 0) != 0;
        issue->centre = 4.0;

        if (issue->kind == TIssue::kAttribute) {
            if (!isKnownAttribute(issue->key))
                element.Fail("attribute \"" + issue->key + "\" is not a candidate attribute");
            issue->centre = 5.0;
            issue->locked = true;
            for (int code = 1; code <= kAttributePositions; ++code) {
                auto position = std::make_unique<TIssuePosition>(code, false);
                position->id = TIssue::GetPositionText(code, false);
                position->description = TIssue::GetPositionName(code, false);
                position->fundraising = 0;
                issue->AddPosition(position.release());
            }
        } else if (const auto positions = element.OptionalChild("positions")) {
            for (const CheckedNode& entry : positions->Children()) {
                // A word naming no position keeps code -1 ("Unknown"), as the model allows.
                auto position =
                    std::make_unique<TIssuePosition>(TIssue::ParsePosition(entry.ChildText("name")), true);
                position->id = entry.Id();
                position->description = entry.ChildText("description");
                position->fundraising = entry.ChildWholeNumber("fundraising");
                issue->AddPosition(position.release());
            }
        }

        anyScandalIssue = anyScandalIssue || issue->scandalsApply;
        issue->index = static_cast<int>(issues.size());
        issues.push_back(std::move(issue));
    }

    if (static_cast<int>(issues.size()) < kMinimumIssues)
        root.Fail("at least " + std::to_string(kMinimumIssues) + " issues are required");
    if (!anyScandalIssue)
        root.Fail("no issue has scandals_apply");
}

TIssue* TGameXml::getIssue(int i) const
{
    return i >= 0 && i < getIssueCount() ? issues[static_cast<size_t>(i)].get() : nullptr;
}

TIssue* TGameXml::findIssueByName(const std::string& name) const
{
    for (const auto& issue : issues)
        if (issue->key == name)
            return issue.get();
    return nullptr;
}
