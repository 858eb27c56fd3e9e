/*
 * Keeps crusaders: named workers with a power, a span of days, a mode toggled between barnstorming
 * and resting, and one "name=count" line per seat recording visits there. TCrusadersBox holds one
 * set of training fields. StartCrusader fills them, each AdvanceTraining adds a day, and once the
 * days are past, FinishTraining turns them into a new crusader placed by the game. Both classes
 * save as line records and load every field into locals before assigning, so a record that fails
 * partway leaves the object as it was.
 */
#include "data/campaign/Crusader.h"

#include <algorithm>

#include "data/GameServices.h"
#include "data/units/HQ.h"
#include "data/units/PoliticalUnit.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

namespace {

// The least lines a crusader's record takes: seven fields and the count of unit lines.
constexpr int kCrusaderLines = 8;

int lineValue(const std::string& line)
{
    // The last '=' splits the line, so a seat name may itself hold '=': "A=B=3" gives 3. A line
    // with no '=', or a count that is not a whole number, gives 0.
    const size_t mark = line.rfind('=');
    int64_t value = 0;
    if (mark == std::string::npos || !ParseInteger(line.substr(mark + 1), value))
        return 0;
    return static_cast<int>(value);
}

}  // namespace

// ---- TCrusader ----

TCrusader::TCrusader(const StringList& seatNames)
{
    unitValues.reserve(seatNames.size());
    for (const std::string& seat : seatNames)
        unitValues.push_back(seat + "=0");
}

std::string TCrusader::GetModeString() const
{
    switch (mode) {
    case 0:
        return "Barnstorming";
    case 1:
        return "Resting";
    default:
        return "None";
    }
}

void TCrusader::ToggleMode()
{
    // Any value above 1 goes back to 0.
    ++mode;
    if (mode > 1)
        mode = 0;
}

int TCrusader::findLine(const std::string& unitName) const
{
    for (size_t i = 0; i < unitValues.size(); ++i) {
        const std::string& line = unitValues[i];
        const size_t mark = line.rfind('=');
        // The text before the last '=' must equal the name exactly: "Ohio=4" matches Ohio, but
        // "Ohio2=4" does not. The first matching line wins.
        if (mark != std::string::npos && line.compare(0, mark, unitName) == 0 && mark == unitName.size())
            return static_cast<int>(i);
    }
    return -1;
}

int TCrusader::GetUnitValue(const std::string& unitName) const
{
    const int i = findLine(unitName);
    return i >= 0 ? lineValue(unitValues[static_cast<size_t>(i)]) : 0;
}

void TCrusader::AddUnitValue(const std::string& unitName, int n)
{
    const int i = findLine(unitName);
    // A seat with no line is ignored, so a crusader only counts the seats it was built with.
    if (i < 0)
        return;
    std::string& line = unitValues[static_cast<size_t>(i)];
    // The line is rebuilt from the name it was found by: "Ohio=2" plus 3 gives "Ohio=5", and an
    // unreadable count starts from 0.
    line = unitName + "=" + std::to_string(lineValue(line) + n);
}

void TCrusader::SetAllUnitValues(int value)
{
    for (std::string& line : unitValues) {
        const size_t mark = line.rfind('=');
        // A line with no '=' keeps all of its text as the name and gains "=value".
        line = (mark == std::string::npos ? line : line.substr(0, mark)) + "=" + std::to_string(value);
    }
}

void TCrusader::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Link(unit ? unit->name : std::string());
    out.Text(name);
    out.Int(firstReserve);
    out.Int(secondReserve);
    out.Int(daysLeft);
    out.Int(power);
    out.Int(mode);
    // The seven fixed fields and this count make up the kCrusaderLines that the box's Load expects
    // at least.
    out.Int(static_cast<int>(unitValues.size()));
    for (const std::string& line : unitValues)
        out.Text(line);
}

int TCrusader::Load(LineSpan lines, int index, TPoliticalUnit* root)
{
    LineReader in(lines, index);
    const std::string unitName = in.Link();
    std::string loadedName = in.Text();
    const int first = in.Int();
    const int second = in.Int();
    const int days = in.Int(saved::kDays);
    const int loadedPower = in.Int(saved::kPowerInPlay);
    // 0 barnstorming, 1 resting: the mode is toggled between the two.
    const int loadedMode = in.Int(saved::kFlag);
    const int count = in.Count(1);
    StringList values;
    values.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values.push_back(in.Text());
        // A seat's name and the crusader's visits there, one a day at most; a line whose count
        // is no whole number counts as none.
        const std::string& line = values.back();
        const size_t mark = line.rfind('=');
        int64_t visits = 0;
        // Only a count that parses and falls outside saved::kVisits fails, reported at the line
        // just read; an unparsable count passes and later reads as 0.
        if (mark != std::string::npos && ParseInteger(std::string_view(line).substr(mark + 1), visits) &&
            !InFigureRange(saved::kVisits, static_cast<double>(visits)))
            LineReader(lines, in.Position() - 1)
                .Fail("'" + line.substr(mark + 1) + "' is out of range: " + DescribeFigureRange(saved::kVisits));
    }
    // Unlike ReadUnitLink, a unit name that matches nothing, or a missing root, leaves the
    // crusader without a unit instead of failing.
    unit = root && !unitName.empty() ? root->FindUnitByName(unitName) : nullptr;
    name = std::move(loadedName);
    firstReserve = first;
    secondReserve = second;
    daysLeft = days;
    power = loadedPower;
    mode = loadedMode;
    unitValues = std::move(values);
    return in.Position();
}

// ---- TCrusadersBox ----

TCrusadersBox::TCrusadersBox(const StringList& names, int days, int cpsPerTurn, HQ* owner)
    : seatNames(names), daysNeeded(days), commandPointsPerTurn(cpsPerTurn), headquarters(owner)
{
}

TCrusadersBox::~TCrusadersBox() = default;

void TCrusadersBox::StartCrusader(const std::string& crusaderName, int crusaderPower, int daysItLasts,
                                  int trainingTime)
{
    if (!CanAddCrusader())
        return;
    // Training counts from day 1, and AdvanceTraining finishes once daysTrained passes daysNeeded:
    // with a training time of 3, the third call finishes.
    daysTrained = 1;
    daysNeeded = trainingTime;
    trainingName = crusaderName;
    trainingPower = crusaderPower;
    trainingDays = daysItLasts;
    training = true;
}

bool TCrusadersBox::AdvanceTraining()
{
    if (!training)
        return false;
    ++daysTrained;
    if (daysTrained <= daysNeeded)
        return false;
    daysTrained = 0;
    FinishTraining();
    return true;
}

void TCrusadersBox::FinishTraining()
{
    auto crusader = std::make_unique<TCrusader>(seatNames);
    crusader->name = trainingName;
    crusader->daysLeft = trainingDays;
    crusader->power = trainingPower;
    TGameServices* game = headquarters ? headquarters->GetGame() : nullptr;
    // Without headquarters or a game, the crusader keeps the unit it was constructed with.
    if (game)
        crusader->unit = game->chooseCrusaderUnit(headquarters->GetPlayer());
    trainingName.clear();
    trainingPower = 0;
    trainingDays = 0;
    training = false;
    crusaders.push_back(std::move(crusader));
}

void TCrusadersBox::RemoveCrusader(const std::string& crusaderName)
{
    // An empty name or the trainee's name cancels training and returns, so a finished crusader
    // with the same name stays; otherwise every crusader with that name is removed.
    if (training && (crusaderName.empty() || crusaderName == trainingName)) {
        training = false;
        trainingName.clear();
        return;
    }
    std::erase_if(crusaders, [&crusaderName](const auto& crusader) { return crusader->name == crusaderName; });
}

TCrusader* TCrusadersBox::GetCrusader(int i) const
{
    if (i < 0 || i >= getCount())
        return nullptr;
    return crusaders[static_cast<size_t>(i)].get();
}

void TCrusadersBox::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(static_cast<int>(seatNames.size()));
    for (const std::string& seat : seatNames)
        out.Text(seat);
    out.Int(getCount());
    for (const auto& crusader : crusaders)
        crusader->Save(lines);
    out.Int(maximum);
    out.Flag(training);
    out.Text(trainingName);
    out.Int(trainingPower);
    out.Int(trainingDays);
    out.Int(daysTrained);
    out.Int(daysNeeded);
    out.Int(commandPointsPerTurn);
}

int TCrusadersBox::Load(LineSpan lines, int index, HQ* owningHeadquarters, TGameServices* game)
{
    LineReader in(lines, index);
    const int seatCount = in.Count(1);
    StringList names;
    names.reserve(static_cast<size_t>(seatCount));
    for (int i = 0; i < seatCount; ++i)
        names.push_back(in.Text());
    const int crusaderCount = in.Count(kCrusaderLines);
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    std::vector<std::unique_ptr<TCrusader>> loaded;
    int next = in.Position();
    for (int i = 0; i < crusaderCount; ++i) {
        auto crusader = std::make_unique<TCrusader>();
        next = crusader->Load(lines, next, root);
        loaded.push_back(std::move(crusader));
    }
    // The tail is read from where the last crusader's Load stopped, because each crusader takes a
    // varying number of lines.
    LineReader tail(lines, next);
    const int loadedMaximum = tail.Int();
    const bool loadedTraining = tail.Flag();
    std::string loadedName = tail.Text();
    const int power = tail.Int(saved::kPowerInPlay);
    const int days = tail.Int(saved::kDays);
    const int trained = tail.Int(saved::kDays);
    const int needed = tail.Int(saved::kDays);
    const int cps = tail.Int(saved::kPowerInPlay);

    seatNames = std::move(names);
    crusaders = std::move(loaded);
    maximum = loadedMaximum;
    training = loadedTraining;
    trainingName = std::move(loadedName);
    trainingPower = power;
    trainingDays = days;
    daysTrained = trained;
    daysNeeded = needed;
    commandPointsPerTurn = cps;
    headquarters = owningHeadquarters;
    return tail.Position();
}

int TCrusadersBox::CommittedCommandPoints(int daysPerTurn) const
{
    if (!training)
        return 0;
    // Days still to train, counting today, capped by the turn and floored at 0. With 5 needed and
    // 2 trained this gives 4 days, matching the fourth AdvanceTraining that finishes; with a 3-day
    // turn it gives 3.
    const int days = std::max(std::min(daysNeeded - daysTrained + 1, daysPerTurn), 0);
    return days * commandPointsPerTurn;
}
