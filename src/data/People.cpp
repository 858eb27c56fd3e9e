#include "data/People.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/SavedRanges.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {

// Takes percent of the sources' voters into the target: the amount is fixed over all the sources
// first, then taken from them in order.
template <typename It, typename GroupOf>
void pourInto(TPerson* target, It first, It last, double percent, GroupOf groupOf)
{
    double amount = 0.0;
    for (It at = first; at != last; ++at)
        amount += 0.01 * percent * groupOf(*at)->count;
    for (It at = first; at != last; ++at) {
        if (!(amount > 0.0))
            break;
        TPerson* source = groupOf(*at);
        const double take = std::min(source->count, amount);
        source->count -= take;
        target->count += take;
        amount -= take;
    }
}

constexpr auto keyedGroup = [](const auto& keyed) { return keyed.group; };

bool matches(const TPerson* group, const TLeader* candidate, int level, const TParty* party)
{
    return group->candidate == candidate && group->level == level && (!party || group->party == party);
}

bool partyMatches(const TPerson* group, const TParty* party) { return !party || group->party == party; }

// Candidates are ordered by address: any fixed order will do, as only equal keys are looked for.
bool keyBefore(const TLeader* candidate, int level, const TLeader* otherCandidate, int otherLevel)
{
    if (candidate != otherCandidate)
        return std::less<const TLeader*>()(candidate, otherCandidate);
    return level < otherLevel;
}

}  // namespace

TPeople::TPeople(TPoliticalUnit* owningUnit) : unit(owningUnit) {}

TPeople::~TPeople() { deleteGroups(); }

void TPeople::deleteGroups()
{
    for (TPerson* group : groups)
        delete group;
    groups.clear();
    forgetIndex();
}

void TPeople::AddPerson(TPerson* person)
{
    groups.push_back(person);
    // Its candidate and level may not be set yet.
    forgetIndex();
}

void TPeople::appendGroup(TPerson* group)
{
    groups.push_back(group);
    if (!indexBuilt)
        return;
    // The new group is the last in the list, so it goes after every group of its key.
    const auto at = std::upper_bound(index.begin(), index.end(), group, [](const TPerson* added, const Keyed& keyed) {
        return keyBefore(added->candidate, added->level, keyed.candidate, keyed.level);
    });
    index.insert(at, Keyed{group->candidate, group->level, group});
    // The keys after it moved along.
    buildKeySlots();
}

size_t TPeople::slotOf(const TLeader* candidate) const
{
    const auto bits = reinterpret_cast<std::uintptr_t>(candidate);
    return static_cast<size_t>((bits >> 4) ^ (bits >> 12)) & (keySlots.size() - 1);
}

void TPeople::buildKeySlots() const
{
    size_t keys = 0;
    for (size_t i = 0; i < index.size(); ++i)
        if (i == 0 || index[i].candidate != index[i - 1].candidate)
            ++keys;
    size_t size = 8;
    while (size < keys * 2)
        size *= 2;
    keySlots.assign(size, KeySlot{});
    for (size_t i = 0; i < index.size();) {
        size_t last = i + 1;
        while (last < index.size() && index[last].candidate == index[i].candidate)
            ++last;
        size_t at = slotOf(index[i].candidate);
        while (keySlots[at].last != 0)
            at = (at + 1) & (size - 1);
        keySlots[at] = KeySlot{index[i].candidate, static_cast<uint32_t>(i), static_cast<uint32_t>(last)};
        i = last;
    }
}

TPeople::KeyedRange TPeople::candidateGroups(const TLeader* candidate) const
{
    if (!indexBuilt) {
        index.clear();
        index.reserve(groups.size());
        for (TPerson* group : groups)
            index.push_back(Keyed{group->candidate, group->level, group});
        std::stable_sort(index.begin(), index.end(), [](const Keyed& a, const Keyed& b) {
            return keyBefore(a.candidate, a.level, b.candidate, b.level);
        });
        buildKeySlots();
        indexBuilt = true;
    }
    // A slot in use holds a range of at least one group; an empty one ends the search.
    for (size_t at = slotOf(candidate);; at = (at + 1) & (keySlots.size() - 1)) {
        const KeySlot& slot = keySlots[at];
        if (slot.last == 0)
            return {nullptr, nullptr};
        if (slot.candidate == candidate)
            return {index.data() + slot.first, index.data() + slot.last};
    }
}

TPeople::KeyedRange TPeople::groupsOf(const TLeader* candidate, int level) const
{
    // The candidate's levels follow each other in ascending order.
    const KeyedRange all = candidateGroups(candidate);
    const Keyed* first = all.first;
    while (first != all.last && first->level < level)
        ++first;
    const Keyed* last = first;
    while (last != all.last && last->level == level)
        ++last;
    if (first == last)
        return {nullptr, nullptr};
    return {first, last};
}

TPerson* TPeople::firstOf(const TLeader* candidate, int level, const TParty* party) const
{
    const KeyedRange range = groupsOf(candidate, level);
    for (const Keyed* keyed = range.first; keyed != range.last; ++keyed)
        if (partyMatches(keyed->group, party))
            return keyed->group;
    return nullptr;
}

TPerson* TPeople::GetPerson(int i) const
{
    if (i < 0 || i >= GetPersonCount()) {
        ReportInternalError("Error", "TPerson index out of List bounds in People::GetPerson ()");
        return nullptr;
    }
    return groups[static_cast<size_t>(i)];
}

TPerson* TPeople::FindPerson(const TLeader* candidate, int level, const TParty* party) const
{
    int start = 0;
    return FindPerson(candidate, level, party, start);
}

TPerson* TPeople::FindPerson(const TLeader* candidate, int level, const TParty* party, int& start) const
{
    for (int i = std::max(start, 0); i < GetPersonCount(); ++i) {
        if (matches(groups[static_cast<size_t>(i)], candidate, level, party)) {
            start = i + 1;
            return groups[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

double TPeople::GetSupport(const TLeader* candidate, int level, const TParty* partyFilter) const
{
    // The index keeps one candidate's groups at one level in list order, so the sum is the walk's.
    double sum = 0.0;
    const KeyedRange range = groupsOf(candidate, level);
    for (const Keyed* keyed = range.first; keyed != range.last; ++keyed)
        if (partyMatches(keyed->group, partyFilter))
            sum += keyed->group->count;
    return sum;
}

void TPeople::GetSupportByLevel(const TLeader* candidate, const TParty* partyFilter, double* sums) const
{
    sums[0] = sums[1] = sums[2] = 0.0;
    // The candidate's groups come level by level, each level's in the order GetSupport sums.
    const KeyedRange all = candidateGroups(candidate);
    for (const Keyed* keyed = all.first; keyed != all.last; ++keyed)
        if (keyed->level >= 0 && keyed->level < 3 && partyMatches(keyed->group, partyFilter))
            sums[keyed->level] += keyed->group->count;
}

void TPeople::Prefetch() const
{
    for (const TPerson* group : groups)
        __builtin_prefetch(group);
    if (!indexBuilt)
        return;
    const auto* indexBytes = reinterpret_cast<const char*>(index.data());
    for (size_t at = 0; at < index.size() * sizeof(Keyed); at += 64)
        __builtin_prefetch(indexBytes + at);
    const auto* slotBytes = reinterpret_cast<const char*>(keySlots.data());
    for (size_t at = 0; at < keySlots.size() * sizeof(KeySlot); at += 64)
        __builtin_prefetch(slotBytes + at);
}

void TPeople::ComputeTotal()
{
    total = 0.0;
    for (const TPerson* group : groups)
        if (group->level != 3)
            total += group->count;
}

double TPeople::GetCandidateTotal(const TLeader* candidate) const
{
    double sum = 0.0;
    for (const TPerson* group : groups)
        if (group->candidate == candidate && group->level != 3)
            sum += group->count;
    return sum;
}

bool TPeople::isEligibleHeir(const TLeader* candidate, const TLeader* from, const TParty* party) const
{
    if (!candidate || candidate == from)
        return false;
    if (candidate->owner && candidate->owner->withdrawn)
        return false;
    const TElectionEvent* general = unit ? unit->GetElectionEventForParty(nullptr) : nullptr;
    if (!general || !general->ballot || !general->ballot->IsRunning(candidate->party))
        return false;
    return !party || candidate->party == party;
}

double TPeople::ChangeSupport(TLeader* to, TLeader* from, int toLevel, int fromLevel, double percent,
                              TParty* party)
{
    if (!to && from && from->GetAffinityCount() > 0) {
        for (int i = 0; i < from->GetAffinityCount() && !to; ++i) {
            TLeader* rival = from->GetAffinityKeyAt(i);
            if (isEligibleHeir(rival, from, party))
                to = rival;
        }
    } else if (!from && to && to->GetAffinityCount() > 0) {
        for (int i = 0; i < to->GetAffinityCount() && !from; ++i) {
            TLeader* rival = to->GetAffinityKeyAt(i);
            if (rival && rival != to && firstOf(rival, fromLevel, party))
                from = rival;
        }
    }
    if (!to || !from)
        return 0.0;

    // The target is the first group of `to` at `toLevel`; the sources are listed in list order.
    // Which groups match depends on who and where, never on the count, so the list holds what
    // every later walk over the groups would find.
    thread_local std::vector<TPerson*> sources;
    sources.clear();
    TPerson* target = firstOf(to, toLevel, party);
    const KeyedRange fromGroups = groupsOf(from, fromLevel);
    for (const Keyed* keyed = fromGroups.first; keyed != fromGroups.last; ++keyed)
        if (partyMatches(keyed->group, party))
            sources.push_back(keyed->group);
    // The target exists from here on, even when nothing moves into it.
    if (!target) {
        target = new TPerson();
        target->candidate = to;
        target->party = party ? party : from->party;
        target->level = toLevel;
        appendGroup(target);
        if (matches(target, from, fromLevel, party))
            sources.push_back(target);
    }

    // The amount is fixed over the pooled sources, then taken from them in list order.
    double amount = 0.0;
    for (const TPerson* group : sources)
        amount += 0.01 * percent * group->count;
    double moved = 0.0;
    for (TPerson* source : sources) {
        if (!(amount > 0.0))
            break;
        const double take = std::min(source->count, amount);
        source->count -= take;
        target->count += take;
        moved += take;
        amount -= take;
    }
    if (total == 0.0)
        return 0.0;
    return moved / total * 100.0;
}

void TPeople::MoveWithin(TLeader* candidate, int toLevel, int fromLevel, double percent)
{
    if (!candidate)
        return;
    // The candidate's groups come level by level, each level's in list order: the target is the
    // first at its level, the sources all at theirs.
    const KeyedRange all = candidateGroups(candidate);
    TPerson* target = nullptr;
    KeyedRange sources{nullptr, nullptr};
    for (const Keyed* keyed = all.first; keyed != all.last; ++keyed) {
        if (!target && keyed->level == toLevel)
            target = keyed->group;
        if (keyed->level == fromLevel) {
            if (!sources.first)
                sources.first = keyed;
            sources.last = keyed + 1;
        }
    }
    if (!target) {
        target = new TPerson();
        target->candidate = candidate;
        target->party = candidate->party;
        target->level = toLevel;
        appendGroup(target);
        // The index moved; the new group, last in the list, is a source when the levels agree.
        sources = groupsOf(candidate, fromLevel);
    }
    pourInto(target, sources.first, sources.last, percent, keyedGroup);
}

void TPeople::GatherSupport(TLeader* to, int toLevel, int fromLevel,
                            const std::vector<std::pair<TLeader*, double>>& moves)
{
    if (!to || moves.empty())
        return;
    // The first move creates the target when it is missing, as ChangeSupport would.
    TPerson* target = TargetOf(to, toLevel, moves.front().first->party);
    for (const auto& [from, percent] : moves) {
        // A group added as the target is in the index, so it is a source when it matches.
        const KeyedRange sources = groupsOf(from, fromLevel);
        pourInto(target, sources.first, sources.last, percent, keyedGroup);
    }
}

TPerson* TPeople::TargetOf(TLeader* candidate, int level, TParty* party)
{
    TPerson* target = firstOf(candidate, level, nullptr);
    if (!target) {
        target = new TPerson();
        target->candidate = candidate;
        target->party = party;
        target->level = level;
        appendGroup(target);
    }
    return target;
}

void TPeople::CollectGroups(const TLeader* candidate, int level, std::vector<TPerson*>& out) const
{
    const KeyedRange range = groupsOf(candidate, level);
    for (const Keyed* keyed = range.first; keyed != range.last; ++keyed)
        out.push_back(keyed->group);
}

void TPeople::PoolInto(TPerson* target, TPerson* const* sources, size_t count, double percent)
{
    pourInto(target, sources, sources + count, percent, [](TPerson* group) { return group; });
}

void TPeople::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    TLeader* candidate = player->leader;
    size_t i = 0;
    while (i < groups.size()) {
        TPerson* group = groups[i];
        if (group->candidate != candidate) {
            ++i;
            continue;
        }
        if (group->count > 0.0) {
            // Committed voters become the heir's leaning voters; the other levels keep theirs.
            ChangeSupport(nullptr, candidate, 1, 0, 100.0, nullptr);
            ChangeSupport(nullptr, candidate, 1, 1, 100.0, nullptr);
            ChangeSupport(nullptr, candidate, 2, 2, 100.0, nullptr);
            ChangeSupport(nullptr, candidate, 3, 3, 100.0, nullptr);
        }
        // The moves may have appended groups but never removed any, so the position still holds.
        delete groups[i];
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
        forgetIndex();
    }
}

void TPeople::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(GetPersonCount());
    for (const TPerson* group : groups)
        group->Save(lines);
    out.Decimal(population);
    out.Decimal(eligibleVoters);
    out.Decimal(total);
}

int TPeople::Load(LineSpan lines, int index, const TParties* parties, TPoliticalUnit* owningUnit)
{
    unit = owningUnit;
    deleteGroups();
    LineReader in(lines, index);
    const int count = in.Count(4);
    int next = in.Position();
    for (int i = 0; i < count; ++i) {
        auto* group = new TPerson();
        AddPerson(group);
        next = group->Load(lines, next, parties);
    }
    LineReader rest(lines, next);
    population = rest.Decimal(saved::kPeople);
    eligibleVoters = rest.Decimal(saved::kPeople);
    total = rest.Decimal(saved::kVoters);
    return rest.Position();
}
