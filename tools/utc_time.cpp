/*
 * Converts between calendar fields, seconds from 1950 and ephemeris seconds. calendar_seconds
 * counts whole Gregorian days from 1950-01-01 and adds the clock time. et_from_utc and utc_from_et
 * add or remove ET - UTC, and utc_from_et also inverts the day count. parse_utc and format_utc
 * handle the text form.
 */
#include "utc_time.hpp"

#include "ephemeris/time_scales.hpp"

#include <cmath>
#include <cstdio>

namespace skelmar::builder {

namespace {
long days_from_civil(long y, long m, long d) {
    // Days from 1950-01-01 of a Gregorian date (proleptic), exact integers.
    y -= m <= 2;
    // Floor division into 400-year eras of 146097 days, which also holds for negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1950-01-01: era 4 and doe 127775, so 584388 + 127775 - 719468 + 7305 = 0.
    return era * 146097 + doe - 719468 + 7305;  // days from 1970, then from 1950
}
}  // namespace

double et_minus_utc_s(double t) { return skelmar::et_minus_utc(t); }

double calendar_seconds(const UtcFields& f) {
    return static_cast<double>(days_from_civil(f.year, f.month, f.day)) * 86400.0 + f.hour * 3600.0 +
           f.minute * 60.0 + f.second;
}

double et_from_utc(const UtcFields& f) {
    const double u = calendar_seconds(f);
    // ET - UTC is looked up with the UTC value.
    return u + et_minus_utc_s(u);
}

UtcFields utc_from_et(double et) {
    const double u = et - et_minus_utc_s(et);
    // floor keeps rest in [0, 86400) for times before 1950 as well.
    const double day_count = std::floor(u / 86400.0);
    double rest = u - day_count * 86400.0;
    // Civil date from days since 1950-01-01.
    long z = static_cast<long>(day_count) + 719468 - 7305;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    UtcFields f;
    f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // In the March-based count, January and February belong to the next calendar year.
    f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2));
    f.hour = static_cast<int>(rest / 3600.0);
    rest -= f.hour * 3600.0;
    f.minute = static_cast<int>(rest / 60.0);
    f.second = rest - f.minute * 60.0;
    return f;
}

bool parse_utc(const std::string& text, UtcFields& out) {
    UtcFields f;
    int used = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%lf%n", &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second,
                    &used) != 6)
        return false;
    // %n holds the number of characters read, so any text after the seconds makes parsing fail.
    // out is left untouched on every failure.
    if (static_cast<std::size_t>(used) != text.size()) return false;
    out = f;
    return true;
}

std::string format_utc(const UtcFields& f) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%04.1f", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return buf;
}

}  // namespace skelmar::builder
