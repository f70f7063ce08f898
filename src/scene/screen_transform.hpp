// Field units to pixels.
//
// Field units: X 0 to 1023 to the right, Y 0 to 767 downwards, picture
// centre (512, 384), 32-bit reals. Pixels: 16-bit integers, x right, y down.
// pixel x = NINT(X scale_x) - offset_x, pixel y = NINT(Y scale_y) + offset_y,
// with the products formed in 32-bit reals and NINT rounding halves away
// from zero.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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
// Inline: every point of a picture goes through it twice.
inline int32_t nint(float value) {
    if (std::fabs(value) < 2147483648.0f) {
        // Truncated toward zero; the fraction left is exact in a 32-bit
        // real, so the halves are decided as std::round decides them.
        // Comparisons added, not branched on: the halves fall at random.
        const auto n = static_cast<int32_t>(value);
        const float fraction = value - static_cast<float>(n);
        return n + static_cast<int32_t>(fraction >= 0.5f) - static_cast<int32_t>(fraction <= -0.5f);
    }
    if (std::isnan(value)) return 0;
    return value > 0.0f ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// Pixel of the field point (x, y) under the transform. Coordinates beyond the
// 16-bit range saturate at -32768 / 32767 (the device clamps to the screen anyway).
inline PixelPoint field_to_pixel(const ScreenTransform& transform, float x, float y) {
    // Products in 32-bit reals; the offsets are applied in integers.
    const float sx = x * transform.scale_x;
    const float sy = y * transform.scale_y;
    const auto saturate_16 = [](int64_t v) {
        return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                        std::numeric_limits<int16_t>::max()));
    };
    PixelPoint p;
    p.x = saturate_16(static_cast<int64_t>(nint(sx)) - transform.offset_x);
    p.y = saturate_16(static_cast<int64_t>(nint(sy)) + transform.offset_y);
    return p;
}

}  // namespace skelmar
