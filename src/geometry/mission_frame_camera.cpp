// The pointing steps that involve the mission frame, and the whole camera
// frame built in order.
#include "geometry/mission_frame_camera.hpp"

#include <cmath>

#include "geometry/roll_star.hpp"
#include "geometry/camera_coordinates.hpp"
#include "geometry/camera_guards.hpp"
#include "geometry/camera_observer.hpp"
#include "geometry/camera_pointing.hpp"
#include "geometry/camera_twist.hpp"

namespace skelmar {

void update_roll_star(ProgramState& state, MissionFrameState& frames) {
    // roll_star_at also moves frames.roll_star_index. While the observer is off the spacecraft
    // that index stays put, and the next search on the spacecraft walks from there.
    if (state.view.observer_mode != 0) return;
    state.scene.roll_star = roll_star_at(frames, state.mission.mission_code, state.time.current_time);
}

MissionFrameBasis rebuild_mission_frame(ProgramState& state, MissionFrameState& frames) {
    Scene& scene = state.scene;
    // The frame is seeded from the scene and filled in by build_mission_frame. Its four fields are
    // then copied back, so the scene holds the rebuilt angles and matrix.
    MissionFrame frame{scene.reference_frame, scene.point_azimuth, scene.point_polar, scene.pointing_matrix};
    const MissionFrameBasis basis = build_mission_frame(frames, scene.pointing, scene.earth_direction,
                                                        scene.roll_star, scene.sun_unit,
                                                        state.mission.mission_code, frame);
    scene.reference_frame = frame.reference_frame;
    scene.point_azimuth = frame.point_azimuth;
    scene.point_polar = frame.point_polar;
    scene.pointing_matrix = frame.pointing_matrix;
    return basis;
}

MissionFrameBasis aim_at_target(ProgramState& state, MissionFrameState& frames) {
    Scene& scene = state.scene;
    const int32_t k = state.view.target_slot;
    // Slot 0, a slot above ranged_count, and a zero, NaN or infinite range all take the else
    // branch. For example, offset (3, 4, 0) km at range 5 km gives pointing (0.6, 0.8, 0).
    const double range = (k >= 1 && k <= scene.ranged_count) ? scene.body_range[static_cast<std::size_t>(k)] : 0.0;
    if (range > 0.0 && std::isfinite(range)) {
        const Vec3d& offset = scene.body_offset[static_cast<std::size_t>(k)];
        scene.pointing = {offset[0] / range, offset[1] / range, offset[2] / range};
    } else {
        // No direction to the target from its own centre: the boresight stays.
        scene.pointing = unit_or_previous(Vec3d{}, scene.pointing);
    }
    // The frame is rebuilt in both branches, so a kept pointing still follows a new
    // earth_direction, roll_star or sun_unit.
    return rebuild_mission_frame(state, frames);
}

void apply_pointing_offsets(ProgramState& state, MissionFrameState& frames) {
    const ViewSettings& view = state.view;
    if (view.offset_ra == 0.0 && view.offset_colat == 0.0) return;
    Scene& scene = state.scene;
    // The offsets add to the angles the last rebuild left. Pointing is recomputed from them in the
    // current reference_frame, and the basis returned by the rebuild is dropped.
    scene.point_azimuth += view.offset_ra;
    scene.point_polar += view.offset_colat;
    scene.pointing = pointing_from_angles(scene.reference_frame, scene.point_azimuth, scene.point_polar);
    rebuild_mission_frame(state, frames);
}

void build_camera_frame(ProgramState& state, MissionFrameState& frames) {
    const ViewSettings& view = state.view;
    ChangeCopies& copies = state.copies;
    // The copies are set before place_external_point runs. A later call with the same external
    // values therefore skips this step and keeps the point already placed.
    if (view.observer_mode == 1 &&
        (view.external_distance != copies.external_distance || view.external_latitude != copies.external_latitude ||
         view.external_longitude != copies.external_longitude)) {
        copies.external_distance = view.external_distance;
        copies.external_latitude = view.external_latitude;
        copies.external_longitude = view.external_longitude;
        place_external_point(state);
    }
    place_observer(state);
    range_sun_and_bodies(state);
    update_earth_direction(state);
    // aim_at_target reads body_range and body_offset, so it follows range_sun_and_bodies. The
    // offsets come after it so they shift its boresight, and the camera matrix comes later so it
    // sees the final pointing.
    aim_at_target(state, frames);
    apply_requested_position(state);
    apply_pointing_offsets(state, frames);
    update_shown_position(state);
    update_camera_matrix(state);
    update_camera_coordinates(state);
}

}  // namespace skelmar
