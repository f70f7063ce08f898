#include "scene/star_entry.hpp"

#include <cstdlib>

#include "files/little_endian.hpp"

namespace skelmar {

StarEntry load_star_entry(const uint8_t* bytes) {
    return StarEntry{load_i32_le(bytes), load_i32_le(bytes + 4), load_i32_le(bytes + 8)};
}

std::string star_entry_problem(const StarEntry& star) {
    if (star.ra_1e8 < -314159265 || star.ra_1e8 > 628318531)
        return "a right ascension of " + std::to_string(star.ra_1e8) + " (1e-8 rad; -314159265 to 628318531 allowed)";
    if (star.dec_1e8 < -157079633 || star.dec_1e8 > 157079633)
        return "a declination of " + std::to_string(star.dec_1e8) + " (1e-8 rad; -157079633 to 157079633 allowed)";
    const int32_t m10 = magnitude_tenths(star.magnitude_code);
    if (m10 < -32768 || m10 > 32767)
        return "a magnitude code of " + std::to_string(star.magnitude_code) + " (magnitude beyond +-3276.7)";
    return {};
}

void store_star_entry(uint8_t* bytes, const StarEntry& star) {
    store_i32_le(bytes, star.ra_1e8);
    store_i32_le(bytes + 4, star.dec_1e8);
    store_i32_le(bytes + 8, star.magnitude_code);
}

int32_t encode_magnitude_code(int32_t m10, int32_t class_code) {
    return m10 >= 0 ? 100 * m10 + class_code : 100 * m10 - class_code;
}

int32_t magnitude_tenths(int32_t magnitude_code) { return magnitude_code / 100; }

int32_t spectral_class(int32_t magnitude_code) {
    // |code - 100 m10| with m10 truncated toward zero is the remainder's
    // size, which cannot overflow for any 32-bit code.
    return std::abs(magnitude_code % 100);
}

int16_t star_colour(int32_t class_code) {
    // Scene palette of the graphics device layer: 1 light blue, 2 light
    // green, 3 light cyan, 4 light red, 5 light magenta, 6 yellow, 7 white.
    switch (class_code / 10) {
        case 1:
        case 2: return 1;  // O, B
        case 3: return 3;  // A
        case 4: return 7;  // F
        case 5: return 6;  // G
        case 6: return 5;  // K
        case 7: return 4;  // M
        default: return 2; // unknown: 0..9, 80 and above
    }
}

}  // namespace skelmar
