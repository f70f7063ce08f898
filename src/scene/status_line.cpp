/*
 * Gathers a picture's status values from the program state, formats them as the two fixed-width
 * status lines plus the mission's lead-in cells, and writes or blanks them as screen text. The
 * formatters depend only on StatusValues and MissionAngles. Writing and clearing share the row
 * choice, the colour fixed once in StatusLineState, and put_leads, so a clear covers the same
 * cells a write fills. SceneStatusLines binds all of this to references for replace_picture's
 * hook.
 */
#include "scene/status_line.hpp"

#include <cmath>

#include "device/graphics_device.hpp"
#include "ephemeris/time_scales.hpp"
#include "scene/number_fields.hpp"

namespace skelmar {

StatusValues status_values_of(const ProgramState& state) {
    StatusValues v;
    v.ut_fields = state.time.ut_fields;
    const int32_t slot = state.view.target_slot;
    // The slot indexes body_range directly, so it is checked against 1..max_slots first. A slot of
    // 0 or out of range gives a range of 0 instead of reading outside the array.
    v.range_km = (slot >= 1 && slot <= max_slots) ? state.scene.body_range[static_cast<std::size_t>(slot)] : 0.0;
    v.field_of_view = state.view.field_of_view;
    v.shown_ra = state.scene.shown_ra;
    v.shown_dec = state.scene.shown_dec;
    v.point_azimuth = state.scene.point_azimuth;
    v.point_polar = state.scene.point_polar;
    v.phase_angle = state.scene.phase_angle;
    v.subobs_latitude = state.scene.subobs_latitude;
    v.subobs_longitude = state.scene.subobs_longitude;
    // Telescope values need both the "st" mission and observer mode 0. Without either, both lead
    // formatters return blanks.
    v.telescope_values = state.mission.mission_code == "st" && state.view.observer_mode == 0;
    v.sun_zenith_angle = state.scene.sun_zenith_angle;
    v.earth_limb_angle = state.scene.earth_limb_angle;
    v.moon_angle = state.scene.moon_angle;
    v.limb_lit = state.scene.limb_lit;
    return v;
}

MissionAngles mission_angles_of(const FixedText<4>& mission_code) {
    if (mission_code == "gll") return MissionAngles::clock_cone;
    // Any code not listed here, including an empty one, gets no lead-in cells.
    if (mission_code == "vgr1" || mission_code == "vgr2") return MissionAngles::azimuth_elevation;
    if (mission_code == "st") return MissionAngles::space_telescope;
    return MissionAngles::none;
}

std::string format_top_status_line(const StatusValues& values) {
    std::string s = " UT=";
    // Only the year field goes through two_digit_year. The other five fields are printed as they
    // stand, each in two columns followed by a blank.
    s += format_integer(two_digit_year(values.ut_fields[0]), 2) + " ";
    for (std::size_t k = 1; k < values.ut_fields.size(); ++k) s += format_integer(values.ut_fields[k], 2) + " ";
    s += "  KM=" + format_fixed(values.range_km, 14, 0);
    // The float field of view is widened before conversion: 0.05235988 rad times 57.2957795 shows
    // as 3.000000.
    s += "   DEG=" + format_fixed(static_cast<double>(values.field_of_view) * status_rad_to_deg, 9, 6);
    return s;
}

std::string format_bottom_status_line(const StatusValues& values) {
    std::string s = " RA DEC=";
    s += format_fixed(values.shown_ra * status_rad_to_deg, 8, 3) + "  ";
    s += format_fixed(values.shown_dec * status_rad_to_deg, 8, 3) + "  ";
    // Phase, latitude and longitude are already in degrees, so they are not converted.
    s += " PHASE=" + format_fixed(values.phase_angle, 5, 0);
    s += "   LT LG=" + format_fixed(values.subobs_latitude, 5, 0);
    s += "  " + format_fixed(values.subobs_longitude, 5, 0) + "  ";
    return s;
}

std::string format_top_lead(const StatusValues& values, MissionAngles angles) {
    const double azimuth_deg = values.point_azimuth * status_rad_to_deg;
    const double polar_deg = values.point_polar * status_rad_to_deg;
    switch (angles) {
        case MissionAngles::clock_cone:
            return " CLK CN=" + format_fixed(azimuth_deg, 6, 1) + format_fixed(polar_deg, 6, 1) + " ";
        case MissionAngles::azimuth_elevation:
            return "  AZ EL=" + format_fixed(azimuth_deg, 6, 1) + format_fixed(polar_deg, 6, 1) + " ";
        case MissionAngles::space_telescope:
            if (values.telescope_values) {
                return " SUN=" + format_fixed(values.sun_zenith_angle, 4, 0) + " MOON=" +
                       format_fixed(values.moon_angle, 4, 0) + "  ";
            }
            // The telescope with telescope_values unset falls through to the blank lead below.
            break;
        case MissionAngles::none:
            break;
    }
    // Returns 21 blanks, so the result keeps its stated length in every case.
    return std::string(static_cast<std::size_t>(status_top_lead_length), ' ');
}

std::string format_bottom_lead(const StatusValues& values, MissionAngles angles) {
    if (angles == MissionAngles::space_telescope && values.telescope_values) {
        return " LIMB=" + format_fixed(values.earth_limb_angle, 5, 0) + (values.limb_lit != 0 ? " LIT " : " DARK") +
               "   ";
    }
    return std::string(static_cast<std::size_t>(status_bottom_lead_length), ' ');
}

// This is an exact comparison with the float 0.9f: a factor of 0.9000001f keeps rows 1 and 25.
int32_t status_top_row(float vertical_adjustment) { return vertical_adjustment == 0.9f ? 2 : 1; }
int32_t status_bottom_row(float vertical_adjustment) { return vertical_adjustment == 0.9f ? 24 : 25; }

namespace {

int32_t status_colour(DeviceState& dev, StatusLineState& state) {
    if (!state.colour_chosen) {
        // The colour is fixed at the first call from the display adapter (2 gives 7, anything else
        // 1) and kept afterwards, so a later adapter change does not alter it.
        state.colour = dev.display.display_adapter == 2 ? 7 : 1;
        state.colour_chosen = true;
    }
    return state.colour;
}

void put_text(DeviceState& dev, int32_t colour, int32_t row, int32_t column, const std::string& text) {
    set_cursor(dev, row, column, 0);
    // The length passed is the string's own size, so each formatter's fixed width decides how many
    // cells are overwritten.
    write_text(dev, 0, text, static_cast<int32_t>(text.size()), colour, 0, 0);
}

// The lead-in cells are written after the lines: the bottom line's last two
// blanks run on into columns 1 and 2 of the following row.
void put_leads(DeviceState& dev, int32_t colour, float vertical_adjustment, MissionAngles angles,
               const std::string& top, const std::string& bottom) {
    // With no mission angles, columns 1 to 21 and 1 to 19 are left untouched.
    if (angles == MissionAngles::none) return;
    put_text(dev, colour, status_top_row(vertical_adjustment), 1, top);
    // Only the telescope has a bottom lead; the other missions write only the top one.
    if (angles == MissionAngles::space_telescope) {
        put_text(dev, colour, status_bottom_row(vertical_adjustment), 1, bottom);
    }
}

}  // namespace

void write_status_lines(DeviceState& dev, StatusLineState& state, const StatusValues& values,
                        MissionAngles angles, float vertical_adjustment) {
    const int32_t colour = status_colour(dev, state);
    put_text(dev, colour, status_top_row(vertical_adjustment), status_top_column, format_top_status_line(values));
    put_text(dev, colour, status_bottom_row(vertical_adjustment), status_bottom_column,
             format_bottom_status_line(values));
    put_leads(dev, colour, vertical_adjustment, angles, format_top_lead(values, angles),
              format_bottom_lead(values, angles));
}

void clear_status_lines(DeviceState& dev, StatusLineState& state, MissionAngles angles, float vertical_adjustment) {
    const int32_t colour = status_colour(dev, state);
    // Clearing writes blanks of the same lengths at the same positions as the formatted lines, so
    // nothing of an earlier write remains.
    put_text(dev, colour, status_top_row(vertical_adjustment), status_top_column,
             std::string(static_cast<std::size_t>(status_top_length), ' '));
    put_text(dev, colour, status_bottom_row(vertical_adjustment), status_bottom_column,
             std::string(static_cast<std::size_t>(status_bottom_length), ' '));
    put_leads(dev, colour, vertical_adjustment, angles,
              std::string(static_cast<std::size_t>(status_top_lead_length), ' '),
              std::string(static_cast<std::size_t>(status_bottom_lead_length), ' '));
}

void SceneStatusLines::write_status_lines() {
    // values_ is a reference read at call time, so changes made to the bound StatusValues after
    // construction appear in the next write.
    skelmar::write_status_lines(dev_, state_, values_, angles_, vertical_adjustment_);
}

void SceneStatusLines::clear_status_lines() {
    // Clearing needs no values, only the mission layout and the row choice.
    skelmar::clear_status_lines(dev_, state_, angles_, vertical_adjustment_);
}

}  // namespace skelmar
