#include "scene/aperture.hpp"

#include <algorithm>
#include <cmath>

#include "state/program_state.hpp"
#include "geometry/toolkit.hpp"

namespace skelmar {

namespace {

// The telescope's focal-plane layout, radians: marker distance R from the
// origin and stored angle; the position is R (cos phi, sin phi) with phi the
// stored angle plus or minus the 32-bit half pi. The aperture table of the
// telescope's focal plane, as the planning program carried it.
constexpr float half_pi_f = 1.570796f;

struct MarkerRow {
    float distance_rad;
    float phi_rad;
    float radius_rad;
};

// Entries 2..12 (markers a, b, 2..10); entry 1 is the origin.
constexpr std::array<MarkerRow, aperture_markers - 1> marker_rows{{
    {0.0001343f, half_pi_f + 1.574f, 6e-06f},      // a
    {0.0001227f, -0.7854f - half_pi_f, 6e-06f},    // b
    {0.001909f, 2.618f - half_pi_f, 0.0001823f},   // 2
    {0.001898f, 2.095f - half_pi_f, 9.1145e-05f},  // 3
    {0.001038f, -2.224f - half_pi_f, 1.454e-05f},  // 4
    {0.001038f, -2.489f - half_pi_f, 1.454e-05f},  // 5
    {0.001563f, -0.7854f - half_pi_f, 6.787e-06f}, // 6
    {0.001323f, 0.7854f - half_pi_f, 0.0001261f},  // 7
    {0.002352f, 1.248f - half_pi_f, 0.0002036f},   // 8
    {0.002352f, 0.7854f - half_pi_f, 0.0002036f},  // 9
    {0.002352f, 0.3231f - half_pi_f, 0.0002036f},  // 10
}};

// Annular sectors: outer and inner radius (rad), the start angles of the
// outer and inner arcs (rad) and the arcs' lengths (rad).
constexpr float sector_outer_rad = 0.004073f;
constexpr float sector_inner_rad = 0.002967f;
constexpr float outer_arc_rad = 1.483f;
constexpr float inner_arc_rad = 1.454f;
constexpr std::array<std::array<float, 2>, 3> sector_starts{{{-2.312f, -2.298f}, {-0.7416f, -0.727f}, {0.8289f, 0.8439f}}};

constexpr float field_centre_x = 512.0f;
constexpr float field_centre_y = 384.0f;
constexpr float outside_margin = 350.1f;  // half the window plus a tenth of a unit

}  // namespace

void prepare_apertures(ApertureState& ap) {
    if (ap.prepared) return;
    ap.marker_x[1] = ap.marker_y[1] = ap.marker_radius[1] = 0.0f;
    for (std::size_t e = 2; e <= aperture_markers; ++e) {
        const MarkerRow& row = marker_rows[e - 2];
        ap.marker_x[e] = row.distance_rad * std::cos(row.phi_rad);
        ap.marker_y[e] = row.distance_rad * std::sin(row.phi_rad);
        ap.marker_radius[e] = row.radius_rad;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const float ao = sector_starts[k][0];
        const float ai = sector_starts[k][1];
        // Outer arc forwards (points 1..21), inner arc backwards (22..42),
        // then back to point 1; (x, y) = (-r sin a, -r cos a).
        for (int j = 1; j <= 21; ++j) {
            const float a = ao + static_cast<float>(j - 1) * outer_arc_rad / 20.0f;
            ap.sector_x[k][static_cast<std::size_t>(j - 1)] = -sector_outer_rad * std::sin(a);
            ap.sector_y[k][static_cast<std::size_t>(j - 1)] = -sector_outer_rad * std::cos(a);
        }
        for (int j = 22; j <= 42; ++j) {
            const float a = ai + inner_arc_rad - static_cast<float>(j - 22) * inner_arc_rad / 20.0f;
            ap.sector_x[k][static_cast<std::size_t>(j - 1)] = -sector_inner_rad * std::sin(a);
            ap.sector_y[k][static_cast<std::size_t>(j - 1)] = -sector_inner_rad * std::cos(a);
        }
        ap.sector_x[k][42] = ap.sector_x[k][0];
        ap.sector_y[k][42] = ap.sector_y[k][0];
    }
    ap.circles = build_circle_tables();
    ap.prepared = true;
}

void draw_circle(ScenePen& pen, const CircleTables& circles, float x, float y, float r, int16_t colour,
                 float resolution_step) {
    if (std::fabs(x - field_centre_x) - r > outside_margin || std::fabs(y - field_centre_y) - r > outside_margin) {
        return;
    }
    const int32_t step = circle_step(resolution_step, r);
    bool started = false;
    for (int32_t j = 0; j <= 360 / step; ++j) {
        const Vec3f& c = circles.full_circle(1 + j * step);  // (cos a, sin a), a = -90 + j step degrees
        add_clipped_point(pen, started, x + r * c[0], y + r * c[1], colour);
    }
}

void draw_rotated_box(ScenePen& pen, float x, float y, float a, float b, float rotation_deg, int16_t colour) {
    const float e = 0.71f * std::max(a, b);
    if (std::fabs(x - field_centre_x) - e > outside_margin || std::fabs(y - field_centre_y) - e > outside_margin) {
        return;
    }
    const float theta = static_cast<float>(static_cast<double>(rotation_deg) * deg_to_rad);
    const float r11 = std::cos(theta), r12 = std::sin(theta);
    const float r21 = -r12, r22 = r11;
    const std::array<std::array<float, 2>, 5> corners{
        {{-a / 2, -b / 2}, {a / 2, -b / 2}, {a / 2, b / 2}, {-a / 2, b / 2}, {-a / 2, -b / 2}}};
    bool started = false;
    for (const auto& c : corners) {
        add_clipped_point(pen, started, x + r11 * c[0] + r12 * c[1], y + r21 * c[0] + r22 * c[1], colour);
    }
}

void draw_st_apertures(ApertureState& ap, ScenePen& pen, int32_t selector, float units_per_radian,
                       float resolution_step) {
    prepare_apertures(ap);
    const float u = units_per_radian;
    const std::size_t origin = static_cast<std::size_t>(std::clamp(selector, 1, aperture_markers));
    const float x1 = ap.marker_x[origin], y1 = ap.marker_y[origin];
    auto field_x = [&](float x) { return field_centre_x + (x - x1) * u; };
    auto field_y = [&](float y) { return field_centre_y + (y - y1) * u; };
    auto marker = [&](std::size_t e) {
        draw_circle(pen, ap.circles, field_x(ap.marker_x[e]), field_y(ap.marker_y[e]), ap.marker_radius[e] * u,
                    aperture_marker_colour, resolution_step);
    };

    const float ox = field_x(0.0f), oy = field_y(0.0f);
    draw_rotated_box(pen, ox, oy, aperture_outer_square_rad * u, aperture_outer_square_rad * u, 45.0f,
                     aperture_outline_colour);
    marker(2);  // a
    draw_rotated_box(pen, ox, oy, aperture_inner_square_rad * u, aperture_inner_square_rad * u, 0.0f,
                     aperture_outline_colour);
    marker(3);  // b
    for (std::size_t k = 0; k < 3; ++k) {
        bool started = false;
        for (std::size_t j = 0; j < aperture_sector_points; ++j) {
            add_clipped_point(pen, started, field_x(ap.sector_x[k][j]), field_y(ap.sector_y[k][j]),
                              aperture_outline_colour);
        }
    }
    for (std::size_t e = 4; e <= aperture_markers; ++e) marker(e);  // markers 2..10
}

}  // namespace skelmar
