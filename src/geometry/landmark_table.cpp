// Landmark circles in the body-fixed frame.
#include "geometry/landmark_table.hpp"

#include <algorithm>
#include <cmath>

#include "base/angles.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

namespace {
// Above this latitude the ellipsoid correction is left out: near the pole
// the longitude of the corrected direction is ill-defined.
constexpr float latitude_limit_deg = 89.9f;
constexpr float deg_to_rad_f = static_cast<float>(deg_to_rad);
constexpr float two_pi_f = static_cast<float>(two_pi);
constexpr float pi_f = static_cast<float>(pi);
}  // namespace

std::array<Vec3f, landmark_circle_points> landmark_circle(const CircleTables& circles, float latitude_deg,
                                                          char mark, float longitude_deg, float radius_km,
                                                          float body_radius_km, float ratio_b, float ratio_c) {
    float lambda = longitude_deg * deg_to_rad_f;
    if (mark == 'W' || mark == 'w') lambda = two_pi_f - lambda;
    float phi = latitude_deg * deg_to_rad_f;
    if (std::fabs(latitude_deg) < latitude_limit_deg) {
        const float cp = std::cos(phi);
        Vec3f u = {cp * std::cos(lambda), cp * std::sin(lambda) / ratio_b, std::sin(phi) / ratio_c};
        const float len = norm(u);
        u = {u[0] / len, u[1] / len, u[2] / len};
        const float phi_c = std::asin(std::clamp(u[2], -1.0f, 1.0f));
        // Rounding can carry the cosine ratio just past 1; clamp it so the
        // longitude stays defined (0 or 180 degrees there).
        float lambda_c = std::acos(std::clamp(u[0] / std::cos(phi_c), -1.0f, 1.0f));
        // arccos gives 0 to 180 degrees; the side is that of the given
        // longitude. A longitude below 0 or past a full turn ("-30 E",
        // "400 E", "-40 W") is taken within 0 to 360 degrees for this test,
        // or it would land on the wrong side of meridian 0.
        float side = lambda;
        if (side < 0.0f || side > two_pi_f) {
            side = std::fmod(side, two_pi_f);
            if (side < 0.0f) side += two_pi_f;
        }
        if (side > pi_f) lambda_c = two_pi_f - lambda_c;
        phi = phi_c;
        lambda = lambda_c;
    }
    // G = R2(90 deg - phi) R3(lambda) takes body-fixed coordinates to a frame
    // whose z axis is the landmark's centre direction.
    const Mat3f g = mat_mul(frame_rotation(static_cast<float>(half_pi) - phi, int16_t{2}),
                            frame_rotation(lambda, int16_t{3}));
    const float size = radius_km / body_radius_km;  // tan of the angular radius
    const float cos_theta = std::cos(std::atan(size));
    std::array<Vec3f, landmark_circle_points> points{};
    for (int p = 0; p < landmark_circle_points; ++p) {
        const Vec3f& c = circles.full_circle(1 + 20 * p);
        points[static_cast<std::size_t>(p)] = mat_t_vec(g, Vec3f{c[0] * size, c[1] * size, cos_theta});
    }
    return points;
}

bool add_landmark_record(LandmarkTable& table, const CircleTables& circles, const LandmarkRecord& record,
                         int32_t body_number, const BodyConstants& constants) {
    const int32_t n = constants.satellite_count;
    int32_t slot = 0;
    for (int32_t i = 1; i <= n && i <= max_satellites; ++i) {
        if (constants.sat_id[static_cast<std::size_t>(i)] == record.body_id) {
            slot = i;
            break;
        }
    }
    float ratio_b = 0, ratio_c = 0, body_radius = 0;
    if (slot != 0) {
        const int32_t k = record.body_id - 100 * body_number;  // satellite number
        if (k < 1 || k > max_satellites) return false;
        ratio_b = constants.sat_ratio_b[static_cast<std::size_t>(k)];
        ratio_c = constants.sat_ratio_c[static_cast<std::size_t>(k)];
        body_radius = constants.sat_radius_a[static_cast<std::size_t>(slot)];
    } else if (record.body_id == body_number) {
        slot = n + 1;
        ratio_b = constants.axis_ratio_b;
        ratio_c = constants.axis_ratio_c;
        body_radius = constants.radius_a;
    } else {
        return false;
    }
    int32_t& count = table.count[static_cast<std::size_t>(slot)];
    if (count >= max_landmarks_per_body) return false;
    Landmark& mark = table.marks[static_cast<std::size_t>(slot)][static_cast<std::size_t>(count)];
    mark.number = static_cast<int16_t>(record.number);
    mark.points = landmark_circle(circles, record.latitude_deg, record.mark, record.longitude_deg, record.radius_km,
                                  body_radius, ratio_b, ratio_c);
    ++count;
    return true;
}

}  // namespace skelmar
