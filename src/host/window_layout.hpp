// Where the picture goes in the window.
#pragma once

namespace skelmar {

// The picture fills the largest 4:3 rectangle of the window (the shape of a
// PC monitor's screen, whatever the mode's pixel grid), centred, with black
// around it. The window host fills the rectangle by nearest neighbour: every
// emulated pixel becomes a block of whole window pixels, some blocks one
// pixel wider or taller than their neighbours where the rectangle is not an
// exact multiple of the page, so pixels stay sharp at every window size.
// prescale_x and prescale_y are the whole factors that fit (the smallest
// block size).
struct WindowLayout {
    int prescale_x = 1, prescale_y = 1;  // whole factors, 1 or more
    int x = 0, y = 0;                    // top-left of the picture, window pixels
    int width = 0, height = 0;           // size of the picture, window pixels
};

// frame_*: the page in emulated pixels; window_*: the drawable area in window pixels.
WindowLayout window_layout(int frame_width, int frame_height, int window_width, int window_height);

}  // namespace skelmar
