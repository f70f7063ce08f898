// Drawing the rings of the central body.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "scene/body_figures.hpp"

namespace skelmar {

// Draws rings 1..constants.ring_count of the central body as closed curves
// in colour 6: ring j is the equatorial circle of radius ring_radius[j]
// body radii, placed with P diag(rho, rho, 0) so that it carries the body's
// b/a like the figure, sampled every ring_step degrees of the full circle
// (360 / ring_step + 1 points, the last closing on the first). Rings have
// no hidden parts.
void draw_rings(const ProgramState& state, const OneBodyFigure& body, const CircleTables& circles,
                int32_t ring_step, FigureOutput out);

}  // namespace skelmar
