// Labels on the bodies in view: a number (or "SC" for the spacecraft),
// then "R" and the body's rank by distance from the observer.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "geometry/body_placement.hpp"
#include "scene/scene_pen.hpp"

namespace skelmar {

// For every drawn body whose centre lies inside the field window, from its
// centre rightwards one character spacing per cell:
//   the spacecraft (slot n + 2): S C;
//   a satellite (slot up to n): its identifier modulo 100 (Io, 501: 1);
//   the central body (slot n + 1): body_number, except that body 15 gets no
//   label at all; any other slot: the slot number;
// numbers by their last two digits, a zero tens digit left out; then R and
// the range rank the same way. Satellite 1 second nearest: 1 R 2.
void draw_body_labels(ScenePen& pen, const DrawnBodyTable& drawn, const BodyConstants& constants,
                      int32_t body_number);

// The last two digits of value (0 or more) at (x, y): the tens digit only
// when it is not zero, then the units digit, each followed by an advance of
// spacing. Returns X after the last cell.
float draw_two_digits(ScenePen& pen, float x, float y, int32_t value, float spacing);

}  // namespace skelmar
