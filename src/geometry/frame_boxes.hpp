// The three camera frame squares in the field.
#pragma once

#include <array>

#include "state/frame_boxes.hpp"

namespace skelmar {

// Half-side h = 350 frame_width[b] / field_of_view (32-bit; widths and field
// of view in rad) of each square centred on the field centre (512, 384);
// side = 2 h. A square with h > 350.001 is wider than the field window and
// gets corner_x = 0 (not drawn); a width equal to the field of view (h = 350
// up to rounding) is drawn on the window edge.
FrameBoxes update_frame_boxes(const std::array<float, 3>& frame_width_rad, float field_of_view_rad);

}  // namespace skelmar
