/*
 * Keeps the national economy's level and the weighted targets it drifts toward. AddTarget keeps
 * totalWeight_ equal to the sum of the targets' weights. When there is no current target,
 * AdvanceDay draws one by weight, moves the level one step toward it on rare days, and removes it
 * with its weight once a step lands on it. Save writes the fields in one order. Load reads them
 * back in the same order and checks the total against the targets before changing anything.
 */
#include "data/Economy.h"

#include <algorithm>
#include <cctype>

#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

TEconomy::TEconomy(TGameServices* game) : game_(game) {}

int TEconomy::AddTarget(const TEconomyTarget& target)
{
    targets_.push_back(target);
    totalWeight_ += target.weight;
    return static_cast<int>(targets_.size()) - 1;
}

// Lowercases the text first, so "Fast" and "FAST" both give 3.
int TEconomy::EconomySpeedFromString(const std::string& text)
{
    std::string word = text;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "slow")
        return 1;
    if (word == "normal")
        return 2;
    if (word == "fast")
        return 3;
    return 0;
}

const TEconomyTarget* TEconomy::GetTarget(int index) const
{
    if (index < 0 || index >= getTargetCount())
        return nullptr;
    return &targets_[static_cast<size_t>(index)];
}

// Walks the running sum of weights and takes the first target whose sum reaches the draw: weights
// 2 and 3 with a draw of 4 give sums 2 then 5, so index 1. When no sum reaches the draw, current_
// stays -1.
void TEconomy::chooseTarget()
{
    const int r = RandomInt(totalWeight_);
    int sum = 0;
    for (int i = 0; i < getTargetCount(); ++i) {
        sum += targets_[static_cast<size_t>(i)].weight;
        if (sum >= r) {
            current_ = i;
            return;
        }
    }
}

void TEconomy::AdvanceDay()
{
    if (current_ < 0) {
        if (targets_.empty())
            return;
        chooseTarget();
        if (current_ < 0)
            return;
    }
    // A copy, since the erase below would leave a reference pointing at the removed entry.
    const TEconomyTarget target = targets_[static_cast<size_t>(current_)];
    // A 1-in-10,000 chance a day of one step: the economy moves slowly on purpose.
    if (level_ != target.level)
        step_ = PercentChance(0.01) ? 1 : 0;
    if (target.level > level_)
        level_ += step_;
    else
        level_ -= step_;
    // Only a step actually taken can land on the target; step_ goes back to 0 after each step.
    if (step_ > 0) {
        if (level_ == target.level) {
            totalWeight_ -= target.weight;
            targets_.erase(targets_.begin() + current_);
            current_ = -1;
        }
        step_ = 0;
    }
}

void TEconomy::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(step_);
    out.Int(totalWeight_);
    out.Int(getTargetCount());
    for (const TEconomyTarget& target : targets_) {
        out.Int(target.level);
        out.Int(target.weight);
        out.Int(target.speed);
    }
    out.Int(current_);
    out.Int(level_);
}

int TEconomy::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    const int step = in.Int(saved::kFlag);
    // Kept so that a mismatch is reported at the total's own line rather than after the targets.
    const int weightAt = in.Position();
    const int totalWeight = in.Int();
    const int count = in.Count(3);
    std::vector<TEconomyTarget> targets;
    targets.reserve(static_cast<size_t>(count));
    // Summed in 64 bits so that many large weights cannot overflow before the comparison.
    int64_t weights = 0;
    for (int i = 0; i < count; ++i) {
        TEconomyTarget target;
        target.level = in.Int(ScenarioRange("scenario.xml", "economy_target"));
        target.weight = in.Int(ScenarioRange("scenario.xml", "chance"));
        target.speed = in.Int(saved::kEconomySpeed);
        targets.push_back(target);
        weights += target.weight;
    }
    // The total is what the targets left weigh together: a target reached takes its weight off.
    if (totalWeight != weights)
        LineReader(lines, weightAt)
            .Fail("the economy's total weight " + std::to_string(totalWeight) + " is not its targets' " +
                  std::to_string(weights));
    const int current = in.Int();
    if (current < -1 || current >= count)
        in.Fail("the current economy target " + std::to_string(current) + " is not in the list");
    // The level drifts toward the targets, so it stays within the range they and the start share.
    const int level = in.Int(ScenarioRange("scenario.xml", "initial"));

    // Fields are set only after every read and check has passed.
    step_ = step;
    totalWeight_ = totalWeight;
    targets_ = std::move(targets);
    current_ = current;
    level_ = level;
    return in.Position();
}
