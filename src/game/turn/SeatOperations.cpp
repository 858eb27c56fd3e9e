// Seat operations: the daily work of targeted districts, ground operations, tracking polls,
// watchlists and seat funds on each party's entry of every seat's general-election ballot, and
// the counts of seats carrying each flag.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "game/SeatEntryIndex.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

// Ceiling on a seat's ground operations level; buildGroundOperations clamps with std::min, so
// finishing a build at level 5 leaves the seat at 5.
constexpr int kMaxGroundLevel = 5;
// Tracking polling is set up once its counter passes this many days.
constexpr int kPollingSetUpDays = 5;

}  // namespace

// Builds the seat/party table lazily and caches it. Each fundamental unit gets one row of
// partyCount slots, and each slot holds that party's ballot entry in the seat or null. The cached
// index is reused until the root unit, the parties object or the party count differs. The returned
// reference is to the current cache, which a later call replaces once those checks fail.
const TGameXml::SeatEntryIndex& TGameXml::getSeatEntryIndex() const
{
    // Without a parties object the count is 0, so the entries table is empty and every lookup
    // finds nothing.
    const int partyCount = parties ? parties->GetCount() : 0;
    if (seatEntryIndex && seatEntryIndex->root == rootUnit.get() && seatEntryIndex->parties == parties.get() &&
        seatEntryIndex->partyCount == partyCount)
        return *seatEntryIndex;
    auto index = std::make_shared<SeatEntryIndex>();
    index->root = rootUnit.get();
    index->parties = parties.get();
    index->partyCount = partyCount;
    if (rootUnit) {
        // Slot layout example: with 3 leaves and 4 parties the table has 12 slots, and party 2 in
        // leaf 1 sits at 1*4+2 = 6.
        const int leafCount = rootUnit->GetFundamentalUnitCount();
        index->leaves.reserve(static_cast<size_t>(leafCount));
        index->entries.assign(static_cast<size_t>(leafCount) * static_cast<size_t>(partyCount), nullptr);
        for (int i = 0; i < leafCount; ++i) {
            TPoliticalUnit* leaf = rootUnit->GetFundamentalUnit(i);
            index->leaves.push_back(leaf);
            index->leafSlot.emplace(leaf, i);
            // The seat's election is looked up with no party, and its ballot supplies every
            // party's entry for the row.
            const TElectionEvent* election = leaf->GetElectionEventForParty(nullptr);
            const TBallot* ballot = election ? election->ballot : nullptr;
            for (int e = 0; ballot && e < ballot->GetCount(); ++e) {
                TPartyOnBallot* entry = ballot->GetPartyOnBallotAt(e);
                const TParty* party = entry ? entry->party : nullptr;
                // Entries whose party index is out of range, or whose index names a different
                // party object, are skipped so the slot arithmetic below never leaves the row.
                if (!party || party->index < 0 || party->index >= partyCount || parties->GetParty(party->index) != party)
                    continue;
                TPartyOnBallot*& slot = index->entries[static_cast<size_t>(i) * static_cast<size_t>(partyCount) +
                                                       static_cast<size_t>(party->index)];
                // The ballot's own lookup finds a party's first entry.
                if (!slot)
                    slot = entry;
            }
        }
    }
    // Replacing the shared pointer drops the previous index; its leafSlot map and entries go with
    // it.
    seatEntryIndex = std::move(index);
    return *seatEntryIndex;
}

namespace {

// The vote table of the player's own poll for the unit. A poll taken by the game holds the
// leaves' records first, in leaf order, so the record at the leaf's place (-1: none known) is
// checked first; any other poll is searched through its unit index.
const TPercentages* privatePollTable(const TPlayer* player, const TPoliticalUnit* unit, int leafSlot)
{
    const TPollData* own = player ? player->GetPrivatePoll() : nullptr;
    if (!own)
        return nullptr;
    const TSeats* record = nullptr;
    if (leafSlot >= 0) {
        const TSeats* candidate = own->GetRecord(leafSlot);
        // A record at the leaf's place counts only if its election belongs to this very unit;
        // otherwise the search by unit below is used.
        if (candidate && candidate->election && candidate->election->unit == unit)
            record = candidate;
    }
    if (!record)
        record = own->GetUnitRecord(unit);
    return record ? &record->GetPercentages() : nullptr;
}

// Owner of the top rival leader in the table, or null when there is no table or no rival; player
// must be non-null, since its leader is read.
TPlayer* topRivalIn(const TPercentages* table, const TPlayer* player)
{
    const TLeader* rival = table ? table->GetTopRival(player->leader.get(), -1) : nullptr;
    return rival ? rival->owner : nullptr;
}

}  // namespace

// Null without a player or a private poll. Otherwise the unit's leaf place is looked up, with -1
// when the unit is not a leaf of the index, so the poll is then searched by unit.
TPlayer* TGameXml::findTopRivalPlayer(const TPlayer* player, const TPoliticalUnit* unit) const
{
    if (!player || !player->GetPrivatePoll())
        return nullptr;
    const SeatEntryIndex& index = getSeatEntryIndex();
    const auto slot = index.leafSlot.find(unit);
    return topRivalIn(privatePollTable(player, unit, slot != index.leafSlot.end() ? slot->second : -1), player);
}

// For every leaf, every player with an entry there applies a campaign effect of the entry's
// strength. Half of the draws aim that effect at the player's top rival in its own poll of the
// seat.
void TGameXml::applyBallotStrength()
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    std::vector<int> slots;
    // Each player's party column is found once, so the per-seat loops only index the table.
    for (const auto& player : players)
        slots.push_back(index.partySlot(player.get()));
    // The players' polls of one seat are mostly copies of the same published poll, and the
    // effects change no poll: a ranking sorted for one table of the seat serves every equal one.
    std::vector<const TPercentages*> rankedHere;
    rankedHere.reserve(players.size());
    // Each seat reads every player's poll record of it and every one of its issue tables, all
    // scattered: they are asked for a seat ahead, so their misses overlap with this seat's work.
    const int leafCount = static_cast<int>(index.leaves.size());
    // Prefetch touches only the players that hold an entry in the leaf, the same ones the main
    // loop visits.
    auto prefetchLeaf = [&](int leaf) {
        // Every player's effect there lands on one of the unit's issues, drawn at random.
        warmCampaignUnit(index.leaves[static_cast<size_t>(leaf)]);
        for (size_t p = 0; p < players.size(); ++p) {
            const TPollData* own = index.entryAt(leaf, slots[p]) ? players[p]->GetPrivatePoll() : nullptr;
            if (const TSeats* record = own ? own->GetRecord(leaf) : nullptr) {
                __builtin_prefetch(&record->election);
                record->GetPercentages().PrefetchCandidateRanks();
            }
        }
    };
    // Leaf 0 is warmed before the loop and leaf+1 inside it, so each leaf is prefetched exactly
    // once, one seat ahead.
    if (leafCount > 0)
        prefetchLeaf(0);
    for (int leaf = 0; leaf < leafCount; ++leaf) {
        TPoliticalUnit* unit = index.leaves[static_cast<size_t>(leaf)];
        // Rank sharing is only tried among tables of the same seat, so the list starts empty for
        // each leaf.
        rankedHere.clear();
        if (leaf + 1 < leafCount)
            prefetchLeaf(leaf + 1);
        for (size_t p = 0; p < players.size(); ++p) {
            const TPartyOnBallot* entry = index.entryAt(leaf, slots[p]);
            if (!entry)
                continue;
            TPlayer* player = players[p].get();
            TPlayer* target = player;
            // Without a rival in the unit the effect stays with the player; the draw is made anyway.
            if (RandomInt(2) == 1) {
                // The leaf's position is passed as the record place, matching the leaf order of
                // game-taken polls.
                const TPercentages* table = privatePollTable(player, unit, leaf);
                if (table && !table->HasCandidateRanks()) {
                    bool shared = false;
                    // Candidates are tried newest first, and the search stops at the first table
                    // that shares its ranks.
                    for (auto it = rankedHere.rbegin(); !shared && it != rankedHere.rend(); ++it)
                        shared = table->ShareCandidateRanks(**it);
                    // Otherwise the query below sorts this table, and equal ones may share it.
                    if (!shared)
                        rankedHere.push_back(table);
                }
                if (TPlayer* rival = topRivalIn(table, player))
                    target = rival;
            }
            applyCampaignEffect(unit, entry->GetStrength(), nullptr, player, target, 0.0);
        }
    }
}

// Each seat being targeted or already targeted costs its player costPerTurn. The funds check comes
// before each charge, so the balance can go below zero. Example: funds 10, cost 30, two such
// seats: the first charge leaves -20 and the second is skipped.
void TGameXml::chargeTargetedDistricts()
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    std::vector<int> slots;
    for (const auto& player : players)
        slots.push_back(index.partySlot(player.get()));
    for (int leaf = 0; leaf < static_cast<int>(index.leaves.size()); ++leaf) {
        for (size_t p = 0; p < players.size(); ++p) {
            const TPartyOnBallot* entry = index.entryAt(leaf, slots[p]);
            if (!entry || !(entry->targeting || entry->targeted))
                continue;
            TLeader* candidate = players[p]->leader.get();
            if (candidate->funds > 0.0)
                candidate->AddFunds(-targetedDistricts.costPerTurn, "Targeted Districts");
        }
    }
}

// A ground operation costs its level times costPerTurn per seat each day, charged while the
// leader's funds are positive. Example: level 3, cost 10 gives a charge of 30. Seats at level 0
// are charged nothing and get no effect.
void TGameXml::runGroundOperations()
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    std::vector<int> slots;
    for (const auto& player : players)
        slots.push_back(index.partySlot(player.get()));
    for (int leaf = 0; leaf < static_cast<int>(index.leaves.size()); ++leaf) {
        TPoliticalUnit* unit = index.leaves[static_cast<size_t>(leaf)];
        for (size_t p = 0; p < players.size(); ++p) {
            const TPartyOnBallot* entry = index.entryAt(leaf, slots[p]);
            TPlayer* player = players[p].get();
            if (!entry || player->leader->funds <= 0.0)
                continue;
            const int level = entry->groundLevel;
            player->leader->AddFunds(-level * groundOperations.costPerTurn, "Ground Ops");
            if (level == 0)
                continue;
            // An empty slot leaves the choice of issue to the kernel, aimed at the player itself.
            const Theme* theme = player->GetTheme();
            TIssue* issue = theme ? theme->GetRandomSlotIssue() : nullptr;
            // With no theme or no slot issue the target is null, and the issue passed is null too.
            TPlayer* target = issue ? theme->GetWhoForIssue(issue) : nullptr;
            applyCampaignEffect(unit, level, issue, player, target, 0.0);
        }
    }
}

// A seat's stored funds act with a percent chance of whole increments held times
// chanceCandidateUses. Example: funds 250, increment 100, chance 10 gives trunc(2.5) = 2, so 20%.
// A success spends one increment, applies the entry's strength to the player or, on half the
// draws, its top rival, and reports any change.
void TGameXml::useSeatFunds()
{
    const double increment = seatFunds.transferIncrement;
    // The chance is counted in increments, so without a positive increment there is none.
    if (increment <= 0.0)
        return;
    const SeatEntryIndex& index = getSeatEntryIndex();
    std::vector<int> slots;
    for (const auto& player : players)
        slots.push_back(index.partySlot(player.get()));
    for (int leaf = 0; leaf < static_cast<int>(index.leaves.size()); ++leaf) {
        TPoliticalUnit* unit = index.leaves[static_cast<size_t>(leaf)];
        for (size_t p = 0; p < players.size(); ++p) {
            TPartyOnBallot* entry = index.entryAt(leaf, slots[p]);
            // Entries holding less than one increment never act.
            if (!entry || entry->funds == 0.0 || entry->funds < increment)
                continue;
            TPlayer* player = players[p].get();
            if (!PercentChance(std::trunc(entry->funds / increment) * seatFunds.chanceCandidateUses))
                continue;
            // Only one increment is spent per seat per call, however many are stored.
            entry->funds -= increment;
            TPlayer* target = player;
            if (RandomInt(2) == 1)
                if (TPlayer* rival = findTopRivalPlayer(player, unit))
                    target = rival;
            const double change = applyCampaignEffect(unit, entry->GetStrength(), nullptr, player, target, 0.0);
            if (change != 0.0) {
                // The rival's loss is shown as the player's gain.
                double shown = RoundToDecimals(change, 2);
                if (target != player)
                    shown = -shown;
                const TParty* targetParty = target->leader ? target->leader->party : nullptr;
                postMessage(player,
                            "Funds caused successful Power activity in " + unit->GetReadableName() + "!" + " (" +
                                FormatSignedNumber(shown, false, "") + "% for " +
                                (targetParty ? targetParty->name : std::string()) + ")",
                            true);
            }
            // The strength rise is only reached after the use chance has succeeded, and each
            // success adds exactly 1.
            if (PercentChance(seatFunds.chanceIncreaseCandidateStrength)) {
                entry->strength += 1;
                postMessage(player,
                            "Funds caused increase in our Candidate's Strength in " + unit->GetReadableName() + "!",
                            true);
            }
        }
    }
}

// Each call advances the set-up counter of every entry still being set up. With kPollingSetUpDays
// at 5, a counter starting at 0 reads 1 to 5 over five calls, and the sixth call activates polling
// and resets it to 0.
void TGameXml::buildTrackingPolling()
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    for (const auto& player : players) {
        const int slot = index.partySlot(player.get());
        // A player with no party column (slot below 0) skips the whole seat loop.
        for (int leaf = 0; slot >= 0 && leaf < static_cast<int>(index.leaves.size()); ++leaf) {
            TPartyOnBallot* entry = index.entryAt(leaf, slot);
            if (!entry || !entry->pollingSetUp)
                continue;
            if (++entry->pollingSetUpDays > kPollingSetUpDays) {
                entry->pollingSetUpDays = 0;
                entry->pollingActive = true;
                entry->pollingSetUp = false;
            }
        }
    }
}

// Clears the per-turn watchlist mark on every entry of every party in the table.
void TGameXml::clearWatchlistMarks()
{
    for (TPartyOnBallot* entry : getSeatEntryIndex().entries)
        if (entry)
            entry->watchlistAddedThisTurn = false;
}

// Each call advances the progress of seats being targeted. Example with turnsToCreate 3 and
// progress 0: calls give 1, 2 and 3, and the fourth reaches 4 > 3, marks the seat targeted and
// leaves progress at 2. From then on chargeTargetedDistricts charges the seat every day.
void TGameXml::buildTargetedDistricts()
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    const int turns = targetedDistricts.turnsToCreate;
    for (const auto& owned : players) {
        TPlayer* player = owned.get();
        const int slot = index.partySlot(player);
        for (int leaf = 0; slot >= 0 && leaf < static_cast<int>(index.leaves.size()); ++leaf) {
            TPartyOnBallot* entry = index.entryAt(leaf, slot);
            if (!entry || !entry->targeting)
                continue;
            if (++entry->targetingProgress > turns) {
                entry->targetingProgress = turns - 1;
                entry->targeted = true;
                entry->targeting = false;
                postMessage(player, index.leaves[static_cast<size_t>(leaf)]->GetReadableName() + " targeted!", true);
            }
        }
    }
}

// Each call advances a seat's build progress. While progress stays within turnsToCreate, a
// positive balance is charged the cost and told the progress. Example: with turns 4, calls give
// 1/4 to 4/4, and the fifth raises the level for free and resets progress. Progress advances even
// when no funds were charged.
void TGameXml::buildGroundOperations()
{
    const SeatEntryIndex& index = getSeatEntryIndex();
    const int turns = groundOperations.turnsToCreate;
    const double cost = groundOperations.costPerTurn;
    for (const auto& owned : players) {
        TPlayer* player = owned.get();
        const int slot = index.partySlot(player);
        for (int leaf = 0; slot >= 0 && leaf < static_cast<int>(index.leaves.size()); ++leaf) {
            TPartyOnBallot* entry = index.entryAt(leaf, slot);
            if (!entry || !entry->groundBuilding)
                continue;
            const TPoliticalUnit* seat = index.leaves[static_cast<size_t>(leaf)];
            if (++entry->groundProgress > turns) {
                entry->groundProgress = 0;
                entry->groundLevel = std::min(entry->groundLevel + 1, kMaxGroundLevel);
                entry->groundBuilding = false;
                postMessage(player,
                            "Ground Ops level increased to " + std::to_string(entry->groundLevel) + " in " +
                                seat->GetReadableName() + ".",
                            true);
            } else if (player->leader->funds > 0.0) {
                player->leader->AddFunds(-cost, "Ground Ops - Create");
                postMessage(player,
                            "Ground Ops to level " + std::to_string(entry->groundLevel + 1) + " is " +
                                std::to_string(entry->groundProgress) + "/" + std::to_string(turns) + " in " +
                                seat->GetReadableName() + "." + " (cost " + currencySymbol + FormatNumber(cost, 0) +
                                ")",
                            true);
            }
        }
    }
}

// Counts the fundamental units under unit whose entry for the player's party has the given member
// flag set. Leaves missing from the index count as unflagged, and a player with no party column
// counts 0.
int TGameXml::countLeavesUnder(TPoliticalUnit* unit, const TPlayer* player, bool TPartyOnBallot::*flag) const
{
    if (!unit)
        return 0;
    const SeatEntryIndex& index = getSeatEntryIndex();
    const int slot = index.partySlot(player);
    if (slot < 0)
        return 0;
    int count = 0;
    for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i) {
        const auto found = index.leafSlot.find(unit->GetFundamentalUnit(i));
        const TPartyOnBallot* entry = found != index.leafSlot.end() ? index.entryAt(found->second, slot) : nullptr;
        if (entry && entry->*flag)
            ++count;
    }
    return count;
}

int TGameXml::countTargetSeats(TPoliticalUnit* unit, const TPlayer* player) const
{
    // Counts watchlisted leaves.
    return countLeavesUnder(unit, player, &TPartyOnBallot::onWatchlist);
}

int TGameXml::countTargetedRegions(TPoliticalUnit* unit, const TPlayer* player) const
{
    return countLeavesUnder(unit, player, &TPartyOnBallot::targeted);
}

int TGameXml::countTargetingRegions(TPoliticalUnit* unit, const TPlayer* player) const
{
    return countLeavesUnder(unit, player, &TPartyOnBallot::targeting);
}
