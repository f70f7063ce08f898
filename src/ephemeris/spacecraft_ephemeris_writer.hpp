// Writer of the spacecraft ephemeris file: one logical record of the
// sequential block format holding T0 (f64), N (i32), the N sample times
// (f32 s after T0) and the N positions (f32 km, x y z per sample).
//
// The mission span is [T0, T0 + t(N)]. Positions are geocentric for the
// Space Telescope mission ("st") and relative to the central body otherwise.
#pragma once

#include <string>
#include <vector>

#include "ephemeris/block_format_writer.hpp"
#include "files/write_result.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// The logical record's bytes (what the block format then frames).
LogicalRecord encode_spacecraft_record(double T0, const std::vector<float>& times_s,
                                       const std::vector<Vec3f>& positions_km);

// times_s and positions_km must have the same size (refused otherwise); the
// reader accepts 2 to 500 samples with increasing times, but the writer does
// not check that, so tests can write files outside the data model.
WriteResult write_spacecraft_ephemeris(const std::string& path, double T0, const std::vector<float>& times_s,
                                       const std::vector<Vec3f>& positions_km);

}  // namespace skelmar
