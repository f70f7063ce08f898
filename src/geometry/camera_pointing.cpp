// The boresight from angles in the mission frame, a typed sky position
// turned into pointing offsets, and the right ascension and declination shown.
#include "geometry/camera_pointing.hpp"

#include <cmath>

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

void update_shown_position(ProgramState& state) {
    Scene& scene = state.scene;
    double ra = std::atan2(scene.pointing[1], scene.pointing[0]);
    if (ra < 0.0) ra += two_pi;
    scene.shown_ra = ra;
    scene.shown_dec = clamped_asin(scene.pointing[2]);
}

}  // namespace skelmar
