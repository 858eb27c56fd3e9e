#include "data/units/Percentages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "data/units/ElectionEvent.h"
#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/SavedRanges.h"
#include "data/units/Seats.h"
#include "util/Chance.h"
#include "util/LineRecord.h"
#include "util/Numbers.h"
#include "xml/XmlDom.h"

namespace {

constexpr int kLevels[] = {TPercentages::kCommitted, TPercentages::kLeaning, TPercentages::kUndecided};

bool hasWithdrawn(const TLeader* candidate)
{
    return candidate && candidate->owner && candidate->owner->withdrawn;
}

std::string partyIdOf(const TLeader* candidate)
{
    return candidate && candidate->party ? candidate->party->id : std::string();
}

TLeader* leaderTag(const TNumberList<double>& list, int i) { return static_cast<TLeader*>(list.GetTag(i)); }

double valueFor(const TNumberList<double>* list, const TLeader* candidate)
{
    if (!list || !candidate)
        return 0.0;
    const int i = list->IndexOfTag(candidate);
    return i >= 0 ? list->GetValue(i) : 0.0;
}

void saveList(LineWriter& out, const TNumberList<double>& list)
{
    out.Int(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        out.Decimal(list.GetValue(i));
        const TLeader* candidate = leaderTag(list, i);
        out.Link(candidate ? candidate->name : std::string());
    }
}

// The largest figure of a table read so far, with its line.
struct LargestFigure {
    double value = 0.0;
    int line = -1;
};

void loadList(LineReader& in, TNumberList<double>& list, const TParties* parties, LargestFigure& largest)
{
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const int line = in.Position();
        const double value = in.Decimal(saved::kVoters);
        if (value > largest.value)
            largest = {value, line};
        const std::string_view id = in.LinkView();
        list.Add(value, parties && !id.empty() ? parties->FindLeaderByName(id) : nullptr);
    }
}

}  // namespace

TNumberList<double>* TPercentages::CountSet::ForKind(int kind)
{
    switch (kind) {
    case kCommitted:
        return &committed;
    case kLeaning:
        return &leaning;
    case kUndecided:
        return &undecided;
    case kTotal:
        return &total;
    default:
        return nullptr;
    }
}

const TNumberList<double>* TPercentages::CountSet::ForKind(int kind) const
{
    return const_cast<CountSet*>(this)->ForKind(kind);
}

void TPercentages::CountSet::Clear()
{
    total.Clear();
    undecided.Clear();
    leaning.Clear();
    committed.Clear();
}

void TPercentages::CountSet::Assign(const CountSet& other, bool shareShared)
{
    // Lists already holding the same candidates in the same order only take the values, which
    // spares the daily refill a reallocation of every list. A list whose storage is shared with a
    // copy (a poll record with its history entry) would be copied out first: when asked, it
    // shares the other list's storage instead, which ends the same without an allocation.
    auto copyList = [shareShared](TNumberList<double>& to, const TNumberList<double>& from) {
        bool sameEntries = to.Count() == from.Count() && to.IsSorted() == from.IsSorted() &&
                           to.Direction() == from.Direction() && to.Count() > 0 &&
                           !(shareShared && to.SharesStorage());
        for (int i = 0; sameEntries && i < from.Count(); ++i)
            sameEntries = to.GetTag(i) == from.GetTag(i);
        if (!sameEntries) {
            to.Assign(from);
            return;
        }
        for (int i = 0; i < from.Count(); ++i)
            to.SetValue(i, from.GetValue(i));
    };
    copyList(total, other.total);
    copyList(undecided, other.undecided);
    copyList(leaning, other.leaning);
    copyList(committed, other.committed);
}

TPercentages::TPercentages(TSeats* owningSeats) : owner(owningSeats) {}

TPercentages::TPercentages(const TPercentages& other)
    : owner(other.owner),
      leadStatusText(other.leadStatusText),
      grandTotal(other.grandTotal),
      leadStatus(other.leadStatus),
      countMode(other.countMode)
{
    counted.Assign(other.counted);
    firstPreferences.Assign(other.firstPreferences);
}

TPercentages::~TPercentages() = default;

const TGameServices* TPercentages::game() const
{
    if (!owner || !owner->election || !owner->election->unit)
        return nullptr;
    return owner->election->unit->game;
}

bool TPercentages::electionResolved() const { return owner && owner->election && owner->election->resolved; }

int TPercentages::tieLimit() const
{
    const TGameServices* services = game();
    return services ? services->getPollTiePercentDifference() : 0;
}

void TPercentages::dropRankCaches()
{
    if (candidateRanksBuilt || candidateRankCache.Count() > 0)
        candidateRankCache.Clear();
    candidateRanksBuilt = false;
    if (partyRanksBuilt || partyRankCache.Count() > 0)
        partyRankCache.Clear();
    partyRanksBuilt = false;
}

void TPercentages::recomputeGrandTotal()
{
    // Entries whose candidate could not be found on loading count nowhere. The sum runs in a
    // local, in the same order, so that no addition waits for the one before to be stored.
    double sum = 0.0;
    for (int kind : kLevels) {
        const TNumberList<double>& list = *firstPreferences.ForKind(kind);
        void* const* tags = list.Tags();
        if (!tags)
            continue;
        const double* values = list.Values();
        const int count = list.Count();
        for (int i = 0; i < count; ++i)
            if (tags[i])
                sum += values[i];
    }
    grandTotal = sum;
}

int TPercentages::addToSet(CountSet& set, double value, TLeader* candidate, int kind, int hint)
{
    auto addTo = [candidate, value, hint](TNumberList<double>& list) {
        // With no candidate listed twice, finding it at the hint is finding its first entry.
        const int i = hint >= 0 && list.GetTag(hint) == candidate ? hint : list.IndexOfTag(candidate);
        if (i < 0)
            return list.Add(value, candidate);
        list.SetValue(i, list.GetValue(i) + value);
        return i;
    };
    const int index = addTo(*set.ForKind(kind));
    if (kind != kUndecided)
        addTo(set.total);
    return index;
}

int TPercentages::SetPercentage(double value, TLeader* candidate, int kind, bool firstPreference, bool recount)
{
    touch();
    if (kind != kCommitted && kind != kLeaning && kind != kUndecided)
        return -1;
    const int index = addToSet(firstPreference ? firstPreferences : counted, value, candidate, kind);
    if (firstPreference)
        recomputeGrandTotal();
    dropRankCaches();
    if (recount)
        SetCountMode(countMode);
    return index;
}

int TPercentages::AddFirstPreference(double value, TLeader* candidate, int kind)
{
    touch();
    if (kind != kCommitted && kind != kLeaning && kind != kUndecided)
        return -1;
    return addToSet(firstPreferences, value, candidate, kind);
}

int TPercentages::AddFirstPreferenceAt(int position, double value, TLeader* candidate, int kind)
{
    const bool distinct = distinctAt == changeStamp;
    touch();
    if (kind != kCommitted && kind != kLeaning && kind != kUndecided)
        return -1;
    const int index = addToSet(firstPreferences, value, candidate, kind, distinct ? position : -1);
    // Adding lists a candidate only where it was not yet listed.
    if (distinct)
        distinctAt = changeStamp;
    return index;
}

void TPercentages::Recount()
{
    touch();
    recomputeGrandTotal();
    SetCountMode(countMode);
}

void TPercentages::ClearForRefill(const std::vector<TLeader*>& order)
{
    touch();
    const int count = static_cast<int>(order.size());
    bool sameEntries = count > 0;
    for (int kind : {kTotal, kUndecided, kLeaning, kCommitted}) {
        const TNumberList<double>& list = *firstPreferences.ForKind(kind);
        sameEntries = sameEntries && list.Count() == count && !list.IsSorted();
        // A list without tags reads as one of absent candidates.
        if (sameEntries && list.Tags())
            sameEntries = std::equal(order.begin(), order.end(), list.Tags());
        else if (sameEntries)
            sameEntries = std::all_of(order.begin(), order.end(), [](const TLeader* c) { return c == nullptr; });
    }
    if (!sameEntries) {
        Clear();
        distinctAt = changeStamp;
        return;
    }
    for (int kind : {kTotal, kUndecided, kLeaning, kCommitted}) {
        // As SetValue would, a list already all +0.0 is left alone (and shared, if it is).
        TNumberList<double>& list = *firstPreferences.ForKind(kind);
        const double* values = list.Values();
        const bool zeroed = std::all_of(values, values + count, [](double value) { return std::bit_cast<uint64_t>(value) == 0; });
        if (!zeroed)
            std::fill_n(list.MutableValues(), count, 0.0);
    }
    grandTotal = 0.0;
    dropRankCaches();
    // The lists now hold the order's candidates, so they list none twice when the order does not.
    bool distinct = true;
    for (int i = 1; distinct && i < count; ++i)
        for (int j = 0; distinct && j < i; ++j)
            distinct = order[static_cast<size_t>(i)] != order[static_cast<size_t>(j)];
    if (distinct)
        distinctAt = changeStamp;
}

void TPercentages::SetCountMode(int mode)
{
    touch();
    countMode = mode;
    if (mode == kTwoPartyPreferred)
        countTwoPartyPreferred();
    else
        counted.Assign(firstPreferences);
    dropRankCaches();
}

void TPercentages::countTwoPartyPreferred()
{
    counted.Clear();
    TNumberList<double> working;
    for (int i = 0; i < firstPreferences.total.Count(); ++i) {
        TLeader* candidate = leaderTag(firstPreferences.total, i);
        if (candidate && firstPreferences.total.GetValue(i) > 0.0)
            working.Add(firstPreferences.total.GetValue(i), candidate);
    }
    working.Sort(1);
    // Only first preferences are passed on: a candidate eliminated later keeps what it received
    // and passes on only its own voters.
    while (working.Count() > 2) {
        const int last = working.Count() - 1;
        const TLeader* eliminated = leaderTag(working, last);
        working.Delete(last);
        for (int j = 0; j < working.Count(); ++j) {
            TLeader* receiver = leaderTag(working, j);
            const double flow = GetVoterFlow(partyIdOf(eliminated), partyIdOf(receiver));
            for (int kind : kLevels)
                SetPercentage(valueFor(firstPreferences.ForKind(kind), eliminated) * flow * 0.01, receiver, kind,
                              false, false);
        }
    }
    for (int j = 0; j < working.Count(); ++j) {
        TLeader* finalist = leaderTag(working, j);
        for (int kind : kLevels)
            SetPercentage(valueFor(firstPreferences.ForKind(kind), finalist), finalist, kind, false, false);
    }
}

double TPercentages::GetVoterFlow(const std::string& fromParty, const std::string& toParty) const
{
    const TGameServices* services = game();
    const TXmlNode* root = services ? services->getPreferenceVotingRoot() : nullptr;
    const TXmlNode* parties = root ? root->GetChildByName("parties") : nullptr;
    if (!parties)
        return 0.0;
    auto idOf = [](const TXmlNode* node) {
        const TXmlAttribute* id = node->GetAttributeByName("id");
        return id ? id->value : std::string();
    };
    for (int i = 0; i < parties->GetChildCount(); ++i) {
        const TXmlNode* party = parties->GetChild(i);
        if (idOf(party) != fromParty)
            continue;
        const TXmlNode* flows = party->GetChildByName("voter_flow");
        if (!flows)
            continue;
        for (int j = 0; j < flows->GetChildCount(); ++j) {
            const TXmlNode* flow = flows->GetChild(j);
            if (idOf(flow) != toParty)
                continue;
            const TXmlAttribute* percentage = flow->GetAttributeByName("percentage");
            double value = 0.0;
            if (percentage && ParseDecimal(percentage->value, value))
                return value;
            return 0.0;
        }
    }
    return 0.0;
}

double TPercentages::ToPercent(double value, int decimals) const
{
    if (grandTotal == 0.0)
        return 0.0;
    const double percent = value / grandTotal * 100.0;
    if (decimals >= 0 && percent > 0.0)
        return RoundToDecimals(percent, decimals);
    return percent;
}

double TPercentages::GetPercentage(const TLeader* candidate, int kind, int decimals) const
{
    const TNumberList<double>* list = counted.ForKind(kind);
    if (!list || !candidate || list->IndexOfTag(candidate) < 0)
        return 0.0;
    return ToPercent(valueFor(list, candidate), decimals);
}

double TPercentages::GetPercentageByKind(const TLeader* candidate, int kind) const
{
    return valueFor(counted.ForKind(kind), candidate);
}

double TPercentages::GetValueAt(int index, int kind) const
{
    const TNumberList<double>* list = counted.ForKind(kind);
    return list ? list->GetValue(index) : 0.0;
}

TLeader* TPercentages::GetCandidateAt(int index, int kind) const
{
    const TNumberList<double>* list = counted.ForKind(kind);
    return list ? leaderTag(*list, index) : nullptr;
}

int TPercentages::GetCount(int kind) const
{
    const TNumberList<double>* list = counted.ForKind(kind);
    return list ? list->Count() : 0;
}

double TPercentages::GetPartyTotal(const TParty* party, int kind) const
{
    if (!party)
        return 0.0;
    double sum = 0.0;
    for (const TLeader* candidate : party->leaders)
        sum += GetPercentageByKind(candidate, kind);
    return sum;
}

double TPercentages::GetPartyPercentage(const TParty* party, int kind, int decimals) const
{
    return ToPercent(GetPartyTotal(party, kind), decimals);
}

const TNumberList<double>& TPercentages::candidateRanks() const
{
    if (!candidateRanksBuilt) {
        // Where every entry names its candidate the ranking starts as a copy of the totals, which
        // shares their storage until the sort moves an entry and spares growing a list entry by
        // entry; otherwise the entries without one are left out.
        bool everyEntryNamed = true;
        for (int i = 0; everyEntryNamed && i < counted.total.Count(); ++i)
            everyEntryNamed = counted.total.GetTag(i) != nullptr;
        if (everyEntryNamed) {
            candidateRankCache.Assign(counted.total);
        } else {
            candidateRankCache.Clear();
            for (int i = 0; i < counted.total.Count(); ++i)
                if (TLeader* candidate = leaderTag(counted.total, i))
                    candidateRankCache.Add(counted.total.GetValue(i), candidate);
        }
        candidateRankCache.Sort(1);
        candidateRanksBuilt = true;
    }
    return candidateRankCache;
}

const TNumberList<double>& TPercentages::partyRanks() const
{
    if (!partyRanksBuilt) {
        partyRankCache.Clear();
        // Parties enter in the order of their first candidate in the counted totals.
        for (int i = 0; i < counted.total.Count(); ++i) {
            const TLeader* candidate = leaderTag(counted.total, i);
            TParty* party = candidate ? candidate->party : nullptr;
            if (party && partyRankCache.IndexOfTag(party) < 0)
                partyRankCache.Add(GetPartyTotal(party, kTotal), party);
        }
        partyRankCache.Sort(1);
        partyRanksBuilt = true;
    }
    return partyRankCache;
}

bool TPercentages::sameCountedTotals(const TPercentages& other) const
{
    const TNumberList<double>& own = counted.total;
    const TNumberList<double>& theirs = other.counted.total;
    const int n = own.Count();
    if (n != theirs.Count())
        return false;
    // The values first: tables that differ at all mostly differ there.
    if (n > 0 && std::memcmp(own.Values(), theirs.Values(), sizeof(double) * static_cast<size_t>(n)) != 0)
        return false;
    for (int i = 0; i < n; ++i)
        if (own.GetTag(i) != theirs.GetTag(i))
            return false;
    return true;
}

bool TPercentages::ShareCandidateRanks(const TPercentages& other) const
{
    if (candidateRanksBuilt || !other.candidateRanksBuilt || this == &other || !sameCountedTotals(other))
        return false;
    candidateRankCache.Assign(other.candidateRankCache);
    candidateRanksBuilt = true;
    return true;
}

bool TPercentages::SameTotals(const TPercentages& other) const
{
    return this == &other ||
           (std::bit_cast<std::uint64_t>(grandTotal) == std::bit_cast<std::uint64_t>(other.grandTotal) &&
            sameCountedTotals(other));
}

TLeader* TPercentages::GetCandidateAtRank(int rank) const
{
    const TNumberList<double>& ranks = candidateRanks();
    if (rank < 1 || rank > ranks.Count())
        return nullptr;
    return leaderTag(ranks, rank - 1);
}

TParty* TPercentages::GetPartyAtRank(int rank) const
{
    const TNumberList<double>& ranks = partyRanks();
    if (rank < 1 || rank > ranks.Count())
        return nullptr;
    return static_cast<TParty*>(ranks.GetTag(rank - 1));
}

double TPercentages::GetMarginAtRank(int rank, int decimals) const
{
    if (rank < 1 || rank > candidateRanks().Count())
        return 0.0;
    return GetPercentage(GetCandidateAtRank(rank), kTotal, decimals) -
           GetPercentage(GetCandidateAtRank(rank + 1), kTotal, decimals);
}

double TPercentages::GetPartyMarginAtRank(int rank, int decimals) const
{
    // The ranking holds every counted entry with a candidate, so it need not be sorted to be
    // counted.
    int ranked = 0;
    if (candidateRanksBuilt) {
        ranked = candidateRankCache.Count();
    } else {
        for (int i = 0; i < counted.total.Count(); ++i)
            if (counted.total.GetTag(i))
                ++ranked;
    }
    if (rank < 1 || rank > ranked)
        return 0.0;
    return GetPartyPercentage(GetPartyAtRank(rank), kTotal, decimals) -
           GetPartyPercentage(GetPartyAtRank(rank + 1), kTotal, decimals);
}

double TPercentages::GetHowMuchAhead(const TLeader* candidate, int decimals) const
{
    const TLeader* leader = GetCandidateAtRank(1);
    if (candidate && candidate == leader)
        return GetMarginAtRank(1, decimals);
    return GetPercentage(candidate, kTotal, decimals) - GetPercentage(leader, kTotal, decimals);
}

double TPercentages::GetPartyHowMuchAhead(const TParty* party, int decimals) const
{
    const TParty* leader = GetPartyAtRank(1);
    double ahead;
    if (party && party == leader)
        ahead = GetPartyMarginAtRank(1, decimals);
    else
        ahead = GetPartyPercentage(party, kTotal, decimals) - GetPartyPercentage(leader, kTotal, decimals);
    return std::trunc(ahead);
}

TLeader* TPercentages::GetTopRival(const TLeader* candidate, int /*decimals*/) const
{
    for (int rank = 1; TLeader* other = GetCandidateAtRank(rank); ++rank)
        if (other != candidate && !hasWithdrawn(other))
            return other;
    return nullptr;
}

bool TPercentages::GetTiedLeaders(std::vector<TLeader*>& list, bool final, int decimals) const
{
    TLeader* leader = GetCandidateAtRank(1);
    if (leader) {
        const double limit = tieLimit();
        const double leaderPercent = GetPercentage(leader, kTotal, decimals);
        double margin = 0.0;
        std::vector<TLeader*> tied;
        for (int rank = 2; margin <= limit; ++rank) {
            TLeader* candidate = GetCandidateAtRank(rank);
            if (!candidate)
                break;
            if (hasWithdrawn(candidate))
                continue;
            margin = leaderPercent - GetPercentage(candidate, kTotal, decimals);
            if (final ? margin == 0.0 : margin <= limit)
                tied.push_back(candidate);
        }
        if (!tied.empty()) {
            // The leader heads the list even when its player has withdrawn.
            list.push_back(leader);
            list.insert(list.end(), tied.begin(), tied.end());
        }
    }
    return !list.empty();
}

void TPercentages::UpdateLeadStatus(int decimals)
{
    touch();
    const TGameServices* services = game();
    if (!services) {
        // A scratch table or an unlinked record has no race to describe.
        leadStatus = 0;
        leadStatusText.clear();
        return;
    }
    const TLeader* leader = GetCandidateAtRank(1);
    if (!leader)
        return;
    const TLeader* second = GetCandidateAtRank(2);
    services->describeRaceInRegion(GetMarginAtRank(1, decimals), leader->lastName,
                                   second ? second->lastName : std::string(), leadStatus, leadStatusText,
                                   electionResolved());
}

int TPercentages::GetLeadStatus()
{
    UpdateLeadStatus(-1);
    return leadStatus;
}

std::string TPercentages::GetLeadStatusText()
{
    UpdateLeadStatus(-1);
    return leadStatusText;
}

void TPercentages::Clear()
{
    touch();
    counted.Clear();
    firstPreferences.Clear();
    dropRankCaches();
    grandTotal = 0.0;
}

void TPercentages::Assign(const TPercentages& other)
{
    if (this == &other)
        return;
    touch();
    counted.Assign(other.counted, true);
    firstPreferences.Assign(other.firstPreferences, true);
    leadStatus = other.leadStatus;
    leadStatusText = other.leadStatusText;
    grandTotal = other.grandTotal;
    dropRankCaches();
    // The candidate ranking is made from the counted totals alone, just copied, so the source's
    // is the one this table would sort for itself. The party ranking also reads the parties'
    // candidate lists as they are when it is made, so it is made afresh.
    if (other.candidateRanksBuilt) {
        candidateRankCache.Assign(other.candidateRankCache);
        candidateRanksBuilt = true;
    }
}

bool TPercentages::addSameShape(const TPercentages& other)
{
    // Most tables summed together list the same candidates in the same order at every level;
    // then every sum is one pass over the lists.
    const auto sameTags = [](const TNumberList<double>& a, const TNumberList<double>& b) {
        const int n = a.Count();
        if (n != b.Count())
            return false;
        if (n == 0)
            return true;
        void* const* x = a.Tags();
        void* const* y = b.Tags();
        return x && y && std::equal(x, x + n, y);
    };
    CountSet& own = firstPreferences;
    const CountSet& add = other.firstPreferences;
    if (!sameTags(own.leaning, own.committed) || !sameTags(own.total, own.leaning) ||
        !sameTags(own.leaning, add.leaning) || !sameTags(own.committed, add.committed) ||
        !sameTags(own.undecided, add.undecided))
        return false;
    const int n = own.leaning.Count();
    if (n > 0) {
        double* total = own.total.MutableValues();
        double* leaning = own.leaning.MutableValues();
        double* committed = own.committed.MutableValues();
        const double* addLeaning = add.leaning.Values();
        const double* addCommitted = add.committed.Values();
        // The total adds in the scratch table's order: own leaning, own committed, the other's
        // leaning, the other's committed.
        for (int i = 0; i < n; ++i) {
            double sum = leaning[i] + committed[i];
            sum += addLeaning[i];
            sum += addCommitted[i];
            total[i] = sum;
            leaning[i] += addLeaning[i];
            committed[i] += addCommitted[i];
        }
    }
    if (const int u = own.undecided.Count(); u > 0) {
        double* undecided = own.undecided.MutableValues();
        const double* addUndecided = add.undecided.Values();
        for (int i = 0; i < u; ++i)
            undecided[i] += addUndecided[i];
    }
    recomputeGrandTotal();
    leadStatus = 0;
    leadStatusText.clear();
    return true;
}

bool TPercentages::addInPlace(const TPercentages& other)
{
    // Only where the table's own lists come out of a rebuild unchanged: every entry has its
    // candidate and no list keeps itself sorted.
    for (int kind : {kTotal, kLeaning, kCommitted, kUndecided}) {
        const TNumberList<double>& list = *firstPreferences.ForKind(kind);
        if (list.IsSorted())
            return false;
        if (kind == kTotal)
            continue;
        for (int i = 0; i < list.Count(); ++i)
            if (!list.GetTag(i))
                return false;
    }
    if (addSameShape(other))
        return true;
    // The total is rebuilt as the scratch table builds it: this table's leaning and committed
    // entries, then the other's, each added in that order.
    TNumberList<double>& total = firstPreferences.total;
    total.RemoveAll();
    for (const TPercentages* source : {static_cast<const TPercentages*>(this), &other}) {
        for (int kind : {kLeaning, kCommitted}) {
            const TNumberList<double>& list = *source->firstPreferences.ForKind(kind);
            for (int i = 0; i < list.Count(); ++i) {
                TLeader* candidate = leaderTag(list, i);
                if (!candidate)
                    continue;
                const int at = total.IndexOfTag(candidate);
                if (at < 0)
                    total.Add(list.GetValue(i), candidate);
                else
                    total.SetValue(at, total.GetValue(at) + list.GetValue(i));
            }
        }
    }
    for (int kind : {kLeaning, kCommitted, kUndecided}) {
        TNumberList<double>& list = *firstPreferences.ForKind(kind);
        const TNumberList<double>& from = *other.firstPreferences.ForKind(kind);
        for (int i = 0; i < from.Count(); ++i) {
            TLeader* candidate = leaderTag(from, i);
            if (!candidate)
                continue;
            // Same-ordered tables (the usual case) find each candidate at its own index.
            const int at = i < list.Count() && list.GetTag(i) == candidate ? i : list.IndexOfTag(candidate);
            if (at < 0)
                list.Add(from.GetValue(i), candidate);
            else
                list.SetValue(at, list.GetValue(at) + from.GetValue(i));
        }
    }
    recomputeGrandTotal();
    leadStatus = 0;
    leadStatusText.clear();
    return true;
}

void TPercentages::Add(const TPercentages& other, bool recount)
{
    touch();
    if (addInPlace(other)) {
        dropRankCaches();
        if (recount)
            SetCountMode(countMode);
        return;
    }
    // The scratch table's entry order (leaning first, this table before the other) decides where
    // equal totals rank afterwards.
    TPercentages scratch;
    for (const TPercentages* source : {static_cast<const TPercentages*>(this), &other}) {
        for (int kind : {kLeaning, kCommitted, kUndecided}) {
            const TNumberList<double>& list = *source->firstPreferences.ForKind(kind);
            for (int i = 0; i < list.Count(); ++i)
                if (TLeader* candidate = leaderTag(list, i))
                    scratch.AddFirstPreference(list.GetValue(i), candidate, kind);
        }
    }
    scratch.recomputeGrandTotal();
    // The table takes over the scratch table's first preferences, lead status and grand total;
    // its counted values are rebuilt by the recount (here, or by the caller's Recount).
    firstPreferences.Assign(scratch.firstPreferences);
    leadStatus = scratch.leadStatus;
    leadStatusText = scratch.leadStatusText;
    grandTotal = scratch.grandTotal;
    dropRankCaches();
    if (recount)
        SetCountMode(countMode);
}

void TPercentages::AddPollError(int level)
{
    touch();
    if (level == 0 || grandTotal == 0.0)
        return;
    for (int i = 0; i < firstPreferences.total.Count(); ++i)
        firstPreferences.total.SetValue(i, 0.0);
    double runningTotal = grandTotal;
    for (int kind : kLevels) {
        TNumberList<double>& list = *firstPreferences.ForKind(kind);
        for (int i = 0; i < list.Count(); ++i) {
            const int magnitude = RandomInt(level - 1) + level + 1;
            const int sign = RandomInt(2) != 0 ? -1 : 1;
            const double old = list.GetValue(i);
            // Above level 50 a change could pass below zero; no group of voters goes negative.
            const double changed = std::max(0.0, old + 0.01 * magnitude * old * sign);
            list.SetValue(i, changed);
            runningTotal += changed - old;
        }
    }
    if (runningTotal > 0.0) {
        const double factor = grandTotal / runningTotal;
        for (int kind : kLevels) {
            TNumberList<double>& list = *firstPreferences.ForKind(kind);
            for (int i = 0; i < list.Count(); ++i)
                list.SetValue(i, list.GetValue(i) * factor);
        }
    }
    for (int i = 0; i < firstPreferences.total.Count(); ++i) {
        const TLeader* candidate = leaderTag(firstPreferences.total, i);
        firstPreferences.total.SetValue(i, valueFor(&firstPreferences.committed, candidate) +
                                               valueFor(&firstPreferences.leaning, candidate));
    }
    SetCountMode(countMode);
}

void TPercentages::RemovePlayer(const TPlayer* player)
{
    if (!player || !player->leader)
        return;
    const TLeader* candidate = player->leader.get();
    removeCandidates(&candidate, 1);
}

void TPercentages::RemoveCandidates(const std::vector<const TLeader*>& candidates)
{
    removeCandidates(candidates.data(), candidates.size());
}

void TPercentages::removeCandidates(const TLeader* const* candidates, size_t count)
{
    touch();
    if (count == 0)
        return;
    // The recount below rebuilds the counted values from nothing, so they are let go first: lists
    // they shared with the first preferences then shrink in place instead of being copied.
    counted.Clear();
    for (int kind : {kTotal, kUndecided, kLeaning, kCommitted}) {
        TNumberList<double>& list = *firstPreferences.ForKind(kind);
        for (size_t c = 0; c < count; ++c)
            for (int i = list.IndexOfTag(candidates[c]); i >= 0; i = list.IndexOfTag(candidates[c]))
                list.Delete(i);
    }
    SetCountMode(countMode);
}

void TPercentages::Save(LineSink lines) const
{
    LineWriter out(lines);
    for (const CountSet* set : {&counted, &firstPreferences}) {
        saveList(out, set->total);
        saveList(out, set->undecided);
        saveList(out, set->leaning);
        saveList(out, set->committed);
        if (set == &counted)
            out.Decimal(grandTotal);
    }
    out.Int(countMode);
    // The lead status is kept as it was found on the day the table was filled: a poll snapshot
    // keeps it from the day it was taken.
    out.Int(leadStatus);
    out.Text(leadStatusText);
}

bool TPercentages::SameSavedAs(const TPercentages& other) const
{
    for (int kind : {kTotal, kUndecided, kLeaning, kCommitted})
        if (!counted.ForKind(kind)->SameEntries(*other.counted.ForKind(kind)) ||
            !firstPreferences.ForKind(kind)->SameEntries(*other.firstPreferences.ForKind(kind)))
            return false;
    return std::bit_cast<uint64_t>(grandTotal) == std::bit_cast<uint64_t>(other.grandTotal) &&
           countMode == other.countMode && leadStatus == other.leadStatus && leadStatusText == other.leadStatusText;
}

int TPercentages::Load(LineSpan lines, int index, const TParties* parties)
{
    touch();
    Clear();
    LineReader in(lines, index);
    LargestFigure largest;
    for (CountSet* set : {&counted, &firstPreferences}) {
        loadList(in, set->total, parties, largest);
        loadList(in, set->undecided, parties, largest);
        loadList(in, set->leaning, parties, largest);
        loadList(in, set->committed, parties, largest);
        if (set == &counted)
            grandTotal = in.Decimal(saved::kVoters);
    }
    // Every figure is a part of the voters the grand total sums: one beyond it would make a share
    // above 100 percent. (The sums of the counted set may differ from it in the last digits.)
    if (largest.value > grandTotal * (1.0 + 1e-9)) {
        LineReader at(lines, largest.line);
        at.Decimal(FigureRange{0, grandTotal, "a number of voters (within the table's total)"});
    }
    // The counted values come back as they were saved, so no recount is needed here.
    countMode = in.Int(saved::kCountMode);
    leadStatus = in.Int(saved::kLeadStatus);
    leadStatusText = in.Text();
    return in.Position();
}
