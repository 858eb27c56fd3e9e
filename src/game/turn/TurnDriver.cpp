// The turn driver: the hot-seat cycle, the one table of a turn's steps and its runner, the
// removal of a player, and the driver's own small steps and queries.
#include "game/GameXml.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign/Activity.h"
#include "data/events/Debate.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorsersBox.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Offer.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "data/events/Scandal.h"
#include "data/ViceLeader.h"
#include "util/Dates.h"
#include "util/ErrorReporter.h"
#include "util/Paths.h"

namespace {

// The id and name are only labels for the observer and for error text; run is a member-function
// pointer that is called on the game.
struct TurnStep {
    const char* id;
    const char* name;
    void (TGameXml::*run)();
};

}  // namespace

// The order of a turn lives here and nowhere else: before the days, each day, after the days.
// A step's own gate (first day, primaries, ...) lives inside the step.
struct TGameXml::TurnTable {
    // The day loop in processTurn reads daysPerTurn only after these steps have run, so the value
    // that B1 sets governs this turn's number of days.
    static constexpr TurnStep before[] = {
        {"B1", "setDaysPerTurn", &TGameXml::setDaysPerTurn},
        {"B2", "beginTurnNews", &TGameXml::beginTurnNews},
        {"B3", "carryOverQueuedNews", &TGameXml::carryOverQueuedNews},
        {"B4", "updateLeaderAffinities", &TGameXml::updateLeaderAffinities},
        {"B5", "clearPlayerMessages", &TGameXml::clearPlayerMessages},
        {"B6", "clearFinanceLedgers", &TGameXml::clearFinanceLedgers},
        {"B7", "resetTurnFundsChanges", &TGameXml::resetTurnFundsChanges},
        {"B8", "chooseSeatTargets", &TGameXml::chooseSeatTargets},
    };
    // The order carries meaning: D2 marks the first day before D3 checks it, aggregateIssueScores
    // is repeated after later score-changing steps, and advanceDate runs before the day's box is
    // archived. The name column need not match the method, as with D35 and D44, and the observer
    // and error text see that label.
    static constexpr TurnStep daily[] = {
        {"D1", "endPrimariesPhase", &TGameXml::endPrimariesPhase},
        {"D2", "markFirstDayOfTurn", &TGameXml::markFirstDayOfTurn},
        {"D3", "dropWithdrawnPlayers", &TGameXml::dropWithdrawnPlayers},
        {"D4", "postDaySummaryHeader", &TGameXml::postDaySummaryHeader},
        {"D5", "decideOffers", &TGameXml::decideOffers},
        {"D6", "aiTurn", &TGameXml::aiTurn},
        {"D7", "projectHumanSeats", &TGameXml::projectHumanSeats},
        {"D8", "decayIssueImportance", &TGameXml::decayIssueImportance},
        {"D9", "runFundraisingSteps", &TGameXml::runFundraisingSteps},
        {"D10", "resolveSpinning", &TGameXml::resolveSpinning},
        {"D11", "resolvePlankChanges", &TGameXml::resolvePlankChanges},
        {"D12", "checkOutOfFunds", &TGameXml::checkOutOfFunds},
        {"D13", "applyGoverningPartyEffects", &TGameXml::applyGoverningPartyEffects},
        {"D14", "applyBallotStrength", &TGameXml::applyBallotStrength},
        {"D15", "chargeTargetedDistricts", &TGameXml::chargeTargetedDistricts},
        {"D16", "runGroundOperations", &TGameXml::runGroundOperations},
        {"D17", "useSeatFunds", &TGameXml::useSeatFunds},
        {"D18", "restIdleLeaders", &TGameXml::restIdleLeaders},
        {"D19", "carryOutLeaderActivities", &TGameXml::carryOutLeaderActivities},
        {"D20", "runCrusaderSteps", &TGameXml::runCrusaderSteps},
        {"D21", "runAds", &TGameXml::runAds},
        {"D22", "updateLocalScandals", &TGameXml::updateLocalScandals},
        {"D23", "releaseScandals", &TGameXml::releaseScandals},
        {"D24", "runSpies", &TGameXml::runSpies},
        {"D25", "applyAttackThemeRelations", &TGameXml::applyAttackThemeRelations},
        {"D26", "runCampaignProjects", &TGameXml::runCampaignProjects},
        {"D27", "runSkillDrift", &TGameXml::runSkillDrift},
        {"D28", "checkNegativeCampaign", &TGameXml::checkNegativeCampaign},
        {"D29", "improveRandomRelations", &TGameXml::improveRandomRelations},
        {"D30", "restoreRestingCrusaders", &TGameXml::restoreRestingCrusaders},
        {"D31", "replenishDailyStamina", &TGameXml::replenishDailyStamina},
        {"D32", "aggregateIssueScores", &TGameXml::aggregateIssueScores},
        {"D33", "runPopConcerts", &TGameXml::runPopConcerts},
        {"D34", "runInterviews", &TGameXml::runInterviews},
        {"D35", "runPacAds(true)", &TGameXml::runDailyPacAds},
        {"D36", "runDebates", &TGameXml::runDebates},
        {"D37", "aggregateIssueScores", &TGameXml::aggregateIssueScores},
        {"D38", "applyEconomyChange", &TGameXml::applyEconomyChange},
        {"D39", "checkScenarioEvents", &TGameXml::checkScenarioEvents},
        {"D40", "applyCoalitionResults", &TGameXml::applyCoalitionResults},
        {"D41", "aggregateIssueScores", &TGameXml::aggregateIssueScores},
        {"D42", "applyNewsEffects", &TGameXml::applyNewsEffects},
        {"D43", "aggregateIssueScores", &TGameXml::aggregateIssueScores},
        {"D44", "DoMomentumEffects", &TGameXml::applyRootMomentum},
        {"D45", "aggregateIssueScores", &TGameXml::aggregateIssueScores},
        {"D46", "UpdatePercentages", &TGameXml::updateRootPercentages},
        {"D47", "UpdateSeats", &TGameXml::updateRootSeats},
        {"D48", "runDailyPolls", &TGameXml::runDailyPolls},
        {"D49", "announceDebates", &TGameXml::announceDebates},
        {"D50", "postInitialHeadline", &TGameXml::postInitialHeadline},
        {"D51", "checkConventions", &TGameXml::checkConventions},
        {"D52", "checkElectionCalendar", &TGameXml::checkElectionCalendar},
        {"D53", "announceNewEndorsers", &TGameXml::announceNewEndorsers},
        {"D54", "keepNewsBox", &TGameXml::keepNewsBox},
        {"D55", "applyNewsRecognition", &TGameXml::applyNewsRecognition},
        {"D56", "runComputerOffers", &TGameXml::runComputerOffers},
        {"D57", "checkGeneralElectionEve", &TGameXml::checkGeneralElectionEve},
        {"D58", "runCommandPointSteps", &TGameXml::runCommandPointSteps},
        {"D59", "advanceDate", &TGameXml::advanceDate},
        {"D60", "archiveDayNews", &TGameXml::archiveDayNews},
    };
    // closeTurnNews runs first so that todaysNews points at the last archived day before the
    // remaining steps use it.
    static constexpr TurnStep after[] = {
        {"A1", "closeTurnNews", &TGameXml::closeTurnNews},
        {"A2", "announceConventions", &TGameXml::announceConventions},
        {"A3", "countDownPacts", &TGameXml::countDownPacts},
    };

    // Runs the steps in order; false when one threw (reported once, the turn stops there).
    template <size_t N>
    static bool run(TGameXml& game, const TurnStep (&steps)[N])
    {
        // An observer that returns false skips only that step, and the table goes on. Only
        // std::exception is caught here; anything else thrown passes out of processTurn.
        for (const TurnStep& step : steps) {
            try {
                if (!game.turnStepObserver || game.turnStepObserver(step.id, step.name))
                    (game.*step.run)();
            } catch (const std::exception& error) {
                // The error reads like "D24 runSpies: " followed by the exception text.
                game.lastTurnError = std::string(step.id) + " " + step.name + ": " + error.what();
                ReportInternalError("TGameXml::processTurn", game.lastTurnError);
                // The first failure ends this table and, through processTurn, the rest of the
                // turn.
                return false;
            }
        }
        return true;
    }
};

// An empty observer lets every step run.
void TGameXml::setTurnStepObserver(TurnStepObserver observer) { turnStepObserver = std::move(observer); }

// The game takes ownership. The returned pointer stays valid while the scandal is in the list, but
// detachPlayer erases scandals whose target is removed.
TScandal* TGameXml::addScandal(std::unique_ptr<TScandal> scandal)
{
    scandals.push_back(std::move(scandal));
    return scandals.back().get();
}

void TGameXml::nextPlayer()
{
    // One call processes at most one turn: when no human who plays at this screen is left, there
    // is nobody to hand the next turn to, and the main screen ends the game.
    bool processed = false;
    for (;;) {
        // Marked players become type 0 on every pass, so a player marked during processTurn can be
        // chosen in the next scan.
        for (const auto& player : players)
            if (player->handOverMark) {
                player->type = 0;
                if (player->leader)
                    player->leader->playerType = 0;
                player->handOverMark = false;
            }
        // The index starts from -1, so the first scan begins at 0. Remote players and players of
        // any type other than 0 are passed over.
        ++hotSeatIndex;
        while (hotSeatIndex < getPlayerCount() &&
               (players[static_cast<size_t>(hotSeatIndex)]->remote || players[static_cast<size_t>(hotSeatIndex)]->type != 0))
            ++hotSeatIndex;
        if (hotSeatIndex < getPlayerCount()) {
            currentPlayer = players[static_cast<size_t>(hotSeatIndex)].get();
            return;
        }
        // The index is reset to -1 so that after processTurn the scan starts again from the first
        // player.
        hotSeatIndex = -1;
        if (processed || !hasHumanAtScreen()) {
            currentPlayer = nullptr;
            return;
        }
        // After the turn, the loop repeats the hand-over and the scan; the processed flag stops a
        // second turn from running in the same call.
        processTurn();
        processed = true;
    }
}

bool TGameXml::hasHumanAtScreen() const
{
    return std::any_of(players.begin(), players.end(),
                       [](const auto& player) { return player->type == 0 && !player->remote; });
}

// lastTurnError is cleared first, so an empty value after the call means that no step threw.
void TGameXml::processTurn()
{
    lastTurnError.clear();
    if (!TurnTable::run(*this, TurnTable::before)) {
        keepTodaysBoxArchived();
        return;
    }
    // dayIndex is a member, so the steps read the current day from it (advanceResearch does). The
    // condition rereads daysPerTurn on each pass, and with 0 no day runs.
    for (dayIndex = 0; dayIndex < daysPerTurn; ++dayIndex)
        if (!TurnTable::run(*this, TurnTable::daily)) {
            keepTodaysBoxArchived();
            return;
        }
    if (!TurnTable::run(*this, TurnTable::after))
        keepTodaysBoxArchived();
}

// When currentNews is already null, as it is after closeTurnNews, nothing is pushed, so a box
// never enters the archive twice.
void TGameXml::keepTodaysBoxArchived()
{
    // A turn stopped part-way: today's box joins the archive (once), so the turn summary shows
    // the days played and no box is owned twice.
    if (currentNews) {
        newsDays.push_back(std::move(currentNews));
        todaysNews = newsDays.back().get();
    }
}

// ---- News boxes of the turn ----

void TGameXml::beginTurnNews()
{
    // The new turn's first day starts from the stories of the last day played.
    if (!newsDays.empty()) {
        // Only the last day's box is taken back as the working box, and the rest of the previous
        // turn's archive is dropped here.
        currentNews = std::move(newsDays.back());
        newsDays.clear();
    }
    if (!currentNews)
        currentNews = std::make_unique<TNewsBox>();
    todaysNews = currentNews.get();
}

void TGameXml::carryOverQueuedNews()
{
    // Each queued story is copied by value into today's box and the queue is then emptied, so a
    // story is carried over once. todaysNews is set by B2, which runs just before.
    for (int i = 0; i < ongoingStories->GetCount(); ++i) {
        auto copy = std::make_unique<TNewsStory>();
        *copy = *ongoingStories->GetStory(i);
        todaysNews->Add(std::move(copy));
    }
    ongoingStories->Clear();
}

// The next day's box starts as a copy of today's, so stories carry from day to day. After the last
// day this leaves a spare box, which closeTurnNews discards; a turn of 3 days archives 3 boxes.
void TGameXml::archiveDayNews()
{
    if (!currentNews)
        return;
    newsDays.push_back(std::move(currentNews));
    currentNews = std::make_unique<TNewsBox>();
    currentNews->Assign(*newsDays.back());
    todaysNews = currentNews.get();
}

void TGameXml::closeTurnNews()
{
    // The fresh box the last day made is not needed: today's box is the last day's.
    currentNews.reset();
    // With no day archived, for example when daysPerTurn is 0, todaysNews becomes null.
    todaysNews = newsDays.empty() ? nullptr : newsDays.back().get();
}

TNewsBox* TGameXml::getNewsDay(int i) const
{
    // An out-of-range index gives null.
    return i >= 0 && i < getNewsDayCount() ? newsDays[static_cast<size_t>(i)].get() : nullptr;
}

// ---- The driver's own steps ----

void TGameXml::clearPlayerMessages()
{
    for (const auto& player : players)
        player->turnMessages.clear();
}

void TGameXml::clearFinanceLedgers()
{
    for (const auto& player : players)
        player->financeLedger.clear();
}

// Each day's stamina is refilled to the full stamina value for the leader and for the vice leader
// when one exists.
void TGameXml::replenishDailyStamina()
{
    for (const auto& player : players) {
        if (player->withdrawn)
            continue;
        if (player->leader)
            player->leader->dailyStamina = player->leader->stamina;
        if (TViceLeader* mate = player->GetViceLeader())
            mate->dailyStamina = mate->stamina;
    }
}

void TGameXml::aggregateIssueScores()
{
    if (rootUnit && rootUnit->GetIssues())
        rootUnit->GetIssues()->AggregateFromChildren(getPlayerCount());
}

void TGameXml::applyRootMomentum()
{
    if (rootUnit)
        rootUnit->DoMomentumEffects(1.0);
}

void TGameXml::updateRootPercentages()
{
    if (rootUnit)
        rootUnit->UpdatePercentages();
}

void TGameXml::updateRootSeats()
{
    if (rootUnit)
        rootUnit->UpdateSeats();
}

void TGameXml::runDailyPacAds() { runPacAds(true); }

// The player moving into a detached player's place is examined without advancing i. The owning
// pointers wait in leaving until the polls and the unit tree have forgotten them, and the players
// are destroyed when leaving goes out of scope.
void TGameXml::dropWithdrawnPlayers()
{
    if (!isFirstDayOfTurn())
        return;
    // Walked by index so that the player moving into a removed player's place is examined too.
    // The unit tree and the polls (thousands of tables each) forget the day's leavers together,
    // in one pass.
    std::vector<std::unique_ptr<TPlayer>> leaving;
    for (size_t i = 0; i < players.size();) {
        if (players[i]->withdrawn)
            leaving.push_back(detachPlayer(players[i].get()));
        else
            ++i;
    }
    forgetLeavingCandidates(leaving);
}

void TGameXml::postDaySummaryHeader()
{
    postMessage(nullptr, "Summary for : " + FormatDatePattern(dates.current, "ddd mmmm dd, yyyy"), false);
    postMessage(nullptr, "", false);
}

// Seats are projected only for type 0 players still in the race.
void TGameXml::projectHumanSeats()
{
    for (const auto& player : players)
        if (player->type == 0 && !player->withdrawn)
            projectSeats(player.get());
}

void TGameXml::runSkillDrift()
{
    driftIssueFamiliarity();
    driftDebatingSkill();
}

// These run every day in this fixed order; spy reports are posted here, while runSpies at D24 pays
// for spies and rolls for their capture on the last day only.
void TGameXml::runCampaignProjects()
{
    advanceThemes();
    advanceResearch();
    advanceCrusaderTraining();
    runAdProduction();
    resolveEndorsers();
    postSpyReports();
    buildTrackingPolling();
    clearWatchlistMarks();
    buildTargetedDistricts();
    buildGroundOperations();
}

// Command points are computed, then the committed points, and only then is any overdraft applied.
void TGameXml::runCommandPointSteps()
{
    computeCommandPoints();
    computeCommittedCommandPoints();
    applyCommandPointOverdraft();
}

// ---- Removing a player ----

void TGameXml::removePlayer(TPlayer* player)
{
    // This is the single-player form of the daily drop. An unknown player detaches nothing, and
    // forgetLeavingCandidates then runs with empty lists.
    std::vector<std::unique_ptr<TPlayer>> leaving;
    if (auto owned = detachPlayer(player))
        leaving.push_back(std::move(owned));
    forgetLeavingCandidates(leaving);
}

std::unique_ptr<TPlayer> TGameXml::detachPlayer(TPlayer* player)
{
    const auto found = std::find_if(players.begin(), players.end(),
                                    [player](const auto& entry) { return entry.get() == player; });
    if (found == players.end())
        return nullptr;
    // The position is taken before the erase because it is needed later to close the gap in
    // perPlayer.
    const int removedIndex = static_cast<int>(found - players.begin());
    TLeader* removedLeader = player->leader;

    // Nothing may keep pointing at the player once it is gone: scandals about it end, and the
    // endorsers, offers and polls that name it forget it.
    std::erase_if(scandals, [player](const auto& scandal) { return scandal->target == player; });

    std::unique_ptr<TPlayer> owned = std::move(*found);
    players.erase(found);
    // The remaining players are renumbered to their new positions before the graphics are rebuilt.
    for (size_t i = 0; i < players.size(); ++i)
        players[i]->index = static_cast<int>(i);
    buildPlayerGraphics();

    if (removedLeader && removedLeader->party)
        removedLeader->party->RemovePlayer(player);

    if (endorsers)
        for (TEndorser* endorser : endorsers->GetAll()) {
            if (endorser->endorsedPlayer == player) {
                // The party's next candidate takes the endorsement; with none left it is open again.
                TParty* party = removedLeader ? removedLeader->party : nullptr;
                // The heir is read after party->RemovePlayer has run. An endorsement passes only
                // to a leader who has an owner; otherwise the endorser opens and drops the
                // endorsed player.
                TLeader* heir = party && !party->leaders.empty() ? party->leaders.front() : nullptr;
                if (heir && heir->owner) {
                    endorser->SetStatus(TEndorser::kEndorsed, heir->owner);
                } else {
                    endorser->SetStatus(TEndorser::kOpen, nullptr);
                    endorser->endorsedPlayer = nullptr;
                }
            }
            // A status held on the removed player opens as well, whatever the endorsement was.
            if (endorser->statusPlayer == player)
                endorser->SetStatus(TEndorser::kOpen, nullptr);
            endorser->ForgetLeader(removedLeader);
        }

    // Today's box and the queued stories are cleaned first. The archive loop skips todaysNews,
    // which after closeTurnNews is itself an archived box, so no box is cleaned twice.
    for (TNewsBox* box : {todaysNews, ongoingStories.get()})
        if (box)
            box->ForgetParty(player);
    for (const auto& box : newsDays)
        if (box.get() != todaysNews)
            box->ForgetParty(player);

    // The per-player cells close the gap: later cells move down one.
    MARLintArray cells(std::max(0, perPlayer.getCount() - 1));
    // With 4 cells and removedIndex 1, the new cells are old 0, old 2 and old 3. An empty array
    // stays empty because the size is clamped to 0.
    for (int i = 0; i < cells.getCount(); ++i)
        cells.setValue(i, perPlayer.getValue(i < removedIndex ? i : i + 1));
    perPlayer = std::move(cells);

    for (const auto& other : players) {
        TLeader* offering = other->leader;
        if (!offering || !offering->relations)
            continue;
        TRelations* relations = offering->relations;
        // The offers are walked backwards because DeleteOffer removes entry i. Pips offered to the
        // removed leader go back to the offering leader by transfer.
        for (int i = relations->getOfferCount() - 1; i >= 0; --i) {
            TOffer* offer = relations->GetOffer(i);
            if (offer->to != removedLeader)
                continue;
            if (const int pips = offer->GetTotalOffered(); pips > 0)
                relations->AddTransfer(offering, pips);
            relations->DeleteOffer(i);
        }
    }

    for (const auto& other : players) {
        other->OnCandidateRemoved(player, false);
        other->ForgetCandidateInHistory(player);
    }

    // The current player moves to the last type 0 player still in the race, or to null when there
    // is none.
    if (currentPlayer == player) {
        currentPlayer = nullptr;
        for (auto it = players.rbegin(); it != players.rend(); ++it)
            if ((*it)->type == 0 && !(*it)->withdrawn) {
                currentPlayer = it->get();
                break;
            }
    }
    return owned;
}

void TGameXml::forgetLeavingCandidates(const std::vector<std::unique_ptr<TPlayer>>& leaving)
{
    // Taking several candidates out of a record at once leaves what taking them out one after
    // another does: each has entries of its own, and the counted values are recounted from the
    // first preferences alone. A player without a candidate has no entries, only a touch. Nothing
    // done while the players were detached reads these tables.
    std::vector<const TPlayer*> gone;
    // Players with a leader are removed from the polls as candidates in one batch; players without
    // one are removed from each poll one at a time. The unit tree is given all of them.
    std::vector<const TLeader*> candidates;
    std::vector<const TPlayer*> withoutCandidate;
    for (const auto& player : leaving) {
        gone.push_back(player.get());
        if (player->leader)
            candidates.push_back(player->leader);
        else
            withoutCandidate.push_back(player.get());
    }
    if (rootUnit)
        rootUnit->RemovePlayers(gone);
    for (const auto& poll : publicPolls) {
        if (!candidates.empty())
            poll->RemoveCandidates(candidates);
        for (const TPlayer* player : withoutCandidate)
            poll->RemovePlayer(player);
    }
    for (const auto& other : players) {
        if (!candidates.empty())
            other->RemoveCandidatesFromPolls(candidates);
        for (const TPlayer* player : withoutCandidate) {
            other->GetPrivatePoll()->RemovePlayer(player);
            other->GetPrimariesPoll()->RemovePlayer(player);
        }
    }
    // The players (and with them their candidates) go last, once nothing refers to them.
}

int TGameXml::turnsUntilUnitDate(const TParty* party) const
{
    const auto turnsUntil = [this](double date) {
        // Whole days count, and a target today or in the past gives 0 turns. The rounding up means
        // 10 days at 7 days a turn gives (10 + 6) / 7 = 2.
        const int days = WholeDay(date) - WholeDay(dates.current);
        if (days <= 0)
            return 0;
        // A partial turn still has to be played.
        return (days + daysPerTurn - 1) / daysPerTurn;
    };
    const TElectionEvent* event = party && rootUnit ? rootUnit->GetElectionEventForParty(party) : nullptr;
    if (event && event->type != 0)
        return turnsUntil(event->date);
    // General-election turns are one day each.
    const double target = event ? event->date : dates.election;
    // Only the days from general start, or from today if that is later, to the target count at one
    // turn each. With today at day 100, general start at 120, election at 150 and 7 days a turn,
    // this gives ceil(20/7) = 3 plus 30, so 33.
    const int generalDays = std::max(0, WholeDay(target) - std::max(WholeDay(dates.generalElectionStart), WholeDay(dates.current)));
    return turnsUntil(dates.generalElectionStart) + generalDays;
}

// ---- Queries ----

TDebate* TGameXml::getLeaderDebate(int i) const
{
    return i >= 0 && i < static_cast<int>(leaderDebates.size()) ? leaderDebates[static_cast<size_t>(i)].get() : nullptr;
}

TDebate* TGameXml::getViceLeaderDebate(int i) const
{
    return i >= 0 && i < static_cast<int>(viceLeaderDebates.size()) ? viceLeaderDebates[static_cast<size_t>(i)].get()
                                                                     : nullptr;
}

namespace {

TActivity* activityAt(const std::vector<std::unique_ptr<TActivity>>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

// The first activity whose name matches, ignoring case, wins; with no match the result is null.
TActivity* activityNamed(const std::vector<std::unique_ptr<TActivity>>& list, const std::string& name)
{
    for (const auto& activity : list)
        if (EqualsIgnoreCase(activity->name, name))
            return activity.get();
    return nullptr;
}

}  // namespace

TActivity* TGameXml::getLeaderActivity(int i) const { return activityAt(leaderActivities, i); }
TActivity* TGameXml::getViceLeaderActivity(int i) const { return activityAt(viceLeaderActivities, i); }
TActivity* TGameXml::findLeaderActivity(const std::string& name) const { return activityNamed(leaderActivities, name); }
TActivity* TGameXml::findViceLeaderActivity(const std::string& name) const
{
    return activityNamed(viceLeaderActivities, name);
}
