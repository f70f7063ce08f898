// The body constants file: one entry per body number, entry 1 first.
//
// Each entry starts on a new line and holds 103 values: pole right ascension
// and declination (degrees), radii a, b, c (km), rotation period, the number
// of rings and 15 ring radii (body radii), the number of satellites, 20
// satellite radius triples a, b, c (km) and 20 satellite rotation periods.
// Entries 15 and above (comets) are followed by a line of 8 values: two
// lengths (km) and the universal time year - 1900, month, day, hour, minute,
// second of an epoch.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/program_state.hpp"
#include "files/free_format_input.hpp"
#include "ephemeris/time_scales.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// Body numbers from this one on are comets and carry the extra line.
inline constexpr int32_t first_comet_body_number = 15;

// One entry as the file gives it, held in the widths of the records
// (32-bit reals, 32-bit integers). Satellite tables are 1-based.
struct ConstantsEntry {
    float pole_ra_deg = 0, pole_dec_deg = 0;
    float radius_a_km = 0, radius_b_km = 0, radius_c_km = 0;
    float rotation_period = 0;                                  // s
    int32_t ring_count = 0;
    std::array<float, max_rings + 1> ring_radius{};             // [1..15], body radii
    int32_t satellite_count = 0;
    int32_t satellite_count_value_number = 0;                   // its place in the file, for messages
    std::array<Vec3f, max_satellites + 1> satellite_radii_km{};  // [k] = (a, b, c)
    std::array<float, max_satellites + 1> satellite_period{};    // [k], rotation period, s
    // The comet line (entries 15 and above only).
    bool has_comet_line = false;
    std::array<float, 2> comet_length_km{};
    CalendarFields comet_epoch_ut{};
};

// Reads entry `entry_number` from the start of the next line (the comet line
// too when entry_number is 15 or more). A missing value, one of the wrong
// kind or a real beyond the 32-bit range stops the program with one line
// naming the file, the value and the entry; so does a ring count outside 0
// to 15, which the ring table cannot hold. With `checked` (the entry of the
// central body) every value is also held against what a body can be, and
// the first that cannot stops the program the same way: a pole right
// ascension outside -360 to 360 degrees or declination outside -90 to 90;
// a radius not above 0 or above 1000000 km, or a radius b or c outside
// 1/1000 to 1000 times radius a; a rotation period shorter than 1 s either
// way (negative periods turn backwards); a ring radius of the rings counted
// not above 0 or above 1000 body radii; a satellite count outside 0 to 20;
// the radii and period of each satellite counted (a comet's first only)
// like the central body's; comet lengths outside 0 to 1e9 km and epoch
// fields that are no calendar time from 1800 to 2100.
ConstantsEntry read_constants_entry(FreeFormatInput& in, int32_t entry_number, bool checked = false);

// Opens the constants file (mode "f"), reads entries 1 to body_number and
// returns the last one read, the only one checked.
ConstantsEntry read_body_constants(const std::string& file_name, int32_t body_number);

// The central body's constants from its entry: pole (converted to radians
// in 32 bits), radius a, the axis ratios b / a and c / a, rotation period,
// rings; and for a comet (body_number 15 and above) the two comet lengths
// divided by radius a and the epoch in ephemeris seconds.
void apply_central_body_constants(const ConstantsEntry& entry, int32_t body_number, BodyConstants& constants);

}  // namespace skelmar
