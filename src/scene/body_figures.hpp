// The figures drawn on the bodies in view: equator and five meridians, the
// terminator with hatching on its night side (a comet's tail strokes in its
// place), the sub-solar triangle, landmarks with their numbers, and the
// rings of the central body. Everything goes in field units through the
// field window clipper into the display list. The outlines themselves are
// drawn with the rest of the scene.
#pragma once

#include <array>
#include <cstdint>

#include "state/program_state.hpp"
#include "geometry/body_placement.hpp"
#include "geometry/circle_tables.hpp"
#include "geometry/clipper.hpp"
#include "geometry/comet_factors.hpp"
#include "geometry/landmark_table.hpp"
#include "base/vectors.hpp"
#include "scene/display_list.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar {

// Colours of the scene palette used by the figures; a body's grid takes its
// slot number.
inline constexpr int16_t terminator_colour = 7;  // white: terminator and sub-solar triangle
inline constexpr int16_t landmark_colour = 6;    // landmarks, rings and comet tail strokes
// Bodies smaller than this apparent radius (field units) get no figures.
inline constexpr float min_figure_radius = 3.0f;

// Tables prepared on the first call that draws figures, and values kept
// from call to call.
struct BodyFiguresState {
    bool first_loop_done = false;  // the first call that reached the body loop has run
    bool prepared = false;         // circle tables, Sun-symbol directions and landmarks are ready
    CircleTables circles{};
    // (1, 0), (cos 60, sin 60), (cos 120, sin 120): strokes of the Sun symbol.
    std::array<std::array<float, 2>, 3> sun_symbol{};
    LandmarkTable landmarks{};
    int32_t ring_step = 90;  // whole degrees, from the outermost ring's apparent radius
    // Renewed for every body drawn while the central body is a comet;
    // comet_size_factor also scales the nucleus outline.
    CometFactors comet{};
};

// What the figures are drawn into.
struct FigureOutput {
    DisplayList& list;
    ClipperState& clipper;
    StrokeFont& font;  // landmark numbers
};

// One body's matrices and placement, as draw_one_body takes them.
struct OneBodyFigure {
    Mat3f figure_matrix{};      // P: body-fixed unit vector -> field units from the centre, depth in z
    Mat3f sun_figure_matrix{};  // Q sun_to_camera: sun-frame unit vector -> the same
    Mat3f sun_to_body{};        // M^T sun_to_camera: sun frame -> body-fixed frame
    float x = 0, y = 0;         // centre, field units
    int32_t step = 90;          // circle spacing, whole degrees
    int32_t slot = 0;           // body-table slot k, also the grid colour
    float inverse_ratio_b = 1, inverse_ratio_c = 1;  // a / b, a / c
};

// Empties the display list, then, while view.grid_mode is 1 or 2, draws the
// figures of every drawn body whose apparent radius is at least 3 field
// units (and of a comet's nucleus whatever its size). The very first body of
// the first call that gets this far is drawn whatever its size, because the
// one-time preparation (circle tables, landmark file) happens in its
// drawing. Reads from state: scene.subsolar_matrix (sun frame -> camera
// frame, see sun_to_camera), scene.body_sun_distance (km),
// time.current_time (ephemeris s), view.grid_mode, view.label_level,
// view.resolution_step, display (adapter and transform), mission and
// constants. The landmark file is read on the first preparation.
void draw_body_figures(const ProgramState& state, const DrawnBodyTable& drawn, BodyFiguresState& figures,
                       FigureOutput out);

// Draws one body: the comet factors when the central body is a comet, the
// ten figure rows (equator halves and meridians in the body's colour,
// sub-solar triangle and terminator halves in white, each the one unbroken
// visible run that starts at an end of the row), the hatching after each
// terminator half, the landmarks when view.grid_mode is 2, and the rings
// when the body is the central body and there are rings. Prepares the
// tables on its first call.
void draw_one_body(const ProgramState& state, const OneBodyFigure& body, BodyFiguresState& figures,
                   FigureOutput out);

// Prepares the circle tables, the Sun-symbol directions and the landmark
// table (reading mission.landmark_file) unless done already.
void prepare_body_figures(const ProgramState& state, BodyFiguresState& figures);

}  // namespace skelmar
