// The sun frame: its z axis must point at the Sun, and the terminator plane
// (its x-y plane) must be at right angles to the Sun direction.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/sun_frame.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

Vec3d unit(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

TEST(SunFrame, ZAxisPointsAtTheSunAndTheFrameIsARotation) {
    const Vec3d directions[] = {unit(1, 0, 0), unit(0, 1, 0), unit(-1, -2, 0.5), unit(0.3, -0.2, -0.9),
                                unit(0, 0, 1)};
    for (const Vec3d& d : directions) {
        const Mat3d s = sun_frame(d);
        const Vec3d z = mat_vec(s, d);
        EXPECT_NEAR(z[0], 0, 1e-12);
        EXPECT_NEAR(z[1], 0, 1e-12);
        EXPECT_NEAR(z[2], 1, 1e-12);
        const Mat3d sst = mat_mul_bt(s, s);
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) EXPECT_NEAR(sst(i, j), i == j ? 1.0 : 0.0, 1e-12);
        }
        EXPECT_NEAR(s(1, 1) * (s(2, 2) * s(3, 3) - s(2, 3) * s(3, 2)) -
                        s(1, 2) * (s(2, 1) * s(3, 3) - s(2, 3) * s(3, 1)) +
                        s(1, 3) * (s(2, 1) * s(3, 2) - s(2, 2) * s(3, 1)),
                    1.0, 1e-12);
    }
}

TEST(SunFrame, SunAlongYGivesTheHandWorkedFrame) {
    // lambda = 90 deg, phi = 0: S = R2(90 deg) R3(90 deg). By hand: R3(90)
    // takes x to -y, y to x, z to z; R2(90) takes x to z, y to y, z to -x. So
    // the inertial x axis becomes -y and the pole z becomes -x.
    const Mat3d s = sun_frame({0, 1, 0});
    const Vec3d x = mat_vec(s, Vec3d{1, 0, 0});
    EXPECT_NEAR(x[0], 0, 1e-12);
    EXPECT_NEAR(x[1], -1, 1e-12);
    EXPECT_NEAR(x[2], 0, 1e-12);
    const Vec3d z = mat_vec(s, Vec3d{0, 0, 1});
    EXPECT_NEAR(z[0], -1, 1e-12);
    EXPECT_NEAR(z[1], 0, 1e-12);
    EXPECT_NEAR(z[2], 0, 1e-12);
}

TEST(SunFrame, SunToCameraCarriesTheSunFrameAxisToTheCameraSunDirection) {
    // A camera turned a quarter about z and tilted: the sun frame's z axis
    // must land on camera_matrix times the Sun direction.
    const Mat3d camera = mat_mul(frame_rotation(0.4, int16_t{1}), frame_rotation(1.2, int16_t{3}));
    const Vec3d d = unit(0.2, -0.7, 0.4);
    const Vec3d expected = mat_vec(camera, d);
    const Vec3d got = mat_vec(sun_to_camera(camera, d), Vec3d{0, 0, 1});
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-12);
}

}  // namespace
}  // namespace skelmar
