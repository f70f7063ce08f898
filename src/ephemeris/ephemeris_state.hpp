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

// The samples a table holds and where the last request fell among them,
// at the file's width: Real is double for the Earth and planet files and
// float for the satellite and spacecraft files.
template <typename Real, int32_t MaxSamples>
struct SampleTrack {
    double base_time = 0;             // T0, ephemeris seconds from 1950
    int32_t count = 0;                // N
    std::array<Real, MaxSamples> times{};                     // t(i), s after T0
    std::array<std::array<Real, 3>, MaxSamples> positions{};  // km
    int32_t interval = 1;             // k: between samples k and k + 1
    std::array<Real, 3> slope{};      // km/s over interval k
    bool slopes_valid = false;        // false until the first request after a load
};

// The record of a record file held in memory, with the radius and its rate
// over interval k (the chord is pushed out to the interpolated radius).
template <typename Real, int32_t MaxSamples>
struct RecordTrack : SampleTrack<Real, MaxSamples> {
    int32_t last_record = -1;         // the record held; -1 until one is read (records start at 2)
    Real start_radius = 0;            // |P(k)|, km
    Real radial_rate = 0;             // km/s
};

// The Earth (Earth-Moon system) or the central body: heliocentric, f64.
struct PlanetTable : RecordTrack<double, planet_max_samples> {
    RecordFile file;                  // opened on the first request
    double E0 = 0;                    // ephemeris seconds from 1950, start of record 2
    double records_per_second = 0;    // R
};

// One satellite's current record: planet-centred, f32.
using SatelliteTrack = RecordTrack<float, satellite_max_samples>;

struct SatelliteTable {
    RecordFile file;
    double E0 = 0, E1 = 0;            // coverage, ephemeris seconds (requests strictly inside)
    int32_t count = 0;                // ns
    std::array<double, satellite_max_count> records_per_second{};  // rate(j)
    std::array<int32_t, satellite_max_count> first_record{};
    std::array<int32_t, satellite_max_count> identifier{};
    std::array<SatelliteTrack, satellite_max_count> tracks{};       // by satellite number 1..20 at [0..19]
};

// The whole spacecraft table, read at start-up: planet-centred, f32.
struct SpacecraftTable : SampleTrack<float, spacecraft_max_samples> {
    std::string file_name;
    bool loaded = false;
};

struct EphemerisState {
    std::string earth_file_name, planet_file_name, satellite_file_name;  // from the body ephemeris list
    PlanetTable earth, planet;
    SatelliteTable satellites;
    SpacecraftTable spacecraft;
};

}  // namespace skelmar
