// Two of a campaign's long-running projects move on each day: the theme's issues gain progress
// toward bonus levels, and research may complete, giving back the Command Points committed to it
// for the rest of the turn.
#include <string>

#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Chance.h"

// Each slot's level is copied before any roll, so that after RecalcLevels only slots whose level
// really changed are announced, including changes that RecalcLevels makes itself. With 7 days a
// turn the daily chance is 50/7, about 7.14% a slot, which averages half an advance a turn; a day
// count of zero or less is treated as 1, giving 50%.
void TGameXml::advanceThemes()
{
    // Half a level step a turn whatever the turn's length.
    const double chance = 50.0 / (daysPerTurn > 0 ? daysPerTurn : 1);
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        Theme* theme = player->GetTheme();
        if (player->withdrawn || !theme)
            continue;
        int before[Theme::kSlotCount];
        for (int slot = 0; slot < Theme::kSlotCount; ++slot)
            before[slot] = theme->GetSlotLevel(slot);
        // The roll comes first, so a roll is drawn for every slot even when the slot is unset or
        // already at level 3 or above, and such slots never advance.
        for (int slot = 0; slot < Theme::kSlotCount; ++slot)
            if (PercentChance(chance) && before[slot] < 3 && theme->IsSlotSet(slot))
                theme->AdvanceSlot(slot);
        theme->RecalcLevels();
        bool any = false;
        // The announcements are framed by one blank message before the first and one after the
        // last; when nothing changed, no message is posted.
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            if (!theme->IsSlotSet(slot) || theme->GetSlotLevel(slot) == before[slot])
                continue;
            if (!any)
                postMessage(player, "", true);
            any = true;
            postMessage(player, "Theme " + theme->GetSlotIssue(slot)->name + " bonus increased.", true);
        }
        if (any)
            postMessage(player, "", true);
    }
}

void TGameXml::advanceResearch()
{
    // These are the days still to come after today. With 7 days a turn on the third day (dayIndex
    // 2), 7 - 3 = 4; on the last day it is 0, so a completion refunds nothing.
    const int daysLeft = daysPerTurn - (dayIndex + 1);
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TResearch* research = player->GetResearch();
        if (player->withdrawn || !research || !player->leader)
            continue;
        for (int i = 0; i < research->getCount(); ++i) {
            if (!research->IsUnderResearch(i))
                continue;
            TBreakthrough* record = research->GetAt(i);
            // Only digging for a scandal meets the target's corruption.
            const TPlayer* target = record->target;
            const int corruption = record->kind == TBreakthrough::kScandal && target && target->leader
                                       ? static_cast<int>(target->leader->corruption)
                                       : 0;
            StringList lines;
            const bool completed = research->AdvanceResearch(lines, corruption, record,
                                                             static_cast<int>(player->leader->researchStrength));
            for (const std::string& line : lines)
                postMessage(player, line, true);
            if (!completed)
                continue;
            // The points committed for the remaining days come back, for example 5 cps a turn
            // times 4 days left gives 20. RefundCommandPoints is called whenever there is an HQ,
            // even with 0, but the message is posted only for a positive refund.
            const int refund = research->commandPointsPerTurn * daysLeft;
            if (player->GetHQ())
                player->GetHQ()->RefundCommandPoints(refund);
            if (refund > 0)
                postMessage(player, "Returned " + std::to_string(refund) + " cps for early research completion", true);
        }
    }
}
