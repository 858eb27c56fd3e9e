// The activity palette's details pane: what the selected planned activity is, what it is about
// (or, for a barnstorm, how strong it would be on each theme issue), what it costs, how likely it
// is to make the news and where it takes place. It changes nothing; the main screen follows.

#include <algorithm>

#include "data/campaign/Activity.h"
#include "data/Issue.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "screens/actions/ActivityForm.h"
#include "util/Numbers.h"

namespace {

// Uses the description's name when it exists and is non-empty, else the unit's own name. No unit
// gives an empty name.
std::string unitName(const TPoliticalUnit* unit)
{
    if (!unit)
        return {};
    const TPoliticalUnitDescription* description = unit->GetDescription();
    return description && !description->name.empty() ? description->name : unit->name;
}

}  // namespace

void ActivityPalette::ShowActivityInfo()
{
    // Without a running mate the title reads just " Activity".
    messageTitleLabel.SetCaption((person ? person->lastName : std::string()) + " Activity");
    // The title is centred by halves: a 315-wide window and a 100-wide title give left 157 - 50 =
    // 107.
    messageTitleLabel.Left = width() / 2 - messageTitleLabel.Width / 2;
    messageTitleLabel.Top = 12;

    const TActivity* activity = slotActivity(selectedSlot);
    // Without a selected slot, or with an empty one, every detail label is cleared instead.
    if (selectedSlot >= 0 && activity) {
        ActivityName.SetCaption("Activity Name : " + activity->name);
        const std::vector<Control*> focus = focusLabels();
        if (activity->type == TActivity::kBarnstorming) {
            TPlayer* player = person ? person->owner : nullptr;
            const Theme* theme = player ? player->GetTheme() : nullptr;
            // There is one focus line per theme slot 0 to 2, matching the three focus labels. Each
            // power is clamped to at least 0, and it is 0 without a game.
            for (int k = 0; k < 3; ++k) {
                TIssue* issue = theme ? theme->GetSlotIssue(k) : nullptr;
                TPlayer* aim = theme ? theme->GetSlotWho(k) : nullptr;
                const int power = std::max(0, game ? game->barnstormPower(player, issue, aim,
                                                                          TGameXml::kBarnstormViceLeader,
                                                                          activity->unit, nullptr)
                                                   : 0);
                focus[static_cast<size_t>(k)]->SetCaption((issue ? issue->name : std::string()) +
                                                          " - POWER : " + std::to_string(power));
            }
        } else {
            // Any other activity shows its issue on the first focus line only.
            ActivityFocus1.SetCaption(activity->issue ? activity->issue->name : std::string());
            ActivityFocus2.SetCaption("");
            ActivityFocus3.SetCaption("");
        }
        CommandPoints.SetCaption("Command Points : " + std::to_string(activity->commandPoints));
        EnergyPoints.SetCaption("Energy Points : " + std::to_string(activity->energyPoints));
        ActivityCostLabel.SetCaption("Cost : " + FormatNumber(activity->cost, 0));
        ChanceOfNews.SetCaption("Chance Of News : " + std::to_string(activity->ChanceOfNews()));
        // An activity that needs no place reads n/a.
        Location.SetCaption("Location : " + (activity->requiresLocation ? unitName(activity->unit) : "n/a"));
    } else {
        for (Control* label : detailLabels())
            label->SetCaption("");
    }
    // This runs on both paths: the palette is repainted, then the main screen refreshes when
    // wired.
    refreshMain();
}
