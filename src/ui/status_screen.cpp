// The status screen: the main settings in words and numbers.
#include "ui/status_screen.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace skelmar {

namespace {

// A real right-aligned in `width` columns with `decimals` decimals, halves
// rounded away from zero as fixed-layout listings round them; with no
// decimals the point is still written ("   3600."). A value that rounds to
// zero has no minus sign. A value too wide for the field fills it with
// asterisks, as such a listing shows an overflow.
std::string fixed_real(double value, int width, int decimals) {
    double magnitude = std::fabs(value);
    // An exact tie at the last decimal (12.5 to no decimals) would print
    // rounded to even; the exact decimal expansion tells a tie apart.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", decimals + 40, magnitude);
    const std::string_view exact = digits;
    const size_t point = exact.find('.');
    const size_t last = point + static_cast<size_t>(decimals) + 1;
    if (point != std::string_view::npos && exact.size() > last && exact[last] == '5' &&
        exact.find_first_not_of('0', last + 1) == std::string_view::npos)
        magnitude = std::nextafter(magnitude, HUGE_VAL);
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, decimals == 0 ? "%.*f." : "%.*f", decimals, magnitude);
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) return std::string(static_cast<size_t>(width), '*');
    // A negative value that rounds to zero ("-0.00") shows no sign, as the
    // prompts and the status lines show it.
    std::string text = buffer;
    if (value < 0 && text.find_first_of("123456789") != std::string::npos) text.insert(0, 1, '-');
    if (static_cast<int>(text.size()) > width) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// An integer right-aligned in `width` columns; asterisks when too wide.
std::string fixed_integer(int32_t value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

}  // namespace

std::vector<std::string> status_screen_lines(const ProgramState& state) {
    const ViewSettings& view = state.view;
    const UserSettings& user = state.user;
    std::vector<std::string> lines(12);
    lines.emplace_back("THE STATUS OF THE MAJOR PARAMETERS:");
    lines.emplace_back();

    // Field of view and rotation are kept in radians, shown in degrees.
    lines.push_back("Field of view (deg)=" + fixed_real(static_cast<double>(view.field_of_view) * rad_to_deg, 10, 6));
    lines.push_back("Time increment (sec)=" + fixed_real(user.time_step, 8, 0));

    switch (view.observer_mode) {
    case 0: lines.emplace_back("Observer is on the spacecraft"); break;
    case 1: lines.emplace_back("Observer is external"); break;
    case 2: lines.emplace_back("Observer is near the center of the Earth"); break;
    default: break;
    }

    if (view.target_slot <= state.constants.satellite_count)
        lines.push_back("Pointing at satellite " + fixed_integer(view.target_slot, 2));
    else
        lines.emplace_back("Pointing at the central body");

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
    lines.push_back("The star magnitude limit is " + fixed_real(limit_mag, 4, 1));

    if (view.erase_previous == 0)
        lines.emplace_back("Trace is on");
    else if (view.erase_previous == 1)
        lines.emplace_back("Trace is off");

    const std::string rotation_deg = fixed_real(static_cast<double>(view.field_rotation) * rad_to_deg, 8, 2);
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

void show_status_screen(Console& console, const ProgramState& state) {
    for (const std::string& line : status_screen_lines(state)) {
        if (line.empty())
            console.new_line();
        else
            console.write_line(" " + line);
    }
}

}  // namespace skelmar
