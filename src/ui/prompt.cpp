#include "ui/prompt.hpp"

#include "device/graphics_device.hpp"

namespace skelmar {

void PromptScreen::enter() {
    if (graphics_lost_ == 1) return;
    leave_graphics_colour(device_);  // a cleared 80 x 25 page, cursor at the top left
    graphics_lost_ = 1;
    in_record_ = false;
}

void PromptScreen::enter_black_and_white() {
    leave_graphics_bw(device_);
    resume_after_console_output();
}

void PromptScreen::start_record() {
    if (in_record_) console_.new_line();
    in_record_ = true;
}

void PromptScreen::end_open_line() {
    if (in_record_) console_.new_line();
    in_record_ = false;
}

void PromptScreen::line(std::string_view text) {
    start_record();
    console_.write(" ");
    console_.write(text);
}

void PromptScreen::blank_line() { start_record(); }

void PromptScreen::overwrite(std::string_view text) {
    console_.overwrite_line(text);
    in_record_ = true;
}

std::string PromptScreen::read_line() {
    if (in_record_) console_.new_line();
    in_record_ = false;  // Enter leaves the cursor at the start of a fresh row
    return console_.read_line();
}

void PromptScreen::resume_after_console_output() {
    // A mode change puts the cursor at the top left; console lines end at the
    // start of a fresh row. Either way a new line can start where it is,
    // unless something was left unfinished on the row.
    const CursorPosition cursor = get_cursor(device_, 0);
    in_record_ = cursor.status == 0 && cursor.column != 1;
}

}  // namespace skelmar
