// The status screen (key Z): the main settings as text lines.
#pragma once

#include <string>
#include <vector>

#include "state/program_state.hpp"
#include "device/console.hpp"

namespace skelmar {

// The lines of the status screen without their leading blank: twelve empty
// lines, the heading, an empty line, ten settings lines and an empty line.
// Reads view settings, user settings and the satellite count.
std::vector<std::string> status_screen_lines(const ProgramState& state);

// Prints the status screen on the text screen through the console; every
// non-empty line begins with one blank. The caller has put up the text
// screen and adds its own "Hit a key to continue".
void show_status_screen(Console& console, const ProgramState& state);

}  // namespace skelmar
