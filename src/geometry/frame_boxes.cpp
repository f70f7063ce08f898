// The three camera frame squares in the field.
#include "geometry/frame_boxes.hpp"

namespace skelmar {
namespace {

// Half-side beyond which a square no longer fits the 700-unit window; the
// extra 0.001 lets a width equal to the field of view survive rounding.
constexpr float frame_box_limit = 350.001f;

}  // namespace

FrameBoxes update_frame_boxes(const std::array<float, 3>& frame_width_rad, float field_of_view_rad) {
    FrameBoxes boxes;
    for (std::size_t b = 0; b < 3; ++b) {
        const float h = 350.0f * frame_width_rad[b] / field_of_view_rad;
        FrameBox& box = boxes[b];
        box.side = 2.0f * h;
        if (h > frame_box_limit) {
            box.corner_x = 0.0f;
            box.corner_y = 0.0f;
        } else {
            box.corner_x = 512.0f - h;
            box.corner_y = 384.0f - h;
        }
    }
    return boxes;
}

}  // namespace skelmar
