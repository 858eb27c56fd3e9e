#include "data/units/Convention.h"

#include "data/SavedRanges.h"
#include "util/LineRecord.h"

TConvention::TConvention(TParty* owningParty) : party(owningParty) {}

void TConvention::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Day(startDate);
    out.Day(endDate);
    out.Day(nominationDate);
    out.Text(location);
    out.Text(politicalUnitName);
}

int TConvention::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    // Day 0 is a day like any other (a scenario may hold a convention on 30 December 1899), so a
    // start or an end of 0 says nothing of the other date.
    const int start = in.Int(saved::kDay);
    const int end = in.Int(saved::kDay);
    const int nomination = in.Int(saved::kDay);
    startDate = start;
    endDate = end;
    nominationDate = nomination;
    location = in.Text();
    politicalUnitName = in.Text();
    return in.Position();
}
