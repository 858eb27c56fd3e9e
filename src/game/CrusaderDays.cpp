// The crusaders' days: each working crusader barnstorms the unit it was given, at a daily cost,
// until its days are used up; then every crusader is given a new unit. Resting crusaders go back
// to work the next day, and the crusader in training comes a day closer to joining.
#include <string>
#include <vector>

#include "data/Crusader.h"
#include "data/HQ.h"
#include "data/Leader.h"
#include "data/PartyOnBallot.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

TCrusadersBox* crusadersOf(const TPlayer* player)
{
    return player && player->GetHQ() ? player->GetHQ()->GetCrusaders() : nullptr;
}

}  // namespace

void TGameXml::runCrusaderSteps()
{
    runCrusaderDay();
    assignCrusaderUnits();
}

void TGameXml::runCrusaderDay()
{
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TCrusadersBox* box = crusadersOf(player);
        if (!box || !player->leader)
            continue;
        // By index: a crusader that stops leaves the box, and the one after it takes its place.
        for (int i = 0; i < box->getCount();) {
            TCrusader* crusader = box->GetCrusader(i);
            if (crusader->mode == 1 || player->leader->funds <= 0.0) {
                ++i;
                continue;
            }
            if (crusader->daysLeft == 0) {
                const std::string name = crusader->name;
                postMessage(player, name + " has stopped crusading for us!", true);
                const int before = box->getCount();
                removeCrusader(player, name);
                if (box->getCount() == before)
                    ++i;
                continue;
            }
            // A crusader of a party that stands in no seat was never given one: it sits the
            // day out.
            if (crusader->unit) {
                player->leader->AddFunds(-barnstorming.crusaderCost, "Crusaders");
                resolveBarnstorm(player, kBarnstormCrusader, crusader->unit, crusader);
                crusader->AddUnitValue(crusader->unit->name, 1);
                --crusader->daysLeft;
            }
            ++i;
        }
    }
}

void TGameXml::assignCrusaderUnits()
{
    std::vector<TPoliticalUnit*> targeted;
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TCrusadersBox* box = crusadersOf(player);
        if (!box || box->getCount() == 0)
            continue;
        collectTargetedSeats(player, targeted);
        for (int i = 0; i < box->getCount(); ++i) {
            // With nowhere to go a crusader stays where it is.
            if (TPoliticalUnit* unit = pickCrusaderUnit(player, targeted))
                box->GetCrusader(i)->unit = unit;
        }
    }
}

TPoliticalUnit* TGameXml::chooseCrusaderUnit(TPlayer* player)
{
    std::vector<TPoliticalUnit*> targeted;
    collectTargetedSeats(player, targeted);
    return pickCrusaderUnit(player, targeted);
}

void TGameXml::collectTargetedSeats(const TPlayer* player, std::vector<TPoliticalUnit*>& seats) const
{
    seats.clear();
    if (!rootUnit)
        return;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
        const TPartyOnBallot* entry = generalBallotEntry(seat, player);
        if (entry && entry->targeted)
            seats.push_back(seat);
    }
}

TPoliticalUnit* TGameXml::pickCrusaderUnit(TPlayer* player, const std::vector<TPoliticalUnit*>& targeted)
{
    if (!targeted.empty())
        return targeted[static_cast<size_t>(RandomInt(static_cast<int>(targeted.size())))];
    if (!rootUnit || !player || !player->leader)
        return nullptr;
    return rootUnit->GetRandomUnitWithParty(player->leader->party);
}

void TGameXml::restoreRestingCrusaders()
{
    for (const auto& entry : players) {
        TCrusadersBox* box = crusadersOf(entry.get());
        if (!box || entry->withdrawn)
            continue;
        for (int i = 0; i < box->getCount(); ++i)
            if (box->GetCrusader(i)->mode == 1)
                box->GetCrusader(i)->ToggleMode();
    }
}

void TGameXml::advanceCrusaderTraining()
{
    for (const auto& entry : players)
        if (entry->GetHQ())
            entry->GetHQ()->AdvanceCrusaderRecruiting();
}
