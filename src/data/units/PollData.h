#pragma once
// A poll: a frozen copy of the seat results and vote tables of a set of units, taken on one day.
// Every screen and computer player that shows or weighs standings reads a poll, never the live
// tables, so what a player sees is what was polled.
//
// Records are matched to units by name. The engine takes every leaf's general election, then the
// nation's abstract direct children's, then the nation's, so the last record is the nation's.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/TextLines.h"

class TGameServices;
class TLeader;
class TParties;
class TParty;
class TPercentages;
class TPlayer;
class TPoliticalUnit;
class TSeats;

class TPollData {
public:
    // Race status codes, as the game describes a race.
    static constexpr int kTie = 0;
    static constexpr int kEdge = 1;
    static constexpr int kAhead = 2;
    static constexpr int kSolid = 3;
    static constexpr int kCountry = 4;

    // The owner is none for a public poll or a party's poll.
    explicit TPollData(TPlayer* owner = nullptr, TGameServices* game = nullptr);
    ~TPollData();
    TPollData(const TPollData&) = delete;
    TPollData& operator=(const TPollData&) = delete;

    // Replaces the records by copies of these, each linked to the same election.
    void TakeSnapshot(const std::vector<TSeats*>& list);
    // Copies the other poll's records position by position (making them first when the counts
    // differ); the days since taken are copied in every case.
    void Assign(const TPollData& other);
    // Fills this new poll as a day's history entry of `source`: as Assign, except that a record
    // that has not changed since `previous` (the entry taken from the same poll the day before)
    // was taken is that entry's record, held by both. A history keeps a record per unit per day,
    // and most of a private poll stands still from one day to the next. Records held by several
    // entries must not change: OwnRecords comes before any change.
    void TakeHistoryEntry(const TPollData& source, TPollData* previous);
    // Gives this poll a copy of its own of every record it holds with other polls, so that its
    // records may change; no later history entry shares with it from then on.
    void OwnRecords();

    bool HasRecords() const { return !records.empty(); }
    int GetRecordCount() const { return static_cast<int>(records.size()); }
    TSeats* GetRecord(int i) const;
    // Takes ownership of these records in this order, releasing the ones held before.
    void SetRecords(std::vector<TSeats*> newRecords);

    // Per-unit queries. A unit the poll holds no record of gives 0, none or an empty text.
    // With no unit: the last record (the nation's); else the first record of a unit of that name.
    TSeats* GetUnitRecord(const TPoliticalUnit* unit) const;
    // The position of GetUnitRecord's record of the unit; -1 for none.
    int IndexOfUnitRecord(const TPoliticalUnit* unit) const;
    // Polls whose records stand for the same units in the same order share one layout: the
    // same object, kept alive by every poll holding it (none for a poll without records).
    std::shared_ptr<const void> GetRecordLayout() const { return nameIndex; }
    const void* GetRecordLayoutId() const { return nameIndex.get(); }
    TPercentages* GetPercentages(const TPoliticalUnit* unit) const;
    double GetPercent(const TLeader* candidate, const TPoliticalUnit* unit, int kind, int decimals) const;
    double GetVotePercent(const TParty* party, const TPoliticalUnit* unit, int kind, int decimals) const;
    TLeader* GetLeader(const TPoliticalUnit* unit) const;
    TParty* GetPartyAtRank(int rank, const TPoliticalUnit* unit) const;
    // With no candidate, the owner's candidate's top rival.
    TLeader* GetTopRival(const TPoliticalUnit* unit, const TLeader* candidate) const;
    double GetMargin(const TLeader* candidate, const TPoliticalUnit* unit) const;
    // In whole percentage points.
    double GetVoteMargin(const TParty* party, const TPoliticalUnit* unit) const;
    // A voter count.
    double GetUndecidedTotal(const TPoliticalUnit* unit) const;
    // decimals: places of the result; -1 unrounded.
    double GetPercentOfTotal(const TPoliticalUnit* unit, int decimals) const;
    // With no candidate, the record's number of seats.
    int GetSeats(const TLeader* candidate, const TPoliticalUnit* unit) const;
    int SumSeats(const TParty* party, const TPoliticalUnit* unit) const;
    // Only resolved elections count. With no unit: summed over every resolved leaf record.
    int GetTotalSeats(const TLeader* candidate, const TPoliticalUnit* unit) const;
    // Mode 1 by candidates, any other by parties; the text is filled when one is given.
    int GetRaceStatus(const TPoliticalUnit* unit, int mode, std::string* text) const;
    // Seats of the leaves under the unit whose race by parties has this status (or better, when
    // asked) with the player's party leading; status 0 counts every tied leaf.
    int CountSeatsByStatus(const TPlayer* player, TPoliticalUnit* unit, int status, bool orBetter) const;
    // The same counts for every party and status at once, in one pass over the leaves: the seats
    // each party leads by race status (edge to its country), and the tied seats.
    struct LeadingSeats {
        struct Entry {
            const TParty* party = nullptr;
            std::array<int, kCountry + 1> byStatus{};
        };
        std::vector<Entry> parties;
        int tied = 0;
        // Seats the party leads with the status (or better, when asked); status above 0.
        int Of(const TParty* party, int status, bool orBetter) const;
    };
    LeadingSeats CountSeatsByLeadingParty(TPoliticalUnit* unit) const;
    // A colour integer (red in the low byte).
    static int GetStatusColor(int status, const TParty* party);

    void RemovePlayer(const TPlayer* player);
    // As RemovePlayer for each of the candidates in turn, with one recount per table.
    void RemoveCandidates(const std::vector<const TLeader*>& candidates);

    // The texts of the records of the history entry read or written last, by place, for the next
    // one; empty where a record's text was not held together.
    using RecordTexts = std::vector<std::string>;
    void Save(LineSink lines) const;
    // A history entry saved after dayBefore: a record that is the very one dayBefore held at its
    // place is written as the text kept in texts for it; texts keeps this entry's for the next.
    void Save(LineSink lines, const TPollData* dayBefore, RecordTexts& texts) const;
    // Records load without their elections; ResolveLinks links them once the game is there.
    // A history entry is read with the entry of the day before as like: a record that reads the
    // same as like's record at its place is shared with it, as the history kept it in play. With
    // texts (those of like's records, updated here for the next entry), a record whose text is
    // like's record's text to the byte is shared without being read again.
    int Load(LineSpan lines, int index, const TParties* parties, const TPollData* like = nullptr,
             RecordTexts* texts = nullptr);
    // `like` is a poll linked before, most often over the same units in the same order (the day
    // before in a player's history): a record saved with the same unit and party names as its
    // record at the same position takes that record's election without a search of the tree.
    void ResolveLinks(TPoliticalUnit* root, const TParties* parties, const TPollData* like = nullptr);

    TGameServices* game = nullptr;
    TPlayer* owner = nullptr;
    // Set to 1 when the engine fills a player's poll; shown as the poll's age.
    int daysSinceTaken = 0;

    // The change counter's number (TPercentages::NextChangeStamp) at the latest change of the set
    // of records or of their layout; each record's own changes are on the record.
    uint64_t RecordsStamp() const { return recordsStamp; }
    // Left by the roll-up of the records below a unit (TGameXml::aggregateUnitResults) for its
    // next run on this poll: the unit and layout it summed by, the change counter as it finished,
    // and every record's seat totals then. A part that nothing has changed since keeps its sums.
    struct RollUpMark {
        const void* unit = nullptr;
        const void* layout = nullptr;
        uint64_t stamp = 0;
        std::vector<std::array<int, 3>> totals;
    };
    RollUpMark rollUpMark;

private:
    // The records' units and the first record of each unit name. Polls of the same units in the
    // same order (a day's public poll, the private polls filled from it, their history entries)
    // share one index instead of building thousands of equal ones.
    struct NameIndex;

    void clearRecords();
    // Deletes the record, or lets it go when other polls still hold it.
    static void releaseRecord(TSeats* record);
    // A record loaded but not yet linked has no election and stands for no unit. Takes `shared`
    // when it was built over the same units in the same order.
    void rebuildIndex(const std::shared_ptr<const NameIndex>& shared = nullptr);
    // Whether the index was built over the records' units in the records' order.
    bool indexFits(const NameIndex& index) const;

    void recordsChanged();

    std::vector<TSeats*> records;
    std::shared_ptr<const NameIndex> nameIndex;
    // On the latest history entry of a poll, until its records are handed out to change: the
    // poll it was taken from, that poll's records stamp, and each record's change stamp then.
    struct HistorySource {
        const TPollData* poll = nullptr;
        uint64_t recordsStamp = 0;
        std::vector<uint64_t> recordStamps;
    };
    std::unique_ptr<HistorySource> historySource;
    uint64_t recordsStamp = 0;
};
