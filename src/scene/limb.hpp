// Limb outlines: the edge of every body in view.
#pragma once

#include <cstdint>

#include "geometry/body_placement.hpp"
#include "geometry/circle_tables.hpp"
#include "scene/scene_pen.hpp"

namespace skelmar {

// One clipped polyline of the points (x, y) + f L (cos a, sin a) for
// a = -90, -90 + s, ..., 270 degrees (s the body's step, L the upper-left
// 2 x 2 block of its limb matrix, field units), pen-up colour = the body's
// slot. f = comet_size_factor for the central body (slot central_slot) of a
// comet (is_comet 1), else 1. An outline that the clipper reduced to one
// point gets one more pen-down point there, so a dot is drawn.
void draw_limb_outline(ScenePen& pen, const DrawnBody& body, const CircleTables& circles, float factor);

// Every drawn body in table order.
void draw_limb_outlines(ScenePen& pen, const DrawnBodyTable& drawn, const CircleTables& circles,
                        int32_t is_comet, int32_t central_slot, float comet_size_factor);

}  // namespace skelmar
