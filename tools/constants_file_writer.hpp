// The body constants file: entries 1 to 16, one per body number (1 to 9 the
// planets, 10 the Sun, 11 to 14 unused placeholders, 15 comet Halley, 16 a
// second comet slot holding the same nucleus), each of 103 values (pole
// right ascension and declination in degrees, B1950; radii a, b, c in km;
// rotation period in seconds, negative for retrograde spin; ring count and
// 15 ring radii in planet radii; satellite count; 20 satellite radius
// triples, km; 20 satellite rotation periods, s); entries 15 and 16 are
// followed by the comet line (two lengths in km and a universal-time epoch).
#pragma once

#include <string>
#include <vector>

namespace skelmar::builder {

struct CometConstants {
    double spread_km = 0, tail_km = 0;  // the comet line's two lengths
    double epoch_et = 0;                // written as universal-time fields
    double pole_ra_deg = 0, pole_dec_deg = 90;  // B1950
    double radii_km[3] = {1, 1, 1};
    double period_s = 86400;
};

// Text of the whole file. epoch_et: the time at which the poles are
// evaluated (their secular rates applied from J2000). satellite_counts[n]:
// the satellite count of entry n (the number of satellites the mission's
// satellite file holds; 0 elsewhere). notes receives the assumptions made.
bool make_constants_text(const std::string& data_dir, double epoch_et, const int satellite_counts[17],
                         const CometConstants& comet, std::string& out, std::vector<std::string>& notes,
                         std::string& error);

}  // namespace skelmar::builder
