// Command Points of the turn: every campaign's total, the points its running projects already
// hold, the energy a candidate pays when those exceed the total, and the "CP usage:" lines of
// the turn summary.
#include <algorithm>
#include <string>
#include <utility>

#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/campaign/Research.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "game/SeatEntryIndex.h"

namespace {

// The seat-level projects a party runs on a general-election ballot entry.
using BallotFlag = bool TPartyOnBallot::*;

}  // namespace

// Finds the player's party entry on the ballot of the seat's election that
// GetElectionEventForParty returns for a null party. It returns null when the seat, player,
// leader, party, election or ballot is missing, so callers need only one null check.
TPartyOnBallot* TGameXml::generalBallotEntry(TPoliticalUnit* leaf, const TPlayer* player) const
{
    if (!leaf || !player || !player->leader || !player->leader->party)
        return nullptr;
    const TElectionEvent* election = leaf->GetElectionEventForParty(nullptr);
    if (!election || !election->ballot)
        return nullptr;
    return election->ballot->GetPartyOnBallot(player->leader->party);
}

// Counts the seats where the given member flag is set on the player's entry. One function serves
// polling, targeting and ground operations by taking a pointer to the bool member.
int TGameXml::countLeavesWithFlag(const TPlayer* player, bool TPartyOnBallot::*flag) const
{
    if (!rootUnit)
        return 0;
    // Every player's count walks every seat each day, so the entries come from the seat table;
    // where it has none (no entry of the party itself), the ballot's own lookup decides, which
    // may still find one by the party's id.
    const SeatEntryIndex& index = getSeatEntryIndex();
    const int leafCount = rootUnit->GetFundamentalUnitCount();
    // The seat table is trusted only when it holds exactly one entry per seat. Otherwise the slot
    // stays -1 and each seat goes through the ballot lookup below.
    const bool indexed = static_cast<int>(index.leaves.size()) == leafCount;
    const int slot = indexed ? index.partySlot(player) : -1;
    int count = 0;
    for (int i = 0; i < leafCount; ++i) {
        const TPartyOnBallot* entry = index.entryAt(i, slot);
        // This runs for every seat the table gives no entry for.
        if (!entry)
            entry = generalBallotEntry(rootUnit->GetFundamentalUnit(i), player);
        if (entry && entry->*flag)
            ++count;
    }
    return count;
}

int TGameXml::countPollStartsForPlayer(const TPlayer* player) const
{
    // Each seat starting polling counts once, so its count is added to the used points as one
    // point per seat.
    return countLeavesWithFlag(player, &TPartyOnBallot::pollingSetUp);
}

int TGameXml::costTargetingCreation(const TPlayer* player) const
{
    // For example, 3 seats with targeting set and a cpsPerTurnToCreate of 2 cost 6 points.
    return countLeavesWithFlag(player, &TPartyOnBallot::targeting) * targetedDistricts.cpsPerTurnToCreate;
}

int TGameXml::costGroundOpsCreation(const TPlayer* player) const
{
    return countLeavesWithFlag(player, &TPartyOnBallot::groundBuilding) * groundOperations.cpsPerTurnToCreate;
}

void TGameXml::computeCommandPoints()
{
    for (const auto& player : players) {
        if (player->withdrawn || !player->GetHQ())
            continue;
        HQ* hq = player->GetHQ();
        // The total is floored at 1, so a result of 0 or below is stored as 1.
        const int total = hq->GetCommandPointsTimes(computerDifficulty, daysPerTurn, cpPerCommandStrength);
        hq->total = total < 1 ? 1 : total;
    }
}

void TGameXml::computeCommittedCommandPoints()
{
    for (const auto& player : players) {
        if (player->withdrawn || !player->GetHQ())
            continue;
        HQ* hq = player->GetHQ();
        // Used is rebuilt from zero on every call, so running this again within a turn does not
        // add the projects twice.
        hq->used = 0;
        if (TLeader* leader = player->leader) {
            for (int i = 0; i < leader->getActivityCount(); ++i)
                if (const TActivity* activity = leader->GetActivity(i))
                    hq->used += activity->commandPoints;
        }
        if (const TViceLeader* mate = player->GetViceLeader()) {
            for (int i = 0; i < mate->getActivityCount(); ++i)
                if (const TActivity* activity = mate->GetActivity(i))
                    hq->used += activity->commandPoints;
        }
        // The crusaders box works out its own share for the turn's length.
        if (const TCrusadersBox* box = hq->GetCrusaders())
            hq->used += box->CommittedCommandPoints(daysPerTurn);
        if (const TResearch* research = player->GetResearch()) {
            for (int i = 0; i < research->getCount(); ++i)
                if (research->IsUnderResearch(i))
                    hq->used += research->commandPointsPerTurn * daysPerTurn;
        }
        hq->used += costTargetingCreation(player.get());
        // Polling is added as a plain count, at one point per seat.
        hq->used += countPollStartsForPlayer(player.get());
        hq->used += costGroundOpsCreation(player.get());
    }
}

void TGameXml::applyCommandPointOverdraft()
{
    for (const auto& player : players) {
        const HQ* hq = player->GetHQ();
        // Only a player who spent more than the total pays; being exactly at the total costs
        // nothing.
        if (player->withdrawn || !hq || !player->leader || hq->used <= hq->total)
            continue;
        // The difference is negative here, so energy drops by 10 per point of overdraft. For
        // example, a total of 20 and 23 used gives AddEnergy(-30).
        player->leader->AddEnergy((hq->total - hq->used) * 10);
    }
}

void TGameXml::writeCPUsageSummary(TPlayer* player, StringList& lines) const
{
    // The heading and the blank line are written for every call, even with no player.
    lines.push_back("CP usage:");
    lines.push_back("");
    if (!player) {
        lines.push_back("None so far this turn.");
        return;
    }
    int sum = 0;
    // Every listed item goes through this lambda, so the sum always matches what was printed.
    auto add = [&lines, &sum](const std::string& label, int points) {
        lines.push_back(label + std::to_string(points));
        sum += points;
    };

    // Seat projects being set up, one table walk per kind so the lines group by kind.
    struct SeatProject {
        BallotFlag flag;
        const char* label;
        int points;
    };
    // The point values match the costs that computeCommittedCommandPoints adds for these three
    // kinds of project.
    const SeatProject projects[] = {
        {&TPartyOnBallot::pollingSetUp, "Starting Polling (", 1},
        {&TPartyOnBallot::targeting, "Creating Targeting (", targetedDistricts.cpsPerTurnToCreate},
        {&TPartyOnBallot::groundBuilding, "Creating Ground Ops (", groundOperations.cpsPerTurnToCreate},
    };
    if (rootUnit) {
        // Each kind of project walks all seats once, so the seat lookup runs three times per seat.
        for (const SeatProject& project : projects)
            for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
                TPoliticalUnit* leaf = rootUnit->GetFundamentalUnit(i);
                const TPartyOnBallot* entry = generalBallotEntry(leaf, player);
                // A line reads like "Creating Targeting (" plus the seat name plus "): 2".
                if (entry && entry->*project.flag)
                    add(project.label + leaf->GetReadableName() + "): ", project.points);
            }
    }

    if (player->GetTotalSpin() > 0)
        add("Spinning: ", player->GetTotalSpin());

    if (const TResearch* research = player->GetResearch()) {
        for (int i = 0; i < research->getCount(); ++i) {
            if (!research->IsUnderResearch(i))
                continue;
            const TBreakthrough* record = research->GetAt(i);
            // With no record or unit, the name inside the parentheses is left empty.
            const std::string unitName = record && record->unit ? record->unit->GetReadableName() : std::string();
            add(std::string("Researching ") + (research->IsOpponentResearch(i) ? "Scandal (" : "Insight (") +
                    unitName + "): ",
                research->commandPointsPerTurn * daysPerTurn);
        }
    }

    if (const AdBox* ads = player->GetAdBox()) {
        for (int i = 0; i < ads->getCount(); ++i) {
            const TAdCampaign* campaign = ads->GetAd(i);
            // Each ad whose production has not started is listed at one point.
            if (campaign && !campaign->productionStarted)
                add("Creating Ad (" + (campaign->focusUnit ? campaign->focusUnit->GetReadableName() : std::string()) +
                        "): ",
                    1);
        }
    }

    const TCrusadersBox* crusaderBox = player->GetHQ() ? player->GetHQ()->GetCrusaders() : nullptr;
    // The crusader line is skipped when days needed minus days trained plus one is zero. For
    // example, needed 5 and trained 6 gives 0 and no line, while needed 5 and trained 5 gives 1
    // and the line is shown.
    if (crusaderBox && crusaderBox->IsTraining() &&
        crusaderBox->GetDaysNeeded() - crusaderBox->GetDaysTrained() + 1 != 0 &&
        crusaderBox->GetCommandPointsPerTurn() > 0)
        add("Creating Crusader: ", crusaderBox->GetCommandPointsPerTurn());

    int offered = 0;
    // Offers are summed over every endorser in the game's list and shown as a single line.
    if (const EndorserOfferBox* offers = player->GetEndorserOffers(); offers && endorsers) {
        for (int i = 0; i < endorsers->getCount(); ++i)
            offered += offers->GetOffers(endorsers->GetEndorser(i));
    }
    if (offered > 0)
        add("Influencing Endorsers: ", offered);

    if (const TLeader* leader = player->leader) {
        // Each queued action's count is multiplied by its cost. Actions that come to zero are left
        // out by the check below.
        const std::pair<const char*, int> queued[] = {
            {"Barnstorming: ", leader->CountBarnstorms() * HQ::kQuickActionCost},
            {"Policy Speech: ", leader->CountPolicySpeeches() * HQ::kPolicySpeechCost},
            {"Working on Issue Knowledge: ", leader->CountIssueKnowledge() * HQ::kQuickActionCost},
            {"Debate Prep.: ", leader->CountDebatePrep() * HQ::kQuickActionCost},
            {"Fundraiser: ", leader->CountFundraisers() * HQ::kQuickActionCost},
        };
        for (const auto& [label, points] : queued)
            if (points != 0)
                add(label, points);
    }

    // The "None" line depends on the point sum, not on how many lines were written, so lines worth
    // zero points still end in "None".
    if (sum == 0)
        lines.push_back("None so far this turn.");
}
