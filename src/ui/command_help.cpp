// Help keys F1 to F8 (they arrive as H T F S P O M E): the help panel pages
// beside the picture, help mode, and the hint of F8.
#include "ui/command_table.hpp"

namespace skelmar {
namespace {

// The panel is drawn on the graphics screen, so it cannot be shown once the
// call has put up the text screen.
CommandEnd panel_page(CommandCall& call, int32_t page) {
    if (call.dispatcher.graphics_lost == 1) {
        call.screen.line("Return to normal operation to display this help menu");
        return CommandEnd::next_key;
    }
    call.state.display.help_panel = page;
    if (call.context.show_help_panel) call.context.show_help_panel(page);
    return CommandEnd::next_key;
}

CommandEnd time_page(CommandCall& call) { return panel_page(call, 1); }
CommandEnd pointing_page(CommandCall& call) { return panel_page(call, 2); }
CommandEnd observer_page(CommandCall& call) { return panel_page(call, 3); }
CommandEnd field_page(CommandCall& call) { return panel_page(call, 4); }
CommandEnd scene_page(CommandCall& call) { return panel_page(call, 5); }
CommandEnd miscellaneous_page(CommandCall& call) { return panel_page(call, 6); }

CommandEnd exit_help_hint(CommandCall& call) {
    call.screen.enter();
    call.screen.line("F8 exits from help; hit F1 to enter help");
    call.screen.line(hit_a_key_message);
    return CommandEnd::next_key;
}

CommandEnd help_mode(CommandCall& call) {
    call.screen.enter();
    if (call.context.run_help_mode) {
        // The "Hit a key to continue" of F8, say, is ended first, so that
        // all four blank lines of the introduction show.
        call.screen.end_open_line();
        call.context.run_help_mode();
        call.screen.resume_after_console_output();
    }
    return CommandEnd::next_key;
}

constexpr Command commands[] = {
    {'T', time_page, "F2: time help menu"},
    {'P', pointing_page, "F5: pointing help menu"},
    {'O', observer_page, "F6: observer help menu"},
    {'F', field_page, "F3: field help menu"},
    {'S', scene_page, "F4: scene help menu"},
    {'M', miscellaneous_page, "F7: miscellaneous help menu"},
    {'E', exit_help_hint, "F8: exits from help"},
    {'H', help_mode, "F1: help mode"},
};

}  // namespace

std::span<const Command> help_commands() { return commands; }

}  // namespace skelmar
