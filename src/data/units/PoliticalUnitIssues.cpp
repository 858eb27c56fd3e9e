#include "data/units/PoliticalUnitIssues.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {

// The candidate of every player, in player order; none for a player without one.
std::vector<TLeader*> candidatesOf(const TGameServices* game, int playerCount)
{
    std::vector<TLeader*> candidates(static_cast<size_t>(playerCount > 0 ? playerCount : 0), nullptr);
    if (!game)
        return candidates;
    for (int p = 0; p < playerCount; ++p)
        if (const TPlayer* player = game->getPlayer(p))
            candidates[static_cast<size_t>(p)] = player->leader;
    return candidates;
}

// For each player p: the candidate's value on the issue and the index of its weighted entry,
// each found at p when it stands there. The outputs share no memory with the issue's tables, which
// lets the tables' sizes and addresses be read once rather than after every store. Returns whether
// both entries of every candidate stood at the player's index.
bool findEntries(const TIssue& issue, const TLeader* const* candidates, size_t playerCount,
                 double* __restrict values, int* __restrict weightedAt)
{
    bool aligned = true;
    for (size_t p = 0; p < playerCount; ++p) {
        const TLeader* candidate = candidates[p];
        const int hint = static_cast<int>(p);
        const int at = candidate ? issue.IndexOfValue(candidate, hint) : -1;
        values[p] = at >= 0 ? issue.GetValueAt(at) : 0.0;
        weightedAt[p] = candidate ? issue.IndexOfValue2(candidate, hint) : -1;
        aligned &= !candidate || (at == hint && weightedAt[p] == hint);
    }
    return aligned;
}

// For each player p with a candidate: the candidate's weighted entry becomes profile x value, and
// the weighted value at p is added to the score at p when the value is not 0.0.
void weighIssue(TIssue& issue, const TLeader* const* candidates, size_t playerCount,
                const double* __restrict values, const int* __restrict weightedAt, double* __restrict score)
{
    const double profile = issue.profile;
    for (size_t p = 0; p < playerCount; ++p) {
        if (!candidates[p])
            continue;
        const double value = values[p];
        const int at = weightedAt[p];
        const double product = profile * value;
        if (at >= 0)
            issue.SetValue2At(at, product);
        // The weighted value at index p is the one just written when the entry stands at p;
        // reading it back would wait for the write to reach the cache.
        const double weighted = at == static_cast<int>(p) ? product : issue.GetValue2At(static_cast<int>(p));
        // Adding 0.0 leaves a sum that started at +0.0 as it was (it can never be -0.0), so the
        // choice needs no jump, which the scattered zero momenta would mispredict.
        score[p] += value != 0.0 ? weighted : 0.0;
    }
}

double populationOf(const TPoliticalUnit* unit)
{
    const TPoliticalUnitDescription* description = unit ? unit->GetDescription() : nullptr;
    return description ? description->population : 0.0;
}

// A unit adds all its children's rows as it rolls them up when at most one child in this many
// is left as it was.
constexpr size_t kAddAtOnceOutOf = 10;

// A number for a candidate list not seen before; 0 stands for none.
std::uint64_t newCandidateSet()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

TPoliticalUnitIssues::TPoliticalUnitIssues(TPoliticalUnit* unit) : owner(unit) {}

TPoliticalUnitIssues::~TPoliticalUnitIssues() = default;

int TPoliticalUnitIssues::AddIssue(TIssue* issue)
{
    issue->CountChangesOn(&changes);
    ++changes.all;
    ++changes.layout;
    issues.emplace_back(issue);
    layOutTables();
    return static_cast<int>(issues.size()) - 1;
}

void TPoliticalUnitIssues::AddCandidates(const std::vector<TLeader*>& candidates)
{
    for (TLeader* candidate : candidates) {
        for (const auto& issue : issues) {
            issue->SetValue(0.0, candidate);
            issue->SetValue2(0.0, candidate);
        }
        SetScore(candidate, 0.0);
    }
    ++changes.all;
    ++changes.layout;
    layOutTables();
}

void TPoliticalUnitIssues::layOutTables()
{
    size_t valueCount = 0;
    size_t weightedCount = 0;
    for (const auto& issue : issues) {
        valueCount += static_cast<size_t>(issue->GetValueCount());
        weightedCount += static_cast<size_t>(issue->GetValue2Count());
    }
    // All the values first, which is all the decay reads, then the weighted values, then the
    // candidates of each. Values and candidates are both 8 bytes wide.
    static_assert(sizeof(TLeader*) == sizeof(double) && alignof(TLeader*) <= alignof(double));
    const size_t slots = 2 * (valueCount + weightedCount);
    auto* bytes =
        static_cast<std::byte*>(::operator new(sizeof(double) * std::max<size_t>(slots, 1), std::align_val_t{64}));
    std::unique_ptr<std::byte[], BlockDeleter> block(bytes);
    auto* values = reinterpret_cast<double*>(bytes);
    double* weighted = values + valueCount;
    auto* candidates = reinterpret_cast<TLeader**>(bytes + sizeof(double) * (valueCount + weightedCount));
    TLeader** weightedCandidates = candidates + valueCount;
    for (const auto& issue : issues) {
        const int valuesHere = issue->GetValueCount();
        const int weightedHere = issue->GetValue2Count();
        issue->MoveTablesInto(values, candidates, weighted, weightedCandidates);
        values += valuesHere;
        candidates += valuesHere;
        weighted += weightedHere;
        weightedCandidates += weightedHere;
    }
    // Nothing points into the old block any more.
    tableBlock = std::move(block);
    blockValueBytes = sizeof(double) * valueCount;
}

TIssue* TPoliticalUnitIssues::GetIssue(int i) const
{
    if (i < 0 || i >= GetIssueCount())
        return nullptr;
    return issues[static_cast<size_t>(i)].get();
}

TIssue* TPoliticalUnitIssues::FindIssueByName(const std::string& key) const
{
    for (const auto& issue : issues)
        if (issue->key == key)
            return issue.get();
    return nullptr;
}

TIssue* TPoliticalUnitIssues::neighbourIssue(const std::string& key, int step) const
{
    const int count = GetIssueCount();
    if (count == 0)
        return nullptr;
    const TIssue* current = FindIssueByName(key);
    const int at = current ? current->index : 0;
    // The index field is the issue's place in this list; the modulo keeps a stray one in range.
    const int next = ((at + step) % count + count) % count;
    return GetIssue(next);
}

TIssue* TPoliticalUnitIssues::GetNextIssue(const std::string& key) const { return neighbourIssue(key, 1); }

TIssue* TPoliticalUnitIssues::GetPreviousIssue(const std::string& key) const { return neighbourIssue(key, -1); }

void TPoliticalUnitIssues::SetScore(TLeader* candidate, double value)
{
    const int i = scores.IndexOfTag(candidate);
    if (i >= 0)
        scores.SetValue(i, value);
    else
        scores.Add(value, candidate);
    ++changes.all;
}

double TPoliticalUnitIssues::GetScoreAt(int i) const
{
    return i >= 0 && i < scores.Count() ? scores.GetValue(i) : 0.0;
}

double TPoliticalUnitIssues::GetScore(const TLeader* candidate) const
{
    const int i = scores.IndexOfTag(candidate);
    return i >= 0 ? scores.GetValue(i) : 0.0;
}

double TPoliticalUnitIssues::GetAverageImportance() const
{
    if (issues.empty())
        return 0.0;
    double sum = 0.0;
    for (const auto& issue : issues)
        sum += issue->profile;
    return sum / static_cast<double>(issues.size());
}

TIssue* TPoliticalUnitIssues::GetRandomWeightedIssue() const
{
    int total = 0;
    for (const auto& issue : issues)
        total = static_cast<int>(std::trunc(total + issue->profile));
    // With no weight there is nothing to draw.
    if (total > 0) {
        const int r = RandomInt(total);
        int running = 0;
        for (const auto& issue : issues) {
            running = static_cast<int>(std::trunc(running + issue->profile));
            if (running > r)
                return issue.get();
        }
    }
    ReportInternalError("error", "error in TPoliticalUnitIssues::GetRandomWeightedIssue ()");
    return nullptr;
}

double TPoliticalUnitIssues::GetAverageCenter(bool weighted) const
{
    double weightedSum = 0.0;
    double weights = 0.0;
    for (const auto& issue : issues) {
        if (issue->kind == TIssue::kAttribute)
            continue;
        const double weight = weighted ? issue->profile : 1.0;
        weightedSum += weight * issue->centre;
        weights += weight;
    }
    return weights != 0.0 ? weightedSum / weights : 0.0;
}

void TPoliticalUnitIssues::prefetchIssues() const
{
    // The issue copies lie scattered over the heap and every pass below starts on all of them at
    // once; asking for them together overlaps their cache misses instead of taking them in turn.
    for (const auto& issue : issues)
        issue->PrefetchWeighing();
}

void TPoliticalUnitIssues::PrefetchIssuesOf(const TPoliticalUnitIssues* const* standings, size_t count)
{
    // A standing, its list of issues and the issue copies each wait on the one before; asked for
    // a whole list at a time, each step's misses overlap instead of following one another.
    for (size_t k = 0; k < count; ++k)
        if (const TPoliticalUnitIssues* standing = standings[k]) {
            __builtin_prefetch(standing->issues.data());
            __builtin_prefetch(standing->tableBlock.get());
        }
    for (size_t k = 0; k < count; ++k)
        if (const TPoliticalUnitIssues* standing = standings[k])
            standing->prefetchIssues();
}

struct TPoliticalUnitIssues::RollUpSpace {
    // The sums of the abstract units being rolled up, each unit's after those of the units above.
    std::vector<double> sums;
    // Of the unit being recomputed when its entries must be looked for, for issue i and player p
    // at i x players + p: the candidate's value and the index of its entry in the weighted table.
    std::vector<double> values;
    std::vector<int> weightedAt;
    // The number of the candidate list the roll-up runs with.
    std::uint64_t candidateSet = 0;
};

void TPoliticalUnitIssues::AggregateFromChildren(int playerCount)
{
    std::vector<TLeader*> candidates = candidatesOf(owner ? owner->game : nullptr, playerCount);
    // The records below hold the number of the list they ran with: a unit rolled up last with
    // another list (from here or from elsewhere) is rolled up again.
    if (rolledUpCandidateSet == 0 || candidates != rolledUpCandidates) {
        rolledUpCandidates = candidates;
        rolledUpCandidateSet = newCandidateSet();
    }
    if (rollUpIsCurrent(rolledUpCandidateSet))
        return;
    RollUpSpace space;
    space.candidateSet = rolledUpCandidateSet;
    aggregate(candidates, space);
}

bool TPoliticalUnitIssues::rollUpIsCurrent(std::uint64_t candidateSet) const
{
    const RollUpRecord& last = rolledUp;
    const TPoliticalUnit* unit = owner;
    if (last.candidateSet != candidateSet || last.changes != changes.all || !last.aligned || last.unit != unit)
        return false;
    if (!unit)
        return true;
    if (last.kind != unit->kind || last.population != populationOf(unit))
        return false;
    if (unit->kind != TPoliticalUnit::kAbstract)
        return true;
    if (last.children.size() != static_cast<size_t>(unit->getChildCount()))
        return false;
    for (int k = 0; k < unit->getChildCount(); ++k) {
        const TPoliticalUnit* child = unit->GetChild(k);
        const TPoliticalUnitIssues* childStanding = child ? child->GetIssues() : nullptr;
        if (childStanding != last.children[static_cast<size_t>(k)])
            return false;
        if (childStanding && !childStanding->rollUpIsCurrent(candidateSet))
            return false;
    }
    return true;
}

bool TPoliticalUnitIssues::entriesStillAtPlayers(std::uint64_t candidateSet) const
{
    return candidateSet != 0 && rolledUp.candidateSet == candidateSet && rolledUp.aligned &&
           rolledUp.layoutChanges == changes.layout;
}

void TPoliticalUnitIssues::addRolledUpValues(size_t i, const std::vector<TLeader*>& candidates, double weight,
                                             double* sums) const
{
    const size_t playerCount = candidates.size();
    const TIssue* copy = i < issues.size() ? issues[i].get() : nullptr;
    if (!copy) {
        // An issue the unit lacks counts as a value of 0.0.
        for (size_t p = 0; p < playerCount; ++p)
            if (candidates[p])
                sums[p] += weight * 0.0;
        return;
    }
    // After its roll-up a unit whose entries stand at the players' indexes is read there
    // straight; otherwise each candidate's entry is looked for.
    if (rolledUp.aligned) {
        copy->AddWeightedAtPlayers(candidates.data(), playerCount, weight, sums);
        return;
    }
    for (size_t p = 0; p < playerCount; ++p) {
        const TLeader* candidate = candidates[p];
        if (!candidate)
            continue;
        const int at = copy->IndexOfValue(candidate, static_cast<int>(p));
        sums[p] += weight * (at >= 0 ? copy->GetValueAt(at) : 0.0);
    }
}

namespace {

// Whether two lists of numbers are the same to the bit (so that 0.0 and -0.0 differ).
bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (std::bit_cast<std::uint64_t>(a[k]) != std::bit_cast<std::uint64_t>(b[k]))
            return false;
    return true;
}

}  // namespace

void TPoliticalUnitIssues::aggregate(const std::vector<TLeader*>& candidates, RollUpSpace& space)
{
    // A current unit holds what a roll-up would give; the unit above reads it where it stands.
    if (rollUpIsCurrent(space.candidateSet))
        return;
    const size_t playerCount = candidates.size();
    const size_t issueCount = issues.size();
    TPoliticalUnit* unit = owner;
    std::vector<const TPoliticalUnitIssues*> children;
    std::vector<double> weights;
    std::vector<std::pair<const TIssue*, std::uint64_t>> childCopies;
    if (unit && unit->kind == TPoliticalUnit::kAbstract) {
        const double population = populationOf(unit);
        const int childCount = unit->getChildCount();
        children.reserve(static_cast<size_t>(std::max(childCount, 0)));
        weights.reserve(children.capacity());
        std::vector<TPoliticalUnitIssues*> below;
        below.reserve(children.capacity());
        for (int k = 0; k < childCount; ++k) {
            const TPoliticalUnit* child = unit->GetChild(k);
            below.push_back(child ? child->GetIssues() : nullptr);
            // A unit without population gives its children no weight rather than dividing by 0.
            weights.push_back(population > 0.0 ? populationOf(child) / population : 0.0);
        }
        PrefetchIssuesOf(below.data(), below.size());
        // A child's roll-up touches nothing but its own subtree, so a child read straight after its
        // own roll-up holds what it holds once all are done, and every sum still adds the children
        // in child order either way. When nearly every child is rolled up again (as after a
        // day's decay) each is added to every row at once, while its values are still cached;
        // otherwise only the rows that have changed are added up, afterwards.
        size_t stale = 0;
        for (const TPoliticalUnitIssues* childStanding : below)
            stale += childStanding && !childStanding->rollUpIsCurrent(space.candidateSet);
        const bool addAtOnce = stale * kAddAtOnceOutOf >= below.size() * (kAddAtOnceOutOf - 1);
        const size_t sumsBase = space.sums.size();
        if (addAtOnce)
            space.sums.resize(sumsBase + issueCount * playerCount, 0.0);
        for (size_t k = 0; k < below.size(); ++k) {
            TPoliticalUnitIssues* childStanding = below[k];
            if (!childStanding)
                continue;
            childStanding->aggregate(candidates, space);
            if (addAtOnce)
                for (size_t i = 0; i < issueCount; ++i)
                    childStanding->addRolledUpValues(i, candidates, weights[k],
                                                     space.sums.data() + sumsBase + i * playerCount);
        }
        children.assign(below.begin(), below.end());
        childCopies.resize(children.size() * issueCount);
        for (size_t k = 0; k < children.size(); ++k)
            for (size_t i = 0; i < issueCount; ++i)
                if (const TIssue* copy = children[k] ? children[k]->GetIssue(static_cast<int>(i)) : nullptr)
                    childCopies[k * issueCount + i] = {copy, copy->profile.OwnChanges()};
        // Over the same children, weights, candidates and entries as the last roll-up, a row
        // whose copies below and own copy have not changed since holds its sums already: a day's
        // news moves a few issues, and the other rows are left as they are.
        const RollUpRecord& last = rolledUp;
        const bool sameFrame = last.candidateSet == space.candidateSet && last.aligned &&
                               last.layoutChanges == changes.layout && last.unit == unit &&
                               last.kind == unit->kind && last.population == population &&
                               last.children == children && sameBits(last.weights, weights) &&
                               last.ownCopies.size() == issueCount && last.childCopies.size() == childCopies.size();
        const size_t base = space.sums.size();
        space.sums.resize(base + playerCount, 0.0);
        for (size_t i = 0; i < issueCount; ++i) {
            TIssue* issue = issues[i].get();
            bool holds = sameFrame && issue->profile.OwnChanges() == last.ownCopies[i];
            for (size_t k = 0; holds && k < children.size(); ++k)
                holds = childCopies[k * issueCount + i] == last.childCopies[k * issueCount + i];
            if (holds)
                continue;
            double* row = space.sums.data() + sumsBase + i * playerCount;
            if (!addAtOnce) {
                row = space.sums.data() + base;
                std::fill(row, row + playerCount, 0.0);
                for (size_t k = 0; k < children.size(); ++k)
                    if (children[k])
                        children[k]->addRolledUpValues(i, candidates, weights[k], row);
            }
            for (size_t p = 0; p < playerCount; ++p) {
                const TLeader* candidate = candidates[p];
                const int at = candidate ? issue->IndexOfValue(candidate, static_cast<int>(p)) : -1;
                if (at >= 0)
                    issue->SetValueAt(at, row[p]);
            }
        }
        space.sums.resize(sumsBase);
    }
    const bool aligned = recomputeScores(candidates, space);
    rolledUp.candidateSet = space.candidateSet;
    rolledUp.changes = changes.all;
    rolledUp.layoutChanges = changes.layout;
    rolledUp.unit = unit;
    rolledUp.kind = unit ? unit->kind : 0;
    rolledUp.population = populationOf(unit);
    rolledUp.aligned = aligned;
    rolledUp.children = std::move(children);
    rolledUp.weights = std::move(weights);
    rolledUp.childCopies = std::move(childCopies);
    rolledUp.ownCopies.clear();
    if (unit && unit->kind == TPoliticalUnit::kAbstract)
        for (const auto& issue : issues)
            rolledUp.ownCopies.push_back(issue->profile.OwnChanges());
}

void TPoliticalUnitIssues::RecomputeScores(const std::vector<TLeader*>& candidates)
{
    RollUpSpace space;
    recomputeScores(candidates, space);
    // Recomputed for a list no roll-up knows.
    rolledUp.candidateSet = 0;
}

bool TPoliticalUnitIssues::recomputeScores(const std::vector<TLeader*>& candidates, RollUpSpace& space)
{
    const size_t playerCount = candidates.size();
    const size_t issueCount = issues.size();
    prefetchIssues();
    if (entriesStillAtPlayers(space.candidateSet)) {
        const size_t base = space.sums.size();
        space.sums.resize(base + playerCount, 0.0);
        double* const score = space.sums.data() + base;
        for (size_t i = 0; i < issueCount; ++i)
            issues[i]->WeighAtPlayers(candidates.data(), playerCount, space.candidateSet, score);
        for (size_t p = 0; p < playerCount; ++p)
            scores.SetValue(static_cast<int>(p), score[p]);
        ++changes.all;
        space.sums.resize(base);
        return true;
    }
    space.values.resize(issueCount * playerCount);
    double* const values = space.values.data();
    space.weightedAt.resize(issueCount * playerCount);
    int* const weightedAt = space.weightedAt.data();
    // First every entry is found, one issue's tables at a time.
    bool aligned = true;
    for (size_t i = 0; i < issueCount; ++i)
        aligned &= findEntries(*issues[i], candidates.data(), playerCount, values + i * playerCount,
                               weightedAt + i * playerCount);
    // Then the issues run outside the players so that each issue's weighted table is written in
    // one pass. Each score still adds its issues in order, and the weighted value read at index p
    // of an issue has seen the same updates as in a player-by-player pass (those of the players
    // up to p).
    const size_t base = space.sums.size();
    space.sums.resize(base + playerCount, 0.0);
    double* const score = space.sums.data() + base;
    for (size_t i = 0; i < issueCount; ++i)
        weighIssue(*issues[i], candidates.data(), playerCount, values + i * playerCount,
                   weightedAt + i * playerCount, score);
    for (size_t p = 0; p < playerCount; ++p)
        scores.SetValue(static_cast<int>(p), score[p]);
    ++changes.all;
    space.sums.resize(base);
    return aligned;
}

void TPoliticalUnitIssues::DecayMomentum()
{
    const TGameServices* game = owner ? owner->game : nullptr;
    if (!game)
        return;
    const double chance = game->getChanceMomentumDecayPerDay();
    // A turn of no days would divide by 0; such a turn decays by a whole step.
    const int days = game->getDaysPerTurn() > 0 ? game->getDaysPerTurn() : 1;
    const double step = 1.0 / days;
    const int playerCount = game->getPlayerCount();
    if (playerCount <= 0 || issues.empty())
        return;
    const size_t players = static_cast<size_t>(playerCount);
    const size_t issueCount = issues.size();
    // The non-zero values are first listed in draw order (players outer, issues inner) without a
    // jump per value, which would follow where the zeros lie and mispredict; the draws then run
    // over the list in its order. Every value is its own entry, so listing them first changes
    // nothing that a draw sees.
    struct Entry {
        TIssue* issue;
        int p;
        double value;
    };
    thread_local std::vector<Entry> entrySpace;
    if (entrySpace.size() < players * issueCount)
        entrySpace.resize(players * issueCount);
    Entry* const entries = entrySpace.data();
    prefetchIssues();
    // The values the sweep reads lie together at the start of the block (unless a table has
    // since moved out, when this is merely wasted); asking for all of them now overlaps their
    // misses instead of waiting for each issue's address first.
    for (size_t offset = 0; offset < blockValueBytes; offset += 64)
        __builtin_prefetch(tableBlock.get() + offset);
    // Player by player across the issues: the first player's sweep asks for every table at once,
    // so the misses on the scattered tables overlap, and the next seven find their values cached.
    size_t count = 0;
    for (size_t p = 0; p < players; ++p) {
        for (size_t i = 0; i < issueCount; ++i) {
            TIssue* issue = issues[i].get();
            const double value = issue->GetValueAt(static_cast<int>(p));
            entries[count] = {issue, static_cast<int>(p), value};
            count += (value > 0.0) | (value < 0.0);
        }
    }
    // The draws all at once, in the same order, so that the generator runs in one tight loop.
    thread_local std::unique_ptr<bool[]> decaySpace;
    thread_local size_t decayRoom = 0;
    if (decayRoom < count) {
        decayRoom = players * issueCount;
        decaySpace = std::make_unique<bool[]>(decayRoom);
    }
    bool* const decays = decaySpace.get();
    PercentChances(chance, decays, count);
    for (size_t k = 0; k < count; ++k) {
        const Entry& entry = entries[k];
        // v - 1/d above 0, v + 1/d below 0, without a jump on the sign.
        const double moved = entry.value - std::copysign(step, entry.value);
        entry.issue->SetValueAt(entry.p, decays[k] ? moved : entry.value);
    }
}

double TPoliticalUnitIssues::momentumOf(const TPlayer* player, const TIssue* issue) const
{
    if (!player || !player->leader || !issue)
        return 0.0;
    const TIssue* own = FindIssueByName(issue->key);
    return own ? own->GetValue(player->leader) : 0.0;
}

bool TPoliticalUnitIssues::HasPositiveMomentum(const TPlayer* player, const TIssue* issue) const
{
    return momentumOf(player, issue) > 0.0;
}

bool TPoliticalUnitIssues::HasNegativeMomentum(const TPlayer* player, const TIssue* issue) const
{
    return momentumOf(player, issue) < 0.0;
}

void TPoliticalUnitIssues::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    for (const auto& issue : issues)
        issue->RemovePlayer(player);
    scores.Delete(scores.IndexOfTag(player->leader));
    ++changes.all;
    ++changes.layout;
}

void TPoliticalUnitIssues::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(GetIssueCount());
    for (const auto& issue : issues)
        issue->Save(lines);
    out.Int(scores.Count());
    for (int i = 0; i < scores.Count(); ++i) {
        out.Decimal(scores.GetValue(i));
        const auto* candidate = static_cast<const TLeader*>(scores.GetTag(i));
        out.Link(candidate ? candidate->name : std::string());
    }
    out.Int(spare);
}

int TPoliticalUnitIssues::Load(LineSpan lines, int index, const TParties* parties)
{
    // An issue record takes at least 15 lines.
    constexpr int kIssueLines = 15;
    const TLeaderIndex candidates(parties);
    LineReader in(lines, index);
    const int issueCount = in.Count(kIssueLines);
    int next = in.Position();
    std::vector<std::unique_ptr<TIssue>> loaded;
    loaded.reserve(static_cast<size_t>(issueCount));
    for (int i = 0; i < issueCount; ++i) {
        auto issue = std::make_unique<TIssue>();
        next = issue->Load(lines, next, candidates);
        loaded.push_back(std::move(issue));
    }
    LineReader rest(lines, next);
    TNumberList<double> loadedScores;
    const int scoreCount = rest.Count(2);
    for (int i = 0; i < scoreCount; ++i) {
        const double value = rest.Decimal(saved::kIssueScoreSum);
        loadedScores.Add(value, candidates.Find(rest.Link()));
    }
    const int loadedSpare = rest.Int();
    issues = std::move(loaded);
    for (const auto& issue : issues)
        issue->CountChangesOn(&changes);
    ++changes.all;
    ++changes.layout;
    layOutTables();
    scores.Assign(loadedScores);
    spare = loadedSpare;
    return rest.Position();
}
