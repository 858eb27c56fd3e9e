#pragma once
// Dates are day numbers: whole days since 30 December 1899, one simulated day = 1.0, as the saved
// games store them. Only the whole part names a day.

#include <string>

using TDateTime = double;

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

bool IsValidCalendarDate(int year, int month, int day);
// The day number of a calendar date (which must be valid).
TDateTime EncodeDate(int year, int month, int day);
CalendarDate DecodeDate(TDateTime date);
// 1 Sunday .. 7 Saturday.
int DayOfWeek(TDateTime date);
// Whole days of a date (the day it falls on).
int WholeDay(TDateTime date);

// "mm/dd/yyyy" (one or two digits for month and day), the form of every scenario date. Throws
// ConversionError when the text is not a valid date.
TDateTime ParseScenarioDate(const std::string& text);
// The "mm/dd/yyyy" text of a date.
std::string FormatScenarioDate(TDateTime date);

// "Monday, May 2nd, 2011", or "May 2nd, 2011" when weekday is outside 1..7.
std::string FormatCampaignDate(int weekday, TDateTime date);

// A date by a pattern, in English whatever the locale: "d"/"dd" day, "ddd"/"dddd" weekday short
// and long, "m"/"mm" month number, "mmm"/"mmmm" month name short and long, "yy"/"yyyy" year; any
// other character is copied. "ddd mmmm dd, yyyy" gives "Mon January 03, 2011".
std::string FormatDatePattern(TDateTime date, const std::string& pattern);
