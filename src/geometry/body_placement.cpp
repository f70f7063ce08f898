// Placement of the ranged bodies in the field window.
#include "geometry/body_placement.hpp"

#include <algorithm>
#include <cmath>

#include "base/angles.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

namespace {

constexpr double half_window_units = 350.0;   // field units from the centre to the window edge
constexpr float centre_x_units = 512.0f;
constexpr float centre_y_units = 384.0f;
constexpr float minimum_radius_units = 1.0f;  // a body is never drawn smaller than this
constexpr float spacecraft_radius_km = 0.01f;
constexpr double behind_limit_km = -1.0;      // camera depth below which a centre is behind

// Rotation rate 2 pi / period (rad/s). A period of 0 (a body the constants
// file gives no spin) yields a body that does not turn, not an infinite rate.
double rate_from_period(float period_s) {
    return period_s != 0.0f ? two_pi / static_cast<double>(period_s) : 0.0;
}

// Radius (km) and rotation rate (rad/s) of every slot that can be ranged:
// satellites 1..n, the central body n + 1, the spacecraft n + 2 (which turns
// like the central body).
void prepare_slots(const BodyConstants& constants, int32_t body_number, BodyPlacementState& placement) {
    const int n = std::clamp(constants.satellite_count, 0, max_satellites);
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        placement.body_radius_km[i] = constants.sat_radius_a[i];
        placement.rotation_rate_rad_s[i] = rate_from_period(constants.sat_period[i]);
    }
    const auto central = static_cast<std::size_t>(n + 1);
    const auto craft = static_cast<std::size_t>(n + 2);
    placement.body_radius_km[central] = constants.radius_a;
    placement.rotation_rate_rad_s[central] = rate_from_period(constants.rotation_period);
    placement.body_radius_km[craft] = spacecraft_radius_km;
    placement.rotation_rate_rad_s[craft] = placement.rotation_rate_rad_s[central];
    placement.last_identifier = body_number;
    placement.prepared = true;
}

Mat3f to_f32(const Mat3d& m) {
    Mat3f r;
    for (std::size_t i = 0; i < 9; ++i) r.m[i] = static_cast<float>(m.m[i]);
    return r;
}

Mat3d to_f64(const Mat3f& m) {
    Mat3d r;
    for (std::size_t i = 0; i < 9; ++i) r.m[i] = static_cast<double>(m.m[i]);
    return r;
}

// Body-fixed -> inertial matrix of a body without a rotation model: it turns
// uniformly at rate_rad_s about the central body's pole, with its prime
// meridian on the central body's node at t = 0. 32-bit matrices.
Mat3f uniform_rotation(const Mat3f& pole_matrix, double rate_rad_s, double t_s) {
    const auto w_rad = static_cast<float>(std::fmod(rate_rad_s * t_s, two_pi));
    return mat_mul_at(pole_matrix, frame_rotation(-w_rad, int16_t{3}));
}

}  // namespace

// For each ranged slot k = 1..ranged_count: scale s = 350 / (range x
// tan(fov / 2)) field units per km, apparent radius a = R(k) s and extent e
// (a, widened by the outermost ring and the comet coma for the central body).
// A body is kept when its extent can reach the 700-unit window and its centre
// lies more than one radius in front of the observer. Kept bodies get their
// centre, radius (raised to 1.0, except a comet's nucleus), circle step and
// the matrices M, P, Q; then all are ranked by range.
void place_bodies(const BodyPlacementInputs& in, BodyPlacementState& placement) {
    if (!placement.prepared) prepare_slots(in.constants, in.body_number, placement);

    const BodyConstants& constants = in.constants;
    const int n = std::clamp(constants.satellite_count, 0, max_satellites);
    const int central = n + 1;
    const int craft = n + 2;
    const int ranged = std::clamp(in.ranged_count, 0, std::min(craft, max_drawn_bodies));
    const int ring_count = std::clamp(constants.ring_count, 0, max_rings);
    const bool comet = constants.is_comet != 0;
    const double t_s = in.current_time;
    const Mat3f camera = to_f32(in.camera_matrix);

    DrawnBodyTable& table = placement.drawn_body_table;
    table.count = 0;

    for (int k = 1; k <= ranged; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const float radius_km = placement.body_radius_km[slot];
        const auto scale = static_cast<float>(
            half_window_units / (in.body_range[slot] * static_cast<double>(in.half_fov_tan)));
        float a = radius_km * scale;
        float extent = a;
        if (k == central) {
            if (ring_count > 0) extent *= constants.ring_radius[static_cast<std::size_t>(ring_count)];
            if (comet) extent *= constants.comet_scale[1];
        }
        if (!(k == central && comet) && a < minimum_radius_units) a = minimum_radius_units;

        // Reject what cannot reach the window, what is behind the observer,
        // and a body whose centre is nearer in depth than its own radius
        // (the observer inside or skimming it).
        const Vec3d& cam = in.body_camera[slot];
        const double x_units = static_cast<double>(scale) * cam[0];
        const double y_units = static_cast<double>(scale) * cam[1];
        if (std::fabs(x_units) - static_cast<double>(extent) > half_window_units) continue;
        if (std::fabs(y_units) - static_cast<double>(extent) > half_window_units) continue;
        if (cam[2] < behind_limit_km) continue;
        if (cam[2] < static_cast<double>(radius_km)) continue;

        table.count = static_cast<int16_t>(table.count + 1);
        DrawnBody& body = table.body[static_cast<std::size_t>(table.count)];
        body.x = static_cast<float>(static_cast<double>(centre_x_units) + x_units);
        body.y = static_cast<float>(static_cast<double>(centre_y_units) + y_units);
        body.radius = a;
        body.slot = static_cast<int16_t>(k);
        body.step = static_cast<int16_t>(circle_step(in.resolution_step, a));
        body.range = in.body_range[slot];
        body.range_rank = 0;

        int32_t id = placement.last_identifier;
        if (k <= n) {
            id = constants.sat_id[slot];
        } else if (k == central) {
            id = in.body_number;
        }
        placement.last_identifier = id;

        BodyOrientation orientation = body_orientation(constants, id, t_s, placement.orientation);
        if (!orientation.model_known) {
            orientation.body_to_inertial =
                uniform_rotation(in.pole_matrix, placement.rotation_rate_rad_s[slot], t_s);
        }
        const Mat3f& f = orientation.body_to_inertial;

        body.orientation_matrix = mat_mul(camera, f);
        if (k == in.target_slot) placement.target_body_matrix = to_f64(f);

        body.inverse_ratio_b = 1.0f / orientation.ratio_b;
        body.inverse_ratio_c = 1.0f / orientation.ratio_c;
        Mat3f axes;  // D = diag(a, a f1, a f2)
        axes(1, 1) = a;
        axes(2, 2) = a * orientation.ratio_b;
        axes(3, 3) = a * orientation.ratio_c;
        body.figure_matrix = mat_mul(body.orientation_matrix, axes);
        body.limb_matrix = mat_mul_bt(body.figure_matrix, body.orientation_matrix);
    }

    range_rank(table);
}

}  // namespace skelmar
