// The title screen shown once at start-up, before the display adapter is
// chosen: a sky of star characters, the program's name in large letters of
// box-drawing characters on lines 8 to 11 and "< Press any key >" on
// line 23 from column 33.
#pragma once

#include <array>
#include <string>

#include "device/device_state.hpp"

namespace skelmar {

// The title page: 25 lines of exactly 80 code page 437 characters.
const std::array<std::string, 25>& title_screen_page();

// Writes the title page over the whole 80 x 25 text screen the program
// starts in (light grey on black, displayed page) without scrolling, then
// waits for any key (wait_any_key) and discards it. The caller clears the
// screen afterwards.
void show_title_screen(DeviceState& dev);

}  // namespace skelmar
