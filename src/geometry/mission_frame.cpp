// The mission reference frame and the boresight's angles in it.
#include "geometry/mission_frame.hpp"

#include <cmath>

#include "base/angles.hpp"
#include "geometry/camera_guards.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

// Degrees to radians as the platform offset has always been converted.
constexpr double platform_deg_to_rad = 0.0174532925199433;
// Scan platform mounting of the Voyager spacecraft, degrees.
constexpr double platform_elevation_deg = 7.0;
constexpr double platform_azimuth_deg = 35.0;

Mat3d rows_to_matrix(const Vec3d& x, const Vec3d& y, const Vec3d& z) {
    Mat3d b;
    for (int j = 1; j <= 3; ++j) {
        const auto c = static_cast<std::size_t>(j - 1);
        b(1, j) = x[c];
        b(2, j) = y[c];
        b(3, j) = z[c];
    }
    return b;
}

// B0 with rows X, Y, Z; sets *substituted when a stand-in axis was needed.
Mat3d base_frame(const Vec3d& pointing, const Vec3d& earth_direction, const Vec3d& roll_star,
                 const Vec3d& sun_unit, bool is_space_telescope, bool* substituted) {
    if (is_space_telescope) {
        const Vec3d& z = sun_unit;
        // The boresight along the Sun line leaves X free; any axis across the
        // Sun line will do, and the boresight then sits at polar angle 0 or pi.
        const bool parallel = nearly_parallel(pointing, z);
        *substituted = parallel;
        const Vec3d x = unit_normal(parallel ? substitute_axis(z) : pointing, z);
        const Vec3d y = unit_normal(z, x);
        return rows_to_matrix(x, y, z);
    }
    const Vec3d& z = earth_direction;
    // A roll star on the Earth line leaves the roll free; a defined axis
    // keeps the frame a rotation.
    const bool parallel = nearly_parallel(z, roll_star);
    *substituted = parallel;
    const Vec3d y = unit_normal(z, parallel ? substitute_axis(z) : roll_star);
    const Vec3d x = unit_normal(y, z);
    return rows_to_matrix(x, y, z);
}

}  // namespace

const Mat3d& voyager_platform_offset(MissionFrameState& state) {
    if (!state.platform_offset_ready) {
        state.platform_offset = mat_mul(frame_rotation(platform_elevation_deg * platform_deg_to_rad, 2),
                                        frame_rotation(platform_azimuth_deg * platform_deg_to_rad, 3));
        state.platform_offset_ready = true;
    }
    return state.platform_offset;
}

MissionFrameBasis build_mission_frame(MissionFrameState& state, const Vec3d& pointing,
                                      const Vec3d& earth_direction, const Vec3d& roll_star,
                                      const Vec3d& sun_unit, const FixedText<4>& mission_code,
                                      MissionFrame& frame) {
    const bool is_st = mission_code == "st";
    const bool is_voyager = mission_code == "vgr1" || mission_code == "vgr2";
    const bool is_galileo = mission_code == "gll";

    bool substituted = false;
    const Mat3d b0 = base_frame(pointing, earth_direction, roll_star, sun_unit, is_st, &substituted);
    const Mat3d& offset = voyager_platform_offset(state);

    MissionFrameBasis basis = substituted ? MissionFrameBasis::substituted_axis : MissionFrameBasis::built;
    Mat3d b = frame.reference_frame;
    if (is_voyager)
        b = mat_mul(offset, b0);
    else if (is_st || is_galileo)
        b = b0;
    else
        basis = MissionFrameBasis::kept_previous;
    if (!all_finite(b)) {
        b = frame.reference_frame;
        basis = MissionFrameBasis::kept_previous;
    }

    const Vec3d w = mat_vec(b, pointing);
    double azimuth = std::atan2(w[1], w[0]);
    if (azimuth < 0.0) azimuth += two_pi;
    const double polar = clamped_acos(w[2]);

    frame.reference_frame = b;
    frame.point_azimuth = azimuth;
    frame.point_polar = polar;
    frame.pointing_matrix = mat_mul(frame_rotation(polar, 2), mat_mul(frame_rotation(azimuth, 3), b));
    return basis;
}

}  // namespace skelmar
