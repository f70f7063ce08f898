#include "scene/screen_transform.hpp"

#include <cmath>
#include <limits>

namespace skelmar {

ScreenTransform default_screen_transform(int32_t display_adapter) {
    // Scales: screen pixels over the field's 1023 x 767 units, as the nearest
    // 32-bit reals. Offsets: -101 (CGA, EGA) and -113 (Hercules) shift the
    // picture right past the help panel; -1 lifts it one row.
    ScreenTransform t;
    switch (display_adapter) {
        case 1:  // CGA 640 x 200
            t.scale_x = static_cast<float>(640.0 / 1023.0);
            t.scale_y = static_cast<float>(200.0 / 767.0);
            t.offset_x = -101;
            t.offset_y = -1;
            break;
        case 3:  // Hercules 720 x 348
            t.scale_x = static_cast<float>(720.0 / 1023.0);
            t.scale_y = static_cast<float>(348.0 / 767.0);
            t.offset_x = -113;
            t.offset_y = -1;
            break;
        default:  // 2, EGA 640 x 350
            t.scale_x = static_cast<float>(640.0 / 1023.0);
            t.scale_y = static_cast<float>(350.0 / 767.0);
            t.offset_x = -101;
            t.offset_y = -1;
            break;
    }
    return t;
}

void set_default_screen_transform(DisplayState& display) {
    display.screen_transform = default_screen_transform(display.display_adapter);
}

int32_t nint(float value) {
    if (std::isnan(value)) return 0;
    // std::round rounds halves away from zero; the bounds are exact floats.
    const float r = std::round(value);
    if (r >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

namespace {

int16_t saturate_16(int64_t v) {
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

}  // namespace

PixelPoint field_to_pixel(const ScreenTransform& transform, float x, float y) {
    // Products in 32-bit reals; the offsets are applied in integers.
    const float sx = x * transform.scale_x;
    const float sy = y * transform.scale_y;
    PixelPoint p;
    p.x = saturate_16(static_cast<int64_t>(nint(sx)) - transform.offset_x);
    p.y = saturate_16(static_cast<int64_t>(nint(sy)) + transform.offset_y);
    return p;
}

}  // namespace skelmar
