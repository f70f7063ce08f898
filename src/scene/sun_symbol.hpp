// The Sun in the picture: a six-pointed star of three strokes.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "state/program_state.hpp"
#include "scene/scene_pen.hpp"

namespace skelmar {

inline constexpr int16_t sun_colour = 6;  // yellow

// Three clipped strokes through the disc centre, each from
// (x, y) + radius d to (x, y) - radius d for the directions d (unit,
// field units; (1, 0), (cos 60, sin 60), (cos 120, sin 120)), colour 6.
// Returns the first point the clipper handed on for the far end of a
// stroke, over all three strokes (where "SUN" goes), if any.
std::optional<std::pair<float, float>> draw_sun_symbol(ScenePen& pen, const SunDisc& disc,
                                                       const std::array<std::array<float, 2>, 3>& directions);

}  // namespace skelmar
