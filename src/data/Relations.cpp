/*
 * Tracks how one candidate stands toward each player, in tables keyed by player pointer: relation
 * score, coalition flag, coalition move and answer, and willingness. It also keeps pact timers and
 * transferred PIPs keyed by candidate, and the offers the candidate owns. Setters change only
 * entries that already exist, so the set of players is fixed by the constructor or by Load and
 * shrinks only through RemovePlayer. On Save, player keys are written as their candidate's name,
 * and on Load they are turned back into that candidate's owning player. Load reads everything into
 * a temporary object and swaps it in only after the whole record has been read.
 */
#include "data/Relations.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

namespace {

// Maps a scenario word to the score range that ParseRelationText draws from. The ranges meet
// without gaps and cover 0 to 100.
struct RelationBand {
    const char* word;  // the scenario's word
    const char* text;  // the text shown
    int low;
    int high;
};

// These ranges use the same limits as the thresholds in GetRelationText.
const RelationBand kRelationBands[] = {
    {"VERY BAD", "Very Bad", 0, 12}, {"BAD", "Bad", 13, 37},          {"NORMAL", "Normal", 38, 62},
    {"GOOD", "Good", 63, 87},        {"VERY GOOD", "Very Good", 88, 100},
};

// The entry of a player; -1 for no player, so that a keyless entry is never taken for one.
int entryOf(const TNumberList<int>& table, const void* key)
{
    return key ? table.IndexOfTag(key) : -1;
}

// A player without an entry is ignored, so a setter never adds a row.
void setEntry(TNumberList<int>& table, const void* key, int value)
{
    const int i = entryOf(table, key);
    if (i >= 0)
        table.SetValue(i, value);
}

void deleteEntry(TNumberList<int>& table, const void* key)
{
    const int i = entryOf(table, key);
    if (i >= 0)
        table.Delete(i);
}

bool anyEntryEquals(const TNumberList<int>& table, int value)
{
    for (int i = 0; i < table.Count(); ++i)
        if (table.GetValue(i) == value)
            return true;
    return false;
}

// Player-keyed tables store TPlayer pointers as tags. This turns one back into its candidate, and
// a null tag gives null.
const TLeader* candidateOf(const void* playerKey)
{
    const TPlayer* player = static_cast<const TPlayer*>(playerKey);
    return player ? player->leader.get() : nullptr;
}

// An empty name stands for "no candidate" in the saved record.
std::string candidateKey(const TLeader* candidate) { return candidate ? candidate->name : std::string(); }

std::string partyName(const TLeader* candidate)
{
    return candidate && candidate->party ? candidate->party->name : std::string();
}

TLeader* findCandidate(const TParties* parties, const std::string& name)
{
    // A null party list or an empty name gives null without any lookup, so an empty saved key
    // loads as a keyless entry.
    if (!parties || name.empty())
        return nullptr;
    return parties->FindLeaderByName(name);
}

// A player-keyed table: count, then for each entry its value and its player's candidate id.
void savePlayerTable(LineWriter& out, const TNumberList<int>& table)
{
    out.Int(table.Count());
    for (int i = 0; i < table.Count(); ++i) {
        out.Int(table.GetValue(i));
        out.Link(candidateKey(candidateOf(table.GetTag(i))));
    }
}

void loadPlayerTable(LineReader& in, TNumberList<int>& table, const TParties* parties, const FigureRange& range)
{
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        // The value is read against the field's saved range, and the key is taken back from
        // candidate to that candidate's owning player, so loaded tables are keyed by player like
        // constructed ones.
        const int value = in.Int(range);
        const TLeader* candidate = findCandidate(parties, in.Link());
        table.Add(value, candidate ? candidate->owner : nullptr);
    }
}

}  // namespace

TRelations::TRelations(TLeader* owner, const std::vector<TPlayer*>& players) : owner_(owner)
{
    for (TPlayer* player : players) {
        // A relation of 50 falls in the "Normal" band, 38 to 62.
        relation_.Add(50, player);
        coalition_.Add(0, player);
        coalitionStatus_.Add(0, player);
        coalitionResult_.Add(0, player);
        willingness_.Add(1, player);
    }
}

TRelations::TRelations(TLeader* owner) : owner_(owner) {}

TRelations::~TRelations() = default;

std::string TRelations::GetRelationText(int score)
{
    if (score < 13)
        return "Very Bad";
    if (score <= 37)
        return "Bad";
    if (score <= 62)
        return "Normal";
    if (score <= 87)
        return "Good";
    return "Very Good";
}

int TRelations::ParseRelationText(const std::string& text)
{
    // The word is upper-cased so that "good", "Good" and "GOOD" all match the band "GOOD".
    std::string word = text;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const RelationBand& band : kRelationBands)
        if (word == band.word)
            return RandomInt(band.high - band.low + 1) + band.low;
    return -1;
}

void TRelations::SetRelation(const TPlayer* player, int score) { setEntry(relation_, player, score); }

void TRelations::AddToRelation(const TPlayer* player, int amount)
{
    const int i = entryOf(relation_, player);
    if (i >= 0)
        relation_.SetValue(i, relation_.GetValue(i) + amount);
}

int TRelations::GetRelation(const TPlayer* player) const
{
    const int i = entryOf(relation_, player);
    // A player without an entry reads as 1, the lowest value a read can return.
    if (i < 0)
        return 1;
    return std::clamp(relation_.GetValue(i), 1, 100);
}

void TRelations::SetCoalition(const TPlayer* player, bool inCoalition)
{
    setEntry(coalition_, player, inCoalition ? 1 : 0);
}

bool TRelations::IsInCoalitionWith(const TPlayer* player) const
{
    const int i = entryOf(coalition_, player);
    return i >= 0 && coalition_.GetValue(i) != 0;
}

bool TRelations::HasCoalition() const
{
    for (int i = 0; i < coalition_.Count(); ++i)
        if (coalition_.GetValue(i) != 0)
            return true;
    return false;
}

void TRelations::GetCoalitionPartners(std::vector<TPlayer*>& partners) const
{
    for (int i = 0; i < coalition_.Count(); ++i)
        if (coalition_.GetValue(i) != 0 && coalition_.GetTag(i))
            partners.push_back(static_cast<TPlayer*>(coalition_.GetTag(i)));
}

std::string TRelations::GetCoalitionText(const TPlayer* player) const
{
    return IsInCoalitionWith(player) ? "Coalition" : "";
}

std::string TRelations::GetCoalitionPartnersText() const
{
    std::vector<TPlayer*> partners;
    GetCoalitionPartners(partners);
    // Example: owner party "A" with partners "B" and "C" gives "A + B + C Coalition", and with no
    // partner just "A".
    std::string text = partyName(owner_);
    for (const TPlayer* partner : partners)
        text += " + " + partyName(partner->leader);
    if (!partners.empty())
        text += " Coalition";
    return text;
}

void TRelations::SetCoalitionStatus(const TPlayer* player, int status) { setEntry(coalitionStatus_, player, status); }

int TRelations::GetCoalitionStatus(const TPlayer* player) const
{
    const int i = entryOf(coalitionStatus_, player);
    return i >= 0 ? coalitionStatus_.GetValue(i) : 0;
}

bool TRelations::IsOfferingCoalition() const { return anyEntryEquals(coalitionStatus_, 1); }

std::string TRelations::GetCoalitionStatusText(const TPlayer* player) const
{
    switch (GetCoalitionStatus(player)) {
    case 1:
        return "Offering ...";
    case -1:
        return "Withdrawing ...";
    case 0:
        return "";
    default:
        // Any status other than 1, -1 or 0 lands here.
        ReportInternalError("error in Player::getChangeInCoalition_AS ()", "No such status");
        return "";
    }
}

void TRelations::SetCoalitionResult(const TPlayer* player, int result) { setEntry(coalitionResult_, player, result); }

int TRelations::GetCoalitionResult(const TPlayer* player) const
{
    const int i = entryOf(coalitionResult_, player);
    return i >= 0 ? coalitionResult_.GetValue(i) : 0;
}

void TRelations::SetWillingness(const TPlayer* player, bool willing) { setEntry(willingness_, player, willing ? 1 : 0); }

bool TRelations::GetWillingness(const TPlayer* player) const
{
    const int i = entryOf(willingness_, player);
    // Only an explicit 0 means unwilling, so a missing entry reads as willing.
    return i < 0 || willingness_.GetValue(i) != 0;
}

int TRelations::StartPactTimer(TLeader* candidate)
{
    const int i = FindPactTimer(candidate);
    if (i >= 0) {
        // Restarting a running pact resets it to the full term instead of adding a second timer.
        pactTimers_[static_cast<size_t>(i)].turnsLeft = kPactTurns;
        return i;
    }
    pactTimers_.push_back({candidate, kPactTurns});
    return static_cast<int>(pactTimers_.size()) - 1;
}

int TRelations::FindPactTimer(const TLeader* candidate) const
{
    if (!candidate)
        return -1;
    for (size_t i = 0; i < pactTimers_.size(); ++i)
        if (pactTimers_[i].candidate == candidate)
            return static_cast<int>(i);
    return -1;
}

const TRelations::TPactTimer* TRelations::GetPactTimer(const TLeader* candidate) const
{
    const int i = FindPactTimer(candidate);
    return i >= 0 ? &pactTimers_[static_cast<size_t>(i)] : nullptr;
}

void TRelations::RemovePactTimer(const TLeader* candidate)
{
    const int i = FindPactTimer(candidate);
    if (i >= 0)
        pactTimers_.erase(pactTimers_.begin() + i);
}

std::string TRelations::GetPactText(const TLeader* candidate) const
{
    const TPactTimer* timer = GetPactTimer(candidate);
    return timer ? "NA (" + std::to_string(timer->turnsLeft) + " Turns)" : "";
}

void TRelations::CountDownPacts()
{
    // Every timer counts once, also the one that moves up when an earlier one expires.
    size_t i = 0;
    while (i < pactTimers_.size()) {
        TPactTimer& timer = pactTimers_[i];
        --timer.turnsLeft;
        if (timer.turnsLeft > 0) {
            ++i;
            continue;
        }
        // The name is copied before the erase because the erase invalidates the reference to the
        // timer.
        const std::string lastName = timer.candidate ? timer.candidate->lastName : std::string();
        // Example: with timers at 1 and 3, the first drops to 0 and is erased. The second then
        // sits at the same index i and is counted down to 2 on the next pass.
        pactTimers_.erase(pactTimers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (owner_ && owner_->owner)
            owner_->owner->AddMessage("Non-Aggression Pact with " + lastName + " has expired.");
    }
}

int TRelations::AddTransfer(TLeader* candidate, int points)
{
    // The table is created only on the first transfer, so "no table" and "empty table" stay
    // different states, which Save and Load keep apart.
    if (!transfers_)
        transfers_.emplace();
    const int i = entryOf(*transfers_, candidate);
    if (i < 0)
        return transfers_->Add(points, candidate);
    transfers_->SetValue(i, transfers_->GetValue(i) + points);
    return i;
}

int TRelations::GetTransfer(const TLeader* candidate) const
{
    if (!transfers_)
        return 0;
    // A null candidate returns the total of all entries rather than a single entry.
    if (!candidate)
        return transfers_->Sum();
    const int i = entryOf(*transfers_, candidate);
    return i >= 0 ? transfers_->GetValue(i) : 0;
}

int TRelations::AddOffer(TOffer* offer)
{
    offers_.emplace_back(offer);
    return static_cast<int>(offers_.size()) - 1;
}

TOffer* TRelations::GetOffer(int i) const
{
    if (i < 0 || i >= getOfferCount())
        return nullptr;
    return offers_[static_cast<size_t>(i)].get();
}

std::unique_ptr<TOffer> TRelations::TakeOffer(int i)
{
    if (i < 0 || i >= getOfferCount())
        return nullptr;
    // The offer is moved out before its slot is erased, so the caller receives it intact.
    std::unique_ptr<TOffer> offer = std::move(offers_[static_cast<size_t>(i)]);
    offers_.erase(offers_.begin() + i);
    return offer;
}

// The returned pointer is dropped at once, which destroys the offer.
void TRelations::DeleteOffer(int i) { TakeOffer(i); }

void TRelations::RemovePlayer(const TPlayer* player)
{
    if (!player)
        return;
    deleteEntry(relation_, player);
    deleteEntry(coalition_, player);
    deleteEntry(coalitionStatus_, player);
    deleteEntry(coalitionResult_, player);
    // The willingness entry goes too: its key dies with the player.
    deleteEntry(willingness_, player);

    const TLeader* candidate = player->leader;
    if (!candidate)
        return;
    // Offers made by or to the leaving candidate are destroyed with the list entry.
    std::erase_if(offers_, [candidate](const std::unique_ptr<TOffer>& offer) {
        return offer->from == candidate || offer->to == candidate;
    });
    RemovePactTimer(candidate);
    if (transfers_)
        deleteEntry(*transfers_, candidate);
}

void TRelations::Save(LineSink lines) const
{
    LineWriter out(lines);
    // Saved order: coalition, status and result tables, the pact timers as name and turns, the
    // transfers or the null marker, then relation and willingness, then the offer count and each
    // offer. Load reads in exactly this order.
    savePlayerTable(out, coalition_);
    savePlayerTable(out, coalitionStatus_);
    savePlayerTable(out, coalitionResult_);
    out.Int(getPactTimerCount());
    for (const TPactTimer& timer : pactTimers_) {
        out.Link(candidateKey(timer.candidate));
        out.Int(timer.turnsLeft);
    }
    if (!transfers_) {
        // The marker, rather than a count of 0, records that no transfer table exists, so that an
        // empty table still loads as a table.
        out.Text(kNullLink);
    } else {
        out.Int(transfers_->Count());
        for (int i = 0; i < transfers_->Count(); ++i) {
            out.Int(transfers_->GetValue(i));
            out.Link(candidateKey(static_cast<const TLeader*>(transfers_->GetTag(i))));
        }
    }
    savePlayerTable(out, relation_);
    savePlayerTable(out, willingness_);
    out.Int(getOfferCount());
    for (const auto& offer : offers_)
        offer->Save(lines);
}

int TRelations::Load(LineSpan lines, int index, const TParties* parties, TLeader* owner)
{
    // Everything is read into this temporary object first. The swaps at the end hand the old
    // contents to it, and they are destroyed when it goes out of scope.
    TRelations loaded(owner);
    LineReader in(lines, index);
    loadPlayerTable(in, loaded.coalition_, parties, saved::kFlag);
    loadPlayerTable(in, loaded.coalitionStatus_, parties, saved::kCoalitionStatus);
    loadPlayerTable(in, loaded.coalitionResult_, parties, saved::kCoalitionResult);
    const int timerCount = in.Count(2);
    for (int i = 0; i < timerCount; ++i) {
        TPactTimer timer;
        timer.candidate = findCandidate(parties, in.Link());
        timer.turnsLeft = in.Int(saved::kPactTurns);
        loaded.pactTimers_.push_back(timer);
    }
    const int transfersAt = in.Position();
    // Peeks at the line without consuming it. Only the marker line itself is skipped, and anything
    // else is read as a count followed by entries.
    if (static_cast<size_t>(transfersAt) < lines.size() && lines[static_cast<size_t>(transfersAt)] == kNullLink) {
        in.Text();
    } else {
        loaded.transfers_.emplace();
        const int count = in.Count(2);
        for (int i = 0; i < count; ++i) {
            const int points = in.Int(saved::kInfluenceInPlay);
            loaded.transfers_->Add(points, findCandidate(parties, in.Link()));
        }
    }
    loadPlayerTable(in, loaded.relation_, parties, saved::kRelation);
    loadPlayerTable(in, loaded.willingness_, parties, saved::kFlag);
    // Each offer takes at least 14 lines: two names, state, reserved, a count, requested PIPs and
    // eight flags.
    const int offerCount = in.Count(14);
    int pos = in.Position();
    for (int i = 0; i < offerCount; ++i) {
        auto offer = std::make_unique<TOffer>();
        // Each offer's Load returns the line after its record, and the last returned index is the
        // one the caller gets.
        pos = offer->Load(lines, pos, parties);
        loaded.offers_.push_back(std::move(offer));
    }

    // Nothing is stored until every read above has succeeded, so a read that throws leaves the
    // owner and all tables unchanged.
    owner_ = owner;
    std::swap(coalition_, loaded.coalition_);
    std::swap(coalitionStatus_, loaded.coalitionStatus_);
    std::swap(coalitionResult_, loaded.coalitionResult_);
    std::swap(pactTimers_, loaded.pactTimers_);
    std::swap(transfers_, loaded.transfers_);
    std::swap(relation_, loaded.relation_);
    std::swap(willingness_, loaded.willingness_);
    std::swap(offers_, loaded.offers_);
    return pos;
}
