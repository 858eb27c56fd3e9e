#pragma once
// The prediction tool's model: a private copy of a player's poll, the shares the player types for
// one unit (one per party, or per candidate of one party in the primaries), and the commit that
// spreads those shares down to the seats under the unit and rebuilds every total above them.
// Everything works on copies: nothing here is ever written into the game. No Qt.

#include <array>
#include <memory>
#include <string>

#include "util/NumberList.h"

class TGameXml;
class TLeader;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TSeats;

class PredictionRecord {
public:
    static constexpr int EditRows = 4;

    explicit PredictionRecord(TGameXml& game);
    ~PredictionRecord();
    PredictionRecord(const PredictionRecord&) = delete;
    PredictionRecord& operator=(const PredictionRecord&) = delete;

    // The tool's inputs: 0 general, 1 primaries; the party of the primaries; the unit worked on
    // (the nation or a first-level region).
    int mode = 0;
    int partyIndex = 0;
    TPoliticalUnit* selectedUnit = nullptr;

    // A new copy of the player's poll (in the primaries: the chosen party's primary poll), the
    // nation selected and the shares recomputed.
    void Reset(TPlayer* player);
    // The shares and the undecided share of the selected unit, from the copy.
    void RecomputeTotals();
    // The shares from the four edit rows (from the row offset on) and the undecided box. A text
    // that is not a number reads 0 and keeps the commit closed until it is corrected.
    void ReadAllBoxes(const std::array<std::string, EditRows>& rowTexts, const std::string& undecidedText,
                      int rowOffset);
    void ReadCandidateBoxes(const std::array<std::string, EditRows>& rowTexts, int rowOffset);
    void ReadPartyBoxes(const std::array<std::string, EditRows>& rowTexts, int rowOffset);
    // The shares and the undecided share make 100.0 at one decimal, and every box reads.
    bool CanCommit() const;
    // Spreads the shares of the selected unit down to its seats and rebuilds the totals.
    void Commit();

    // The number in a box: "" reads 0; false when the text is no number.
    static bool ReadBoxNumber(const std::string& text, double& value);

    // The party whose candidates the primaries rows show.
    TParty* ChosenParty() const;
    // The entries of the mode: parties, or the chosen party's candidates.
    int EntryCount() const;
    // The sum of the shares plus the undecided share.
    double ShareSum() const;
    // The copy (none before the first reset) and its figures for the selected unit.
    TPollData* Record() const { return record_.get(); }

    TNumberList<double> shares;
    double undecidedShare = 0.0;
    bool boxesRead = true;

private:
    // Units that hold the mode's records act as the seats of a commit: the leaves in the
    // general election, the first-level regions in the primaries.
    bool actsAsLeaf(TPoliticalUnit* unit) const;
    void clearLeafPercentages(TPollData& target, TPoliticalUnit* unit);
    void applyToUnit(TPollData& target, TPoliticalUnit* unit, TLeader* candidate, double votes, bool decided);
    void aggregateChildren(TPoliticalUnit* unit);
    void addInto(TSeats& total, TPoliticalUnit* child);

    TGameXml& game_;
    TPlayer* player_ = nullptr;
    std::unique_ptr<TPollData> record_;
};
