#pragma once
// A player's headquarters: the Command Points of the current turn (total, used, base, targeting,
// morale) and the player's crusaders. Every action that costs Command Points asks here whether
// they are free, charges them, and gives them back when it is cancelled.

#include <memory>
#include <string>

#include "util/TextLines.h"

class TCrusadersBox;
class TGameServices;
class TPlayer;

class HQ {
public:
    // Fixed prices of actions, in Command Points.
    static constexpr int kQuickActionCost = 1;        // barnstorm, fundraiser, issue knowledge, debate prep
    static constexpr int kPolicySpeechCost = 2;       // a policy speech as a quick action
    static constexpr int kTargetingStepCost = 1;      // one targeting step
    static constexpr int kCommandPointClickCost = 1;  // one click on an endorser's or a story's control
    static constexpr int kOfferCost = 2;              // an offer to another candidate
    // Targeting points that each Command Point put into targeting brings.
    static constexpr int kTargetingPointsPerCP = 10;

    // The loading construction: Load fills it.
    HQ();
    // Crusaders over the names of all seats of the game's unit tree, with the scenario's training
    // time and Command Points per turn. Difficulty and days per turn are not kept.
    HQ(TPlayer* player, int unitCount, int base, int computerDifficulty, int daysPerTurn, TGameServices* game);
    ~HQ();
    HQ(const HQ&) = delete;
    HQ& operator=(const HQ&) = delete;

    void SetPlayer(TPlayer* owner) { player = owner; }
    TPlayer* GetPlayer() const { return player; }
    TGameServices* GetGame() const { return game; }
    TCrusadersBox* GetCrusaders() const { return crusaders.get(); }

    // The amount when that many points are free, else 0. With partial set, the points that are
    // free (at least 0), which SpendCommandPoints then spends.
    int CanSpendCommandPoints(int amount, bool partial) const;
    // Charges what CanSpendCommandPoints allows and returns it; a refusal changes nothing.
    int SpendCommandPoints(int amount, bool partial);
    // Commits points without asking: the standing commitments counted back into the turn may
    // exceed the total.
    void AddUsedCommandPoints(int amount) { used += amount; }
    // Trusts its caller: giving back more than was spent makes used smaller, even negative.
    int RefundCommandPoints(int amount);
    int FreeCommandPoints() const { return total - used; }
    int GetBonusCommandPoints() const { return morale; }

    // The Command Points of a day: the whole part of cpsPerCommandStrength x command strength,
    // plus leadership, base and morale; at least 1. The difficulty changes nothing.
    int CommandPointsPerTurn(int computerDifficulty, double cpsPerCommandStrength) const;
    int GetCommandPointsTimes(int computerDifficulty, int daysPerTurn, double cpsPerCommandStrength) const;

    int GetTargetingCPs() const { return targetingCPs; }
    void AddTargetingCPs(int n) { targetingCPs += n; }
    // The whole part of command strength + 10 x the targeting Command Points.
    int TargetingPoints() const;
    int UsedTargetingPoints() const { return 0; }
    int FreeTargetingPoints() const { return TargetingPoints() - UsedTargetingPoints(); }

    // One day of crusader training; tells the player alone of a new crusader. True when one
    // joined.
    bool AdvanceCrusaderRecruiting();

    // Six whole numbers, then the crusaders' record.
    void Save(LineSink lines) const;
    // A damaged record throws RecordError and leaves the headquarters as they were.
    int Load(LineSpan lines, int index, TPlayer* owner, TGameServices* owningGame);

    int total = 0;
    // May exceed the total after the daily recount.
    int used = 0;
    int base = 0;
    int targetingCPs = 0;
    // Bonus Command Points per day, signed.
    int morale = 0;
    int unitCount = 0;

private:
    std::unique_ptr<TCrusadersBox> crusaders;
    TPlayer* player = nullptr;
    TGameServices* game = nullptr;
};
