// The cross that marks the picture centre.
#pragma once

#include "state/program_state.hpp"
#include "scene/display_list.hpp"

namespace skelmar {

// Two strokes in colour 2 at fixed field positions (not enlarged on CGA):
// (507, 384)-(517, 384) and (512, 379)-(512, 389).
void draw_centre_cross(DisplayList& list, const ScreenTransform& transform);

}  // namespace skelmar
