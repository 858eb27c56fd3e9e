// The computer players' decisions about their message: which issues the theme stresses and at
// whom, which rival to dig into, when a found scandal goes out, which story to spin, which ads to
// make and where to run them, and which endorser to court.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "game/SeatEntryIndex.h"
#include "game/SeatIndex.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/NumberList.h"

namespace {

constexpr double kRethinkThemePercent = 10.0;
constexpr double kRetargetSlotPercent = 10.0;
constexpr double kNationalRivalPercent = 50.0;
constexpr double kHoldScandalPercent = 95.0;
// A lone scandal is kept for the last days of the campaign.
constexpr int kScandalHoldUntilDays = 3;
// Stories about a candidate the player likes this much are left alone.
constexpr int kFriendlyRelation = 75;
constexpr int kMaxAdsBeforeCreating = 4;
// A seat this important to the player is worth an ad there; a watchlist seat always is.
constexpr int kAdSeatPriority = 90;
constexpr int kWatchlistPriority = 100;
// An ad runs only while its broadcasts cost less than this share of the funds.
constexpr double kAdFundsShare = 0.3;
constexpr int kAdQualityLevel = 2;
constexpr double kEndorserBidPercentPerCommand = 30.0;

// The candidate's position on the issue, found by key; none when its platform lacks the issue.
const TIssue* platformEntry(const TLeader* candidate, const TIssue* issue)
{
    return candidate ? candidate->FindIssuePosition(issue->key) : nullptr;
}

double distanceFromCentre(const TLeader* candidate, const TIssue* issue)
{
    const TIssue* entry = platformEntry(candidate, issue);
    return entry ? std::fabs(entry->position - issue->centre) : 0.0;
}

const std::string& displayNameOf(const TPoliticalUnit* unit)
{
    return unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
}

void switchGroup(TAdCampaign* campaign, const std::vector<TPoliticalUnit*>* group, bool on)
{
    if (group)
        for (const TPoliticalUnit* seat : *group)
            campaign->SetTargetUnit(seat, on ? 1 : 0);
}

bool hasTargetSeat(const TAdCampaign& campaign)
{
    const TNumberList<int>& targets = campaign.GetTargetUnits();
    for (int i = 0; i < targets.Count(); ++i) {
        const auto* unit = static_cast<const TPoliticalUnit*>(targets.GetTag(i));
        if (targets.GetValue(i) != 0 && unit && unit->kind == TPoliticalUnit::kFundamental)
            return true;
    }
    return false;
}

}  // namespace

void TGameXml::aiChooseTheme(TPlayer* player)
{
    Theme* theme = player ? player->GetTheme() : nullptr;
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (!theme || !leader || !rootUnit)
        return;
    const bool general = player->primariesStanding == 0;
    TPollData* poll = general ? player->GetPrivatePoll() : player->GetPrimariesPoll();

    // The roll is drawn every day, the first day of the campaign included.
    const bool rethink = PercentChance(kRethinkThemePercent);
    if (rethink || dates.current == dates.start) {
        TPoliticalUnit* seat = getRandomTargetSeat(player);
        const TLeader* rival = general ? (poll ? poll->GetTopRival(seat, leader) : nullptr)
                                       : choosePrimaryRivalTarget(poll, player);
        const TPoliticalUnitIssues* national = rootUnit->GetIssues();
        TNumberList<double> scores;
        for (int i = 0; national && i < national->GetIssueCount(); ++i) {
            TIssue* issue = national->GetIssue(i);
            if (!issue || issue->localIssue)
                continue;
            // With no rival in the seat only the candidate's own distance counts.
            const double rivalDistance = rival ? distanceFromCentre(rival, issue) : 0.0;
            const double score =
                (rivalDistance - distanceFromCentre(leader, issue)) + (0.01 * issue->buzz + issue->profile) * 2.0;
            scores.Add(score, issue);
        }
        scores.Sort(1);
        for (int slot = 0; slot < Theme::kSlotCount && slot < scores.Count(); ++slot) {
            const auto* issue = static_cast<const TIssue*>(scores.GetTag(slot));
            if (TIssue* gameIssue = findIssueByName(issue->key))
                theme->SetSlotIssue(gameIssue, slot);
        }
    }

    for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
        if (!PercentChance(kRetargetSlotPercent)) {
            if (PercentChance(kRetargetSlotPercent))
                theme->SetSlotWho(player, slot);
            continue;
        }
        const TLeader* rival = nullptr;
        if (general) {
            const TPlayer* chosen = aiChooseRival(player);
            rival = chosen ? chosen->leader.get() : nullptr;
        } else {
            rival = choosePrimaryRivalTarget(poll, player);
        }
        TPlayer* target = rival ? rival->owner : nullptr;
        if (!target)
            continue;
        // A partner in a pact, or a candidate out of the race, is no target: the slot speaks
        // for the player itself.
        const bool fair = target == player || (!hasPactWith(leader->relations, rival) && !target->withdrawn);
        theme->SetSlotWho(fair ? target : player, slot);
    }
}

TPlayer* TGameXml::aiChooseRival(TPlayer* player)
{
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (!leader || !rootUnit)
        return nullptr;
    const TRelations* relations = leader->relations;

    if (PercentChance(kNationalRivalPercent)) {
        const TElectionEvent* general = rootUnit->GetElectionEventForParty(nullptr);
        const TLeader* top =
            general && general->seats ? general->seats->GetPercentages().GetTopRival(leader, -1) : nullptr;
        TPlayer* topPlayer = top ? top->owner : nullptr;
        if (topPlayer && !(relations && relations->IsInCoalitionWith(topPlayer)) && !hasPactWith(relations, top))
            return topPlayer;
    }

    // Weighted by how much each rival stands in the way in the seats the player contests.
    std::vector<double> weights(players.size(), 0.0);
    std::vector<char> eligible(players.size(), 0);
    for (size_t q = 0; q < players.size(); ++q) {
        const TPlayer* other = players[q].get();
        eligible[q] = other != player && other->leader && !(relations && relations->IsInCoalitionWith(other)) &&
                      !hasPactWith(relations, other->leader);
    }
    double total = 0.0;
    const SeatEntryIndex& seats = getSeatEntryIndex();
    const int ownSlot = seats.partySlot(player);
    std::vector<int> partySlots(players.size(), -1);
    // The worse the relation, the heavier the rival.
    std::vector<double> grudge(players.size(), 0.0);
    for (size_t q = 0; q < players.size(); ++q) {
        partySlots[q] = seats.partySlot(players[q].get());
        grudge[q] = (100 - (relations ? relations->GetRelation(players[q].get()) : 1)) * 0.1;
    }
    // Each seat's shares and scores are read in one walk over its tables, by the players'
    // positions; a candidate listed twice counts with its first entry, as a lookup by candidate
    // finds it.
    const size_t playerCount = players.size();
    // (One block for both the shares and the scores.)
    std::vector<double> readings(2 * playerCount, 0.0);
    const auto shares = readings.begin();
    const auto scores = readings.begin() + static_cast<std::ptrdiff_t>(playerCount);
    std::vector<char> shareFound(playerCount, 0);
    std::vector<char> scoreFound(playerCount, 0);
    const SeatIndex& generals = getSeatIndex();
    // (Each player owns its candidate, so a candidate belongs to one position at most.)
    std::unordered_map<const TLeader*, int> positions;
    for (size_t q = 0; q < playerCount; ++q)
        if (players[q]->leader)
            positions.emplace(players[q]->leader.get(), static_cast<int>(q));
    const auto positionOf = [this, &positions](const TLeader* candidate) {
        // The candidate's owner names its place; the map answers where that does not hold.
        const TPlayer* owner = candidate ? candidate->owner : nullptr;
        if (owner && owner->index >= 0 && static_cast<size_t>(owner->index) < players.size() &&
            players[static_cast<size_t>(owner->index)].get() == owner && owner->leader.get() == candidate)
            return owner->index;
        const auto found = positions.find(candidate);
        return found != positions.end() ? found->second : -1;
    };
    // The seat's figure for each position (share and momentum, times the seats at stake); false
    // for a seat without a general-election result.
    const auto readSeat = [&](size_t i, double* row) {
        TPoliticalUnit* seat = seats.leaves[i];
        const TElectionEvent* election =
            i < generals.seats.size() && generals.seats[i] == seat ? generals.general[i]
                                                                   : seat->GetElectionEventForParty(nullptr);
        const TSeats* result = election ? election->seats : nullptr;
        const TPoliticalUnitIssues* standing = seat->GetIssues();
        if (!result)
            return false;
        const TPercentages& table = result->GetPercentages();
        std::fill(shares, shares + static_cast<std::ptrdiff_t>(playerCount), 0.0);
        std::fill(shareFound.begin(), shareFound.end(), 0);
        for (int k = 0; k < table.GetCount(TPercentages::kTotal); ++k) {
            const int q = positionOf(table.GetCandidateAt(k, TPercentages::kTotal));
            if (q < 0 || shareFound[static_cast<size_t>(q)])
                continue;
            shareFound[static_cast<size_t>(q)] = 1;
            shares[q] = table.ToPercent(table.GetValueAt(k, TPercentages::kTotal), -1);
        }
        std::fill(scores, scores + static_cast<std::ptrdiff_t>(playerCount), 0.0);
        std::fill(scoreFound.begin(), scoreFound.end(), 0);
        for (int k = 0; standing && k < standing->GetScoreCount(); ++k) {
            const int q = positionOf(standing->GetScoreCandidateAt(k));
            if (q < 0 || scoreFound[static_cast<size_t>(q)])
                continue;
            scoreFound[static_cast<size_t>(q)] = 1;
            scores[q] = standing->GetScoreAt(k);
        }
        for (size_t q = 0; q < playerCount; ++q) {
            const double share = shares[static_cast<std::ptrdiff_t>(q)];
            const double momentum = scores[static_cast<std::ptrdiff_t>(q)];
            row[q] = (share * 5.0 + momentum * 10.0 * 10.0) * result->numberOfSeats;
        }
        return true;
    };
    AiRivalWeights& kept = aiRivalWeights;
    const bool keep = kept.active;
    if (keep && !(kept.built && kept.voteStamp == TPercentages::LatestChangeStamp() && kept.seats == &seats &&
                  kept.playerCount == playerCount)) {
        kept.hasResult.resize(seats.leaves.size());
        kept.base.resize(seats.leaves.size() * playerCount);
        for (size_t i = 0; i < seats.leaves.size(); ++i)
            kept.hasResult[i] = readSeat(i, kept.base.data() + i * playerCount) ? 1 : 0;
        kept.built = true;
        kept.voteStamp = TPercentages::LatestChangeStamp();
        kept.seats = &seats;
        kept.playerCount = playerCount;
    }
    std::vector<double> row(playerCount, 0.0);
    for (size_t i = 0; i < seats.leaves.size(); ++i) {
        const int leaf = static_cast<int>(i);
        const TPartyOnBallot* own = seats.entryAt(leaf, ownSlot);
        if (!own || !own->running)
            continue;
        const double* figures = keep ? kept.base.data() + i * playerCount : row.data();
        if (keep ? !kept.hasResult[i] : !readSeat(i, row.data()))
            continue;
        const bool watch = own->onWatchlist;
        for (size_t q = 0; q < playerCount; ++q) {
            const TPartyOnBallot* theirs = eligible[q] ? seats.entryAt(leaf, partySlots[q]) : nullptr;
            if (!theirs || !theirs->running)
                continue;
            double w = figures[q];
            if (watch)
                w *= 50.0;
            w = grudge[q] * w;
            weights[q] += w;
            total += w;
        }
    }
    TNumberList<double> ranked;
    for (size_t q = 0; q < players.size(); ++q)
        if (players[q].get() != player)
            ranked.Add(weights[q], players[q].get());
    if (ranked.Count() == 0)
        return nullptr;
    ranked.Sort(0);
    const int r = RandomInt(static_cast<int>(std::trunc(total)));
    double running = 0.0;
    for (int k = 0; k < ranked.Count(); ++k) {
        running += ranked.GetValue(k);
        if (running >= r)
            return static_cast<TPlayer*>(ranked.GetTag(k));
    }
    return static_cast<TPlayer*>(ranked.GetTag(ranked.Count() - 1));
}

void TGameXml::aiReleaseScandals(TPlayer* player)
{
    TResearch* research = player ? player->GetResearch() : nullptr;
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (!research || !leader)
        return;
    for (int i = 0; i < research->getCount(); ++i) {
        TBreakthrough* record = research->GetAt(i);
        if (record->kind != TBreakthrough::kScandal || record->state != TBreakthrough::kComplete)
            continue;
        bool release = true;
        // A lone scandal is usually saved for the campaign's last days.
        if (research->CountOpponentResearchStarted() == 1 && PercentChance(kHoldScandalPercent) &&
            player->primariesStanding == 0 && getDaysToElection() > kScandalHoldUntilDays)
            release = false;
        if (record->target && hasPactWith(leader->relations, record->target->leader))
            release = false;
        if (release)
            TResearch::SetUse(record, TBreakthrough::kUsed);
    }
}

void TGameXml::aiSpinNews(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    TLeader* leader = player ? player->leader.get() : nullptr;
    TNewsBox* box = todaysNews;
    if (!isFirstDayOfTurn() || !hq || !leader || !box || box->GetCount() == 0 || hq->FreeCommandPoints() < 1)
        return;
    // Priorities by the story's place in the box.
    TNumberList<int> priorities;
    for (int i = 0; i < box->GetCount(); ++i) {
        const TNewsStory* story = box->GetStory(i);
        if (!story->spinnable)
            continue;
        int p = 0;
        if (story->player && story->player != player) {
            const int relation = leader->relations ? leader->relations->GetRelation(story->player) : 1;
            if (relation < kFriendlyRelation) {
                const TPollData* own = player->GetPrivatePoll();
                const TLeader* top = own ? own->GetTopRival(rootUnit.get(), leader) : nullptr;
                if (top) {
                    const bool roll = PercentChance(50 - relation);
                    if (story->player == top->owner || roll)
                        ++p;
                }
            }
        } else if (story->player == player) {
            ++p;
            if (story->days >= 4 || PercentChance(story->days * 25))
                ++p;
            if (story->type == TNewsStory::kScandal)
                ++p;
        }
        priorities.Add(p, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    if (priorities.Count() == 0)
        return;
    priorities.Sort(1);
    TNewsStory* best = box->GetStory(static_cast<int>(reinterpret_cast<intptr_t>(priorities.GetTag(0))));
    if (!best) {
        ReportInternalError("Error", "Error in aiSpinNews()");
        return;
    }
    int k = priorities.GetValue(0);
    const int cap = hq->CommandPointsPerTurn(computerDifficulty, cpPerCommandStrength);
    if (k > cap)
        k = cap;
    // Each spin point costs a Command Point, as at the spin screen.
    for (int j = 0; j < k; ++j) {
        if (hq->SpendCommandPoints(HQ::kCommandPointClickCost, false) == 0)
            return;
        player->AddSpin(best, 1);
        if (getSpinChance(player, best) == 100)
            return;
        if (hq->FreeCommandPoints() < 1) {
            // Spin that cannot work yet is taken back and its points returned.
            if (getSpinChance(player, best) == 0) {
                const int spent = player->GetSpin(best);
                player->AddSpin(best, -spent);
                hq->RefundCommandPoints(spent * HQ::kCommandPointClickCost);
            }
            return;
        }
    }
}

void TGameXml::aiCreateAd(TPlayer* player)
{
    AdBox* box = player ? player->GetAdBox() : nullptr;
    Theme* theme = player ? player->GetTheme() : nullptr;
    if (!isFirstDayOfTurn() || !box || !theme || !rootUnit || !isAdSpendingOnPace(player, 0.0) ||
        box->getCount() > kMaxAdsBeforeCreating)
        return;
    // Without an ad type there is no campaign to make.
    if (!adTypes || adTypes->getCount() == 0)
        return;
    TAdType* type = adTypes->GetAdType(RandomInt(adTypes->getCount()));
    const int slot = RandomInt(Theme::kSlotCount);
    TIssue* issue = theme->GetSlotIssue(slot);
    TPlayer* subject = theme->GetSlotWho(slot);
    std::vector<TPoliticalUnit*> units;
    rootUnit->CollectAllUnits(units);
    TAdCampaign* campaign = box->AddAd(player, type, kAdQualityLevel, std::move(units), rootUnit.get(), false);
    if (!campaign)
        return;
    campaign->issue = issue;
    campaign->subject = subject;
    TResearch* research = player->GetResearch();
    if (issue && research && research->CountAvailable(issue, nullptr, nullptr) > 0) {
        campaign->insightUsed = true;
        research->UseInsight(issue->key, nullptr);
    }
}

bool TGameXml::aiCheckAd(AdBox* box, int& index, TPlayer* player)
{
    TAdCampaign* campaign = box ? box->GetAd(index) : nullptr;
    if (!campaign || campaign->productionDaysLeft != 0)
        return false;
    const TPlayer* subject = campaign->subject;
    const TRelations* relations = player && player->leader ? player->leader->relations : nullptr;
    if (campaign->halted || !subject || (subject != player && hasPactWith(relations, subject->leader))) {
        box->DeleteAd(index);
        --index;
        return false;
    }
    return true;
}

const std::vector<const TGameXml::AiSeatGroup*>& TGameXml::getAiSeatGroups()
{
    const SeatIndex& index = getSeatIndex();
    if (aiSeatGroupsSource != seatIndex) {
        aiSeatGroups.clear();
        aiSeatGroups.reserve(index.seats.size());
        for (const TPoliticalUnit* seat : index.seats) {
            const auto group = index.byDisplayName.find(displayNameOf(seat));
            aiSeatGroups.push_back(group != index.byDisplayName.end() ? &group->second : nullptr);
        }
        aiSeatGroupsSource = seatIndex;
    }
    return aiSeatGroups;
}

int TGameXml::aiSeatReference(const SeatEntryIndex& seats, size_t leaf, const TIssue* issue)
{
    TPoliticalUnit* seat = seats.leaves[leaf];
    AiSeatCentres& kept = aiSeatCentres;
    if (!kept.active)
        return generalIssueReference(seat, issue);
    if (kept.seats != &seats) {
        kept.byIssue.clear();
        kept.seats = &seats;
    }
    constexpr int kUnread = kNoIssueCentre - 1;
    std::vector<int>* row = nullptr;
    for (auto& [asked, references] : kept.byIssue)
        if (asked == issue && references.size() == seats.leaves.size()) {
            row = &references;
            break;
        }
    if (!row) {
        kept.byIssue.emplace_back(issue, std::vector<int>(seats.leaves.size(), kUnread));
        row = &kept.byIssue.back().second;
    }
    int& reference = (*row)[leaf];
    if (reference == kUnread)
        reference = generalIssueReference(seat, issue);
    return reference;
}

void TGameXml::aiPlaceAds(TPlayer* player)
{
    AdBox* box = player ? player->GetAdBox() : nullptr;
    if (!isFirstDayOfTurn() || !box || !player->leader || !rootUnit)
        return;
    TPoliticalUnit* root = rootUnit.get();
    // The seats and the parties' entries by position: this walk visits every seat for every
    // campaign.
    const SeatEntryIndex& seats = getSeatEntryIndex();
    const int ownSlot = seats.partySlot(player);
    // Switching a campaign in a seat reaches every seat of the same name on the map (as
    // setAdUnitsByGroup does); a seat whose name is its own and where the campaign is off needs no
    // switching off.
    const std::vector<const AiSeatGroup*>& groups = getAiSeatGroups();
    // The player's priority of each seat, read when a campaign first asks: placing ads changes
    // neither the player's ranking, its phase nor its watchlist.
    constexpr int kUnread = -1;
    std::vector<int> priorities(seats.leaves.size(), kUnread);
    for (int i = 0; i < box->getCount(); ++i) {
        if (!aiCheckAd(box, i, player))
            continue;
        TAdCampaign* campaign = box->GetAd(i);
        const TPoliticalUnit* focus = campaign->focusUnit;
        const int subjectSlot = seats.partySlot(campaign->subject);
        // The campaign's effect differs between seats only by its fit with the seat's voters; the
        // rest (found by issue name), and the subject's stand behind the fit, are figured once,
        // when a seat first asks.
        const bool ownGame = campaign->game == static_cast<const TGameServices*>(this);
        bool effectKnown = false;
        int effectApartFromPlace = 0;
        GeneralIssueFit fit;
        const auto effectIn = [&](size_t s, TPoliticalUnit* seat) {
            if (!effectKnown) {
                effectApartFromPlace = campaign->GetEffectApartFromPlace(player);
                if (ownGame)
                    fit = generalIssueFit(player, campaign->subject, campaign->issue);
                effectKnown = true;
            }
            if (campaign->outcome == 0)
                return 0;
            if (!ownGame)
                return effectApartFromPlace + campaign->GetPlaceEffect(player, seat);
            if (!generalIssueFitByPlace(fit))
                return effectApartFromPlace + generalIssueFitAt(fit, kNoIssueCentre);
            return effectApartFromPlace + generalIssueFitAt(fit, aiSeatReference(seats, s, fit.issue));
        };
        for (size_t s = 0; s < seats.leaves.size(); ++s) {
            TPoliticalUnit* seat = seats.leaves[s];
            if (focus != root && seat->GetParent() != focus)
                continue;
            const AiSeatGroup* group = s < groups.size() ? groups[s] : nullptr;
            const bool ownName = group && group->size() == 1;
            if (!ownName || campaign->IsTargetUnit(seat))
                switchGroup(campaign, group, false);
            const TPartyOnBallot* subjectEntry = seats.entryAt(static_cast<int>(s), subjectSlot);
            if (!subjectEntry || !subjectEntry->running)
                continue;
            int& priority = priorities[s];
            if (priority == kUnread) {
                const TPartyOnBallot* own = seats.entryAt(static_cast<int>(s), ownSlot);
                const bool watched = own && (own->onWatchlist || own->watchlistAddedThisTurn);
                priority = watched ? kWatchlistPriority : getSeatVisitPriority(seat, player, -1);
            }
            if (priority < kAdSeatPriority || effectIn(s, seat) <= 0 ||
                !isAdSpendingOnPace(player, 0.0))
                continue;
            switchGroup(campaign, group, kAdFundsShare * player->leader->funds > campaign->GetBroadcastCost());
        }
    }
}

void TGameXml::aiDropIdleAds(TPlayer* player)
{
    AdBox* box = player ? player->GetAdBox() : nullptr;
    if (!box)
        return;
    int i = 0;
    while (i < box->getCount() && box->getCount() >= advertising.maxPerPlayer) {
        const TAdCampaign* campaign = box->GetAd(i);
        if (campaign->productionDaysLeft == 0 && !hasTargetSeat(*campaign))
            box->DeleteAd(i);
        else
            ++i;
    }
}

void TGameXml::aiBidForEndorsers(TPlayer* player)
{
    HQ* hq = player ? player->GetHQ() : nullptr;
    TLeader* leader = player ? player->leader.get() : nullptr;
    EndorserOfferBox* offers = player ? player->GetEndorserOffers() : nullptr;
    // Bids are made once a turn, on its first day.
    if (!isFirstDayOfTurn() || !hq || !leader || !offers || !endorsers || !leader->relations)
        return;
    if (!PercentChance(leader->commandStrength * kEndorserBidPercentPerCommand))
        return;
    TRelations* relations = leader->relations;
    if (relations->GetTransfer(leader) < 1 && hq->FreeCommandPoints() < 1)
        return;

    // The endorsers the player trails or ties on, by how far behind it is.
    TNumberList<int> gaps;
    for (int j = 0; j < endorsers->getCount(); ++j) {
        TEndorser* endorser = endorsers->GetEndorser(j);
        if (endorser->HasEndorsed() || endorser->status == TEndorser::kEndorsed ||
            !(endorser->startDate < dates.current) || !isEndorserOpenToParty(endorser, player))
            continue;
        TNumberList<int> bids;
        for (const auto& entry : players)
            if (!entry->withdrawn && entry->GetEndorserOffers())
                bids.Add(entry->GetEndorserOffers()->GetOffers(endorser), entry.get());
        bids.Sort(1);
        const int rivalIndex = bids.GetTag(0) == player ? 1 : 0;
        // Alone in the race there is nobody to outbid.
        if (rivalIndex >= bids.Count())
            continue;
        const int gap = bids.GetValue(rivalIndex) - offers->GetOffers(endorser);
        if (gap >= 0)
            gaps.Add(gap, endorser);
    }
    if (gaps.Count() == 0)
        return;
    gaps.Sort(0);
    auto* chosen = static_cast<TEndorser*>(gaps.GetTag(0));
    int rounds = 1;
    if (computerDifficulty == 1)
        rounds = 2;
    else if (computerDifficulty == 2)
        rounds = 3;
    for (int k = 0; k < rounds; ++k) {
        if (relations->GetTransfer(leader) >= 1) {
            relations->AddTransfer(leader, -1);
            offers->ChangeOffer(chosen, true, chosen->ppEffect);
        }
        if (hq->FreeCommandPoints() >= HQ::kCommandPointClickCost) {
            hq->SpendCommandPoints(HQ::kCommandPointClickCost, false);
            offers->StepOffers(chosen, true);
        }
    }
}
