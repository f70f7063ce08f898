// The boresight from angles in the mission frame, a typed sky position
// turned into pointing offsets, and the right ascension and declination shown.
#include "geometry/camera_pointing.hpp"

#include <cmath>

#include "base/angles.hpp"
#include "geometry/camera_guards.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

PointingOffsets offsets_to_sky_position(const Mat3d& reference_frame, double point_azimuth, double point_polar,
                                        double ra, double dec) {
    const Vec3d v{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const Vec3d w = mat_vec(reference_frame, v);
    double azimuth = std::atan2(w[1], w[0]);
    if (azimuth < 0.0) azimuth += two_pi;
    return {azimuth - point_azimuth, clamped_acos(w[2]) - point_polar};
}

Vec3d pointing_from_angles(const Mat3d& reference_frame, double azimuth, double polar) {
    const Vec3d u{std::cos(azimuth) * std::sin(polar), std::sin(azimuth) * std::sin(polar), std::cos(polar)};
    return mat_t_vec(reference_frame, u);
}

Vec3d pointing_at_target(const Vec3d& offset_km, double range_km, const Vec3d& previous_pointing) {
    if (range_km > 0.0 && std::isfinite(range_km))
        return {offset_km[0] / range_km, offset_km[1] / range_km, offset_km[2] / range_km};
    // No direction to the target from its own centre: the boresight stays.
    return unit_or_previous(Vec3d{}, previous_pointing);
}

SkyPosition shown_position(const Vec3d& pointing) {
    double ra = std::atan2(pointing[1], pointing[0]);
    if (ra < 0.0) ra += two_pi;
    return {ra, clamped_asin(pointing[2])};
}

}  // namespace skelmar
