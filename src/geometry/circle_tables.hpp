// Unit-circle tables of the body figures, built once per run.
//
// Eight rows of 181 points, point j = 1..181 at the angle a = j - 91 degrees
// (-90 to +90 in 1-degree steps), each point a 32-bit unit vector:
//   row 1      (cos a, sin a, 0)          first half of a circle, equator and
//                                         terminator halves
//   row 2      (-cos a, -sin a, 0)        second half of the circle
//   rows 3..7  (cos a cos p, -cos a sin p, sin a), p = 0, 72, 144, 216, 288 deg:
//              meridians from the south pole to the north pole at west longitude p
//   row 8      the sub-solar triangle, 0.07 to 0.08 body radii across, just
//              below the tip of the unit z axis (z = 0.999999)
// Rows 1 and 2 read one after the other form a full circle (full_circle).
#pragma once

#include <array>

#include "base/vectors.hpp"

namespace skelmar {

inline constexpr int circle_rows = 8;
inline constexpr int circle_points = 181;  // per row; 1-degree steps over a half circle

struct CircleTables {
    // rows[r][j], r = 1..8, j = 1..181; index 0 of both is unused.
    std::array<std::array<Vec3f, circle_points + 1>, circle_rows + 1> rows{};

    const Vec3f& point(int row, int j) const {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)];
    }

    // Full-circle index i = 1..361 at the angle i - 91 degrees (-90 to 270):
    // row 1 point i for i <= 181, row 2 point i - 180 beyond.
    const Vec3f& full_circle(int i) const { return i <= circle_points ? point(1, i) : point(2, i - 180); }
};

// Builds the eight rows. Sines and cosines are taken in 64-bit and rounded
// once to 32-bit.
CircleTables build_circle_tables();

// The three stroke directions of the Sun symbol, (cos b, sin b) for
// b = 0, 60 and 120 degrees, 32-bit.
std::array<std::array<float, 2>, 3> sun_symbol_directions();

}  // namespace skelmar
