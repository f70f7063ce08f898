// Universal time as the events tool shows and reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skelmar::events {

// Universal time of ephemeris time t (s from 1950) as the viewer's status
// line shows it: year - 1900, month, day, hour, minute, second, each two
// columns wide, one blank between ("89  8 25  3 56  0"), to the nearest
// second.
std::string viewer_ut(double t);

// The same fields as the viewer's date prompt wants them typed: two columns
// each, separated by commas ("89, 8,25, 3,56, 0").
std::string typed_ut(double t);

// The same instant as "1989-08-25 03:56:00".
std::string iso_ut(double t);

// Ephemeris time (s from 1950) of a universal time typed as
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DDTHH:MM:SS" (or with a blank
// for the T); nothing when the text is not such a date or names an
// impossible one (month 13, day 32, hour 24).
std::optional<double> parse_ut(std::string_view text);

}  // namespace skelmar::events
