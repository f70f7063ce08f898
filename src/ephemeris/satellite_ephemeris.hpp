// The satellite ephemeris file: opening it and evaluating a satellite
// (planet-centred, f32 samples).
#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/ephemeris_state.hpp"
#include "base/vectors.hpp"

namespace skelmar {

struct SatelliteList {
    int32_t count = 0;                                      // ns, 0 to 20
    std::array<int32_t, satellite_max_count> identifiers{};  // id(1..ns) at [0..ns-1]
};

// Opens the satellite file named in the body ephemeris list, reads its first
// record and returns ns and the identifiers; the file stays open. A file
// outside the data model (more than 20 satellites, an entry j whose
// identifier is not satellite number j, a first record below 2, times or
// rates that are not finite) stops the program with one line naming it.
SatelliteList open_satellite_ephemeris(EphemerisState& state);

// Position (km, relative to the central body, B1950) of the satellite with
// identifier id (satellite number j = id mod 100) at ephemeris time `time`.
// At or outside the coverage (time <= E0 or time >= E1) nothing is written
// and `result` keeps its value. Interpolation as for the planets (the chord
// pushed out to the interpolated radius), in f32; the result is widened to
// f64. Opens the file first if that has not been done.
void satellite_position(EphemerisState& state, int32_t id, double time, Vec3d& result);

}  // namespace skelmar
