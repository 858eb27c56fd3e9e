/*
 * Keeps a private copy of one player's poll and turns the shares typed for one unit into new
 * figures in that copy. Reset picks and copies the source poll, and RecomputeTotals reads the
 * selected unit's shares from the copy. The Read*Boxes methods overwrite those shares from the
 * edit texts, and CanCommit gates Commit. Commit spreads the votes down to the units acting as
 * leaves under the selected unit. It then rebuilds every seat record from the root upward and
 * rereads the shares, so each commit shows its own result. The mode decides whether the entries
 * are parties or one party's candidates.
 */
#include "screens/analysis/PredictionRecord.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/Numbers.h"

PredictionRecord::PredictionRecord(TGameXml& game) : game_(game) {}

PredictionRecord::~PredictionRecord() = default;

TParty* PredictionRecord::ChosenParty() const
{
    const TParties* parties = game_.getParties();
    // Null when the game has no parties; partyIndex is passed on unchecked.
    return parties ? parties->GetParty(partyIndex) : nullptr;
}

// The number of share rows, matching the order RecomputeTotals fills them in: the chosen party's
// leaders in mode 1, otherwise every party.
int PredictionRecord::EntryCount() const
{
    if (mode == 1) {
        const TParty* party = ChosenParty();
        return party ? static_cast<int>(party->leaders.size()) : 0;
    }
    const TParties* parties = game_.getParties();
    return parties ? parties->GetCount() : 0;
}

// Drops any earlier copy with its commits. The new copy starts empty when no source poll is found
// (no player, or no chosen party in mode 1), and the work always restarts at the root unit.
void PredictionRecord::Reset(TPlayer* player)
{
    player_ = player;
    record_ = std::make_unique<TPollData>(player, &game_);
    const TPollData* source = nullptr;
    if (mode == 1) {
        // The own party's race is the player's own primaries poll; another party's is that
        // party's latest primary poll, so its candidates read their own figures.
        TParty* party = ChosenParty();
        const TParty* own = player && player->leader ? player->leader->party : nullptr;
        if (party && party != own)
            source = party->GetPoll(party->GetPollCount() - 1);
        else if (player)
            source = player->GetPrimariesPoll();
    } else if (player) {
        source = player->GetPrivatePoll();
    }
    if (source)
        record_->Assign(*source);
    selectedUnit = game_.getRootUnit();
    RecomputeTotals();
}

// Rebuilds shares with one entry per party or candidate, each rounded to one decimal and tagged
// with its party or leader. A unit the copy has no percentages for reads as all zeros. boxesRead
// turns true because these figures come from the copy, not from typed text.
void PredictionRecord::RecomputeTotals()
{
    shares.Clear();
    boxesRead = true;
    const TPercentages* p = record_ ? record_->GetPercentages(selectedUnit) : nullptr;
    if (mode == 1) {
        if (const TParty* party = ChosenParty())
            for (TLeader* candidate : party->leaders)
                shares.Add(RoundToDecimals(p ? p->GetPercentage(candidate, TPercentages::kTotal, -1) : 0.0, 1),
                           candidate);
    } else if (const TParties* parties = game_.getParties()) {
        for (int i = 0; i < parties->GetCount(); ++i) {
            TParty* party = parties->GetParty(i);
            shares.Add(RoundToDecimals(p ? p->GetPartyPercentage(party, TPercentages::kTotal, -1) : 0.0, 1), party);
        }
    }
    // Read as the undecided percentage of the selected unit's total; 0 before the first reset.
    undecidedShare = record_ ? record_->GetPercentOfTotal(selectedUnit, 1) : 0.0;
}

// For example, "12.34" gives 12.3 and true, "" gives 0 and true, and "12a" gives 0 and false. The
// separator is localized to '.' first, so strtod sees a point whatever the user's locale uses.
bool PredictionRecord::ReadBoxNumber(const std::string& text, double& value)
{
    value = 0.0;
    if (text.empty())
        return true;
    const std::string local = LocalizeDecimalSeparator(text, '.');
    const char* begin = local.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // Only digits with one decimal point reach the boxes by typing; anything else (a lone
    // separator, pasted text) is no number.
    if (end == begin || *end != '\0' || !std::isfinite(number))
        return false;
    value = RoundToDecimals(number, 1);
    return true;
}

// Same reading as the party rows, because shares is indexed by entry in both modes.
void PredictionRecord::ReadCandidateBoxes(const std::array<std::string, EditRows>& rowTexts, int rowOffset)
{
    ReadPartyBoxes(rowTexts, rowOffset);
}

// Only rows whose entry exists are written; with rowOffset 3 and five entries, rows 0 and 1 fill
// shares 3 and 4 and rows 2 and 3 are skipped. Shares off the page keep their values, and
// boxesRead is only ever lowered here, so a direct call keeps an earlier failure.
void PredictionRecord::ReadPartyBoxes(const std::array<std::string, EditRows>& rowTexts, int rowOffset)
{
    const int count = EntryCount();
    for (int i = 0; i < EditRows; ++i) {
        const int index = i + rowOffset;
        if (index < 0 || index >= count)
            continue;
        double value = 0.0;
        if (!ReadBoxNumber(rowTexts[static_cast<std::size_t>(i)], value))
            boxesRead = false;
        shares.SetValue(index, value);
    }
}

void PredictionRecord::ReadAllBoxes(const std::array<std::string, EditRows>& rowTexts,
                                    const std::string& undecidedText, int rowOffset)
{
    // Reset first, so a box corrected since the last read reopens the commit.
    boxesRead = true;
    if (mode == 1)
        ReadCandidateBoxes(rowTexts, rowOffset);
    else
        ReadPartyBoxes(rowTexts, rowOffset);
    double value = 0.0;
    if (!ReadBoxNumber(undecidedText, value))
        boxesRead = false;
    undecidedShare = value;
}

double PredictionRecord::ShareSum() const
{
    return shares.Sum() + undecidedShare;
}

bool PredictionRecord::CanCommit() const
{
    // The sum is rounded before the exact compare, so 33.3 + 33.3 + 33.3 + 0.1 passes even if the
    // doubles add to 99.99999…
    return boxesRead && RoundToDecimals(ShareSum(), 1) == 100.0;
}

bool PredictionRecord::actsAsLeaf(TPoliticalUnit* unit) const
{
    // A unit without children is always a leaf; in mode 1 every unit but the root also stops the
    // descent.
    if (unit->getChildCount() == 0)
        return true;
    // A primaries poll holds records for the first-level regions and the nation only.
    return mode == 1 && unit != game_.getRootUnit();
}

// Empties the percentages of every leaf under the unit (or the unit itself if it is one), so those
// leaves hold only what this commit writes.
void PredictionRecord::clearLeafPercentages(TPollData& target, TPoliticalUnit* unit)
{
    if (actsAsLeaf(unit)) {
        if (TPercentages* p = target.GetPercentages(unit))
            p->Clear();
        return;
    }
    for (int i = 0; i < unit->getChildCount(); ++i)
        clearLeafPercentages(target, unit->GetChild(i));
}

// Decided votes land at the leaves as leaning and undecided ones as undecided; above a leaf the
// votes are split among the children and passed down recursively.
void PredictionRecord::applyToUnit(TPollData& target, TPoliticalUnit* unit, TLeader* candidate, double votes,
                                   bool decided)
{
    if (actsAsLeaf(unit)) {
        if (TPercentages* p = target.GetPercentages(unit))
            p->SetPercentage(votes, candidate, decided ? TPercentages::kLeaning : TPercentages::kUndecided, true, true);
        return;
    }
    // The parts follow the candidate's votes before this commit, or the voters where it had none.
    const int kind = decided ? TPercentages::kTotal : TPercentages::kUndecided;
    auto before = [&](TPoliticalUnit* of) {
        const TPercentages* p = record_->GetPercentages(of);
        return p ? p->GetPercentageByKind(candidate, kind) : 0.0;
    };
    auto voters = [&](TPoliticalUnit* of) {
        const TPercentages* p = record_->GetPercentages(of);
        return p ? p->GetGrandTotal() : 0.0;
    };
    // Both weights are read from record_, which Commit leaves untouched until every candidate is
    // applied, so they are the pre-commit figures. Example: 300 votes, base 100, children holding
    // 60 and 40 get 180 and 120.
    const double base = before(unit);
    const double total = voters(unit);
    const int children = unit->getChildCount();
    for (int i = 0; i < children; ++i) {
        TPoliticalUnit* child = unit->GetChild(i);
        double part = 0.0;
        if (base != 0.0)
            part = votes * before(child) / base;
        else if (total != 0.0)
            part = votes * voters(child) / total;
        else
            part = votes / children;  // no voters to weigh by: equal parts
        applyToUnit(target, child, candidate, part, decided);
    }
}

// Adds one child's seat counts, per-candidate seats and ties, and percentages into total; a child
// without a record contributes its children's records instead.
void PredictionRecord::addInto(TSeats& total, TPoliticalUnit* child)
{
    TSeats* part = record_->GetUnitRecord(child);
    if (!part) {
        // A unit the poll keeps no record of passes its children's up.
        for (int i = 0; i < child->getChildCount(); ++i) {
            aggregateChildren(child->GetChild(i));
            addInto(total, child->GetChild(i));
        }
        return;
    }
    total.numberOfSeats += part->numberOfSeats;
    total.assigned += part->assigned;
    total.remaining += part->remaining;
    for (int c = 0; c < part->GetCandidateCount(); ++c) {
        TLeader* candidate = part->GetCandidateAt(c);
        total.SetSeats(total.GetSeats(candidate) + part->GetSeats(candidate), candidate);
        total.SetSeatsTied(total.GetSeatsTied(candidate) + part->GetSeatsTied(candidate), candidate);
    }
    total.GetPercentages().Add(part->GetPercentages(), false);
}

void PredictionRecord::aggregateChildren(TPoliticalUnit* unit)
{
    // Rebuilds bottom-up: leaves recompute their own record, and other units with a record are
    // zeroed and refilled from their children, each child aggregated before it is added.
    TSeats* own = record_->GetUnitRecord(unit);
    if (actsAsLeaf(unit)) {
        if (own)
            own->Compute(false, -1);
        return;
    }
    if (!own) {
        for (int i = 0; i < unit->getChildCount(); ++i)
            aggregateChildren(unit->GetChild(i));
        return;
    }
    // All counts are zeroed first, since addInto only adds to them.
    own->GetPercentages().Clear();
    own->Reset();
    own->numberOfSeats = 0;
    own->assigned = 0;
    own->remaining = 0;
    for (int i = 0; i < unit->getChildCount(); ++i) {
        TPoliticalUnit* child = unit->GetChild(i);
        aggregateChildren(child);
        addInto(*own, child);
    }
    own->GetPercentages().Recount();
}

void PredictionRecord::Commit()
{
    if (!record_ || !selectedUnit)
        return;
    const TPercentages* p = record_->GetPercentages(selectedUnit);
    if (!p)
        return;
    const double voters = p->GetGrandTotal();
    struct Part {
        TLeader* candidate;
        double votes;
    };
    std::vector<Part> decided;
    std::vector<Part> undecided;
    // Example: 1000 voters and an undecided share of 10 give 100 undecided votes.
    const double undecidedVotes = voters * undecidedShare * 0.01;
    if (mode == 1) {
        const TParty* party = ChosenParty();
        const int n = party ? static_cast<int>(party->leaders.size()) : 0;
        for (int i = 0; i < n; ++i) {
            TLeader* candidate = party->leaders[static_cast<std::size_t>(i)];
            decided.push_back({candidate, voters * shares.GetValue(i) * 0.01});
            undecided.push_back({candidate, undecidedVotes / n});
        }
    } else {
        const TParties* parties = game_.getParties();
        const int m = parties ? parties->GetCount() : 0;
        for (int j = 0; j < m; ++j) {
            const TParty* party = parties->GetParty(j);
            const int k = static_cast<int>(party->leaders.size());
            const double partyVotes = voters * shares.GetValue(j) * 0.01;
            for (TLeader* candidate : party->leaders) {
                decided.push_back({candidate, partyVotes / k});
                // Example: with 4 parties, a party with 2 leaders and 40% of 1000 voters gives
                // each leader 200 decided votes and 100 / 4 / 2 = 12.5 undecided ones.
                undecided.push_back({candidate, undecidedVotes / m / k});
            }
        }
    }
    // Written into a separate result because applyToUnit reads record_ for the pre-commit weights;
    // writing into record_ itself would shift the weights between candidates.
    TPollData result(player_, &game_);
    result.Assign(*record_);
    clearLeafPercentages(result, selectedUnit);
    for (std::size_t i = 0; i < decided.size(); ++i) {
        applyToUnit(result, selectedUnit, decided[i].candidate, decided[i].votes, true);
        // decided and undecided were filled in the same loop, so the same index names the same
        // candidate in both.
        applyToUnit(result, selectedUnit, undecided[i].candidate, undecided[i].votes, false);
    }
    record_->Assign(result);
    // Rebuilt from the root, because every total above the selected unit changes too.
    aggregateChildren(game_.getRootUnit());
    RecomputeTotals();
}
