// Orientation matrices of the rotation models, checked in vector form: the
// third column of the body-fixed -> inertial matrix is the pole direction
// (alpha0, delta0), the first is the prime meridian, W east of the ascending
// node of the body's equator (right ascension alpha0 + 90 deg).
#include "geometry/body_orientation.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kDay = 86400.0;

struct Axes {
    Vec3d pole;
    Vec3d meridian;
};

// Pole and prime-meridian directions from the pole's right ascension and
// declination and W, all degrees.
Axes axes_from_angles(double alpha0_deg, double delta0_deg, double w_deg) {
    const double a = alpha0_deg * kRad, d = delta0_deg * kRad, w = w_deg * kRad;
    const Vec3d pole{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    const Vec3d node{-std::sin(a), std::cos(a), 0.0};
    const Vec3d east{pole[1] * node[2] - pole[2] * node[1], pole[2] * node[0] - pole[0] * node[2],
                     pole[0] * node[1] - pole[1] * node[0]};  // pole x node
    Vec3d meridian;
    for (int i = 0; i < 3; ++i) meridian[i] = std::cos(w) * node[i] + std::sin(w) * east[i];
    return {pole, meridian};
}

void expect_axes(const Mat3f& f, const Axes& axes, double tolerance) {
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(f(i, 3), axes.pole[i - 1], tolerance) << "pole row " << i;
        EXPECT_NEAR(f(i, 1), axes.meridian[i - 1], tolerance) << "meridian row " << i;
    }
    // Second column completes the right-handed frame: pole x meridian.
    const Vec3d& p = axes.pole;
    const Vec3d& m = axes.meridian;
    const Vec3d y{p[1] * m[2] - p[2] * m[1], p[2] * m[0] - p[0] * m[2], p[0] * m[1] - p[1] * m[0]};
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(f(i, 2), y[i - 1], tolerance) << "y row " << i;
}

BodyConstants jupiter_constants() {
    BodyConstants c;
    c.axis_ratio_b = 1.0f;
    c.axis_ratio_c = 0.93513f;
    c.sat_ratio_b[1] = 0.9f;
    c.sat_ratio_c[1] = 0.8f;
    c.sat_ratio_b[5] = 0.7f;
    c.sat_ratio_c[5] = 0.6f;
    return c;
}

constexpr double kMatrixTolerance = 5e-6;  // 32-bit matrices and angles

TEST(BodyOrientation, QuotedPrimeMeridians) {
    const BodyConstants constants = jupiter_constants();
    BodyOrientationState cache;
    // Jupiter at d = 0: W = 80.6 deg.
    const BodyOrientation jupiter = body_orientation(constants, 5, 0.0, cache);
    ASSERT_TRUE(jupiter.model_known);
    expect_axes(jupiter.body_to_inertial, axes_from_angles(268.0, 64.5, 80.6), kMatrixTolerance);
    // Io at d = 1: W = 466.209 deg, i.e. 106.209 deg.
    const BodyOrientation io = body_orientation(constants, 501, kDay, cache);
    ASSERT_TRUE(io.model_known);
    expect_axes(io.body_to_inertial, axes_from_angles(268.0, 64.5, 106.2089538), kMatrixTolerance);
}

TEST(BodyOrientation, PeriodicTermsAndNegativeRates) {
    const BodyConstants constants = jupiter_constants();
    struct Case {
        int32_t id;
        double days;
        Axes expected;
    };
    // Worked by hand from the published expressions.
    const double d = 9000.0, t = d / 36525.0;
    const double e = 12.112 - 0.052992 * d;
    const double n = 158.34 + 62.0 * t;
    const double s5 = 277.4 + 20528.5 * t, s6 = 22.6 - 239.2 * t, s8 = 57.4 - 52.1 * t;
    const auto sd = [](double deg) { return std::sin(deg * kRad); };
    const auto cd = [](double deg) { return std::cos(deg * kRad); };
    const Case cases[] = {
        // Moon: all three angles move with E.
        {301, d,
         axes_from_angles(270.0 - 3.878 * sd(e), 66.534 + 1.543 * cd(e),
                          244.375 + 13.1763581 * d + 3.558 * sd(e))},
        // Triton: retrograde, W decreasing, pole moving with N.
        {801, d,
         axes_from_angles(294.89 - 20.09 * sd(n), 36.93 + 15.26 * cd(n),
                          132.30 - 61.2575147 * d + 10.52 * sd(n))},
        // Hyperion: two terms in alpha0, three in W.
        {607, d,
         axes_from_angles(33.42 + 4.89 * sd(s6) + 2.75 * sd(s8), 83.80,
                          344.75 + 16.9199514 * d - 4.86 * sd(s6) - 2.73 * sd(s8) + 9.09 * sd(s5))},
        // Pluto at d = 10: W = 360 - 563.64 = -203.64, i.e. 156.36 deg.
        {9, 10.0, axes_from_angles(311.0, 4.0, 156.36)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BodyOrientationState cache;
        const BodyOrientation o = body_orientation(constants, c.id, c.days * kDay, cache);
        ASSERT_TRUE(o.model_known);
        expect_axes(o.body_to_inertial, c.expected, kMatrixTolerance);
    }
}

TEST(BodyOrientation, AxisRatiosByPlanetOrSatelliteNumber) {
    const BodyConstants constants = jupiter_constants();
    BodyOrientationState cache;
    const BodyOrientation planet = body_orientation(constants, 5, 0.0, cache);
    EXPECT_EQ(planet.ratio_b, 1.0f);
    EXPECT_EQ(planet.ratio_c, 0.93513f);
    // Amalthea is satellite number 5: its ratios come from number 5, not load order.
    const BodyOrientation amalthea = body_orientation(constants, 505, 0.0, cache);
    EXPECT_EQ(amalthea.ratio_b, 0.7f);
    EXPECT_EQ(amalthea.ratio_c, 0.6f);
    // A satellite number outside the tables is a sphere.
    const BodyOrientation far = body_orientation(constants, 599, 0.0, cache);
    EXPECT_EQ(far.ratio_b, 1.0f);
    EXPECT_EQ(far.ratio_c, 1.0f);
}

TEST(BodyOrientation, UnknownBodyHasNoModelButHasRatios) {
    const BodyConstants constants = jupiter_constants();
    BodyOrientationState cache;
    const BodyOrientation comet = body_orientation(constants, 16, 0.0, cache);
    EXPECT_FALSE(comet.model_known);
    EXPECT_EQ(comet.ratio_c, 0.93513f);
    const BodyOrientation thebe = body_orientation(constants, 514, 0.0, cache);
    EXPECT_FALSE(thebe.model_known);
}

TEST(BodyOrientation, RepeatedCallReturnsThePreviousResult) {
    BodyConstants constants = jupiter_constants();
    BodyOrientationState cache;
    const BodyOrientation first = body_orientation(constants, 501, 5000.0 * kDay, cache);
    // Same identifier and time: the previous result stands as it is, even
    // though the ratios in the constants have changed since.
    constants.sat_ratio_b[1] = 0.5f;
    const BodyOrientation again = body_orientation(constants, 501, 5000.0 * kDay, cache);
    EXPECT_EQ(again.body_to_inertial, first.body_to_inertial);
    EXPECT_EQ(again.ratio_b, 0.9f);
    // A new time is evaluated afresh.
    const BodyOrientation later = body_orientation(constants, 501, 5000.5 * kDay, cache);
    EXPECT_EQ(later.ratio_b, 0.5f);
    EXPECT_NE(later.body_to_inertial, first.body_to_inertial);
    // A fresh cache starts from an impossible time, so t = 0 is evaluated.
    BodyOrientationState fresh;
    EXPECT_TRUE(body_orientation(constants, 5, 0.0, fresh).model_known);
    EXPECT_EQ(fresh.last_id, 5);
}

}  // namespace
}  // namespace skelmar
