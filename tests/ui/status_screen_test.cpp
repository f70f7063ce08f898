// The status screen for hand-made settings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "device/console.hpp"
#include "device/device_rig.hpp"
#include "ui/dispatch_rig.hpp"
#include "ui/status_screen.hpp"

namespace skelmar::test {
namespace {

// Line numbers (0-based) of the settings in status_screen_lines.
constexpr size_t heading = 12, field = 14, increment = 15, observer = 16, target = 17, fixed = 18, grids = 19,
                 limit = 20, trace = 21, orientation = 22, sensitivity = 23;

float degrees(double d) { return static_cast<float>(d * pi / 180.0); }

// A run observing from an external point, aimed at satellite 2 of 3, with
// offsets, landmarks, no stars, trace on, north up turned 10 degrees
// clockwise, at the coarsest sensitivity step.
ProgramState external_view() {
    ProgramState s;
    s.constants.satellite_count = 3;
    s.view.field_of_view = degrees(3.0);
    s.user.time_step = 3600;
    s.view.observer_mode = 1;
    s.view.target_slot = 2;
    s.user.pointing_fixed = 0;
    s.view.offset_ra = 0.001;
    s.view.offset_colat = 0;
    s.view.grid_mode = 2;
    s.view.star_limit_milli = -3000;
    s.view.erase_previous = 0;
    s.view.north_up = 1;
    s.view.field_rotation = degrees(-10.0);
    s.user.sensitivity_level = 4;
    return s;
}

TEST(StatusScreen, OnTheTextScreen) {
    Rig rig(2);
    std::ostringstream transcript;
    Console console(rig.machine, &transcript);
    show_status_screen(console, external_view());

    const std::vector<std::string> want = {
        " THE STATUS OF THE MAJOR PARAMETERS:",
        "",
        " Field of view (deg)=  3.000000",
        " Time increment (sec)=   3600.",
        " Observer is external",
        " Pointing at satellite  2",
        " Absolute R.A. and Dec. pointing is unfixed and offset",
        " Grids on bodies are on, with landmarks",
        " The star magnitude limit is -3.0",
        " Trace is on",
        " Field orientation is North Celestial up, plus a rotation of  -10.00 degrees",
        " Sensitivity level is 4 (X 8.)",
        "",
    };
    // Twelve blank lines, the heading, a blank, ten settings and a blank
    // make 25 lines: the screen has scrolled up by one row and the cursor
    // waits on the bottom row for the caller's "Hit a key" line.
    const auto rows = displayed_text(rig.machine);
    for (int r = 0; r < 11; ++r) EXPECT_EQ(rows[r], std::string(80, ' ')) << r;
    for (size_t k = 0; k < want.size(); ++k) {
        std::string expected = want[k];
        expected.resize(80, ' ');
        EXPECT_EQ(rows[11 + k], expected) << k;
    }
    EXPECT_EQ(rows[24], std::string(80, ' '));
    EXPECT_EQ(rig.machine.video().cursors[0], (TextCursor{24, 0}));
}

TEST(StatusScreen, InitialSettingsOfAPlanetWithoutMoonsInView) {
    ProgramState s;
    s.constants.satellite_count = 0;
    s.view.field_of_view = degrees(1.0);
    s.user.time_step = -3600;
    s.view.target_slot = 1;  // n + 1: the central body
    s.user.pointing_fixed = 1;
    s.view.field_rotation = degrees(5.0);
    s.user.sensitivity_level = 1;
    const std::vector<std::string> want = {
        "THE STATUS OF THE MAJOR PARAMETERS:",
        "",
        "Field of view (deg)=  1.000000",
        "Time increment (sec)=  -3600.",
        "Observer is on the spacecraft",
        "Pointing at the central body",
        "Absolute R.A. and Dec pointing is fixed",
        "Grids on bodies are on, no landmarks",
        "The star magnitude limit is  4.0",
        "Trace is off",
        "Field orientation is normal, plus a rotation of     5.00 degrees",
        "Sensitivity level is 1 (X .1)",
        "",
    };
    const auto lines = status_screen_lines(s);
    ASSERT_EQ(lines.size(), 25u);
    for (size_t k = 0; k < heading; ++k) EXPECT_EQ(lines[k], "") << k;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + heading, lines.end()), want);
}

TEST(StatusScreen, EachSettingInWords) {
    struct Case {
        void (*set)(ProgramState&);
        size_t line;
        const char* text;
    };
    const Case cases[] = {
        {[](ProgramState& s) { s.view.observer_mode = 2; }, observer, "Observer is near the center of the Earth"},
        {[](ProgramState& s) { s.view.grid_mode = 0; }, grids, "Grids on bodies are off"},
        {[](ProgramState& s) { s.view.offset_ra = 0, s.view.offset_colat = 0; }, fixed,
         "Absolute R.A. and Dec. pointing is unfixed"},
        {[](ProgramState& s) { s.view.offset_ra = 0, s.view.offset_colat = -1e-9; }, fixed,
         "Absolute R.A. and Dec. pointing is unfixed and offset"},
        {[](ProgramState& s) { s.user.pointing_fixed = 1; }, fixed, "Absolute R.A. and Dec pointing is fixed"},
        {[](ProgramState& s) { s.user.sensitivity_level = 2; }, sensitivity, "Sensitivity level is 2 (X 1.)"},
        {[](ProgramState& s) { s.user.sensitivity_level = 3; }, sensitivity, "Sensitivity level is 3 (X 4.)"},
        // Slots 1 to n are satellites, n + 1 the central body.
        {[](ProgramState& s) { s.view.target_slot = 3; }, target, "Pointing at satellite  3"},
        {[](ProgramState& s) { s.view.target_slot = 4; }, target, "Pointing at the central body"},
        {[](ProgramState& s) { s.constants.satellite_count = 12, s.view.target_slot = 12; }, target,
         "Pointing at satellite 12"},
        // Magnitude limits in thousandths, cut to tenths.
        {[](ProgramState& s) { s.view.star_limit_milli = 4599; }, limit, "The star magnitude limit is  4.5"},
        {[](ProgramState& s) { s.view.star_limit_milli = 5099; }, limit, "The star magnitude limit is  5.0"},
        {[](ProgramState& s) { s.view.star_limit_milli = 99; }, limit, "The star magnitude limit is  0.0"},
        {[](ProgramState& s) { s.view.star_limit_milli = -1500; }, limit, "The star magnitude limit is -1.5"},
        {[](ProgramState& s) { s.view.star_limit_milli = -1901; }, limit, "The star magnitude limit is -1.9"},
        // Field widths in degrees with six decimals, from 1e-6 to 50 degrees.
        {[](ProgramState& s) { s.view.field_of_view = degrees(50.0); }, field, "Field of view (deg)= 50.000000"},
        {[](ProgramState& s) { s.view.field_of_view = degrees(1e-6); }, field, "Field of view (deg)=  0.000001"},
        {[](ProgramState& s) { s.view.field_of_view = degrees(0.25); }, field, "Field of view (deg)=  0.250000"},
        // Time steps: the typed limit of ten days fits; a step pushed beyond
        // the eight columns by the step keys shows as an overflow.
        {[](ProgramState& s) { s.user.time_step = 864000; }, increment, "Time increment (sec)= 864000."},
        {[](ProgramState& s) { s.user.time_step = 0; }, increment, "Time increment (sec)=      0."},
        {[](ProgramState& s) { s.user.time_step = 12.5f; }, increment, "Time increment (sec)=     13."},
        {[](ProgramState& s) { s.user.time_step = -1.0e7f; }, increment, "Time increment (sec)=********"},
        {[](ProgramState& s) { s.view.field_rotation = degrees(-357.5); }, orientation,
         "Field orientation is North Celestial up, plus a rotation of -357.50 degrees"},
        {[](ProgramState& s) { s.view.north_up = 0, s.view.field_rotation = 0; }, orientation,
         "Field orientation is normal, plus a rotation of     0.00 degrees"},
        {[](ProgramState& s) { s.view.erase_previous = 1; }, trace, "Trace is off"},
        // Negative values that round to zero show no sign: ten clockwise
        // steps at level 1 and one counter-clockwise step at level 2 leave
        // -7.45e-9 rad of 32-bit rounding; a typed step of -0.3 s.
        {[](ProgramState& s) { s.view.field_rotation = -7.450580597e-9f; }, orientation,
         "Field orientation is North Celestial up, plus a rotation of    0.00 degrees"},
        {[](ProgramState& s) { s.view.field_rotation = degrees(-0.006); }, orientation,
         "Field orientation is North Celestial up, plus a rotation of   -0.01 degrees"},
        {[](ProgramState& s) { s.user.time_step = -0.3f; }, increment, "Time increment (sec)=      0."},
        {[](ProgramState& s) { s.user.time_step = -0.5f; }, increment, "Time increment (sec)=     -1."},
    };
    for (const Case& c : cases) {
        ProgramState s = external_view();
        c.set(s);
        const auto lines = status_screen_lines(s);
        ASSERT_EQ(lines.size(), 25u);
        EXPECT_EQ(lines[c.line], c.text);
    }
}

// Z straight after a dialogue line of the same call (F8's "Hit a key to
// continue", answered with Z): the open line is ended first, so all twelve
// blank lines still stand between the dialogue and the heading.
TEST(StatusScreen, TwelveBlankLinesAfterADialogueLine) {
    DispatchRig rig;
    rig.context.show_status_screen = [&rig] { show_status_screen(rig.console, rig.state); };
    rig.dispatch("{F8}Zj");
    rig.console.finish();

    std::vector<std::string> lines;
    std::istringstream in(rig.transcript.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[0], " F8 exits from help; hit F1 to enter help");
    EXPECT_EQ(lines[1], " Hit a key to continue");
    for (size_t i = 2; i < 14; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
    EXPECT_EQ(lines[14], " THE STATUS OF THE MAJOR PARAMETERS:");
}

}  // namespace
}  // namespace skelmar::test
