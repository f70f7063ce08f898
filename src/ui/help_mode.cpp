// Help mode: explains keys on the text screen until F8.
#include "ui/help_mode.hpp"

#include <string>

#include "device/keyboard_input.hpp"
#include "ui/help_mode_texts.hpp"
#include "ui/help_panel.hpp"

namespace skelmar {

namespace {

constexpr uint8_t exit_key = 'E';  // F8

// Console lines begin with one blank; an empty line stays empty.
void print_line(Console& console, std::string_view text) {
    if (text.empty()) {
        console.new_line();
        return;
    }
    std::string line = " ";
    line += text;
    console.write_line(line);
}

}  // namespace

void run_help_mode(DeviceState& dev, Console& console) {
    for (std::string_view line : help_mode_introduction()) print_line(console, line);
    for (;;) {
        show_exit_help_hint(dev);
        const uint8_t key = get_command_key(dev);
        if (key == exit_key) return;
        for (std::string_view line : help_mode_explanation(key)) print_line(console, line);
    }
}

}  // namespace skelmar
