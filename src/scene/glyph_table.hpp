// Glyphs of the stroke font: 26 capitals and the ten digits, each one
// polyline of at most 10 points in a cell 7 field units wide and 10 high
// (X right, Y down, origin at the cell's top-left corner).
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

inline constexpr int32_t glyph_max_points = 10;

// Points as cumulative offsets from the cell's top-left corner, field units.
struct Glyph {
    int32_t count = 0;
    std::array<std::array<int16_t, 2>, glyph_max_points> points{};  // (dx, dy)
};

// Letters A to Z at index 0 to 25.
extern const std::array<Glyph, 26> letter_glyphs;
// Digits by digit code: index 1 to 9 the digits 1 to 9, index 10 the digit zero; index 0 empty.
extern const std::array<Glyph, 11> digit_glyphs;

}  // namespace skelmar
