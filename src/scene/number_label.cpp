#include "scene/number_label.hpp"

#include <algorithm>

namespace skelmar {

float draw_number_label(StrokeFont& font, DisplayList& list, const DisplayState& display, float x,
                        float y, int32_t value, int32_t max_digits, int32_t min_digits) {
    max_digits = std::clamp(max_digits, 1, 10);
    min_digits = std::clamp(min_digits, 0, max_digits);
    const float spacing = character_spacing(display.display_adapter);

    // The last max_digits digits of |value|; the magnitude of the most
    // negative 32-bit value does not fit 32 bits, so it is taken in 64.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    int64_t modulus = 1;
    for (int32_t i = 0; i < max_digits; ++i) modulus *= 10;
    const auto kept = static_cast<int32_t>(magnitude % modulus);
    const DigitCodes codes = number_to_digits(kept);

    // First position drawn: the first nonzero digit, or the one that keeps min_digits.
    int32_t first = 11 - min_digits;
    for (int32_t i = 11 - max_digits; i <= 10; ++i) {
        if (codes[static_cast<std::size_t>(i)] != 10) {
            first = std::min(first, i);
            break;
        }
    }
    if (first > 10) return x;

    if (value < 0) {
        draw_minus(list, display, x, y);
        x += spacing;
    }
    for (int32_t i = first; i <= 10; ++i) {
        draw_digit(font, list, display, x, y, codes[static_cast<std::size_t>(i)]);
        x += spacing;
    }
    return x;
}

}  // namespace skelmar
