// The one operation through which the program asks where a body is.
#pragma once

#include <cstdint>

#include "base/body_ids.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/ephemeris_state.hpp"
#include "ephemeris/satellite_ephemeris.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// Position (km, B1950) of body `identifier` at ephemeris time `time`
// (s from 1950), written into `result`:
//   1000        the spacecraft (planet-centred; geocentric for "st")
//   3           the Earth-Moon system (heliocentric), from the Earth file
//   301, 10     the origin (the Moon, the Sun)
//   above 100   the satellite with that identifier (planet-centred); outside
//               the file's coverage `result` is left as it was
//   otherwise   the central body (heliocentric), from the planet file
// Files are opened on first use and stay open; a missing or damaged file, or
// a request outside its records, stops the program with one line naming it.
void get_body_position(EphemerisState& state, int32_t identifier, double time, Vec3d& result);

}  // namespace skelmar
