// The Space Telescope's Earth limb, Sun and Moon quantities (32-bit).
#include "geometry/space_telescope_angles.hpp"

#include <cmath>

#include "geometry/camera_guards.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

// The 32-bit forms of half_pi and deg_to_rad these quantities have always
// been computed with.
constexpr float half_pi_f32 = 1.570796f;
constexpr float deg_to_rad_f32 = 0.01745329f;
// Mean Earth-Moon mass ratio factor that puts the Moon (from the Earth-Moon
// barycentre) at the Earth's centre offset (1 + 1/81.30058).
constexpr float moon_factor = 1.0123f;

Vec3f narrowed(const Vec3d& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

Mat3f rows_to_matrix(const Vec3f& x, const Vec3f& y, const Vec3f& z) {
    Mat3f m;
    for (int j = 1; j <= 3; ++j) {
        const auto c = static_cast<std::size_t>(j - 1);
        m(1, j) = x[c];
        m(2, j) = y[c];
        m(3, j) = z[c];
    }
    return m;
}

}  // namespace

SpaceTelescopeAngles space_telescope_angles(const Vec3d& craft_geocentric, const Vec3d& pointing,
                                            const Vec3d& earth_position, const Vec3d& earth_direction,
                                            const Vec3d& moon_position) {
    SpaceTelescopeAngles out;
    const Vec3f b = narrowed(pointing);
    const Vec3f earth = narrowed(earth_position);

    // 1. Sun-to-Earth direction and the Sun's zenith angle.
    const float earth_distance = norm(earth);
    const Vec3f e{earth[0] / earth_distance, earth[1] / earth_distance, earth[2] / earth_distance};
    out.sun_zenith_angle = clamped_acos(dot(narrowed(earth_direction), e)) / deg_to_rad_f32;

    // 2. Zenith U at the telescope, and the frame U, N, A with N towards the
    //    boresight across the horizon.
    const Vec3f p = narrowed(craft_geocentric);
    const float r = norm(p);
    Vec3f u{0.0f, 0.0f, 1.0f};  // at the Earth's centre there is no zenith
    if (r > 0.0f && std::isfinite(r)) u = {p[0] / r, p[1] / r, p[2] / r};
    const Vec3f a = unit_normal(u, nearly_parallel(u, b) ? substitute_axis(u) : b);
    const Vec3f n = unit_normal(a, u);
    const Mat3f m = rows_to_matrix(u, n, a);

    // 3. Boresight angle from the nadir and the depression of the limb; at or
    //    below the surface the limb is the local horizontal.
    const float z = clamped_acos(-dot(u, b));
    const float rho = r > earth_radius_km ? std::acos(earth_radius_km / r) : 0.0f;
    out.earth_limb_angle = (z - (half_pi_f32 - rho)) / deg_to_rad_f32;

    // 4. The Sun (direction -e) seen from the limb point cos(rho) U + sin(rho) N.
    const Vec3f sun = mat_vec(m, Vec3f{-e[0], -e[1], -e[2]});
    const float sun_from_limb = clamped_acos(std::cos(rho) * sun[0] + std::sin(rho) * sun[1]);
    out.limb_lit = sun_from_limb < half_pi_f32 ? 1 : 0;

    // 5. The Moon direction from the telescope.
    const Vec3f moon = narrowed(moon_position);
    Vec3f md{moon_factor * moon[0] - p[0], moon_factor * moon[1] - p[1], moon_factor * moon[2] - p[2]};
    const float md_length = norm(md);
    if (md_length > 0.0f && std::isfinite(md_length))
        md = {md[0] / md_length, md[1] / md_length, md[2] / md_length};
    else
        md = {-u[0], -u[1], -u[2]};
    out.moon_angle = clamped_acos(dot(b, md)) / deg_to_rad_f32;
    return out;
}

}  // namespace skelmar
