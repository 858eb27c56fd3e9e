// Election night: clock, release of the votes, roll-up, projected seats, the election call, the
// government at the end of the night and the verdicts.

#include "game/results/ElectionNight.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "game/results/FinalScore.h"
#include "util/Chance.h"
#include "util/Errors.h"
#include "util/Numbers.h"
#include "util/Paths.h"

namespace {

// Seconds in a day; FormatTime wraps any second count into one day with it.
constexpr int kSecondsPerDay = 24 * 3600;
// The colour of a closed region whose race is too close to call, kept only until all its seats are
// counted.
constexpr int kWhite = 0xFFFFFF;
// The colour of an unknown or off-year region, and of one whose polls are still open.
constexpr int kGrey = 0x808080;
// Names the button that closes the night by the word its picture shows.
constexpr const char* kNightOver = "Election night is now over. Click the Continue button to quit.";
// The vote kinds a leaf releases and the roll-ups copy; each kind's value indexes a three-slot
// pool, so these constants must lie in 0 to 2, as GetUnreleased checks.
constexpr int kKinds[] = {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided};

// Each character goes through unsigned char because std::toupper of a negative char value is
// undefined.
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// hhmm as seconds from midnight.
int closingSeconds(int hhmm) { return hhmm / 100 * 3600 + hhmm % 100 * 60; }

// The candidate must not be null; callers pass a player's leader.
std::string fullName(const TLeader* candidate) { return candidate->firstName + " " + candidate->lastName; }

// The appointing body's name may carry its own article ("the Warden of the Federation") or none
// ("Parliament"). After the sentences' own "The " the name's article is dropped; at the start of a
// sentence it is written with a capital.
bool startsWithArticle(const std::string& name)
{
    // A case-blind "the " followed by at least one more character: "the Warden" and "THE Warden"
    // match, while "Theatre" and the bare "The " do not.
    return name.size() > 4 && (name[0] == 't' || name[0] == 'T') && (name[1] == 'h' || name[1] == 'H') &&
           (name[2] == 'e' || name[2] == 'E') && name[3] == ' ';
}

// "the Warden of the Federation" becomes "The Warden of the Federation"; "Parliament" becomes "The
// Parliament".
std::string theBody(const std::string& appointedBy)
{
    return "The " + (startsWithArticle(appointedBy) ? appointedBy.substr(4) : appointedBy);
}

// "the Warden" becomes "The Warden"; a name without an article, such as "Parliament", is returned
// unchanged.
std::string bodyAtStart(const std::string& appointedBy)
{
    return startsWithArticle(appointedBy) ? "The " + appointedBy.substr(4) : appointedBy;
}

// "<name> party", unless the party's name already ends with that word ("Alpha Party").
std::string partyWords(const std::string& name)
{
    static const std::string kWord = "party";
    if (name.size() >= kWord.size()) {
        const size_t start = name.size() - kWord.size();
        // The word counts only when it stands alone: the whole name is "party", or a space comes
        // before it. So "Thirdparty" becomes "Thirdparty party".
        bool ends = start == 0 || name[start - 1] == ' ';
        for (size_t i = 0; ends && i < kWord.size(); ++i)
            ends = std::tolower(static_cast<unsigned char>(name[start + i])) == kWord[i];
        if (ends)
            return name;
    }
    // "Alpha" becomes "Alpha party"; an empty name gives " party".
    return name + " party";
}

}  // namespace

// The night's state for one unit: the nation, a region or a leaf seat. The constructor builds one
// entry per unit, and the clock, release and roll-up steps update it in place.
struct ElectionNight::UnitNight {
    TPoliticalUnit* unit = nullptr;
    // Releases votes; a region without units of its own is both.
    bool leaf = false;
    bool region = false;
    // A region's leaves (a leaf region has none: it is its own).
    std::vector<UnitNight*> leaves;
    // The unit's result as shown so far, starting from zero votes; it stays null when the unit has
    // no election event with seats, and every step skips such a unit.
    std::unique_ptr<TSeats> shown;
    // Per candidate (player order), the votes of kinds 0, 1, 2 not yet shown.
    std::vector<std::array<double, 3>> pool;
    // Per candidate: its party runs here.
    std::vector<char> running;
    // Per candidate: projected seats.
    std::vector<int> records;
    // The final vote count that GetUnitStatus measures "% REPORTING" against; it is zero for the
    // nation, whose line shows no share.
    double voteTotal = 0.0;
    // Release steps still to come; a leaf's last step releases everything that is left.
    int stepsLeft = kReleaseSteps;
    // The closing time as written (hhmm); computeClockStep compares these values to find the last
    // leaf to close.
    int closeValue = 0;
    // The same closing time in seconds from midnight, compared against the clock.
    int closing = 0;
    // True for a leaf whose event is off-year, and for a region only when all of its leaves are.
    bool offYear = false;
};

ElectionNight::ElectionNight(TGameXml& owner) : game(owner)
{
    // Candidates are indexed in player order. Every per-candidate vector below (pool, running,
    // records, panel figures) uses this index.
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        TLeader* candidate = game.getPlayer(i)->leader.get();
        candidateIndices.emplace(candidate, static_cast<int>(candidates.size()));
        candidates.push_back(candidate);
    }
    const size_t candidateCount = candidates.size();
    TPoliticalUnit* root = game.getRootUnit();

    // Registers a unit once. It copies the unit's final general-election result and clears it, so
    // the night can grow the figures back to the final ones.
    const auto addUnit = [&](TPoliticalUnit* unit) {
        auto entry = std::make_unique<UnitNight>();
        entry->unit = unit;
        entry->records.assign(candidateCount, 0);
        // A unit without a description closes at 0, which is midnight.
        entry->closeValue = unit->GetDescription() ? unit->GetDescription()->pollCloseTime : 0;
        entry->closing = closingSeconds(entry->closeValue);
        TElectionEvent* election = unit->GetElectionEventForParty(nullptr);
        if (election && election->seats) {
            // A copy of the final result with its votes cleared and its seats reset: what the night
            // shows grows from nothing to the final figures.
            entry->shown = std::make_unique<TSeats>(election);
            entry->shown->Assign(*election->seats);
            // The grand total must be read before the Clear below wipes it.
            entry->voteTotal = election->seats->GetPercentages().GetGrandTotal();
            entry->shown->GetPercentages().Clear();
            entry->shown->Reset();
            entry->offYear = election->offYear;
        }
        UnitNight* raw = entry.get();
        unitIndex.emplace(unit, raw);
        units.push_back(std::move(entry));
        return raw;
    };

    nation = addUnit(root);
    // The nation keeps no vote total: its status line shows no reporting share.
    nation->voteTotal = 0.0;
    // The root's direct children are the regions.
    for (int i = 0; i < root->getChildCount(); ++i) {
        TPoliticalUnit* child = root->GetChild(i);
        UnitNight* entry = addUnit(child);
        entry->region = true;
        regions.push_back(child);
        regionEntries.push_back(entry);
    }
    // A region that is itself fundamental is already registered and is only marked as a leaf as
    // well. A fundamental unit deeper down gets its own entry here.
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* leaf = root->GetFundamentalUnit(i);
        UnitNight* entry = find(leaf);
        if (!entry)
            entry = addUnit(leaf);
        entry->leaf = true;
        leaves.push_back(leaf);
        leafEntries.push_back(entry);
        // The pool starts at zero and nobody is running. A leaf without a result therefore
        // releases nothing, and releaseVotes skips it.
        entry->pool.assign(candidateCount, {0.0, 0.0, 0.0});
        entry->running.assign(candidateCount, 0);
        TElectionEvent* election = leaf->GetElectionEventForParty(nullptr);
        if (election && election->seats) {
            TPercentages finalVotes(election->seats->GetPercentages());
            // The pool is filled from first preferences, whatever count the final result was kept
            // in.
            finalVotes.SetCountMode(TPercentages::kFirstPreferences);
            for (size_t c = 0; c < candidateCount; ++c) {
                const TLeader* candidate = candidates[c];
                for (int k : kKinds)
                    entry->pool[c][static_cast<size_t>(k)] = finalVotes.GetPercentageByKind(candidate, k);
                // A candidate runs only if the ballot lists their party as running. Candidates
                // with no party, or seats with no ballot, release no votes.
                const TPartyOnBallot* onBallot = election->ballot && candidate && candidate->party
                                                     ? election->ballot->GetPartyOnBallot(candidate->party->id)
                                                     : nullptr;
                entry->running[c] = onBallot && onBallot->running;
            }
        }
    }
    // Only regions that are not leaves gather leaves; a leaf region is its own leaf.
    for (UnitNight* region : regionEntries) {
        if (region->leaf)
            continue;
        for (int i = 0; i < region->unit->GetFundamentalUnitCount(); ++i)
            if (UnitNight* leaf = find(region->unit->GetFundamentalUnit(i)))
                region->leaves.push_back(leaf);
        // A region with no leaves is not off-year, because all_of over an empty list would be
        // true.
        region->offYear = !region->leaves.empty() &&
                          std::all_of(region->leaves.begin(), region->leaves.end(),
                                      [](const UnitNight* leaf) { return leaf->offYear; });
        // The region's share reporting is of every vote its seats release, whatever method
        // decides each seat: its own result of one method holds only that method's votes.
        region->voteTotal = 0.0;
        for (const UnitNight* leaf : region->leaves)
            region->voteTotal += leaf->voteTotal;
    }
    // The regions and the nation count every seat below them from the start, whatever method
    // decides it: a unit over seats of both methods keeps one general-election result per method.
    rollUpShownResults();
    // Reset reads the majority from the nation's shown result, so it runs after the roll-up has
    // summed the seat counts into that result.
    Reset();
}

ElectionNight::~ElectionNight() = default;

// Null for a unit never registered. The public queries turn that into 0, false or null.
ElectionNight::UnitNight* ElectionNight::find(const TPoliticalUnit* unit) const
{
    const auto found = unitIndex.find(unit);
    return found == unitIndex.end() ? nullptr : found->second;
}

// -1 for a leader who is not among the players.
int ElectionNight::candidateIndex(const TLeader* candidate) const
{
    const auto found = candidateIndices.find(candidate);
    return found == candidateIndices.end() ? -1 : found->second;
}

// Clears the call and the clock only. The pools, step counts and tick count keep their values. The
// clock starts at the nation's own closing time.
void ElectionNight::Reset()
{
    // With no national result the majority falls back to a single seat.
    majorityNeeded = nation->shown ? nation->shown->GetMajority() : 1;
    callAnnounced = false;
    calledPlayer = nullptr;
    nightOver = false;
    seatsDecided = false;
    callMessage.clear();
    callRetracted = false;
    startTime = nation->closing;
    clock = lastUpdated = startTime;
}

TPoliticalUnit* ElectionNight::GetNation() const { return nation->unit; }

TPoliticalUnit* ElectionNight::GetLatestUnit() const { return latest ? latest->unit : nullptr; }

int ElectionNight::GetClosing(const TPoliticalUnit* unit) const
{
    const UnitNight* entry = find(unit);
    return entry ? entry->closing : 0;
}

std::string ElectionNight::FormatTime(int seconds, bool withSeconds)
{
    // The double modulo also wraps negative values: -60 becomes 86340, which is "11:59 PM".
    seconds = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    const int secs = seconds % 60;
    // Hour 0 shows as 12 and hour 13 as 1, so 48600 seconds gives "1:30 PM".
    const int hour12 = hours % 12 == 0 ? 12 : hours % 12;
    const auto two = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
    std::string text = std::to_string(hour12) + ":" + two(minutes);
    if (withSeconds)
        text += ":" + two(secs);
    return text + (hours < 12 ? " AM" : " PM");
}

bool ElectionNight::IsLeaf(const TPoliticalUnit* unit) const
{
    const UnitNight* entry = find(unit);
    return entry && entry->leaf;
}

int ElectionNight::GetStepsLeft(const TPoliticalUnit* leaf) const
{
    const UnitNight* entry = find(leaf);
    return entry && entry->leaf ? entry->stepsLeft : 0;
}

TSeats* ElectionNight::GetShownResult(const TPoliticalUnit* unit) const
{
    const UnitNight* entry = find(unit);
    return entry ? entry->shown.get() : nullptr;
}

double ElectionNight::GetUnreleased(const TPoliticalUnit* leaf, const TLeader* candidate, int kind) const
{
    const UnitNight* entry = find(leaf);
    const int c = candidateIndex(candidate);
    // Kinds outside 0 to 2 would index past the three-slot pool, so they read as zero.
    if (!entry || !entry->leaf || c < 0 || kind < 0 || kind > 2)
        return 0.0;
    return entry->pool[static_cast<size_t>(c)][static_cast<size_t>(kind)];
}

double ElectionNight::GetUnitVoteTotal(const TPoliticalUnit* unit) const
{
    const UnitNight* entry = find(unit);
    return entry ? entry->voteTotal : 0.0;
}

double ElectionNight::GetShownVotes(const TPoliticalUnit* unit, const TLeader* candidate) const
{
    const TSeats* shown = GetShownResult(unit);
    if (!shown)
        return 0.0;
    const TPercentages& votes = shown->GetPercentages();
    // The total and undecided kinds are added, the same sum the panels use.
    return votes.GetPercentageByKind(candidate, TPercentages::kTotal) +
           votes.GetPercentageByKind(candidate, TPercentages::kUndecided);
}

int ElectionNight::GetSeatRecord(const TPoliticalUnit* unit, const TLeader* candidate) const
{
    const UnitNight* entry = find(unit);
    const int c = candidateIndex(candidate);
    return entry && c >= 0 ? entry->records[static_cast<size_t>(c)] : 0;
}

TLeader* ElectionNight::rankedFirst(const UnitNight& entry) const
{
    // The candidate ranked first in the shown votes. RefreshPanels switches the count mode these
    // votes are read in.
    return entry.shown ? entry.shown->GetPercentages().GetCandidateAtRank(1) : nullptr;
}

// latest is set only by the first Tick. Before that the night is never complete.
bool ElectionNight::IsComplete() const { return latest && latest->stepsLeft <= 0; }

// -- the clock --

void ElectionNight::computeClockStep(int intervalMs)
{
    // Sets the clock's advance per tick from the gap between the current clock and the closing
    // time of the last leaf to close. Tick calls it once, on its first tick, so later intervals do
    // not change the step.
    const int s0 = clock;
    latest = nullptr;
    // Ties keep the first leaf, since only a strictly later closing replaces it.
    for (UnitNight* leaf : leafEntries)
        if (!latest || leaf->closeValue > latest->closeValue)
            latest = leaf;
    if (!latest) {
        clockStep = 0;
        return;
    }
    const int s1 = latest->closing;
    // Ticks in five minutes of real time: a 500 ms interval gives 600 ticks. With the nation
    // closing at 1900 (68400 s) and the last seat at 2300 (82800 s), the clock moves 14400 / 600 =
    // 24 seconds per tick. An interval of zero or less gives one tick that covers the whole gap.
    const double ticks = intervalMs > 0 ? std::trunc(300.0 / (intervalMs * 0.001)) : 1.0;
    // A spread shorter than the ticks still moves the clock, or later seats would never close;
    // seats all closing before the nation report from the first tick.
    if (s1 > s0)
        clockStep = std::max(1, static_cast<int>((s1 - s0) / std::max(1.0, ticks)));
    else
        clockStep = 0;
}

// -- release and roll-up --

void ElectionNight::releaseVotes()
{
    // Every closed leaf with steps left and a shown result gives up one step per tick. Then the
    // seats and vote totals are rolled up to the regions and the nation.
    for (UnitNight* leaf : leafEntries) {
        if (clock < leaf->closing || leaf->stepsLeft <= 0 || !leaf->shown)
            continue;
        // The count drops before the release, so the division below is by the steps still to come
        // after this one, and the zero case avoids dividing by zero.
        leaf->stepsLeft -= 1;
        TPercentages& shown = leaf->shown->GetPercentages();
        for (size_t c = 0; c < candidates.size(); ++c) {
            if (!leaf->running[c])
                continue;
            std::array<double, 3>& pool = leaf->pool[c];
            // One random fraction in tenths per candidate per step, shared by all three kinds; the
            // last step releases the whole remainder.
            const double fraction = leaf->stepsLeft == 0 ? 1.0 : (RandomInt(10) % 10) * 0.1;
            for (int k : kKinds) {
                double& left = pool[static_cast<size_t>(k)];
                // With 1000 votes left, 4 steps still to come and a fraction of 0.6, this releases
                // trunc(1000 × 0.6 / 4) = 150.
                const double amount = leaf->stepsLeft == 0 ? left : std::trunc(left * fraction / leaf->stepsLeft);
                // Nothing released leaves no entry: a candidate is ranked only once it shows votes.
                if (amount == 0.0)
                    continue;
                left -= amount;
                shown.AddFirstPreference(amount, candidates[c], k);
            }
        }
        // Recount runs once after all the additions. Seats are computed only when the leaf's last
        // step has released everything, so a seat's result is settled once, on the final figures.
        shown.Recount();
        if (leaf->stepsLeft == 0)
            leaf->shown->Compute(false, -1);
    }
    // Seats are settled in the leaves before the results are summed, because the sum copies each
    // leaf's seats upward.
    rollUpShownSeats();
    rollUpShownResults();
}

// In each fully counted leaf, all of the seat's seats go to the candidate ranked first, and every
// other holder is set to zero.
void ElectionNight::rollUpShownSeats()
{
    for (UnitNight* leaf : leafEntries) {
        if (leaf->stepsLeft > 0 || !leaf->shown)
            continue;
        TLeader* leader = rankedFirst(*leaf);
        if (!leader)
            continue;
        // Only the current leader holds the seat: after a switch of the count the former leader's
        // entry would otherwise count twice.
        TSeats& seats = *leaf->shown;
        for (int i = 0; i < seats.GetCandidateCount(); ++i)
            if (TLeader* holder = seats.GetCandidateAt(i); holder && holder != leader)
                seats.SetSeats(0, holder);
        seats.SetSeats(seats.numberOfSeats, leader);
    }
}

// Rebuilds each non-leaf region's shown result from its leaves, and the nation's from all leaves.
// It never sums regions, so a leaf region is counted only once in the nation.
void ElectionNight::rollUpShownResults()
{
    const auto sum = [](TSeats& into, const std::vector<UnitNight*>& parts) {
        // Each sum starts from an empty result with zero seat counts, so repeated roll-ups never
        // add the same figures twice.
        into.Reset();
        into.numberOfSeats = into.assigned = into.remaining = 0;
        TPercentages& votes = into.GetPercentages();
        votes.Clear();
        for (const UnitNight* part : parts) {
            if (!part->shown)
                continue;
            const TSeats& from = *part->shown;
            const TPercentages& fromVotes = from.GetPercentages();
            // Only candidates listed under the total kind are copied. A candidate who has released
            // nothing carries no entry.
            for (int i = 0; i < fromVotes.GetCount(TPercentages::kTotal); ++i) {
                TLeader* candidate = fromVotes.GetCandidateAt(i, TPercentages::kTotal);
                for (int k : kKinds)
                    votes.AddFirstPreference(fromVotes.GetPercentageByKind(candidate, k), candidate, k);
            }
            into.numberOfSeats += from.numberOfSeats;
            into.assigned += from.assigned;
            into.remaining += from.remaining;
            for (int i = 0; i < from.GetCandidateCount(); ++i) {
                TLeader* candidate = from.GetCandidateAt(i);
                // Seats add onto what earlier parts gave the same candidate: two leaves of 1 seat
                // each give 2.
                into.SetSeats(into.GetSeats(candidate) + from.GetSeatsAt(i), candidate);
                into.SetSeatsTied(into.GetSeatsTied(candidate) + from.GetSeatsTied(candidate), candidate);
            }
        }
        votes.Recount();
    };
    for (UnitNight* region : regionEntries)
        if (!region->leaf && region->shown)
            sum(*region->shown, region->leaves);
    if (nation->shown)
        sum(*nation->shown, leafEntries);
}

// Seat records are rebuilt from zero on every call: first the leaves, then the regions from their
// leaves, then the nation from the regions. Before the night ends, a leaf's leader is credited
// with all its seats once its polls close; afterwards the seats the election decided count.
void ElectionNight::updateSeatRecords()
{
    for (auto& entry : units)
        std::fill(entry->records.begin(), entry->records.end(), 0);
    for (UnitNight* leaf : leafEntries) {
        if (seatsDecided) {
            // What the election decided in the seat, by the seat's own method.
            const TSeats* decided = GetGeneralElectionSeats(leaf->unit);
            for (size_t c = 0; decided && c < candidates.size(); ++c)
                leaf->records[c] = decided->GetSeats(candidates[c]);
            continue;
        }
        // A leaf with nothing ranked credits nobody.
        const int c = candidateIndex(rankedFirst(*leaf));
        if (c < 0)
            continue;
        // A result is ranked only when it exists, so shown is not null here.
        leaf->records[static_cast<size_t>(c)] = clock >= leaf->closing ? leaf->shown->numberOfSeats : 0;
    }
    for (UnitNight* region : regionEntries) {
        if (region->leaf)
            continue;
        // Leaf regions skip this loop, but they already hold their own records from above.
        for (const UnitNight* leaf : region->leaves)
            for (size_t c = 0; c < candidates.size(); ++c)
                region->records[c] += leaf->records[c];
    }
    // The nation adds every region's records. Leaf regions count here through their own records.
    for (const UnitNight* region : regionEntries)
        for (size_t c = 0; c < candidates.size(); ++c)
            nation->records[c] += region->records[c];
}

// Switches every leaf between two-party-preferred and first-preference counting and recomputes it.
// Callers then roll up and refresh the records so regions and nation follow.
void ElectionNight::setPreferenceMode(bool on)
{
    for (UnitNight* leaf : leafEntries) {
        if (!leaf->shown)
            continue;
        leaf->shown->GetPercentages().SetCountMode(on ? TPercentages::kTwoPartyPreferred
                                                      : TPercentages::kFirstPreferences);
        leaf->shown->Compute(false, -1);
    }
}

// -- one step --

std::vector<ElectionNight::Notice> ElectionNight::Tick(int intervalMs)
{
    // After the night ends, further ticks do nothing.
    std::vector<Notice> notices;
    if (nightOver)
        return notices;
    tickCount += 1;
    if (tickCount == 1)
        computeClockStep(intervalMs);
    // The clock moves first, so releaseVotes sees the closings this tick reaches.
    clock += clockStep;
    releaseVotes();
    lastUpdated = clock;
    // The last seat has reported: the seats the election decided take the projections' place.
    if (IsComplete()) {
        endNight(notices);
        return notices;
    }
    // Projected records and panels are refreshed only while the night runs; endNight does its own
    // refresh.
    updateSeatRecords();
    std::vector<Notice> panel = RefreshPanels();
    notices.insert(notices.end(), panel.begin(), panel.end());
    return notices;
}

// Builds the seat lists and checks the call in the preferential count when the scenario uses
// preferences. It reads the panel votes in first preferences, then leaves the leaves in whichever
// count the view asks for.
std::vector<ElectionNight::Notice> ElectionNight::RefreshPanels()
{
    std::vector<Notice> notices;
    // The seats and the call always come from the preferential count of a scenario that uses
    // preferences; the votes of the panels from first preferences; the rest follows the view.
    const bool preferences = game.preferences;
    if (preferences && !preferenceView) {
        setPreferenceMode(true);
        rollUpShownResults();
        updateSeatRecords();
    }
    buildPartySeatList();
    buildBlocSeatList();
    checkElectionCall(notices);
    if (preferences) {
        setPreferenceMode(false);
        rollUpShownResults();
        updateSeatRecords();
    }
    // Panel votes are the nation's total plus undecided votes. Shares are the matching
    // percentages, rounded to one decimal.
    panelVotes.assign(candidates.size(), 0.0);
    panelShares.assign(candidates.size(), 0.0);
    if (nation->shown) {
        const TPercentages& votes = nation->shown->GetPercentages();
        for (size_t c = 0; c < candidates.size(); ++c) {
            panelVotes[c] = votes.GetPercentageByKind(candidates[c], TPercentages::kTotal) +
                            votes.GetPercentageByKind(candidates[c], TPercentages::kUndecided);
            panelShares[c] = RoundToDecimals(votes.GetPercentage(candidates[c], TPercentages::kTotal, -1) +
                                                 votes.GetPercentage(candidates[c], TPercentages::kUndecided, -1),
                                             1);
        }
    }
    // Puts the preferential count back for a view showing it, so the screen's later queries read
    // the count the view names.
    if (preferences && preferenceView) {
        setPreferenceMode(true);
        rollUpShownResults();
        updateSeatRecords();
    }
    return notices;
}

double ElectionNight::GetPanelVotes(const TLeader* candidate) const
{
    const int c = candidateIndex(candidate);
    return c >= 0 && static_cast<size_t>(c) < panelVotes.size() ? panelVotes[static_cast<size_t>(c)] : 0.0;
}

double ElectionNight::GetPanelShare(const TLeader* candidate) const
{
    const int c = candidateIndex(candidate);
    return c >= 0 && static_cast<size_t>(c) < panelShares.size() ? panelShares[static_cast<size_t>(c)] : 0.0;
}

std::vector<ElectionNight::Notice> ElectionNight::SetPreferenceView(bool on)
{
    // Taken before the refresh, which may clear majorityCalled.
    const bool wasCalled = majorityCalled && callAnnounced;
    preferenceView = on;
    setPreferenceMode(on);
    rollUpShownResults();
    updateSeatRecords();
    std::vector<Notice> notices = RefreshPanels();
    // The call is taken back at most once. A later majority in the same refresh has already
    // cleared the condition, because majorityCalled stays true.
    if (wasCalled && !majorityCalled && !callRetracted) {
        callRetracted = true;
        governmentPlayer = nullptr;
        notices.push_back({"We are taking back our call ...", false});
        notices.push_back({"The election is currently too close to call ...", false});
    }
    return notices;
}

// -- blocs and the call --

void ElectionNight::buildPartySeatList()
{
    // One entry per party leader, valued at the nation's seat record. checkElectionCall and
    // endNight take entry 0 of the sorted bloc list as the leader.
    partySeats.Clear();
    TParties* parties = game.getParties();
    for (int i = 0; parties && i < parties->GetCount(); ++i) {
        TLeader* first = parties->GetParty(i)->GetLeader();
        if (first)
            partySeats.Add(GetSeatRecord(nation->unit, first), first);
    }
    partySeats.Sort(1);
}

void ElectionNight::buildBlocSeatList()
{
    // Starts from the party list. Each entry then absorbs the seats of coalition partners listed
    // after it, and those partners drop to zero.
    blocSeats.Clear();
    for (int i = 0; i < partySeats.Count(); ++i)
        blocSeats.Add(partySeats.GetValue(i), partySeats.GetTag(i));
    const int count = blocSeats.Count();
    for (int i = 0; i < count; ++i) {
        const TLeader* candidate = static_cast<TLeader*>(blocSeats.GetTag(i));
        if (!candidate || !candidate->relations)
            continue;
        std::vector<TPlayer*> partners;
        candidate->relations->GetCoalitionPartners(partners);
        // Only partners below the entry are folded in, so a bloc is counted once, under its
        // highest member.
        for (const TPlayer* partner : partners)
            for (int j = i + 1; j < count; ++j) {
                const TLeader* other = static_cast<TLeader*>(blocSeats.GetTag(j));
                if (other && other->owner == partner) {
                    blocSeats.SetValue(i, blocSeats.GetValue(i) + blocSeats.GetValue(j));
                    blocSeats.SetValue(j, 0);
                }
            }
    }
    // A partner folded into a bloc above it shows its own seats again.
    for (int i = 0; i < count; ++i) {
        const int own = partySeats.GetValue(partySeats.IndexOfTag(blocSeats.GetTag(i)));
        if (own > blocSeats.GetValue(i))
            blocSeats.SetValue(i, own);
    }
    blocSeats.Sort(1);
}

// A player of type 0 counts as human; notices and verdicts use this.
bool ElectionNight::isHuman(const TPlayer* player) const { return player && player->type == 0; }

void ElectionNight::checkElectionCall(std::vector<Notice>& notices)
{
    // Once the night is over its outcome stands: a view switched afterwards shows another count
    // but decides nothing.
    if (nightOver)
        return;
    // The leading bloc is called once its seats reach the majority. Below the majority, the call
    // is cleared unless decideGovernment has already found a government.
    TLeader* top = blocSeats.Count() > 0 ? static_cast<TLeader*>(blocSeats.GetTag(0)) : nullptr;
    const int topSeats = blocSeats.Count() > 0 ? blocSeats.GetValue(0) : 0;
    if (top && topSeats >= majorityNeeded) {
        governmentPlayer = top->owner;
        majorityCalled = true;
        // The announcement is made once, even though the majority is rechecked every refresh.
        if (!callAnnounced)
            announceCall(*top, notices);
    } else if (!governmentFound) {
        majorityCalled = false;
        governmentPlayer = nullptr;
    }
}

void ElectionNight::announceCall(const TLeader& top, std::vector<Notice>& notices)
{
    // Records who was called so endNight can compare the call with the decided seats.
    callAnnounced = true;
    calledPlayer = top.owner;
    std::string text = top.party ? top.party->nameNoun : std::string();
    // A leader in a coalition is named by its partners' text instead of the party noun.
    if (top.relations && top.relations->HasCoalition())
        text = top.relations->GetCoalitionPartnersText();
    notices.push_back({"We are going to call the election ...", false});
    callMessage = upper(text) + " HAVE TAKEN A MAJORITY OF SEATS IN " + upper(game.politicalNames.institution) + "!";
    // The second field is set for a human leader's call.
    notices.push_back({callMessage, isHuman(top.owner)});
}

// -- the end of the night --

TPlayer* ElectionNight::FindGovernmentLeader() const
{
    // Goes through candidates in seat order. Each one adds its own seats to those of every other
    // candidate it is willing to work with, or to everyone when it has no relations. The first to
    // reach the majority wins. Example: majority 51, A 45, B 30, C 25, A willing only with C: 45 +
    // 25 = 70, so A's player.
    TNumberList<int> list;
    for (TLeader* candidate : candidates)
        list.Add(GetSeatRecord(nation->unit, candidate), candidate);
    list.Sort(1);
    for (int i = 0; i < list.Count(); ++i) {
        const TLeader* candidate = static_cast<TLeader*>(list.GetTag(i));
        int sum = list.GetValue(i);
        for (int j = 0; j < list.Count(); ++j) {
            const TLeader* other = static_cast<TLeader*>(list.GetTag(j));
            if (j != i && (!candidate->relations || candidate->relations->GetWillingness(other->owner)))
                sum += list.GetValue(j);
        }
        if (sum >= majorityNeeded)
            return candidate->owner;
    }
    return nullptr;
}

void ElectionNight::endNight(std::vector<Notice>& notices)
{
    // Seats are now read from the election's own results, not the projections.
    lastUpdated = clock;
    seatsDecided = true;
    updateSeatRecords();
    buildPartySeatList();
    buildBlocSeatList();
    const TLeader* top = blocSeats.Count() > 0 ? static_cast<TLeader*>(blocSeats.GetTag(0)) : nullptr;
    // Only a bloc holding the majority by the decided seats wins outright.
    TPlayer* winner = top && blocSeats.GetValue(0) >= majorityNeeded ? top->owner : nullptr;
    // A call still standing that the decided seats do not bear out is taken back; a majority they
    // give is called unless it stands called already, so a government is never installed unannounced.
    const bool callStands = callAnnounced && !callRetracted;
    if (callStands && calledPlayer != winner) {
        callRetracted = true;
        notices.push_back({"We are taking back our call ...", false});
        if (!winner)
            notices.push_back({"The election is currently too close to call ...", false});
    }
    // A winner is announced unless the standing call already names them, including after a call
    // was taken back from someone else.
    if (winner && !(callStands && calledPlayer == winner))
        announceCall(*top, notices);
    majorityCalled = winner != nullptr;
    governmentPlayer = winner;
    // Acts only when no majority was called.
    decideGovernment(notices);
    // The outcome stands from here: the panels are refreshed on the decided seats without a call.
    nightOver = true;
    RefreshPanels();
    notices.push_back({kNightOver, false});
}

void ElectionNight::decideGovernment(std::vector<Notice>& notices)
{
    // Runs only when no majority was called. It tries a dominant party first, then a willing
    // majority, and otherwise calls another election.
    if (majorityCalled)
        return;
    const TGameXml::PoliticalNamesStruct& names = game.politicalNames;
    const TPoliticalUnitDescription* nationDescription = nation->unit->GetDescription();
    const std::string nationName = nationDescription ? nationDescription->name : nation->unit->name;
    notices.push_back({"No one has an absolute majority of seats!", false});
    notices.push_back(
        {theBody(names.appointedBy) + " must select the next " + names.position + " of " + names.institution + " ...",
         false});
    governmentPlayer = nullptr;

    // Dominance: the party holding the existing majority, when it is among the leading three.
    TNumberList<int> list;
    for (TLeader* candidate : candidates)
        list.Add(GetSeatRecord(nation->unit, candidate), candidate);
    list.Sort(1);
    // The threshold is the third-placed seat count, and at least 1. With 40, 35, 20 and 5 seats,
    // only the first three can dominate; with two candidates it is 1.
    int threshold = list.Count() > 2 ? list.GetValue(2) : 0;
    if (threshold < 1)
        threshold = 1;
    const std::string dominant = nationDescription ? nationDescription->partyWithExistingMajority : std::string();
    // The scan stops at the first candidate below the threshold, since the list is in seat order.
    for (int i = 0; i < list.Count() && list.GetValue(i) >= threshold; ++i) {
        TLeader* candidate = static_cast<TLeader*>(list.GetTag(i));
        if (!candidate->party || candidate->party->id != dominant)
            continue;
        notices.push_back({bodyAtStart(names.appointedBy) + " is dominated by the " +
                               partyWords(candidate->party->name) + ", and so " + names.appointedBy + " selects " +
                               fullName(candidate) + " as the next " + upper(names.position) + " OF " +
                               upper(nationName) + "!!!",
                           isHuman(candidate->owner)});
        governmentPlayer = candidate->owner;
        governmentFound = true;
        break;
    }

    // With no dominant party, FindGovernmentLeader looks for a candidate whose willing partners
    // bring it to the majority.
    if (!governmentPlayer) {
        TPlayer* leader = FindGovernmentLeader();
        if (leader) {
            const TLeader* candidate = leader->leader.get();
            notices.push_back({"The " + partyWords(candidate->party ? candidate->party->name : std::string()) +
                                   " prevails! " + theBody(names.appointedBy) + " selects " + fullName(candidate) +
                                   " as the next " + upper(names.position) + " OF " + upper(nationName) + "!",
                               isHuman(leader)});
            governmentPlayer = leader;
            governmentFound = true;
        } else {
            notices.push_back({theBody(names.appointedBy) +
                                   " is unable to find a leader for a workable government! Therefore, another "
                                   "election is called!",
                               false});
            governmentPlayer = nullptr;
            governmentFound = false;
        }
    }
}

// -- the screen's questions --

int ElectionNight::GetUnitStatus(const TPoliticalUnit* unit, int previous, std::string* text) const
{
    // Returns the status code and, when asked, the text for one unit's line. An unknown unit, or a
    // unit whose polls have closed before the first tick has moved the clock, keeps the previous
    // code.
    const UnitNight* entry = find(unit);
    if (!entry)
        return previous;
    TLeader* leader = rankedFirst(*entry);
    int code;
    std::string suffix;
    // The nation's line tells what the night has decided rather than who leads the votes: once a
    // call has been taken back and no majority stands, the race is too close to call; once the
    // night is over, the party of the government has won, or without one it stays too close.
    const bool decided = entry == nation && (nightOver || (callRetracted && !majorityCalled));
    if (decided) {
        leader = nightOver && governmentPlayer ? governmentPlayer->leader.get() : nullptr;
        code = leader ? kWon : kTooClose;
    } else if (entry->leaf && clock >= entry->closing && entry->stepsLeft <= 0) {
        code = kWon;
    } else if (clock < entry->closing) {
        code = kPollsOpen;
        suffix = ".  Polls Close @ " + FormatTime(entry->closing, false) + game.politicalNames.timeLabelSuffix;
    } else if (clock > startTime) {
        const int status = leader ? entry->shown->GetPercentages().GetLeadStatus() : -1;
        // Lead status 0 is too close, 1 to 4 is winning, and anything else, including no leader,
        // is too early.
        code = status == 0 ? kTooClose : status >= 1 && status <= 4 ? kWinning : kTooEarly;
        if (entry != nation) {
            const double shownTotal = entry->shown ? entry->shown->GetPercentages().GetGrandTotal() : 0.0;
            // The shown total is truncated before dividing: 4321.7 shown of 10000 gives 43.
            const int share = entry->voteTotal == 0.0
                                  ? 0
                                  : static_cast<int>(RoundToDecimals(std::trunc(shownTotal) / entry->voteTotal * 100.0, 0));
            suffix = " - " + std::to_string(share) + "% REPORTING";
        }
    } else {
        return previous;
    }
    // Nothing ranked (nothing released, or nobody running here): too early to name anyone.
    if (!decided && (code == kTooClose || code == kWinning || code == kWon) && !leader)
        code = kTooEarly;
    if (text) {
        const std::string noun = leader && leader->party ? upper(leader->party->nameNoun) : std::string();
        switch (code) {
        case kPollsOpen:
            *text = "POLLS STILL OPEN";
            break;
        case kTooEarly:
            *text = "TOO EARLY TO CALL";
            break;
        case kTooClose:
            *text = "TOO CLOSE TO CALL";
            break;
        case kWinning:
            *text = noun + " WINNING";
            break;
        default:
            *text = noun + " WON";
            break;
        }
        *text += suffix;
    }
    return code;
}

bool ElectionNight::IsOffYear(const TPoliticalUnit* region) const
{
    const UnitNight* entry = find(region);
    return entry && entry->offYear;
}

int ElectionNight::GetRegionLeadStatus(const TPoliticalUnit* region) const
{
    const UnitNight* entry = find(region);
    if (!entry || !rankedFirst(*entry))
        return 0;
    return entry->shown->GetPercentages().GetLeadStatus();
}

int ElectionNight::GetRegionColour(const TPoliticalUnit* region) const
{
    // Grey for unknown and off-year regions and while polls are open. On closing, the colour
    // follows the lead status; a region left white takes its leader's medium colour once all its
    // seats are counted.
    const UnitNight* entry = find(region);
    if (!entry || entry->offYear)
        return kGrey;
    const bool closed = clock >= entry->closing;
    // A non-leaf region with no leaves counts as fully counted.
    const bool allCounted = entry->leaf ? entry->stepsLeft <= 0
                                        : std::all_of(entry->leaves.begin(), entry->leaves.end(),
                                                      [](const UnitNight* leaf) { return leaf->stepsLeft <= 0; });
    const TLeader* leader = rankedFirst(*entry);
    const TParty* party = leader ? leader->party : nullptr;
    int colour = kGrey;
    if (closed) {
        const int status = party ? entry->shown->GetPercentages().GetLeadStatus() : 0;
        if (status == 0)
            colour = kWhite;
        else if (status >= 1 && status <= 3)
            colour = party->mediumColour;
        else if (status == 4)
            colour = party->darkColour;
    }
    // A too-close region takes its leader's medium colour once every seat is counted.
    if (allCounted && colour == kWhite && party)
        colour = party->mediumColour;
    return colour;
}

// -- verdicts --

std::vector<ElectionNight::Verdict> ElectionNight::Verdicts() const
{
    // A score must not follow a display switch: the popularity is read from the first preferences
    // shown in the nation, whichever count the view shows, as the panels' shares are.
    TPercentages firstPreferences;
    // Leaf figures are summed, not the nation's, so the sum does not depend on the last roll-up.
    for (const UnitNight* leaf : leafEntries)
        if (leaf->shown)
            firstPreferences.Add(leaf->shown->GetPercentages(), false);
    firstPreferences.Recount();
    std::vector<Verdict> verdicts;
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        TPlayer* player = game.getPlayer(i);
        const bool goalMet = game.isPartyGoalReached(player, false, false);
        // Only human players who reached their party goal or form the government get a verdict.
        if (!isHuman(player) || !(goalMet || player == governmentPlayer))
            continue;
        const int score = static_cast<int>(game.computeFinalScore(player, false, nullptr));
        // A score of -1 gives no verdict.
        if (score == -1)
            continue;
        const TLeader* candidate = player->leader.get();
        Verdict verdict;
        verdict.playerIndex = i;
        verdict.player = player;
        verdict.score = score;
        verdict.female = candidate->genderFlag != 0;
        verdict.name = fullName(candidate);
        verdict.government = player == governmentPlayer;
        verdict.totalSeats = GetDecidedSeats(nation->unit, nullptr);
        verdict.seats = GetSeatRecord(nation->unit, candidate);
        const double p4 = firstPreferences.GetPercentage(candidate, TPercentages::kTotal, 1);
        const double p2 = firstPreferences.GetPercentage(candidate, TPercentages::kUndecided, 1);
        // Popularity is the total plus undecided first-preference percentages, rounded to a whole
        // number.
        verdict.popularity = static_cast<int>(std::trunc(RoundToDecimals(p4 + p2, 0)));
        // The portrait is kept relative to the program's folder, as the high-score file stores it.
        std::string portrait = "party_images/candidates/" + candidate->smallPicture;
        if (!game.scenarioPath.empty())
            portrait = NormalizePath(game.scenarioPath) + "/" + portrait;
        try {
            // ResolveInside throws PathError for a path that leads out of the program folder; the
            // verdict then keeps no portrait.
            ResolveInside(GetProgramFolder(), portrait);
            verdict.portraitPath = portrait;
        } catch (const PathError&) {
            // A path leading out of the program's folder names no picture.
        }
        verdicts.push_back(std::move(verdict));
    }
    return verdicts;
}
