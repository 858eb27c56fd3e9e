/*
 * Holds a running mate: its activity schedule, its visit counts and percentage bonuses per unit,
 * its party, home region, attributes and campaign strengths. It writes and reads them as lines.
 * Save writes the schedule block first, then both unit tables, then the fields in one fixed order
 * that Load reads back with a range check on most figures. Load does not link units, the party or
 * the home region itself; it keeps the names read as pending entries beside their rows. Save
 * writes those names back while they are pending, and RelinkUnits turns them into pointers once
 * the unit tree exists.
 */
#include "data/ViceLeader.h"

#include <unordered_map>

#include "data/campaign/Activity.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/SavedRanges.h"
#include "data/units/PoliticalUnit.h"
#include "util/LineRecord.h"

namespace {

// Writes the row count, then each row's value and unit name; the pending list lines up with the
// table's rows by index.
void saveUnitTable(LineWriter& out, const TNumberList<int>& table, const StringList& pending)
{
    out.Int(table.Count());
    for (int i = 0; i < table.Count(); ++i) {
        out.Int(table.GetValue(i));
        const auto* unit = static_cast<const TPoliticalUnit*>(table.GetTag(i));
        // Between a load and its re-linking the name read stands in for the unit.
        if (unit)
            out.Link(unit->name);
        else
            out.Link(i < static_cast<int>(pending.size()) ? pending[static_cast<size_t>(i)] : std::string());
    }
}

// Appends to both outputs, so the caller passes them empty to keep each name at its row's index.
// Every row starts with a null unit, and its value is checked against the range given.
void loadUnitTable(LineReader& in, TNumberList<int>& table, StringList& pending, const FigureRange& range)
{
    const int count = in.Count(2);
    for (int i = 0; i < count; ++i) {
        const int value = in.Int(range);
        table.Add(value, nullptr);
        pending.push_back(in.Link());
    }
}

}  // namespace

// Starts with debating progress at 50, energy at 100 and one row of 0 visits for each seat-level
// unit of root; without a root the visit table stays empty.
TViceLeader::TViceLeader(TPoliticalUnit* root) : debatingSkillProgress(50), energy(100)
{
    schedule = std::make_unique<ActivitySchedule>();
    if (!root)
        return;
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        unitVisits.Add(0, root->GetFundamentalUnit(i));
}

// Returns -1 for a null unit or one with no row, which keeps it apart from a listed unit with 0
// visits.
int TViceLeader::GetUnitVisits(const TPoliticalUnit* unit) const
{
    const int i = unit ? unitVisits.IndexOfTag(unit) : -1;
    return i >= 0 ? unitVisits.GetValue(i) : -1;
}

// A unit with no row gets a new row holding n.
void TViceLeader::AddUnitVisits(TPoliticalUnit* unit, int n)
{
    if (!unit)
        return;
    const int i = unitVisits.IndexOfTag(unit);
    if (i >= 0)
        unitVisits.SetValue(i, unitVisits.GetValue(i) + n);
    else
        unitVisits.Add(n, unit);
}

// Only units already in the table are set; none are added.
void TViceLeader::SetAllUnitVisits(int n)
{
    for (int i = 0; i < unitVisits.Count(); ++i)
        unitVisits.SetValue(i, n);
}

// Always appends, so the same unit may hold several bonus rows.
int TViceLeader::AddPercentageBonus(int value, TPoliticalUnit* unit) { return percentageBonuses.Add(value, unit); }

std::pair<TPoliticalUnit*, int> TViceLeader::GetUnitEntry(int i) const
{
    return {static_cast<TPoliticalUnit*>(percentageBonuses.GetTag(i)), percentageBonuses.GetValue(i)};
}

TViceLeader::TViceLeader() = default;
TViceLeader::~TViceLeader() = default;

// The reads below treat a missing schedule as an empty one, and swap and delete do nothing without
// one; insert and add go through GetSchedule instead.
int TViceLeader::getActivityCount() const { return schedule ? schedule->getActivityCount() : 0; }

TActivity* TViceLeader::GetActivity(int i) const { return schedule ? schedule->GetActivity(i) : nullptr; }

int TViceLeader::InsertActivity(int i, std::unique_ptr<TActivity> activity)
{
    return GetSchedule().InsertActivity(i, std::move(activity));
}

int TViceLeader::AddActivity(std::unique_ptr<TActivity> activity)
{
    return GetSchedule().AddActivity(std::move(activity));
}

void TViceLeader::SwapActivities(int i, int j)
{
    if (schedule)
        schedule->SwapActivities(i, j);
}

void TViceLeader::DeleteActivity(int i)
{
    if (schedule)
        schedule->DeleteActivity(i);
}

// Creates an empty schedule on first use, so inserting and adding never meet a null one.
ActivitySchedule& TViceLeader::GetSchedule()
{
    if (!schedule)
        schedule = std::make_unique<ActivitySchedule>();
    return *schedule;
}

// Energy is floored at 0 here but has no ceiling.
void TViceLeader::AddEnergy(int points)
{
    energy += points;
    if (energy < 0)
        energy = 0;
}

// A missing schedule saves as an empty one, so the schedule block always comes first, as Load
// expects.
void TViceLeader::Save(LineSink lines) const
{
    if (schedule)
        schedule->Save(lines);
    else
        ActivitySchedule().Save(lines);
    LineWriter out(lines);
    saveUnitTable(out, unitVisits, pendingVisitUnits);
    saveUnitTable(out, percentageBonuses, pendingBonusUnits);
    out.Text(name);
    out.Link(party ? party->id : pendingPartyId);
    out.Int(howWellKnown);
    out.Int(madeFromCandidate);
    out.Int(age);
    out.Int(reservedA);
    out.Text(firstName);
    out.Text(lastName);
    out.Link(homeRegion ? homeRegion->name : pendingHomeRegion);
    out.Int(reservedB);
    out.Text(currentUnit);
    out.Text(homeUnit);
    out.Flag(reservedFlag1);
    out.Flag(reservedFlag2);
    out.Flag(reservedFlag3);
    // These twenty whole numbers must stay in the same order as the ranges and fields arrays in
    // Load.
    for (int value : {leadership, integrity, experience, issueFamiliarity, charisma, stamina, debating,
                      debatingSkillProgress, reservedC, energy, dailyStamina, reservedD, reservedE, pipCost,
                      commandStrength, strategicStrength, adsStrength, spinStrength, fundraisingStrength,
                      researchStrength})
        out.Int(value);
}

// Reads what Save wrote into locals and returns the index past the last line read; the object is
// assigned only after every read has passed.
int TViceLeader::Load(LineSpan lines, int index, TParty* owningParty, const TParties* parties)
{
    auto loadedSchedule = std::make_unique<ActivitySchedule>();
    LineReader in(lines, loadedSchedule->Load(lines, index));
    TNumberList<int> visits;
    StringList visitNames;
    loadUnitTable(in, visits, visitNames, saved::kVisits);
    TNumberList<int> bonuses;
    StringList bonusNames;
    loadUnitTable(in, bonuses, bonusNames, ScenarioRange("parties.xml", "percentage bonus"));
    std::string loadedName = in.Text();
    std::string partyId = in.Link();
    // How well known is read with the attribute range; age and the first two reserves are read
    // with no range.
    const int loadedHowWellKnown = in.Int(saved::kAttribute);
    const int loadedMade = in.Int(saved::kFlag);
    const int loadedAge = in.Int();
    const int loadedReservedA = in.Int();
    std::string loadedFirst = in.Text();
    std::string loadedLast = in.Text();
    std::string homeRegionName = in.Link();
    const int loadedReservedB = in.Int();
    std::string loadedCurrent = in.Text();
    std::string loadedHome = in.Text();
    const bool flag1 = in.Flag();
    const bool flag2 = in.Flag();
    const bool flag3 = in.Flag();
    // A running mate is made from a candidate: the candidate's attributes, progress, stamina and
    // energy, and its campaign strengths cut to whole numbers. The reserves are carried as any
    // whole number: no rule reads them.
    const FigureRange& any = LineReader::kAnyWholeNumber;
    const FigureRange& strength = ScenarioRange("parties.xml", "strategic_strength");
    // Gives one range per field, in saved order: seven attributes, skill progress, a reserve,
    // energy, daily stamina, two reserves, the political points cost, then six strengths that
    // share the strategic strength range.
    const FigureRange* ranges[20] = {&saved::kAttribute, &saved::kAttribute, &saved::kAttribute, &saved::kAttribute,
                                     &saved::kAttribute, &saved::kAttribute, &saved::kAttribute, &saved::kSkillProgress,
                                     &any,               &saved::kEnergyInPlay, &saved::kAttribute, &any,
                                     &any,               &ScenarioRange("parties.xml", "political_points_cost"),
                                     &strength,          &strength,          &strength,          &strength,
                                     &strength,          &strength};
    int numbers[20];
    for (size_t i = 0; i < 20; ++i)
        numbers[i] = in.Int(*ranges[i]);

    // Read whole: only now does the running mate change.
    schedule = std::move(loadedSchedule);
    unitVisits = visits;
    pendingVisitUnits = std::move(visitNames);
    percentageBonuses = bonuses;
    pendingBonusUnits = std::move(bonusNames);
    name = std::move(loadedName);
    // An owning party passed in takes precedence; otherwise the saved id is looked up, and it is
    // kept as pending only when no party matches.
    party = owningParty ? owningParty : (parties ? parties->FindPartyByName(partyId) : nullptr);
    pendingPartyId = party ? std::string() : partyId;
    howWellKnown = loadedHowWellKnown;
    madeFromCandidate = loadedMade;
    age = loadedAge;
    reservedA = loadedReservedA;
    firstName = std::move(loadedFirst);
    lastName = std::move(loadedLast);
    // The home region stays null until RelinkUnits finds it from the pending name.
    homeRegion = nullptr;
    pendingHomeRegion = std::move(homeRegionName);
    reservedB = loadedReservedB;
    currentUnit = std::move(loadedCurrent);
    homeUnit = std::move(loadedHome);
    reservedFlag1 = flag1;
    reservedFlag2 = flag2;
    reservedFlag3 = flag3;
    int* fields[20] = {&leadership,   &integrity,        &experience,          &issueFamiliarity,
                       &charisma,     &stamina,          &debating,            &debatingSkillProgress,
                       &reservedC,    &energy,           &dailyStamina,        &reservedD,
                       &reservedE,    &pipCost,          &commandStrength,     &strategicStrength,
                       &adsStrength,  &spinStrength,     &fundraisingStrength, &researchStrength};
    for (int i = 0; i < 20; ++i)
        *fields[i] = numbers[i];
    return in.Position();
}

// Links what Load left by name. The party is retried even without a root, but the unit tables and
// the home region need root.
void TViceLeader::RelinkUnits(TPoliticalUnit* root, const TParties* parties)
{
    if (!party && parties && !pendingPartyId.empty()) {
        party = parties->FindPartyByName(pendingPartyId);
        if (party)
            pendingPartyId.clear();
    }
    if (!root)
        return;
    // Fills only rows that have no unit yet and a non-empty pending name, and keeps each row's
    // value. The pending list is then cleared, so a row whose name found nothing stays null and
    // later saves with an empty name. With nothing pending, the table is left as it is.
    auto relink = [](TNumberList<int>& table, StringList& pending, auto find) {
        if (pending.empty())
            return;
        TNumberList<int> linked;
        for (int i = 0; i < table.Count(); ++i) {
            auto* unit = static_cast<TPoliticalUnit*>(table.GetTag(i));
            if (!unit && i < static_cast<int>(pending.size()) && !pending[static_cast<size_t>(i)].empty())
                unit = find(pending[static_cast<size_t>(i)]);
            linked.Add(table.GetValue(i), unit);
        }
        table = linked;
        pending.clear();
    };
    // Visits are kept per seat: the seats by name, built once, then any other unit by search.
    std::unordered_map<std::string, TPoliticalUnit*> seatsByName;
    if (!pendingVisitUnits.empty())
        for (int i = root->GetFundamentalUnitCount() - 1; i >= 0; --i)
            seatsByName[root->GetFundamentalUnit(i)->name] = root->GetFundamentalUnit(i);  // first in order wins
    // Names that are not among the seats fall back to a search of the whole tree.
    relink(unitVisits, pendingVisitUnits, [root, &seatsByName](const std::string& n) {
        const auto found = seatsByName.find(n);
        return found != seatsByName.end() ? found->second : root->FindUnitByName(n);
    });
    // Bonus rows are looked up with FindChildByName, not with the whole-tree search the visits
    // use.
    relink(percentageBonuses, pendingBonusUnits, [root](const std::string& n) { return root->FindChildByName(n); });
    // The pending name is cleared even when no region matches, so the home region then saves as an
    // empty link.
    if (!homeRegion && !pendingHomeRegion.empty()) {
        homeRegion = root->FindChildByName(pendingHomeRegion);
        pendingHomeRegion.clear();
    }
}
