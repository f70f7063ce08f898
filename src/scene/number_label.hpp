// Numbers written beside objects in the stroke font.
#pragma once

#include <cstdint>

#include "state/program_state.hpp"
#include "scene/display_list.hpp"
#include "scene/stroke_font.hpp"

namespace skelmar {

// Draws the last max_digits decimal digits of |value| (max_digits 1 to 10)
// in cells from (x, y), field units, leading zeros left out but at least
// min_digits digits drawn (0 to max_digits); a negative value gets a minus
// sign in the first cell. Returns X after the last cell used (x itself
// when nothing was drawn). Examples, (max, min): landmark 1205 with (3, 1)
// is "205"; star magnitude x 10 of -16 with (3, 2) is "-16", of 5 is "05";
// body number 5 with (2, 1) is "5".
float draw_number_label(StrokeFont& font, DisplayList& list, const DisplayState& display, float x,
                        float y, int32_t value, int32_t max_digits, int32_t min_digits);

}  // namespace skelmar
