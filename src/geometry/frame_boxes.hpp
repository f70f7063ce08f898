// The three camera frame squares in the field.
#pragma once

#include <array>

namespace skelmar {

struct FrameBox {
    float corner_x = 0;  // field units, left edge; 0 means the square is not drawn
    float corner_y = 0;  // field units, top edge
    float side = 0;      // field units
};

// Inner (narrow camera), reference and outer (wide camera) squares.
using FrameBoxes = std::array<FrameBox, 3>;

// Half-side h = 350 frame_width[b] / field_of_view (32-bit; widths and field
// of view in rad) of each square centred on the field centre (512, 384);
// side = 2 h. A square with h > 350.001 is wider than the field window and
// gets corner_x = 0 (not drawn); a width equal to the field of view (h = 350
// up to rounding) is drawn on the window edge.
FrameBoxes update_frame_boxes(const std::array<float, 3>& frame_width_rad, float field_of_view_rad);

}  // namespace skelmar
