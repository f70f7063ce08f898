// The command dispatcher: the program's user interface after start-up.
//
// The main cycle calls dispatch_command once per pass from the second pass
// on. It waits for command keys (get_command_key), changes the user
// settings, and returns as soon as a command needs a new picture. Commands
// that only show something, or change a setting that needs no new picture,
// stay inside the call and wait for the next key. Commands that ask for a
// value leave the graphics screen for the 80 x 25 text screen, ask there and
// read the answer as a typed line; the call then sets graphics_lost so that
// the next picture enters graphics again.
//
// The commands live in tables (command_table.hpp), one per group, looked up
// in the order Time, Pointing, Observer, Field, Scene and information, Help.
// The stop command ends the program by throwing ProgramStop with exit
// status 0 (the top level closes the files); nothing else leaves the call
// except a host's HostQuit while waiting for a key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "state/program_state.hpp"
#include "device/console.hpp"
#include "device/device_state.hpp"

namespace skelmar {

struct StarListing;  // the first stars of the last star selection (scene/star_field)

// What the dispatcher keeps from one call to the next. A fresh value is the
// state before the first call.
struct DispatcherState {
    bool first_call_done = false;   // the first call copies the start-up settings below
    float sensitivity_factor = 1.0f;  // step multiplier: 0.1, 1, 4, 8 for levels 1 to 4
    int32_t field_size_index = 2;     // position 1..6 in the list of fixed field sizes
    double fixed_ra = 0, fixed_dec = 0;  // rad; the sky position held while the pointing is fixed
    ScreenTransform default_screen_transform{};  // the start-up transform, copied at the first call
    // The last vertical adjustment typed with the screen-dimension command;
    // the status lines move in by one row when it equals 0.9f.
    float vertical_adjustment = 0;
    // 1 when the last call used the text screen: the next picture must enter
    // graphics again (read by replace_picture) and trace ends.
    int32_t graphics_lost = 0;
    // Field sizes 4 to 6 of the x command: 15, 30 and 45 degrees, in rad
    // (set at the first call).
    std::array<float, 3> fixed_sizes{};
};

// Everything one call works on. The help operations are hooks so that the
// dispatcher can run (and be tested) without them; an empty hook does nothing.
struct DispatchContext {
    ProgramState& state;           // settings written, scene values read
    DispatcherState& dispatcher;
    DeviceState& device;           // keys, screen changes
    Console& console;              // prompts and answers on the text screen
    const StarListing* star_listing = nullptr;  // for the A command; null: no stars listed

    // Draws help panel page 1..6 on the graphics screen (the dispatcher has
    // already stored the page in state.display.help_panel).
    std::function<void(int32_t page)> show_help_panel;
    // Help mode on the text screen until F8 (the text screen is up).
    std::function<void()> run_help_mode;
    // The settings on the text screen (the text screen is up).
    std::function<void()> show_status_screen;
};

// Waits for command keys until one needs a new picture, then returns. At
// return: view.time_increment is the time to add on this pass (0 unless a
// time command ran), dispatcher.graphics_lost says whether the text screen
// was used (then view.erase_previous is 1), and while the pointing is fixed
// view.requested_ra/dec hold the fixed position. The stop command throws
// ProgramStop{{}, 0} after the user confirms.
void dispatch_command(DispatchContext& context);

}  // namespace skelmar
