// The crusaders' days: each working crusader barnstorms the unit it was given, at a daily cost,
// until its days are used up; then every crusader is given a new unit. Resting crusaders go back
// to work the next day, and the crusader in training comes a day closer to joining.
#include <string>
#include <vector>

#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

TCrusadersBox* crusadersOf(const TPlayer* player)
{
    return player && player->GetHQ() ? player->GetHQ()->GetCrusaders() : nullptr;
}

// The party's entry on the ballot, matched by the party itself: the walk over every seat for
// every player stays clear of comparing ids.
const TPartyOnBallot* entryOf(const TBallot* ballot, const TParty* party)
{
    for (int i = 0; ballot && i < ballot->GetCount(); ++i) {
        const TPartyOnBallot* entry = ballot->GetPartyOnBallotAt(i);
        if (entry->party == party)
            return entry;
    }
    return nullptr;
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
    // The seats are collected once per player, not per crusader: each collection walks every seat.
    std::vector<TPoliticalUnit*> seats;
    for (const auto& entry : players) {
        TCrusadersBox* box = crusadersOf(entry.get());
        if (!box || box->getCount() == 0)
            continue;
        collectCrusaderSeats(entry.get(), seats);
        // With nowhere to go a crusader stays where it is.
        if (seats.empty())
            continue;
        for (int i = 0; i < box->getCount(); ++i)
            box->GetCrusader(i)->unit = seats[static_cast<size_t>(RandomInt(static_cast<int>(seats.size())))];
    }
}

TPoliticalUnit* TGameXml::chooseCrusaderUnit(TPlayer* player)
{
    std::vector<TPoliticalUnit*> seats;
    collectCrusaderSeats(player, seats);
    if (seats.empty())
        return nullptr;
    return seats[static_cast<size_t>(RandomInt(static_cast<int>(seats.size())))];
}

void TGameXml::collectCrusaderSeats(const TPlayer* player, std::vector<TPoliticalUnit*>& seats) const
{
    seats.clear();
    if (!rootUnit || !player || !player->leader || !player->leader->party)
        return;
    const TParty* party = player->leader->party;
    // Where the party stands counts as the unit tree's own random pick counts it: on the ballot of
    // the seat's first election, which is nearly always the general election read for the targets.
    // One walk serves both lists.
    std::vector<TPoliticalUnit*> standing;
    const int count = rootUnit->GetFundamentalUnitCount();
    for (int i = 0; i < count; ++i) {
        TPoliticalUnit* seat = rootUnit->GetFundamentalUnit(i);
        const TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
        const TPartyOnBallot* entry = general ? entryOf(general->ballot, party) : nullptr;
        if (entry && entry->targeted)
            seats.push_back(seat);
        const TElectionEvent* first = seat->GetElectionEvent(0);
        const bool stands = first == general ? entry && entry->running
                                             : first && first->ballot && first->ballot->IsRunning(party);
        if (stands)
            standing.push_back(seat);
    }
    if (seats.empty())
        seats.swap(standing);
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
