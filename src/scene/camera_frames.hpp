// The three camera frames: squares centred on the picture.
#pragma once

#include "geometry/frame_boxes.hpp"
#include "scene/scene_pen.hpp"

namespace skelmar {

inline constexpr int16_t frame_colour = 2;  // light green

// Each square whose corner X is not 0, as a closed polyline (x, y),
// (x + side, y), (x + side, y + side), (x, y + side), (x, y) in colour 2,
// not clipped (a square wider than the field is never kept).
void draw_camera_frames(ScenePen& pen, const FrameBoxes& boxes);

}  // namespace skelmar
