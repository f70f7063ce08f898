// The screen operations the display list draws through.
//
// The display list never touches the graphics device directly: it calls
// these operations, which the program wires to the graphics device layer
// (picture_device.hpp) and tests replace with a recorder. Pixel
// coordinates: integer x to the right, y downwards, origin at the top-left
// pixel; colours are scene palette indices 0 to 15.
#pragma once

#include <cstdint>
#include <span>

#include "device/graphics_device.hpp"  // PixelPoint: 16-bit x, y as the list stores them; ColouredPolyline

namespace skelmar {

class PictureScreen {
public:
    virtual ~PictureScreen() = default;
    // A fresh, cleared graphics screen of the chosen adapter with the help panel.
    virtual void enter_graphics() = 0;
    // Clears the graphics screen and draws the help panel again.
    virtual void clear_and_show_panel() = 0;
    // Returns to the 80 x 25 black-and-white text screen.
    virtual void leave_graphics_bw() = 0;
    // Colour of the following polylines (folded to 0/1 on two-colour screens by the device).
    virtual void set_draw_colour(int16_t colour) = 0;
    // Draws n segments through the n + 1 points starting at points[0]; nothing when n < 1.
    virtual void draw_polyline(int32_t n, const PixelPoint* points) = 0;
    // Draws the polylines one after the other, each in its colour: the same
    // as set_draw_colour then draw_polyline for each (the device does it
    // with one look-up for all).
    virtual void draw_polylines(std::span<const ColouredPolyline> polylines) {
        for (const ColouredPolyline& line : polylines) {
            set_draw_colour(line.colour);
            draw_polyline(line.n, line.points.data());
        }
    }
};

// The two status lines at the top and bottom of the picture. The scene
// drawing stage binds the status values; replace_picture only decides when
// the lines are written or blanked.
class StatusLineHook {
public:
    virtual ~StatusLineHook() = default;
    virtual void clear_status_lines() = 0;
    virtual void write_status_lines() = 0;
};

}  // namespace skelmar
