// One star as the catalogue and the star files hold it, and its magnitude code.
//
// A star entry is 12 bytes on disk: right ascension, declination (both
// 32-bit signed integers in units of 1e-8 rad, B1950 mean equator and
// equinox, positions at epoch 1990) and the magnitude code, each
// little-endian. Any right ascension from -pi to 2 pi is accepted.
//
// Magnitude code: with m10 the visual magnitude in tenths and c the spectral
// class code (tens digit 1..7 = O B A F G K M, units digit the subclass;
// 0..9 and 80..99 unknown), the code is 100 m10 + c for m10 >= 0 and
// 100 m10 - c below. Polaris 2.1 F8 is 2148, Sirius -1.6 A0 is -1630.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace skelmar {

inline constexpr std::size_t star_entry_bytes = 12;

struct StarEntry {
    int32_t ra_1e8 = 0;          // right ascension, 1e-8 rad
    int32_t dec_1e8 = 0;         // declination, 1e-8 rad
    int32_t magnitude_code = 0;  // 100 m10 +- c
    friend bool operator==(const StarEntry&, const StarEntry&) = default;
};

// Decodes 12 little-endian bytes.
StarEntry load_star_entry(const uint8_t* bytes);

// Why an entry read from a file cannot be a star, or "" when it can be one:
// a right ascension outside -pi .. 2 pi (-314159265 .. 628318531 in 1e-8
// rad, the turn as the entries round it), a declination beyond a pole
// (|dec| above 157079633), or a magnitude in tenths outside the 16-bit
// range the star plot list keeps. Such an entry means the file is damaged.
std::string star_entry_problem(const StarEntry& star);

// Writes the 12 little-endian bytes of a star (for tests and tools).
void store_star_entry(uint8_t* bytes, const StarEntry& star);

// 100 m10 + c for m10 >= 0, 100 m10 - c for m10 < 0 (c 0..99).
int32_t encode_magnitude_code(int32_t m10, int32_t class_code);

// Magnitude in tenths: the code / 100, truncated toward zero. Note that a
// star of magnitude -0.0x codes as a positive class (m10 = 0).
int32_t magnitude_tenths(int32_t magnitude_code);

// Spectral class code: |code - 100 m10|.
int32_t spectral_class(int32_t magnitude_code);

// Scene palette colour of a spectral class code: O and B (10..29) 1 light
// blue, A 3 light cyan, F 7 white, G 6 yellow, K 5 light magenta, M 4 light
// red, unknown (0..9, 80 and above) 2 light green.
int16_t star_colour(int32_t class_code);

}  // namespace skelmar
