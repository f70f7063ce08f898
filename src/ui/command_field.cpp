// Field commands: the width of the field (zoom, typed, a list of fixed
// sizes), its rotation about the boresight, and celestial north up.
#include <cmath>
#include <string>

#include "ui/command_table.hpp"
#include "ui/prompt_format.hpp"

namespace skelmar {
namespace {

// Field of view limits: 1e-6 degree and 50 degrees, rad.
constexpr float min_field_rad = 1.74532e-8f;
constexpr float max_field_rad = 0.872665f;
constexpr double min_field_deg = 1.0e-6;
constexpr double max_field_deg = 50.0;
// One rotation step at sensitivity 1.0: 5 degrees, rad.
constexpr double rotation_step_rad = 5.0 * deg_to_rad;

CommandEnd zoom_in(CommandCall& call) {
    float& fov = call.state.view.field_of_view;
    fov *= 1.0f - 0.1f * call.dispatcher.sensitivity_factor;
    if (fov < min_field_rad) fov = min_field_rad;
    return CommandEnd::new_picture;
}

CommandEnd zoom_out(CommandCall& call) {
    float& fov = call.state.view.field_of_view;
    fov *= 1.0f + 0.1f * call.dispatcher.sensitivity_factor;
    if (fov > max_field_rad) fov = max_field_rad;
    return CommandEnd::new_picture;
}

CommandEnd ask_field(CommandCall& call) {
    PromptScreen& screen = call.screen;
    float& fov = call.state.view.field_of_view;
    screen.enter();
    screen.blank_line();
    screen.line("Field (deg)=" + format_fixed(fov * rad_to_deg, 10, 6));
    screen.line("Input field of view (degrees) as: x.x");
    screen.line("Carriage return does not affect field");
    const std::optional<double> typed = call.read_number();
    if (!typed) return call.input_error();
    double v = *typed;
    if (v != 0.0) {
        if (v < min_field_deg) v = min_field_deg;
        if (v > max_field_deg) v = max_field_deg;
        fov = static_cast<float>(v * deg_to_rad);
    }
    return CommandEnd::new_picture;
}

// The list of fixed fields: the inner frame, twice the inner frame, the
// outer frame, then 15, 30 and 45 degrees.
CommandEnd cycle_field_size(CommandCall& call) {
    DispatcherState& d = call.dispatcher;
    const auto& frame_width = call.state.mission.frame_width;
    d.field_size_index += 1;
    if (d.field_size_index > 6 || d.field_size_index < 1) d.field_size_index = 1;
    float fov = 0;
    switch (d.field_size_index) {
        case 1: fov = frame_width[0]; break;
        case 2: fov = 2.0f * frame_width[0]; break;
        case 3: fov = frame_width[2]; break;
        default: fov = d.fixed_sizes[static_cast<std::size_t>(d.field_size_index - 4)]; break;
    }
    call.state.view.field_of_view = fov;
    return CommandEnd::new_picture;
}

// Turning the field is meaningless from a point in space, where the view is
// always set up with celestial north up.
bool rotation_refused(CommandCall& call) {
    if (call.state.view.observer_mode != 1) return false;
    call.screen.enter();
    call.screen.line("Rotation is not permissible when viewing from any point in space.");
    call.screen.line("Hit a key to continue.");
    return true;
}

CommandEnd rotate_ccw(CommandCall& call) {
    if (rotation_refused(call)) return CommandEnd::next_key;
    call.state.view.field_rotation += static_cast<float>(rotation_step_rad) * call.dispatcher.sensitivity_factor;
    return CommandEnd::new_picture;
}

CommandEnd rotate_cw(CommandCall& call) {
    if (rotation_refused(call)) return CommandEnd::next_key;
    call.state.view.field_rotation -= static_cast<float>(rotation_step_rad) * call.dispatcher.sensitivity_factor;
    return CommandEnd::new_picture;
}

CommandEnd zero_rotation(CommandCall& call) {
    if (rotation_refused(call)) return CommandEnd::next_key;
    call.state.view.field_rotation = 0;
    return CommandEnd::new_picture;
}

CommandEnd toggle_north_up(CommandCall& call) {
    PromptScreen& screen = call.screen;
    ViewSettings& view = call.state.view;
    screen.enter();
    const std::string rotation = format_fixed(view.field_rotation * rad_to_deg, 8, 2) + " degrees";
    const std::string north_text = "North Celestial will be up, plus a rotation of " + rotation;
    screen.blank_line();
    // Only the spacecraft's view of a planet can have either orientation.
    if (view.observer_mode != 0 || call.state.mission.body_number >= 10) {
        screen.overwrite(north_text);
        screen.line(hit_a_key_message);
        return CommandEnd::next_key;
    }
    return repeat_while_key(
        call, 'N', "Hit N again or a key to continue",
        [&] { return view.north_up == 0 ? "Field orientation will be normal, plus a rotation of " + rotation : north_text; },
        [&] { view.north_up = view.north_up == 0 ? 1 : 0; });
}

constexpr Command commands[] = {
    {'c', zoom_in, "Zoom in"},
    {'v', zoom_out, "Zoom out"},
    {'!', ask_field, "Input any field"},
    {'x', cycle_field_size, "Cycle field sizes"},
    {'3', rotate_ccw, "Rotate field CCW"},
    {'4', rotate_cw, "Rotate field CW"},
    {'2', zero_rotation, "Zero field rotation"},
    {'N', toggle_north_up, "Toggle N. Celestial up and normal field"},
};

}  // namespace

std::span<const Command> field_commands() { return commands; }

}  // namespace skelmar
