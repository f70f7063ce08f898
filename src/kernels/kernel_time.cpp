/*
 * Converts between proleptic Gregorian dates and seconds past noon of 2000-01-01, and parses and
 * prints such dates. days_from_2000 counts days with a year that starts in March. calendar_seconds
 * turns a date and time of day into seconds by subtracting the half day to noon. calendar_text
 * undoes both steps after rounding to milliseconds. parse_calendar reads the text with one moving
 * index and passes the fields to calendar_seconds; no state is kept between calls.
 */
#include "kernels/kernel_time.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace skelmar {

int64_t days_from_2000(int64_t year, int month, int day) {
    // Days from civil dates, counting years from March so the leap day ends the year.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // Floors toward minus infinity so yoe stays in 0..399: for y = -1 this gives era -1 and yoe
    // 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Counts months from March: March gives 0, January 10 and February 11.
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2000-01-01: y = 1999, era 4, yoe 399, doy 306 and doe 146037, so 584388 + 146037 -
    // 719468 - 10957 = 0.
    return era * 146097 + doe - 719468 - 10957;  // 1970-01-01 is day 719468; 2000-01-01 is 10957 days later
}

double calendar_seconds(int64_t year, int month, int day, int hour, int minute, double second) {
    // J2000 is noon, so midnight of a date lies 43200 s before its day count times 86400;
    // 2000-01-01 00:00 gives -43200.
    return static_cast<double>(days_from_2000(year, month, day)) * 86400.0 - 43200.0 + hour * 3600.0 +
           minute * 60.0 + second;
}

std::string calendar_text(double seconds) {
    // The half-day shift counts from midnight of 2000-01-01. Rounding before the split makes
    // 0.9996 s before midnight print as the next day at 00:00:00.000, never as 1000 ms.
    double whole_ms = std::round((seconds + 43200.0) * 1000.0);
    const int64_t ms_per_day = 86400000;
    int64_t total = static_cast<int64_t>(whole_ms);
    // Floor division keeps ms in 0..86399999 for negative totals: a total of -1 gives days -1 and
    // ms 86399999.
    int64_t days = total >= 0 ? total / ms_per_day : -((-total + ms_per_day - 1) / ms_per_day);
    int64_t ms = total - days * ms_per_day;
    // Civil date from days since 2000-01-01.
    const int64_t z = days + 10957 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back into a civil month; January and February fall in the next
    // civil year, as the next line adds.
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld.%03lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(ms / 3600000),
                  static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000));
    return buffer;
}

std::optional<double> parse_calendar(std::string_view text) {
    std::size_t at = 0;
    // Reads at most max_digits digits at the index and reports whether any were read. Digits
    // beyond the limit stay unread, so a seven-digit year fails at the following '-' check.
    auto number = [&](int max_digits, int64_t& out) {
        std::size_t start = at;
        out = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
               static_cast<int>(at - start) < max_digits)
            out = out * 10 + (text[at++] - '0');
        return at > start;
    };
    int64_t year, month = 0, day, hour = 0, minute = 0;
    double second = 0;
    bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    if (!number(6, year) || at >= text.size() || text[at] != '-') return std::nullopt;
    if (negative) year = -year;
    ++at;
    // A letter starts a three-letter month name, compared in upper case, so "1972-jan-1" is
    // accepted.
    if (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) {
        static constexpr std::array<const char*, 12> names = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        if (at + 3 > text.size()) return std::nullopt;
        std::string upper;
        for (std::size_t i = 0; i < 3; ++i) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + i])));
        for (std::size_t i = 0; i < names.size(); ++i)
            if (upper == names[i]) month = static_cast<int64_t>(i) + 1;
        if (month == 0) return std::nullopt;
        at += 3;
    } else if (!number(2, month)) {
        return std::nullopt;
    }
    if (at >= text.size() || text[at] != '-') return std::nullopt;
    ++at;
    if (!number(2, day)) return std::nullopt;
    // These bounds only check the ranges of the fields. A day past the month's end is passed on
    // unchanged to the day count.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (at < text.size() && (text[at] == ' ' || text[at] == 'T')) {
        ++at;
        if (!number(2, hour) || at >= text.size() || text[at] != ':') return std::nullopt;
        ++at;
        if (!number(2, minute)) return std::nullopt;
        if (at < text.size() && text[at] == ':') {
            ++at;
            // Copies the rest to a terminated buffer for strtod. Seconds up to but not including
            // 61 are allowed, so a leap second 60.x is accepted.
            const std::string rest(text.substr(at));
            char* end = nullptr;
            second = std::strtod(rest.c_str(), &end);
            if (end == rest.c_str() || !(second >= 0 && second < 61)) return std::nullopt;
            at += static_cast<std::size_t>(end - rest.c_str());
        }
        if (hour > 23 || minute > 59) return std::nullopt;
    }
    // Any characters left after the date or time reject the whole text.
    if (at != text.size()) return std::nullopt;
    return calendar_seconds(year, static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                            static_cast<int>(minute), second);
}

}  // namespace skelmar
