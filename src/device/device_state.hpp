// What the screen and keyboard layer keeps between calls, one per run,
// passed by reference to every operation of the layer.
#pragma once

#include <cstdint>
#include <functional>

#include "state/program_state.hpp"
#include "platform/machine.hpp"
#include "platform/registers.hpp"

namespace skelmar {

class HerculesService;

struct DeviceState {
    DeviceState(Machine& machine_in, DisplayState& display_in) : machine(machine_in), display(display_in) {}

    Machine& machine;       // the PC the layer drives
    DisplayState& display;  // display_adapter and help_panel (read here)

    // Draws help panel page `page` (1 to 6) at the left of the graphics
    // screen. Set by the help panel's owner; the graphics entry and the
    // panel-clear call it. Empty: no panel.
    std::function<void(int32_t page)> show_help_panel;

    int16_t draw_colour = 0;       // colour of draw_polyline
    uint16_t pattern_counter = 0;  // dots drawn by draw_shape; selects the dash bit
    // Runs of dots written straight into the page where the video service
    // says where they land; false makes every dot its own write-dot request
    // (the reference the direct writes are compared with).
    bool direct_dots = true;
    // Runs of characters handed to the video service in one call where it
    // takes them; false makes each character its own requests (write
    // character, read and move the cursor), the reference the runs are
    // compared with.
    bool direct_text = true;

    // The resident monochrome graphics service once loaded into the machine
    // (it stays loaded; installing puts it in front of the video service).
    HerculesService* hercules = nullptr;
    FarPointer hercules_entry{};
};

}  // namespace skelmar
