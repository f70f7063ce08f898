// Drawing the landmarks of one body.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "scene/body_figures.hpp"

namespace skelmar {

// Draws every landmark of body.slot in colour 6: each circle is walked over
// its 19 points; a point is visible when its depth (third component of
// P (u1, u2 a/b, u3 a/c)) is negative; hidden points break the circle into
// strokes, and a stroke of one point is drawn as a dot. While
// view.label_level is 2, the last three digits of the landmark number
// (leading zeros left out) are written at the last point added. point_scale
// multiplies the points before placement (the size factor of a comet's
// nucleus, else 1).
void draw_landmarks(const ProgramState& state, const OneBodyFigure& body, const LandmarkTable& landmarks,
                    float point_scale, FigureOutput out);

}  // namespace skelmar
