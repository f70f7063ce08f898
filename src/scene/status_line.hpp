// The two status lines: screen text at the top and bottom of the picture
// with the universal time, the range to the target, the field of view, the
// pointing, the phase angle and the sub-observer point.
//
// Layouts (Fortran-style edit descriptors: Iw a right-justified integer in
// w columns, Fw.d a fixed-point real in w columns with d decimals, F14.0 the
// whole number followed by a decimal point; a value too wide for its field
// shows w asterisks; a value that rounds to zero shows no minus sign):
//   top, 57 characters from column 22:
//     " UT=" six times (I2, one blank), "  KM=" F14.0, three blanks, "DEG=" F9.6
//   bottom, 63 characters from column 20 (the last two blanks run on to
//   columns 1 and 2 of the next row, as screen text wraps):
//     " RA DEC=" twice (F8.3, two blanks), " PHASE=" F5.0, "   LT LG=" F5.0,
//     two blanks, F5.0, two blanks
// Rows 1 and 25, or 2 and 24 when the screen's vertical factor is exactly
// the 32-bit 0.9.
//
// The mission's own pointing angles go in front of the two lines, in the
// cells the help panel leaves free (rows of the status lines, columns 1 to
// 21 on top and 1 to 19 at the bottom):
//   "gll"  top    " CLK CN=" F6.1 F6.1, one blank     clock and cone, deg
//   "vgr1", "vgr2" top "  AZ EL=" F6.1 F6.1, one blank  azimuth and elevation, deg
//   "st"   top    " SUN=" F4.0 " MOON=" F4.0, two blanks  Sun zenith and Moon angles, deg
//          bottom " LIMB=" F5.0, " LIT " or " DARK", three blanks  boresight above
//                 the Earth's limb, deg, and whether the limb point is sunlit
// Anything else (and the telescope values while the observer is not on the
// telescope) leaves those cells blank.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/fixed_text.hpp"
#include "state/program_state.hpp"
#include "device/device_state.hpp"
#include "scene/picture_screen.hpp"

namespace skelmar {

inline constexpr int32_t status_top_column = 22;
inline constexpr int32_t status_top_length = 57;
inline constexpr int32_t status_bottom_column = 20;
inline constexpr int32_t status_bottom_length = 63;
inline constexpr int32_t status_top_lead_length = 21;     // columns 1..21 before the top line
inline constexpr int32_t status_bottom_lead_length = 19;  // columns 1..19 before the bottom line
// Radians to degrees for the status lines.
inline constexpr double status_rad_to_deg = 57.29577951308231;

// The values the status lines show for one picture.
struct StatusValues {
    std::array<int32_t, 6> ut_fields{};  // year - 1900, month, day, hour, minute, second (UT)
    double range_km = 0;                 // observer to the target body's centre
    float field_of_view = 0;             // rad, full width of the field window
    double shown_ra = 0, shown_dec = 0;  // rad, boresight right ascension (0..2 pi) and declination
    double point_azimuth = 0, point_polar = 0;  // rad, boresight angles in the mission frame
    float phase_angle = 0;               // deg, at the target
    float subobs_latitude = 0;           // deg
    float subobs_longitude = 0;          // deg, 0..360
    // Space Telescope quantities (deg), valid when telescope_values is set.
    bool telescope_values = false;       // mission "st" with the observer on the telescope
    float sun_zenith_angle = 0, earth_limb_angle = 0, moon_angle = 0;
    int32_t limb_lit = 0;
};

// The status values of the current pass from the shared records:
// time.ut_fields, scene.body_range[view.target_slot], view.field_of_view,
// scene.shown_ra/shown_dec, scene.point_azimuth/point_polar, scene.phase_angle,
// scene.subobs_latitude/longitude and, for "st" with view.observer_mode 0,
// the four telescope quantities. A target slot outside 1..23 gives range 0.
StatusValues status_values_of(const ProgramState& state);

// What the mission's lead-in cells show.
enum class MissionAngles { none, clock_cone, azimuth_elevation, space_telescope };
MissionAngles mission_angles_of(const FixedText<4>& mission_code);

// The formatted lines, each exactly its stated length.
std::string format_top_status_line(const StatusValues& values);     // 57 characters
std::string format_bottom_status_line(const StatusValues& values);  // 63 characters
std::string format_top_lead(const StatusValues& values, MissionAngles angles);     // 21 characters
std::string format_bottom_lead(const StatusValues& values, MissionAngles angles);  // 19 characters

// Text row of the top and bottom line: 1 and 25, or 2 and 24 when
// vertical_adjustment is exactly 0.9f.
int32_t status_top_row(float vertical_adjustment);
int32_t status_bottom_row(float vertical_adjustment);

// Kept from the first call: the text colour, 7 (white) on EGA, else 1.
struct StatusLineState {
    bool colour_chosen = false;
    int32_t colour = 1;
};

// Writes both lines (and the mission lead-ins) on page 0, background 0,
// without exclusive-or, with set_cursor and write_text of the device layer.
void write_status_lines(DeviceState& dev, StatusLineState& state, const StatusValues& values,
                        MissionAngles angles, float vertical_adjustment);

// Writes blanks over everything write_status_lines writes (57 at the top
// position and 63 at the bottom one, and the mission's lead-in cells).
void clear_status_lines(DeviceState& dev, StatusLineState& state, MissionAngles angles, float vertical_adjustment);

// The hook replace_picture calls: binds the device, the values of this
// picture and the vertical factor. All referenced objects must outlive it.
class SceneStatusLines : public StatusLineHook {
public:
    SceneStatusLines(DeviceState& dev, StatusLineState& state, const StatusValues& values, MissionAngles angles,
                     float vertical_adjustment)
        : dev_(dev), state_(state), values_(values), angles_(angles), vertical_adjustment_(vertical_adjustment) {}
    void write_status_lines() override;
    void clear_status_lines() override;

private:
    DeviceState& dev_;
    StatusLineState& state_;
    const StatusValues& values_;
    MissionAngles angles_;
    float vertical_adjustment_;
};

}  // namespace skelmar
