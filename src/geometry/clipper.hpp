// Field window clipper: cuts polylines in field units at the edges of the
// field window (x 162 to 862, y 34 to 734) before they enter the display list.
//
// A producer sets its own `started` flag to false before the first point of
// each polyline and passes every point through clip_to_window; each point
// that comes out goes to add_point with its pen_up flag. The clipper keeps
// the previous point between calls, so polylines are clipped strictly one
// after another.
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

// Field window edges, field units. Inside means left <= x < right and
// top <= y < bottom: the right and bottom edges themselves are outside.
inline constexpr float window_left = 162.0f;
inline constexpr float window_right = 862.0f;
inline constexpr float window_top = 34.0f;
inline constexpr float window_bottom = 734.0f;

// Region codes, numbered around the window.
inline constexpr int32_t region_inside = 9;

// The previous point of the polyline being clipped (shared by all producers).
struct ClipperState {
    float x0 = 0, y0 = 0;        // field units
    int32_t c0 = region_inside;  // its region code
};

// Up to two points handed on, each with its pen flag (true: a new stroke
// starts here).
struct ClippedPoints {
    int32_t n = 0;
    std::array<float, 2> x{}, y{};
    std::array<bool, 2> pen_up{};
};

// Region code of a point: 9 inside, 1 above, 2 right, 3 below, 4 left,
// 5 above-right, 6 below-right, 7 below-left, 8 above-left.
inline int32_t window_region(float x, float y) {
    const bool above = y < window_top;
    const bool below = y >= window_bottom;
    const bool left = x < window_left;
    const bool right = x >= window_right;
    if (above) return right ? 5 : (left ? 8 : 1);
    if (below) return right ? 6 : (left ? 7 : 3);
    if (right) return 2;
    if (left) return 4;
    return region_inside;
}

// Pairs of outside regions whose joining segment cannot meet the window.
inline bool misses_window(int32_t c0, int32_t c1) {
    if (c0 == c1) return true;
    switch (c0) {
        case 1: return c1 == 5 || c1 == 8;
        case 2: return c1 == 5 || c1 == 6;
        case 3: return c1 == 6 || c1 == 7;
        case 4: return c1 == 7 || c1 == 8;
        case 5: return !(c1 == 3 || c1 == 4 || c1 == 7);
        case 6: return !(c1 == 1 || c1 == 4 || c1 == 8);
        case 7: return !(c1 == 1 || c1 == 2 || c1 == 5);
        case 8: return !(c1 == 2 || c1 == 3 || c1 == 6);
        default: return false;
    }
}

// clip_to_window for every case but a point inside that follows a point
// inside; c1 is the region of (x, y).
ClippedPoints clip_to_window_general(ClipperState& state, bool& started, float x, float y, int32_t c1);

// The common case of clip_to_window, for callers that want to skip the
// answer record: when (x, y) lies inside and follows a point inside of a
// started polyline, takes it as the previous point and returns true (it
// passes on unchanged, pen down); otherwise changes nothing and returns false.
inline bool pass_inside_point(ClipperState& state, bool started, float x, float y) {
    if (!started || state.c0 != region_inside || window_region(x, y) != region_inside) return false;
    state.x0 = x;
    state.y0 = y;
    return true;
}

// The other common case: when (x, y) and the previous point of a started
// polyline lie outside on a segment that cannot meet the window, takes
// (x, y) as the previous point and returns true (nothing passes on);
// otherwise changes nothing and returns false.
inline bool pass_missing_point(ClipperState& state, bool started, float x, float y) {
    if (!started || state.c0 == region_inside) return false;
    const int32_t c1 = window_region(x, y);
    if (c1 == region_inside || !misses_window(state.c0, c1)) return false;
    state.x0 = x;
    state.y0 = y;
    state.c0 = c1;
    return true;
}

// Clips the next point (x, y) of the current polyline against the window.
// Inline: most points of a picture lie inside, after a point inside, and
// pass straight through.
inline ClippedPoints clip_to_window(ClipperState& state, bool& started, float x, float y) {
    if (!pass_inside_point(state, started, x, y)) {
        return clip_to_window_general(state, started, x, y, window_region(x, y));
    }
    ClippedPoints out;
    out.n = 1;
    out.x[0] = x;
    out.y[0] = y;
    out.pen_up[0] = false;
    return out;
}

// Where the segment from (x0, y0) to (x1, y1), exactly one end outside the
// window, meets the window edge. Field units.
void edge_crossing(float x0, float y0, int32_t c0, float x1, float y1, int32_t c1,
                   float& x_cross, float& y_cross);

// The part of a segment with both ends outside that crosses the window:
// nothing, or the entry (pen up) and exit (pen down) points.
ClippedPoints crossing_both_outside(float x0, float y0, int32_t c0, float x1, float y1, int32_t c1);

}  // namespace skelmar
