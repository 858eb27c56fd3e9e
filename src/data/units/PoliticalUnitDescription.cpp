/*
 * Holds a political unit's description (free text lines, a map outline of points, names,
 * population figures and poll closing time) and writes it to, or reads it from, a flat run of
 * saved lines. Save and Load must keep the same fields in the same order, with each list's count
 * written before its items. Load adds texts and points after any the object already holds, and
 * returns the position just past its record.
 */
#include "data/units/PoliticalUnitDescription.h"

#include "data/SavedRanges.h"
#include "util/LineRecord.h"

int TPoliticalUnitDescription::AddText(const std::string& line)
{
    texts.push_back(line);
    // Returns the new line's index, e.g. 0 for the first text added.
    return static_cast<int>(texts.size()) - 1;
}

int TPoliticalUnitDescription::AddPoint(const TIntPoint& point)
{
    outline.push_back(point);
    return static_cast<int>(outline.size()) - 1;
}

TIntPoint TPoliticalUnitDescription::GetPoint(int i) const
{
    // An index out of range yields a default point instead of failing.
    if (i < 0 || i >= GetPointCount())
        return {};
    return outline[static_cast<size_t>(i)];
}

void TPoliticalUnitDescription::Save(LineSink lines) const
{
    LineWriter out(lines);
    // Each count comes before its items so Load knows how many to read; each point is written as x
    // then y.
    out.Int(static_cast<int64_t>(texts.size()));
    for (const std::string& line : texts)
        out.Text(line);
    out.Int(GetPointCount());
    for (const TIntPoint& point : outline) {
        out.Int(point.x);
        out.Int(point.y);
    }
    for (const std::string* text : {&shortName, &layer, &name, &abbreviation})
        out.Text(*text);
    out.Decimal(population);
    out.Decimal(eligibleVoters);
    for (const std::string* text : {&capital, &motto, &logo, &partyWithExistingMajority, &nickname, &blurb})
        out.Text(*text);
    out.Int(yearOfEntry);
    out.Text(partyWithGovernor);
    out.Int(pollCloseTime);
    out.Int(abbreviationPosition.x);
    out.Int(abbreviationPosition.y);
}

int TPoliticalUnitDescription::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    const int textCount = in.Count(1);
    for (int i = 0; i < textCount; ++i)
        AddText(in.Text());
    // Places on the map, in the scenario's range: the screens draw around them.
    const FigureRange& x = ScenarioRange("political_units.xml", "x");
    const FigureRange& y = ScenarioRange("political_units.xml", "y");
    const int pointCount = in.Count(2);
    for (int i = 0; i < pointCount; ++i) {
        TIntPoint point;
        point.x = in.Int(x);
        point.y = in.Int(y);
        AddPoint(point);
    }
    for (std::string* text : {&shortName, &layer, &name, &abbreviation})
        *text = in.Text();
    population = in.Decimal(saved::kPeople);
    eligibleVoters = in.Decimal(saved::kPeople);
    for (std::string* text : {&capital, &motto, &logo, &partyWithExistingMajority, &nickname, &blurb})
        *text = in.Text();
    yearOfEntry = in.Int();
    partyWithGovernor = in.Text();
    pollCloseTime = in.Int();
    // A time of day written hhmm, as the scenario reader accepts it; election night's clock
    // counts in seconds from it.
    if (pollCloseTime < 0 || pollCloseTime / 100 > 23 || pollCloseTime % 100 > 59) {
        // For example, 2130 passes (21 hours, 30 minutes) but 2460 fails on its minutes; the error
        // is reported at the line just read.
        LineReader(lines, in.Position() - 1).Fail("'" + std::to_string(pollCloseTime) + "' is not a time of day");
    }
    abbreviationPosition.x = in.Int(x);
    abbreviationPosition.y = in.Int(y);
    // This is where the caller's next record starts.
    return in.Position();
}
