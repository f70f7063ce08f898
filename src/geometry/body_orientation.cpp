// Orientation of a planet or satellite from the built-in rotation models.
#include "geometry/body_orientation.hpp"

#include <cmath>

#include "base/angles.hpp"
#include "geometry/rotation_model.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

namespace {

constexpr double seconds_per_day = 86400.0;

// Axis ratios b/a and c/a: the central body's for a planet identifier, else
// those of satellite number id mod 100. The satellite tables hold numbers
// 1..20; any other number (never loaded) is treated as a sphere rather than
// read outside the tables.
void axis_ratios(const BodyConstants& constants, int32_t id, float& ratio_b, float& ratio_c) {
    if (id < 100) {
        ratio_b = constants.axis_ratio_b;
        ratio_c = constants.axis_ratio_c;
        return;
    }
    const int32_t k = id % 100;
    if (k < 1 || k > max_satellites) {
        ratio_b = ratio_c = 1.0f;
        return;
    }
    ratio_b = constants.sat_ratio_b[static_cast<std::size_t>(k)];
    ratio_c = constants.sat_ratio_c[static_cast<std::size_t>(k)];
}

}  // namespace

// Body-fixed -> inertial (B1950) matrix of body `id` at t_s ephemeris seconds
// from 1950, in 32-bit arithmetic:
//   F = R3(-alpha0 - 90 deg) R1(delta0 - 90 deg) R3(-W'),
// W' = W reduced into 0..360 deg, in radians. The model angles themselves are
// evaluated in 64 bits and rounded once to 32 bits as rotation angles.
// Also the axis ratios. A call with the id and time of the previous call
// returns the previous result as it stands.
BodyOrientation body_orientation(const BodyConstants& constants, int32_t id, double t_s,
                                 BodyOrientationState& cache) {
    if (t_s == cache.last_time && id == cache.last_id) return cache.last;
    cache.last_time = t_s;
    cache.last_id = id;

    BodyOrientation result;
    axis_ratios(constants, id, result.ratio_b, result.ratio_c);

    const double days = t_s / seconds_per_day;
    const std::optional<RotationAngles> angles = rotation_model_angles(id, days);
    if (!angles) {
        result.model_known = false;
        cache.last = result;
        return result;
    }

    double w_deg = std::fmod(angles->w_deg, 360.0);
    if (w_deg < 0.0) w_deg += 360.0;

    const auto node_rad = static_cast<float>((-angles->alpha0_deg - 90.0) * deg_to_rad);
    const auto tilt_rad = static_cast<float>((angles->delta0_deg - 90.0) * deg_to_rad);
    const auto meridian_rad = static_cast<float>(-w_deg * deg_to_rad);

    const Mat3f node = frame_rotation(node_rad, int16_t{3});
    const Mat3f tilt = frame_rotation(tilt_rad, int16_t{1});
    const Mat3f meridian = frame_rotation(meridian_rad, int16_t{3});
    result.body_to_inertial = mat_mul(mat_mul(node, tilt), meridian);
    result.model_known = true;
    cache.last = result;
    return result;
}

}  // namespace skelmar
