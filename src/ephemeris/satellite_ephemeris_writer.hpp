// Writer of the satellite ephemeris file (fixed records of 2048 bytes).
//
// Record 1 is the header (E0, E1, ns, and per satellite its rate, first
// record and identifier). The data records of satellite 1 follow from
// record 2, then those of satellite 2, and so on; the writer fills in the
// first-record numbers. The reader uses satellite j's record
// trunc(rate (t - E0)) + first(j) for time t, so the i-th record (from 0) of
// a satellite covers [E0 + i / rate, E0 + (i + 1) / rate) and its samples
// should reach across that interval.
//
// The satellites must be given in the order of their numbers 1, 2, ... ns
// (identifier = 100 x body number + satellite number): the reader indexes the
// header arrays by identifier mod 100.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/write_result.hpp"
#include "base/vectors.hpp"

namespace skelmar {

struct SatelliteSample {
    float t_s = 0;           // seconds after the record's T0
    Vec3f position_km{};     // relative to the central body, B1950
};

struct SatelliteRecord {
    double base_time = 0;    // T0, ephemeris seconds from 1950
    std::vector<SatelliteSample> samples;  // 2 to 127, times increasing
};

struct SatelliteSeries {
    int32_t identifier = 0;         // e.g. 501 for Io
    double records_per_second = 0;  // rate(j)
    std::vector<SatelliteRecord> records;
};

// E0, E1: coverage, ephemeris seconds from 1950 (requests strictly inside
// are answered). Refuses more than 20 satellites or more than 127 samples in
// a record; does not otherwise check the data.
WriteResult write_satellite_ephemeris(const std::string& path, double E0, double E1,
                                      const std::vector<SatelliteSeries>& satellites);

}  // namespace skelmar
