// The three camera frame squares in the field, as the scene record keeps them.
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

}  // namespace skelmar
