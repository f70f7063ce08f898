// Unit-circle tables of the body figures.
#include "geometry/circle_tables.hpp"

#include <cmath>

#include "base/angles.hpp"

namespace skelmar {

CircleTables build_circle_tables() {
    CircleTables t;
    // West longitudes of the five meridians, degrees: 72 degrees apart.
    constexpr std::array<double, 5> meridian_deg = {0.0, 72.0, 144.0, 216.0, 288.0};
    // Sub-solar triangle: two corners 0.07 body radii off the axis, the apex
    // 0.08; z just short of 1 so the mark sits on the visible surface.
    constexpr float tri_z = 0.999999f;
    for (int j = 1; j <= circle_points; ++j) {
        const double a = static_cast<double>(j - 91) * deg_to_rad;
        const double ca = std::cos(a), sa = std::sin(a);
        const auto uj = static_cast<std::size_t>(j);
        t.rows[1][uj] = {static_cast<float>(ca), static_cast<float>(sa), 0.0f};
        t.rows[2][uj] = {static_cast<float>(-ca), static_cast<float>(-sa), 0.0f};
        for (std::size_t m = 0; m < meridian_deg.size(); ++m) {
            const double p = meridian_deg[m] * deg_to_rad;
            t.rows[3 + m][uj] = {static_cast<float>(ca * std::cos(p)), static_cast<float>(-ca * std::sin(p)),
                                 static_cast<float>(sa)};
        }
        if (j <= 45 || j >= 136) {
            t.rows[8][uj] = {0.0f, 0.08f, tri_z};
        } else if (j <= 90) {
            t.rows[8][uj] = {0.07f, -0.07f, tri_z};
        } else {
            t.rows[8][uj] = {-0.07f, -0.07f, tri_z};
        }
    }
    return t;
}

std::array<std::array<float, 2>, 3> sun_symbol_directions() {
    std::array<std::array<float, 2>, 3> d{};
    for (std::size_t b = 0; b < 3; ++b) {
        const double angle = static_cast<double>(b) * 60.0 * deg_to_rad;
        d[b] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    return d;
}

}  // namespace skelmar
