// Field units to pixels.
//
// Field units: X 0 to 1023 to the right, Y 0 to 767 downwards, picture
// centre (512, 384), 32-bit reals. Pixels: 16-bit integers, x right, y down.
// pixel x = NINT(X scale_x) - offset_x, pixel y = NINT(Y scale_y) + offset_y,
// with the products formed in 32-bit reals and NINT rounding halves away
// from zero.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "scene/picture_screen.hpp"

namespace skelmar {

// Start-up transform of an adapter (1 CGA 640 x 200, 2 EGA 640 x 350,
// 3 Hercules 720 x 348): scale = screen size / 1023 across, / 767 down, as the
// nearest 32-bit reals; offsets put the field window's left edge X = 162 on
// pixel 202 (CGA, EGA) or 227 (Hercules). An unknown adapter gets the EGA values.
ScreenTransform default_screen_transform(int32_t display_adapter);

// Sets display.screen_transform to the start-up values for display.display_adapter.
void set_default_screen_transform(DisplayState& display);

// Nearest integer of a 32-bit real, halves away from zero, saturated to the
// 32-bit range (NaN gives 0) so that no value is undefined to convert.
int32_t nint(float value);

// Pixel of the field point (x, y) under the transform. Coordinates beyond the
// 16-bit range saturate at -32768 / 32767 (the device clamps to the screen anyway).
PixelPoint field_to_pixel(const ScreenTransform& transform, float x, float y);

}  // namespace skelmar
