/*
 * Keeps one political unit's own copies of the issues and each candidate's score there, builds the
 * score from the issues' per-candidate values and their profile weights, and lets momentum decay
 * over a turn. For an abstract unit, AggregateFromChildren first rebuilds the unit's per-candidate
 * issue values from its children, weighted by population, working from the bottom of the tree up,
 * and then recomputes the scores. Issues are matched between parent and child by their index in
 * the list, and players by their index in the game. Save and Load write and read the same record:
 * issues, then scores keyed by candidate name, then the spare field.
 */
#include "data/PoliticalUnitIssues.h"

#include <algorithm>
#include <cmath>

#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "data/PoliticalUnitDescription.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {

// The candidate of every player, in player order; none for a player without one.
std::vector<TLeader*> candidatesOf(const TGameServices* game, int playerCount)
{
    // A negative player count gives an empty list. A null game, or a player the game doesn't
    // return, leaves that slot null, and later passes skip null slots.
    std::vector<TLeader*> candidates(static_cast<size_t>(playerCount > 0 ? playerCount : 0), nullptr);
    if (!game)
        return candidates;
    for (int p = 0; p < playerCount; ++p)
        if (const TPlayer* player = game->getPlayer(p))
            candidates[static_cast<size_t>(p)] = player->leader;
    return candidates;
}

// The candidate's value on the issue, taking the entry at the player's index when it is the
// candidate's (the tables keep player order), else searching.
double valueFor(const TIssue* issue, const TLeader* candidate, int p)
{
    // A missing issue, for example a child that holds fewer issues than its parent, and a
    // candidate with no entry both read as 0, so they add nothing to a weighted sum.
    if (!issue)
        return 0.0;
    const int i = issue->IndexOfValue(candidate, p);
    return i >= 0 ? issue->GetValueAt(i) : 0.0;
}

double populationOf(const TPoliticalUnit* unit)
{
    const TPoliticalUnitDescription* description = unit ? unit->GetDescription() : nullptr;
    return description ? description->population : 0.0;
}

// Works depth first: each child is aggregated before its values are read, so a parent always sums
// values that are already current. Only abstract units are rebuilt from their children, but every
// unit reached, abstract or not, recomputes its scores at the end.
void aggregate(TPoliticalUnitIssues& standing, const std::vector<TLeader*>& candidates)
{
    const int playerCount = static_cast<int>(candidates.size());
    TPoliticalUnit* unit = standing.owner;
    if (unit && unit->kind == TPoliticalUnit::kAbstract) {
        const int childCount = unit->getChildCount();
        std::vector<const TPoliticalUnitIssues*> children;
        std::vector<double> weights;
        children.reserve(static_cast<size_t>(childCount));
        weights.reserve(static_cast<size_t>(childCount));
        const double population = populationOf(unit);
        for (int k = 0; k < childCount; ++k) {
            TPoliticalUnit* child = unit->GetChild(k);
            TPoliticalUnitIssues* childStanding = child ? child->GetIssues() : nullptr;
            if (!childStanding)
                continue;
            // Recursing here, before the child's table is read below, is what makes values at
            // every depth up to date for the parent.
            aggregate(*childStanding, candidates);
            children.push_back(childStanding);
            // A unit without population gives its children no weight rather than dividing by 0.
            weights.push_back(population > 0.0 ? populationOf(child) / population : 0.0);
        }
        // Each sum adds its children in child order; the children run outside the players so
        // that one child's table is read in one pass.
        std::vector<double> sums(static_cast<size_t>(playerCount));
        // Example: a parent of population 100 with children of 60 and 40 whose values for a
        // candidate are 2 and -1 gets 0.6*2 + 0.4*(-1) = 0.8 on that issue.
        for (int i = 0; i < standing.GetIssueCount(); ++i) {
            std::fill(sums.begin(), sums.end(), 0.0);
            for (size_t k = 0; k < children.size(); ++k) {
                const TIssue* childIssue = children[k]->GetIssue(i);
                const double weight = weights[k];
                for (int p = 0; p < playerCount; ++p)
                    if (const TLeader* candidate = candidates[static_cast<size_t>(p)])
                        sums[static_cast<size_t>(p)] += weight * valueFor(childIssue, candidate, p);
            }
            TIssue* issue = standing.GetIssue(i);
            for (int p = 0; p < playerCount; ++p) {
                const TLeader* candidate = candidates[static_cast<size_t>(p)];
                // The sum is written only where the parent already has an entry for the candidate,
                // so aggregation never adds entries.
                const int at = candidate ? issue->IndexOfValue(candidate, p) : -1;
                if (at >= 0)
                    issue->SetValueAt(at, sums[static_cast<size_t>(p)]);
            }
        }
    }
    // Runs for leaf units too, so their scores are refreshed from their own issue values.
    standing.RecomputeScores(candidates);
}

}  // namespace

TPoliticalUnitIssues::TPoliticalUnitIssues(TPoliticalUnit* unit) : owner(unit) {}

TPoliticalUnitIssues::~TPoliticalUnitIssues() = default;

int TPoliticalUnitIssues::AddIssue(TIssue* issue)
{
    // The list now owns the issue, and the returned index is its position until the list is
    // replaced by Load.
    issues.emplace_back(issue);
    return static_cast<int>(issues.size()) - 1;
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

// With an unknown key the walk starts from index 0, so the next issue is index 1 and the previous
// one is the last.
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
    // Updates the candidate's entry in place, else appends one, so a candidate never gets two
    // entries.
    const int i = scores.IndexOfTag(candidate);
    if (i >= 0)
        scores.SetValue(i, value);
    else
        scores.Add(value, candidate);
}

double TPoliticalUnitIssues::GetScoreAt(int i) const
{
    // An index outside the table reads as 0 rather than failing.
    return i >= 0 && i < scores.Count() ? scores.GetValue(i) : 0.0;
}

double TPoliticalUnitIssues::GetScore(const TLeader* candidate) const
{
    const int i = scores.IndexOfTag(candidate);
    return i >= 0 ? scores.GetValue(i) : 0.0;
}

double TPoliticalUnitIssues::GetAverageImportance() const
{
    // An empty list averages to 0 instead of dividing by zero.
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
            // Uses the same truncated running totals as the first loop, so the last total equals
            // the one passed to RandomInt. With profiles 2.5 and 1.5, a draw of 0 or 1 picks the
            // first issue and a draw of 2 picks the second.
            running = static_cast<int>(std::trunc(running + issue->profile));
            if (running > r)
                return issue.get();
        }
    }
    // Reached when the total weight is 0 or less, and also if no running total passes the draw.
    ReportInternalError("error", "error in TPoliticalUnitIssues::GetRandomWeightedIssue ()");
    return nullptr;
}

double TPoliticalUnitIssues::GetAverageCenter(bool weighted) const
{
    double weightedSum = 0.0;
    double weights = 0.0;
    for (const auto& issue : issues) {
        // Attribute issues have no centre to average, so they add neither value nor weight.
        if (issue->kind == TIssue::kAttribute)
            continue;
        const double weight = weighted ? issue->profile : 1.0;
        weightedSum += weight * issue->centre;
        weights += weight;
    }
    // With no issue counted, or weights that sum to 0, the result is 0.
    return weights != 0.0 ? weightedSum / weights : 0.0;
}

void TPoliticalUnitIssues::AggregateFromChildren(int playerCount)
{
    // A unit without a game gets a list of null candidates, so nothing is summed or scored.
    aggregate(*this, candidatesOf(owner ? owner->game : nullptr, playerCount));
}

void TPoliticalUnitIssues::RecomputeScores(const std::vector<TLeader*>& candidates)
{
    // The issues run outside the players so that each issue's tables are read in one pass. Each
    // score still adds its issues in order, and the weighted value read at index p of an issue has
    // seen the same updates as in a player-by-player pass (those of the players up to p).
    const int playerCount = static_cast<int>(candidates.size());
    std::vector<double> sums(static_cast<size_t>(playerCount), 0.0);
    for (const auto& issue : issues) {
        for (int p = 0; p < playerCount; ++p) {
            const TLeader* candidate = candidates[static_cast<size_t>(p)];
            if (!candidate)
                continue;
            // The weighted value, profile times the candidate's value, is stored in the issue's
            // second table, and issues where the value is 0 add nothing to the sum.
            const int at = issue->IndexOfValue(candidate, p);
            const double value = at >= 0 ? issue->GetValueAt(at) : 0.0;
            const int weightedAt = issue->IndexOfValue2(candidate, p);
            if (weightedAt >= 0)
                issue->SetValue2At(weightedAt, issue->profile * value);
            if (value != 0.0)
                sums[static_cast<size_t>(p)] += issue->GetValue2At(p);
        }
    }
    // A player without a candidate keeps a sum of 0.
    for (int p = 0; p < playerCount; ++p)
        scores.SetValue(p, sums[static_cast<size_t>(p)]);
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
    for (int p = 0; p < playerCount; ++p) {
        for (const auto& issue : issues) {
            // Each player's value on each issue is read at the player's index, and a value of
            // exactly 0 is never rolled for.
            const double value = issue->GetValueAt(p);
            if (value > 0.0) {
                if (PercentChance(chance))
                    issue->SetValueAt(p, value - step);
            } else if (value < 0.0) {
                if (PercentChance(chance))
                    issue->SetValueAt(p, value + step);
            }
        }
    }
}

double TPoliticalUnitIssues::momentumOf(const TPlayer* player, const TIssue* issue) const
{
    if (!player || !player->leader || !issue)
        return 0.0;
    // Looks up this unit's own copy by key, so an issue from another unit or from the scenario
    // reads this unit's momentum. A null player, leader or issue reads 0.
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
    // The score is keyed by the player's leader, while the issues are told about the player
    // itself.
    scores.Delete(scores.IndexOfTag(player->leader));
}

void TPoliticalUnitIssues::Save(StringList& lines) const
{
    LineWriter out(lines);
    // Writes the issue count, each issue's record, the score count, then each score's value and
    // its candidate's name, and last the spare field. Load reads the record back in this same
    // order.
    out.Int(GetIssueCount());
    for (const auto& issue : issues)
        issue->Save(lines);
    out.Int(scores.Count());
    for (int i = 0; i < scores.Count(); ++i) {
        out.Decimal(scores.GetValue(i));
        const auto* candidate = static_cast<const TLeader*>(scores.GetTag(i));
        // A keyless score is written with an empty name.
        out.Link(candidate ? candidate->name : std::string());
    }
    out.Int(spare);
}

int TPoliticalUnitIssues::Load(const StringList& lines, int index, const TParties* parties)
{
    // An issue record takes at least 15 lines.
    constexpr int kIssueLines = 15;
    // Score keys are written as candidate names and turned back into candidates through this
    // index.
    const TLeaderIndex candidates(parties);
    LineReader in(lines, index);
    const int issueCount = in.Count(kIssueLines);
    int next = in.Position();
    // Everything is read into locals first and stored only at the end, so an exception while
    // reading leaves the issues, scores and spare as they were.
    std::vector<std::unique_ptr<TIssue>> loaded;
    loaded.reserve(static_cast<size_t>(issueCount));
    for (int i = 0; i < issueCount; ++i) {
        auto issue = std::make_unique<TIssue>();
        // Each issue's Load returns the line after its record, and the next issue starts reading
        // there.
        next = issue->Load(lines, next, candidates);
        loaded.push_back(std::move(issue));
    }
    LineReader rest(lines, next);
    TNumberList<double> loadedScores;
    const int scoreCount = rest.Count(2);
    for (int i = 0; i < scoreCount; ++i) {
        const double value = rest.Decimal();
        loadedScores.Add(value, candidates.Find(rest.Link()));
    }
    const int loadedSpare = rest.Int();
    issues = std::move(loaded);
    scores.Assign(loadedScores);
    spare = loadedSpare;
    // The index just after the spare field, where the caller's next record starts.
    return rest.Position();
}
