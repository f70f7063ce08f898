// The character sets built from the console fonts: shapes whose pixels are
// fixed by what the characters are.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/glyphs.hpp"

namespace skelmar {
namespace {

template <size_t H>
void check_set(const std::array<std::array<uint8_t, H>, 256>& set) {
    auto lit = [](const std::array<uint8_t, H>& g) {
        int n = 0;
        for (uint8_t r : g) n += __builtin_popcount(r);
        return n;
    };
    for (int code : {0x00, 0x20, 0xFF}) EXPECT_EQ(lit(set[code]), 0) << code;
    for (int code = 1; code < 255; ++code)
        if (code != 0x20) {
            EXPECT_GT(lit(set[code]), 0) << "code " << code;
        }
    // Full block, lower half, upper half.
    for (uint8_t r : set[0xDB]) EXPECT_EQ(r, 0xFF);
    EXPECT_EQ(set[0xDC][H - 1], 0xFF);
    EXPECT_EQ(set[0xDC][0], 0x00);
    EXPECT_EQ(set[0xDF][0], 0xFF);
    EXPECT_EQ(set[0xDF][H - 1], 0x00);
    // Horizontal line: one full row, nothing else.
    EXPECT_EQ(std::count(set[0xC4].begin(), set[0xC4].end(), 0xFF), 1);
    EXPECT_EQ(lit(set[0xC4]), 8);
    // Vertical line: the same bar in every row, reaching top and bottom.
    for (uint8_t r : set[0xB3]) EXPECT_EQ(r, set[0xB3][0]);
    EXPECT_NE(set[0xB3][0], 0);
    // Cross: the vertical line's bar and the horizontal line's row.
    for (size_t y = 0; y < H; ++y) {
        const uint8_t expected = set[0xC4][y] == 0xFF ? 0xFF : set[0xB3][y];
        EXPECT_EQ(set[0xC5][y], expected) << y;
    }
    // Letters differ from each other and from their lower case.
    EXPECT_NE(set['A'], set['B']);
    EXPECT_NE(set['a'], set['A']);
    EXPECT_NE(set['O'], set['0']);
    // Underscore sits lower than the hyphen.
    auto first_row = [](const std::array<uint8_t, H>& g) {
        return std::find_if(g.begin(), g.end(), [](uint8_t r) { return r != 0; }) - g.begin();
    };
    EXPECT_GT(first_row(set['_']), first_row(set['-']));
    // Superscripts n and 2 sit in the upper half, like the degree sign.
    for (int code : {0xF8, 0xFC, 0xFD}) {
        for (size_t y = H / 2 + 1; y < H; ++y) EXPECT_EQ(set[code][y], 0) << "code " << code << " row " << y;
    }
}

TEST(Glyphs, EightByEight) { check_set(glyphs_8x8); }
TEST(Glyphs, EightByFourteen) { check_set(glyphs_8x14); }

}  // namespace
}  // namespace skelmar
