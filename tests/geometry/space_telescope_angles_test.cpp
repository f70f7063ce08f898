// The Space Telescope's Earth limb, Sun and Moon quantities, checked against
// geometry worked by hand.
#include "geometry/space_telescope_angles.hpp"
#include "base/angles.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;
// 32-bit arithmetic with 7-digit constants: a few thousandths of a degree.
constexpr float tol_deg = 2e-3f;

// Telescope at twice the Earth radius straight above the north pole, so the
// limb lies 60 deg below the horizontal (rho = acos(1/2) = 60 deg). The Earth
// is on the +x side of the Sun, so the Sun is seen towards -x.
struct Geometry {
    Vec3d craft{0, 0, 2 * 6378.0};
    Vec3d earth_position{1.5e8, 0, 0};
    Vec3d earth_direction{0, 0, -1};
    Vec3d moon_position{0, 0, 0};
};

SpaceTelescopeAngles angles(const Geometry& g, const Vec3d& pointing) {
    return space_telescope_angles(g.craft, pointing, g.earth_position, g.earth_direction, g.moon_position);
}

Vec3d at_nadir_angle(double z_deg) { return {std::sin(z_deg * deg), 0.0, -std::cos(z_deg * deg)}; }

// The limb angle is the boresight's angle from the nadir less 30 deg (the
// limb is 30 deg from the nadir at r = 2 Earth radii).
TEST(SpaceTelescopeAngles, LimbAngleAgainstTheLimbDepression) {
    const Geometry g;
    const struct {
        double nadir_deg, limb_deg;
    } cases[] = {{90, 60}, {30, 0}, {20, -10}, {0, -30}, {180, 150}, {45, 15}};
    for (const auto& c : cases)
        EXPECT_NEAR(angles(g, at_nadir_angle(c.nadir_deg)).earth_limb_angle, c.limb_deg, tol_deg) << c.nadir_deg;
}

// Boresight horizontal towards +x: the limb point beneath it has the
// geocentric direction (sin 60, 0, cos 60); with the Sun towards -x that
// point is dark, with the Sun towards +x it is lit.
TEST(SpaceTelescopeAngles, LimbLitWhenTheSunIsAboveTheLimbPointsHorizon) {
    Geometry g;
    EXPECT_EQ(angles(g, {1, 0, 0}).limb_lit, 0);
    EXPECT_EQ(angles(g, {-1, 0, 0}).limb_lit, 1);
    g.earth_position = {-1.5e8, 0, 0};
    EXPECT_EQ(angles(g, {1, 0, 0}).limb_lit, 1);
    // The Sun straight overhead lights every limb point.
    g.earth_position = {0, 0, -1.5e8};
    EXPECT_EQ(angles(g, {0, 1, 0}).limb_lit, 1);
    // A Sun towards (0.6, 0, -0.8), 53 deg below the telescope's horizontal,
    // is 6.9 deg above the limb point's horizon (0.866 x 0.6 - 0.5 x 0.8 =
    // 0.12 > 0); mirrored to (-0.6, 0, -0.8) it is far below it.
    g.earth_position = {-0.6 * 1.5e8, 0, 0.8 * 1.5e8};
    EXPECT_EQ(angles(g, {1, 0, 0}).limb_lit, 1);
    g.earth_position = {0.6 * 1.5e8, 0, 0.8 * 1.5e8};
    EXPECT_EQ(angles(g, {1, 0, 0}).limb_lit, 0);
}

TEST(SpaceTelescopeAngles, SunZenithAndMoonAngles) {
    Geometry g;
    // Sun-to-Earth direction (1, 0, 0) against earth_direction (-0.6, 0, -0.8).
    g.earth_direction = {-0.6, 0, -0.8};
    EXPECT_NEAR(angles(g, {1, 0, 0}).sun_zenith_angle, std::acos(-0.6) / deg, tol_deg);
    // The Moon at the origin is the Earth's centre: straight down.
    EXPECT_NEAR(angles(g, {1, 0, 0}).moon_angle, 90.0, tol_deg);
    EXPECT_NEAR(angles(g, at_nadir_angle(25)).moon_angle, 25.0, tol_deg);
    // A Moon (barycentric, hence the factor 1.0123) at the telescope's
    // height on the +y side is seen along +y.
    g.moon_position = {0, 384400.0 / 1.0123, 2 * 6378.0 / 1.0123};
    const Vec3d p{std::cos(30 * deg), std::sin(30 * deg), 0};
    EXPECT_NEAR(angles(g, p).moon_angle, 60.0, 0.01f);
}

// The quantities are 32-bit values computed with the 32-bit constants
// half_pi = 1.570796 and deg_to_rad = 0.01745329, and the status line shows
// them as such. Axis-aligned directions and lengths that are exact in 32 bits
// (2^27 km, 12756 km) make every dot product exact, so the results follow
// from the inverse cosines and the two constants alone; full-precision
// constants or 64-bit arithmetic move them by whole units in the last place.
TEST(SpaceTelescopeAngles, ThirtyTwoBitValuesWithTheThirtyTwoBitConstants) {
    Geometry g;
    g.earth_position = {134217728.0, 0, 0};  // 2^27 km: the Sun-to-Earth direction is exactly +x
    g.earth_direction = {-0.6f, 0, -0.8f};   // 32-bit values, so the dot product is exactly -0.6f
    const SpaceTelescopeAngles a = angles(g, {1, 0, 0});

    // Boresight horizontal: 90 deg from the nadir; the limb 60 deg below the horizontal.
    const float want_limb = (std::acos(0.0f) - (1.570796f - std::acos(0.5f))) / 0.01745329f;
    const float want_zenith = std::acos(-0.6f) / 0.01745329f;
    const float want_moon = std::acos(0.0f) / 0.01745329f;  // the Earth's centre straight below
    EXPECT_EQ(a.earth_limb_angle, want_limb);
    EXPECT_EQ(a.sun_zenith_angle, want_zenith);
    EXPECT_EQ(a.moon_angle, want_moon);
    EXPECT_EQ(a.limb_lit, 0);  // Sun towards -x, limb point towards +x
    EXPECT_NEAR(a.earth_limb_angle, 60.0f, tol_deg);
    EXPECT_NEAR(a.moon_angle, 90.0f, tol_deg);

    // The test would see the other constants: they give different 32-bit results.
    EXPECT_NE(want_limb, static_cast<float>((half_pi - (half_pi - std::acos(0.5))) / deg_to_rad));
    EXPECT_NE(want_moon, static_cast<float>(half_pi / deg_to_rad));
    EXPECT_NE(want_zenith, static_cast<float>(std::acos(static_cast<double>(-0.6f)) / deg_to_rad));
}

bool finite(const SpaceTelescopeAngles& a) {
    return std::isfinite(a.sun_zenith_angle) && std::isfinite(a.earth_limb_angle) && std::isfinite(a.moon_angle) &&
           (a.limb_lit == 0 || a.limb_lit == 1);
}

// Inside the Earth's radius the telescope counts as on the surface: the
// limb is the horizontal and the limb angle the boresight's elevation.
TEST(SpaceTelescopeAngles, InsideTheEarthsRadiusTheLimbIsTheHorizontal) {
    Geometry g;
    for (double r : {6378.0, 6000.0, 1.0}) {
        g.craft = {0, 0, r};
        const SpaceTelescopeAngles a = angles(g, at_nadir_angle(120));
        EXPECT_TRUE(finite(a)) << r;
        EXPECT_NEAR(a.earth_limb_angle, 30.0, tol_deg) << r;
    }
}

// Degenerate places and directions give finite values.
TEST(SpaceTelescopeAngles, DegenerateInputsGiveFiniteValues) {
    Geometry g;
    // Boresight at the zenith and at the nadir: no plane through them.
    EXPECT_TRUE(finite(angles(g, {0, 0, 1})));
    EXPECT_TRUE(finite(angles(g, {0, 0, -1})));
    EXPECT_NEAR(angles(g, {0, 0, -1}).moon_angle, 0.0, tol_deg);
    // Telescope at the Earth's centre, with the Moon there too.
    g.craft = {0, 0, 0};
    EXPECT_TRUE(finite(angles(g, {0, 0, 1})));
    EXPECT_TRUE(finite(angles(g, {0.6, 0.8, 0})));
    // A zenith along a tilted axis, boresight exactly along it.
    g.craft = {3000, 4000, 12000};
    const double r = std::sqrt(3000.0 * 3000 + 4000.0 * 4000 + 12000.0 * 12000);
    EXPECT_TRUE(finite(angles(g, {3000 / r, 4000 / r, 12000 / r})));
}

}  // namespace
}  // namespace skelmar
