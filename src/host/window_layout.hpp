// Where the picture goes in the window.
#pragma once

namespace skelmar {

// The picture fills the largest 4:3 rectangle of the window (the shape of a
// PC monitor's screen, whatever the mode's pixel grid), centred, with black
// around it. The page is first enlarged by whole factors (every emulated
// pixel becomes a prescale_x x prescale_y block, the largest that still fits
// the rectangle), and only the remaining fraction is smoothed when the
// rectangle is filled, so pixels stay sharp at every window size. When the
// rectangle is an exact multiple of the page, no smoothing happens at all.
struct WindowLayout {
    int prescale_x = 1, prescale_y = 1;  // whole factors, 1 or more
    int x = 0, y = 0;                    // top-left of the picture, window pixels
    int width = 0, height = 0;           // size of the picture, window pixels
};

// frame_*: the page in emulated pixels; window_*: the drawable area in window pixels.
WindowLayout window_layout(int frame_width, int frame_height, int window_width, int window_height);

}  // namespace skelmar
