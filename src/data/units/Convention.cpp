#include "data/units/Convention.h"

#include <algorithm>
#include <iterator>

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
    const int dates[3] = {in.Int(saved::kDayOrNone), in.Int(saved::kDayOrNone), in.Int(saved::kDayOrNone)};
    // A party holds a convention on all three dates or has none: one date missing would leave its
    // primaries without an end.
    const int none = static_cast<int>(std::count(std::begin(dates), std::end(dates), 0));
    if (none != 0 && none != 3) {
        const int missing = static_cast<int>(std::find(std::begin(dates), std::end(dates), 0) - std::begin(dates));
        LineReader(lines, datesAt + missing)
            .Fail("'0' is out of range: " + DescribeFigureRange(saved::kDay) + ", as the convention's other dates are");
    }
    startDate = dates[0];
    endDate = dates[1];
    nominationDate = dates[2];
    location = in.Text();
    politicalUnitName = in.Text();
    return in.Position();
}
