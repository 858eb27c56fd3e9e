/*
 * Tracks spies a player has placed on other players. Each TSpy holds its target, cost per turn,
 * infiltration count, an infiltrated flag and a chance that grows with each attempt. SpiesBox owns
 * the spies in order, caps the number per target and treats a spy that is not yet infiltrated as
 * active. Asking for a spy report makes one infiltration attempt. Save writes the count, five
 * lines per spy, then the box's cost, and Load reads them back in that order.
 */
#include "data/campaign/Spies.h"

#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

namespace {
// Matches the five fields TSpy::Save writes.
constexpr int kSpyLines = 5;
}

TSpy::TSpy(int cost, TPlayer* spiedOn) : costPerTurn(static_cast<double>(cost)), target(spiedOn) {}

bool TSpy::TryInfiltrate()
{
    // A chance of 1 jumps to 2; otherwise it grows by 2 before each roll, e.g. 4 becomes 6.
    infiltrationChance = infiltrationChance == 1 ? 2 : infiltrationChance + 2;
    if (!PercentChance(infiltrationChance))
        return false;
    // Only a success changes the count and the flag; a failure keeps just the raised chance.
    ++infiltrations;
    infiltrated = true;
    return true;
}

void TSpy::Save(LineSink lines) const
{
    LineWriter out(lines);
    // A target without a leader is saved with an empty name, which loads as a null target.
    out.Link(target && target->leader ? target->leader->name : std::string());
    out.Int(infiltrations);
    out.Decimal(costPerTurn);
    out.Flag(infiltrated);
    out.Int(infiltrationChance);
}

int TSpy::Load(LineSpan lines, int index, const TGameServices* game)
{
    LineReader in(lines, index);
    const std::string targetName = in.Link();
    TSpy loaded;
    loaded.infiltrations = in.Int(saved::kInfiltrations);
    // The cost is read as a whole amount within the scenario's spy cost range and kept as a
    // double.
    loaded.costPerTurn = in.WholeAmount(ScenarioRange("scenario.xml", "spy_cost_per_turn"));
    loaded.infiltrated = in.Flag();
    loaded.infiltrationChance = in.Int(saved::kInfiltrationChance);
    loaded.target = game && !targetName.empty() ? game->getPlayerByLeaderName(targetName) : nullptr;
    *this = loaded;
    return in.Position();
}

SpiesBox::SpiesBox(int costPerTurn) : costPerTurn_(costPerTurn) {}

SpiesBox::~SpiesBox() = default;

TSpy* SpiesBox::GetSpy(int index) const
{
    if (index < 0 || index >= getCount())
        return nullptr;
    return spies_[static_cast<size_t>(index)].get();
}

int SpiesBox::CountSpiesOn(const TPlayer* target) const
{
    int count = 0;
    for (const auto& spy : spies_)
        if (spy->target == target)
            ++count;
    return count;
}

int SpiesBox::AddSpy(TPlayer* target)
{
    const int count = CountSpiesOn(target);
    // At the cap no spy is added, and the existing count is returned instead of a new index.
    if (count >= kMaxSpiesPerTarget)
        return count;
    // A new spy takes the box's current cost per turn.
    spies_.push_back(std::make_unique<TSpy>(costPerTurn_, target));
    return getCount() - 1;
}

void SpiesBox::RemoveSpy(int index)
{
    if (index < 0 || index >= getCount())
        return;
    spies_.erase(spies_.begin() + index);
}

bool SpiesBox::HasActiveSpyOn(const TPlayer* target) const { return IndexOfActiveSpyOn(target) >= 0; }

int SpiesBox::IndexOfActiveSpyOn(const TPlayer* target) const
{
    for (int i = 0; i < getCount(); ++i) {
        const TSpy& spy = *spies_[static_cast<size_t>(i)];
        // Active means not yet infiltrated; the first such spy on the target is returned.
        if (spy.target == target && !spy.infiltrated)
            return i;
    }
    return -1;
}

bool SpiesBox::HasActiveSpy() const
{
    for (const auto& spy : spies_)
        if (!spy->infiltrated)
            return true;
    return false;
}

TSpy* SpiesBox::GetLastSpyWithReport() const
{
    for (auto it = spies_.rbegin(); it != spies_.rend(); ++it)
        if (!(*it)->infiltrated && (*it)->infiltrationChance > -1)
            return it->get();
    return nullptr;
}

std::string SpiesBox::GetSpyReportText(int index)
{
    TSpy* spy = GetSpy(index);
    // Each call is one infiltration attempt that changes the spy; a failure or a bad index gives
    // an empty string.
    if (spy && spy->TryInfiltrate())
        return kInfiltratedText;
    return std::string();
}

void SpiesBox::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(getCount());
    for (const auto& spy : spies_)
        spy->Save(lines);
    // The cost comes after the spies so Load can read it once they have all been read.
    out.Int(costPerTurn_);
}

int SpiesBox::Load(LineSpan lines, int index, const TGameServices* game)
{
    LineReader in(lines, index);
    const int count = in.Count(kSpyLines);
    std::vector<std::unique_ptr<TSpy>> loaded;
    loaded.reserve(static_cast<size_t>(count));
    int pos = in.Position();
    for (int i = 0; i < count; ++i) {
        auto spy = std::make_unique<TSpy>();
        pos = spy->Load(lines, pos, game);
        loaded.push_back(std::move(spy));
    }
    // This reader starts where the last spy's lines ended.
    LineReader tail(lines, pos);
    const int cost = tail.Int(ScenarioRange("scenario.xml", "spy_cost_per_turn"));
    // Both members are replaced only after everything has been read.
    spies_ = std::move(loaded);
    costPerTurn_ = cost;
    return tail.Position();
}
