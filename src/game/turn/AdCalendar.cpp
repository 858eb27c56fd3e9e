// How many days remain to election day and to the end of advertising, counted from today or from
// a given date.
#include "game/GameXml.h"

#include <cmath>

int TGameXml::daysToElectionFrom(TDateTime date) const
{
    // No date: the whole campaign, from its first day.
    if (WholeDay(date) == 0)
        return WholeDay(dates.election) - WholeDay(dates.start);
    return static_cast<int>(std::trunc(WholeDay(dates.election) - date));
}

namespace {

// The ban's days taken off a count of days; none when ads are always (-1) or never (-2) banned.
int LessBanDays(int days, int banDays) { return banDays == -1 || banDays == -2 ? days : days - banDays; }

}  // namespace

int TGameXml::getDaysLeftForAds() const
{
    return LessBanDays(getDaysToElection(), advertising.banDaysBeforeElection);
}

int TGameXml::getDaysLeftForAdsFrom(TDateTime date) const
{
    return LessBanDays(daysToElectionFrom(date), advertising.banDaysBeforeElection);
}
