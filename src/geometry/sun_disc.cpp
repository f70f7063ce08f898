// The Sun disc on the picture.
#include "geometry/sun_disc.hpp"

#include <cmath>

namespace skelmar {

SunDisc place_sun_disc(const Vec3d& sun_camera_km, double sun_distance_km, float half_fov_tan) {
    // For example, half_fov_tan 0.1 and a distance of 1.5e8 km give s = 350 / 1.5e7 ≈ 2.33e-5, so
    // the radius is about 16.2 units.
    const double s = 350.0 / (static_cast<double>(half_fov_tan) * sun_distance_km);
    const auto x = static_cast<float>(s * sun_camera_km[0]);
    const auto y = static_cast<float>(s * sun_camera_km[1]);
    auto r = static_cast<float>(s * solar_radius_km);
    if (r < 1.0f) r = 1.0f;
    SunDisc disc;
    disc.drawn = 1;
    // The tests work on centred coordinates; the 512 and 384 shifts are applied only after them.
    if (std::fabs(x) - r > 350.0f || std::fabs(y) - r > 350.0f || sun_camera_km[2] < -1.0) disc.drawn = 0;
    disc.x = x + 512.0f;
    disc.y = y + 384.0f;
    disc.radius = r;
    return disc;
}

}  // namespace skelmar
