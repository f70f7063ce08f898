// Time scales and the calendar.
//
// Every time inside the program is f64 ephemeris seconds from 1950 January 1,
// 0 h (Julian date 2433282.5 is second 0). Universal time is shown and typed
// as six calendar fields: year - 1900 (1989 is 89, 2001 is 101), month 1..12,
// day, hour, minute, second, on the Gregorian calendar for all dates. Dates
// are shown and typed with two columns for the year (see two_digit_year and
// year_nearest).
// Universal time of an ephemeris time t is t - et_minus_utc(t); ephemeris
// time of a universal time u is u + et_minus_utc(u) (the table is looked up at
// the argument in both directions, so a round trip within a minute of a leap
// second need not return the same value).
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

using CalendarFields = std::array<int32_t, 6>;  // year - 1900, month, day, hour, minute, second

// ET minus UTC in seconds for a time t (seconds from 1950; the same table
// serves ephemeris and universal time). A time exactly on a leap-second
// breakpoint already gets the new value; before 1969-01-05 11:00 the value is
// 40.184 s and from 1997-07-01 on 67.184 s. The values are 32-bit reals.
double et_minus_utc(double t);

// Calendar fields of time value t (seconds from 1950), rounded to the nearest
// whole second (0.4 s before a second shows that second, 0.6 s before it the
// one before). Fields are not range-checked.
CalendarFields seconds_to_calendar(double t);
void seconds_to_calendar(double t, CalendarFields& fields);

// Time value (seconds from 1950) of six calendar fields. The day fraction is
// formed from the three quotients second / 86400, minute / 1440 and hour / 24,
// each rounded to a 32-bit real, summed in extended precision; so whole-second
// times may come out with a fraction of about 0.1 ms (1989-08-25 03:56:00 is
// 1251172560.0001 s). Out-of-range fields (month 13, day 0) still give a number.
double calendar_to_seconds(const CalendarFields& fields);
void calendar_to_seconds(const CalendarFields& fields, double& t);

// The year as the two columns of a date show it: year - 1900 modulo 100
// (1989 is 89, 2004 is 4, 2100 is 0, 1899 is 99).
int32_t two_digit_year(int32_t year_from_1900);

// The year (- 1900) that a typed two-digit year of 0 to 99 stands for: of
// the years ending in those digits, the one nearest the year `around`
// (- 1900), and of two equally near the earlier. Around 1989 (89), 39 to 99
// are 1939 to 1999 and 0 to 38 are 2000 to 2038; around 2016 (116), 66 to 99
// are 1966 to 1999 and 0 to 65 are 2000 to 2065. Any other value is taken
// as it is (a typed -5 is 1895).
int32_t year_nearest(int32_t two_digits, int32_t around);

}  // namespace skelmar
