// Spies at work: each day the first spy still working its way into an opponent's headquarters
// tries again; on the last day of a turn every spy is paid for, and each may be caught.
#include <string>

#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/Spies.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

std::string partyName(const TPlayer* player)
{
    return player && player->leader && player->leader->party ? player->leader->party->name : std::string();
}

}  // namespace

void TGameXml::postSpyReports()
{
    for (const auto& owner : players) {
        SpiesBox* box = owner->GetSpies();
        if (owner->withdrawn || !box)
            continue;
        // One attempt per opponent a day: the others on the same opponent wait their turn.
        for (const auto& opponent : players) {
            if (opponent == owner || !box->HasActiveSpyOn(opponent.get()))
                continue;
            const std::string report = box->GetSpyReportText(box->IndexOfActiveSpyOn(opponent.get()));
            if (!report.empty())
                postMessage(owner.get(), report, true);
        }
    }
}

void TGameXml::runSpies()
{
    if (!isLastDayOfTurn())
        return;
    const std::string relationsLine = "Causes relations to decrease by " + std::to_string(spies.relationsCost) + ".";
    for (const auto& entry : players) {
        TPlayer* owner = entry.get();
        SpiesBox* box = owner->GetSpies();
        if (owner->withdrawn || !box || !owner->leader)
            continue;
        // Every spy is paid for and rolled once; a caught one leaves its place to the next.
        for (int i = 0; i < box->getCount();) {
            const TSpy* spy = box->GetSpy(i);
            owner->leader->AddFunds(-spy->costPerTurn, "Spies");
            TPlayer* target = spy->target;
            if (!PercentChance(spies.catchChancePerDay) || !target) {
                ++i;
                continue;
            }
            postMessage(owner, "One of our " + partyName(target) + " party spies has been caught!", true);
            postMessage(owner, relationsLine, true);
            postMessage(target, "We have caught a spy from the " + partyName(owner) + " party!", true);
            postMessage(target, relationsLine, true);
            changeRelationsBoth(-spies.relationsCost, owner, target);
            if (PercentChance(50.0)) {
                postMessage(owner, "Our spy has caused a scandal!", true);
                if (todaysNews)
                    todaysNews->AddStory(owner, getRandomScandalIssue(), 3, -1,
                                         "Spy Caught By " + partyName(target) + " Party!", TNewsStory::kScandal);
            } else {
                postMessage(owner, "No scandal caused by spy being caught.", true);
            }
            box->RemoveSpy(i);
        }
    }
}
