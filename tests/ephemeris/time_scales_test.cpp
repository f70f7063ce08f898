#include "ephemeris/time_scales.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace skelmar {
namespace {

using namespace std::chrono;

// Seconds from 1950 January 1, 0 h of a proleptic Gregorian date and time,
// counted with the standard library's calendar (an independent reference).
double reference_seconds(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    const sys_days epoch = std::chrono::year{1950} / January / 1;
    const sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    return static_cast<double>((date - epoch).count()) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

TEST(CalendarToSeconds, EpochIsZeroAndMidnightsAreWholeDays) {
    EXPECT_EQ(calendar_to_seconds({50, 1, 1, 0, 0, 0}), 0.0);
    EXPECT_EQ(calendar_to_seconds({89, 8, 25, 0, 0, 0}), reference_seconds(1989, 8, 25));
    EXPECT_EQ(calendar_to_seconds({49, 12, 31, 0, 0, 0}), -86400.0);
}

// The day fraction is built from quotients rounded to 32-bit reals, which
// leaves about 0.1 ms on 1989-08-25 03:56:00.
TEST(CalendarToSeconds, ThirtyTwoBitDayFractionLeavesATenthOfAMillisecond) {
    const double t = calendar_to_seconds({89, 8, 25, 3, 56, 0});
    const double whole = reference_seconds(1989, 8, 25, 3, 56, 0);
    EXPECT_EQ(whole, 1251172560.0);
    const long double rounding_s =
        (static_cast<long double>(56.0f / 1440.0f) - 56.0L / 1440.0L) * 86400.0L;  // what the f32 quotient adds
    EXPECT_NEAR(t - whole, static_cast<double>(rounding_s), 1e-6);
    EXPECT_NEAR(t, 1251172560.0001, 5e-5);
    EXPECT_EQ(t, 1251172560.0001216);  // the exact double
}

// Every one of the three quotients (second / 86400, minute / 1440,
// hour / 24) is rounded to a 32-bit real: the time differs from the exact
// one by the sum of their rounding errors. Hour 13 and second 45 are chosen
// for large errors (about 1.7 ms and 2.3 us).
TEST(CalendarToSeconds, EachDayFractionQuotientIsRoundedTo32Bits) {
    struct Case {
        CalendarFields fields;
        int year;
        unsigned month, day;
        double tolerance_s;  // the resolution of the result near that date
    };
    const Case cases[] = {{{50, 1, 1, 13, 0, 45}, 1950, 1, 1, 1e-7}, {{89, 8, 25, 13, 56, 45}, 1989, 8, 25, 5e-7}};
    for (const Case& c : cases) {
        const CalendarFields& f = c.fields;
        long double offset_s = 0;
        const long double quotients[] = {f[5] / 86400.0L, f[4] / 1440.0L, f[3] / 24.0L};
        for (long double q : quotients) offset_s += (static_cast<long double>(static_cast<float>(q)) - q) * 86400.0L;
        const double exact = reference_seconds(c.year, c.month, c.day, f[3], f[4], f[5]);
        EXPECT_NEAR(calendar_to_seconds(f) - exact, static_cast<double>(offset_s), c.tolerance_s) << c.year;
    }
}

// A wild time (from a damaged file, say) still gives fields: the year
// saturates instead of the day-number arithmetic overflowing.
TEST(SecondsToCalendar, WildTimesSaturateTheYear) {
    EXPECT_EQ(seconds_to_calendar(1.0e300)[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(seconds_to_calendar(-1.0e300)[0], std::numeric_limits<int32_t>::min());
    EXPECT_EQ(seconds_to_calendar(1.0e30)[0], std::numeric_limits<int32_t>::max());
    seconds_to_calendar(std::numeric_limits<double>::quiet_NaN());  // some fields, no fault
}

TEST(CalendarToSeconds, JulianDayNumberOf2000January1) {
    const double t = calendar_to_seconds({100, 1, 1, 12, 0, 0});
    EXPECT_EQ(t / 86400.0 + 2433282.5, 2451545.0);
    EXPECT_EQ(seconds_to_calendar(t)[0], 100);
}

struct CalendarCase {
    CalendarFields fields;
    int year;
    unsigned month, day;
};

class CalendarRoundTrip : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarRoundTrip, BothDirectionsAgreeWithTheReferenceCalendar) {
    const CalendarCase& c = GetParam();
    const CalendarFields& f = c.fields;
    const double reference = reference_seconds(c.year, c.month, c.day, f[3], f[4], f[5]);
    // The f32 quotient hour / 24 is off by at most half a unit in the last
    // place, 2^-25 of a day, about 2.6 ms; the other two add under 0.2 ms.
    EXPECT_NEAR(calendar_to_seconds(f), reference, 2.8e-3);
    EXPECT_EQ(seconds_to_calendar(reference), f);
    EXPECT_EQ(seconds_to_calendar(calendar_to_seconds(f)), f);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarRoundTrip,
    ::testing::Values(CalendarCase{{50, 1, 1, 0, 0, 0}, 1950, 1, 1}, CalendarCase{{79, 3, 5, 12, 5, 26}, 1979, 3, 5},
                      CalendarCase{{89, 8, 25, 3, 56, 0}, 1989, 8, 25},
                      CalendarCase{{99, 12, 31, 23, 59, 59}, 1999, 12, 31},
                      CalendarCase{{100, 2, 29, 6, 30, 1}, 2000, 2, 29},  // Gregorian leap day of a century
                      CalendarCase{{101, 3, 1, 0, 0, 0}, 2001, 3, 1},    // two-digit offset past 99
                      CalendarCase{{0, 3, 1, 1, 2, 3}, 1900, 3, 1},      // 1900 is no leap year
                      CalendarCase{{-10, 7, 4, 18, 0, 0}, 1890, 7, 4},   // before 1950
                      CalendarCase{{95, 12, 7, 22, 4, 0}, 1995, 12, 7}));

TEST(SecondsToCalendar, RoundsToTheNearestWholeSecond) {
    const double t = reference_seconds(1989, 8, 25, 3, 56, 0);
    EXPECT_EQ(seconds_to_calendar(t - 0.4), (CalendarFields{89, 8, 25, 3, 56, 0}));
    EXPECT_EQ(seconds_to_calendar(t - 0.6), (CalendarFields{89, 8, 25, 3, 55, 59}));
    EXPECT_EQ(seconds_to_calendar(t + 0.4), (CalendarFields{89, 8, 25, 3, 56, 0}));
    // Rounding up carries through the day, month and year.
    const double new_year = reference_seconds(1990, 1, 1);
    EXPECT_EQ(seconds_to_calendar(new_year - 0.4), (CalendarFields{90, 1, 1, 0, 0, 0}));
    EXPECT_EQ(seconds_to_calendar(new_year - 0.6), (CalendarFields{89, 12, 31, 23, 59, 59}));
}

TEST(SecondsToCalendar, OutOfRangeFieldsStillGiveANumber) {
    // Month 13 of 1989 is January 1990; day 0 is the last day of the month before.
    EXPECT_EQ(calendar_to_seconds({89, 13, 1, 0, 0, 0}), reference_seconds(1990, 1, 1));
    EXPECT_EQ(calendar_to_seconds({89, 3, 0, 0, 0, 0}), reference_seconds(1989, 2, 28));
}

// The leap-second dates of the program's table, from 1972 on, and the value
// that starts on each (the value from 1969-01-05 11:00 on is 41.184 s).
struct Breakpoint {
    int year;
    unsigned month;
    float value_from_s;
};

constexpr Breakpoint table_dates[] = {
    {1972, 1, 42.184f}, {1972, 7, 43.184f}, {1973, 1, 44.184f}, {1974, 1, 45.184f}, {1975, 1, 46.184f},
    {1976, 1, 47.184f}, {1977, 1, 48.184f}, {1978, 1, 49.184f}, {1979, 1, 50.184f}, {1980, 1, 51.184f},
    {1981, 7, 52.184f}, {1982, 7, 53.184f}, {1983, 7, 54.184f}, {1985, 7, 55.184f}, {1986, 7, 56.184f},
    {1987, 7, 57.184f}, {1988, 7, 58.184f}, {1989, 7, 59.184f}, {1990, 7, 60.184f}, {1991, 7, 61.184f},
    {1992, 7, 62.184f}, {1993, 7, 63.184f}, {1994, 7, 64.184f}, {1995, 7, 65.184f}, {1996, 7, 66.184f},
    {1997, 7, 67.184f}};

TEST(EtMinusUtc, StepsExactlyOnEachBreakpoint) {
    const double first = reference_seconds(1969, 1, 5, 11);
    EXPECT_EQ(et_minus_utc(first - 1), static_cast<double>(40.184f));
    EXPECT_EQ(et_minus_utc(first), static_cast<double>(41.184f));
    float before = 41.184f;
    for (const Breakpoint& b : table_dates) {
        const double t = reference_seconds(b.year, b.month, 1);
        SCOPED_TRACE(b.year * 100 + static_cast<int>(b.month));
        EXPECT_EQ(et_minus_utc(t - 1), static_cast<double>(before));
        EXPECT_EQ(et_minus_utc(t), static_cast<double>(b.value_from_s));
        before = b.value_from_s;
    }
}

TEST(EtMinusUtc, NamedValues) {
    EXPECT_EQ(et_minus_utc(709948800.0), static_cast<double>(43.184f));  // 1972-07-01 0 h
    EXPECT_EQ(et_minus_utc(709948799.0), static_cast<double>(42.184f));
    EXPECT_EQ(et_minus_utc(1498867200.0), static_cast<double>(67.184f));
    EXPECT_EQ(et_minus_utc(4.0e9), static_cast<double>(67.184f));
    EXPECT_EQ(et_minus_utc(-1.0e9), static_cast<double>(40.184f));
}

// The table is looked up at the argument in both directions, so a universal
// time just before a breakpoint does not come back from ephemeris time.
TEST(EtMinusUtc, RoundTripNearABreakpointShiftsBySecond) {
    const double u = reference_seconds(1972, 7, 1) - 30.0;
    const double et = u + et_minus_utc(u);
    EXPECT_EQ(et - et_minus_utc(et), u - 1.0);
    const double far = reference_seconds(1980, 3, 1);
    const double et_far = far + et_minus_utc(far);
    EXPECT_EQ(et_far - et_minus_utc(et_far), far);
}

}  // namespace
}  // namespace skelmar

namespace skelmar {
namespace {

// The two year columns of a date, for dates across three centuries: the
// calendar's year (taken from the standard library's calendar) modulo 100.
TEST(TwoDigitYear, IsTheCalendarYearWithinItsCentury) {
    struct Case {
        int year;
        unsigned month, day;
        int32_t shown;
    };
    const Case cases[] = {
        {1899, 12, 31, 99}, {1900, 1, 1, 0},   {1950, 1, 1, 50},  {1989, 8, 25, 89}, {1999, 12, 31, 99},
        {2000, 1, 1, 0},    {2000, 2, 29, 0},  {2004, 7, 1, 4},   {2016, 7, 5, 16},  {2024, 12, 31, 24},
        {2099, 12, 31, 99}, {2100, 3, 1, 0},   {2150, 6, 15, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const CalendarFields f = seconds_to_calendar(reference_seconds(c.year, c.month, c.day, 12));
        EXPECT_EQ(f[0], c.year - 1900);  // the fields themselves keep the whole year
        EXPECT_EQ(f[1], static_cast<int32_t>(c.month));
        EXPECT_EQ(f[2], static_cast<int32_t>(c.day));
        EXPECT_EQ(two_digit_year(f[0]), c.shown);
        EXPECT_EQ(two_digit_year(f[0]), static_cast<int32_t>(((c.year % 100) + 100) % 100));
    }
}

// A typed two-digit year goes to the nearest year ending in those digits,
// the earlier of two equally near; worked by hand.
TEST(YearNearest, TakesTheCenturyNearestTheCurrentYear) {
    struct Case {
        int32_t typed, around, year;  // years - 1900
        const char* why;
    };
    const Case cases[] = {
        {89, 89, 89, "the current year itself"},
        {95, 89, 95, "1995 is 6 years on; 2095 is 106"},
        {40, 89, 40, "1940 is 49 years back; 2040 is 51 on"},
        {39, 89, 39, "1939 and 2039 both 50 years away: the earlier"},
        {38, 89, 138, "2038 is 49 years on; 1938 is 51 back"},
        {5, 89, 105, "2005 in a 1989 mission"},
        {0, 89, 100, "2000 in a 1989 mission"},
        {16, 116, 116, "2016 itself"},
        {99, 116, 99, "1999 is 17 years back"},
        {66, 116, 66, "1966 and 2066 both 50 years away: the earlier"},
        {65, 116, 165, "2065 is 49 years on"},
        {0, 100, 100, "2000 around 2000"},
        {99, 100, 99, "1999 around 2000"},
        {50, 100, 50, "1950 and 2050 both 50 years away: the earlier"},
        {1, 199, 201, "2101 around 2099"},
        {0, 0, 0, "1900 around 1900"},
        {60, 0, -40, "1860 around 1900"},
        {-5, 89, -5, "a negative year is taken as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(year_nearest(c.typed, c.around), c.year);
    }
}

// Second formula over every current year from 1850 to 2250 and every typed
// year: the result ends in the typed digits, lies within 50 years of the
// current year, and only a result exactly 50 years away has a twin 100 years
// later, which is never taken. Every year of the 1900s typed in a mission of
// the 1900s within 50 years of it comes back as typed.
TEST(YearNearest, EndsInTheTypedDigitsWithinHalfACentury) {
    for (int32_t around = -50; around <= 350; ++around) {
        for (int32_t typed = 0; typed <= 99; ++typed) {
            const int32_t y = year_nearest(typed, around);
            ASSERT_EQ(((y % 100) + 100) % 100, typed) << around << " " << typed;
            ASSERT_LE(std::abs(y - around), 50) << around << " " << typed;
            ASSERT_FALSE(y - around == 50) << around << " " << typed;  // of a tie the earlier
            if (around >= 0 && around <= 99 && std::abs(typed - around) < 50) {
                ASSERT_EQ(y, typed);
            }
        }
    }
}

}  // namespace
}  // namespace skelmar
