// The twist of the field about the boresight and the camera matrix.
#include "geometry/camera_twist.hpp"

#include <cmath>

#include "base/angles.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

// Declination sine below which (p, q) is rounding rather than direction.
constexpr double equator_sine_limit = 1.0e-9;

}  // namespace

double north_up_angle(const Mat3d& pointing_matrix, double shown_dec) {
    const Mat3d& p_m = pointing_matrix;
    // For an orthonormal P, P11 P31 + P12 P32 = -P13 P33, so after the sign flip below (p, q)
    // points along (P13, P23) on either side of the equator.
    double p = p_m(1, 1) * p_m(3, 1) + p_m(1, 2) * p_m(3, 2);
    double q = p_m(2, 1) * p_m(3, 1) + p_m(2, 2) * p_m(3, 2);
    if (shown_dec > 0.0) {
        p = -p;
        q = -q;
    }
    // The threshold is on P33, the sine of the boresight's declination, so 1e-9 is a sine rather
    // than an angle.
    if (std::fabs(p_m(3, 3)) < equator_sine_limit) {
        p = p_m(1, 3);
        q = p_m(2, 3);
    }
    const double direction = (p == 0.0 && q == 0.0) ? 0.0 : std::atan2(q, p);
    return direction + half_pi;
}

CameraTwist camera_twist(const Mat3d& pointing_matrix, double shown_dec, int32_t north_up, float field_rotation,
                         float default_twist) {
    CameraTwist out;
    // Only the value 1 turns north-up on; any other value takes the default twist.
    if (north_up == 1)
        out.twist_angle =
            static_cast<float>(static_cast<double>(field_rotation) + north_up_angle(pointing_matrix, shown_dec));
    else
        out.twist_angle = field_rotation + default_twist;
    const Mat3d t = frame_rotation_f32_to_f64(out.twist_angle, 3);
    // T multiplies on the left, so the turn is about the pointing frame's third axis, the
    // boresight.
    out.camera_matrix = mat_mul(t, pointing_matrix);
    out.screen_rotation = {static_cast<float>(t(1, 1)), static_cast<float>(t(1, 2)), static_cast<float>(t(2, 1)),
                           static_cast<float>(t(2, 2))};
    return out;
}

}  // namespace skelmar
