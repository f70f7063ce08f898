/*
 * Converts between ephemeris seconds from 1950 and universal-time calendar fields by removing or
 * adding et_minus_utc, prints those fields three ways, and parses typed dates back into ephemeris
 * time.
 */
#include "event_time.hpp"

#include <cstdio>

#include "ephemeris/time_scales.hpp"

namespace skelmar::events {
namespace {

// UT is ET minus the ET−UTC offset, with the offset taken at the ephemeris time itself.
CalendarFields ut_fields(double t) { return seconds_to_calendar(t - et_minus_utc(t)); }

// Each field is printed right-aligned in two columns, so a month of 8 becomes " 8"; a value with
// more digits widens its field.
std::string joined(const CalendarFields& f, const char* separator) {
    std::string out;
    for (std::size_t k = 0; k < f.size(); ++k) {
        char field[16];
        std::snprintf(field, sizeof field, "%2d", f[k]);
        if (k > 0) out += separator;
        out += field;
    }
    return out;
}

}  // namespace

std::string viewer_ut(double t) { return joined(ut_fields(t), " "); }

std::string typed_ut(double t) { return joined(ut_fields(t), ","); }

std::string iso_ut(double t) {
    const CalendarFields f = ut_fields(t);
    char text[48];
    // The first field counts years from 1900, so 89 prints as 1989.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f[0] + 1900, f[1], f[2], f[3], f[4], f[5]);
    return text;
}

std::optional<double> parse_ut(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::size_t i = 0;
    // Reads exactly `digits` decimal digits, moving i past them; it fails on a short text or on a
    // non-digit.
    auto number = [&](int digits, int& out) {
        if (i + static_cast<std::size_t>(digits) > text.size()) return false;
        out = 0;
        for (int k = 0; k < digits; ++k, ++i) {
            const char c = text[i];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    auto expect = [&](char c) {
        if (i >= text.size() || text[i] != c) return false;
        ++i;
        return true;
    };
    if (!number(4, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day)) return std::nullopt;
    // The time of day is optional: after the date, the text must either end or go on with T or a
    // blank and then HH:MM.
    if (i < text.size()) {
        if (text[i] != 'T' && text[i] != ' ') return std::nullopt;
        ++i;
        if (!number(2, hour) || !expect(':') || !number(2, minute)) return std::nullopt;
        if (i < text.size() && (!expect(':') || !number(2, second))) return std::nullopt;
        if (i != text.size()) return std::nullopt;
    }
    // February allows 29 here; the leap-year test below rejects it in other years.
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > month_days[month - 1] || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    const double u = calendar_to_seconds(CalendarFields{year - 1900, month, day, hour, minute, second});
    // The offset is taken at the parsed UT, the reverse of ut_fields.
    return u + et_minus_utc(u);
}

}  // namespace skelmar::events
