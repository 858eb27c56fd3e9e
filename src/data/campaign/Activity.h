#pragma once
// A day of campaigning by the candidate or the running mate. The scenario's templates are copied
// into a person's schedule, one activity per day from today on, and prepared with the person's
// inputs; the engine carries them out day by day.

#include <memory>
#include <string>
#include <vector>

#include "util/Bitmap.h"
#include "util/Dates.h"
#include "util/TextLines.h"

class PolicySpeechesBox;
class TGameServices;
class TIssue;
class TPlayer;
class TPoliticalUnit;
class Theme;

class TActivity {
public:
    static constexpr int kBarnstorming = 0;
    static constexpr int kFundraiser = 1;
    static constexpr int kPolicySpeech = 3;
    static constexpr int kDebatePreparation = 4;
    static constexpr int kConvention = 6;
    static constexpr int kCustom = 8;

    TActivity() = default;
    TActivity(const TActivity&) = delete;
    TActivity& operator=(const TActivity&) = delete;

    // "barn_storming" 0 .. "rest" 7 after lower-casing; anything else 8.
    static int TypeFromName(const std::string& name);
    // A convention can be neither moved nor deleted nor changed; every other type can.
    void SetType(int newType);
    // Takes the template's picture into this activity's own icon and every campaign value and
    // link; the picture path and the saved names stay this activity's.
    void CopyFrom(const TActivity& source);

    // The attack bonus counts only when the activity works for or against another player.
    int TotalPower(const TPlayer* player) const;
    // Percentage points, held within 0..100.
    int ChanceOfNews() const;

    void Save(LineSink lines) const;
    // The links stay as saved names until ResolveLinks.
    int Load(LineSpan lines, int index);
    // Turns the saved names back into the issue, the aimed-at player and the unit ("NULL" or a
    // name matching nothing gives none). Serves templates and scheduled activities alike.
    void ResolveLinks(const TGameServices* game, TPoliticalUnit* root);

    int type = 0;
    std::string name = "Uninitialized";
    Bitmap icon;
    std::string picturePath;
    int energyPoints = 0;
    int commandPoints = 0;
    double cost = 0.0;
    int basePower = 0;
    int attackPowerBonus = 0;
    int themeBonus = 0;
    int insightBonus = 0;
    int extraPower = 0;
    int organisationInput = 0;
    int issueEffect = 0;
    int commandStrengthInput = 0;
    int howWellKnownInput = 0;
    int charismaInput = 0;
    int chanceOfNationalNews = 0;
    int chanceOfBackfire = 0;
    TIssue* issue = nullptr;
    TPlayer* aimedAt = nullptr;
    int issueChosen = 0;
    TPoliticalUnit* unit = nullptr;
    bool hasIssueFocus = false;
    TDateTime date = 0.0;
    bool reserved = true;
    bool editable = true;
    bool requiresLocation = false;
    bool newsFlag = false;
    std::string savedIssueId;
    std::string savedLeaderName;
    std::string savedUnitName;
};

// What a person brings to an activity being prepared. The command strength is always the
// candidate's, also for the running mate's activities.
struct ActivityPreparation {
    TGameServices* game = nullptr;
    // The player the issue effect is computed for.
    TPlayer* player = nullptr;
    int organisation = 0;
    int howWellKnown = 0;
    double commandStrength = 0.0;
    int charisma = 0;
    const Theme* theme = nullptr;
    const PolicySpeechesBox* speeches = nullptr;
    bool runningMate = false;
};

// Fills the person-dependent inputs of a scheduled activity.
void PrepareActivity(TActivity& activity, const ActivityPreparation& inputs);

// A person's day-by-day schedule: one activity per day from today on, in date order. The
// candidate and the running mate keep one each, with the same operations.
class ActivitySchedule {
public:
    int getActivityCount() const { return static_cast<int>(activities.size()); }
    // None outside the schedule.
    TActivity* GetActivity(int i) const;
    // Inserts at i when i is within the schedule, else appends; returns the index.
    int InsertActivity(int i, std::unique_ptr<TActivity> activity);
    int AddActivity(std::unique_ptr<TActivity> activity);
    // Nothing unless both are valid indexes.
    void SwapActivities(int i, int j);
    // Nothing for an invalid index.
    void DeleteActivity(int i);
    // At the first free day from today on (see PlaceInSchedule).
    int PlaceActivity(std::unique_ptr<TActivity> activity, TDateTime today);
    // Deletes every activity aimed at the player, appending to the lines one message per
    // activity naming the removed candidate's last name.
    void RemoveAimedAt(const TPlayer* removed, const std::string& removedLastName, StringList& lines);
    // Every activity's saved names back to links.
    void ResolveLinks(const TGameServices* game, TPoliticalUnit* root);

    // The count, then each activity's record.
    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

private:
    std::vector<std::unique_ptr<TActivity>> activities;
};

// Puts the activity into a schedule that holds one activity per day from today on: at the first
// position i whose activity is dated later than today + i, dated today + i; else at the end,
// dated today + the schedule's length. Returns the position.
int PlaceInSchedule(std::vector<std::unique_ptr<TActivity>>& schedule, std::unique_ptr<TActivity> activity,
                    TDateTime today);
