// Projection scale and body centres in field units.
#include "geometry/body_scale.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

// A body at the edge of the field of view (angle atan(half_fov_tan) off the
// boresight, at range r) lands on the window edge, 350 units from the centre.
TEST(BodyScale, HalfTheFieldOfViewIsHalfTheWindow) {
    const float half_fov_tan = std::tan(0.5f * 0.02f);
    const double range = 3.0e6;
    const double angle = std::atan(static_cast<double>(half_fov_tan));
    const Vec3d camera{0.0, -range * std::sin(angle), range * std::cos(angle)};
    const double scale = body_scale(range, half_fov_tan);
    // The scale divides by the range, not the depth: 350 sin(angle) / tan(angle).
    const FieldPoint p = project_body_centre(camera, scale);
    EXPECT_NEAR(p.x, 512.0f, 1e-4f);
    EXPECT_NEAR(p.y, 384.0f - 350.0 * std::cos(angle), 1e-3f);
    // Hand value: 350 / (1e6 km x 2^-7) = 0.0448 units per km.
    EXPECT_NEAR(body_scale(1.0e6, 0.0078125f), 0.0448, 1e-12);
    const FieldPoint q = project_body_centre({1000.0, -2000.0, 1.0e6}, 0.0448);
    EXPECT_NEAR(q.x, 512.0f + 44.8f, 1e-4f);
    EXPECT_NEAR(q.y, 384.0f - 89.6f, 1e-4f);
}

}  // namespace
}  // namespace skelmar
