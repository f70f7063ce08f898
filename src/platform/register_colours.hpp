// The colour a palette register value shows.
#pragma once

#include <cstdint>

#include "platform/host_port.hpp"

namespace skelmar {

// Six-bit EGA value (350-line screens): bits 0 to 2 add blue, green and red
// at 170, bits 3 to 5 add the same at 85 (0 to 255 per component).
Rgb six_bit_colour(uint8_t value);

// Four-bit value of the 200-line screens: bits 0 to 2 blue, green and red at
// 170, bit 4 the intensity adding 85 to all three; the dark yellow shows as
// brown (170, 85, 0), as on a colour display.
Rgb four_bit_colour(uint8_t value);

}  // namespace skelmar
