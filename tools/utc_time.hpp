// Universal time of the recipes and reports, and its link to the ephemeris
// seconds of the files. The difference ET - UTC is the viewer's own table
// (a leap second on every July 1 from 1986 on), so a time written in a recipe
// is shown by the viewer as that same universal time.
#pragma once

#include <string>

namespace skelmar::builder {

struct UtcFields {
    int year = 1950, month = 1, day = 1, hour = 0, minute = 0;
    double second = 0;
};

// ET - UTC in seconds for a time value t (seconds from 1950): the viewer's
// own table (et_minus_utc of the ephemeris layer); t may be either scale.
double et_minus_utc_s(double t);

// Seconds from 1950 January 1, 0 h of calendar fields (Gregorian calendar),
// same scale as the fields (no leap seconds inside).
double calendar_seconds(const UtcFields& f);

// Ephemeris seconds from 1950 of a universal time, and back (rounded to
// the millisecond in the text form).
double et_from_utc(const UtcFields& f);
UtcFields utc_from_et(double et);

// "YYYY-MM-DD hh:mm:ss" (seconds may carry a fraction) -> fields; false when
// the text is not of that form.
bool parse_utc(const std::string& text, UtcFields& out);
std::string format_utc(const UtcFields& f);  // "YYYY-MM-DD hh:mm:ss.s"

}  // namespace skelmar::builder
