/*
 * Adds one stroke point to the display list through the screen transform, either through the field
 * window clipper or unclipped.
 */
#include "scene/scene_pen.hpp"

namespace skelmar {

ClippedPoints add_clipped_point(ScenePen& pen, bool& started, float x, float y, int16_t colour) {
    const ClippedPoints out = clip_to_window(pen.clipper, started, x, y);
    // Each clipped output point keeps its own pen flag. Pen-down points are stored with colour 0.
    for (int32_t i = 0; i < out.n; ++i) {
        const bool up = out.pen_up[static_cast<std::size_t>(i)];
        add_point(pen.list, pen.display.screen_transform, out.x[static_cast<std::size_t>(i)],
                  out.y[static_cast<std::size_t>(i)], up ? colour : int16_t{0}, up);
    }
    return out;
}

void add_scene_point(ScenePen& pen, float x, float y, int16_t colour, bool pen_up) {
    add_point(pen.list, pen.display.screen_transform, x, y, pen_up ? colour : int16_t{0}, pen_up);
}

}  // namespace skelmar
