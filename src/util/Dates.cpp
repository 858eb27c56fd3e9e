/*
 * Converts between calendar dates and day numbers counted from 30 December 1899, and checks,
 * parses and formats dates. EncodeDate and DecodeDate go through the day count of daysFromCivil,
 * subtracting or adding back kEpochOffset. ParseScenarioDate checks the text's shape and then
 * IsValidCalendarDate before it calls EncodeDate, which checks nothing itself. Every formatter
 * decodes through WholeDay, so a fraction of a day never changes the date printed.
 */
#include "util/Dates.h"

#include <cmath>
#include <cstdio>

#include "util/Errors.h"

namespace {

// Days from 1 March of year 0 in the proleptic Gregorian calendar (Howard Hinnant's algorithm),
// shifted so that 30 December 1899 is day 0.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // January and February count as the last months of the previous year, so a leap day falls at
    // the end of a year.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: y = -1 gives era -1, not
    // 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: March gives (0 + 2) / 5 = 0, April (153 + 2) / 5 = 31,
    // January (1530 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // A year is 365 days, plus one leap day every 4 years, minus one every 100 years, within an
    // era of 146097 days.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr long long kEpochOffset = daysFromCivil(1899, 12, 30);

const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

}  // namespace

bool IsValidCalendarDate(int year, int month, int day)
{
    // Only years 1 to 9999, so every valid year has at most four digits.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = lengths[month - 1] + ((month == 2 && leap) ? 1 : 0);
    return day <= length;
}

TDateTime EncodeDate(int year, int month, int day)
{
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               kEpochOffset);
}

// Uses floor, not truncation: -0.5 falls on day -1, which is 29 December 1899.
int WholeDay(TDateTime date) { return static_cast<int>(std::floor(date)); }

CalendarDate DecodeDate(TDateTime date)
{
    // Undoes kEpochOffset and the 719468 shift, so z counts days from 1 March of year 0.
    long long z = WholeDay(date) + kEpochOffset + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days before dividing by 365: one every 1460 days, one added back every
    // 36524 days, and one removed at 146096. This keeps yoe within 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CalendarDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int DayOfWeek(TDateTime date)
{
    // Day 0 (30 December 1899) was a Saturday.
    int offset = (WholeDay(date) + 6) % 7;
    // The remainder keeps the sign of a negative day: day -1 gives (-1 + 6) % 7 = 5, so the result
    // is 6, a Friday.
    if (offset < 0)
        offset += 7;
    return offset + 1;
}

TDateTime ParseScenarioDate(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    // Only spaces are trimmed.
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    // A slash moves to the next part. A third slash, a fifth digit in one part, or any other
    // character leaves part at 3, which fails the shape test.
    for (size_t i = first; i < last; ++i) {
        const char c = text[i];
        if (c == '/') {
            if (++part > 2)
                break;
        } else if (c >= '0' && c <= '9' && digits[part] < 4) {
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else {
            part = 3;
            break;
        }
    }
    // "5/2/2011" passes this test, and "05/02/11" fails it. The parts are month, day and year, in
    // that order.
    const bool shaped = part == 2 && digits[0] >= 1 && digits[0] <= 2 && digits[1] >= 1 && digits[1] <= 2 &&
                        digits[2] == 4;
    if (!shaped || !IsValidCalendarDate(parts[2], parts[0], parts[1]))
        throw ConversionError("'" + text + "' is not a valid date (mm/dd/yyyy)");
    return EncodeDate(parts[2], parts[0], parts[1]);
}

std::string FormatScenarioDate(TDateTime date)
{
    const CalendarDate c = DecodeDate(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", c.month, c.day, c.year);
    return buffer;
}

std::string FormatCampaignDate(int weekday, TDateTime date)
{
    const CalendarDate c = DecodeDate(date);
    std::string suffix = "th";
    switch (c.day % 10) {
    case 1: suffix = "st"; break;
    case 2: suffix = "nd"; break;
    case 3: suffix = "rd"; break;
    default: break;
    }
    if (c.day == 11 || c.day == 12 || c.day == 13)
        suffix = "th";
    std::string text = std::string(kMonths[c.month - 1]) + " " + std::to_string(c.day) + suffix + ", " +
                       std::to_string(c.year);
    // The caller supplies the weekday; it is not worked out from the date.
    if (weekday >= 1 && weekday <= 7)
        text = std::string(kWeekdays[weekday - 1]) + ", " + text;
    return text;
}

std::string FormatDatePattern(TDateTime date, const std::string& pattern)
{
    const CalendarDate c = DecodeDate(date);
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text;
    size_t i = 0;
    // The pattern is read in runs of one repeated letter, and letters are case-sensitive. "dd/mm"
    // gives a run of two 'd', one '/' that is copied, and two 'm'. For 'd' and 'm', runs of four
    // or more give the full name.
    while (i < pattern.size()) {
        const char letter = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        if (letter == 'd') {
            const std::string weekday = kWeekdays[DayOfWeek(date) - 1];
            text += run == 1 ? std::to_string(c.day) : run == 2 ? twoDigits(c.day) : run == 3 ? weekday.substr(0, 3) : weekday;
        } else if (letter == 'm') {
            const std::string month = kMonths[c.month - 1];
            text += run == 1 ? std::to_string(c.month) : run == 2 ? twoDigits(c.month) : run == 3 ? month.substr(0, 3) : month;
        } else if (letter == 'y') {
            // "yy" gives 2011 as "11". Three or more 'y' give the full year.
            text += run <= 2 ? twoDigits(c.year % 100) : std::to_string(c.year);
        } else {
            text.append(run, letter);
        }
        i += run;
    }
    return text;
}
