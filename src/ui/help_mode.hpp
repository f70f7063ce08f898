// Help mode (F1): an introduction on the text screen, then one to three lines
// explaining every key typed, until F8. Nothing typed in help mode changes a
// setting.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "device/console.hpp"
#include "device/device_state.hpp"

namespace skelmar {

// The explanation of a command character (as get_command_key returns it:
// F1 to F8 as H T F S P O M E), each line without the blank that help mode
// puts before it. Keys without an explanation (including E, F8, which ends
// help mode) give the single line " Key has no function".
std::span<const std::string_view> help_mode_explanation(uint8_t command_character);

// Help mode. The caller has put up the text screen. Prints the introduction
// through the console, then repeats: the exit hint, a key from
// get_command_key, and its explanation lines, each preceded by one blank;
// returns when the key is E (F8). The F8 key itself is consumed; the caller
// then waits for the next command key.
void run_help_mode(DeviceState& dev, Console& console);

}  // namespace skelmar
