// The twist about the boresight and the camera matrix.
#include "geometry/camera_twist.hpp"
#include "base/angles.hpp"

#include "geometry/toolkit.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

// With the identity as pointing matrix and no north-up, a field rotation of
// pi/2 gives R3(pi/2), which maps (1, 0, 0) to (0, -1, 0).
TEST(CameraTwist, QuarterTurnIsR3OfHalfPi) {
    const CameraTwist t = camera_twist(Mat3d::identity(), 0.0, 0, static_cast<float>(half_pi), 0.0f);
    const Vec3d v = mat_vec(t.camera_matrix, Vec3d{1, 0, 0});
    EXPECT_NEAR(v[0], 0.0, 1e-7);
    EXPECT_NEAR(v[1], -1.0, 1e-15);
    EXPECT_EQ(v[2], 0.0);
    // screen_rotation holds the same elements (T11, T12, T21, T22).
    EXPECT_EQ(t.screen_rotation[1], 1.0f);
    EXPECT_EQ(t.screen_rotation[2], -1.0f);
    EXPECT_EQ(static_cast<double>(t.screen_rotation[0]), t.camera_matrix(1, 1));
}

// North-up ignores the default twist; without it the default twist adds to
// the field rotation.
TEST(CameraTwist, DefaultTwistOnlyWithoutNorthUp) {
    const CameraTwist a = camera_twist(Mat3d::identity(), 0.5, 0, 0.25f, static_cast<float>(half_pi));
    EXPECT_EQ(a.twist_angle, 0.25f + static_cast<float>(half_pi));
    // Boresight at the pole of the identity frame (declination 90 deg): north
    // has no direction, the angle is pi/2 and the default twist is left out.
    const CameraTwist b = camera_twist(Mat3d::identity(), 0.5, 1, 0.25f, static_cast<float>(half_pi));
    EXPECT_FLOAT_EQ(b.twist_angle, static_cast<float>(0.25 + half_pi));
}

// On the celestial equator: boresight (1, 0, 0), picture x towards +y and
// picture y towards +z. Celestial north (+z) is already straight down the
// picture, so north-up must turn the picture half a turn.
TEST(CameraTwist, NorthUpOnTheCelestialEquator) {
    Mat3d p;
    p(1, 2) = 1.0;  // row 1 = (0, 1, 0)
    p(2, 3) = 1.0;  // row 2 = (0, 0, 1)
    p(3, 1) = 1.0;  // row 3 = (1, 0, 0), the boresight
    const double a = north_up_angle(p, 0.0);
    EXPECT_NEAR(std::remainder(a - pi, two_pi), 0.0, 1e-15);
    const CameraTwist t = camera_twist(p, 0.0, 1, 0.0f, 0.0f);
    const Vec3d north = mat_vec(t.camera_matrix, Vec3d{0, 0, 1});
    EXPECT_NEAR(north[0], 0.0, 1e-7);
    EXPECT_NEAR(north[1], -1.0, 1e-12);
}

}  // namespace
}  // namespace skelmar
