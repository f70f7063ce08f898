// The command tables of the dispatcher: every command key with its handler
// and a short description, one table per group, looked up in the order Time,
// Pointing, Observer, Field, Scene and information, Help (the first table
// that has the key runs it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/dispatch.hpp"
#include "ui/prompt.hpp"

namespace skelmar {

// How a command ends: the call returns for a new picture, or waits for the
// next command key.
enum class CommandEnd { new_picture, next_key };

// The working state of one dispatcher call, handed to every command.
struct CommandCall {
    explicit CommandCall(DispatchContext& context_in)
        : context(context_in),
          state(context_in.state),
          dispatcher(context_in.dispatcher),
          device(context_in.device),
          screen(context_in.device, context_in.console, context_in.dispatcher.graphics_lost) {}

    DispatchContext& context;
    ProgramState& state;
    DispatcherState& dispatcher;
    DeviceState& device;
    PromptScreen screen;
    // A key that a command read and did not use (the key pressed to leave a
    // command that loops on its own key): it is carried out next.
    std::optional<uint8_t> carried_key;

    // The next command key: the carried key if there is one, otherwise a key
    // from the keyboard.
    uint8_t next_command_key();
    // Reads a key inside a command (the buffer is emptied first).
    uint8_t read_key();
    // Ends a command whose answer could not be read: the message, then the
    // next key.
    CommandEnd input_error();
    // Ends a command with a message on the text screen and the next key.
    CommandEnd message(std::string_view text);
    // Reads a number line; empty when it cannot be read.
    std::optional<double> read_number();
};

// A command that stays while its own key is typed again: the current line
// shows the state (show()), the line below the prompt; each repeat of the key
// calls change(), any other key leaves and is carried out next.
template <class ShowState, class Change>
CommandEnd repeat_while_key(CommandCall& call, uint8_t key, std::string_view prompt, ShowState show,
                            Change change) {
    for (;;) {
        call.screen.overwrite(show());
        call.screen.line(prompt);
        const uint8_t typed = call.read_key();
        if (typed != key) {
            call.carried_key = typed;
            return CommandEnd::next_key;
        }
        change();
    }
}

using CommandHandler = CommandEnd (*)(CommandCall& call);

struct Command {
    uint8_t key = 0;            // the command character of get_command_key
    CommandHandler run = nullptr;
    std::string_view what;      // what the key does, in a few words
};

struct CommandGroup {
    std::string_view name;
    std::span<const Command> commands;
};

std::span<const Command> time_commands();
std::span<const Command> pointing_commands();
std::span<const Command> observer_commands();
std::span<const Command> field_commands();
std::span<const Command> scene_commands();
std::span<const Command> help_commands();

// The six groups in lookup order.
std::span<const CommandGroup> command_groups();

// The command of a key, from the first group that has it; nullptr when no
// group has it.
const Command* find_command(uint8_t key);

// Messages shared by several commands.
inline constexpr std::string_view no_function_message = "Key has no function -- hit a key to continue";
inline constexpr std::string_view input_error_message = "Error or end condition, hit a key to continue";
inline constexpr std::string_view hit_a_key_message = "Hit a key to continue";

}  // namespace skelmar
