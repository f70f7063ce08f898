// Calendar dates and Julian day numbers in integer form (the conversions of
// ACM algorithm 199, Tantzen 1963). Every division truncates towards zero.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ephemeris/time_scales.hpp"

namespace skelmar {

namespace {

constexpr long double jd_of_1950 = 2433282.5L;  // Julian date of 1950 January 1, 0 h

// Largest Julian day number (either sign) the integer steps of
// seconds_to_calendar are given: about 2.7e12 years, far past any date the
// fields can hold, and small enough that 4 x the day number and the century
// products stay inside 64 bits. A wilder time gives saturated fields.
constexpr int64_t max_day_number = 1000000000000000;  // 1e15 days

// Truncation towards zero that cannot overflow: values outside the range of
// int64 (or not numbers) saturate, so even a wild time gives some date.
int64_t truncate_saturating(double v) {
    if (!(v == v)) return 0;
    constexpr double limit = 9.0e18;
    if (v >= limit) return static_cast<int64_t>(limit);
    if (v <= -limit) return -static_cast<int64_t>(limit);
    return static_cast<int64_t>(v);
}

int32_t narrow(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

// Fields -> seconds from 1950 (see time_scales.hpp). The integer steps run in
// 64 bits so that out-of-range fields cannot overflow; within the range of the
// calendar they give the same numbers as 32-bit arithmetic.
double calendar_to_seconds(const CalendarFields& fields) {
    const int64_t year = fields[0], month = fields[1], day = fields[2];
    int64_t m = 0, y = 0;
    if (month > 2) {
        m = month - 3;
        y = year + 1900;
    } else {
        m = month + 9;
        y = year + 1899;
    }
    const int64_t c = y / 100;
    const int64_t a = y - 100 * c;
    const int64_t jdn = (146097 * c) / 4 + (1461 * a) / 4 + (153 * m + 2) / 5 + day + 1721119;

    const float second_part = static_cast<float>(fields[5]) / 86400.0f;
    const float minute_part = static_cast<float>(fields[4]) / 1440.0f;
    const float hour_part = static_cast<float>(fields[3]) / 24.0f;
    const long double fraction = static_cast<long double>(second_part) + static_cast<long double>(minute_part) +
                                 static_cast<long double>(hour_part) - 0.5L;
    return static_cast<double>((static_cast<long double>(jdn) + fraction - jd_of_1950) * 86400.0L);
}

void calendar_to_seconds(const CalendarFields& fields, double& t) { t = calendar_to_seconds(fields); }

// Seconds from 1950 -> fields (see time_scales.hpp). The half second added to
// the Julian date rounds to the nearest whole second.
CalendarFields seconds_to_calendar(double t) {
    const double J = t / 86400.0 + 2433282.5 + 0.5 + 0.5 / 86400.0;
    const int64_t Z = std::clamp(truncate_saturating(J), -max_day_number, max_day_number);
    double F = J - static_cast<double>(Z);

    const int64_t zp = Z - 1721119;
    const int64_t c = (4 * zp - 1) / 146097;
    int64_t d = (4 * zp - 1 - 146097 * c) / 4;
    const int64_t a = (4 * d + 3) / 1461;
    d = (4 * d + 3 - 1461 * a + 4) / 4;
    const int64_t m = (5 * d - 3) / 153;
    const int64_t day = (5 * d - 3 - 153 * m + 5) / 5;
    int64_t y = 100 * c + a;
    int64_t month = 0;
    if (m < 10) {
        month = m + 3;
    } else {
        month = m - 9;
        y = y + 1;
    }

    const int64_t hour = truncate_saturating(24.0 * F);
    F = 24.0 * F - static_cast<double>(hour);
    const int64_t minute = truncate_saturating(60.0 * F);
    F = 60.0 * F - static_cast<double>(minute);
    const int64_t second = truncate_saturating(60.0 * F);

    return {narrow(y - 1900), narrow(month), narrow(day), narrow(hour), narrow(minute), narrow(second)};
}

void seconds_to_calendar(double t, CalendarFields& fields) { fields = seconds_to_calendar(t); }

int32_t two_digit_year(int32_t year_from_1900) {
    const int32_t r = year_from_1900 % 100;
    return r < 0 ? r + 100 : r;
}

int32_t year_nearest(int32_t two_digits, int32_t around) {
    if (two_digits < 0 || two_digits > 99) return two_digits;
    // The latest year ending in the digits that is not after `around`, and
    // the one a century later; 64-bit so that no `around` can overflow.
    const int64_t back = (static_cast<int64_t>(around) - two_digits) % 100;
    const int64_t before = static_cast<int64_t>(around) - (back < 0 ? back + 100 : back);
    const int64_t after = before + 100;
    const int64_t nearest = (around - before <= after - around) ? before : after;
    return narrow(nearest);
}

}  // namespace skelmar
