// The stroke font: labels drawn as lines through the display list, so that
// they are erased, traced and scaled exactly like the rest of the picture.
//
// A glyph is one polyline: its first point pen-up in colour 2 (light green),
// the others pen-down. On CGA every glyph offset is doubled (a 14 x 20 cell)
// the first time letters, respectively digits, are drawn; the adapter does
// not change during a run. None of the operations changes the caller's X or
// Y: callers advance X by character_spacing after each character.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/program_state.hpp"
#include "scene/display_list.hpp"
#include "scene/glyph_table.hpp"

namespace skelmar {

inline constexpr int16_t label_colour = 2;  // light green

// The glyph tables as adjusted for the adapter, prepared at first use.
// Offsets are stored as successive differences, first point relative to the cell.
struct StrokeFont {
    bool letters_ready = false;
    bool digits_ready = false;
    std::array<Glyph, 26> letters{};
    std::array<Glyph, 11> digits{};
};

// Advance from one character cell to the next, field units: 21 on CGA
// (display_adapter 1), 12 on EGA and Hercules.
float character_spacing(int32_t display_adapter);

// Draws the first n characters of chars (at most its length) in cells from
// (x, y), the top-left corner of the first cell, field units. Capitals A to Z
// are drawn; any other character (blank, digit, lower case) leaves its cell empty.
void draw_text(StrokeFont& font, DisplayList& list, const DisplayState& display, float x, float y,
               std::string_view chars, int32_t n);

// Draws one digit in the cell at (x, y). Codes 1 to 9 are those digits and 10
// the zero; 11 to 20 and 21 to 30 draw as 1 to 10; 0 (and any code outside
// 1 to 30) draws nothing.
void draw_digit(StrokeFont& font, DisplayList& list, const DisplayState& display, float x, float y,
                int32_t code);

// A minus sign in the cell at (x, y): (x+2, y+5)-(x+7, y+5), on CGA (x+4, y+10)-(x+13, y+10).
void draw_minus(DisplayList& list, const DisplayState& display, float x, float y);

// Digit codes of a number, most significant first: [1] is 10^9 .. [10] the
// units; 1 to 9 for a nonzero digit, 10 for a zero (leading zeros included).
// Element 0 is unused.
using DigitCodes = std::array<int32_t, 11>;

// Splits value (0 or more) into its ten digit codes; 0 (and any negative
// value) gives ten codes of 10.
DigitCodes number_to_digits(int32_t value);

}  // namespace skelmar
