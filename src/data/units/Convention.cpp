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
    const int datesAt = in.Position();
    const int start = in.Int(saved::kDayOrNone);
    const int end = in.Int(saved::kDayOrNone);
    const int nomination = in.Int(saved::kDayOrNone);
    // A party holds its convention from a start to an end, or has none: an end missing would
    // leave its primaries without one. (No rule reads the nomination date.)
    if ((start == 0) != (end == 0))
        LineReader(lines, datesAt + (start == 0 ? 0 : 1))
            .Fail("'0' is out of range: " + DescribeFigureRange(saved::kDay) + ", as the convention's other date is");
    startDate = start;
    endDate = end;
    nominationDate = nomination;
    location = in.Text();
    politicalUnitName = in.Text();
    return in.Position();
}
