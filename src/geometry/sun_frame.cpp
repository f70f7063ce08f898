// The sun frame of the terminator and the sub-solar mark.
#include "geometry/sun_frame.hpp"

#include <cmath>

#include "base/angles.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

Mat3d sun_frame(const Vec3d& sun_direction) {
    const double lambda = std::atan2(sun_direction[1], sun_direction[0]);
    const double phi = std::asin(sun_direction[2]);
    return mat_mul(frame_rotation(half_pi - phi, int16_t{2}), frame_rotation(lambda, int16_t{3}));
}

Mat3d sun_to_camera(const Mat3d& camera_matrix, const Vec3d& sun_direction) {
    return mat_mul_bt(camera_matrix, sun_frame(sun_direction));
}

}  // namespace skelmar
