#include "data/People.h"

#include <algorithm>

#include "data/Ballot.h"
#include "data/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {

bool matches(const TPerson* group, const TLeader* candidate, int level, const TParty* party)
{
    return group->candidate == candidate && group->level == level && (!party || group->party == party);
}

}  // namespace

TPeople::TPeople(TPoliticalUnit* owningUnit) : unit(owningUnit) {}

TPeople::~TPeople() { deleteGroups(); }

void TPeople::deleteGroups()
{
    for (TPerson* group : groups)
        delete group;
    groups.clear();
}

void TPeople::AddPerson(TPerson* person) { groups.push_back(person); }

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
    double sum = 0.0;
    for (const TPerson* group : groups)
        if (matches(group, candidate, level, partyFilter))
            sum += group->count;
    return sum;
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
            if (rival && rival != to && FindPerson(rival, fromLevel, party))
                from = rival;
        }
    }
    if (!to || !from)
        return 0.0;

    // One walk finds the target (the first group of `to` at `toLevel`) and lists the sources in
    // list order; which groups match depends on who and where, never on the count, so the list
    // holds what every later walk over the groups would find.
    thread_local std::vector<TPerson*> sources;
    sources.clear();
    TPerson* target = nullptr;
    for (TPerson* group : groups) {
        if (!target && matches(group, to, toLevel, party))
            target = group;
        if (matches(group, from, fromLevel, party))
            sources.push_back(group);
    }
    // The target exists from here on, even when nothing moves into it.
    if (!target) {
        target = new TPerson();
        target->candidate = to;
        target->party = party ? party : from->party;
        target->level = toLevel;
        AddPerson(target);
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
        // The moves may have appended groups but never removed any, so the index still holds.
        delete groups[i];
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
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
    population = rest.Decimal();
    eligibleVoters = rest.Decimal();
    total = rest.Decimal();
    return rest.Position();
}
