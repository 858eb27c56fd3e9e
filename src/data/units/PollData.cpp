/*
 * Holds a poll's seat records, which it owns or shares with other polls through each record's
 * sharedWith count, plus a name index that polls over the same units in the same order share, and
 * a stamp renewed on every change of the record set. Per-unit queries find a record through the
 * index, with no unit meaning the last record. TakeSnapshot, Assign and TakeHistoryEntry fill a
 * poll from live records or another poll; a history entry reuses the previous day's unchanged
 * records, and OwnRecords must come before changing any shared record. Load reads records without
 * elections, so ResolveLinks must follow before unit lookups can find anything.
 */
#include "data/units/PollData.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include <memory>
#include <unordered_map>

#include "data/SavedRanges.h"
#include "data/units/ElectionEvent.h"
#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "util/LineRecord.h"

namespace {

// False for a null record, an unlinked record, or an election not yet resolved.
bool isResolved(const TSeats* record)
{
    return record && record->election && record->election->resolved;
}

// The record must not be null; an unlinked record gives a null unit, which the index keeps in
// place so positions still line up.
const TPoliticalUnit* unitOf(const TSeats* record)
{
    return record->election ? record->election->unit : nullptr;
}

}  // namespace

// Unit names never change once the tree is built, so an index over the same units in the same
// order finds the same records.
struct TPollData::NameIndex {
    // One entry per record, in record order; indexFits compares these pointers against the
    // records' current units.
    std::vector<const TPoliticalUnit*> units;
    // Holds only the first position of each name, because emplace never overwrites an existing
    // key.
    std::unordered_map<std::string, int> byName;
    // The same answers for the records' own units, found without hashing a name.
    std::unordered_map<const TPoliticalUnit*, int> byUnit;
};

TPollData::TPollData(TPlayer* pollOwner, TGameServices* owningGame) : game(owningGame), owner(pollOwner) {}

// Releasing rather than deleting lets records shared with other polls outlive this one.
TPollData::~TPollData() { clearRecords(); }

// Each call takes a fresh number from the shared counter, so RecordsStamp differs after any change
// of the set; TakeHistoryEntry relies on this.
void TPollData::recordsChanged() { recordsStamp = TPercentages::NextChangeStamp(); }

// sharedWith counts holders beyond the first: a record held by three polls has 2, so the first two
// releases only decrement it and the third deletes it.
void TPollData::releaseRecord(TSeats* record)
{
    if (record && record->sharedWith > 0)
        --record->sharedWith;
    else
        delete record;
}

void TPollData::clearRecords()
{
    for (TSeats* record : records)
        releaseRecord(record);
    records.clear();
    // With no records left, no layout is held, so GetRecordLayout gives none.
    nameIndex.reset();
    recordsChanged();
}

// Compares unit pointers, not names, so an index built over another tree's units with equal names
// does not fit.
bool TPollData::indexFits(const NameIndex& index) const
{
    if (index.units.size() != records.size())
        return false;
    for (size_t i = 0; i < records.size(); ++i)
        if (index.units[i] != unitOf(records[i]))
            return false;
    return true;
}

void TPollData::rebuildIndex(const std::shared_ptr<const NameIndex>& shared)
{
    // The stamp changes even when the current index is kept, because the records themselves
    // changed.
    recordsChanged();
    if (shared && indexFits(*shared)) {
        nameIndex = shared;
        return;
    }
    // Keeps the current index when the new records still stand for the same units, which keeps the
    // layout id stable.
    if (nameIndex && indexFits(*nameIndex))
        return;
    auto index = std::make_shared<NameIndex>();
    index->units.reserve(records.size());
    index->byName.reserve(records.size());
    for (int i = 0; i < GetRecordCount(); ++i) {
        const TPoliticalUnit* unit = unitOf(records[static_cast<size_t>(i)]);
        index->units.push_back(unit);
        if (unit)
            index->byName.emplace(unit->name, i);  // the first record of a name wins
    }
    // Each unit maps to the first position of its name, not to its own position: with records A
    // and B both named "X", byName gives X→0 and byUnit gives A→0 and B→0, so both lookup paths
    // agree.
    index->byUnit.reserve(records.size());
    for (const TPoliticalUnit* unit : index->units)
        if (unit)
            index->byUnit.emplace(unit, index->byName.at(unit->name));
    nameIndex = std::move(index);
}

TSeats* TPollData::GetRecord(int i) const
{
    // Out-of-range positions give null rather than failing.
    return i >= 0 && i < GetRecordCount() ? records[static_cast<size_t>(i)] : nullptr;
}

void TPollData::SetRecords(std::vector<TSeats*> newRecords)
{
    // An identical list returns early, so the stamp stays the same.
    if (newRecords == records)
        return;
    // A record that appears in both lists stays alive; only records dropped from the list are
    // released.
    for (TSeats* record : records) {
        bool kept = false;
        for (const TSeats* other : newRecords)
            kept = kept || other == record;
        if (!kept)
            releaseRecord(record);
    }
    records = std::move(newRecords);
    recordsChanged();
    rebuildIndex();
}

void TPollData::TakeSnapshot(const std::vector<TSeats*>& list)
{
    std::vector<TSeats*> copies;
    copies.reserve(list.size());
    for (const TSeats* source : list) {
        // Null entries are skipped, so the poll can hold fewer records than the list has.
        if (!source)
            continue;
        auto* copy = new TSeats(source->election);
        copy->Assign(*source);
        copies.push_back(copy);
    }
    // Saved before clearRecords resets it, so a snapshot over the same units takes the same index
    // object back.
    const std::shared_ptr<const NameIndex> previous = nameIndex;
    clearRecords();
    records = std::move(copies);
    rebuildIndex(previous);
}

void TPollData::Assign(const TPollData& other)
{
    // The age is copied even when the other poll is this one or has no records; an empty other
    // leaves this poll's records as they were.
    daysSinceTaken = other.daysSinceTaken;
    if (this == &other || other.records.empty())
        return;
    if (records.size() != other.records.size()) {
        // Position-by-position copying needs one record per record of the other poll; a new poll
        // (a history entry) makes and fills each in one pass over the other's records.
        clearRecords();
        records.reserve(other.records.size());
        for (const TSeats* source : other.records) {
            auto* copy = new TSeats(source->election);
            copy->Assign(*source);
            records.push_back(copy);
        }
    } else {
        for (size_t i = 0; i < records.size(); ++i) {
            // The record is relinked first so that it stands for the other's unit at this
            // position, which the adopted index then matches.
            records[i]->election = other.records[i]->election;
            records[i]->Assign(*other.records[i]);
        }
    }
    // The records now stand for the other poll's units in its order, and every change of a
    // poll's records rebuilds its index, so the other poll's index fits them without checking
    // each record's unit again (the history takes thousands of copies a day).
    if (other.nameIndex) {
        assert(indexFits(*other.nameIndex));
        nameIndex = other.nameIndex;
        recordsChanged();
    } else {
        rebuildIndex();
    }
}

namespace {

// The record fields the change stamp does not count, as a copy takes them.
bool sameUncountedFields(const TSeats& a, const TSeats& b)
{
    // cutOff is compared bit for bit, so two NaNs of the same bits count as equal and 0.0 differs
    // from -0.0.
    return a.election == b.election && a.method == b.method && a.numberOfSeats == b.numberOfSeats &&
           a.assigned == b.assigned && a.remaining == b.remaining &&
           std::bit_cast<uint64_t>(a.cutOff) == std::bit_cast<uint64_t>(b.cutOff);
}

}  // namespace

void TPollData::TakeHistoryEntry(const TPollData& source, TPollData* previous)
{
    // The memo is moved out of previous in every case, so previous can never be shared from again,
    // even when the memo is dropped here.
    std::unique_ptr<HistorySource> memo;
    if (previous) {
        // Only the latest entry is shared from: the one before it is done with its memo.
        memo = std::move(previous->historySource);
        // Sharing needs the same source poll, with its record set unchanged since the previous
        // entry was taken, and the same record count, so that positions correspond.
        if (memo && (memo->poll != &source || memo->recordsStamp != source.recordsStamp ||
                     previous->records.size() != source.records.size()))
            memo.reset();
    }
    clearRecords();
    daysSinceTaken = source.daysSinceTaken;
    // An empty source leaves this entry with no memo, so the next day's entry copies everything.
    if (source.records.empty())
        return;
    const bool sharing = memo != nullptr;
    if (!sharing) {
        memo = std::make_unique<HistorySource>();
        memo->recordStamps.resize(source.records.size());
    }
    records.reserve(source.records.size());
    for (size_t i = 0; i < source.records.size(); ++i) {
        const TSeats* from = source.records[i];
        // A change stamp is never taken twice, so an equal one is the same record unchanged.
        if (sharing && from->ChangeStamp() == memo->recordStamps[i] &&
            sameUncountedFields(*from, *previous->records[i])) {
            TSeats* kept = previous->records[i];
            // The record now has one more holder; releaseRecord on either entry only decrements
            // the count.
            ++kept->sharedWith;
            records.push_back(kept);
            continue;
        }
        auto* copy = new TSeats(from->election);
        copy->Assign(*from);
        records.push_back(copy);
        // Only copied positions get a new stamp; a shared position keeps its old stamp, which
        // still equals the source record's.
        memo->recordStamps[i] = from->ChangeStamp();
    }
    memo->poll = &source;
    memo->recordsStamp = source.recordsStamp;
    // The memo moves to this entry, making it the latest one that the next day shares from.
    historySource = std::move(memo);
    if (source.nameIndex) {
        assert(indexFits(*source.nameIndex));
        nameIndex = source.nameIndex;
        recordsChanged();
    } else {
        rebuildIndex();
    }
}

void TPollData::OwnRecords()
{
    // Dropping the memo stops any later history entry from sharing records this poll is about to
    // change.
    historySource.reset();
    bool changed = false;
    for (TSeats*& record : records) {
        if (record->sharedWith == 0)
            continue;
        auto* copy = new TSeats(record->election);
        copy->Assign(*record);
        // The saved unit and party names are also set from the original, as ResolveLinks matches
        // by them.
        copy->unitName = record->unitName;
        copy->partyId = record->partyId;
        // The original loses this holder and stays with the polls still holding it.
        --record->sharedWith;
        record = copy;
        changed = true;
    }
    if (changed)
        recordsChanged();
}

TSeats* TPollData::GetUnitRecord(const TPoliticalUnit* unit) const
{
    const int i = IndexOfUnitRecord(unit);
    return i >= 0 ? records[static_cast<size_t>(i)] : nullptr;
}

int TPollData::IndexOfUnitRecord(const TPoliticalUnit* unit) const
{
    if (records.empty())
        return -1;
    // No unit means the nation's record, which the engine places last.
    if (!unit)
        return GetRecordCount() - 1;
    // Only a poll whose index was dropped and never rebuilt reaches this; it finds nothing.
    if (!nameIndex)
        return -1;
    if (const auto own = nameIndex->byUnit.find(unit); own != nameIndex->byUnit.end())
        return own->second;
    // A unit from another tree with the same name falls back to the name lookup and finds the
    // first record of that name.
    const auto found = nameIndex->byName.find(unit->name);
    return found != nameIndex->byName.end() ? found->second : -1;
}

TPercentages* TPollData::GetPercentages(const TPoliticalUnit* unit) const
{
    TSeats* record = GetUnitRecord(unit);
    return record ? &record->GetPercentages() : nullptr;
}

double TPollData::GetPercent(const TLeader* candidate, const TPoliticalUnit* unit, int kind, int decimals) const
{
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetPercentage(candidate, kind, decimals) : 0.0;
}

double TPollData::GetVotePercent(const TParty* party, const TPoliticalUnit* unit, int kind, int decimals) const
{
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetPartyPercentage(party, kind, decimals) : 0.0;
}

TLeader* TPollData::GetLeader(const TPoliticalUnit* unit) const
{
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetCandidateAtRank(1) : nullptr;
}

TParty* TPollData::GetPartyAtRank(int rank, const TPoliticalUnit* unit) const
{
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetPartyAtRank(rank) : nullptr;
}

TLeader* TPollData::GetTopRival(const TPoliticalUnit* unit, const TLeader* candidate) const
{
    // Falls back to the owner's candidate; a poll with no owner and no candidate gives no rival.
    if (!candidate && owner)
        candidate = owner->leader;
    if (!candidate)
        return nullptr;
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetTopRival(candidate, -1) : nullptr;
}

double TPollData::GetMargin(const TLeader* candidate, const TPoliticalUnit* unit) const
{
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetHowMuchAhead(candidate, -1) : 0.0;
}

double TPollData::GetVoteMargin(const TParty* party, const TPoliticalUnit* unit) const
{
    const TPercentages* table = GetPercentages(unit);
    return table ? table->GetPartyHowMuchAhead(party, -1) : 0.0;
}

double TPollData::GetUndecidedTotal(const TPoliticalUnit* unit) const
{
    const TPercentages* table = GetPercentages(unit);
    if (!table)
        return 0.0;
    double sum = 0.0;
    // Adds up every entry of the undecided column of the unit's table.
    for (int i = 0; i < table->GetCount(TPercentages::kUndecided); ++i)
        sum += table->GetValueAt(i, TPercentages::kUndecided);
    return sum;
}

double TPollData::GetPercentOfTotal(const TPoliticalUnit* unit, int decimals) const
{
    const TPercentages* table = GetPercentages(unit);
    // Converts the undecided voter count into a share of the table's total.
    return table ? table->ToPercent(GetUndecidedTotal(unit), decimals) : 0.0;
}

int TPollData::GetSeats(const TLeader* candidate, const TPoliticalUnit* unit) const
{
    const TSeats* record = GetUnitRecord(unit);
    if (!record)
        return 0;
    // Without a candidate, this gives the record's seat count whether or not its election is
    // resolved, unlike GetTotalSeats.
    return candidate ? record->GetSeats(candidate) : record->numberOfSeats;
}

int TPollData::SumSeats(const TParty* party, const TPoliticalUnit* unit) const
{
    if (!party)
        return 0;
    int sum = 0;
    // Adds up the seats of each of the party's leaders in the same unit; null leaders are skipped.
    for (const TLeader* candidate : party->leaders)
        if (candidate)
            sum += GetSeats(candidate, unit);
    return sum;
}

int TPollData::GetTotalSeats(const TLeader* candidate, const TPoliticalUnit* unit) const
{
    auto seatsOf = [candidate](const TSeats* record) {
        return candidate ? record->GetSeats(candidate) : record->numberOfSeats;
    };
    // With a unit, only that unit's record counts, and it gives 0 until its election is resolved.
    if (unit) {
        const TSeats* record = GetUnitRecord(unit);
        return isResolved(record) ? seatsOf(record) : 0;
    }
    int sum = 0;
    // Records of abstract units and records with no unit are left out of the sum.
    for (const TSeats* record : records)
        if (isResolved(record) && record->election->unit &&
            record->election->unit->kind != TPoliticalUnit::kAbstract)
            sum += seatsOf(record);
    return sum;
}

int TPollData::GetRaceStatus(const TPoliticalUnit* unit, int mode, std::string* text) const
{
    TSeats* record = GetUnitRecord(unit);
    if (!record)
        return 0;
    TPercentages& table = record->GetPercentages();
    // Mode 1 takes the candidate lead status and its text from the table itself.
    if (mode == 1) {
        const int status = table.GetLeadStatus();
        if (text)
            *text = table.GetLeadStatusText();
        return status;
    }
    const TParty* first = table.GetPartyAtRank(1);
    // Without a leading party or game services there is no race to describe, and 0 is returned.
    if (!first || !game)
        return 0;
    const TParty* second = table.GetPartyAtRank(2);
    const double firstPercent = table.GetPartyPercentage(first, TPercentages::kTotal, -1);
    const double secondPercent = second ? table.GetPartyPercentage(second, TPercentages::kTotal, -1) : 0.0;
    int status = 0;
    std::string description;
    // The game receives the margin between the top two parties: 48% against 41% passes 7; with no
    // second party, the leader's whole share is passed as the margin.
    game->describeRaceInRegion(firstPercent - secondPercent, first->name, second ? second->name : std::string(),
                               status, description, isResolved(record));
    if (text)
        *text = description;
    return status;
}

int TPollData::LeadingSeats::Of(const TParty* party, int status, bool orBetter) const
{
    int seats = 0;
    for (const Entry& entry : parties)
        if (entry.party == party)
            for (int s = std::max(status, kEdge); s <= kCountry; ++s)
                if (s == status || orBetter)
                    seats += entry.byStatus[static_cast<size_t>(s)];
    return seats;
}

TPollData::LeadingSeats TPollData::CountSeatsByLeadingParty(TPoliticalUnit* unit) const
{
    LeadingSeats counts;
    // No unit means the nation's unit, taken from the last record.
    if (!unit) {
        const TSeats* nation = GetUnitRecord(nullptr);
        unit = nation && nation->election ? nation->election->unit : nullptr;
    }
    if (!unit)
        return counts;
    // A seat asked about is its own one leaf, as in CountSeatsByStatus.
    const bool seat = unit->getChildCount() == 0;
    const int count = seat ? 1 : unit->GetFundamentalUnitCount();
    for (int i = 0; i < count; ++i) {
        const TPoliticalUnit* leaf = seat ? unit : unit->GetFundamentalUnit(i);
        const TSeats* record = GetUnitRecord(leaf);
        if (!record)
            continue;
        const TParty* leading = record->GetPercentages().GetPartyAtRank(1);
        if (!leading)
            continue;
        const int s = GetRaceStatus(leaf, 0, nullptr);
        // Tied seats are kept apart from any party, so Of never counts them.
        if (s == kTie) {
            counts.tied += record->numberOfSeats;
            continue;
        }
        // Statuses outside kEdge..kCountry would fall outside byStatus, so they are dropped.
        if (s < kEdge || s > kCountry)
            continue;
        auto it = std::find_if(counts.parties.begin(), counts.parties.end(),
                               [leading](const LeadingSeats::Entry& entry) { return entry.party == leading; });
        // Parties appear in the order in which they first lead a leaf.
        if (it == counts.parties.end()) {
            counts.parties.push_back({leading, {}});
            it = counts.parties.end() - 1;
        }
        it->byStatus[static_cast<size_t>(s)] += record->numberOfSeats;
    }
    return counts;
}

int TPollData::CountSeatsByStatus(const TPlayer* player, TPoliticalUnit* unit, int status, bool orBetter) const
{
    if (!unit) {
        const TSeats* nation = GetUnitRecord(nullptr);
        unit = nation && nation->election ? nation->election->unit : nullptr;
    }
    if (!unit)
        return 0;
    // A player without a leader has no party, so only ties can be counted for them.
    const TParty* playerParty = player && player->leader ? player->leader->party : nullptr;
    int sum = 0;
    // A seat asked about is its own one leaf, as the seats it holds are counted.
    const bool seat = unit->getChildCount() == 0;
    const int count = seat ? 1 : unit->GetFundamentalUnitCount();
    for (int i = 0; i < count; ++i) {
        const TPoliticalUnit* leaf = seat ? unit : unit->GetFundamentalUnit(i);
        const TSeats* record = GetUnitRecord(leaf);
        if (!record)
            continue;
        const TParty* leading = record->GetPercentages().GetPartyAtRank(1);
        if (!leading)
            continue;  // nobody stands: no race to count
        const int s = GetRaceStatus(leaf, 0, nullptr);
        bool counted;
        // Asking for ties counts every tied leaf, whichever party ranks first.
        if (status == kTie)
            counted = s == kTie;
        else
            counted = leading == playerParty && (s == status || (s > status && orBetter));
        if (counted)
            sum += record->numberOfSeats;
    }
    return sum;
}

int TPollData::GetStatusColor(int status, const TParty* party)
{
    // Ties are white whatever the party; the other statuses take the party's shade, with kAhead,
    // kSolid and any unknown status using its medium colour.
    if (status == kTie)
        return 0xFFFFFF;
    if (!party)
        return 0;
    switch (status) {
    case kEdge:
        return party->lightColour;
    case kCountry:
        return party->darkColour;
    default:
        return party->mediumColour;
    }
}

void TPollData::RemovePlayer(const TPlayer* player)
{
    for (TSeats* record : records)
        record->RemovePlayer(player);
}

void TPollData::RemoveCandidates(const std::vector<const TLeader*>& candidates)
{
    for (TSeats* record : records)
        record->RemoveCandidates(candidates);
}

void TPollData::Save(LineSink lines, const TPollData* dayBefore, RecordTexts& texts) const
{
    LineWriter out(lines);
    // An empty link line stands for a poll with no records, which Load reads back as an empty
    // head.
    if (records.empty()) {
        out.Link(std::string());
        texts.clear();
    } else {
        out.Int(GetRecordCount());
        texts.resize(records.size());
        // Only places present in both entries can reuse the day before's text.
        const size_t shared = dayBefore ? std::min(dayBefore->records.size(), records.size()) : 0;
        DecimalTexts* decimals = lines.Decimals();
        TextBuffer* buffer = lines.BufferTarget();
        for (size_t i = 0; i < records.size(); ++i) {
            std::string& text = texts[i];
            // Nothing changes a record while the game is written: the very record, or one that
            // holds the same, writes the same text again.
            if (i < shared && !text.empty() &&
                (dayBefore->records[i] == records[i] || records[i]->SameSavedAs(*dayBefore->records[i]))) {
                lines.AddLines(text);
                continue;
            }
            if (buffer) {
                // Written in place, and read back when the buffer has not been drained meanwhile.
                const size_t mark = buffer->Mark();
                const uint64_t drains = buffer->Drains();
                records[i]->Save(lines);
                // If the buffer was drained while the record was written, the mark no longer
                // covers the text, so it is cleared and written in full next time.
                if (buffer->Drains() == drains)
                    text.assign(buffer->Since(mark));
                else
                    text.clear();
                continue;
            }
            text.clear();
            const LineSink sink = LineSink::Text(text);
            // The text is built on its own and then added, so it can be kept for the next entry.
            records[i]->Save(decimals ? sink.RememberingDecimals(*decimals) : sink);
            lines.AddLines(text);
        }
    }
    out.Int(daysSinceTaken);
}

// Writes the same layout as the history save, without any text reuse, so Load reads either one.
void TPollData::Save(LineSink lines) const
{
    LineWriter out(lines);
    if (records.empty()) {
        out.Link(std::string());
    } else {
        out.Int(GetRecordCount());
        for (const TSeats* record : records)
            record->Save(lines);
    }
    out.Int(daysSinceTaken);
}

int TPollData::Load(LineSpan lines, int index, const TParties* parties, const TPollData* like, RecordTexts* texts)
{
    LineReader in(lines, index);
    const std::string head = in.Link();
    // A record read is either this poll's own or, when it reads the same as like's record at its
    // place, that record, shared once the whole poll is read.
    std::vector<std::unique_ptr<TSeats>> loaded;
    std::vector<TSeats*> sharedFrom;
    int position = in.Position();
    if (!head.empty()) {
        int64_t count = 0;
        // The count must parse, must not be negative, and the remaining lines must be enough to
        // hold it.
        if (!ParseInteger(head, count) || count < 0 || !in.HasLines(count))
            in.Fail("a poll's record count");
        // A poll cannot share from itself: clearRecords below would release the records it was
        // about to share.
        const size_t likeCount = like && like != this ? like->records.size() : 0;
        if (texts)
            texts->resize(std::min(static_cast<size_t>(count), size_t{1} << 20));
        for (int64_t i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            const size_t start = static_cast<size_t>(position);
            std::string* text = texts && at < texts->size() ? &(*texts)[at] : nullptr;
            size_t end = 0;
            std::string_view bytes;
            // A byte-identical text lets the day before's record be reused after only skimming its
            // extent, without parsing it.
            if (text && at < likeCount && !text->empty() && TSeats::SkimRecord(lines, start, end) &&
                lines.Bytes(start, end, bytes) && bytes == *text) {
                sharedFrom.push_back(like->records[at]);
                position = static_cast<int>(end);
                continue;
            }
            auto record = std::make_unique<TSeats>(nullptr);
            position = record->Load(lines, position, nullptr, parties, nullptr);
            if (text) {
                if (lines.Bytes(start, static_cast<size_t>(position), bytes))
                    text->assign(bytes);
                else
                    text->clear();
            }
            // A parsed record that saves the same as like's record at its place is discarded in
            // favour of sharing that record.
            TSeats* same = at < likeCount && like->records[at]->SameSavedAs(*record) ? like->records[at] : nullptr;
            sharedFrom.push_back(same);
            if (!same)
                loaded.push_back(std::move(record));
        }
    } else if (texts) {
        texts->clear();
    }
    LineReader tail(lines, position);
    const int days = tail.Int(saved::kDays);
    // A damaged record leaves the poll as it was.
    clearRecords();
    size_t own = 0;
    for (TSeats* same : sharedFrom) {
        if (same) {
            // Share counts are raised only once every record has been read, so a read that stops
            // early leaves like's records untouched.
            ++same->sharedWith;
            records.push_back(same);
        } else {
            records.push_back(loaded[own++].release());
        }
    }
    daysSinceTaken = days;
    // The records have no elections yet, so this index holds null units until ResolveLinks
    // rebuilds it.
    rebuildIndex();
    return tail.Position();
}

void TPollData::ResolveLinks(TPoliticalUnit* root, const TParties* parties, const TPollData* like)
{
    for (size_t i = 0; i < records.size(); ++i) {
        TSeats* record = records[i];
        const TSeats* model = like && i < like->records.size() ? like->records[i] : nullptr;
        // The same names find the same election.
        if (!record->election && model && model->election && model->unitName == record->unitName &&
            model->partyId == record->partyId)
            record->election = model->election;
        else
            record->ResolveLinks(root, parties);
    }
    // like's index is taken when it fits the now linked records, and a new one is built otherwise.
    rebuildIndex(like ? like->nameIndex : nullptr);
}
