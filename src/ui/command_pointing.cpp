// Pointing commands: the aimed body, a typed right ascension and
// declination, offsets from the aimed direction, and holding the absolute
// pointing fixed while time runs.
#include <cmath>
#include <cstddef>
#include <string>

#include "ui/command_table.hpp"
#include "ui/number_line.hpp"
#include "ui/prompt_format.hpp"

namespace skelmar {
namespace {

CommandEnd cycle_target(CommandCall& call) {
    ViewSettings& view = call.state.view;
    view.target_slot += 1;
    if (view.target_slot > call.state.constants.satellite_count + 1) view.target_slot = 1;
    return CommandEnd::new_picture;
}

// The digit that selects satellite k: 1 to 9 for satellites 1 to 9, 0 for
// 10; satellites 11 to 20 share the digits of 1 to 10, and the lower number
// wins.
uint8_t satellite_digit(int32_t k) {
    const int32_t d = k > 10 ? k - 10 : k;
    return static_cast<uint8_t>('0' + d % 10);
}

CommandEnd target_by_digit(CommandCall& call) {
    const uint8_t key = call.read_key();
    const int32_t n = call.state.constants.satellite_count;
    int32_t slot = n + 1;  // anything but a satellite's digit: the central body
    for (int32_t k = 1; k <= n; ++k) {
        if (satellite_digit(k) == key) {
            slot = k;
            break;
        }
    }
    call.state.view.target_slot = slot;
    return CommandEnd::new_picture;
}

CommandEnd ask_ra_dec(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    screen.line("Input R.A. and Dec. (deg) as: +x.x,-x.x/ [You must");
    screen.line("type a / to return and keep the same pointing!]");
    // An empty line does not end the answer: the values may run on over
    // lines until both are typed or a slash ends them.
    ListInput input(2);
    ListInput::Status status = ListInput::Status::needs_more;
    while (status == ListInput::Status::needs_more) status = input.feed(screen.read_line());
    // Nothing is requested from a half-read answer: a right ascension kept
    // in degrees would be taken as radians.
    if (status == ListInput::Status::error) return call.input_error();
    // A value not typed leaves the request as it is (no request: 0).
    ViewSettings& view = call.state.view;
    if (input.value(0)) view.requested_ra = *input.value(0) * deg_to_rad;
    if (input.value(1)) view.requested_dec = *input.value(1) * deg_to_rad;
    return CommandEnd::new_picture;
}

// Moves the pointing by delta (rad) along a picture axis, given by the
// row of the field rotation that starts at element Row of screen_rotation
// (0: left and right, 2: up and down), as (m_colat, m_ra): the polar angle
// by m_colat delta and the azimuth by m_ra delta / sin(point_polar), so that
// the step on the sky is delta. delta = Sign x 0.03 x field of view x
// sensitivity. At a polar angle of exactly 0 or pi the azimuth has no
// meaning and is left alone.
template <std::size_t Row, int Sign>
CommandEnd offset_pointing(CommandCall& call) {
    const auto& m = call.state.scene.screen_rotation;
    const float m_colat = m[Row];
    const float m_ra = m[Row + 1];
    ViewSettings& view = call.state.view;
    const float delta = static_cast<float>(Sign) * 0.03f * view.field_of_view * call.dispatcher.sensitivity_factor;
    view.offset_colat += m_colat * delta;
    // sin(pi) in 64 bits is 1.2e-16, not 0: at the lower pole the azimuth
    // would jump by some 1e13 rad. Both poles come exactly from the acos of
    // the frame, so exact comparisons find them.
    const double polar = call.state.scene.point_polar;
    if (polar != 0.0 && polar != pi) view.offset_ra += m_ra * delta / std::sin(polar);
    return CommandEnd::new_picture;
}

CommandEnd zero_offsets(CommandCall& call) {
    call.state.view.offset_ra = 0;
    call.state.view.offset_colat = 0;
    return CommandEnd::new_picture;
}

CommandEnd fix_pointing(CommandCall& call) {
    PromptScreen& screen = call.screen;
    UserSettings& user = call.state.user;
    screen.enter();
    screen.blank_line();
    return repeat_while_key(
        call, '+', "To change status hit + again; to keep current status, hit a key",
        [&] { return padded_to(user.pointing_fixed == 1 ? "Pointing is fixed." : "Pointing is unfixed.", 78); },
        [&] {
            call.dispatcher.fixed_ra = call.state.scene.shown_ra;
            call.dispatcher.fixed_dec = call.state.scene.shown_dec;
            if (user.pointing_fixed == 0) {
                user.pointing_fixed = 1;
            } else {
                user.pointing_fixed = 0;
                call.state.view.offset_ra = 0;
                call.state.view.offset_colat = 0;
            }
        });
}

constexpr Command commands[] = {
    {'t', cycle_target, "Cycles viewed body"},
    {'=', target_by_digit, "Hit with body #"},
    {'/', ask_ra_dec, "Input RA and DEC"},
    {'d', offset_pointing<0, +1>, "Offset to left"},
    {'f', offset_pointing<0, -1>, "Offset to right"},
    {'r', offset_pointing<2, +1>, "Offset up"},
    {'e', offset_pointing<2, -1>, "Offset down"},
    {'h', zero_offsets, "Zero offsets"},
    {'+', fix_pointing, "Fix/unfix RA & DEC"},
};

}  // namespace

std::span<const Command> pointing_commands() { return commands; }

}  // namespace skelmar
