// The campaign kernel, through which ads, scandals, news, ground work and the other campaign
// actions move the candidates' scores in the units, and the daily steps that feed it from the
// governing party's theme and from today's news.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

constexpr double kMinScore = -2.0;
constexpr double kMaxScore = 2.0;
// Buzz a successful roll adds in a unit holding the whole nation's population.
constexpr double kBuzzPerRoll = 1.5;
constexpr double kMaxBuzz = 100.0;
constexpr double kMaxProfile = 4.0;

// A unit's first copy of the issue by id, as the unit's own lookup finds it.
TIssue* FindCopy(const TPoliticalUnit* unit, const std::string& key)
{
    return unit && unit->GetIssues() ? unit->GetIssues()->FindIssueByName(key) : nullptr;
}

}  // namespace

// The kernel runs thousands of times a day, so it finds a unit's copy and the national copy of
// an issue through tables instead of searching the unit's list by id on every call.
struct TGameXml::CampaignIndex {
    const TPoliticalUnit* root = nullptr;
    int issueCount = 0;
    std::unordered_map<std::string, int> issueOfKey;
    std::unordered_map<const TPoliticalUnit*, int> unitSlot;
    // slot x issueCount + game issue index; none where the unit has no copy. The root is slot 0,
    // so its row is the national record.
    std::vector<TIssue*> copies;
    // The unit at each slot (the tree in order, each unit before its children), and the slot of
    // each seat in seat order.
    std::vector<const TPoliticalUnit*> units;
    std::vector<int> leafSlots;

    // The unit's slot; -1 for no unit or one outside the tree. Consecutive calls mostly ask for
    // the same unit (every player's ballot strength in a seat, an ad's fit and then its effect),
    // so the last answer is kept.
    int slotOf(const TPoliticalUnit* unit) const
    {
        if (!unit)
            return -1;
        if (unit != lastUnit) {
            // Walks over the seats ask for them in tree order, where a seat's slot mostly follows
            // the last one asked for.
            const size_t next = static_cast<size_t>(lastSlot + 1);
            if (next < units.size() && units[next] == unit) {
                lastSlot = static_cast<int>(next);
            } else {
                const auto found = unitSlot.find(unit);
                lastSlot = found != unitSlot.end() ? found->second : -1;
            }
            lastUnit = unit;
        }
        return lastSlot;
    }
    mutable const TPoliticalUnit* lastUnit = nullptr;
    mutable int lastSlot = -1;

    TIssue* copyAt(int slot, int issue) const
    {
        return copies[static_cast<size_t>(slot) * static_cast<size_t>(issueCount) + static_cast<size_t>(issue)];
    }
};

const TGameXml::CampaignIndex& TGameXml::getCampaignIndex()
{
    if (campaignIndex && campaignIndex->root == rootUnit.get() && campaignIndex->issueCount == getIssueCount())
        return *campaignIndex;
    auto index = std::make_shared<CampaignIndex>();
    index->root = rootUnit.get();
    index->issueCount = getIssueCount();
    for (int i = index->issueCount - 1; i >= 0; --i)
        index->issueOfKey[issues[static_cast<size_t>(i)]->key] = i;
    if (rootUnit) {
        std::vector<TPoliticalUnit*> units;
        rootUnit->CollectAllUnits(units);
        index->copies.assign(units.size() * static_cast<size_t>(index->issueCount), nullptr);
        index->units.assign(units.begin(), units.end());
        for (size_t slot = 0; slot < units.size(); ++slot) {
            index->unitSlot.emplace(units[slot], static_cast<int>(slot));
            for (int i = 0; i < index->issueCount; ++i)
                index->copies[slot * static_cast<size_t>(index->issueCount) + static_cast<size_t>(i)] =
                    FindCopy(units[slot], issues[static_cast<size_t>(i)]->key);
        }
        for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
            const auto found = index->unitSlot.find(rootUnit->GetFundamentalUnit(i));
            index->leafSlots.push_back(found != index->unitSlot.end() ? found->second : -1);
        }
    }
    campaignIndex = std::move(index);
    return *campaignIndex;
}

int TGameXml::campaignIssueIndex(const CampaignIndex& index, const TIssue* issue) const
{
    // Callers mostly pass the game's own record, which knows its place in the list.
    if (issue->index >= 0 && issue->index < index.issueCount && issues[static_cast<size_t>(issue->index)].get() == issue)
        return issue->index;
    const auto found = index.issueOfKey.find(issue->key);
    return found != index.issueOfKey.end() ? found->second : -1;
}

const TIssue* TGameXml::campaignUnitCopy(const TPoliticalUnit* unit, const TIssue* issue) const
{
    if (!unit || !issue)
        return nullptr;
    // Only an index built for this tree and issue list answers; until the kernel's first call the
    // unit's own list is searched.
    const CampaignIndex* index = campaignIndex.get();
    if (index && index->root == rootUnit.get() && index->issueCount == getIssueCount()) {
        const int issueIndex = campaignIssueIndex(*index, issue);
        const int slot = index->slotOf(unit);
        if (issueIndex >= 0 && slot >= 0)
            return index->copyAt(slot, issueIndex);
    }
    return FindCopy(unit, issue->key);
}

void TGameXml::warmCampaignUnit(const TPoliticalUnit* unit)
{
    // Only an index the kernel has built for this tree and issue list is read; building one here
    // would gain nothing before the kernel's first call.
    const CampaignIndex* built = campaignIndex.get();
    if (!built || built->root != rootUnit.get() || built->issueCount != getIssueCount())
        return;
    const CampaignIndex& index = *built;
    const int slot = index.slotOf(unit);
    if (slot < 0)
        return;
    // Prefetches only: nothing waits for them, so the caller asks a unit ahead of the one it
    // works on and the lines arrive while it works.
    for (int i = 0; i < index.issueCount; ++i)
        if (const TIssue* copy = index.copyAt(slot, i))
            copy->PrefetchValues();
    // Finding the tables means reading the copies' headers, which would wait here unless asked
    // for earlier: callers walk the seats in tree order, so the next unit's headers are asked
    // for now, ahead of its own call.
    const size_t next = static_cast<size_t>(slot) + 1;
    if (next < index.units.size())
        for (int i = 0; i < index.issueCount; ++i)
            if (const TIssue* copy = index.copyAt(static_cast<int>(next), i))
                copy->PrefetchHeader();
}

void TGameXml::prefetchSeatCopy(int seat, const TIssue* issue, int entry) const
{
    const CampaignIndex* index = campaignIndex.get();
    if (!issue || !index || index->root != rootUnit.get() || index->issueCount != getIssueCount() || seat < 0 ||
        seat >= static_cast<int>(index->leafSlots.size()))
        return;
    const int issueIndex = campaignIssueIndex(*index, issue);
    const int slot = index->leafSlots[static_cast<size_t>(seat)];
    const TIssue* copy = issueIndex >= 0 && slot >= 0 ? index->copyAt(slot, issueIndex) : nullptr;
    if (!copy)
        return;
    if (entry < 0)
        copy->PrefetchHeader();
    else
        copy->PrefetchValueAt(entry);
}

double TGameXml::applyCampaignEffect(TPoliticalUnit* unit, int power, TIssue* issue, TPlayer* actor, TPlayer* target,
                                     double cost)
{
    if (!issue) {
        // Without an issue list there is nothing to pick from, and nothing happens.
        if (getIssueCount() == 0)
            return 0.0;
        issue = getIssue(RandomInt(getIssueCount()));
    }
    if (actor && actor->leader && cost != 0.0)
        actor->leader->AddFunds(-cost, "miscellaneous");
    if (!target)
        target = actor;

    int direction = target == actor ? 1 : -1;
    if (!actor) {
        direction = power > 0 ? 1 : -1;
        power = std::abs(power);
    } else if (actor->type == 0) {
        // The difficulty handicaps or helps the people at the screen, never the computer.
        if (computerDifficulty == 2 && power != 1)
            --power;
        else if (computerDifficulty == 0)
            ++power;
    }

    // Where the rolls land: the target's entry in the unit's copy, and the national record.
    const CampaignIndex& index = getCampaignIndex();
    const int issueIndex = campaignIssueIndex(index, issue);
    TIssue* local = nullptr;
    TIssue* national = nullptr;
    const int slot = index.slotOf(unit);
    if (issueIndex >= 0 && slot >= 0) {
        local = index.copyAt(slot, issueIndex);
        national = index.copyAt(0, issueIndex);
    } else {
        // A unit outside the tree or an issue outside the list: the plain lookups by id.
        local = FindCopy(unit, issue->key);
        national = FindCopy(rootUnit.get(), issue->key);
    }
    const TLeader* candidate = target ? target->leader.get() : nullptr;
    const int entry = local && candidate ? local->IndexOfValue(candidate, target->index) : -1;
    const double rootPopulation = rootUnit && rootUnit->GetDescription() ? rootUnit->GetDescription()->population : 0.0;
    const double unitPopulation = unit && unit->GetDescription() ? unit->GetDescription()->population : 0.0;
    // A nation without population gets no buzz from anywhere.
    const double buzzPerRoll = rootPopulation != 0.0 ? kBuzzPerRoll * (unitPopulation / rootPopulation) : 0.0;

    double change = 0.0;
    do {
        if (PercentChance(power * 10.0)) {
            if (entry >= 0) {
                const double before = local->GetValueAt(entry);
                const double after = AddClamped(before, direction, kMinScore, kMaxScore);
                local->SetValueAt(entry, after);
                change += after - before;
            }
            if (national) {
                national->buzz += buzzPerRoll;
                if (national->buzz > kMaxBuzz) {
                    if (national->profile >= kMaxProfile) {
                        national->buzz = kMaxBuzz;
                    } else {
                        national->buzz = 0.0;
                        national->profile += 1.0;
                    }
                }
            }
        }
        power -= 10;
    } while (power > 0);
    return change;
}

void TGameXml::applyGoverningPartyEffects()
{
    if (switches.primaries || !rootUnit)
        return;
    const int seats = rootUnit->GetFundamentalUnitCount();
    for (const auto& owned : players) {
        TPlayer* player = owned.get();
        const TParty* party = player->leader ? player->leader->party : nullptr;
        const Theme* theme = player->GetTheme();
        if (!party || !theme)
            continue;
        for (int i = 0; i < seats; ++i) {
            TPoliticalUnit* unit = rootUnit->GetFundamentalUnit(i);
            if (unit->GetDescription()->partyWithGovernor != party->id)
                continue;
            // An empty slot leaves the choice of issue to the kernel, aimed at the player itself.
            TIssue* issue = theme->GetRandomSlotIssue();
            TPlayer* target = issue ? theme->GetWhoForIssue(issue) : nullptr;
            applyCampaignEffect(unit, 1, issue, player, target, 0.0);
        }
    }
}

void TGameXml::applyNewsEffects()
{
    if (!todaysNews || !rootUnit)
        return;
    const int seats = rootUnit->GetFundamentalUnitCount();
    // The read-ahead below needs the index the kernel builds on its first call.
    getCampaignIndex();
    for (int s = 0; s < todaysNews->GetCount(); ++s) {
        const TNewsStory* story = todaysNews->GetStory(s);
        if (!story->player || !story->issue)
            continue;
        // A story moves one player on one issue in every seat: the seats' copies of the issue are
        // asked for ahead, the headers first and the player's entry once its header is at hand.
        for (int i = 0; i < seats; ++i) {
            prefetchSeatCopy(i + kSeatHeaderAhead, story->issue, -1);
            prefetchSeatCopy(i + kSeatEntryAhead, story->issue, story->player->index);
            applyCampaignEffect(rootUnit->GetFundamentalUnit(i), story->days * story->effect, story->issue, nullptr,
                                story->player, 0.0);
        }
    }
}

void TGameXml::applyNewsRecognition()
{
    if (!todaysNews)
        return;
    for (int s = 0; s < todaysNews->GetCount(); ++s) {
        const TNewsStory* story = todaysNews->GetStory(s);
        const int points = story->days * story->effect;
        // Only good news makes a candidate better known; the progress message is not shown.
        if (story->player && story->player->leader && points >= 1)
            story->player->leader->AddHowWellKnownProgress(points);
    }
}
