// The pointing steps that involve the mission frame, and the whole camera
// frame built in order.
//
// The main cycle runs these steps one by one, skipping those whose inputs did
// not change; build_camera_frame runs all of them for one instant.
#pragma once

#include "geometry/mission_frame.hpp"
#include "state/program_state.hpp"

namespace skelmar {

// roll_star = the roll reference star at current_time, refreshed only while
// the observer is on the spacecraft (observer_mode 0); otherwise the last
// value stays.
void update_roll_star(ProgramState& state, MissionFrameState& frames);

// Rebuilds reference_frame, point_azimuth, point_polar and pointing_matrix
// from the scene's pointing, earth_direction, roll_star and sun_unit.
MissionFrameBasis rebuild_mission_frame(ProgramState& state, MissionFrameState& frames);

// Aims the boresight at target_slot: pointing = body_offset[target] /
// body_range[target], then the mission frame. When the observer sits at the
// target's centre (range 0) or the slot is outside 1..ranged_count, the
// previous pointing is kept.
MissionFrameBasis aim_at_target(ProgramState& state, MissionFrameState& frames);

// When offset_ra or offset_colat is non-zero: moves the boresight to
// (point_azimuth + offset_ra, point_polar + offset_colat) of the mission
// frame and rebuilds the frame from the new pointing.
void apply_pointing_offsets(ProgramState& state, MissionFrameState& frames);

// The whole camera frame for one instant, in order: the external point
// (observer mode 1, only when distance, latitude or longitude differ from
// the main cycle's copies, which are then updated), the observer, the ranges
// and the Sun, the Earth direction, the target and the mission frame, a
// typed sky position, the offsets, the shown right ascension and
// declination, the twist and camera matrix, and the camera coordinates of
// the bodies and the Sun. Expects the ephemeris stage done (positions,
// roll_star). Leaves the other change copies to the main cycle.
void build_camera_frame(ProgramState& state, MissionFrameState& frames);

}  // namespace skelmar
