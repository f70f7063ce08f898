// The Sun disc on the picture.
#pragma once

#include "base/vectors.hpp"
#include "state/sun_disc.hpp"

namespace skelmar {

// Solar radius, km.
inline constexpr double solar_radius_km = 696000.0;

// Place and size of the Sun for sun_camera_km (observer-to-Sun vector in the
// camera frame, km), sun_distance_km and half_fov_tan: with s = 350 /
// (half_fov_tan sun_distance), the centre (512 + s x, 384 + s y) and radius
// s 696000 (field units, 32-bit), raised to 1 when smaller. Not drawn
// (drawn = 0) when the disc lies wholly outside the window by more than its
// radius (|x| - r > 350 or |y| - r > 350) or the Sun is behind the observer
// (camera z below -1 km).
SunDisc place_sun_disc(const Vec3d& sun_camera_km, double sun_distance_km, float half_fov_tan);

}  // namespace skelmar
