// Where the scene drawing stage puts its strokes: the display list (through
// the screen transform), the field window clipper and the stroke font.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "geometry/clipper.hpp"
#include "scene/display_list.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar {

struct ScenePen {
    DisplayList& list;
    ClipperState& clipper;
    StrokeFont& font;
    const DisplayState& display;  // adapter (character spacing) and screen transform
};

// Passes the next point (x, y) of a polyline (field units) through the
// field window clipper and adds what comes out to the display list: a
// pen-up point in `colour`, a pen-down point in colour 0. `started` is the
// caller's flag for this polyline (false before its first point). Returns
// the clipper's answer (0, 1 or 2 points) so callers can count or remember
// them.
// Inline, as are the clipper's common case and add_point: figures pass
// thousands of points a picture.
inline ClippedPoints add_clipped_point(ScenePen& pen, bool& started, float x, float y, int16_t colour) {
    const ClippedPoints out = clip_to_window(pen.clipper, started, x, y);
    for (int32_t i = 0; i < out.n; ++i) {
        const bool up = out.pen_up[static_cast<std::size_t>(i)];
        add_point(pen.list, pen.display.screen_transform, out.x[static_cast<std::size_t>(i)],
                  out.y[static_cast<std::size_t>(i)], up ? colour : int16_t{0}, up);
    }
    return out;
}

// Adds (x, y) unclipped: pen-up in `colour`, or pen-down (colour 0).
inline void add_scene_point(ScenePen& pen, float x, float y, int16_t colour, bool pen_up) {
    add_point(pen.list, pen.display.screen_transform, x, y, pen_up ? colour : int16_t{0}, pen_up);
}

}  // namespace skelmar
