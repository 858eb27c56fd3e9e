/*
 * Manages what belongs to one party: owned lists of debates, platform issues, polls and running
 * mates, plus a convention, beside a non-owning candidate list. Candidates read by Load are also
 * held in loadedLeaders until their players claim them through ReleaseLoadedLeader. Load reads a
 * party record in the exact order Save writes it, and Setup then turns stored names into units
 * once the whole game is read. InitUnitList builds the primary calendar from the children of a
 * unit with coming contests. TakePoll and FillPoll build a primary poll from those contests' seat
 * tables: one record per contest, then the national sums.
 */
#include "data/Party.h"

#include <algorithm>
#include <cmath>

#include "data/units/Convention.h"
#include "data/events/Debate.h"
#include "data/units/ElectionEvent.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/SavedRanges.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "util/LineRecord.h"

namespace {

// Bounds-checked access shared by the owned lists; an index out of range gives none.
template <typename T>
T* itemAt(const std::vector<std::unique_ptr<T>>& list, int i)
{
    if (i < 0 || i >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<size_t>(i)].get();
}

// Takes ownership of item and returns its new index, the old size.
template <typename T>
int append(std::vector<std::unique_ptr<T>>& list, T* item)
{
    list.emplace_back(item);
    return static_cast<int>(list.size()) - 1;
}

// Truncates toward zero: 10.7 gives day 10.
int wholeDay(double date) { return static_cast<int>(std::trunc(date)); }

// Lines a record takes at the least, for checking counts against the lines left.
constexpr int kIssueLines = 15;
constexpr int kLeaderLines = 3;
constexpr int kViceLeaderLines = 3;

}  // namespace

// The owning list is taken from the game when there is one; Load and Setup set it again.
TParty::TParty(TGameServices* owningGame)
    : game(owningGame), parties(owningGame ? owningGame->getParties() : nullptr)
{
}

TParty::~TParty() = default;

TLeader* TParty::GetLeader() const { return leaders.empty() ? nullptr : leaders.front(); }

TLeader* TParty::FindLeaderByName(std::string_view leaderName) const
{
    for (TLeader* leader : leaders)
        if (leader && leader->name == leaderName)
            return leader;
    return nullptr;
}

TViceLeader* TParty::FindViceLeaderByName(const std::string& viceLeaderName) const
{
    for (const auto& viceLeader : viceLeaders)
        if (viceLeader->name == viceLeaderName)
            return viceLeader.get();
    return nullptr;
}

int TParty::AddDebate(TDebate* debate) { return append(debates, debate); }
TDebate* TParty::GetDebate(int i) const { return itemAt(debates, i); }
int TParty::AddIssue(TIssue* issue) { return append(issues, issue); }
TIssue* TParty::GetIssue(int i) const { return itemAt(issues, i); }
int TParty::AddPoll(TPollData* poll) { return append(polls, poll); }
TPollData* TParty::GetPoll(int i) const { return itemAt(polls, i); }
TPollData* TParty::GetLatestPoll() const { return polls.empty() ? nullptr : polls.back().get(); }
int TParty::AddViceLeader(TViceLeader* viceLeader)
{
    // A running mate in the party's pool belongs to the party, so its record names it.
    if (viceLeader && !viceLeader->party)
        viceLeader->party = this;
    return append(viceLeaders, viceLeader);
}
TViceLeader* TParty::GetViceLeader(int i) const { return itemAt(viceLeaders, i); }
// The owner is moved out before the erase, so the caller holds the only owner; the running mates
// after it shift down one index.
std::unique_ptr<TViceLeader> TParty::TakeViceLeader(int i)
{
    if (i < 0 || i >= GetViceLeaderCount())
        return nullptr;
    std::unique_ptr<TViceLeader> taken = std::move(viceLeaders[static_cast<size_t>(i)]);
    viceLeaders.erase(viceLeaders.begin() + i);
    return taken;
}

TIssue* TParty::FindIssueByName(const std::string& key) const
{
    for (const auto& issue : issues)
        if (issue->key == key)
            return issue.get();
    return nullptr;
}

void TParty::SetConvention(TConvention* newConvention) { convention.reset(newConvention); }

void TParty::AddRegionalUnitName(const std::string& key) { regionalUnitKeys.push_back(key); }

TPoliticalUnit* TParty::GetRegionalUnit(int i) const
{
    if (i < 0 || i >= GetRegionalUnitCount())
        return nullptr;
    return regionalUnits[static_cast<size_t>(i)];
}

// ---- Primary calendar ----

void TParty::InitUnitList(TPoliticalUnit* unit)
{
    primaryCalendar.Clear();
    if (!unit)
        return;
    // Without a game, today counts as day zero.
    const double today = game ? game->getCurrentDate() : 0.0;
    for (int i = 0; i < unit->getChildCount(); ++i) {
        TPoliticalUnit* child = unit->GetChild(i);
        const TElectionEvent* contest = child->GetElectionEventForParty(this);
        // The difference is truncated before the test, so a contest less than a day past still
        // counts. Today 10.7 and a contest at 10.2 give -0.5, truncated to zero, and it is kept; a
        // contest at 9.5 gives -1 and is left out.
        if (contest && std::trunc(contest->date - today) >= 0.0)
            primaryCalendar.Add(wholeDay(contest->date), child);
    }
    primaryCalendar.Sort(0);
}

int TParty::GetListValueAt(int i) const
{
    if (i < 0 || i >= primaryCalendar.Count())
        return 0;
    return primaryCalendar.GetValue(i);
}

TPoliticalUnit* TParty::GetContestUnitAt(int i) const
{
    return static_cast<TPoliticalUnit*>(primaryCalendar.GetTag(i));
}

int TParty::IndexOfKey(const TPoliticalUnit* unit) const { return primaryCalendar.IndexOfTag(unit); }

int TParty::IndexOfSameValue(const TPoliticalUnit* unit) const
{
    // Entries of one day sit together after the sort, so this finds the first of the unit's day:
    // days 12, 12, 15 with the unit at index 1 give 0.
    const int i = IndexOfKey(unit);
    const int day = GetListValueAt(i);
    for (int j = 0; j < primaryCalendar.Count(); ++j)
        if (primaryCalendar.GetValue(j) == day)
            return j;
    return i;
}

// ---- Primary polls ----

void TParty::TakePoll(TPollData* companion, TPoliticalUnit* unit, int margin)
{
    if (!companion || !unit)
        return;
    // The copy of the latest poll is added before filling, so during FillPoll it is already the
    // newest poll of the party.
    auto poll = std::make_unique<TPollData>(nullptr, game);
    if (const TPollData* latest = GetLatestPoll())
        poll->Assign(*latest);
    TPollData* added = poll.get();
    AddPoll(poll.release());
    FillPoll(added, companion, margin, unit);
}

void TParty::FillPoll(TPollData* poll, TPollData* companion, int margin, TPoliticalUnit* unit)
{
    if (!poll || !companion || !unit)
        return;
    TElectionEvent* nationalContest = unit->GetElectionEventForParty(this);
    // Without a national contest with seats, the poll keeps its copied records unchanged.
    if (!nationalContest || !nationalContest->seats)
        return;

    std::vector<std::unique_ptr<TSeats>> records;
    // The national record starts from the national contest's seats with its percentages and all
    // counts emptied, so only the children's sums fill it.
    auto national = std::make_unique<TSeats>(nationalContest);
    national->Assign(*nationalContest->seats);
    national->GetPercentages().Clear();
    national->Reset();
    national->numberOfSeats = 0;
    national->assigned = 0;
    national->remaining = 0;

    for (int i = 0; i < unit->getChildCount(); ++i) {
        TElectionEvent* contest = unit->GetChild(i)->GetElectionEventForParty(this);
        if (!contest || !contest->seats)
            continue;
        auto record = std::make_unique<TSeats>(contest);
        record->Assign(*contest->seats);
        TPercentages& table = record->GetPercentages();
        table.Clear();
        const TPercentages& live = contest->seats->GetPercentages();
        for (TLeader* leader : leaders)
            for (int kind : {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided})
                table.SetPercentage(std::trunc(live.GetPercentageByKind(leader, kind)), leader, kind, true, true);
        // Resolved contests keep their figures; open ones get the poll error of level margin.
        if (!contest->resolved)
            table.AddPollError(margin);
        // Seats are computed for this child before its counts and seats are added into the
        // national record.
        record->Compute(false, -1);

        national->numberOfSeats += record->numberOfSeats;
        national->assigned += record->assigned;
        national->remaining += record->remaining;
        for (TLeader* leader : leaders) {
            national->SetSeats(national->GetSeats(leader) + record->GetSeats(leader), leader);
            national->SetSeatsTied(national->GetSeatsTied(leader) + record->GetSeatsTied(leader), leader);
        }
        national->GetPercentages().Add(table);
        records.push_back(std::move(record));
    }
    // The national record comes last, after one record per child with a contest, in child order.
    records.push_back(std::move(national));

    std::vector<TSeats*> released;
    released.reserve(records.size());
    // Released, so the records are not deleted when this function returns.
    for (auto& record : records)
        released.push_back(record.release());
    poll->SetRecords(std::move(released));
}

void TParty::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    const TLeader* leader = player->leader;
    // Every occurrence of the candidate pointer leaves the list.
    leaders.erase(std::remove(leaders.begin(), leaders.end(), leader), leaders.end());
    // The parties' candidate lookup is marked stale, so it is rebuilt without this candidate.
    if (parties)
        parties->LeadersChanged();
    for (const auto& poll : polls)
        poll->RemovePlayer(player);
    for (const auto& issue : issues)
        issue->RemovePlayer(player);
}

bool TParty::HasUnclaimedLeaders() const { return !loadedLeaders.empty(); }

bool TParty::ReleaseLoadedLeader(const TLeader* leader)
{
    for (auto it = loadedLeaders.begin(); it != loadedLeaders.end(); ++it) {
        // The owner gives up the candidate without deleting it before the entry is erased. The
        // candidate stays in leaders, and deleting it falls to the player that claimed it.
        if (it->get() == leader) {
            (void)it->release();
            loadedLeaders.erase(it);
            return true;
        }
    }
    return false;
}

// ---- Saved record ----

void TParty::Save(LineSink lines) const
{
    // Field order must match Load exactly; a field added here must be read at the same place
    // there.
    LineWriter out(lines);
    out.Int(mediumColour);
    out.Int(lightColour);
    out.Int(darkColour);
    out.Flag(nominationDecided);
    out.Flag(conventionStarted);
    if (convention) {
        convention->Save(lines);
    } else {
        // A party always has a convention once read from the scenario; an empty one stands in.
        TConvention().Save(lines);
    }
    out.Int(getDebateCount());
    for (const auto& debate : debates)
        debate->Save(lines);
    out.Flag(inDebates);
    out.Int(getIssueCount());
    for (const auto& issue : issues)
        issue->Save(lines);
    WritePictureLines(out, picture);
    out.Int(reservedA);
    out.Int(reservedB);
    out.Int(static_cast<int>(regionalUnitKeys.size()));
    for (const std::string& key : regionalUnitKeys)
        out.Text(key);
    out.Text(id);
    out.Text(name);
    out.Text(nameNoun);
    out.Text(abbreviation);
    out.Decimal(funds);
    out.Flag(national);
    out.Int(index);
    out.Int(seatsDisplayPosition);
    out.Decimal(blockGrant);
    out.Flag(incumbent);
    // Candidates are written from leaders, claimed or not, so the record holds the whole list in
    // its order.
    out.Int(static_cast<int>(leaders.size()));
    for (const TLeader* leader : leaders)
        leader->Save(lines);
    out.Int(GetViceLeaderCount());
    for (const auto& viceLeader : viceLeaders)
        viceLeader->Save(lines);
    out.Int(static_cast<int>(extraLines.size()));
    for (const std::string& line : extraLines)
        out.Text(line);
}

int TParty::Load(LineSpan lines, int index0, TParties* owningParties, TGameServices* owningGame)
{
    // Expects a fresh party: debates, issues, candidates and running mates are appended to
    // whatever it already holds.
    game = owningGame;
    parties = owningParties;
    LineReader in(lines, index0);
    mediumColour = in.Int(saved::kColour);
    lightColour = in.Int(saved::kColour);
    darkColour = in.Int(saved::kColour);
    nominationDecided = in.Flag();
    conventionStarted = in.Flag();

    // The convention is read into a new object and stored only after its load succeeds, so a throw
    // keeps the one held before.
    auto loadedConvention = std::make_unique<TConvention>(this);
    int next = loadedConvention->Load(lines, in.Position());
    convention = std::move(loadedConvention);

    LineReader debateCount(lines, next);
    const int debateTotal = debateCount.Count(1);
    next = debateCount.Position();
    for (int i = 0; i < debateTotal; ++i) {
        // Added before its load, so a throw leaves the debate owned by the party.
        auto* debate = new TDebate();
        AddDebate(debate);
        next = debate->Load(lines, next);
    }

    LineReader platformHead(lines, next);
    // The debates flag is read here, after the debates, because Save writes it there.
    inDebates = platformHead.Flag();
    const int issueTotal = platformHead.Count(kIssueLines);
    next = platformHead.Position();
    for (int i = 0; i < issueTotal; ++i) {
        auto* issue = new TIssue();
        AddIssue(issue);
        next = issue->Load(lines, next, owningParties);
    }

    LineReader rest(lines, next);
    picture = ReadPictureLines(rest);
    reservedA = rest.Int();
    reservedB = rest.Int();
    const int keyCount = rest.Count(1);
    regionalUnitKeys.clear();
    for (int i = 0; i < keyCount; ++i)
        regionalUnitKeys.push_back(rest.Text());
    id = rest.Text();
    name = rest.Text();
    nameNoun = rest.Text();
    abbreviation = rest.Text();
    funds = rest.Decimal(saved::kFunds);
    national = rest.Flag();
    index = rest.Int();
    seatsDisplayPosition = rest.Int();
    blockGrant = rest.Decimal(ScenarioRange("parties.xml", "generalelection_block_grant"));
    incumbent = rest.Flag();

    const int leaderTotal = rest.Count(kLeaderLines);
    next = rest.Position();
    for (int i = 0; i < leaderTotal; ++i) {
        // Each candidate is owned by loadedLeaders and listed in leaders; a throw in its Load
        // frees it with the local owner.
        auto leader = std::make_unique<TLeader>();
        next = leader->Load(lines, next, this, owningGame);
        leaders.push_back(leader.get());
        loadedLeaders.push_back(std::move(leader));
    }
    // The parties' lookup must see the new candidates.
    if (owningParties)
        owningParties->LeadersChanged();

    LineReader tail(lines, next);
    const int viceLeaderTotal = tail.Count(kViceLeaderLines);
    next = tail.Position();
    for (int i = 0; i < viceLeaderTotal; ++i) {
        // AddViceLeader runs before the load, so the running mate is owned and tied to this party
        // while its record is read.
        auto* viceLeader = new TViceLeader();
        AddViceLeader(viceLeader);
        next = viceLeader->Load(lines, next, this);
    }

    LineReader extra(lines, next);
    const int extraTotal = extra.Count(1);
    extraLines.clear();
    for (int i = 0; i < extraTotal; ++i)
        extraLines.push_back(extra.Text());
    // The index after the last extra line is where the next record begins.
    return extra.Position();
}

void TParty::Setup(TPoliticalUnit* unit, TParties* owningParties)
{
    parties = owningParties;
    // The calendar is rebuilt against the unit, so contests already past the current date drop
    // out.
    InitUnitList(unit);
    regionalUnits.clear();
    if (unit) {
        // Keys naming no child are skipped, so there can be fewer regional units than keys, and
        // their indexes need not match.
        for (const std::string& key : regionalUnitKeys)
            if (TPoliticalUnit* child = unit->FindChildByName(key))
                regionalUnits.push_back(child);
    }
    if (convention)
        convention->unit = unit ? unit->FindChildByName(convention->politicalUnitName) : nullptr;
    for (const auto& poll : polls)
        poll->ResolveLinks(unit, owningParties);
    for (const auto& viceLeader : viceLeaders)
        viceLeader->RelinkUnits(unit, owningParties);
}
