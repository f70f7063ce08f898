/*
 * Gives CommandCall its key, message and number helpers, and finds the command of a key. A key
 * carried over from a looping command is handed out before the keyboard is read again. Lookup
 * walks the six group tables in order, so when two groups share a key only the earlier one ever
 * runs.
 */
#include "ui/command_table.hpp"

#include <array>

#include "device/keyboard_input.hpp"
#include "ui/number_line.hpp"

namespace skelmar {

uint8_t CommandCall::next_command_key() {
    // Used once, then cleared, so the following call reads the keyboard.
    if (carried_key) {
        const uint8_t key = *carried_key;
        carried_key.reset();
        return key;
    }
    return get_command_key(device);
}

uint8_t CommandCall::read_key() { return get_command_key(device); }

CommandEnd CommandCall::input_error() { return message(input_error_message); }

CommandEnd CommandCall::message(std::string_view text) {
    screen.enter();
    screen.line(text);
    return CommandEnd::next_key;
}

std::optional<double> CommandCall::read_number() { return read_number_line(screen.read_line()); }

std::span<const CommandGroup> command_groups() {
    // Built once, on the first call; every later call returns the same array.
    static const std::array<CommandGroup, 6> groups = {{
        {"Time", time_commands()},
        {"Pointing", pointing_commands()},
        {"Observer", observer_commands()},
        {"Field", field_commands()},
        {"Scene and information", scene_commands()},
        {"Help", help_commands()},
    }};
    return groups;
}

const Command* find_command(uint8_t key) {
    for (const CommandGroup& group : command_groups()) {
        for (const Command& command : group.commands) {
            if (command.key == key) return &command;
        }
    }
    return nullptr;
}

}  // namespace skelmar
