// Conventions: while the primaries run, each party ends its nomination race with a convention.
// The week before it is announced and its days go into the candidates' and running mates'
// schedules; on its first day it is marked started, on its last the vote is held. A computer
// nominee's nomination is settled at once; a human nominee settles it on the next turn.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign/Activity.h"
#include "data/units/Convention.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/Dates.h"

namespace {

constexpr int kNoticeDays = 7;
constexpr double kNomineeLeaningToCommitted = 80.0;

std::unique_ptr<TActivity> ConventionDay(const TParty& party, const TConvention& convention, TDateTime day)
{
    auto activity = std::make_unique<TActivity>();
    activity->SetType(TActivity::kConvention);
    activity->name = party.name + " Convention";
    activity->date = day;
    activity->unit = convention.unit;
    activity->requiresLocation = true;
    return activity;
}

// A person's schedule already holds a convention day on that day: announcing again after a turn
// shorter than a week reaches days an earlier announcement scheduled.
bool HoldsConventionDay(const ActivitySchedule& schedule, TDateTime day)
{
    for (int i = 0; i < schedule.getActivityCount(); ++i) {
        const TActivity* activity = schedule.GetActivity(i);
        if (activity && activity->type == TActivity::kConvention && WholeDay(activity->date) == WholeDay(day))
            return true;
    }
    return false;
}

}  // namespace

void TGameXml::announceConventions()
{
    if (!switches.primaries)
        return;
    for (int p = 0; p < parties->GetCount(); ++p)
        announceConvention(parties->GetParty(p));
}

void TGameXml::announceConvention(TParty* party)
{
    const TConvention* convention = party ? party->GetConvention() : nullptr;
    if (!convention)
        return;
    const TDateTime today = dates.current;
    if (WholeDay(convention->startDate) - WholeDay(today) >= kNoticeDays)
        return;

    TDateTime first = today;
    if (today < convention->startDate) {
        first = convention->startDate;
        postMessage(nullptr,
                    party->name + " Convention starts on " + FormatDatePattern(convention->startDate, "dddd") + "!",
                    false);
    }
    const TDateTime last = std::min(today + (kNoticeDays - 1), convention->endDate);

    for (TDateTime day = first; day <= last; day += 1.0) {
        for (TLeader* candidate : party->leaders) {
            if (!candidate)
                continue;
            if (!HoldsConventionDay(candidate->GetSchedule(), day))
                candidate->AddActivity(ConventionDay(*party, *convention, day));
            TViceLeader* mate = candidate->owner ? candidate->owner->GetViceLeader() : nullptr;
            if (mate && !HoldsConventionDay(mate->GetSchedule(), day))
                mate->AddActivity(ConventionDay(*party, *convention, day));
        }
    }
}

void TGameXml::checkConventions()
{
    if (!switches.primaries)
        return;
    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        const TConvention* convention = party->GetConvention();
        if (!convention)
            continue;
        if (dates.current == convention->endDate)
            holdConvention(party);
        else if (dates.current == convention->startDate)
            party->conventionStarted = true;
    }
}

bool TGameXml::isBlockGrantBetter(TLeader* candidate, const TParty* party, double funds)
{
    if (!candidate || !party || party->blockGrant == 0.0)
        return false;
    const double daily = backgroundFundraising(candidate->owner, false);
    return party->blockGrant > funds + getDaysToElection() * daily;
}

void TGameXml::holdConvention(TParty* party)
{
    TPoliticalUnit* root = rootUnit.get();
    TElectionEvent* election = root && party ? root->GetElectionEventForParty(party) : nullptr;
    // Without a contest of its own at the top the party has nothing to vote on.
    if (!election || election->party != party || !election->seats)
        return;

    // Candidates who left the race before the convention already went into the pool when they
    // left; only those still running when it opens become running mates now.
    std::vector<TLeader*> running;
    for (TLeader* candidate : party->leaders)
        if (candidate && candidate->owner && !candidate->owner->withdrawn)
            running.push_back(candidate);

    election->Resolve();
    bool firstBallot = false;
    TLeader* nominee = election->seats->ResolveConvention(firstBallot);
    if (!nominee) {
        party->nominationDecided = true;
        return;
    }

    const std::vector<TLeader*> others = [&] {
        std::vector<TLeader*> list;
        for (TLeader* candidate : party->leaders)
            if (candidate && candidate != nominee)
                list.push_back(candidate);
        return list;
    }();

    for (TLeader* loser : others) {
        if (std::find(running.begin(), running.end(), loser) != running.end())
            party->AddViceLeader(loser->MakeViceLeader().release());
        if (loser->owner)
            loser->owner->withdrawn = true;
    }

    for (TLeader* loser : others) {
        root->ChangeSupport(nominee, loser, 1, 0, 100.0, party);
        root->ChangeSupport(nominee, loser, 1, 1, 100.0, party);
        root->ChangeSupport(nominee, loser, 2, 2, 100.0, party);
        root->ChangeSupport(nominee, loser, 3, 3, 100.0, party);
        root->ChangeSupport(nullptr, loser, 2, 0, 100.0, nullptr);
        root->ChangeSupport(nullptr, loser, 2, 1, 100.0, nullptr);
        root->ChangeSupport(nullptr, loser, 2, 2, 100.0, nullptr);
        root->ChangeSupport(nullptr, loser, 3, 3, 100.0, nullptr);
        root->ChangeSupport(nominee, nominee, 0, 1, kNomineeLeaningToCommitted, party);
    }

    TPlayer* player = nominee->owner;
    const std::string headline = nominee->lastName + " Wins " + party->name + " Convention!";
    if (todaysNews)
        todaysNews->AddStory(player, nullptr, static_cast<int>(std::trunc(nominee->spinStrength)), 1, headline,
                             TNewsStory::kOrdinary);
    postMessage(nullptr, headline, false);
    postMessage(nullptr, "", false);

    if (!player || player->type != 1) {
        nominee->nominee = true;
        party->nominationDecided = true;
        return;
    }

    nominee->nominationHandled = true;
    nominee->nominee = true;

    // The nominee's funds become the grant (never a loss: the grant beats them) or take the
    // party's funds, both through the ledger so the turn's net change counts them.
    if (isBlockGrantBetter(nominee, party, nominee->funds)) {
        nominee->AddFunds(party->blockGrant - nominee->funds, "miscellaneous");
        nominee->mayFundraise = false;
    } else {
        nominee->AddFunds(party->funds, "miscellaneous");
    }

    nominee->relations->AddTransfer(nominee, static_cast<int>(std::trunc(5.0 * nominee->commandStrength)));
    if (PolicySpeechesBox* speeches = player->GetPolicySpeeches())
        speeches->ResetAll();

    // A party whose pool is empty (a new game, a party of one) has no running mate to offer.
    if (!player->GetViceLeader() && party->GetViceLeaderCount() > 0) {
        player->SetViceLeader(party->TakeViceLeader(RandomInt(party->GetViceLeaderCount())));
        TViceLeader* mate = player->GetViceLeader();
        player->bonusesApplied = true;
        const int holding = nominee->relations->GetTransfer(nominee);
        const int paid = holding <= 0 ? 0 : std::min(mate->pipCost, holding);
        if (paid > 0)
            nominee->relations->AddTransfer(nominee, -paid);
        applyViceLeaderPercentageBonuses(player);
        ongoingStories->AddStory(player, nullptr, static_cast<int>(std::trunc(nominee->spinStrength - 1.0)), 1,
                                 nominee->lastName + " Chooses " + mate->lastName + " As Vice-Presidential Candidate!",
                                 TNewsStory::kOrdinary);
    }
    applyLeaderPercentageBonuses(player);
    party->nominationDecided = true;
}
