#include "scene/screen_transform.hpp"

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

}  // namespace skelmar
