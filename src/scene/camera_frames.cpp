/*
 * Draws each kept camera frame as one closed square polyline: a pen-up corner in frame colour,
 * then pen-down corners.
 */
#include "scene/camera_frames.hpp"

namespace skelmar {

void draw_camera_frames(ScenePen& pen, const FrameBoxes& boxes) {
    for (const FrameBox& b : boxes) {
        if (b.corner_x == 0.0f) continue;  // wider than the field: not drawn
        const float x0 = b.corner_x, y0 = b.corner_y;
        const float x1 = x0 + b.side, y1 = y0 + b.side;
        add_scene_point(pen, x0, y0, frame_colour, true);
        add_scene_point(pen, x1, y0, 0, false);
        add_scene_point(pen, x1, y1, 0, false);
        add_scene_point(pen, x0, y1, 0, false);
        // Repeating the first corner closes the square; without it the left side would not be
        // drawn.
        add_scene_point(pen, x0, y0, 0, false);
    }
}

}  // namespace skelmar
