// The help panel: a column of 21 lines of 24 characters at the left edge of
// every graphics picture (text rows 3 to 23, columns 1 to 24), showing one of
// six menu pages. The graphics entry and the panel-clear of the device layer
// draw it through DeviceState::show_help_panel, which install_help_panel
// connects to show_help_panel.
#pragma once

#include <cstdint>
#include <string_view>

#include "device/device_state.hpp"

namespace skelmar {

// Help panel pages (DisplayState::help_panel).
inline constexpr int32_t help_page_time = 1;
inline constexpr int32_t help_page_pointing = 2;
inline constexpr int32_t help_page_observer = 3;
inline constexpr int32_t help_page_field = 4;  // shown at start-up
inline constexpr int32_t help_page_scene = 5;
inline constexpr int32_t help_page_miscellaneous = 6;

inline constexpr int32_t help_panel_lines = 21;
inline constexpr int32_t help_panel_width = 24;
inline constexpr int32_t help_panel_first_row = 3;  // text row of line 1

// What the panel keeps for the whole run: its colour, fixed when the first
// panel is drawn (7 white on the EGA, 1 lit on the two-colour screens).
struct HelpPanelState {
    int32_t colour = 0;  // 0 until the first panel is drawn
};

// Line `line` (1 to 21) of page `page` (1 to 6), exactly 24 characters
// (shorter menu lines are filled with blanks). Outside those ranges: an
// empty view.
std::string_view help_panel_line(int32_t page, int32_t line);

// Stores `page` in DisplayState::help_panel and writes its 21 lines on page 0
// of the current graphics screen, rows 3 to 23 from column 1, in the panel
// colour on background 0 without exclusive-or, over whatever the cells held.
// A page outside 1 to 6 is ignored (nothing stored, nothing drawn).
void show_help_panel(DeviceState& dev, HelpPanelState& panel, int32_t page);

// Connects dev.show_help_panel to show_help_panel with this panel state; both
// must outlive every later graphics entry or panel-clear.
void install_help_panel(DeviceState& dev, HelpPanelState& panel);

// Writes " Hit F8 to exit help" at row 1, column 55 of page 0 in colour 2
// with the exclusive-or flag (blinking green on the text screen) and puts
// the cursor back where it was, so console output continues there.
void show_exit_help_hint(DeviceState& dev);

}  // namespace skelmar
