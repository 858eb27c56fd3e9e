#pragma once
// A personality or organisation of the scenario whose endorsement candidates court: it favours a
// position on one issue and, once it endorses, brings money, a change on its issue and, in the
// units it affects, momentum and footsoldiers.

#include <memory>
#include <string>
#include <vector>

#include "util/Dates.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

class TEndorser;
class TGameServices;
class TIssue;
class TLeader;
class TParties;
class TPlayer;
class TPoliticalUnit;

// A candidate's influence offers to one endorser.
class TEndorsementOffer {
public:
    // For loading.
    TEndorsementOffer() = default;
    TEndorsementOffer(TLeader* leader, TEndorser* endorser, TNumberList<int> offersPerLeader, int commandPoints);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, TEndorser* owningEndorser, const TParties* parties);

    TLeader* leader = nullptr;
    TEndorser* endorser = nullptr;
    TNumberList<int> offersPerLeader;
    bool hasOffersList = false;
    int commandPoints = 0;
};

class TEndorser {
public:
    static constexpr int kOpen = 0;
    static constexpr int kLeaning = 1;
    static constexpr int kDecided = 2;
    static constexpr int kEndorsed = 3;

    // For loading.
    TEndorser() = default;
    // Affected unit names are unit keys (seats too), so lookups by key find them.
    TEndorser(const std::string& id, TIssue* issue, int favoredPosition, double monetaryBonus,
              const std::string& name, bool hasEndDate, TDateTime endDate, int ppEffect,
              const std::string& description, bool wholeNation, const std::vector<std::string>& affectedUnitNames,
              const TNumberList<int>& momentum, const TNumberList<int>& footsoldiers, const TNumberList<int>& chance);
    ~TEndorser();
    TEndorser(const TEndorser&) = delete;
    TEndorser& operator=(const TEndorser&) = delete;

    void SetStatus(int newStatus, TPlayer* player);
    bool HasEndorsed() const { return endorsedPlayer != nullptr; }
    // Exact comparison with the affected unit keys.
    bool AffectsUnit(const std::string& unitName) const;
    bool HasUnit(const std::string& unitName) const { return AffectsUnit(unitName); }
    // What a text shows for affected unit i: the unit's display name, found by its key from the
    // root; the key itself when no unit has it.
    std::string GetAffectedUnitDisplayName(int i, TPoliticalUnit* root) const;
    // -1 when the leader made no offer.
    int IndexOfOffer(const TLeader* leader) const;
    int IndexOfParty(const TLeader* leader) const { return IndexOfOffer(leader); }
    static std::string GetStatusText(int status);

    int AddOffer(std::unique_ptr<TEndorsementOffer> offer);
    // A candidate has left the game: its offer record goes, and so does its entry in the others'
    // per-candidate counts.
    void ForgetLeader(const TLeader* leader);
    int getOfferCount() const { return static_cast<int>(offers.size()); }
    TEndorsementOffer* GetOffer(int i) const;

    void Save(LineSink lines) const;
    // Players by their candidate, the issue by key ("NULL" or a name matching nothing gives none);
    // units by key from the game's root.
    int Load(LineSpan lines, int index, const TParties* parties, const TGameServices* game);

    std::string name;
    std::string description;
    std::string id;
    int status = kOpen;
    TPlayer* endorsedPlayer = nullptr;
    bool hasEndDate = false;
    TDateTime startDate = 0.0;
    TDateTime endDate = 0.0;
    TPlayer* statusPlayer = nullptr;
    TIssue* issue = nullptr;
    int favoredPosition = -1;
    int ppEffect = 0;
    bool wholeNation = false;
    std::vector<std::string> affectedUnitNames;
    double monetaryBonus = 0.0;
    TNumberList<int> momentum;
    TNumberList<int> footsoldiers;
    TNumberList<int> chance;
    int totalFootsoldiers = 0;

private:
    std::vector<std::unique_ptr<TEndorsementOffer>> offers;
};
