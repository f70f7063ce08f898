/*
 * Runs one dispatcher call: it sets start-up defaults once, then reads keys and runs their
 * commands until one asks for a new picture. Keys with no command show a message and the loop
 * reads again. Before returning, a fixed pointing overrides the requested position, and trace ends
 * if the text screen was used.
 */
#include "ui/dispatch.hpp"

#include "device/keyboard_input.hpp"
#include "ui/command_table.hpp"

namespace skelmar {
namespace {

// Field sizes 4 to 6 of the field-size list: 15, 30 and 45 degrees.
constexpr double fixed_size_deg[3] = {15.0, 30.0, 45.0};

// Copies the start-up screen transform before any screen-dimension command can change it, and sets
// resolution level 3 (1.2) and sensitivity level 2 (factor 1.0).
void first_call(DispatchContext& context) {
    DispatcherState& d = context.dispatcher;
    d.default_screen_transform = context.state.display.screen_transform;
    context.state.view.resolution_step = 1.2f;
    context.state.user.pointing_fixed = 0;
    context.state.user.sensitivity_level = 2;
    for (std::size_t k = 0; k < d.fixed_sizes.size(); ++k) {
        d.fixed_sizes[k] = static_cast<float>(fixed_size_deg[k] * deg_to_rad);
    }
    d.first_call_done = true;
}

}  // namespace

void dispatch_command(DispatchContext& context) {
    if (!context.dispatcher.first_call_done) first_call(context);
    ProgramState& state = context.state;
    DispatcherState& d = context.dispatcher;
    // Cleared on each call so that time advances only when a time command runs.
    state.view.time_increment = 0;
    d.graphics_lost = 0;

    CommandCall call(context);
    for (;;) {
        const uint8_t key = call.next_command_key();
        const Command* command = find_command(key);
        if (command == nullptr) {
            call.screen.enter();
            call.screen.line(no_function_message);
            continue;
        }
        if (command->run(call) == CommandEnd::new_picture) break;
    }

    // A new picture is due.
    if (state.user.pointing_fixed == 1) {
        state.view.requested_ra = d.fixed_ra;
        state.view.requested_dec = d.fixed_dec;
    }
    if (d.graphics_lost == 1) state.view.erase_previous = 1;  // a trace cannot survive the text screen
}

}  // namespace skelmar
