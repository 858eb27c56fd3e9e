#pragma once
// Crusaders: volunteers who campaign for a candidate in the seats. A player recruits them one at a
// time from its candidate's pool; each trains for some days and then joins the player's crusaders
// (at most five), works in a seat or rests, and builds up a value in every seat it works in. The
// box belongs to the player's headquarters, which advances the training once a day.

#include <memory>
#include <string>
#include <vector>

#include "util/TextLines.h"

class HQ;
class TGameServices;
class TPoliticalUnit;

class TCrusader {
public:
    // The loading construction: Load fills every field.
    TCrusader() = default;
    // One "name=0" line per seat name.
    explicit TCrusader(const StringList& seatNames);

    // "Barnstorming" for mode 0, "Resting" for 1, "None" otherwise.
    std::string GetModeString() const;
    // Barnstorming and resting in turn.
    void ToggleMode();

    // The value of the seat's line; 0 for a seat without one.
    int GetUnitValue(const std::string& unitName) const;
    // Adds to the seat's line; a seat without one gets nothing.
    void AddUnitValue(const std::string& unitName, int n);
    void SetAllUnitValues(int value);
    const StringList& GetUnitValueLines() const { return unitValues; }

    // The unit's name ("NULL" for none), the fields, the count of unit lines and each line.
    void Save(LineSink lines) const;
    // The unit is found by name below the root. A damaged record throws RecordError.
    int Load(LineSpan lines, int index, TPoliticalUnit* root);

    // The seat the crusader works in.
    TPoliticalUnit* unit = nullptr;
    std::string name = "Crusader";
    int firstReserve = 0;
    int secondReserve = -1;
    // Days the crusader still lasts.
    int daysLeft = 0;
    int power = 0;
    // 0 barnstorming, 1 resting.
    int mode = 0;

private:
    // Position of the seat's line, -1 when none; split at the last "=" so a name may hold one.
    int findLine(const std::string& unitName) const;

    // One "seat name=value" line per seat, in tree order.
    StringList unitValues;
};

class TCrusadersBox {
public:
    static constexpr int kMaximum = 5;

    // The loading construction: Load fills the box.
    TCrusadersBox() = default;
    TCrusadersBox(const StringList& seatNames, int daysNeeded, int commandPointsPerTurn, HQ* headquarters);
    ~TCrusadersBox();
    TCrusadersBox(const TCrusadersBox&) = delete;
    TCrusadersBox& operator=(const TCrusadersBox&) = delete;

    bool CanAddCrusader() const { return getCount() < maximum; }
    // Starts training the named crusader when there is room, replacing a training under way (the
    // callers check). The crusader's cost is the caller's business.
    void StartCrusader(const std::string& crusaderName, int crusaderPower, int daysItLasts, int trainingTime);
    // One day of training; true on the day the crusader finishes (the N-th call for N days).
    bool AdvanceTraining();
    // The crusader in training joins, working in the seat the game chooses for the player.
    void FinishTraining();
    // An empty name, or the training name while training, cancels the training only; otherwise
    // the finished crusaders of that name go. Refunds are the caller's.
    void RemoveCrusader(const std::string& crusaderName);

    // None outside the list.
    TCrusader* GetCrusader(int i) const;
    int getCount() const { return static_cast<int>(crusaders.size()); }

    bool IsTraining() const { return training; }
    const std::string& GetTrainingName() const { return trainingName; }
    int GetTrainingPower() const { return trainingPower; }
    int GetTrainingDays() const { return trainingDays; }
    int GetDaysTrained() const { return daysTrained; }
    int GetDaysNeeded() const { return daysNeeded; }
    int GetCommandPointsPerTurn() const { return commandPointsPerTurn; }
    int GetMaximum() const { return maximum; }
    HQ* GetHeadquarters() const { return headquarters; }
    // The Command Points the training holds this turn: the days still to train, today included,
    // at most the turn's days, times the points per day; 0 when nobody trains.
    int CommittedCommandPoints(int daysPerTurn) const;

    void Save(LineSink lines) const;
    // Reads the record into this box, whose headquarters becomes the given one. A damaged record
    // throws RecordError and leaves the box as it was.
    int Load(LineSpan lines, int index, HQ* owningHeadquarters, TGameServices* game);

private:
    StringList seatNames;
    std::vector<std::unique_ptr<TCrusader>> crusaders;
    int maximum = kMaximum;
    bool training = false;
    std::string trainingName;
    int trainingPower = 0;
    int trainingDays = 0;
    int daysTrained = 0;
    int daysNeeded = 0;
    int commandPointsPerTurn = 0;
    HQ* headquarters = nullptr;
};
