// The stages of the main cycle that form the observer, the pointing, the
// camera and the placed bodies.
//
// Each stage takes its inputs out of the program's records, calls the pure
// geometry functions (src/geometry) and puts their results back; what a
// stage reads and writes is listed beside it. The main cycle
// (main_cycle.cpp) decides which stages run in a pass and counts them; the
// ephemerides and the keyboard stay with it, so that these stages can be run
// by a test on a record filled by hand.
#pragma once

#include "geometry/body_placement.hpp"
#include "geometry/mission_frame.hpp"
#include "state/program_state.hpp"

namespace skelmar {

// The roll reference star at current_time into scene.roll_star, refreshed
// only while the observer is on the spacecraft (observer_mode 0); otherwise
// the last value stays.
void refresh_roll_star(ProgramState& state, MissionFrameState& frames);

// True when the external point's distance, latitude and longitude equal
// their change copies.
bool external_point_unchanged(const ProgramState& state);

// The external point, the observer and the ranges, up to the light-time
// test. Expects the ephemeris stage done (body_position, earth_position,
// sun_position, the body table). When the external point's distance,
// latitude or longitude differ from the change copies, the point is placed
// again in slot n + 3 and the copies updated; then observer_position,
// ranged_count, copies.observer_code and copies.observer_mode, sun_offset,
// sun_distance (sun_unit for "st"), body_offset and body_range. For "st" the
// light time from the central body to the telescope follows (32-bit); when
// it has moved by more than 2 s from copies.light_time, copies.observer_mode
// is made to differ from the observer mode (so that this stage runs again)
// and true is returned: the ephemerides must be evaluated again. Otherwise
// earth_direction is updated and false returned.
bool place_observer_and_range(ProgramState& state);

// earth_direction from the observer mode, body_position, observer_position,
// earth_position and the previous earth_direction.
void update_earth_direction(ProgramState& state);

// The pointing stage: the boresight on view.target_slot and the mission
// frame; a typed sky position (requested_ra, requested_dec) turned into
// offsets and cleared; the offsets applied and the frame rebuilt; shown_ra
// and shown_dec; body_offset again for the ranged slots. Updates the change
// copies of the target and the offsets and sets time.started.
void point_boresight(ProgramState& state, MissionFrameState& frames);

// The twist stage: camera_matrix and screen_rotation from the pointing
// matrix, shown_dec, north_up, field_rotation and the default twist (change
// copies of the last two updated); then body_camera of the ranged slots and
// sun_camera.
void turn_camera(ProgramState& state);

// The field-of-view stage: half_fov_tan and the camera frame squares for
// view.field_of_view (its change copy updated).
void set_field_of_view(ProgramState& state);

// The ranged bodies into placement (see place_bodies in body_placement.hpp)
// from current_time, the camera and pole matrices, ranged_count,
// body_camera, body_range, half_fov_tan, target_slot, resolution_step, the
// body number and the body constants.
void place_bodies(const ProgramState& state, BodyPlacementState& placement);

// scene.sun_disc from sun_camera, sun_distance and half_fov_tan.
void update_sun_disc(ProgramState& state);

// The status values: ut_fields from current_time, phase_angle from the
// pointing and sun_direction, the sub-observer latitude and longitude on the
// target (target_body_matrix: its body-fixed to inertial matrix), and for
// "st" seen from the telescope its Earth limb, Sun and Moon angles.
void compute_status_values(ProgramState& state, const Mat3d& target_body_matrix);

}  // namespace skelmar
