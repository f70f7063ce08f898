// The stages of the main cycle that form the observer, the pointing, the
// camera and the placed bodies.
#include "viewer/cycle_stages.hpp"

#include <cmath>

#include "ephemeris/time_scales.hpp"
#include "geometry/camera_guards.hpp"
#include "geometry/camera_observer.hpp"
#include "geometry/camera_pointing.hpp"
#include "geometry/camera_twist.hpp"
#include "geometry/frame_boxes.hpp"
#include "geometry/roll_star.hpp"
#include "geometry/space_telescope_angles.hpp"
#include "geometry/sun_disc.hpp"
#include "geometry/toolkit.hpp"
#include "viewer/main_cycle.hpp"

namespace skelmar {
namespace {

// Slot n + 3 from the external point's distance, latitude and longitude and
// the pole matrix.
void store_external_point(ProgramState& state) {
    const ViewSettings& view = state.view;
    state.scene.body_slot(state.constants.satellite_count + 3) =
        external_point(view.external_distance, view.external_latitude, view.external_longitude,
                       state.scene.pole_matrix);
}

// observer_position, ranged_count and copies.observer_code for the observer
// mode, from slots n + 2 and n + 3, earth_position and body_position.
void store_observer(ProgramState& state) {
    Scene& scene = state.scene;
    const int32_t n = state.constants.satellite_count;
    const ObserverPlace place = place_observer(state.view.observer_mode, n, scene.body_slot(n + 2),
                                               scene.body_slot(n + 3), scene.earth_position, scene.body_position);
    scene.observer_position = place.observer_position;
    state.copies.observer_code = place.observer_code;
    scene.ranged_count = place.ranged_count;
}

// sun_offset, sun_distance (sun_unit for "st"), and body_offset and
// body_range of the ranged slots, from sun_position, body_position,
// observer_position and the body table.
void store_ranges(ProgramState& state) {
    Scene& scene = state.scene;
    const SunRange sun = range_sun(scene.sun_position, scene.body_position, scene.observer_position);
    scene.sun_offset = sun.sun_offset;
    scene.sun_distance = sun.sun_distance;
    if (state.mission.mission_code == "st") scene.sun_unit = sun.sun_unit;
    for (int32_t k = 1; k <= scene.ranged_count; ++k) {
        const BodyRange r = range_body(scene.body_slot(k), scene.observer_position);
        scene.body_offset[static_cast<std::size_t>(k)] = r.offset;
        scene.body_range[static_cast<std::size_t>(k)] = r.range;
    }
}

// reference_frame, point_azimuth, point_polar and pointing_matrix from the
// pointing, earth_direction, roll_star and sun_unit.
void rebuild_mission_frame(ProgramState& state, MissionFrameState& frames) {
    Scene& scene = state.scene;
    MissionFrame frame{scene.reference_frame, scene.point_azimuth, scene.point_polar, scene.pointing_matrix};
    build_mission_frame(frames, scene.pointing, scene.earth_direction, scene.roll_star, scene.sun_unit,
                        state.mission.mission_code, frame);
    scene.reference_frame = frame.reference_frame;
    scene.point_azimuth = frame.point_azimuth;
    scene.point_polar = frame.point_polar;
    scene.pointing_matrix = frame.pointing_matrix;
}

// The boresight on target_slot (kept when the slot is not ranged or the
// observer sits at its centre), then the mission frame.
void aim_at_target(ProgramState& state, MissionFrameState& frames) {
    Scene& scene = state.scene;
    const int32_t k = state.view.target_slot;
    const bool ranged = k >= 1 && k <= scene.ranged_count;
    const auto i = static_cast<std::size_t>(ranged ? k : 0);
    scene.pointing = pointing_at_target(scene.body_offset[i], ranged ? scene.body_range[i] : 0.0, scene.pointing);
    rebuild_mission_frame(state, frames);
}

// A typed sky position (requested_ra, requested_dec not both 0) becomes
// offset_ra and offset_colat in the current mission frame and is cleared.
// A request of exactly 0, 0 cannot be told from none and is ignored.
void apply_requested_position(ProgramState& state) {
    ViewSettings& view = state.view;
    if (view.requested_ra == 0.0 && view.requested_dec == 0.0) return;
    const Scene& scene = state.scene;
    const PointingOffsets o = offsets_to_sky_position(scene.reference_frame, scene.point_azimuth,
                                                      scene.point_polar, view.requested_ra, view.requested_dec);
    view.requested_ra = 0.0;
    view.requested_dec = 0.0;
    view.offset_ra = o.offset_ra;
    view.offset_colat = o.offset_colat;
}

// When offset_ra or offset_colat is non-zero: the boresight moves to
// (point_azimuth + offset_ra, point_polar + offset_colat) of the mission
// frame and the frame is rebuilt from the new pointing.
void apply_pointing_offsets(ProgramState& state, MissionFrameState& frames) {
    const ViewSettings& view = state.view;
    if (view.offset_ra == 0.0 && view.offset_colat == 0.0) return;
    Scene& scene = state.scene;
    scene.point_azimuth += view.offset_ra;
    scene.point_polar += view.offset_colat;
    scene.pointing = pointing_from_angles(scene.reference_frame, scene.point_azimuth, scene.point_polar);
    rebuild_mission_frame(state, frames);
}

}  // namespace

bool external_point_unchanged(const ProgramState& state) {
    return state.view.external_distance == state.copies.external_distance &&
           state.view.external_latitude == state.copies.external_latitude &&
           state.view.external_longitude == state.copies.external_longitude;
}

void refresh_roll_star(ProgramState& state, MissionFrameState& frames) {
    if (state.view.observer_mode != 0) return;
    state.scene.roll_star = roll_star_at(frames, state.mission.mission_code, state.time.current_time);
}

bool place_observer_and_range(ProgramState& state) {
    if (!external_point_unchanged(state)) {
        state.copies.external_distance = state.view.external_distance;
        state.copies.external_latitude = state.view.external_latitude;
        state.copies.external_longitude = state.view.external_longitude;
        store_external_point(state);
    }
    state.copies.observer_mode = state.view.observer_mode;
    store_observer(state);
    store_ranges(state);

    if (state.mission.mission_code == "st") {
        // Light time from the central body to the telescope, in 32 bits.
        const Vec3d& craft = state.scene.body_slot(state.constants.satellite_count + 2);
        const float x = static_cast<float>(craft[0]);
        const float y = static_cast<float>(craft[1]);
        const float z = static_cast<float>(craft[2]);
        state.time.light_time = std::sqrt(x * x + y * y + z * z) / light_speed_km_s;
        if (std::fabs(state.time.light_time - state.copies.light_time) > 2.0f) {
            // Makes the observer test fail so that this stage runs again.
            state.copies.observer_mode = state.view.observer_mode + 1;
            return true;
        }
    }
    update_earth_direction(state);
    return false;
}

void update_earth_direction(ProgramState& state) {
    Scene& scene = state.scene;
    scene.earth_direction = earth_direction(state.view.observer_mode, scene.body_position, scene.observer_position,
                                            scene.earth_position, scene.earth_direction);
}

void point_boresight(ProgramState& state, MissionFrameState& frames) {
    Scene& scene = state.scene;
    ViewSettings& view = state.view;
    state.copies.target_slot = view.target_slot;
    aim_at_target(state, frames);
    state.time.started = true;
    apply_requested_position(state);
    state.copies.offset_ra = view.offset_ra;
    state.copies.offset_colat = view.offset_colat;
    apply_pointing_offsets(state, frames);
    const SkyPosition shown = shown_position(scene.pointing);
    scene.shown_ra = shown.ra;
    scene.shown_dec = shown.dec;
    for (int32_t k = 1; k <= scene.ranged_count; ++k) {
        const Vec3d& p = scene.body_slot(k);
        Vec3d& offset = scene.body_offset[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < 3; ++i) offset[i] = p[i] - scene.observer_position[i];
    }
}

void turn_camera(ProgramState& state) {
    Scene& scene = state.scene;
    state.copies.field_rotation = state.view.field_rotation;
    state.copies.north_up = state.view.north_up;
    const CameraTwist twist = camera_twist(scene.pointing_matrix, scene.shown_dec, state.view.north_up,
                                           state.view.field_rotation, state.default_twist);
    scene.camera_matrix = twist.camera_matrix;
    scene.screen_rotation = twist.screen_rotation;
    // The bodies and the Sun in the camera frame (km; x right, y down, z
    // along the boresight away from the observer).
    for (int32_t k = 1; k <= scene.ranged_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        scene.body_camera[i] = mat_vec(scene.camera_matrix, scene.body_offset[i]);
    }
    scene.sun_camera = mat_vec(scene.camera_matrix, scene.sun_offset);
}

void set_field_of_view(ProgramState& state) {
    state.copies.field_of_view = state.view.field_of_view;
    state.scene.half_fov_tan = std::tan(0.5f * state.view.field_of_view);
    state.scene.frame_boxes = update_frame_boxes(state.mission.frame_width, state.view.field_of_view);
}

void place_bodies(const ProgramState& state, BodyPlacementState& placement) {
    const Scene& scene = state.scene;
    const BodyPlacementInputs in{
        .constants = state.constants,
        .body_number = state.mission.body_number,
        .current_time = state.time.current_time,
        .camera_matrix = scene.camera_matrix,
        .pole_matrix = scene.pole_matrix,
        .ranged_count = scene.ranged_count,
        .body_camera = scene.body_camera,
        .body_range = scene.body_range,
        .half_fov_tan = scene.half_fov_tan,
        .target_slot = state.view.target_slot,
        .resolution_step = state.view.resolution_step,
    };
    place_bodies(in, placement);
}

void update_sun_disc(ProgramState& state) {
    Scene& scene = state.scene;
    scene.sun_disc = place_sun_disc(scene.sun_camera, scene.sun_distance, scene.half_fov_tan);
}

void compute_status_values(ProgramState& state, const Mat3d& target_body_matrix) {
    Scene& scene = state.scene;
    const double t = state.time.current_time;
    seconds_to_calendar(t - et_minus_utc(t), state.time.ut_fields);

    const Vec3d& p = scene.pointing;
    const Vec3d& s = scene.sun_direction;
    scene.phase_angle = static_cast<float>(clamped_acos(-dot(p, s)) * rad_to_deg);

    const Vec3d b = mat_t_vec(target_body_matrix, p);
    scene.subobs_latitude = static_cast<float>(clamped_asin(-b[2]) * rad_to_deg);
    double longitude = std::atan2(b[1], -b[0]) * rad_to_deg;
    if (longitude < 0) longitude += 360.0;
    scene.subobs_longitude = static_cast<float>(longitude);

    if (state.mission.mission_code == "st" && state.view.observer_mode == 0) {
        const SpaceTelescopeAngles a = space_telescope_angles(scene.craft_geocentric, scene.pointing,
                                                              scene.earth_position, scene.earth_direction,
                                                              scene.moon_position);
        scene.sun_zenith_angle = a.sun_zenith_angle;
        scene.earth_limb_angle = a.earth_limb_angle;
        scene.limb_lit = a.limb_lit;
        scene.moon_angle = a.moon_angle;
    }
}

}  // namespace skelmar
