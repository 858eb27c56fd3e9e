/*
 * Computes the seats (or delegates) of one election from its vote table, keeps them per candidate,
 * and saves and loads them as a line record. Compute clears the seat lists, then fills them by
 * first past the post or by proportional shares of the total votes. ResolveConvention works on
 * those seats to pick a party nominee: it moves eliminated candidates' delegates to two finalists
 * and tells each step to the human players. Methods that change the record call touch, so
 * ChangeStamp follows the latest change of the record or its table. Load reads what Save writes
 * and links the election, and SkimRecord finds a record's end from its counts alone.
 */
#include "data/units/Seats.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

#include "data/units/ElectionEvent.h"
#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

namespace {

// A null candidate, or one with no owner, counts as still standing.
bool hasWithdrawn(const TLeader* candidate)
{
    return candidate && candidate->owner && candidate->owner->withdrawn;
}

// Zero both for a null candidate and for one with no entry.
int seatsOf(const TNumberList<int>& list, const TLeader* candidate)
{
    if (!candidate)
        return 0;
    const int i = list.IndexOfTag(candidate);
    return i >= 0 ? list.GetValue(i) : 0;
}

// Overwrites an existing entry or appends one, so a candidate never gains a second entry through
// here.
void setSeatsOf(TNumberList<int>& list, int seats, TLeader* candidate)
{
    const int i = list.IndexOfTag(candidate);
    if (i >= 0)
        list.SetValue(i, seats);
    else
        list.Add(seats, candidate);
}

// Each entry takes two lines, its seats and the candidate's name; a null candidate writes an empty
// name.
void saveSeatList(LineWriter& out, const TNumberList<int>& list)
{
    out.Int(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        out.Int(list.GetValue(i));
        const auto* candidate = static_cast<const TLeader*>(list.GetTag(i));
        out.Link(candidate ? candidate->name : std::string());
    }
}

// The list is cleared first. An empty name, or a missing party table, loads the entry with a null
// candidate but keeps its seats.
void loadSeatList(LineReader& in, TNumberList<int>& list, const TParties* parties)
{
    list.Clear();
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const int seats = in.Int(saved::kSeats);
        const std::string_view id = in.LinkView();
        list.Add(seats, parties && !id.empty() ? parties->FindLeaderByName(id) : nullptr);
    }
}

std::string delegatesText(int delegates) { return std::to_string(delegates); }

int relationToward(const TLeader* candidate, const TLeader* finalist)
{
    // Without a relations table every player reads as the lowest relation, as a missing entry does.
    if (!candidate->relations)
        return 1;
    return candidate->relations->GetRelation(finalist->owner);
}

// The name the messages give the nation: the root unit's described name.
std::string nationName(const TPoliticalUnit* unit)
{
    if (!unit)
        return std::string();
    // Climbs to the root, so every unit of the nation gives the same name. With no description, or
    // an empty described name, the root's own name is used.
    while (unit->GetParent())
        unit = unit->GetParent();
    const TPoliticalUnitDescription* description = unit->GetDescription();
    return description && !description->name.empty() ? description->name : unit->name;
}

}  // namespace

// The vote table is given this record as its owner.
TSeats::TSeats(TElectionEvent* owningElection) : percentages(this), election(owningElection) {}

TSeats::~TSeats() = default;

// Case is ignored, so "fpp" and "Pr" parse too.
int TSeats::ParseMethod(const std::string& text)
{
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "FPP")
        return kFirstPastThePost;
    if (upper == "PR")
        return kProportional;
    return -1;
}

int TSeats::GetSeats(const TLeader* candidate) const { return seatsOf(seatList, candidate); }

void TSeats::SetSeats(int seats, TLeader* candidate)
{
    touch();
    setSeatsOf(seatList, seats, candidate);
}

int TSeats::GetSeatsAt(int index) const
{
    return index >= 0 && index < seatList.Count() ? seatList.GetValue(index) : 0;
}

TLeader* TSeats::GetCandidateAt(int index) const { return static_cast<TLeader*>(seatList.GetTag(index)); }

void TSeats::SetSeatsTied(int seats, TLeader* candidate)
{
    touch();
    setSeatsOf(tiedSeatList, seats, candidate);
}

// The list is not cleared first; it is cleared only when a candidate beats the running most. Since
// most starts at 0, candidates on 0 seats are appended until someone holds more. Null candidates
// are skipped. Example: seats 0, 4, 4 leave the two on 4.
void TSeats::GetLeaders(std::vector<TLeader*>& list) const
{
    int most = 0;
    for (int i = 0; i < seatList.Count(); ++i) {
        TLeader* candidate = GetCandidateAt(i);
        if (!candidate)
            continue;
        const int seats = seatList.GetValue(i);
        if (seats > most) {
            list.clear();
            list.push_back(candidate);
            most = seats;
        } else if (seats == most) {
            list.push_back(candidate);
        }
    }
}

// More than half the seats: 5 seats need 3, 4 need 3, and 0 need 1.
int TSeats::GetMajority() const { return static_cast<int>(std::floor(numberOfSeats * 0.5)) + 1; }

// A copy of the entries that have a candidate, ordered by Sort(1); rank 1 is its first entry. It
// is rebuilt on every rank query, so ranks follow the latest seats.
TNumberList<int> TSeats::rankedSeats() const
{
    TNumberList<int> ranked;
    for (int i = 0; i < seatList.Count(); ++i)
        if (seatList.GetTag(i))
            ranked.Add(seatList.GetValue(i), seatList.GetTag(i));
    ranked.Sort(1);
    return ranked;
}

TLeader* TSeats::GetCandidateAtRank(int rank) const
{
    const TNumberList<int> ranked = rankedSeats();
    // A rank below 1, or past the last ranked entry, gives null.
    if (rank < 1 || rank - 1 >= ranked.Count())
        return nullptr;
    return static_cast<TLeader*>(ranked.GetTag(rank - 1));
}

int TSeats::GetRank(const TLeader* candidate) const
{
    const TNumberList<int> ranked = rankedSeats();
    for (int i = 0; i < ranked.Count(); ++i)
        if (ranked.GetTag(i) == candidate)
            return i + 1;
    // Zero for a candidate not ranked, null included.
    return 0;
}

void TSeats::Reset()
{
    touch();
    seatList.Clear();
    tiedSeatList.Clear();
    // With nothing assigned yet, every seat counts as remaining.
    remaining = numberOfSeats;
    assigned = 0;
}

// Copies the method, the table, the seat lists and the counts. It does not copy the election link
// or the saved unit name and party id; the change stamp is renewed instead.
void TSeats::Assign(const TSeats& other)
{
    if (this == &other)
        return;
    touch();
    method = other.method;
    percentages.Assign(other.percentages);
    seatList.Assign(other.seatList);
    tiedSeatList.Assign(other.tiedSeatList);
    cutOff = other.cutOff;
    numberOfSeats = other.numberOfSeats;
    assigned = other.assigned;
    remaining = other.remaining;
}

// The record is touched even when a resolved election returns early. Otherwise Reset runs first,
// so seats are computed afresh; a method other than the two leaves both lists empty.
void TSeats::Compute(bool final, int decimals)
{
    touch();
    if (election && election->resolved)
        return;
    Reset();
    if (method == kFirstPastThePost)
        computeFirstPastThePost(final);
    else if (method == kProportional)
        computeProportional(decimals);
}

void TSeats::computeFirstPastThePost(bool final)
{
    const int seats = numberOfSeats;
    std::vector<TLeader*> tied;
    if (percentages.GetTiedLeaders(tied, final, -1)) {
        if (!final) {
            // A poll shows the seat as tied between them; nobody holds it.
            for (TLeader* candidate : tied)
                SetSeatsTied(seats, candidate);
            // Neither assigned nor remaining moves on a poll tie, so remaining stays at
            // numberOfSeats.
            return;
        }
        // On election day a drawn winner gets one more voter, so the final table shows why.
        TLeader* winner = tied[static_cast<size_t>(RandomInt(static_cast<int>(tied.size())))];
        percentages.SetPercentage(1.0, winner, TPercentages::kCommitted, true, true);
        SetSeats(seats, winner);
        assigned += seats;
        remaining -= seats;
        return;
    }
    // Walks down the ranks to the first candidate who has not withdrawn. If every ranked candidate
    // has withdrawn, nobody gets seats and remaining stays as Reset left it.
    for (int rank = 1; TLeader* candidate = percentages.GetCandidateAtRank(rank); ++rank) {
        if (!hasWithdrawn(candidate)) {
            SetSeats(seats, candidate);
            assigned += seats;
            remaining -= seats;
            return;
        }
    }
}

void TSeats::computeProportional(int decimals)
{
    const int seats = numberOfSeats;
    const int totalKind = TPercentages::kTotal;
    TNumberList<double> qualifying;
    for (int i = 0; i < percentages.GetCount(totalKind); ++i) {
        TLeader* candidate = percentages.GetCandidateAt(i, totalKind);
        if (!candidate)
            continue;
        const double percent = percentages.GetPercentage(candidate, totalKind, decimals);
        // A cut-off of 0 lets everyone through. A positive one needs a percentage strictly above
        // it, so at cut-off 5 a candidate on exactly 5 fails. A negative cut-off lets nobody
        // through.
        const bool passes = cutOff == 0.0 || (cutOff > 0.0 && percent > cutOff);
        if (passes && !hasWithdrawn(candidate))
            qualifying.Add(percent, candidate);
    }
    // When nobody qualifies, the best-ranked candidate still standing qualifies alone, whatever
    // its percentage.
    if (qualifying.Count() == 0) {
        for (int rank = 1; TLeader* candidate = percentages.GetCandidateAtRank(rank); ++rank) {
            if (!hasWithdrawn(candidate)) {
                qualifying.Add(percentages.GetPercentage(candidate, totalKind, decimals), candidate);
                break;
            }
        }
    }
    qualifying.Sort(1);

    TNumberList<int> allocated;
    // With 0 or 1 seats, the first qualifying entry after sorting takes them all.
    if (seats < 2) {
        if (qualifying.Count() > 0)
            allocated.Add(seats, qualifying.GetTag(0));
    } else if (qualifying.Count() > 0) {
        // With nobody qualifying nobody gets seats, as in first past the post.
        double sum = 0.0;
        for (int i = 0; i < qualifying.Count(); ++i)
            sum += qualifying.GetValue(i);
        // Shares are rescaled to sum to 100 among the qualifiers. With a sum of 0 they stay 0,
        // every base is 0, and all seats go out through the remainders.
        if (sum > 0.0)
            for (int i = 0; i < qualifying.Count(); ++i)
                qualifying.SetValue(i, qualifying.GetValue(i) * 100.0 / sum);
        TNumberList<double> remainders;
        int left = seats;
        for (int i = 0; i < qualifying.Count(); ++i) {
            const double share = qualifying.GetValue(i);
            // The base is the share rounded down to a multiple of ten, and base seats come from
            // the base alone. Example: 10 seats and shares 55, 30, 15 give bases 50, 30, 10, base
            // seats 5, 3, 1, one seat left over and remainders 5, 0, 5.
            const double base = std::trunc(0.1 * share) * 10.0;
            remainders.Add(share - base, qualifying.GetTag(i));
            const int baseSeats = static_cast<int>(std::trunc(seats * base * 0.01));
            allocated.Add(baseSeats, qualifying.GetTag(i));
            left -= baseSeats;
        }
        remainders.Sort(1);
        // Leftover seats go one at a time down the order Sort(1) gives the remainders, wrapping to
        // the start while seats remain. In the example, the one leftover seat goes to the first
        // remainder entry.
        for (int i = 0; left > 0; i = (i + 1) % remainders.Count()) {
            const int index = allocated.IndexOfTag(remainders.GetTag(i));
            allocated.SetValue(index, allocated.GetValue(index) + 1);
            --left;
        }
    }
    // Every candidate in the total table gets an entry, 0 for those who did not qualify. Assigned
    // and remaining move by what each candidate was given.
    for (int i = 0; i < percentages.GetCount(totalKind); ++i) {
        TLeader* candidate = percentages.GetCandidateAt(i, totalKind);
        if (!candidate)
            continue;
        const int index = allocated.IndexOfTag(candidate);
        const int given = index >= 0 ? allocated.GetValue(index) : 0;
        SetSeats(given, candidate);
        assigned += given;
        remaining -= given;
    }
}

// The vote table is told even for a null player or one without a leader; the seat lists drop only
// that player's leader.
void TSeats::RemovePlayer(const TPlayer* player)
{
    touch();
    percentages.RemovePlayer(player);
    if (!player || !player->leader)
        return;
    seatList.Delete(seatList.IndexOfTag(player->leader));
    tiedSeatList.Delete(tiedSeatList.IndexOfTag(player->leader));
}

// The vote table is told once for the whole list, then the seat lists drop each candidate.
void TSeats::RemoveCandidates(const std::vector<const TLeader*>& candidates)
{
    touch();
    percentages.RemoveCandidates(candidates);
    for (const TLeader* candidate : candidates) {
        seatList.Delete(seatList.IndexOfTag(candidate));
        tiedSeatList.Delete(tiedSeatList.IndexOfTag(candidate));
    }
}

TLeader* TSeats::ResolveConvention(bool& firstBallot)
{
    touch();
    // With no ranked candidate, nothing is told and firstBallot is left as it was.
    TLeader* first = GetCandidateAtRank(1);
    if (!first)
        return nullptr;
    // Party and game come from the owning election where it has them, else from the leading
    // candidate's party. Without a game, tell says nothing.
    TParty* party = election && election->party ? election->party : first->party;
    TGameServices* game = election && election->unit ? election->unit->game : nullptr;
    if (!game && party)
        game = party->game;
    const std::string partyName = party ? party->name : std::string();
    auto tell = [game](const std::string& text) {
        if (game)
            game->addNameToHumanPlayers(text);
    };

    TLeader* nominee = first;
    TLeader* runnerUp = nullptr;
    // A first-ranked candidate with a majority of numberOfSeats wins outright, and no runner-up is
    // named.
    if (GetSeats(first) >= GetMajority()) {
        firstBallot = true;
    } else {
        TLeader* second = GetCandidateAtRank(2);
        // With a single ranked candidate, it wins with no message and firstBallot left unchanged.
        if (!second)
            return first;
        tell("For the " + partyName + " party convention, no one has an absolute majority of votes on the first vote!");
        // The order in which the two finalists are named is drawn at random.
        const bool firstNamedFirst = RandomInt(2) != 0;
        const TLeader* named1 = firstNamedFirst ? first : second;
        const TLeader* named2 = firstNamedFirst ? second : first;
        tell("All candidates are eliminated except for " + named1->lastName + " and " + named2->lastName +
             ". There is a struggle for the remaining voters' allegiances ...");

        // Every party leader except the two finalists is marked withdrawn, those without delegates
        // included; only those holding delegates pass them on below.
        std::vector<TLeader*> eliminated;
        if (party)
            for (TLeader* candidate : party->leaders)
                if (candidate && candidate != first && candidate != second)
                    eliminated.push_back(candidate);
        for (TLeader* candidate : eliminated)
            if (candidate->owner)
                candidate->owner->withdrawn = true;

        for (TLeader* candidate : eliminated) {
            const int held = GetSeats(candidate);
            if (held < 1)
                continue;
            // The lower affinity picks the preferred finalist. On equal affinity the higher
            // relation decides, and an equal relation goes to the first-ranked finalist. An
            // endorsement needs an affinity of at most 1.0 to that finalist.
            const double toFirst = candidate->GetAffinity(first);
            const double toSecond = candidate->GetAffinity(second);
            TLeader* preferred;
            if (toFirst != toSecond)
                preferred = toFirst < toSecond ? first : second;
            else
                preferred = relationToward(candidate, first) >= relationToward(candidate, second) ? first : second;
            TLeader* endorsed = candidate->GetAffinity(preferred) <= 1.0 ? preferred : nullptr;

            const int firstBefore = GetSeats(first);
            const int secondBefore = GetSeats(second);
            int gainFirst = 0;
            int gainSecond = 0;
            if (endorsed == first) {
                gainFirst = held;
            } else if (endorsed == second) {
                gainSecond = held;
            } else {
                // Shared by the delegates the finalists hold (evenly while they hold none), in whole
                // delegates, the remainder to the finalist ranked first.
                const int pool = firstBefore + secondBefore;
                // Example: 7 delegates with the finalists on 30 and 20 give 4 and 2, and the
                // remainder of 1 goes to whichever finalist now ranks better. With both on 0, 7
                // gives 3 each plus 1. The long long product keeps held times delegates within
                // range.
                gainFirst = pool > 0 ? static_cast<int>(static_cast<long long>(held) * firstBefore / pool) : held / 2;
                gainSecond = pool > 0 ? static_cast<int>(static_cast<long long>(held) * secondBefore / pool) : held / 2;
                const int remainder = held - gainFirst - gainSecond;
                if (GetRank(second) < GetRank(first))
                    gainSecond += remainder;
                else
                    gainFirst += remainder;
            }
            // Both finalists are set from their counts before this candidate, and the candidate
            // keeps an entry at 0 delegates.
            SetSeats(firstBefore + gainFirst, first);
            SetSeats(secondBefore + gainSecond, second);
            SetSeats(0, candidate);

            const std::string choice = endorsed ? candidate->lastName + " endorses " + endorsed->lastName + ". "
                                                : candidate->lastName + " withdraws from race. ";
            tell(choice + first->lastName + " gains " + delegatesText(gainFirst) + " Delegates. " + second->lastName +
                 " gains " + delegatesText(gainSecond) + " Delegates.");
            tell("Current results for " + partyName + " Convention: " + first->lastName + " - " +
                 delegatesText(GetSeats(first)) + " Delegates, " + second->lastName + " - " +
                 delegatesText(GetSeats(second)) + " Delegates.");
        }

        // The finalists ranked again; an eliminated candidate holds no delegates by now.
        TLeader* top = GetRank(second) < GetRank(first) ? second : first;
        TLeader* other = top == first ? second : first;
        if (GetSeats(top) == GetSeats(other)) {
            // A coin decides; a finalist cannot give a delegate it does not have.
            const bool topWins = RandomInt(2) == 0;
            nominee = topWins ? top : other;
            runnerUp = topWins ? other : top;
            // Example: 25 and 25 become 26 and 24. At 0 and 0 nothing moves, and the nominee wins
            // on 0.
            if (GetSeats(runnerUp) > 0) {
                SetSeats(GetSeats(nominee) + 1, nominee);
                SetSeats(GetSeats(runnerUp) - 1, runnerUp);
            }
        } else {
            nominee = top;
            runnerUp = other;
        }
        firstBallot = false;
    }

    // Without a runner-up the nominee won on the first ballot, so the message says it won with a
    // majority.
    std::string final = "Final Results For " + partyName + " Convention: " + nominee->lastName + " - " +
                        delegatesText(GetSeats(nominee)) + " Delegates";
    if (runnerUp)
        final += ", " + runnerUp->lastName + " - " + delegatesText(GetSeats(runnerUp)) + " Delegates";
    else
        final += " with a majority!";
    tell(final);
    // Without an owning election, the nation's name in this message is empty.
    tell(nominee->firstName + " " + nominee->lastName + " has won the " + partyName + " party convention! " +
         nominee->lastName + " is the " + partyName + " party nominee for President of " +
         nationName(election ? election->unit : nullptr) + "!");
    return nominee;
}

void TSeats::Save(LineSink lines) const
{
    LineWriter out(lines);
    // A linked election writes its unit's name and its party's id. A record without one writes
    // back the names it was loaded with.
    if (election) {
        out.Link(election->unit ? election->unit->name : std::string());
        out.Link(election->party ? election->party->id : std::string());
    } else {
        out.Link(unitName);
        out.Link(partyId);
    }
    out.Int(method);
    // The vote table writes its own lines between the method and the seat lists.
    percentages.Save(lines);
    saveSeatList(out, seatList);
    saveSeatList(out, tiedSeatList);
    out.Int(numberOfSeats);
    out.Int(assigned);
    out.Int(remaining);
    out.Decimal(cutOff);
}

bool TSeats::SkimRecord(LineSpan lines, size_t index, size_t& end)
{
    size_t at = index;
    // A vote list or seat list: its count, then a value and a candidate for each entry.
    auto skipList = [&]() {
        std::string_view line;
        int64_t count = 0;
        // A count line must be at hand, parse as an integer and lie between 0 and 2^24. Only the
        // count lines and the record's last line are looked at.
        if (!lines.Held(at, line) || !ParseInteger(line, count) || count < 0 || count > (int64_t{1} << 24))
            return false;
        at += 1 + 2 * static_cast<size_t>(count);
        return true;
    };
    // Unit, party, method; the counted lists and their grand total; the first preferences; the
    // count mode, lead status and its text; the seat lists; the seat counts and the cut-off.
    at += 3;
    for (int list = 0; list < 4; ++list)
        if (!skipList())
            return false;
    at += 1;
    for (int list = 0; list < 4; ++list)
        if (!skipList())
            return false;
    at += 3;
    for (int list = 0; list < 2; ++list)
        if (!skipList())
            return false;
    // An empty record, with every count 0, spans 3 + 4 + 1 + 4 + 3 + 2 + 4 = 21 lines.
    at += 4;
    std::string_view last;
    // End is set only when the record's last line, the cut-off, is at hand.
    if (!lines.Held(at - 1, last))
        return false;
    end = at;
    return true;
}

bool TSeats::SameSavedAs(const TSeats& other) const
{
    // cutOff is compared by its bits, so 0.0 and -0.0 differ, and a NaN matches a NaN with the
    // same bits. The election is compared by pointer; change stamps and sharedWith are not
    // compared.
    return election == other.election && method == other.method && numberOfSeats == other.numberOfSeats &&
           assigned == other.assigned && remaining == other.remaining &&
           std::bit_cast<uint64_t>(cutOff) == std::bit_cast<uint64_t>(other.cutOff) && unitName == other.unitName &&
           partyId == other.partyId && seatList.SameEntries(other.seatList) &&
           tiedSeatList.SameEntries(other.tiedSeatList) && percentages.SameSavedAs(other.percentages);
}

int TSeats::Load(LineSpan lines, int index, TPoliticalUnit* unit, const TParties* parties,
                 TElectionEvent* owningElection)
{
    touch();
    LineReader in(lines, index);
    unitName = in.Link();
    partyId = in.Link();
    // The given election comes first. Otherwise the unit's election for the saved party is used,
    // with a null party when the id is empty or there is no party table. Otherwise there is none,
    // for ResolveLinks to fill in later.
    if (owningElection) {
        election = owningElection;
    } else if (unit) {
        const TParty* party = parties && !partyId.empty() ? parties->FindPartyByName(partyId) : nullptr;
        election = unit->GetElectionEventForParty(party);
    } else {
        election = nullptr;
    }
    method = in.Int();
    // The vote table reads from the line after the method and returns where the seat lists start.
    LineReader rest(lines, percentages.Load(lines, in.Position(), parties));
    loadSeatList(rest, seatList, parties);
    loadSeatList(rest, tiedSeatList, parties);
    // Counts are read within the kSeats range, and the cut-off within the range given for cut_off
    // in political_units.xml.
    numberOfSeats = rest.Int(saved::kSeats);
    assigned = rest.Int(saved::kSeats);
    remaining = rest.Int(saved::kSeats);
    cutOff = rest.Decimal(ScenarioRange("political_units.xml", "cut_off"));
    return rest.Position();
}

void TSeats::ResolveLinks(TPoliticalUnit* root, const TParties* parties)
{
    touch();
    // Only a record without an election, given a root, is linked. An unknown unit name falls back
    // to the root unit.
    if (election || !root)
        return;
    TPoliticalUnit* unit = root->FindUnitByName(unitName);
    if (!unit)
        unit = root;
    const TParty* party = parties && !partyId.empty() ? parties->FindPartyByName(partyId) : nullptr;
    election = unit->GetElectionEventForParty(party);
}
