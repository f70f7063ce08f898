// The sun frame of the terminator and the sub-solar mark.
#pragma once

#include "base/vectors.hpp"

namespace skelmar {

// Sun frame S = R2(90 deg - phi) R3(lambda), 64-bit, where lambda and phi
// are the right ascension and declination of sun_direction (unit vector
// from the central body towards the Sun, B1950 mean equator). S maps the
// inertial frame to a frame whose z axis points at the Sun, so the
// terminator is its x-y great circle. At a Sun exactly on the pole lambda is
// atan2(0, 0) = 0.
Mat3d sun_frame(const Vec3d& sun_direction);

// sun_to_camera = camera_matrix S^T: sun frame to camera frame, 64-bit.
// The main cycle renews it only when the grid mode changes.
Mat3d sun_to_camera(const Mat3d& camera_matrix, const Vec3d& sun_direction);

}  // namespace skelmar
