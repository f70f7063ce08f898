// The observer, the ranges to the bodies and the Sun, and the Earth direction.
//
// These are the first steps of the camera frame. Each is a separately
// callable operation on the shared records so that the main cycle can run
// exactly the ones whose inputs changed; build_camera_frame runs them all in
// order.
#pragma once

#include "state/program_state.hpp"

namespace skelmar {

// Puts the external observer point into body-table slot n + 3: the point at
// external_distance (km), external_latitude and external_longitude (rad) in
// the central body's equatorial frame, carried to the inertial frame by the
// transpose of pole_matrix. 32-bit arithmetic, stored in the 64-bit table.
// Runs unconditionally; the caller decides when the point has changed.
void place_external_point(ProgramState& state);

// observer_position (planet-centred, km) for observer_mode: 0 the spacecraft
// (slot n + 2), 1 the external point (slot n + 3), otherwise the Earth's
// centre (earth_position - body_position). Sets ranged_count to n + 1 from
// the spacecraft and n + 2 otherwise (the spacecraft becomes a ranged
// body), and the main cycle's observer_code (0 or 1) to match.
void place_observer(ProgramState& state);

// sun_offset = sun_position - body_position - observer_position (km; the Sun
// is the origin of the heliocentric positions) and sun_distance; sun_unit for
// mission "st"; and for k = 1..ranged_count body_offset[k] = slot k -
// observer_position and body_range[k] = its length (km).
void range_sun_and_bodies(ProgramState& state);

// earth_direction (unit, inertial): from the observer towards the Earth for
// observer modes 0 and 1, the Sun-to-Earth direction for the Earth observer.
// An observer at the Earth's centre in modes 0 and 1 (no direction) keeps the
// previous earth_direction.
void update_earth_direction(ProgramState& state);

}  // namespace skelmar
