// The Space Telescope's focal-plane apertures drawn over the picture in
// place of the camera frames: two nested squares at the centre, three
// annular sectors around them and eleven small circular markers, with the
// focal-plane origin on the picture centre (512, 384) and scaled with the
// field of view. The overlay is not turned with the field rotation.
//
// Focal-plane coordinates are angles in radians; a point (x, y) lands on the
// field at X = 512 + x u, Y = 384 + y u, u = units_per_radian of the star
// field's sky projection (700 / field_of_view).
#pragma once

#include <array>
#include <cstdint>

#include "geometry/circle_tables.hpp"
#include "scene/scene_pen.hpp"

namespace skelmar {

inline constexpr int aperture_markers = 12;        // entry 1 the origin, then a, b, 2..10
inline constexpr int aperture_sector_points = 43;  // 21 outer, 21 inner, closing point
inline constexpr int16_t aperture_outline_colour = 2;  // squares and sectors, light green
// The markers' colour index lies outside the 16 EGA colours: the EGA screen
// does not show them, the two-colour screens draw them.
inline constexpr int16_t aperture_marker_colour = 21;
inline constexpr float aperture_outer_square_rad = 0.0007766f;  // side, turned 45 degrees
inline constexpr float aperture_inner_square_rad = 0.0003338f;  // side, not turned

// The outlines in focal-plane radians, computed at the first use and kept.
struct ApertureState {
    bool prepared = false;
    // Markers by table entry 1..12 (1 the origin, 2 marker a, 3 marker b,
    // 4..12 markers 2..10); element 0 unused.
    std::array<float, aperture_markers + 1> marker_x{}, marker_y{};       // rad
    std::array<float, aperture_markers + 1> marker_radius{};             // rad
    // Sectors k = 0..2, points 0..42 (point 42 repeats point 0).
    std::array<std::array<float, aperture_sector_points>, 3> sector_x{}, sector_y{};  // rad
    CircleTables circles{};  // (cos a, sin a) at 1-degree steps for the circles
};

// Computes the marker positions, the sector outlines and the circle table
// unless done already.
void prepare_apertures(ApertureState& apertures);

// Adds the overlay to the display list (squares and sectors colour 2,
// markers colour 21), everything clipped at the field window. selector is
// the table entry put on the picture centre; the program always passes 1,
// the focal-plane origin. units_per_radian: field units per radian;
// resolution_step: the scene resolution tolerance in field units, which
// sets the circles' angular step.
void draw_st_apertures(ApertureState& apertures, ScenePen& pen, int32_t selector, float units_per_radian,
                       float resolution_step);

// A clipped circle of centre (x, y) and radius r (field units): nothing when
// it lies wholly outside the field window (|x - 512| - r > 350.1 or
// |y - 384| - r > 350.1); otherwise one polyline from the top (angle -90
// degrees) round through 270 degrees in steps of circle_step(resolution_step, r),
// closed. `circles` supplies the cosines and sines.
void draw_circle(ScenePen& pen, const CircleTables& circles, float x, float y, float r, int16_t colour,
                 float resolution_step);

// A clipped rectangle of width a and height b (field units) centred on
// (x, y) and turned by rotation_deg (a frame rotation about the viewing
// axis: corner (p, q) goes to (x + cos t p + sin t q, y - sin t p + cos t q)):
// nothing when a circle of 0.71 max(a, b) about the centre lies wholly
// outside the field window; otherwise the closed outline from the corner
// (-a/2, -b/2).
void draw_rotated_box(ScenePen& pen, float x, float y, float a, float b, float rotation_deg, int16_t colour);

}  // namespace skelmar
