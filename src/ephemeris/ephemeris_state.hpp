// Everything the ephemeris evaluation keeps between requests: the names from
// the body ephemeris list, the open record files, each table's current record
// with its remembered interval index and slopes, and the spacecraft table.
// One instance lives for the whole run; a fresh instance starts afresh (no
// file open, no record read).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ephemeris/ephemeris_file_layout.hpp"
#include "files/record_file.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// The Earth (Earth-Moon system) or the central body: heliocentric, f64.
struct PlanetTable {
    RecordFile file;                  // opened on the first request
    double E0 = 0;                    // ephemeris seconds from 1950, start of record 2
    double records_per_second = 0;    // R
    int32_t last_record = -1111111;   // so that the first request reads
    double base_time = 0;             // T0 of the current record, ephemeris seconds
    int32_t count = 0;                // N
    std::array<double, planet_max_samples> times{};      // t(i), s after T0
    std::array<Vec3d, planet_max_samples> positions{};   // km
    int32_t interval = 1;             // k: between samples k and k + 1
    Vec3d slope{};                    // km/s
    double start_radius = 0;          // |P(k)|, km
    double radial_rate = 0;           // km/s
    bool slopes_valid = false;
};

// One satellite's current record: planet-centred, f32.
struct SatelliteTrack {
    int32_t last_record = -1;
    double base_time = 0;
    int32_t count = 0;
    std::array<float, satellite_max_samples> times{};
    std::array<Vec3f, satellite_max_samples> positions{};
    int32_t interval = 1;
    Vec3f slope{};
    float start_radius = 0;
    float radial_rate = 0;
    bool slopes_valid = false;
};

struct SatelliteTable {
    RecordFile file;
    double E0 = 0, E1 = 0;            // coverage, ephemeris seconds (requests strictly inside)
    int32_t count = 0;                // ns
    std::array<double, satellite_max_count> records_per_second{};  // rate(j)
    std::array<int32_t, satellite_max_count> first_record{};
    std::array<int32_t, satellite_max_count> identifier{};
    std::array<SatelliteTrack, satellite_max_count> tracks{};       // by satellite number 1..20 at [0..19]
};

// The whole spacecraft table, read at start-up.
struct SpacecraftTable {
    std::string file_name;
    bool loaded = false;
    double base_time = 0;             // T0, ephemeris seconds; the span start
    int32_t count = 0;                // N
    std::array<float, spacecraft_max_samples> times{};     // s after T0
    std::array<Vec3f, spacecraft_max_samples> positions{};  // km
    int32_t interval = 1;
    Vec3f slope{};
    bool slopes_valid = false;        // false until the first request
};

struct EphemerisState {
    std::string earth_file_name, planet_file_name, satellite_file_name;  // from the body ephemeris list
    PlanetTable earth, planet;
    SatelliteTable satellites;
    SpacecraftTable spacecraft;
};

}  // namespace skelmar
