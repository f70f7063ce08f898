// The Sun's place on the picture, as the scene draws it.
#pragma once

#include <cstdint>

namespace skelmar {

// The Sun's place on the picture.
struct SunDisc {
    int32_t drawn = 0;
    float x = 0, y = 0, radius = 0;  // field units
};

}  // namespace skelmar
