// Field window clipper.
//
// All arithmetic is 32-bit. Crossing points come from the line through the
// two points in slope-intercept form; a vertical or horizontal segment gets
// the substitute 0.0001 for a zero dx or a zero slope, so every line has a
// finite slope and a non-zero one.
#include "geometry/clipper.hpp"

namespace skelmar {
namespace {

struct Line {
    float m = 0;  // slope
    float b = 0;  // intercept
    float x_at(float y) const { return (y - b) / m; }
    float y_at(float x) const { return m * x + b; }
};

Line line_through(float x0, float y0, float x1, float y1) {
    float dx = x1 - x0;
    if (dx == 0.0f) dx = 0.0001f;
    float m = (y1 - y0) / dx;
    if (m == 0.0f) m = 0.0001f;
    return Line{m, y0 - m * x0};
}

void add(ClippedPoints& out, float x, float y, bool pen_up) {
    const auto i = static_cast<std::size_t>(out.n);
    out.x[i] = x;
    out.y[i] = y;
    out.pen_up[i] = pen_up;
    ++out.n;
}

}  // namespace

void edge_crossing(float x0, float y0, int32_t c0, float x1, float y1, int32_t c1, float& x_cross,
                   float& y_cross) {
    const Line line = line_through(x0, y0, x1, y1);
    const int32_t outside = c1 != region_inside ? c1 : c0;
    auto on_horizontal = [&](float y) { x_cross = line.x_at(y); y_cross = y; };
    auto on_vertical = [&](float x) { x_cross = x; y_cross = line.y_at(x); };
    switch (outside) {
        case 1: on_horizontal(window_top); break;
        case 3: on_horizontal(window_bottom); break;
        case 2: on_vertical(window_right); break;
        case 4: on_vertical(window_left); break;
        case 5:
            on_horizontal(window_top);
            if (x_cross > window_right) on_vertical(window_right);
            break;
        case 6:
            on_vertical(window_right);
            if (y_cross > window_bottom) on_horizontal(window_bottom);
            break;
        case 7:
            on_horizontal(window_bottom);
            if (x_cross < window_left) on_vertical(window_left);
            break;
        case 8:
            on_vertical(window_left);
            if (y_cross < window_top) on_horizontal(window_top);
            break;
        default:  // both inside: callers never ask; hand back the far point
            x_cross = x1;
            y_cross = y1;
            break;
    }
}

ClippedPoints crossing_both_outside(float x0, float y0, int32_t c0, float x1, float y1, int32_t c1) {
    ClippedPoints out;
    if (misses_window(c0, c1)) return out;
    const Line line = line_through(x0, y0, x1, y1);

    // The edges are tried in a fixed order whatever the direction of travel;
    // the first crossing found starts a stroke, the second ends it.
    float x = line.x_at(window_top);
    if (x >= window_left && x <= window_right) add(out, x, window_top, true);

    float y = line.y_at(window_right);
    if (y >= window_top && y <= window_bottom) {
        add(out, window_right, y, out.n == 0);
        if (out.n == 2) return out;
    }

    x = line.x_at(window_bottom);
    if (x >= window_left && x <= window_right) {
        add(out, x, window_bottom, out.n == 0);
        if (out.n == 2) return out;
    }

    if (out.n == 0) return out;
    add(out, window_left, line.y_at(window_left), false);
    return out;
}

ClippedPoints clip_to_window_general(ClipperState& state, bool& started, float x, float y, int32_t c1) {
    ClippedPoints out;
    if (!started) {
        started = true;
        if (c1 == region_inside) add(out, x, y, true);
    } else {
        const int32_t c0 = state.c0;
        if (c0 == region_inside && c1 == region_inside) {
            add(out, x, y, false);
        } else if (c0 != region_inside && c1 != region_inside) {
            out = crossing_both_outside(state.x0, state.y0, c0, x, y, c1);
        } else {
            float xc = 0, yc = 0;
            edge_crossing(state.x0, state.y0, c0, x, y, c1, xc, yc);
            if (c1 == region_inside) {  // entering
                add(out, xc, yc, true);
                add(out, x, y, false);
            } else {  // leaving
                add(out, xc, yc, false);
            }
        }
    }
    state.x0 = x;
    state.y0 = y;
    state.c0 = c1;
    return out;
}

}  // namespace skelmar
