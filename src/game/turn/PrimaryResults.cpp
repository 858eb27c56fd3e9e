// Elections decided during the campaign: each primary and caucus on its day, the general election
// on election day. The winners are told to every player, a decided contest goes into its party's
// poll, and the day's winners make the news. The daily calendar step also counts down the last
// two weeks before every contest and the general election.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/NumberList.h"

namespace {

// Countdown messages go out only while 1 to 13 whole days remain, because a contest is announced
// only when its days left are above zero and below this value.
constexpr int kCountdownDays = 14;
// The winner counts as a landslide when it is also the reference poll's national front runner and
// holds at least this total percentage there. A landslide takes three days off the story.
constexpr double kLandslidePercent = 95.0;

// Type 1 is announced as a Primary and type 2 as Caucuses; the calendar skips elections of any
// other type.
bool IsContest(const TElectionEvent* election) { return election->type == 1 || election->type == 2; }

// Whole days from today to the election's day; negative once the day has passed.
int DaysLeft(const TElectionEvent* election, TDateTime today)
{
    // The fraction is truncated toward zero, so 13.7 days gives 13. Anything from just under one
    // day ahead to just under one day past gives 0, which the calendar treats as due.
    return static_cast<int>(std::trunc(election->date - today));
}

}  // namespace

// Overwrites the election unit's record in the party's latest poll with the decided result,
// candidate by candidate. It returns nullptr, changing nothing, when the election is unresolved,
// has no party (as the general election does), has no seats, or when the party has no poll or no
// record for the unit.
TParty* TGameXml::copyPrimaryResult(TElectionEvent* election)
{
    if (!election || !election->resolved || !election->party || !election->seats)
        return nullptr;
    TParty* party = election->party;
    TPollData* poll = party->GetLatestPoll();
    TSeats* record = poll ? poll->GetUnitRecord(election->unit) : nullptr;
    if (!record)
        return nullptr;
    // The record and its table are emptied first, so a candidate whose result is missing leaves no
    // values from an earlier poll behind.
    record->Reset();
    TPercentages& table = record->GetPercentages();
    table.Clear();
    const TSeats& result = *election->seats;
    const TPercentages& votes = result.GetPercentages();
    for (TLeader* candidate : party->leaders) {
        // The committed, leaning and undecided shares are each copied separately from the
        // election's table.
        for (int kind : {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided})
            table.SetPercentage(votes.GetPercentageByKind(candidate, kind), candidate, kind, true, true);
        const int seats = result.GetSeats(candidate);
        record->SetSeats(seats, candidate);
        record->remaining -= seats;
        record->assigned += seats;
    }
    return party;
}

// Rolls the party's latest poll up from the fundamental units through aggregateUnitResults and
// only then copies it into each candidate owner's primaries poll. The order matters: assigning
// first would hand the players totals that miss the new result. A null party or a party without a
// poll does nothing.
void TGameXml::spreadPartyPoll(TParty* party)
{
    TPollData* poll = party ? party->GetLatestPoll() : nullptr;
    if (!poll)
        return;
    aggregateUnitResults(poll, rootUnit.get());
    for (TLeader* candidate : party->leaders)
        if (candidate && candidate->owner && candidate->owner->GetPrimariesPoll())
            candidate->owner->GetPrimariesPoll()->Assign(*poll);
}

// For a single election this is the copy followed by the roll-up. resolveElections does the same
// steps, but rolls each party up only once.
void TGameXml::recordPrimaryResult(TElectionEvent* election)
{
    spreadPartyPoll(copyPrimaryResult(election));
}

void TGameXml::resolveElections(const std::vector<TElectionEvent*>& elections)
{
    TNumberList<int> tally;
    // The parties whose polls took a result; each is rolled up once, after the whole list, which
    // ends as recording after every contest would (nothing reads the polls in between).
    std::vector<TParty*> recorded;
    // The last non-null party in the list. It is passed to the news so each winner's units are
    // looked up under it; for the general election it stays nullptr, which finds the general
    // election event.
    const TParty* callParty = nullptr;
    for (TElectionEvent* election : elections) {
        if (!election)
            continue;
        if (election->party)
            callParty = election->party;
        // Resolve has to come first: copyPrimaryResult refuses unresolved elections and reads the
        // seats that Resolve produces.
        election->Resolve();
        if (TParty* party = copyPrimaryResult(election))
            if (std::find(recorded.begin(), recorded.end(), party) == recorded.end())
                recorded.push_back(party);

        // The winner is the candidate ranked first in the vote table. It need not be the candidate
        // with the most seats.
        TLeader* winner = election->seats ? election->seats->GetPercentages().GetCandidateAtRank(1) : nullptr;
        if (!winner)
            continue;
        const std::string unitName = election->unit ? election->unit->GetReadableName() : std::string();
        const std::string text = winner->lastName + " wins in " + unitName + "!";
        postMessage(nullptr, text, false);

        const int seats = election->seats->GetSeats(winner);
        // Seats add up per winner over all of the day's contests. A candidate who takes 10 seats
        // in one unit and 5 in another ends with a single entry of 15.
        const int entry = tally.IndexOfTag(winner);
        if (entry < 0)
            tally.Add(seats, winner);
        else
            tally.SetValue(entry, tally.GetValue(entry) + seats);
        // The unit is stored on the winner; postPrimaryWinsNews reads these wins back for its
        // headline and then clears them.
        winner->AddPrimaryWin(election->unit);

        // Builds a line such as "A wins in X! (A 12, B 3)". The winner appears first, and other
        // candidates with no seats are left out.
        std::string detail = text + " (" + winner->lastName + " " + std::to_string(seats);
        for (int rank = 1; rank <= election->seats->GetCandidateCount(); ++rank) {
            TLeader* other = election->seats->GetCandidateAtRank(rank);
            const int otherSeats = other ? election->seats->GetSeats(other) : 0;
            if (other && other != winner && otherSeats > 0)
                detail += ", " + other->lastName + " " + std::to_string(otherSeats);
        }
        detail += ")";
        // Only players of type 0 receive the seat breakdown; everyone else gets the shorter line
        // posted above.
        for (const auto& player : players)
            if (player->type == 0)
                player->AddMessage(detail);
    }
    for (TParty* party : recorded)
        spreadPartyPoll(party);

    // The sorted order decides which winner is at k == 0, the only story that escapes the two-day
    // cut for a later place.
    tally.Sort(1);
    postPrimaryWinsNews(tally, callParty);
    // The blank separator is posted only when at least one contest had a winner.
    if (tally.Count() > 0)
        postMessage(nullptr, "", false);
}

// Each winner gets one story naming all of its wins for the day. The story runs for the sum of
// those units' profile bonuses, shortened by the adjustments below, and never less than one day.
void TGameXml::postPrimaryWinsNews(const TNumberList<int>& tally, const TParty* party)
{
    for (int k = 0; k < tally.Count(); ++k) {
        TLeader* winner = static_cast<TLeader*>(tally.GetTag(k));
        if (!winner)
            continue;
        const int wins = winner->getWinsCount();
        std::string headline = winner->lastName + " takes ";
        int days = 0;
        for (int w = 0; w < wins; ++w) {
            const TPoliticalUnit* unit = winner->GetPrimaryWin(w);
            headline += unit ? unit->GetReadableName() : std::string();
            // Sets the separators: three wins read "X, Y and Z!" and a single win reads "X!".
            headline += w == wins - 1 ? "!" : w == wins - 2 ? " and " : ", ";
            // Each unit's event is looked up under the party passed in, not the winner's own
            // party.
            if (const TElectionEvent* election = unit ? unit->GetElectionEventForParty(party) : nullptr)
                days += election->profileBonus;
        }

        const TParty* ownParty = winner->party;
        TPollData* reference = nullptr;
        // With the primaries switch on, the reference is the winner's own party poll; otherwise it
        // is the latest public poll, if there is one.
        if (switches.primaries)
            reference = ownParty ? ownParty->GetLatestPoll() : nullptr;
        else if (!publicPolls.empty())
            reference = getLatestPublicPoll();
        const TSeats* national = reference ? reference->GetUnitRecord(nullptr) : nullptr;
        TLeader* frontRunner = national ? national->GetCandidateAtRank(1) : nullptr;

        const bool soleCandidate = ownParty && ownParty->leaders.size() == 1;
        // Since winner is never null here, frontRunner == winner implies a front runner exists,
        // and therefore a reference and a national record exist too, so reference is never
        // dereferenced while null.
        const bool landslide = frontRunner == winner &&
                               reference->GetPercent(frontRunner, nullptr, TPercentages::kTotal, -1) >= kLandslidePercent;
        // For example, profile bonuses summing to 5 for a sole candidate give 2. If that winner is
        // also not first in the tally, it drops to 0 and is then raised to 1.
        if (soleCandidate || landslide)
            days -= 3;
        else if (frontRunner && reference->GetTotalSeats(frontRunner, nullptr) >= national->GetMajority())
            days -= 2;
        if (k > 0)
            days -= 2;
        if (days < 1)
            days = 1;

        TPlayer* player = winner->owner;
        // The story is tied to a random issue from the winner's theme, or to no issue when the
        // winner has no player or no theme.
        TIssue* issue = player && player->GetTheme() ? player->GetTheme()->GetRandomSlotIssue() : nullptr;
        if (todaysNews)
            todaysNews->AddStory(player, issue, days, 1, headline, TNewsStory::kOrdinary);
        // The wins are cleared so the next day's headline lists only the new contests.
        winner->ClearPrimaryWins();
    }
}

// Works through each party's contests in turn and then the general election. Contests that are due
// are decided party by party, so each resolveElections call sees one party, and the general
// election is decided in a call of its own.
void TGameXml::checkElectionCalendar()
{
    TPoliticalUnit* root = rootUnit.get();
    if (!root)
        return;
    const TDateTime today = dates.current;
    std::vector<TElectionEvent*> due;

    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        // Set when a party announces at least one contest, so that its candidates each get a
        // single blank separator after the batch.
        bool announced = false;
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
            TPoliticalUnit* unit = root->GetFundamentalUnit(i);
            TElectionEvent* election = unit->GetElectionEventForParty(party);
            // Elections without seats, already decided, or of a non-contest type are neither
            // announced nor resolved.
            if (!election || !election->seats || election->seats->numberOfSeats <= 0 || election->resolved ||
                !IsContest(election))
                continue;
            const int daysLeft = DaysLeft(election, today);
            // A contest whose day has passed undecided is decided now rather than counted down
            // below zero for ever.
            if (daysLeft <= 0) {
                due.push_back(election);
            } else if (daysLeft < kCountdownDays) {
                const std::string text = party->name + " " + unit->GetReadableName() + " " +
                                         (election->type == 1 ? "Primary" : "Caucuses") + " will occur in " +
                                         std::to_string(daysLeft) + " days!";
                for (TLeader* candidate : party->leaders)
                    if (candidate && candidate->owner)
                        postMessage(candidate->owner, text, true);
                announced = true;
            }
        }
        if (announced)
            for (TLeader* candidate : party->leaders)
                if (candidate && candidate->owner)
                    postMessage(candidate->owner, "", true);
        // Clearing after each party keeps one party's contests out of the next party's call and
        // its callParty.
        if (!due.empty()) {
            resolveElections(due);
            due.clear();
        }
    }

    // The general election hangs on the root unit under a null party. copyPrimaryResult returns
    // nullptr for it, so it updates no party poll.
    TElectionEvent* general = root->GetElectionEventForParty(nullptr);
    if (general && !general->resolved) {
        const int daysLeft = DaysLeft(general, today);
        if (daysLeft <= 0)
            due.push_back(general);
        else if (daysLeft < kCountdownDays)
            postMessage(nullptr,
                        "General election is in " + std::to_string(daysLeft) + (daysLeft == 1 ? " day!" : " days!"),
                        false);
    }
    if (!due.empty())
        resolveElections(due);
}
