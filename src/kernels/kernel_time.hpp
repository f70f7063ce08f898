// Calendar dates on the kernels' time axis: seconds past J2000
// (2000-01-01 12:00:00) counting 86400 s in every day, on whatever scale
// the date is given in (TDB for the kernels' own epochs, UTC for the
// formal calendar count the leap-second table uses).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skelmar {

// Days from 2000-01-01 to year-month-day of the proleptic Gregorian calendar.
int64_t days_from_2000(int64_t year, int month, int day);

// Seconds past J2000 of a calendar date and time of day.
double calendar_seconds(int64_t year, int month, int day, int hour = 0, int minute = 0, double second = 0);

// "1979-03-05 12:05:25.123" from seconds past J2000 (milliseconds shown).
std::string calendar_text(double seconds);

// Parses "YYYY-MM-DD", "YYYY-MM-DD hh:mm", "YYYY-MM-DD hh:mm:ss[.fff]" (also
// with T between date and time) or the month as three letters
// ("1972-JAN-1"). Empty when the text is not such a date.
std::optional<double> parse_calendar(std::string_view text);

}  // namespace skelmar
