#include "viewer/control_file.hpp"

#include "files/file_value_f32.hpp"
#include "geometry/mission_frame_code.hpp"
#include "base/program_stop.hpp"

namespace skelmar {

namespace {

// Degrees held in 32 bits like the field, to radians.
float degrees_to_radians_f32(float degrees) { return static_cast<float>(static_cast<double>(degrees) * deg_to_rad); }

// The inner camera frame width, the next value of the file. The field of
// view starts at 6.1 inner widths: a width of 0 or less would leave an empty
// or mirrored field that the zoom keys cannot mend. (The reference and outer
// frames are only drawn, so a file may give them 0.)
float read_inner_frame_width(FreeFormatInput& in, const std::string& what) {
    const double typed = in.require_real(what);
    const float width = degrees_to_radians_f32(held_as_f32(in, what, typed));
    if (!(width > 0.0f)) stop_on_bad_value(in, what, typed, "it must be above 0");
    return width;
}

}  // namespace

void read_control_values(FreeFormatInput& in, MissionSetup& mission) {
    mission.mission_code.assign(in.require_text("mission code", 4));
    mission.body_number = in.require_integer("central body number");
    if (mission.body_number < 1) {
        stop_on_bad_file(in.file_name(), "value 2 (central body number) is " + std::to_string(mission.body_number) +
                                             ": it must be 1 or more");
    }
    mission.frame_width[0] = read_inner_frame_width(in, "inner frame width, degrees");
    mission.frame_width[1] = degrees_to_radians_f32(require_real_f32(in, "reference frame width, degrees"));
    mission.frame_width[2] = degrees_to_radians_f32(require_real_f32(in, "outer frame width, degrees"));
    mission.star_file.assign(in.require_text("star file name"));
    mission.large_star_file.assign(in.require_text("large star file name"));
    mission.body_ephemeris_list.assign(in.require_text("body ephemeris list name"));
    mission.spacecraft_ephemeris_file.assign(in.require_text("spacecraft ephemeris file name"));
    mission.constants_file.assign(in.require_text("body constants file name"));
    mission.landmark_file.assign(in.require_text("landmark file name"));
    require_known_mission_code(mission.mission_code, in.file_name());
}

void read_control_file(const std::string& file_name, MissionSetup& mission) {
    FreeFormatInput in = FreeFormatInput::open(file_name);
    read_control_values(in, mission);
}

}  // namespace skelmar
