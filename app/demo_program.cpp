#include "demo_program.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/program_stop.hpp"
#include "state/program_state.hpp"
#include "device/console.hpp"
#include "device/device_state.hpp"
#include "device/graphics_device.hpp"
#include "device/keyboard_input.hpp"
#include "platform/machine.hpp"

namespace skelmar {

namespace {

struct DemoState {
    DisplayState display;
    std::unique_ptr<DeviceState> dev;  // made when the program starts on its machine
    bool in_graphics = false;
};

// Writes text at the 1-based cell (row, column) of page 0.
void text_at(DeviceState& dev, int row, int column, std::string_view s, int colour) {
    set_cursor(dev, row, column, 0);
    write_text(dev, 0, s, static_cast<int32_t>(s.size()), colour, 0, 0);
}

void box(DeviceState& dev, int x1, int y1, int x2, int y2, int colour, int shape) {
    draw_shape(dev, 0, x1, y1, x2, y2, colour, shape, 0, 0, {});
}

// The picture common to every adapter: a frame round the screen, a fan of
// lines from the bottom-left corner, a dashed line, a title and the key menu.
void draw_common(DeviceState& dev, const ModeGeometry& g, std::string_view title, bool colours) {
    const int w = g.width - 1, h = g.height - 1;
    const int lit = colours ? 7 : 1;
    box(dev, 0, 0, w, h, lit, 1);
    for (int k = 0; k < 8; ++k) {
        draw_shape(dev, 0, 1, h - 1, w / 2 + k * (w / 16), g.height / 3, colours ? 1 + k % 6 : 1, 0, 0, 0, {});
    }
    const std::array<uint8_t, 1> dashes = {0xF0};  // four dots on, four off
    draw_shape(dev, 0, 8, g.height / 3 - 8, w - 8, g.height / 3 - 8, colours ? 6 : 1, 0, 0, 1, dashes);
    text_at(dev, 2, 3, title, lit);
    text_at(dev, 3, 3, "Skelmar demonstration of the emulated screen and keyboard", lit);
    text_at(dev, 4, 3, "Keys: 1 CGA  2 EGA  3 Hercules  t text  p prompt  x stop  q quit", lit);
}

// A checkerboard of 8 x 8 pixel squares, the top-left square lit.
void checkerboard(DeviceState& dev, int x0, int y0, int squares_x, int squares_y) {
    for (int j = 0; j < squares_y; ++j)
        for (int i = 0; i < squares_x; ++i)
            if ((i + j) % 2 == 0) box(dev, x0 + 8 * i, y0 + 8 * j, x0 + 8 * i + 7, y0 + 8 * j + 7, 1, 2);
}

void leave_graphics(DemoState& s) {
    if (s.in_graphics) leave_graphics_colour(*s.dev);
    s.in_graphics = false;
}

void show_picture(DemoState& s, DemoAdapter adapter) {
    DeviceState& dev = *s.dev;
    // The monochrome card's service must leave before another adapter's mode is set.
    if (s.display.display_adapter != static_cast<int32_t>(adapter)) leave_graphics(s);
    s.display.display_adapter = static_cast<int32_t>(adapter);
    enter_graphics(dev);
    clear_screen(dev);
    s.in_graphics = true;
    const VideoModeState mode = read_video_mode(dev);
    const ModeGeometry g = mode_geometry(mode.mode, adapter == DemoAdapter::hercules);
    switch (adapter) {
        case DemoAdapter::ega:
            draw_common(dev, g, "EGA 640 x 350, 16 colours of the scene palette", true);
            // Sixteen bars: colour k from x = 40k to 40k + 39, rows 250 to 309,
            // numbered in text row 24 (pixel rows 322 to 335).
            for (int k = 0; k < 16; ++k) box(dev, 40 * k, 250, 40 * k + 39, 309, k, 2);
            for (int k = 0; k < 16; ++k) text_at(dev, 24, 5 * k + 2, std::to_string(k), 7);
            break;
        case DemoAdapter::cga:
            draw_common(dev, g, "CGA 640 x 200, two colours", false);
            checkerboard(dev, 480, 120, 16, 8);
            break;
        case DemoAdapter::hercules:
            draw_common(dev, g, "Hercules 720 x 348, two colours", false);
            checkerboard(dev, 560, 200, 16, 16);
            break;
    }
}

void show_text_screen(DemoState& s, Console& console) {
    leave_graphics(s);
    console.write_line(" Skelmar demonstration of the emulated screen and keyboard.");
    console.write_line(" Keys: 1 CGA  2 EGA  3 Hercules  t text  p prompt  x stop  q quit");
}

int run_demo(Machine& machine, Console& console, DemoAdapter first, DemoState& s) {
    s.dev = std::make_unique<DeviceState>(machine, s.display);
    s.display.display_adapter = static_cast<int32_t>(first);
    show_picture(s, first);
    for (;;) {
        // Command characters: Esc, a control character, arrives as a blank.
        switch (get_command_key(*s.dev)) {
            case '1': show_picture(s, DemoAdapter::cga); break;
            case '2': show_picture(s, DemoAdapter::ega); break;
            case '3': show_picture(s, DemoAdapter::hercules); break;
            case 't': show_text_screen(s, console); break;
            case 'p': {
                if (s.in_graphics) show_text_screen(s, console);
                console.write_line(" Type a line and press Enter:");
                const std::string answer = console.read_line();
                console.write_line(" You typed \"" + answer + "\" (" + std::to_string(answer.size()) + " characters)");
                break;
            }
            case 'x':
                stop_program({demo_stop_line}, demo_stop_status);
            case 'q':
            case ' ':
                leave_graphics(s);
                return 0;
            default:
                break;
        }
    }
}

}  // namespace

HostedProgram demo_program(DemoAdapter first_adapter) {
    auto state = std::make_shared<DemoState>();
    HostedProgram program;
    program.title = "Skelmar demonstration";
    program.run = [state, first_adapter](Machine& m, Console& console) {
        return run_demo(m, console, first_adapter, *state);
    };
    program.leave_graphics = [state](Machine&) {
        if (state->dev) {
            leave_graphics_bw(*state->dev);
            state->in_graphics = false;
        }
    };
    return program;
}

}  // namespace skelmar
