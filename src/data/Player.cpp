/*
 * Keeps one player's campaign state, from money and messages to live polls, a poll history and the
 * HQ. The player marks its candidate and running mate as owned by setting their owner to itself.
 * Removals from the history are lazy: ForgetCandidateInHistory only queues the leader, and
 * settleHistoryPoll applies the queue to one entry just before it is handed out, saved or
 * relinked. It tracks progress in historyForgotten, which holds one entry per pollHistory entry.
 * Save and Load handle every part in one fixed order; each nested Load returns the line where the
 * next part starts, and Load claims the candidate last.
 */
#include "data/Player.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/GameServices.h"
#include "data/units/HQ.h"
#include "data/events/Interviewer.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/RegionInfo.h"
#include "data/campaign/Research.h"
#include "data/SavedRanges.h"
#include "data/campaign/Spies.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Numbers.h"

namespace {

// The least lines a record takes, for checking counts against the lines left.
constexpr int kGoalLines = 3;
// The same bound for one region record, passed to Count when the regions are read.
constexpr int kRegionLines = 16;

// Writes the count first, then one text line per entry, which is the layout readList expects.
void writeList(LineWriter& out, const StringList& list)
{
    out.Int(static_cast<int>(list.size()));
    for (const std::string& line : list)
        out.Text(line);
}

// The count is checked at one line per entry at least, before the list reserves room for it.
StringList readList(LineReader& in)
{
    const int count = in.Count(1);
    StringList list;
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        list.push_back(in.Text());
    return list;
}

// Each byte goes through unsigned char because std::tolower takes only values of that range or
// EOF; the ledger sort uses this for a case-blind order.
std::string lowerCased(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The ledger's "category=amount" lines split at the first "=".
std::string ledgerCategory(const std::string& line) { return line.substr(0, line.find('=')); }

// A line without "=", or whose text after it does not parse, counts as 0. For example "Ads=12.5"
// gives 12.5, while "Ads" gives 0.
double ledgerAmount(const std::string& line)
{
    const size_t mark = line.find('=');
    double value = 0.0;
    if (mark == std::string::npos || !ParseDecimal(line.substr(mark + 1), value))
        return 0.0;
    return value;
}

// std::trunc cuts toward zero, so 2.9 becomes 2 and -2.9 becomes -2; without a game the cost is 0.
int spyCostOf(const TGameServices* game)
{
    return game ? static_cast<int>(std::trunc(game->getSpyCostPerTurn())) : 0;
}

}  // namespace

// ---- The owned candidate ----

TOwnedLeader::~TOwnedLeader() = default;

// Leaves this holder empty and hands the candidate to the caller.
std::unique_ptr<TLeader> TOwnedLeader::release() { return std::move(owned); }

// Assigning the pointer already held does nothing, because resetting with it would delete the
// candidate it still holds. Any other pointer deletes the previous candidate and is kept instead.
TOwnedLeader& TOwnedLeader::operator=(TLeader* candidate)
{
    if (candidate != owned.get())
        owned.reset(candidate);
    return *this;
}

// ---- Construction ----

TPlayer::TPlayer(TGameServices* owningGame)
    : game(owningGame), privatePoll(std::make_unique<TPollData>(this, owningGame)),
      primariesPoll(std::make_unique<TPollData>(this, owningGame)), strategy1(std::make_unique<TElectoralStrategy>()),
      strategy2(std::make_unique<TElectoralStrategy>()), hq(std::make_unique<HQ>()),
      adBox(std::make_unique<AdBox>(owningGame)), research(std::make_unique<TResearch>()),
      theme(std::make_unique<Theme>()), policySpeeches(std::make_unique<PolicySpeechesBox>()),
      spies(std::make_unique<SpiesBox>(spyCostOf(owningGame)))
{
    // The default HQ is built in the initializer list without the player, so it is linked back
    // here.
    hq->SetPlayer(this);
}

// Builds the defaults through the other constructor, then replaces the theme, speeches, strategies
// and HQ with ones made for these issues and the root's seats. The two flags are not used.
TPlayer::TPlayer(TGameServices* owningGame, bool /*regionalism*/, bool /*secondFlag*/, int baseCommandPoints,
                 int computerDifficulty, int daysPerTurn, const std::vector<TIssue*>& issues)
    : TPlayer(owningGame)
{
    theme = std::make_unique<Theme>(issues);
    policySpeeches = std::make_unique<PolicySpeechesBox>(issues);
    spinProfiles = MARLintArray(3);
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    strategy1 = std::make_unique<TElectoralStrategy>(root);
    strategy2 = std::make_unique<TElectoralStrategy>(root);
    // There is one RegionInfo per fundamental unit of the root, and none without a game or root.
    const int seats = root ? root->GetFundamentalUnitCount() : 0;
    regionalOrganisation.resize(static_cast<size_t>(seats));
    hq = std::make_unique<HQ>(this, seats, baseCommandPoints, computerDifficulty, daysPerTurn, game);
}

TPlayer::~TPlayer() = default;

// The owner is set while the unique_ptr still holds the candidate; release() then gives up that
// hold and leader keeps the pointer.
void TPlayer::SetLeader(std::unique_ptr<TLeader> candidate)
{
    if (candidate)
        candidate->owner = this;
    leader = candidate.release();
}

void TPlayer::SetViceLeader(std::unique_ptr<TViceLeader> mate)
{
    if (mate)
        mate->owner = this;
    viceLeader = std::move(mate);
}

// The owner is cleared before handing the mate out, so it no longer points back at this player.
std::unique_ptr<TViceLeader> TPlayer::TakeViceLeader()
{
    if (viceLeader)
        viceLeader->owner = nullptr;
    return std::move(viceLeader);
}

bool TPlayer::ClaimLeader(const std::string& leaderName, TParties* parties)
{
    // The null link is the text Save writes for an absent record, so it never names a candidate.
    if (!parties || leaderName.empty() || leaderName == kNullLink)
        return false;
    // Parties are searched in order, and the first candidate of that name whose party agrees to
    // release it is taken. The result is false when no party releases one.
    for (int i = 0; i < parties->GetCount(); ++i) {
        TParty* party = parties->GetParty(i);
        TLeader* candidate = party->FindLeaderByName(leaderName);
        if (candidate && party->ReleaseLoadedLeader(candidate)) {
            SetLeader(std::unique_ptr<TLeader>(candidate));
            return true;
        }
    }
    return false;
}

void TPlayer::CheckEveryLeaderClaimed(const TParties* parties)
{
    if (!parties)
        return;
    // Throws for the first party, in list order, that still reports an unclaimed leader.
    for (int i = 0; i < parties->GetCount(); ++i)
        if (parties->GetParty(i)->HasUnclaimedLeaders())
            throw RecordError("a candidate of the party \"" + parties->GetParty(i)->id + "\" belongs to no player");
}

// ---- Goals and messages ----

PlayerGoal TPlayer::GetGoal(int i) const
{
    // An out-of-range index gives a default-constructed goal.
    if (i < 0 || i >= getGoalCount())
        return {};
    return goals[static_cast<size_t>(i)];
}

int TPlayer::AddGoal(const std::string& kind, const std::string& value, const std::string& outOf)
{
    goals.push_back({kind, value, outOf});
    // The index of the goal just appended.
    return getGoalCount() - 1;
}

// Every goal is scanned, so the last "seats" goal whose value parses and is not "-1" wins. For
// example, "120" followed by "-1" gives 120; with no such goal the result is -1.
int TPlayer::SeatsGoal() const
{
    int seats = -1;
    for (const PlayerGoal& goal : goals) {
        int64_t value = 0;
        if (goal.kind == "seats" && goal.value != "-1" && ParseInteger(goal.value, value))
            seats = static_cast<int>(value);
    }
    return seats;
}

int TPlayer::AddMessage(const std::string& text)
{
    // Only a player of type 0 keeps messages; any other type gets -1 and nothing is stored.
    if (type != 0)
        return -1;
    messages.push_back(text);
    return static_cast<int>(messages.size()) - 1;
}

std::string TPlayer::GetMessage(int i) const
{
    // An out-of-range index gives an empty string.
    if (i < 0 || i >= GetMessageCount())
        return "";
    return messages[static_cast<size_t>(i)];
}

// ---- Spin and ad credits ----

int TPlayer::GetSpin(const TNewsStory* story) const
{
    // A story with no spin entry reads as 0.
    const int i = spin.IndexOfTag(story);
    return i >= 0 ? spin.GetValue(i) : 0;
}

// Only a story already tracked is changed. Setting it to 0 deletes its entry, so a zero is never
// stored by this path.
void TPlayer::SetSpin(const TNewsStory* story, int points)
{
    const int i = spin.IndexOfTag(story);
    if (i < 0)
        return;
    if (points == 0)
        spin.Delete(i);
    else
        spin.SetValue(i, points);
}

// An untracked story gets a new entry with the points as given. A tracked one goes through
// SetSpin, so a sum reaching 0 removes it: 3 followed by -3 leaves no entry.
void TPlayer::AddSpin(TNewsStory* story, int points)
{
    const int i = spin.IndexOfTag(story);
    if (i < 0)
        spin.Add(points, story);
    else
        SetSpin(story, spin.GetValue(i) + points);
}

// Credits form a multiset: adding always appends, even a duplicate. Removing erases only the first
// match and ignores an id that is absent.
void TPlayer::ChangeAdCredit(const std::string& adTypeId, bool add)
{
    if (add) {
        adCredits.push_back(adTypeId);
        return;
    }
    const auto found = std::find(adCredits.begin(), adCredits.end(), adTypeId);
    if (found != adCredits.end())
        adCredits.erase(found);
}

// ---- Polls ----

void TPlayer::FillPrivatePoll(TPollData* poll, TPoliticalUnit* root, int pollingError)
{
    // Without a leader or a leader's party, both polls are left untouched.
    if (leader && leader->party)
        leader->party->FillPoll(primariesPoll.get(), poll, pollingError, root);
}

// The two vectors grow together, so index i of historyForgotten describes pollHistory[i]. A null
// poll adds nothing to either.
void TPlayer::AddPollToHistory(std::unique_ptr<TPollData> poll)
{
    if (!poll)
        return;
    // A new poll is taken from tables that have forgotten every removed candidate already.
    pollHistory.push_back(std::move(poll));
    historyForgotten.push_back(removedFromHistory.size());
}

void TPlayer::TakePollIntoHistory(const TPollData& poll, TGameServices* game)
{
    auto entry = std::make_unique<TPollData>(this, game);
    // Records are shared with the latest entry only while it has forgotten every removed
    // candidate: forgetting one later changes its records, not the new entry's.
    TPollData* latest = !pollHistory.empty() && historyForgotten.back() == removedFromHistory.size()
                            ? pollHistory.back().get()
                            : nullptr;
    entry->TakeHistoryEntry(poll, latest);
    AddPollToHistory(std::move(entry));
}

TPollData* TPlayer::GetPollFromHistory(int i) const
{
    if (i < 0 || i >= GetPollHistoryCount())
        return nullptr;
    // Pending removals are applied first, so the caller never sees a candidate removed after the
    // poll was stored.
    settleHistoryPoll(static_cast<size_t>(i));
    // Whoever asks may change the poll (the graphs rewrite lead status).
    TPollData* poll = pollHistory[static_cast<size_t>(i)].get();
    poll->OwnRecords();
    return poll;
}

TPollData* TPlayer::GetPreviousPoll() const
{
    const int count = GetPollHistoryCount();
    if (count == 0)
        return nullptr;
    // With one entry the result is that entry; with more it is the one before the last, so a count
    // of 5 gives index 3.
    return GetPollFromHistory(count == 1 ? 0 : count - 2);
}

void TPlayer::ForgetCandidateInHistory(const TPlayer* removed)
{
    // This only queues the leader for later. With an empty history there is nothing to forget, and
    // entries added later start past the queue because AddPollToHistory records its size.
    if (removed && removed->leader && !pollHistory.empty())
        removedFromHistory.push_back(removed->leader);
}

void TPlayer::settleHistoryPoll(size_t i) const
{
    // forgotten counts the removals already applied to this entry, and only the ones after it are
    // applied. For example, with forgotten at 1 and three queued, the second and third are removed
    // and forgotten becomes 3.
    size_t& forgotten = historyForgotten[i];
    if (forgotten == removedFromHistory.size())
        return;
    const std::vector<const TLeader*> pending(removedFromHistory.begin() + static_cast<std::ptrdiff_t>(forgotten),
                                              removedFromHistory.end());
    // The entry takes its own copy of the records before removing from them, so an entry sharing
    // those records is left as it was.
    pollHistory[i]->OwnRecords();
    pollHistory[i]->RemoveCandidates(pending);
    forgotten = removedFromHistory.size();
}

// ---- Money ----

void TPlayer::AddFunds(double amount)
{
    // fundsRaised is the running total, and raisedThisTurn is the same sum for the current turn.
    fundsRaised += amount;
    raisedThisTurn += amount;
}

void TPlayer::BookExpense(const std::string& amountText, const std::string& category)
{
    double amount = 0.0;
    // An amount that fails to parse books 0, but it still creates the category line.
    if (!ParseDecimal(amountText, amount))
        amount = 0.0;
    // The amount is added to the first line whose text before "=" equals the category exactly,
    // case included. For example, booking "5" to "Ads" twice leaves one Ads line worth 10; an
    // unknown category appends a new line.
    for (std::string& line : financeLedger) {
        if (line.find('=') != std::string::npos && ledgerCategory(line) == category) {
            line = category + "=" + FormatDecimalForFile(ledgerAmount(line) + amount);
            return;
        }
    }
    financeLedger.push_back(category + "=" + FormatDecimalForFile(amount));
}

const StringList& TPlayer::GetFinanceSummary()
{
    // The ledger itself is reordered. The sort is stable, so lines that differ only by case keep
    // their relative order.
    std::stable_sort(financeLedger.begin(), financeLedger.end(),
                     [](const std::string& a, const std::string& b) { return lowerCased(a) < lowerCased(b); });
    financeSummary.clear();
    const std::string currency = game ? game->getCurrencySymbol() : std::string();
    for (const std::string& line : financeLedger) {
        // Each amount is shown as its absolute value with the fraction cut off, so -12.7 appears
        // as 12.
        const double whole = std::trunc(std::fabs(ledgerAmount(line)));
        financeSummary.push_back(ledgerCategory(line) + ": " + currency + " " + FormatNumber(whole, 0));
    }
    return financeSummary;
}

void TPlayer::SetInterviewer(TInterviewer* link)
{
    // An owned interviewer is destroyed when a different one is linked, and relinking the same one
    // keeps it. A link set here is not owned.
    if (ownedInterviewer && ownedInterviewer.get() != link)
        ownedInterviewer.reset();
    interviewer = link;
}

int TPlayer::GetRegionCount() const { return static_cast<int>(regionalOrganisation.size()); }

const RegionInfo* TPlayer::GetRegionInfo(int i) const
{
    // An out-of-range index gives null; the non-const overload follows the same rule.
    if (i < 0 || i >= GetRegionCount())
        return nullptr;
    return &regionalOrganisation[static_cast<size_t>(i)];
}

void TPlayer::SetEndorserOffers(std::unique_ptr<EndorserOfferBox> box) { endorserOffers = std::move(box); }

// ---- Activities ----

void TPlayer::PrepareLeaderActivity(TActivity* activity, TPlayer* player, int /*flag*/)
{
    if (!activity)
        return;
    ActivityPreparation inputs;
    inputs.game = game;
    inputs.player = player;
    // Organisation is the first region's counter2, or 0 when there are no regions.
    inputs.organisation = regionalOrganisation.empty() ? 0 : regionalOrganisation.front().counter2;
    // The leader's fame, command strength and charisma are used only when a leader exists. Theme
    // and speeches always come from this player, even when `player` is another one.
    if (leader) {
        inputs.howWellKnown = leader->howWellKnown;
        inputs.commandStrength = leader->commandStrength;
        inputs.charisma = leader->charisma;
    }
    inputs.theme = theme.get();
    inputs.speeches = policySpeeches.get();
    PrepareActivity(*activity, inputs);
}

void TPlayer::PrepareViceLeaderActivity(TActivity* activity, TPlayer* player, int /*flag*/)
{
    if (!activity)
        return;
    ActivityPreparation inputs;
    inputs.game = game;
    inputs.player = player;
    inputs.organisation = regionalOrganisation.empty() ? 0 : regionalOrganisation.front().counter2;
    // Command strength stays the leader's, while fame and charisma come from the running mate.
    if (leader)
        inputs.commandStrength = leader->commandStrength;
    if (viceLeader) {
        inputs.howWellKnown = viceLeader->howWellKnown;
        inputs.charisma = viceLeader->charisma;
    }
    inputs.theme = theme.get();
    inputs.speeches = policySpeeches.get();
    inputs.runningMate = true;
    PrepareActivity(*activity, inputs);
}

int TPlayer::ScheduleActivity(std::unique_ptr<TActivity> activity, bool runningMate)
{
    // Returns -1 without charging any command points when the activity is null or the chosen
    // person is missing.
    if (!activity || (runningMate ? !viceLeader : !leader))
        return -1;
    // Points are charged before placing, whatever PlaceActivity returns afterwards.
    hq->AddUsedCommandPoints(activity->commandPoints);
    // An activity whose basePower is -1 is placed without being prepared.
    if (activity->basePower != -1) {
        if (runningMate)
            PrepareViceLeaderActivity(activity.get(), this, 0);
        else
            PrepareLeaderActivity(activity.get(), this, 0);
    }
    // Without a game the date passed is 0.
    const TDateTime today = game ? game->getCurrentDate() : 0.0;
    ActivitySchedule& schedule = runningMate ? viceLeader->GetSchedule() : leader->GetSchedule();
    return schedule.PlaceActivity(std::move(activity), today);
}

void TPlayer::ResolveScheduleLinks(TPoliticalUnit* root)
{
    // Only the people present have their schedules relinked.
    if (leader)
        leader->GetSchedule().ResolveLinks(game, root);
    if (viceLeader)
        viceLeader->GetSchedule().ResolveLinks(game, root);
}

RegionInfo* TPlayer::GetRegionInfo(int i)
{
    return i >= 0 && i < GetRegionCount() ? &regionalOrganisation[static_cast<size_t>(i)] : nullptr;
}

// ---- A player leaves ----

void TPlayer::OnCandidateRemoved(const TPlayer* removed, bool fromPolls)
{
    if (!removed)
        return;
    // The two live polls are changed only on request; the history is not touched here.
    if (fromPolls) {
        privatePoll->RemovePlayer(removed);
        primariesPoll->RemovePlayer(removed);
    }
    if (leader)
        leader->OnCandidateRemoved(removed);
    // The loop walks backwards so that deleting an entry does not shift the ones still to be
    // visited; the ad and spy loops below do the same.
    for (int i = spin.Count() - 1; i >= 0; --i) {
        const auto* story = static_cast<const TNewsStory*>(spin.GetTag(i));
        if (story && story->player == removed)
            spin.Delete(i);
    }
    research->RemoveTarget(removed);
    // Theme slots aimed at the removed player are turned toward this player instead of being left
    // empty.
    for (int slot = 0; slot < Theme::kSlotCount; ++slot)
        if (theme->GetSlotWho(slot) == removed)
            theme->SetSlotWho(this, slot);
    for (int i = adBox->getCount() - 1; i >= 0; --i)
        if (adBox->GetAd(i)->subject == removed)
            adBox->DeleteAd(i);
    for (int i = spies->getCount() - 1; i >= 0; --i)
        if (spies->GetSpy(i)->target == removed)
            spies->RemoveSpy(i);
    // Summary texts are kept by player index: the removed player's text is dropped and the ones
    // after it move down. For example, with 4 texts, removing index 1 moves 2 to 1 and 3 to 2,
    // then clears 3.
    if (removed->index < 0 || removed->index >= kSummaryTextCount)
        return;
    for (int i = removed->index; i < kSummaryTextCount - 1; ++i)
        summaryTexts[static_cast<size_t>(i)] = std::move(summaryTexts[static_cast<size_t>(i) + 1]);
    summaryTexts[kSummaryTextCount - 1].clear();
}

void TPlayer::RemoveCandidatesFromPolls(const std::vector<const TLeader*>& candidates)
{
    // Only the live polls are changed; history entries go through ForgetCandidateInHistory
    // instead.
    privatePoll->RemoveCandidates(candidates);
    primariesPoll->RemoveCandidates(candidates);
}

// ---- Saved record ----

void TPlayer::Save(LineSink lines) const
{
    // Fields are written in the exact order Load reads them, so a change on one side must be
    // mirrored on the other.
    LineWriter out(lines);
    writeList(out, adCredits);
    out.Int(reservedA);
    out.Int(reservedB);
    out.Decimal(fundsRaised);
    out.Decimal(raisedThisTurn);
    writeList(out, financeLedger);
    writeList(out, financeSummary);
    out.Int(getGoalCount());
    for (const PlayerGoal& goal : goals) {
        out.Text(goal.kind);
        out.Text(goal.value);
        out.Text(goal.outOf);
    }
    out.Flag(interviewOffered);
    out.Flag(interviewAnswered);
    // A missing interviewer is written as the null link line, which Load checks for before
    // building one.
    if (interviewer)
        interviewer->Save(lines);
    else
        out.Text(kNullLink);
    out.Int(interviewChance);
    // The leader is saved by name, or as an empty link when there is none; Load claims it by that
    // name.
    out.Link(leader ? leader->name : std::string());
    spinProfiles.Save(lines);
    for (int value : {reservedC, outOfFundsAnnounced, incumbent, reservedD, reservedE})
        out.Int(value);
    for (int size : pictureSizes)
        out.Int(size);
    writeList(out, messages);
    privatePoll->Save(lines);
    primariesPoll->Save(lines);
    out.Int(newPollOrdered);
    out.Int(dailyPolling);
    out.Int(pollFlag);
    out.Int(GetPollHistoryCount());
    // Most of a history's records are those of the day before, shared: their texts are
    // written once and copied after.
    TPollData::RecordTexts dayBeforeTexts;
    for (size_t i = 0; i < pollHistory.size(); ++i) {
        // Each entry is settled before it is written, so queued removals reach the file and the
        // history reloads with nothing pending.
        settleHistoryPoll(i);
        pollHistory[i]->Save(lines, i > 0 ? pollHistory[i - 1].get() : nullptr, dayBeforeTexts);
    }
    strategy1->Save(lines);
    strategy2->Save(lines);
    out.Int(generalStanding);
    out.Int(primariesStanding);
    // The count is written so that Load knows how many text lines follow.
    out.Int(kSummaryTextCount);
    for (const std::string& text : summaryTexts)
        out.Text(text);
    writeList(out, turnMessages);
    if (viceLeader)
        viceLeader->Save(lines);
    else
        out.Text(kNullLink);
    out.Flag(bonusesApplied);
    hq->Save(lines);
    out.Int(GetRegionCount());
    for (const RegionInfo& region : regionalOrganisation)
        region.Save(lines);
    out.Int(reservedF);
    out.Int(index);
    out.Int(type);
    out.Flag(reservedFlag);
    out.Flag(remote);
    out.Flag(withdrawn);
    out.Flag(handOverMark);
}

int TPlayer::Load(LineSpan lines, int start, TParties* parties, TPoliticalUnit* root,
                  TGameServices* owningGame)
{
    // Each part is read with a fresh LineReader starting where the previous part ended.
    game = owningGame;
    LineReader in(lines, start);
    adCredits = readList(in);
    reservedA = in.Int();
    reservedB = in.Int();
    fundsRaised = in.Decimal(saved::kFunds);
    raisedThisTurn = in.Decimal(saved::kFunds);
    financeLedger = readList(in);
    financeSummary = readList(in);
    // Each goal takes three text lines, hence the bound.
    const int goalCount = in.Count(kGoalLines);
    goals.clear();
    for (int i = 0; i < goalCount; ++i) {
        PlayerGoal goal;
        goal.kind = in.Text();
        goal.value = in.Text();
        goal.outOf = in.Text();
        goals.push_back(std::move(goal));
    }
    interviewOffered = in.Flag();
    interviewAnswered = in.Flag();
    int next = in.Position();
    // Any previous interviewer is dropped before the check, so a null link leaves none.
    ownedInterviewer.reset();
    interviewer = nullptr;
    // The null link line stands for no interviewer, matching Save.
    if (next < static_cast<int>(lines.size()) && lines[static_cast<size_t>(next)] == kNullLink) {
        ++next;
    } else {
        auto loaded = std::make_unique<TInterviewer>();
        next = loaded->Load(lines, next);
        ownedInterviewer = std::move(loaded);
        interviewer = ownedInterviewer.get();
    }
    LineReader middle(lines, next);
    interviewChance = middle.Int();
    const std::string leaderName = middle.Link();
    MARLintArray profiles;
    LineReader afterProfiles(lines, profiles.Load(lines, middle.Position()));
    spinProfiles = profiles;
    for (int* field : {&reservedC, &outOfFundsAnnounced, &incumbent, &reservedD, &reservedE})
        *field = afterProfiles.Int();
    for (int& size : pictureSizes)
        size = afterProfiles.Int();
    messages = readList(afterProfiles);

    // The poll is replaced only after its Load returns, so a Load that throws leaves the old poll
    // in place.
    auto loadPoll = [&](int at, std::unique_ptr<TPollData>& poll) {
        auto loaded = std::make_unique<TPollData>(this, game);
        at = loaded->Load(lines, at, parties);
        poll = std::move(loaded);
        return at;
    };
    next = loadPoll(afterProfiles.Position(), privatePoll);
    next = loadPoll(next, primariesPoll);
    LineReader pollFlags(lines, next);
    newPollOrdered = pollFlags.Int();
    dailyPolling = pollFlags.Int();
    pollFlag = pollFlags.Int();
    const int historyCount = pollFlags.Count(1);
    next = pollFlags.Position();
    pollHistory.clear();
    // The loaded history has no queued removals, so every entry starts with 0 applied, matching
    // the empty queue.
    removedFromHistory.clear();
    historyForgotten.clear();
    TPollData::RecordTexts dayBefore;
    for (int i = 0; i < historyCount; ++i) {
        // Each day's records that read as the day before's are shared with it, as in play.
        auto poll = std::make_unique<TPollData>(this, game);
        next = poll->Load(lines, next, parties, pollHistory.empty() ? nullptr : pollHistory.back().get(), &dayBefore);
        pollHistory.push_back(std::move(poll));
        historyForgotten.push_back(0);
    }
    // Both strategies are loaded before either replaces the current one.
    auto loadedStrategy1 = std::make_unique<TElectoralStrategy>();
    next = loadedStrategy1->Load(lines, next, root);
    auto loadedStrategy2 = std::make_unique<TElectoralStrategy>();
    next = loadedStrategy2->Load(lines, next, root);
    strategy1 = std::move(loadedStrategy1);
    strategy2 = std::move(loadedStrategy2);

    LineReader texts(lines, next);
    generalStanding = texts.Int();
    primariesStanding = texts.Int();
    const int textCount = texts.Count(1);
    for (auto& text : summaryTexts)
        text.clear();
    // Texts beyond kSummaryTextCount are read to keep the position but are dropped; slots with no
    // saved text stay empty.
    for (int i = 0; i < textCount; ++i) {
        std::string text = texts.Text();
        if (i < kSummaryTextCount)
            summaryTexts[static_cast<size_t>(i)] = std::move(text);
    }
    turnMessages = readList(texts);
    next = texts.Position();
    viceLeader.reset();
    // As with the interviewer, the null link line means no running mate.
    if (next < static_cast<int>(lines.size()) && lines[static_cast<size_t>(next)] == kNullLink) {
        ++next;
    } else {
        auto mate = std::make_unique<TViceLeader>();
        next = mate->Load(lines, next, nullptr, parties);
        // SetViceLeader marks this player as the mate's owner.
        SetViceLeader(std::move(mate));
    }
    LineReader afterMate(lines, next);
    bonusesApplied = afterMate.Flag();
    auto loadedHQ = std::make_unique<HQ>();
    next = loadedHQ->Load(lines, afterMate.Position(), this, game);
    hq = std::move(loadedHQ);

    LineReader regions(lines, next);
    const int regionCount = regions.Count(kRegionLines);
    next = regions.Position();
    // Regions are loaded into a new vector and replace the old ones only when all of them are
    // read.
    std::vector<RegionInfo> loadedRegions(static_cast<size_t>(regionCount));
    for (RegionInfo& region : loadedRegions)
        next = region.Load(lines, next);
    regionalOrganisation = std::move(loadedRegions);

    LineReader tail(lines, next);
    reservedF = tail.Int();
    index = tail.Int();
    type = tail.Int();
    reservedFlag = tail.Flag();
    remote = tail.Flag();
    withdrawn = tail.Flag();
    handOverMark = tail.Flag();

    // Spin and endorser offers are not saved, so they restart empty. The spies box is rebuilt with
    // the game's current cost.
    spin.Clear();
    endorserOffers.reset();
    spies = std::make_unique<SpiesBox>(spyCostOf(game));
    // The candidate last, so that a damaged record leaves every candidate with its party.
    if (!leaderName.empty() && !ClaimLeader(leaderName, parties))
        tail.Fail("the candidate \"" + leaderName + "\" is unknown or belongs to another player");
    return tail.Position();
}

void TPlayer::RelinkUnits(TPoliticalUnit* root, TParties* parties)
{
    // The live polls are relinked first, then the history from oldest to newest. Each history
    // entry is passed the entry before it, so records it shares with the day before resolve as
    // they did there.
    privatePoll->ResolveLinks(root, parties);
    primariesPoll->ResolveLinks(root, parties);
    const TPollData* dayBefore = nullptr;
    for (size_t i = 0; i < pollHistory.size(); ++i) {
        // Pending removals are applied before linking, so a removed candidate's records are not
        // resolved.
        settleHistoryPoll(i);
        // A record shared with the day before was linked with it; its names find the same
        // election again.
        pollHistory[i]->ResolveLinks(root, parties, dayBefore);
        dayBefore = pollHistory[i].get();
    }
    if (viceLeader)
        viceLeader->RelinkUnits(root, parties);
}
