// The code page 437 character sets of the emulated adapters, built at compile
// time from the Linux console fonts (cmake/fontgen). One byte per glyph row,
// the most significant bit the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

// 8 x 8 cells: the CGA 200-line modes.
extern const std::array<std::array<uint8_t, 8>, 256> glyphs_8x8;
// 8 x 14 cells: the EGA 350-line modes, monochrome text and the 720 x 348
// graphics screen.
extern const std::array<std::array<uint8_t, 14>, 256> glyphs_8x14;

}  // namespace skelmar
