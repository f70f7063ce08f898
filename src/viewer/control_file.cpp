#include "viewer/control_file.hpp"

#include <limits>
#include <sstream>

#include "files/file_value_f32.hpp"
#include "geometry/mission_frame_code.hpp"
#include "base/program_stop.hpp"

namespace skelmar {

namespace {

// Degrees held in 32 bits like the field, to radians.
float degrees_to_radians_f32(float degrees) { return static_cast<float>(static_cast<double>(degrees) * deg_to_rad); }

// The field starts 6.1 inner frame widths wide; the zoom keys keep a field
// between these widths (degrees), and the picture needs one inside them.
constexpr double start_field_factor = 6.1;
constexpr double narrowest_field_deg = 1.0e-6;
constexpr double widest_field_deg = 50.0;

// The largest body number whose identifiers (100 x number + 99) fit 32 bits.
constexpr int32_t largest_body_number = (std::numeric_limits<int32_t>::max() - 99) / 100;

std::string number_text(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A camera frame width, the next value of the file, in degrees as the file
// gives it (held in 32 bits). A frame is a square cone narrower than half
// the sky; the three frames are nested, inner within reference within
// outer, so each is at least as wide as the one before (`narrower`, the
// width before it, or 0 for the inner frame).
float read_frame_width(FreeFormatInput& in, const std::string& what, float narrower, const char* narrower_name) {
    const double typed = in.require_real(what);
    const float width = held_as_f32(in, what, typed);
    if (!(width > 0.0f && width < 180.0f)) stop_on_bad_value(in, what, typed, "it must be above 0 and below 180");
    if (narrower_name != nullptr && width < narrower) {
        stop_on_bad_value(in, what, typed,
                          std::string("it must not be below the ") + narrower_name + ", " + number_text(narrower) +
                              " (the frames nest: inner, reference, outer)");
    }
    return width;
}

}  // namespace

void read_control_values(FreeFormatInput& in, MissionSetup& mission) {
    mission.mission_code.assign(in.require_text("mission code", 4));
    mission.body_number = in.require_integer("central body number");
    const int32_t body = mission.body_number;
    if (body < 1) {
        stop_on_bad_file(in.file_name(), "value 2 (central body number) is " + std::to_string(body) +
                                             ": it must be 1 or more");
    }
    if (body >= 10 && body <= 14) {
        stop_on_bad_file(in.file_name(), "value 2 (central body number) is " + std::to_string(body) +
                                             ": it must be 1 to 9 (a planet) or 15 or more (a comet)");
    }
    if (body > largest_body_number) {
        stop_on_bad_file(in.file_name(), "value 2 (central body number) is " + std::to_string(body) +
                                             ": it must be at most " + std::to_string(largest_body_number) +
                                             " (its identifiers, 100 x number + 99, must fit 32 bits)");
    }

    const std::string inner_what = "inner frame width, degrees";
    const float inner = read_frame_width(in, inner_what, 0.0f, nullptr);
    const double start_field = start_field_factor * static_cast<double>(inner);
    if (start_field < narrowest_field_deg || start_field > widest_field_deg) {
        stop_on_bad_value(in, inner_what, inner,
                          "the field starts 6.1 inner widths wide, and must be 1e-06 to 50 degrees wide");
    }
    const float reference = read_frame_width(in, "reference frame width, degrees", inner, "inner frame width");
    const float outer = read_frame_width(in, "outer frame width, degrees", reference, "reference frame width");
    mission.frame_width[0] = degrees_to_radians_f32(inner);
    mission.frame_width[1] = degrees_to_radians_f32(reference);
    mission.frame_width[2] = degrees_to_radians_f32(outer);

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
