// Observer commands: where the picture is seen from (the spacecraft, a point
// in space around the central body, the centre of the Earth) and how that
// external point moves.
#include <cmath>
#include <string>

#include "ui/command_table.hpp"
#include "ui/number_line.hpp"

namespace skelmar {
namespace {

// Limits of the external observer: distance from the centre of the central
// body, km; latitude and longitude change, degrees.
constexpr float max_external_distance_km = 1.0e12f;
// This floor keeps move_in from shrinking the distance towards zero. At sensitivity 1, 1.05 km
// becomes 0.945 km, which is raised to 1 km.
constexpr float min_external_distance_km = 1.0f;
// A longitude change is limited to just under one full turn in either direction.
constexpr double max_longitude_change_deg = 359.999;
// Typed latitudes are clamped to this value, so an answer of 95 becomes 89.9999 degrees.
constexpr double max_latitude_deg = 89.9999;

// observer_mode 1 is the external point; only it has a distance, latitude and longitude to change.
bool external_observer(const CommandCall& call) { return call.state.view.observer_mode == 1; }

// Returns next_key with no setting changed, so no new picture is made.
CommandEnd not_external(CommandCall& call) {
    call.screen.enter();
    call.screen.blank_line();
    call.screen.line("Not on external observer -- hit a key to continue");
    return CommandEnd::next_key;
}

CommandEnd observe_from_spacecraft(CommandCall& call) {
    call.state.view.observer_mode = 0;
    // Bodies numbered above 9 are always seen with north up, and planets 1 to 9 start with normal
    // orientation. toggle_north_up also refuses changes for body numbers of 10 and above.
    call.state.view.north_up = call.state.mission.body_number > 9 ? 1 : 0;
    return CommandEnd::new_picture;
}

CommandEnd observe_from_space(CommandCall& call) {
    call.state.view.observer_mode = 1;
    // From a point in space or from the Earth's centre the view is always north up, and
    // toggle_north_up will not change it while observer_mode is not 0.
    call.state.view.north_up = 1;
    return CommandEnd::new_picture;
}

CommandEnd observe_from_earth(CommandCall& call) {
    call.state.view.observer_mode = 2;
    call.state.view.north_up = 1;
    return CommandEnd::new_picture;
}

CommandEnd move_out(CommandCall& call) {
    if (!external_observer(call)) return not_external(call);
    float& d = call.state.view.external_distance;
    // At sensitivity 1, 1e8 km becomes 1.1e8 km; the result never exceeds 1e12 km.
    d *= 1.0f + 0.1f * call.dispatcher.sensitivity_factor;
    if (d > max_external_distance_km) d = max_external_distance_km;
    return CommandEnd::new_picture;
}

CommandEnd move_in(CommandCall& call) {
    if (!external_observer(call)) return not_external(call);
    float& d = call.state.view.external_distance;
    // At sensitivity 1 each call keeps 90 percent of the distance.
    d *= 1.0f - 0.1f * call.dispatcher.sensitivity_factor;
    if (d < min_external_distance_km) d = min_external_distance_km;
    return CommandEnd::new_picture;
}

CommandEnd over_pole(CommandCall& call) {
    if (!external_observer(call)) return not_external(call);
    // The pole is set to exactly half_pi here, beyond the 89.9999-degree limit that applies to
    // typed latitudes.
    call.state.view.external_latitude = static_cast<float>(half_pi);
    call.state.view.external_longitude = 0;
    return CommandEnd::new_picture;
}

CommandEnd in_equator(CommandCall& call) {
    if (!external_observer(call)) return not_external(call);
    call.state.view.external_latitude = 0;
    call.state.view.external_longitude = 0;
    return CommandEnd::new_picture;
}

// Returns low below the range, high above it, and v itself otherwise.
double clamped(double v, double low, double high) { return v < low ? low : (v > high ? high : v); }

// Each answer takes effect before the next question, so an answer that
// cannot be read keeps the ones before it.
CommandEnd ask_external_point(CommandCall& call) {
    if (!external_observer(call)) return not_external(call);
    PromptScreen& screen = call.screen;
    ViewSettings& view = call.state.view;
    screen.enter();
    screen.blank_line();
    screen.line("External observer is with respect to the planet or comet only.");
    screen.line("Input DELTA observation longitude, degrees (carriage return for no change)");
    const std::optional<double> longitude_change = call.read_number();
    if (!longitude_change) return call.input_error();
    // An answer of zero leaves the longitude unchanged. Any other answer is subtracted, so +10
    // lowers the longitude by 10 degrees, and the result is not wrapped into a single turn.
    if (*longitude_change != 0.0) {
        const double d = clamped(*longitude_change, -max_longitude_change_deg, max_longitude_change_deg);
        view.external_longitude = static_cast<float>(view.external_longitude - d * deg_to_rad);
    }

    screen.line("Input observation latitude, degrees (carriage return for no change)");
    // The latitude is read as raw text so that a blank line (no change) can be told apart from a
    // typed 0, which is a valid latitude.
    const std::string latitude_text = screen.read_line().substr(0, number_line_width);
    if (latitude_text.find_first_not_of(' ') != std::string::npos) {
        const std::optional<double> latitude = read_number_field(latitude_text);
        if (!latitude) return call.input_error();
        const double latitude_deg = clamped(*latitude, -max_latitude_deg, max_latitude_deg);
        view.external_latitude = static_cast<float>(latitude_deg * deg_to_rad);
    }

    screen.line("Input observation distance, kilometers (carriage return for no change)");
    const std::optional<double> distance = call.read_number();
    if (!distance) return call.input_error();
    // Zero or negative answers keep the current distance; a positive answer is clamped, so 0.5
    // becomes 1 km.
    if (*distance > 0.0) {
        view.external_distance =
            static_cast<float>(clamped(*distance, min_external_distance_km, max_external_distance_km));
    }
    return CommandEnd::new_picture;
}

// Each entry pairs a key with its handler and its help text.
constexpr Command commands[] = {
    {'g', observe_from_spacecraft, "Observe from S/C"},
    {'6', observe_from_space, "Observe from space"},
    {'5', observe_from_earth, "Observe from Earth"},
    {'7', move_out, "Increase distance"},
    {'8', move_in, "Decrease distance"},
    {'9', over_pole, "Over planet pole"},
    {'0', in_equator, "In planet equator"},
    {'#', ask_external_point, "Long, Lat, distance"},
};

}  // namespace

std::span<const Command> observer_commands() { return commands; }

}  // namespace skelmar
