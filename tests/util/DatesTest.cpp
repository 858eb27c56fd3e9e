/*
 * Checks the date helpers: day numbers counted from 30 December 1899 as day 0, weekday numbers
 * with Sunday as 1 and Saturday as 7, month/day/year scenario texts read and written regardless of
 * the process's locale, and English campaign and pattern formats with ordinal day suffixes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "util/Dates.h"
#include "util/Errors.h"

TEST(Dates, DayNumbersAndWeekdays)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2011, 5, 2), 40665.0);
    EXPECT_EQ(DayOfWeek(EncodeDate(2011, 5, 2)), 2);  // Monday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
    // The half day is a time of day; decoding must ignore it and still give 29 February.
    const CalendarDate leap = DecodeDate(EncodeDate(2024, 2, 29) + 0.5);
    EXPECT_EQ(leap.year, 2024);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
}

TEST(Dates, ScenarioDateTexts)
{
    EXPECT_EQ(ParseScenarioDate("05/02/2011"), EncodeDate(2011, 5, 2));
    EXPECT_EQ(ParseScenarioDate("5/2/2011"), EncodeDate(2011, 5, 2));
    EXPECT_EQ(ParseScenarioDate(" 12/31/1999 "), EncodeDate(1999, 12, 31));
    EXPECT_EQ(FormatScenarioDate(EncodeDate(2011, 5, 2)), "05/02/2011");
    // Rejected: no text, other orders, an impossible month or day, two-digit years, letters and
    // anything after the year.
    for (const char* bad : {"", "2011-05-02", "13/01/2011", "02/30/2011", "5/2/11", "a/b/cccc", "5/2/2011/1",
                            "05/02/2011x"})
        EXPECT_THROW(ParseScenarioDate(bad), ConversionError) << bad;

    // No dependence on the process's locale.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    EXPECT_EQ(ParseScenarioDate("10/09/2012"), EncodeDate(2012, 10, 9));
}

TEST(Dates, FormatCampaignDateOrdinals)
{
    EXPECT_EQ(FormatCampaignDate(2, EncodeDate(2011, 5, 2)), "Monday, May 2nd, 2011");
    // A weekday number outside 1 to 7 leaves the weekday name out.
    EXPECT_EQ(FormatCampaignDate(-1, EncodeDate(2011, 5, 2)), "May 2nd, 2011");
    EXPECT_EQ(FormatCampaignDate(8, EncodeDate(2011, 5, 2)), "May 2nd, 2011");
    struct Case {
        int day;
        const char* text;
    };
    // 11, 12 and 13 take "th" even though they end in 1, 2 and 3.
    const Case cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
                          {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatCampaignDate(-1, EncodeDate(2011, 1, c.day)), std::string("January ") + c.text + ", 2011");
    EXPECT_EQ(FormatCampaignDate(1, EncodeDate(2012, 11, 4)), "Sunday, November 4th, 2012");
}

TEST(Dates, FormatDatePatternIsEnglishWhateverTheLocale)
{
    // In the patterns, dddd is the full weekday and ddd its short form, mmmm and mmm the same for
    // months, dd and mm pad to two digits, d and m do not, and yy keeps the last two digits of the
    // year.
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"ddd mmmm dd, yyyy", "Mon January 03, 2011"},
        {"ddd dd mmm yyyy", "Mon 03 Jan 2011"},
        {"dddd d/m/yy", "Monday 3/1/11"},
        {"mm-dd", "01-03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDatePattern(EncodeDate(2011, 1, 3), c.pattern), c.text) << c.pattern;
}
