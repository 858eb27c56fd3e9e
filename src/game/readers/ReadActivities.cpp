// Activities file: the candidates' and running mates' activity templates, each with its icon from
// the scenario's activity_images folder.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign/Activity.h"
#include "game/GameXml.h"
#include "util/Bitmap.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// Barnstorming looks its template up by this name in each list.
const std::string kBarnstormingTemplate = "Barnstorming";

}  // namespace

void TGameXml::readActivities()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kActivities));
    readActivityTemplates(root.Child("leaders"), leaderActivities, true);
    readActivityTemplates(root.Child("viceleaders"), viceLeaderActivities, false);
}

void TGameXml::readActivityTemplates(const CheckedNode& list, std::vector<std::unique_ptr<TActivity>>& templates,
                                     bool leaders)
{
    for (const CheckedNode& element : list.Children()) {
        auto activity = std::make_unique<TActivity>();
        activity->SetType(TActivity::TypeFromName(element.Id()));
        activity->name = element.ChildText("name");
        loadActivityIcon(*activity, element.Child("picture"));
        activity->energyPoints = element.ChildWholeNumber("energy_points");
        activity->commandPoints = element.ChildWholeNumber("command_points");
        // Money for both lists, so a running mate's 2.5 is not cut to 2.
        activity->cost = element.ChildDecimal("cost") * coefficients.money;
        activity->basePower = element.ChildWholeNumber("base_power");
        // A running mate's activity never attacks harder than its base power.
        if (leaders)
            activity->attackPowerBonus = element.ChildWholeNumber("attack_power_bonus");
        activity->chanceOfNationalNews = element.ChildWholeNumber("chance_national_news");
        activity->chanceOfBackfire = element.ChildWholeNumber("chance_backfire");
        activity->hasIssueFocus = element.ChildSwitch("has_issue_focus");
        activity->requiresLocation = element.ChildSwitch("requires_location");
        templates.push_back(std::move(activity));
    }

    // Barnstorming takes its template from each list by name; without one it would have none.
    const bool hasBarnstorming = std::any_of(templates.begin(), templates.end(), [](const auto& activity) {
        return EqualsIgnoreCase(activity->name, kBarnstormingTemplate);
    });
    if (!hasBarnstorming)
        list.Fail("no template is named \"" + kBarnstormingTemplate + "\"");
}

void TGameXml::loadActivityIcon(TActivity& activity, const CheckedNode& picture)
{
    const std::string fileName = picture.Text();
    const std::string problem = "the picture of template \"" + activity.name + "\"";
    if (!IsSinglePathComponent(fileName))
        picture.Fail(problem + " must be a file name inside activity_images, not \"" + fileName + "\"");
    try {
        const std::string folder = ResolveInside(scenario->GetFolder(), "activity_images");
        activity.picturePath = ResolveInside(folder, fileName);
        activity.icon = Bitmap::LoadFromFile(activity.picturePath);
    } catch (const FileOpenError& error) {
        picture.Fail(problem + " cannot be loaded: " + error.what());
    } catch (const PathError& error) {
        picture.Fail(problem + " cannot be loaded: " + error.what());
    }
}
