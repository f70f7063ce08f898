// The status screen: the main settings in words and numbers.
#include "ui/status_screen.hpp"

#include "scene/number_fields.hpp"

namespace skelmar {

std::vector<std::string> status_screen_lines(const ProgramState& state) {
    const ViewSettings& view = state.view;
    const UserSettings& user = state.user;
    // Starts with twelve empty strings, so the heading added next lands after them;
    // show_status_screen prints each of these as an empty line.
    std::vector<std::string> lines(12);
    lines.emplace_back("THE STATUS OF THE MAJOR PARAMETERS:");
    lines.emplace_back();

    // Field of view and rotation are kept in radians, shown in degrees.
    lines.push_back("Field of view (deg)=" + format_fixed(static_cast<double>(view.field_of_view) * rad_to_deg, 10, 6));
    lines.push_back("Time increment (sec)=" + format_fixed(user.time_step, 8, 0));

    // A mode outside 0 to 2 adds no line, and the same holds for the other switches and if-chains
    // below, so the list can come out shorter.
    switch (view.observer_mode) {
    case 0: lines.emplace_back("Observer is on the spacecraft"); break;
    case 1: lines.emplace_back("Observer is external"); break;
    case 2: lines.emplace_back("Observer is near the center of the Earth"); break;
    default: break;
    }

    // Slots up to the satellite count name a satellite; any higher slot means the central body.
    if (view.target_slot <= state.constants.satellite_count)
        lines.push_back("Pointing at satellite " + format_integer(view.target_slot, 2));
    else
        lines.emplace_back("Pointing at the central body");

    // A fixed pointing is reported as fixed whatever the offsets are; only an unfixed pointing
    // tells zero offsets apart from an offset in either R.A. or colatitude.
    if (user.pointing_fixed == 1)
        lines.emplace_back("Absolute R.A. and Dec pointing is fixed");
    else if (view.offset_ra == 0 && view.offset_colat == 0)
        lines.emplace_back("Absolute R.A. and Dec. pointing is unfixed");
    else
        lines.emplace_back("Absolute R.A. and Dec. pointing is unfixed and offset");

    switch (view.grid_mode) {
    case 0: lines.emplace_back("Grids on bodies are off"); break;
    case 1: lines.emplace_back("Grids on bodies are on, no landmarks"); break;
    case 2: lines.emplace_back("Grids on bodies are on, with landmarks"); break;
    default: break;
    }

    // Thousandths of a magnitude cut to tenths: the 99 that a typed limit
    // carries (4.0 is kept as 4099) is dropped, so 4099 shows as 4.0.
    const float limit_mag = static_cast<float>(view.star_limit_milli / 100) * 0.1f;
    lines.push_back("The star magnitude limit is " + format_fixed(limit_mag, 4, 1));

    // erase_previous 0 means scenes are not erased, which the screen reports as trace on.
    if (view.erase_previous == 0)
        lines.emplace_back("Trace is on");
    else if (view.erase_previous == 1)
        lines.emplace_back("Trace is off");

    // Formatted once and used by whichever orientation line applies.
    const std::string rotation_deg = format_fixed(static_cast<double>(view.field_rotation) * rad_to_deg, 8, 2);
    if (view.north_up == 0)
        lines.push_back("Field orientation is normal, plus a rotation of " + rotation_deg + " degrees");
    else if (view.north_up == 1)
        lines.push_back("Field orientation is North Celestial up, plus a rotation of" + rotation_deg + " degrees");

    switch (user.sensitivity_level) {
    case 1: lines.emplace_back("Sensitivity level is 1 (X .1)"); break;
    case 2: lines.emplace_back("Sensitivity level is 2 (X 1.)"); break;
    case 3: lines.emplace_back("Sensitivity level is 3 (X 4.)"); break;
    case 4: lines.emplace_back("Sensitivity level is 4 (X 8.)"); break;
    default: break;
    }
    lines.emplace_back();
    return lines;
}

// Empty entries become bare line ends, so no blank is written on them; every other line is written
// with one leading blank.
void show_status_screen(Console& console, const ProgramState& state) {
    for (const std::string& line : status_screen_lines(state)) {
        if (line.empty())
            console.new_line();
        else
            console.write_line(" " + line);
    }
}

}  // namespace skelmar
