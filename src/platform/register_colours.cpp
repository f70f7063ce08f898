/*
 * Decodes a palette register value into its RGB colour, either as a six-bit value or as a four-bit
 * value with an intensity bit.
 */
#include "platform/register_colours.hpp"

namespace skelmar {

Rgb six_bit_colour(uint8_t value) {
    auto component = [value](int high_bit, int low_bit) {
        // Each bit pair gives 0, 85, 170 or 255; value 20 (bits 2 and 4) gives red 170, green 85,
        // blue 0.
        return static_cast<uint8_t>(((value >> high_bit) & 1) * 170 + ((value >> low_bit) & 1) * 85);
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

Rgb four_bit_colour(uint8_t value) {
    const int intensity = ((value >> 4) & 1) * 85;
    if ((value & 0x07) == 0x06 && !intensity) return {170, 85, 0};
    auto component = [&](int bit) { return static_cast<uint8_t>(((value >> bit) & 1) * 170 + intensity); };
    return {component(2), component(1), component(0)};
}

}  // namespace skelmar
