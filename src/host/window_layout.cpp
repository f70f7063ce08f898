/*
 * Computes the centred 4:3 picture rectangle inside a window and the whole block sizes that fit
 * the page into it; window sizes below 1 count as 1.
 */
#include "host/window_layout.hpp"

#include <algorithm>

namespace skelmar {

WindowLayout window_layout(int frame_width, int frame_height, int window_width, int window_height) {
    WindowLayout layout;
    window_width = std::max(window_width, 1);
    window_height = std::max(window_height, 1);
    // Largest 4:3 rectangle inside the window.
    if (window_width * 3 <= window_height * 4) {
        layout.width = window_width;
        layout.height = std::max(1, window_width * 3 / 4);
    } else {
        layout.height = window_height;
        layout.width = std::max(1, window_height * 4 / 3);
    }
    layout.x = (window_width - layout.width) / 2;
    layout.y = (window_height - layout.height) / 2;
    if (frame_width > 0 && frame_height > 0) {
        // Example: a 640 x 350 page in a 1280 x 960 window gives width 1280, height 960 and
        // prescale 2 by 2 (960 / 350 = 2).
        layout.prescale_x = std::max(1, layout.width / frame_width);
        layout.prescale_y = std::max(1, layout.height / frame_height);
    }
    return layout;
}

}  // namespace skelmar
