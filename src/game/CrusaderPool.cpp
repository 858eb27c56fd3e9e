// The game's pool of crusader names: a name serves one campaign at a time, so recruiting takes it
// out of the pool and letting the crusader go puts it back.
#include <algorithm>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "game/GameXml.h"

namespace {

TCrusadersBox* CrusadersOf(const TPlayer* player)
{
    return player && player->GetHQ() ? player->GetHQ()->GetCrusaders() : nullptr;
}

bool HoldsActiveCrusader(const TCrusadersBox& box, const std::string& name)
{
    for (int i = 0; i < box.getCount(); ++i)
        if (box.GetCrusader(i)->name == name)
            return true;
    return false;
}

}  // namespace

void TGameXml::setSeatCounts()
{
    const int seats = rootUnit ? rootUnit->GetFundamentalUnitCount() : 0;
    for (const auto& player : players)
        if (player->GetHQ())
            player->GetHQ()->unitCount = seats;
}

void TGameXml::returnCrusaderName(const std::string& name)
{
    if (std::find(crusaderNamePool.begin(), crusaderNamePool.end(), name) == crusaderNamePool.end())
        crusaderNamePool.push_back(name);
}

void TGameXml::getAvailableCrusaders(TPlayer* player, StringList& list) const
{
    if (!player || !player->leader)
        return;
    const TLeader* candidate = player->leader;
    for (int i = 0; i < candidate->getCrusaderCount(); ++i) {
        const std::string name = candidate->GetCrusaderRecord(i).name;
        if (std::find(crusaderNamePool.begin(), crusaderNamePool.end(), name) != crusaderNamePool.end())
            list.push_back(name);
    }
}

bool TGameXml::createCrusader(TPlayer* player, const std::string& name)
{
    TCrusadersBox* box = CrusadersOf(player);
    if (!box || !player->leader || !player->leader->relations)
        return false;
    const auto pooled = std::find(crusaderNamePool.begin(), crusaderNamePool.end(), name);
    if (pooled == crusaderNamePool.end())
        return false;
    // A box that is full would not start the training, and one already training would drop that
    // recruit with its points and its name; either way the recruit must not be paid for.
    if (!box->CanAddCrusader() || box->IsTraining())
        return false;
    TLeader* candidate = player->leader;
    const CrusaderStruct record = candidate->FindCrusaderRecord(name);
    if (candidate->relations->GetTransfer(candidate) - record.politicalPointsCost < 0)
        return false;
    box->StartCrusader(name, record.basePower, record.lastForDays, record.turnsToMake);
    candidate->relations->AddTransfer(candidate, -record.politicalPointsCost);
    crusaderNamePool.erase(pooled);
    return true;
}

void TGameXml::removeCrusader(TPlayer* player, const std::string& name)
{
    TCrusadersBox* box = CrusadersOf(player);
    if (!box || !player->leader)
        return;
    const bool inTraining = box->IsTraining() && (name.empty() || name == box->GetTrainingName());
    // Only a name this campaign holds goes back: an empty name with nothing in training, or a name
    // it never recruited, would otherwise put a blank or another campaign's crusader into the pool.
    if (!inTraining && (name.empty() || !HoldsActiveCrusader(*box, name)))
        return;
    const std::string crusaderName = inTraining ? box->GetTrainingName() : name;
    TLeader* candidate = player->leader;
    const int cost = candidate->FindCrusaderRecord(crusaderName).politicalPointsCost;
    box->RemoveCrusader(crusaderName);
    if (inTraining && candidate->relations)
        candidate->relations->AddTransfer(candidate, cost);
    returnCrusaderName(crusaderName);
}
