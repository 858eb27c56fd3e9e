/*
 * Keeps the headquarters' Command Point books. Every spend goes through CanSpendCommandPoints,
 * which compares the request with total minus used. Refunds and unchecked commitments move used
 * directly. The daily allowance comes from the owning player's leader plus base and morale. The
 * crusader box is either built over the game's seat names or left empty for Load to fill. Load
 * reads into locals and a fresh box before touching any member.
 */
#include "data/units/HQ.h"

#include <cmath>

#include "data/campaign/Crusader.h"
#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/SavedRanges.h"
#include "data/units/PoliticalUnit.h"
#include "util/LineRecord.h"

namespace {

// Returns the name of each fundamental unit of the root, in index order, or an empty list when
// there is no game or no root.
StringList seatNamesOf(TGameServices* game)
{
    StringList names;
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    if (!root)
        return names;
    const int count = root->GetFundamentalUnitCount();
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(root->GetFundamentalUnit(i)->name);
    return names;
}

}  // namespace

// Gives the loading construction a crusaders box, so GetCrusaders has an object before Load
// replaces it.
HQ::HQ() : crusaders(std::make_unique<TCrusadersBox>()) {}

HQ::HQ(TPlayer* owner, int seats, int baseCPs, int /*computerDifficulty*/, int /*daysPerTurn*/,
       TGameServices* owningGame)
    : base(baseCPs), unitCount(seats), player(owner), game(owningGame)
{
    // Without a game the box gets no seat names and zero training turns and Command Points.
    crusaders = std::make_unique<TCrusadersBox>(seatNamesOf(game), game ? game->getCrusaderTurnsToCreate() : 0,
                                                game ? game->getCrusaderCpsPerTurnToCreate() : 0, this);
}

HQ::~HQ() = default;

int HQ::CanSpendCommandPoints(int amount, bool partial) const
{
    const int free = FreeCommandPoints();
    // Free 3, asking 5: partial gives 3, otherwise 0. When used exceeds total, free is negative
    // and even partial gives 0.
    if (free - amount >= 0)
        return amount;
    return partial && free > 0 ? free : 0;
}

int HQ::SpendCommandPoints(int amount, bool partial)
{
    const int granted = CanSpendCommandPoints(amount, partial);
    used += granted;
    return granted;
}

int HQ::RefundCommandPoints(int amount)
{
    used -= amount;
    return amount;
}

int HQ::CommandPointsPerTurn(int /*computerDifficulty*/, double cpsPerCommandStrength) const
{
    const TLeader* leader = player ? static_cast<TLeader*>(player->leader) : nullptr;
    int t = 0;
    if (leader) {
        // The fraction is cut toward zero. For example, 0.5 × strength 7 = 3.5 gives 3; with
        // leadership 2, base 4 and morale −1 the day gives 8.
        t = static_cast<int>(std::trunc(cpsPerCommandStrength * leader->commandStrength));
        t += leader->leadership;
    }
    t += base;
    t += morale;
    // A large negative morale still leaves at least 1 point.
    return t < 1 ? 1 : t;
}

int HQ::GetCommandPointsTimes(int computerDifficulty, int daysPerTurn, double cpsPerCommandStrength) const
{
    return daysPerTurn * CommandPointsPerTurn(computerDifficulty, cpsPerCommandStrength);
}

int HQ::TargetingPoints() const
{
    const TLeader* leader = player ? static_cast<TLeader*>(player->leader) : nullptr;
    const double strength = leader ? leader->commandStrength : 0.0;
    // Strength 7.9 with 2 targeting Command Points gives trunc(7.9 + 20) = 27.
    return static_cast<int>(std::trunc(strength * 1.0 + kTargetingPointsPerCP * targetingCPs));
}

bool HQ::AdvanceCrusaderRecruiting()
{
    // The name is taken before the advance, while training is under way; it stays empty when
    // nothing is training.
    const std::string name = crusaders->IsTraining() ? crusaders->GetTrainingName() : std::string();
    if (!crusaders->AdvanceTraining())
        return false;
    if (game)
        game->postMessage(player, "Crusader " + name + " created!", true);
    return true;
}

void HQ::Save(LineSink lines) const
{
    LineWriter out(lines);
    // This order must match the six ranges Load checks.
    for (int value : {total, used, base, targetingCPs, morale, unitCount})
        out.Int(value);
    crusaders->Save(lines);
}

int HQ::Load(LineSpan lines, int index, TPlayer* owner, TGameServices* owningGame)
{
    LineReader in(lines, index);
    // Total, used, base, targeting, morale, units.
    const FigureRange* ranges[6] = {&saved::kCommandPointsInPlay, &saved::kCommandPointsInPlay,
                                    &ScenarioRange("scenario.xml", "base_cp"), &saved::kCommandPointsInPlay,
                                    &saved::kCommandPointsInPlay, &saved::kUnitCount};
    int values[6];
    for (size_t i = 0; i < 6; ++i)
        values[i] = in.Int(*ranges[i]);
    // The crusaders load into a new box, so a throw there leaves the current box in place.
    auto box = std::make_unique<TCrusadersBox>();
    const int next = box->Load(lines, in.Position(), this, owningGame);
    // Members change only after every read has succeeded.
    player = owner;
    game = owningGame;
    total = values[0];
    used = values[1];
    base = values[2];
    targetingCPs = values[3];
    morale = values[4];
    unitCount = values[5];
    crusaders = std::move(box);
    return next;
}
