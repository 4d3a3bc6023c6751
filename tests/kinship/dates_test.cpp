/*
 * Checks how dates become text and back, and how whole years between two dates are counted. A date
 * is a year and a number holding month times 100 plus day, so 315 is 15 March, and a zero part
 * means unknown. The numeric form is tested in both directions, the long form only as output, and
 * the year count against a fixed clock so that results do not depend on the day of the run.
 */
#include "kinship/long_date.hpp"
#include "kinship/numeric_date.hpp"
#include "kinship/years_between.hpp"
#include "support/fixed_clock.hpp"

#include <gtest/gtest.h>

namespace {

using database::DateValue;
using kinship::DateFormat;

struct NumericCase {
    DateFormat format;
    DateValue date;
    const char* text;
};

TEST(NumericDate, FormatsInEachDateFormatAndReadsBack) {
    // Each row is used both ways, so the text must carry the whole date: year 7 is padded to 0007
    // and reads back as 7.
    const NumericCase cases[] = {
        {DateFormat::MonthDayYear, {1850, 315}, "03-15-1850"},
        {DateFormat::MonthDayYear, {0, 0}, "00-00-0000"},
        {DateFormat::MonthDayYear, {9999, 9999}, "99-99-9999"},
        {DateFormat::DayMonthYear, {1850, 315}, "15.03.1850"},
        {DateFormat::YearMonthDay, {1850, 315}, "1850.03.15"},
        {DateFormat::YearMonthDay, {7, 1201}, "0007.12.01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kinship::formatNumericDate(c.date, c.format).str(), c.text) << c.text;
        EXPECT_EQ(kinship::parseNumericDate(c.text, c.format), c.date) << c.text;
    }
}

TEST(NumericDate, LongerOrNegativeValuesKeepTheirLastDigitsWithoutSign) {
    // The month and day number 12345 keeps 2345, which splits into 23 and 45; the year likewise
    // keeps 2345.
    EXPECT_EQ(kinship::formatNumericDate({12345, 12345}, DateFormat::MonthDayYear).str(),
              "23-45-2345");
    EXPECT_EQ(kinship::formatNumericDate({-850, -315}, DateFormat::MonthDayYear).str(),
              "03-15-0850");
}

TEST(NumericDate, ParsingSkipsBlanksStopsAtOtherCharactersAndChecksNoRange) {
    // Each part is read from its own columns: in the third row the year columns hold "18 5", and
    // skipping the blank gives 185. In "-3-05-1850" the month stops at its leading minus and reads
    // as 0, while day and year are unaffected.
    const struct {
        const char* text;
        DateValue date;
    } cases[] = {
        {"13-45-2001", {2001, 1345}}, {"  -  -    ", {0, 0}},    {" 3- 5-18 5", {185, 305}},
        {"0x-1a-19z0", {19, 1}},      {"-3-05-1850", {1850, 5}}, {"03-15", {0, 315}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kinship::parseNumericDate(c.text, DateFormat::MonthDayYear), c.date) << c.text;
    }
}

TEST(NumericDate, CodesOutsideOneToThreeReadAsMonthDayYear) {
    // The character '2' is a different number from the code 2, so it falls back to the default
    // order.
    const struct {
        int code;
        DateFormat format;
    } cases[] = {{1, DateFormat::MonthDayYear},   {2, DateFormat::DayMonthYear},
                 {3, DateFormat::YearMonthDay},   {0, DateFormat::MonthDayYear},
                 {'2', DateFormat::MonthDayYear}, {-1, DateFormat::MonthDayYear}};
    for (const auto& c : cases) {
        EXPECT_EQ(kinship::dateFormatFromCode(c.code), c.format) << c.code;
    }
}

TEST(LongDate, ShowsDayMonthAbbreviationAndYear) {
    const struct {
        DateValue date;
        const char* text;
    } cases[] = {
        {{1850, 315}, "15 Mar 1850"}, {{1850, 305}, " 5 Mar 1850"},  {{1850, 300}, "   Mar 1850"},
        {{1850, 0}, "   ??? 1850"},   {{0, 1224}, "24 Dec     "},    {{1850, 1315}, "15 ??? 1850"},
        {{9999, 101}, " 1 Jan     "}, {{850, 101}, " 1 Jan  850"},   {{0, 0}, "           "},
        {{0, 5}, " 5 ???     "},      {{1850, -315}, "   ??? 1850"}, {{-5, 101}, " 1 Jan     "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kinship::formatLongDate(c.date).str(), c.text) << c.text;
    }
}

// Years of every length right-aligned, days of one and two digits.
TEST(LongDate, AlignsShortYearsAndDaysToTheRight) {
    // Year 9998 is still printed, which fixes 9999 as the single special value at the top, and day
    // 99 passes without a range check.
    const struct {
        DateValue date;
        const char* text;
    } cases[] = {
        {{5, 110}, "10 Jan    5"},    {{42, 131}, "31 Jan   42"},   {{100, 209}, " 9 Feb  100"},
        {{999, 1299}, "99 Dec  999"}, {{1000, 701}, " 1 Jul 1000"}, {{9998, 1001}, " 1 Oct 9998"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kinship::formatLongDate(c.date).str(), c.text) << c.text;
    }
}

TEST(YearsBetween, CountsWholeYearsInThreeCharacters) {
    const testing_support::FixedClock clock({2026, 12, 22, 9, 30, 0});
    // A year counts once the end's month and day reach the start's: 614 is below 615, so 1900 to
    // 1950 gives 49. An end of all zeros means today, here 1222, so a start on 1223 gives 125 and
    // not 126. An end with only its year missing gives blanks, as does a difference of 1000, too
    // wide for three characters.
    const struct {
        DateValue start;
        DateValue end;
        const char* text;
    } cases[] = {
        {{1900, 615}, {1950, 614}, " 49"}, {{1900, 615}, {1950, 615}, " 50"},
        {{1900, 0}, {1950, 101}, " 50"},   {{1900, 615}, {1950, 0}, " 49"},
        {{1900, 101}, {0, 0}, "126"},      {{1900, 1223}, {0, 0}, "125"},
        {{1900, 101}, {0, 704}, "   "},    {{0, 615}, {1950, 615}, "   "},
        {{0, 615}, {0, 0}, "   "},         {{1000, 101}, {1999, 101}, "999"},
        {{999, 101}, {1999, 101}, "   "},  {{1955, 101}, {1950, 101}, " -5"},
        {{2100, 101}, {1950, 101}, "150"}, {{1950, 102}, {1950, 101}, " -1"},
        {{1950, 101}, {1950, 101}, "  0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kinship::yearsBetween(c.start, c.end, clock).str(), c.text)
            << c.start.year << "/" << c.start.monthDay << " to " << c.end.year << "/"
            << c.end.monthDay;
    }
}

TEST(YearsBetween, ReadsTodayAtEachCall) {
    testing_support::FixedClock clock({2026, 6, 14, 23, 59, 59});
    EXPECT_EQ(kinship::yearsBetween({1900, 615}, {0, 0}, clock).str(), "125");
    // One second later the anniversary is reached, so a date remembered from the first call would
    // still give 125.
    clock.set({2026, 6, 15, 0, 0, 0});
    EXPECT_EQ(kinship::yearsBetween({1900, 615}, {0, 0}, clock).str(), "126");
}

} // namespace
