// Scene and information commands: grids and landmarks, labels, resolution,
// screen dimensions, the star magnitude limit, sensitivity, the star list,
// the status screen and the stop command.
#include <cmath>
#include <string>

#include "base/program_stop.hpp"
#include "device/graphics_device.hpp"
#include "scene/star_field.hpp"
#include "ui/command_table.hpp"
#include "ui/number_line.hpp"
#include "ui/prompt_format.hpp"

namespace skelmar {
namespace {

// Scene resolution tolerance of levels 1 (very low) to 5 (very high), field
// units.
constexpr float resolution_steps[5] = {3.5f, 2.2f, 1.2f, 0.7f, 0.2f};
// Multiplier of the step commands at sensitivity levels 1 to 4.
constexpr float sensitivity_factors[4] = {0.1f, 1.0f, 4.0f, 8.0f};
// Star limit that shows no stars, thousandths of a magnitude.
constexpr int32_t no_stars_limit_milli = -3000;

double clamped(double v, double low, double high) { return v < low ? low : (v > high ? high : v); }

CommandEnd toggle_grids(CommandCall& call) {
    int32_t& grid = call.state.view.grid_mode;
    grid = grid == 0 ? 1 : 0;
    return CommandEnd::new_picture;
}

CommandEnd toggle_landmarks(CommandCall& call) {
    int32_t& grid = call.state.view.grid_mode;
    grid = grid < 2 ? 2 : 1;
    return CommandEnd::new_picture;
}

CommandEnd cycle_labels(CommandCall& call) {
    int32_t& level = call.state.view.label_level;
    level += 1;
    if (level > 2) level = 0;
    return CommandEnd::new_picture;
}

CommandEnd ask_resolution(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    screen.line("Input resolution of scenes:");
    screen.line("1=very low, 2=low, 3=medium (default), 4=high, 5=very high");
    const std::string answer = screen.read_line();
    const std::optional<int32_t> digit = read_integer_field(std::string_view(answer).substr(0, 1));
    if (!digit) return call.input_error();
    const int32_t level = *digit == 0 ? 3 : *digit;
    if (level >= 1 && level <= 5) call.state.view.resolution_step = resolution_steps[level - 1];
    return CommandEnd::new_picture;
}

// Screen width and height in pixels of the adapter (1 CGA, 2 EGA, 3 the
// monochrome graphics card).
int32_t screen_width_px(int32_t adapter) { return adapter == 3 ? 720 : 640; }
int32_t screen_height_px(int32_t adapter) { return adapter == 1 ? 200 : (adapter == 2 ? 350 : 348); }

// Shrinks the picture by h across (0.5 to 1) and v down (0.9 to 1) from the
// start-up transform, keeping the picture centre on the same pixel; 0 leaves
// that direction as it is, 1 restores the start-up size.
CommandEnd ask_screen_dimensions(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    screen.line("Input adjustment to default horizontal (range: .5 to 1.00)");
    screen.line("(carriage return for no change, 1.0 for default):");
    const std::optional<double> h_typed = call.read_number();
    if (!h_typed) return call.input_error();
    screen.line("Input adjustment to default vertical (range: .9 to 1.00)");
    screen.line(" Labelling will condense vertically at .9");
    screen.line("(carriage return for no change, 1.0 for default):");
    const std::optional<double> v_typed = call.read_number();
    if (!v_typed) return call.input_error();

    DispatcherState& d = call.dispatcher;
    ScreenTransform& transform = call.state.display.screen_transform;
    const int32_t adapter = call.state.display.display_adapter;
    // Answers are clamped before they are narrowed to 32 bits.
    if (*h_typed != 0.0) {
        const float h = static_cast<float>(clamped(*h_typed, 0.5, 1.0));
        transform.scale_x = d.default_screen_transform.scale_x * h;
        const float shift_px = (1.0f - h) * static_cast<float>(screen_width_px(adapter)) / 2.0f;
        transform.offset_x = d.default_screen_transform.offset_x - static_cast<int32_t>(std::lround(shift_px));
    }
    if (*v_typed != 0.0) {
        const float v = static_cast<float>(clamped(*v_typed, 0.9, 1.0));
        d.vertical_adjustment = v;
        transform.scale_y = d.default_screen_transform.scale_y * v;
        const float shift_px = (1.0f - v) * static_cast<float>(screen_height_px(adapter)) / 2.0f;
        transform.offset_y = static_cast<int32_t>(std::lround(shift_px)) - 1;
    }
    return CommandEnd::new_picture;
}

// The limit in thousandths of a magnitude: 1000 m + 99 for m >= 0 (so that
// every star of magnitude m.0 shows), 1000 m below 0, truncated.
CommandEnd ask_star_limit(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    screen.line("Input star magnitude limit (default=4.0; -2.0=no stars; 5.0=max)");
    const std::optional<double> typed = call.read_number();
    if (!typed) return call.input_error();
    const float m = *typed == 0.0 ? 4.0f : static_cast<float>(clamped(*typed, -4.0, 5.0));
    call.state.view.star_limit_milli = static_cast<int32_t>(m >= 0.0f ? 1000.0f * m + 99.0f : 1000.0f * m);
    return CommandEnd::new_picture;
}

CommandEnd remove_stars(CommandCall& call) {
    call.state.view.star_limit_milli = no_stars_limit_milli;
    return CommandEnd::new_picture;
}

CommandEnd cycle_sensitivity(CommandCall& call) {
    PromptScreen& screen = call.screen;
    UserSettings& user = call.state.user;
    screen.enter();
    screen.blank_line();
    return repeat_while_key(
        call, 'n', "Hit n again or another key to continue",
        [&] {
            return "Sensitivity level " + format_integer(user.sensitivity_level, 1) + " (" +
                   format_fixed(call.dispatcher.sensitivity_factor, 3, 1) + ")" + std::string(50, ' ');
        },
        [&] {
            user.sensitivity_level += 1;
            if (user.sensitivity_level > 4 || user.sensitivity_level < 1) user.sensitivity_level = 1;
            call.dispatcher.sensitivity_factor = sensitivity_factors[user.sensitivity_level - 1];
        });
}

CommandEnd list_stars(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    const StarListing* listing = call.context.star_listing;
    if (listing == nullptr || listing->count <= 0) {
        screen.line("No stars");
    } else {
        screen.line("First 20 stars:");
        screen.line("Magnitude    R.A.       Dec.");
        const int32_t count = listing->count < star_listing_capacity ? listing->count : star_listing_capacity;
        for (int32_t i = 1; i <= count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            double ra_deg = listing->ra_1e8[k] * 1.0e-8 * rad_to_deg;
            if (ra_deg < 0.0) ra_deg += 360.0;
            const double dec_deg = listing->dec_1e8[k] * 1.0e-8 * rad_to_deg;
            // 4X, F4.1, 3X, F9.5, 2X, F9.5: the first of the four blanks is
            // the line's own, so the values sit centred under the headings.
            screen.line("   " + format_fixed(listing->m10[k] * 0.1, 4, 1) + "   " + format_fixed(ra_deg, 9, 5) +
                        "  " + format_fixed(dec_deg, 9, 5));
        }
    }
    screen.line(hit_a_key_message);
    return CommandEnd::next_key;
}

CommandEnd status_screen(CommandCall& call) {
    call.screen.enter();
    if (call.context.show_status_screen) {
        call.screen.end_open_line();  // all twelve blank lines show after a dialogue line
        call.context.show_status_screen();
        call.screen.resume_after_console_output();
    }
    call.screen.line(hit_a_key_message);
    return CommandEnd::next_key;
}

// Leaving asks for a confirmation on the black-and-white text screen; any
// answer but s returns to the picture. The top level closes the files.
CommandEnd stop_command(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter_black_and_white();
    screen.blank_line();
    screen.line("Type s, carriage return to stop program");
    const std::string answer = screen.read_line();
    if (!answer.empty() && (answer[0] == 's' || answer[0] == 'S')) stop_program({}, 0);
    enter_graphics(call.device);
    return CommandEnd::new_picture;
}

constexpr Command commands[] = {
    {'a', toggle_grids, "Body grids on/off"},
    {'z', toggle_landmarks, "Body landmarks on/off"},
    {'w', cycle_labels, "Level of labeling (3)"},
    {'&', ask_resolution, "Resolution factor"},
    {'$', ask_screen_dimensions, "Screen dimensions"},
    {'q', ask_star_limit, "Star magnitude limit"},
    {'Q', remove_stars, "Remove all stars"},
    {'n', cycle_sensitivity, "Sensitivity: 4 levels of zoom, point, rotation"},
    {'A', list_stars, "RA and DEC of stars"},
    {'Z', status_screen, "Parameter status"},
    {'y', stop_command, "Exit program (confirmation needed)"},
};

}  // namespace

std::span<const Command> scene_commands() { return commands; }

}  // namespace skelmar
