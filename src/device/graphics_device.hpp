// The graphics device layer: the only code that touches the screen.
//
// Pixel coordinates: integer x to the right, y downwards, origin the top-left
// pixel. Text rows and columns are 1-based. Operations return a small status,
// 0 = done; a failed check returns its status and changes nothing further.
//
// Adapters (DisplayState::display_adapter): 1 CGA 640 x 200 two colours,
// 8 x 8 text cells; 2 EGA 640 x 350 sixteen colours through the scene
// palette, 8 x 14 cells; 3 monochrome graphics card 720 x 348 two colours,
// 9 x 14 cells (row 25 only 12 pixel rows high).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "device/device_state.hpp"

namespace skelmar {

// The scene palette: six-bit EGA values of registers 0 to 15 (colours 1 to 7
// bright, 8 to 12 dark).
inline constexpr std::array<uint8_t, 16> scene_palette = {0, 57, 58, 59, 60, 61, 62, 63, 1, 2, 3, 4, 5, 20, 7, 56};

// One polyline vertex in pixels.
struct PixelPoint {
    int16_t x = 0;
    int16_t y = 0;
};

struct CursorPosition {
    int32_t row = 0;     // 1-based
    int32_t column = 0;  // 1-based
    int32_t status = 0;  // 0 done, 1 page out of range
};

// Geometry of a video mode as the layer validates requests against it.
struct ModeGeometry {
    bool text = false;
    int32_t width = 0, height = 0;  // pixels (graphics modes)
    int32_t colours = 0;
    int32_t pages = 0;              // last page + 1
};
// `hercules_service` selects the 720 x 348 two-page geometry of mode 6.
ModeGeometry mode_geometry(int32_t video_mode, bool hercules_service);

// The current video mode, column count and displayed page, as the video
// service reports them.
struct VideoModeState {
    int32_t mode = 0;
    int32_t columns = 0;
    int32_t page = 0;
};
VideoModeState read_video_mode(DeviceState& dev);

// Screen kind 0 text (variant 0 black-and-white, 1 colour; 40 or 80
// columns), 1 320 x 200 four colours, 2 mode 6 (640 x 200, or 720 x 348 with
// the monochrome graphics service), 3 monochrome text, 4 to 7 the EGA modes
// 13 to 16. Status 1 kind out of range, 2 variant, 3 columns, 4 page.
// Switching to the mode already current does not clear the screen.
int32_t set_screen_mode(DeviceState& dev, int32_t kind, int32_t variant, int32_t columns, int32_t page);
void enter_graphics(DeviceState& dev);
void leave_graphics_bw(DeviceState& dev);
void leave_graphics_colour(DeviceState& dev);
void clear_screen(DeviceState& dev);
void clear_and_show_panel(DeviceState& dev);
// Status 1 row or column off the screen, 2 page out of range.
int32_t set_cursor(DeviceState& dev, int32_t row, int32_t column, int32_t page);
CursorPosition get_cursor(DeviceState& dev, int32_t page);
// Writes `count` characters (at most characters.size()) at the page's
// cursor and advances it, wrapping from column 80 of row 25 to row 1,
// column 1. Status 1 page, 2 foreground outside the mode's colours,
// 3 background outside 0 to 7 (text modes).
int32_t write_text(DeviceState& dev, int32_t page, std::string_view characters, int32_t count, int32_t foreground,
                   int32_t background, int32_t exclusive_or);
// Shape 0 line, 1 box outline, 2 filled box, from (x1, y1) to (x2, y2) in
// pixels, end points clamped onto the screen. Pattern length 0 solid, n > 0
// the first n pattern bytes from a restarted dash counter, n < 0 the first -n
// bytes continuing the counter. Status 1 text mode, 2 colour, 3 shape,
// 4 page.
int32_t draw_shape(DeviceState& dev, int32_t page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                   int32_t shape, int32_t exclusive_or, int32_t pattern_length, std::span<const uint8_t> pattern);
// Lines from points[0] through points[n] in draw_colour on page 0.
void draw_polyline(DeviceState& dev, int32_t n, std::span<const PixelPoint> points);
void set_draw_colour(DeviceState& dev, int32_t colour);
// One polyline of a batch: the colour set_draw_colour takes and the lines
// from points[0] through points[n].
struct ColouredPolyline {
    int16_t colour = 0;
    int32_t n = 0;
    std::span<const PixelPoint> points;
};
// The same as set_draw_colour then draw_polyline for each polyline in turn,
// with the mode and the video service's target looked up once for all.
void draw_polylines(DeviceState& dev, std::span<const ColouredPolyline> polylines);
// Status 1 the mode has no settable palette, 2 value outside 0 to 63,
// 3 register outside 0 to 15.
int32_t set_palette_register(DeviceState& dev, int32_t ega_value, int32_t palette_register);
void load_scene_palette(DeviceState& dev);
// 0 when an EGA is present, 1 to 3 otherwise.
int32_t detect_ega(DeviceState& dev);

}  // namespace skelmar
