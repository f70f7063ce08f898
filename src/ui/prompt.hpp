// The text screen of one dispatcher call: the dialogue of the commands.
//
// Lines are written as records: each line starts on a new row and the
// cursor stays at its end, so that a line "written over" replaces the line
// before it (the row the cursor is on) - a status that changes in place
// while the hint under it is printed again. An answer is typed on a row of
// its own. The first command of a call that needs the text screen leaves
// graphics (colour text screen, cleared) and sets the call's graphics_lost;
// later commands of the call write on the same page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "device/console.hpp"
#include "device/device_state.hpp"

namespace skelmar {

class PromptScreen {
public:
    PromptScreen(DeviceState& device, Console& console, int32_t& graphics_lost)
        : device_(device), console_(console), graphics_lost_(graphics_lost) {}

    // Puts up the text screen unless this call already has it.
    void enter();
    // The stop command's screen: the black-and-white text screen, whether or
    // not the call had the text screen; graphics_lost is left as it is.
    void enter_black_and_white();

    // A line of the dialogue: one blank, then the text.
    void line(std::string_view text);
    // An empty line.
    void blank_line();
    // Writes the text over the current line (from its first column, no
    // leading blank), blanking the rest of the row.
    void overwrite(std::string_view text);
    // Reads one typed line on a row of its own.
    std::string read_line();

    // Before other code (help mode, the status screen) writes whole lines on
    // the console: a dialogue line still open on the cursor's row is ended,
    // so that the other code's first line starts a row of its own.
    void end_open_line();
    // Other code (help mode, the status screen) has written on the console:
    // continue after what it wrote.
    void resume_after_console_output();

private:
    void start_record();

    DeviceState& device_;
    Console& console_;
    int32_t& graphics_lost_;
    // A line has been written and the cursor is still on its row: the next
    // line begins a new row.
    bool in_record_ = false;
};

}  // namespace skelmar
