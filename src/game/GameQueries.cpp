// Small queries of the game object that the model and the screens ask.
#include "game/GameXml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"

void TGameXml::describeRaceInRegion(double margin, const std::string& leaderName, const std::string& secondName,
                                    int& status, std::string& text, bool final) const
{
    // A decided race has no polling noise, so any lead at all counts as an edge.
    const int tieLimit = final ? 0 : polls.tieMargin;
    if (margin >= 20.0) {
        status = 4;
        text = "This is " + leaderName + " country.";
    } else if (margin >= 11.0) {
        status = 3;
        text = leaderName + " solid.";
    } else if (margin > polls.edgeMargin) {
        status = 2;
        text = leaderName + " ahead.";
    } else if (margin > tieLimit) {
        status = 1;
        text = leaderName + " edge.";
    } else {
        status = 0;
        text = leaderName + " vs. " + secondName + " tie!";
    }
}

int TGameXml::getDaysToElection() const { return WholeDay(dates.election) - WholeDay(dates.current); }

bool TGameXml::areAdsAllowed() const
{
    if (advertising.banDaysBeforeElection == -2)
        return false;
    if (advertising.banDaysBeforeElection == -1)
        return true;
    return dates.current < dates.election - advertising.banDaysBeforeElection;
}

void TGameXml::endPrimariesPhase()
{
    if (switches.primaries && dates.current == dates.generalElectionStart)
        switches.primaries = false;
}

TIssue* TGameXml::getRandomScandalIssue() const
{
    std::vector<TIssue*> candidates;
    for (const auto& issue : issues)
        if (issue->scandalsApply)
            candidates.push_back(issue.get());
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(RandomInt(static_cast<int>(candidates.size())))];
}

int GetPlayerColor(int level)
{
    switch (level) {
        case 1: return 0x00FFFF;
        case 2: return 0x0080FF;
        case 3: return 0x0000FF;
        case 4: return 0xFF00FF;
        default: return 0xFFFFFF;
    }
}

void TGameXml::resetTurnFundsChanges()
{
    for (const auto& player : players)
        if (player->leader)
            player->leader->netChange = 0.0;
}

bool TGameXml::isEndorserOpenToParty(const TEndorser* endorser, const TPlayer* player) const
{
    if (!endorser || !endorser->wholeNation)
        return true;
    const TParty* party = player && player->leader ? player->leader->party : nullptr;
    return party && party->national;
}

int TGameXml::countSeatsContested(const TLeader* candidate, bool primaries) const
{
    if (!candidate || !candidate->party || !rootUnit)
        return 0;
    const TParty* party = candidate->party;
    int count = 0;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* election =
            rootUnit->GetFundamentalUnit(i)->GetElectionEventForParty(primaries ? party : nullptr);
        if (!election || !election->ballot)
            continue;
        const TPartyOnBallot* entry = election->ballot->GetPartyOnBallot(party);
        if (entry && entry->running)
            ++count;
    }
    return count;
}

int TGameXml::getPollError(const TPlayer* player) const
{
    if (!switches.fogOfWar)
        return 0;
    if (!player || !player->leader)
        return polls.initialSeatError;
    const int error = static_cast<int>(std::trunc(polls.initialSeatError - player->leader->pollingStrength));
    return error < 0 ? 0 : error;
}

// The roll-up walks the tree for every player's poll every day; the walk itself only decides
// which records are reset, summed and recounted in which order, so it is done once per tree and
// record layout and replayed on the records by position.
struct TGameXml::ResultsRollUpPlan {
    const TPoliticalUnit* unit = nullptr;
    std::shared_ptr<const void> layout;
    // kBegin resets `record`, kAdd adds record `child` into it, kEnd recounts it; in the order of
    // the walk, so a child is complete before it is read.
    enum Kind { kBegin, kAdd, kEnd };
    struct Step {
        Kind kind;
        int record;
        int child;
    };
    std::vector<Step> steps;
    // Whether no step reads or resets a record that is still being summed (units sharing a name
    // share a record). Then a record's seats can be summed aside and written once at its end.
    bool separateRecords = true;

    void walk(const TPollData& poll, const TPoliticalUnit* at, std::vector<int>& open)
    {
        if (!at || at->getChildCount() == 0)
            return;
        const int record = poll.IndexOfUnitRecord(at);
        if (record < 0)
            return;
        const auto isOpen = [&open](int r) { return std::find(open.begin(), open.end(), r) != open.end(); };
        separateRecords = separateRecords && !isOpen(record);
        steps.push_back({kBegin, record, -1});
        open.push_back(record);
        for (int c = 0; c < at->getChildCount(); ++c) {
            const TPoliticalUnit* child = at->GetChild(c);
            walk(poll, child, open);
            const int childRecord = poll.IndexOfUnitRecord(child);
            if (childRecord >= 0) {
                separateRecords = separateRecords && !isOpen(childRecord);
                steps.push_back({kAdd, record, childRecord});
            }
        }
        open.pop_back();
        steps.push_back({kEnd, record, -1});
    }

    // A part of the walk, from a record's kBegin step to its kEnd step, gives the same sums as
    // last time when none of the records it resets or reads has changed since: then it can be
    // passed over. That holds only where every summed record is summed by one part and read
    // after it is complete (as in any tree whose units have names of their own).
    bool partsCanBeKept = false;
    // For the kBegin step at each position: the position of its kEnd step, and the records its
    // part resets or reads (subtreeRecords[firstRecord[i], firstRecord[i + 1])).
    std::vector<int> partEnd;
    std::vector<int> firstRecord;
    std::vector<int> subtreeRecords;

    void findParts(int recordCount)
    {
        const int n = static_cast<int>(steps.size());
        partEnd.assign(static_cast<size_t>(n), -1);
        firstRecord.assign(static_cast<size_t>(n) + 1, 0);
        std::vector<int> summedBy(static_cast<size_t>(recordCount), 0);
        std::vector<bool> complete(static_cast<size_t>(recordCount), false);
        bool sound = separateRecords;
        std::vector<int> openParts;
        for (int i = 0; i < n; ++i) {
            const Step& step = steps[static_cast<size_t>(i)];
            if (step.kind == kBegin) {
                sound = sound && ++summedBy[static_cast<size_t>(step.record)] == 1;
                openParts.push_back(i);
            } else if (step.kind == kEnd) {
                partEnd[static_cast<size_t>(openParts.back())] = i;
                openParts.pop_back();
            }
        }
        // A summed record read before its own part has ended would be read stale.
        for (int i = 0; i < n && sound; ++i) {
            const Step& step = steps[static_cast<size_t>(i)];
            if (step.kind == kEnd)
                complete[static_cast<size_t>(step.record)] = true;
            else if (step.kind == kAdd && summedBy[static_cast<size_t>(step.child)] > 0 &&
                     !complete[static_cast<size_t>(step.child)])
                sound = false;
        }
        partsCanBeKept = sound;
        if (!sound)
            return;
        for (int i = 0; i < n; ++i) {
            firstRecord[static_cast<size_t>(i)] = static_cast<int>(subtreeRecords.size());
            if (steps[static_cast<size_t>(i)].kind != kBegin)
                continue;
            for (int k = i; k <= partEnd[static_cast<size_t>(i)]; ++k) {
                const Step& step = steps[static_cast<size_t>(k)];
                subtreeRecords.push_back(step.kind == kAdd ? step.child : step.record);
            }
            // Each record once.
            auto from = subtreeRecords.begin() + firstRecord[static_cast<size_t>(i)];
            std::sort(from, subtreeRecords.end());
            subtreeRecords.erase(std::unique(from, subtreeRecords.end()), subtreeRecords.end());
        }
        firstRecord[static_cast<size_t>(n)] = static_cast<int>(subtreeRecords.size());
    }
};

const TGameXml::ResultsRollUpPlan& TGameXml::resultsRollUpPlan(const TPollData* poll, const TPoliticalUnit* unit) const
{
    // A layout is replaced only when a poll is taken over other units, so a handful of plans
    // covers the private, public and party polls of a game.
    constexpr size_t kKeptPlans = 4;
    auto& plans = resultsRollUpPlans;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (plans[i]->unit == unit && plans[i]->layout.get() == poll->GetRecordLayoutId()) {
            std::rotate(plans.begin(), plans.begin() + static_cast<std::ptrdiff_t>(i),
                        plans.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *plans.front();
        }
    }
    auto plan = std::make_shared<ResultsRollUpPlan>();
    plan->unit = unit;
    plan->layout = poll->GetRecordLayout();
    std::vector<int> open;
    plan->walk(*poll, unit, open);
    plan->findParts(poll->GetRecordCount());
    if (plans.size() == kKeptPlans)
        plans.pop_back();
    plans.insert(plans.begin(), std::move(plan));
    return *plans.front();
}

void TGameXml::aggregateUnitResults(TPollData* poll, TPoliticalUnit* unit) const
{
    if (!poll || !unit || unit->getChildCount() == 0 || !poll->HasRecords())
        return;
    const ResultsRollUpPlan& plan = resultsRollUpPlan(poll, unit);
    // Each open record's seats and tied seats per candidate, in the order the candidates first
    // come: the order in which adding them to the emptied record one child at a time enters them.
    struct SeatSum {
        TLeader* candidate;
        int seats;
        int tied;
        // The step that last added this candidate: a candidate a child lists twice counts once.
        int addedAt;
    };
    std::vector<std::vector<SeatSum>> sums;
    size_t depth = 0;
    std::vector<TLeader*> candidates;
    // Most days a poll's records are the ones summed the day before: the parts of the walk none of
    // whose records has changed since the last roll-up (by the records' change counters and their
    // seat totals) keep their sums.
    TPollData::RollUpMark& mark = poll->rollUpMark;
    const int recordCount = poll->GetRecordCount();
    const bool keepParts = plan.partsCanBeKept && mark.unit == unit && mark.layout == poll->GetRecordLayoutId() &&
                           mark.totals.size() == static_cast<size_t>(recordCount) &&
                           poll->RecordsStamp() <= mark.stamp;
    const auto unchanged = [poll, &mark](int r) {
        const TSeats* record = poll->GetRecord(r);
        const std::array<int, 3>& totals = mark.totals[static_cast<size_t>(r)];
        return record->ChangeStamp() <= mark.stamp && record->numberOfSeats == totals[0] &&
               record->assigned == totals[1] && record->remaining == totals[2];
    };
    const int stepCount = static_cast<int>(plan.steps.size());
    for (int s = 0; s < stepCount; ++s) {
        const ResultsRollUpPlan::Step& step = plan.steps[static_cast<size_t>(s)];
        TSeats* record = poll->GetRecord(step.record);
        if (step.kind == ResultsRollUpPlan::kBegin && keepParts) {
            const auto first = plan.subtreeRecords.begin() + plan.firstRecord[static_cast<size_t>(s)];
            const auto last = plan.subtreeRecords.begin() + plan.firstRecord[static_cast<size_t>(s) + 1];
            if (std::all_of(first, last, unchanged)) {
                s = plan.partEnd[static_cast<size_t>(s)];
                continue;
            }
        }
        if (step.kind == ResultsRollUpPlan::kBegin) {
            record->Reset();
            record->numberOfSeats = 0;
            record->assigned = 0;
            record->remaining = 0;
            record->GetPercentages().Clear();
            if (depth == sums.size())
                sums.emplace_back();
            sums[depth++].clear();
            continue;
        }
        if (step.kind == ResultsRollUpPlan::kEnd) {
            --depth;
            if (plan.separateRecords) {
                for (const SeatSum& sum : sums[depth]) {
                    record->SetSeats(sum.seats, sum.candidate);
                    record->SetSeatsTied(sum.tied, sum.candidate);
                }
            }
            record->GetPercentages().Recount();
            continue;
        }
        const TSeats* childRecord = poll->GetRecord(step.child);
        record->GetPercentages().Add(childRecord->GetPercentages(), false);
        record->numberOfSeats += childRecord->numberOfSeats;
        record->assigned += childRecord->assigned;
        record->remaining += childRecord->remaining;
        const TPercentages& childTable = childRecord->GetPercentages();
        if (plan.separateRecords) {
            // A tied race may leave a candidate with tied seats but no entry in the seat list, so
            // the candidates of the vote table count too: the seat list's first, then the table's,
            // each candidate once, entering the sums in that order.
            std::vector<SeatSum>& open = sums[depth - 1];
            size_t previous = open.size();
            auto addCandidate = [&](TLeader* candidate, int seats) {
                if (!candidate)
                    return;
                // The children mostly list the candidates in the order of the sums.
                size_t at = previous + 1 < open.size() && open[previous + 1].candidate == candidate ? previous + 1
                                                                                                     : open.size();
                if (at == open.size()) {
                    at = 0;
                    while (at < open.size() && open[at].candidate != candidate)
                        ++at;
                    if (at == open.size())
                        open.push_back({candidate, 0, 0, -1});
                }
                previous = at;
                SeatSum& sum = open[at];
                if (sum.addedAt == s)
                    return;
                sum.addedAt = s;
                sum.seats += seats;
                sum.tied += childRecord->GetSeatsTied(candidate);
            };
            // A candidate's first entry in the seat list is the one GetSeats reads; a candidate of
            // the table met there already counts once, and any other holds no seats.
            for (int i = 0; i < childRecord->GetCandidateCount(); ++i)
                addCandidate(childRecord->GetCandidateAt(i), childRecord->GetSeatsAt(i));
            for (int i = 0; i < childTable.GetCount(TPercentages::kTotal); ++i)
                addCandidate(childTable.GetCandidateAt(i, TPercentages::kTotal), 0);
            continue;
        }
        // A tied race may leave a candidate with tied seats but no entry in the seat list, so the
        // candidates of the vote table count too.
        candidates.clear();
        auto addCandidate = [&candidates](TLeader* candidate) {
            if (candidate && std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
                candidates.push_back(candidate);
        };
        for (int i = 0; i < childRecord->GetCandidateCount(); ++i)
            addCandidate(childRecord->GetCandidateAt(i));
        for (int i = 0; i < childTable.GetCount(TPercentages::kTotal); ++i)
            addCandidate(childTable.GetCandidateAt(i, TPercentages::kTotal));
        // A record read while it is being summed must hold the sums so far.
        for (TLeader* candidate : candidates) {
            record->SetSeats(record->GetSeats(candidate) + childRecord->GetSeats(candidate), candidate);
            record->SetSeatsTied(record->GetSeatsTied(candidate) + childRecord->GetSeatsTied(candidate), candidate);
        }
    }
    mark.unit = unit;
    mark.layout = poll->GetRecordLayoutId();
    mark.stamp = TPercentages::LatestChangeStamp();
    mark.totals.resize(static_cast<size_t>(recordCount));
    for (int r = 0; r < recordCount; ++r) {
        const TSeats* record = poll->GetRecord(r);
        mark.totals[static_cast<size_t>(r)] = {record->numberOfSeats, record->assigned, record->remaining};
    }
}

bool TGameXml::arePrimariesOver(const TParty* party) const
{
    if (!switches.primaries || !rootUnit)
        return true;
    for (int i = 0; i < rootUnit->GetFundamentalUnitCount(); ++i) {
        const TElectionEvent* election = rootUnit->GetFundamentalUnit(i)->GetElectionEventForParty(party);
        if (election && (election->type == 1 || election->type == 2) && !election->resolved)
            return false;
    }
    return true;
}

TPollData* TGameXml::getLatestPublicPoll() const
{
    if (publicPolls.empty()) {
        ReportInternalError("TGameXml::getLatestPublicPoll", "No poll data");
        return nullptr;
    }
    return publicPolls.back().get();
}

double TGameXml::getSpectrumPosition(const TPlayer* player) const
{
    const TPoliticalUnitIssues* nation = rootUnit ? rootUnit->GetIssues() : nullptr;
    const TLeader* candidate = player ? player->leader.get() : nullptr;
    if (!nation || !candidate)
        return 4.0;
    double weighted = 0.0;
    double weights = 0.0;
    for (int i = 0; i < nation->GetIssueCount(); ++i) {
        const TIssue* issue = nation->GetIssue(i);
        if (issue->kind != TIssue::kPolicyIssue)
            continue;
        const TIssue* stand = candidate->FindIssuePosition(issue->key);
        if (!stand)
            continue;
        weighted += issue->profile * stand->position;
        weights += issue->profile;
    }
    // A scenario whose political issues carry no weight has nobody off centre.
    return weights > 0.0 ? weighted / weights : 4.0;
}
