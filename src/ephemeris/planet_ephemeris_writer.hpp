// Writer of the Earth and planet ephemeris files (fixed records of 4096
// bytes; same layout for both).
//
// Record 1 holds E0 and R; the i-th entry of `records` becomes file record
// i + 2 (i from 0), which the reader uses for times t with
// trunc((t - E0) R) = i, that is [E0 + i / R, E0 + (i + 1) / R). So each
// record's samples should reach at least from the start to the end of its
// interval (a sample at or before the start, one at or after the end);
// inside a record the position is interpolated between samples.
#pragma once

#include <string>
#include <vector>

#include "files/write_result.hpp"
#include "base/vectors.hpp"

namespace skelmar {

struct PlanetSample {
    double t_s = 0;          // seconds after the record's T0
    Vec3d position_km{};     // heliocentric, B1950 mean equator and equinox
};

struct PlanetRecord {
    double base_time = 0;    // T0, ephemeris seconds from 1950
    std::vector<PlanetSample> samples;  // 2 to 127, times increasing
};

// E0: ephemeris seconds from 1950 (start of record 2); records_per_second: R.
// Refuses (without writing) a record of more than 127 samples; does not
// otherwise check the data, so tests can write files outside the data model.
WriteResult write_planet_ephemeris(const std::string& path, double E0, double records_per_second,
                                   const std::vector<PlanetRecord>& records);

}  // namespace skelmar
