// Circle tables of the body figures, checked against hand values of the
// angles they stand for.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/circle_tables.hpp"

namespace skelmar {
namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;

struct TablePoint {
    int row;
    int j;
    double x, y, z;
};

TEST(CircleTables, PointsSitAtTheirAngles) {
    const CircleTables t = build_circle_tables();
    const double c72 = std::cos(72 * deg), s72 = std::sin(72 * deg);
    const TablePoint cases[] = {
        {1, 91, 1, 0, 0},                                      // angle 0
        {1, 1, 0, -1, 0},                                      // -90
        {1, 181, 0, 1, 0},                                     // +90
        {1, 121, std::cos(30 * deg), 0.5, 0},                  // +30
        {2, 91, -1, 0, 0},                                     // second half starts opposite
        {3, 1, 0, 0, -1},                                      // meridians start at the south pole
        {3, 181, 0, 0, 1},                                     // and end at the north pole
        {3, 91, 1, 0, 0},                                      // meridian 0 crosses the equator at x
        {4, 91, c72, -s72, 0},                                 // west longitude 72
        {7, 121, std::cos(30 * deg) * std::cos(288 * deg), -std::cos(30 * deg) * std::sin(288 * deg), 0.5},
        {8, 1, 0, 0.08, 0.999999},                             // triangle apex
        {8, 45, 0, 0.08, 0.999999},
        {8, 46, 0.07, -0.07, 0.999999},
        {8, 90, 0.07, -0.07, 0.999999},
        {8, 91, -0.07, -0.07, 0.999999},
        {8, 135, -0.07, -0.07, 0.999999},
        {8, 136, 0, 0.08, 0.999999},
        {8, 181, 0, 0.08, 0.999999},
    };
    for (const TablePoint& c : cases) {
        const Vec3f& p = t.point(c.row, c.j);
        EXPECT_NEAR(p[0], c.x, 1e-6) << "row " << c.row << " point " << c.j;
        EXPECT_NEAR(p[1], c.y, 1e-6) << "row " << c.row << " point " << c.j;
        EXPECT_NEAR(p[2], c.z, 1e-6) << "row " << c.row << " point " << c.j;
    }
}

TEST(CircleTables, FullCircleRunsFromMinus90To270AndCloses) {
    const CircleTables t = build_circle_tables();
    for (int i = 1; i <= 361; i += 7) {
        const double a = (i - 91) * deg;
        EXPECT_NEAR(t.full_circle(i)[0], std::cos(a), 1e-6) << i;
        EXPECT_NEAR(t.full_circle(i)[1], std::sin(a), 1e-6) << i;
    }
    // Index 361 (270 degrees) closes on index 1 (-90 degrees).
    EXPECT_NEAR(t.full_circle(361)[0], t.full_circle(1)[0], 1e-7);
    EXPECT_NEAR(t.full_circle(361)[1], t.full_circle(1)[1], 1e-7);
    // The seam: index 181 is the last of row 1, 182 the second of row 2.
    EXPECT_EQ(&t.full_circle(181), &t.point(1, 181));
    EXPECT_EQ(&t.full_circle(182), &t.point(2, 2));
}

TEST(CircleTables, SunSymbolDirectionsAre60DegreesApart) {
    const auto d = sun_symbol_directions();
    EXPECT_FLOAT_EQ(d[0][0], 1.0f);
    EXPECT_FLOAT_EQ(d[0][1], 0.0f);
    EXPECT_FLOAT_EQ(d[1][0], 0.5f);
    EXPECT_NEAR(d[1][1], std::sqrt(3.0) / 2, 1e-7);
    EXPECT_NEAR(d[2][0], -0.5, 1e-7);
    EXPECT_NEAR(d[2][1], std::sqrt(3.0) / 2, 1e-7);
}

}  // namespace
}  // namespace skelmar
