#include "data/units/Convention.h"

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
    startDate = in.Int();
    endDate = in.Int();
    nominationDate = in.Int();
    location = in.Text();
    politicalUnitName = in.Text();
    return in.Position();
}
