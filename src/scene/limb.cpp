#include "scene/limb.hpp"

namespace skelmar {

void draw_limb_outline(ScenePen& pen, const DrawnBody& body, const CircleTables& circles, float factor) {
    const Mat3f& l = body.limb_matrix;
    // A step that does not divide 360 or lies outside 1..360 cannot come
    // from circle_step; fall back to the coarsest one rather than read
    // past the table.
    const int32_t step = (body.step >= 1 && body.step <= 360 && 360 % body.step == 0) ? body.step : 90;
    const int16_t colour = body.slot;
    bool started = false;
    int32_t handed_on = 0;
    float last_x = 0, last_y = 0;
    for (int32_t j = 0; j <= 360 / step; ++j) {
        const Vec3f& c = circles.full_circle(1 + j * step);  // angle -90 + j step degrees
        const float u = l(1, 1) * c[0] + l(1, 2) * c[1];
        const float v = l(2, 1) * c[0] + l(2, 2) * c[1];
        const float x = body.x + factor * u;
        const float y = body.y + factor * v;
        if (pass_inside_point(pen.clipper, started, x, y)) {
            // Inside after a point inside: added as it is.
            add_point(pen.list, pen.display.screen_transform, x, y, 0, false);
            ++handed_on;
            last_x = x;
            last_y = y;
            continue;
        }
        const ClippedPoints out = add_clipped_point(pen, started, x, y, colour);
        handed_on += out.n;
        if (out.n > 0) {
            last_x = out.x[static_cast<std::size_t>(out.n - 1)];
            last_y = out.y[static_cast<std::size_t>(out.n - 1)];
        }
    }
    // A body whose outline is reduced to a single point still shows as a dot.
    if (handed_on == 1) add_scene_point(pen, last_x, last_y, 0, false);
}

void draw_limb_outlines(ScenePen& pen, const DrawnBodyTable& drawn, const CircleTables& circles,
                        int32_t is_comet, int32_t central_slot, float comet_size_factor) {
    for (int32_t n = 1; n <= drawn.count && n <= max_drawn_bodies; ++n) {
        const DrawnBody& body = drawn.body[static_cast<std::size_t>(n)];
        const float f = (is_comet == 1 && body.slot == central_slot) ? comet_size_factor : 1.0f;
        draw_limb_outline(pen, body, circles, f);
    }
}

}  // namespace skelmar
