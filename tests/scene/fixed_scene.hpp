// A ringed planet with satellites seen from a spacecraft at fixed
// positions, assembled without ephemerides or the main cycle: the records a
// pass would have filled are set here, then the bodies are placed, their
// figures built, and the limbs, centre cross, a camera frame and the body
// labels added as the scene drawing stage adds them. Used by the picture
// test and the scene benchmark.
//
// The planet has Saturn's size, flattening and pole (radius 60268 km,
// polar ratio 0.902, pole at RA 38.5, Dec 83.31 degrees in B1950) and three
// rings at 1.24, 1.53 and 2.27 planet radii. The observer is 2.0e6 km out,
// 20 degrees above the ring plane; the field is 10 degrees wide, north up.
#pragma once

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "state/program_state.hpp"
#include "scene/body_figures.hpp"
#include "geometry/body_placement.hpp"
#include "geometry/clipper.hpp"
#include "geometry/sun_frame.hpp"
#include "geometry/toolkit.hpp"
#include "scene/centre_cross.hpp"
#include "scene/display_list.hpp"
#include "scene/number_label.hpp"
#include "scene/screen_transform.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar::test {

// A satellite placed by where it should appear: angles from the boresight
// (degrees, x right, y down) and its range from the observer (km).
struct FixedSatellite {
    int32_t id;           // 100 x 6 + k
    float radius_km;
    double right_deg, down_deg;
    double range_km;
};

struct FixedSceneOptions {
    int32_t display_adapter = 2;
    float resolution_step = 1.2f;  // field units (1.2 medium, 0.2 very high)
    int32_t grid_mode = 2;
    int32_t label_level = 2;
    std::vector<FixedSatellite> satellites;
    std::string landmark_file;     // written by the caller; must exist
};

inline constexpr double fixed_planet_radius_km = 60268.0;
inline constexpr double fixed_observer_distance_km = 2.0e6;
inline constexpr double fixed_field_deg = 10.0;

// The two satellites of the picture test: a large one up and left of the
// planet on the near side, a small one right of the rings, behind the planet.
inline std::vector<FixedSatellite> two_satellites() {
    return {{606, 2575.0f, -3.9, -2.6, 0.6e6}, {605, 764.0f, 4.3, 1.6, 2.4e6}};
}

// Eight satellites for the full scene of the benchmark.
inline std::vector<FixedSatellite> eight_satellites() {
    return {{601, 198.0f, 2.0, 0.3, 2.05e6},  {602, 252.0f, -2.6, -0.4, 1.95e6}, {603, 531.0f, 3.4, 0.6, 1.8e6},
            {604, 561.0f, -4.0, -0.7, 2.2e6}, {605, 764.0f, 4.3, 1.6, 2.4e6},   {606, 2575.0f, -3.9, -2.6, 0.6e6},
            {607, 135.0f, 1.5, 3.0, 1.0e6},   {608, 735.0f, -1.0, -4.0, 0.9e6}};
}

// The records of the scene and everything the stages keep.
struct FixedScene {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    std::unique_ptr<BodyPlacementState> placement = std::make_unique<BodyPlacementState>();
    std::unique_ptr<BodyFiguresState> figures = std::make_unique<BodyFiguresState>();
    std::unique_ptr<DisplayList> list = std::make_unique<DisplayList>();
    ClipperState clipper;
    StrokeFont font;
    // Where each satellite should appear (field units), by slot.
    std::vector<std::array<float, 2>> expected_centre;
};

inline Vec3d scaled(const Vec3d& v, double s) { return {v[0] * s, v[1] * s, v[2] * s}; }
inline Vec3d plus(const Vec3d& a, const Vec3d& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3d unit(const Vec3d& v) { return scaled(v, 1.0 / std::sqrt(dot(v, v))); }
inline Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Fills the records of one pass for the fixed geometry.
inline void set_up_fixed_scene(FixedScene& fs, const FixedSceneOptions& opt) {
    ProgramState& s = *fs.state;
    const auto n = static_cast<int32_t>(opt.satellites.size());
    s.display.display_adapter = opt.display_adapter;
    set_default_screen_transform(s.display);

    s.mission.mission_code = FixedText<4>("vgr1");
    s.mission.body_number = 6;
    s.mission.landmark_file = FixedText<80>(opt.landmark_file);

    BodyConstants& c = s.constants;
    c.pole_ra = static_cast<float>(38.5 * deg_to_rad);
    c.pole_dec = static_cast<float>(83.31 * deg_to_rad);
    c.radius_a = static_cast<float>(fixed_planet_radius_km);
    c.axis_ratio_b = 1.0f;
    c.axis_ratio_c = 0.902f;
    c.rotation_period = 38362.0f;  // s
    c.ring_count = 3;
    c.ring_radius[1] = 1.24f;
    c.ring_radius[2] = 1.53f;
    c.ring_radius[3] = 2.27f;
    c.satellite_count = n;
    for (int32_t i = 1; i <= n; ++i) {
        const FixedSatellite& sat = opt.satellites[static_cast<std::size_t>(i - 1)];
        const auto k = static_cast<std::size_t>(sat.id % 100);
        c.sat_radius_a[static_cast<std::size_t>(i)] = sat.radius_km;
        c.sat_ratio_b[k] = 1.0f;
        c.sat_ratio_c[k] = 1.0f;
        c.sat_period[static_cast<std::size_t>(i)] = 86400.0f;
        c.sat_id[static_cast<std::size_t>(i)] = sat.id;
        c.sat_file_id[static_cast<std::size_t>(i)] = sat.id;
    }

    s.view.field_of_view = static_cast<float>(fixed_field_deg * deg_to_rad);
    s.view.target_slot = n + 1;
    s.view.grid_mode = opt.grid_mode;
    s.view.label_level = opt.label_level;
    s.view.resolution_step = opt.resolution_step;
    s.time.current_time = 9.0e8;  // 1978 July, ephemeris s from 1950

    // Inertial to the planet's equator frame, R2(90 deg - dec) R3(ra).
    s.scene.pole_matrix = mat_mul(frame_rotation(static_cast<float>(half_pi) - c.pole_dec, 2),
                                  frame_rotation(c.pole_ra, 3));
    const Mat3f& pm = s.scene.pole_matrix;
    const Vec3d pole{pm(3, 1), pm(3, 2), pm(3, 3)};       // equator frame z, inertial
    const Vec3d equator_x{pm(1, 1), pm(1, 2), pm(1, 3)};  // equator frame x, inertial

    // Observer 20 degrees above the ring plane; the boresight on the planet;
    // the planet's north up the picture.
    const double lat = 20.0 * deg_to_rad;
    const Vec3d observer =
        scaled(plus(scaled(equator_x, std::cos(lat)), scaled(pole, std::sin(lat))), fixed_observer_distance_km);
    const Vec3d z = unit(scaled(observer, -1.0));
    const Vec3d y = unit(scaled(plus(pole, scaled(z, -dot(pole, z))), -1.0));
    const Vec3d x = cross(y, z);
    Mat3d cam;
    for (int j = 1; j <= 3; ++j) {
        const auto u = static_cast<std::size_t>(j - 1);
        cam(1, j) = x[u];
        cam(2, j) = y[u];
        cam(3, j) = z[u];
    }
    s.scene.camera_matrix = cam;
    s.scene.half_fov_tan = static_cast<float>(std::tan(s.view.field_of_view / 2.0));

    // Slots: satellites 1..n, the planet n + 1 (origin), the spacecraft n + 2.
    fs.expected_centre.assign(static_cast<std::size_t>(n + 3), {0.0f, 0.0f});
    for (int32_t i = 1; i <= n; ++i) {
        const FixedSatellite& sat = opt.satellites[static_cast<std::size_t>(i - 1)];
        const double tx = std::tan(sat.right_deg * deg_to_rad), ty = std::tan(sat.down_deg * deg_to_rad);
        const Vec3d dir = unit(plus(plus(z, scaled(x, tx)), scaled(y, ty)));
        const Vec3d pos = plus(observer, scaled(dir, sat.range_km));
        s.scene.body_slot(i) = pos;
        // Centres are placed by direction cosines: 350 units per tan(half field) of x / range.
        const double units = 350.0 / std::tan(fixed_field_deg / 2.0 * deg_to_rad) / std::sqrt(1.0 + tx * tx + ty * ty);
        fs.expected_centre[static_cast<std::size_t>(i)] = {static_cast<float>(512.0 + units * tx),
                                                           static_cast<float>(384.0 + units * ty)};
    }
    fs.expected_centre[static_cast<std::size_t>(n + 1)] = {512.0f, 384.0f};
    s.scene.body_slot(n + 2) = observer;
    s.scene.observer_position = observer;
    s.scene.ranged_count = n + 1;
    for (int32_t k = 1; k <= n + 1; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        const Vec3d& p = s.scene.body_slot(k);
        const Vec3d off = plus(p, scaled(observer, -1.0));
        s.scene.body_offset[uk] = off;
        s.scene.body_range[uk] = std::sqrt(dot(off, off));
        s.scene.body_camera[uk] = mat_vec(cam, off);
    }

    // The Sun 50 degrees round from the observer in longitude, 10 degrees
    // above the ring plane: a terminator on the right of the planet.
    const Vec3d equator_y = cross(pole, equator_x);
    const double sun_lon = -50.0 * deg_to_rad, sun_lat = 10.0 * deg_to_rad;
    s.scene.sun_direction = unit(plus(plus(scaled(equator_x, std::cos(sun_lat) * std::cos(sun_lon)),
                                           scaled(equator_y, std::cos(sun_lat) * std::sin(sun_lon))),
                                      scaled(pole, std::sin(sun_lat))));
    s.scene.body_sun_distance = 1.43e9;
    s.scene.subsolar_matrix = sun_to_camera(cam, s.scene.sun_direction);
}

// A clipped polyline into the list, as the scene drawing stage draws it.
inline void clipped_polyline(FixedScene& fs, const std::vector<std::array<float, 2>>& pts, int16_t colour) {
    bool started = false;
    for (const auto& p : pts) {
        const ClippedPoints c = clip_to_window(fs.clipper, started, p[0], p[1]);
        for (int32_t i = 0; i < c.n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            add_point(*fs.list, fs.state->display.screen_transform, c.x[u], c.y[u], c.pen_up[u] ? colour : int16_t{0},
                      c.pen_up[u]);
        }
    }
}

// One pass of the scene stages: placement, figures, then the limbs, the
// centre cross, the reference camera frame and the body labels.
inline void build_fixed_scene(FixedScene& fs) {
    ProgramState& s = *fs.state;
    place_bodies(BodyPlacementInputs{s.constants, s.mission.body_number, s.time.current_time, s.scene.camera_matrix,
                                     s.scene.pole_matrix, s.scene.ranged_count, s.scene.body_camera,
                                     s.scene.body_range, s.scene.half_fov_tan, s.view.target_slot,
                                     s.view.resolution_step},
                 *fs.placement);
    const DrawnBodyTable& drawn = fs.placement->drawn_body_table;
    draw_body_figures(s, drawn, *fs.figures, FigureOutput{*fs.list, fs.clipper, fs.font});

    for (int32_t nb = 1; nb <= drawn.count; ++nb) {
        const DrawnBody& b = drawn.body[static_cast<std::size_t>(nb)];
        const Mat3f& L = b.limb_matrix;
        std::vector<std::array<float, 2>> pts;
        for (int32_t a = -90; a <= 270; a += b.step) {
            const float ca = static_cast<float>(std::cos(a * deg_to_rad));
            const float sa = static_cast<float>(std::sin(a * deg_to_rad));
            pts.push_back({b.x + (L(1, 1) * ca + L(1, 2) * sa), b.y + (L(2, 1) * ca + L(2, 2) * sa)});
        }
        clipped_polyline(fs, pts, b.slot);
    }
    draw_centre_cross(*fs.list, s.display.screen_transform);

    // The reference frame, a square 100 units on a side about the centre.
    const ScreenTransform& t = s.display.screen_transform;
    const float f[5][2] = {{462, 334}, {562, 334}, {562, 434}, {462, 434}, {462, 334}};
    for (int i = 0; i < 5; ++i) add_point(*fs.list, t, f[i][0], f[i][1], i == 0 ? label_colour : int16_t{0}, i == 0);

    if (s.view.label_level == 2) {
        const float spacing = character_spacing(s.display.display_adapter);
        for (int32_t nb = 1; nb <= drawn.count; ++nb) {
            const DrawnBody& b = drawn.body[static_cast<std::size_t>(nb)];
            if (window_region(b.x, b.y) != region_inside) continue;
            const int32_t n = s.constants.satellite_count;
            const int32_t v = b.slot <= n ? s.constants.sat_id[static_cast<std::size_t>(b.slot)] % 100 : s.mission.body_number;
            float xl = draw_number_label(fs.font, *fs.list, s.display, b.x, b.y, v, 2, 1);
            draw_text(fs.font, *fs.list, s.display, xl, b.y, "R", 1);
            xl += spacing;
            draw_number_label(fs.font, *fs.list, s.display, xl, b.y, b.range_rank, 2, 1);
        }
    }
}

// A landmark file with one landmark on the large satellite and the record
// that ends the file.
inline void write_fixed_landmarks(const std::string& path) {
    std::ofstream out(path);
    out << "606 1205 20.0 W 60.0 500.0\n0 0 0 E 0 0\n";
}

}  // namespace skelmar::test
