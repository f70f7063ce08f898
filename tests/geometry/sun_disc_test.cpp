// The Sun disc: place, size and the tests that leave it out.
#include "geometry/sun_disc.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

// half_fov_tan 2^-7 and a Sun 1.5e9 km away: s = 350 / 11718750 field units
// per km, radius 696000 s = 20.787 units.
constexpr float half_fov_tan = 0.0078125f;
constexpr double distance_km = 1.5e9;
constexpr double s = 350.0 / (0.0078125 * 1.5e9);

TEST(SunDisc, PlaceAndRadiusInFieldUnits) {
    const SunDisc d = place_sun_disc({3.0e6, -1.0e6, distance_km}, distance_km, half_fov_tan);
    EXPECT_EQ(d.drawn, 1);
    EXPECT_NEAR(d.x, 512.0 + 3.0e6 * s, 1e-3);
    EXPECT_NEAR(d.y, 384.0 - 1.0e6 * s, 1e-3);
    EXPECT_NEAR(d.radius, 20.787, 1e-3);
}

// Wholly outside by more than its radius, or behind the observer (camera z
// below -1 km), the Sun is not drawn; a disc that still reaches into the
// window is.
TEST(SunDisc, OutsideTheWindowOrBehindTheObserverIsNotDrawn) {
    const double r_km = 696000.0;
    const double edge_km = 350.0 / s;  // field half-width in km at the Sun's distance
    const struct {
        Vec3d camera;
        int drawn;
    } cases[] = {
        {{edge_km + 0.9 * r_km, 0, distance_km}, 1},   // overlaps the right edge
        {{edge_km + 1.1 * r_km, 0, distance_km}, 0},   // clear of it
        {{0, -(edge_km + 0.9 * r_km), distance_km}, 1},
        {{0, -(edge_km + 1.1 * r_km), distance_km}, 0},
        {{0, 0, -2.0}, 0},                              // straight behind
        {{0, 0, -1.0}, 1},                              // not below -1 km
        {{0, 0, -0.5}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(place_sun_disc(c.camera, distance_km, half_fov_tan).drawn, c.drawn)
            << c.camera[0] << " " << c.camera[1] << " " << c.camera[2];
}

// Seen from far off with a wide field the Sun is smaller than one field
// unit; it is drawn with radius 1.
TEST(SunDisc, ATinySunGetsRadiusOne) {
    const double far_km = 1.0e12;
    const SunDisc d = place_sun_disc({0, 0, far_km}, far_km, 0.5f);
    EXPECT_LT(350.0 / (0.5 * far_km) * 696000.0, 1.0);
    EXPECT_EQ(d.radius, 1.0f);
    EXPECT_EQ(d.drawn, 1);
    EXPECT_EQ(d.x, 512.0f);
    EXPECT_EQ(d.y, 384.0f);
    // 350 x 696000 / (0.25 x 1.218e9 km) = 0.8 units: also raised to 1.
    EXPECT_EQ(place_sun_disc({0, 0, 1.218e9}, 1.218e9, 0.25f).radius, 1.0f);
    // 350 x 696000 / (0.25 x 0.812e9 km) = 1.2 units stays.
    EXPECT_NEAR(place_sun_disc({0, 0, 0.812e9}, 0.812e9, 0.25f).radius, 1.2f, 1e-6f);
}

}  // namespace
}  // namespace skelmar
