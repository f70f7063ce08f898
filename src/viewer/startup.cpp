/*
 * Runs the start-up dialogue and loads a mission. ask_display_and_control_file shows the title and
 * banner, asks for the display adapter and reads the control file name. load_mission then reads
 * the control file and opens, in order, the body ephemeris list, the constants, the spacecraft
 * ephemeris (which gives the time span) and, for planets, the satellite ephemeris;
 * stop_on_bad_file is called when the files disagree. It ends by forming the pole matrix, the
 * screen transform and the initial values that the main cycle starts from. name_the_control_file
 * adds the naming files to a stop raised later on.
 */
#include "viewer/startup.hpp"

#include "viewer/control_file.hpp"
#include "viewer/initial_values.hpp"
#include "base/program_stop.hpp"
#include "device/graphics_device.hpp"
#include "device/keyboard_input.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/spacecraft_ephemeris.hpp"
#include "files/open_existing_file.hpp"
#include "geometry/toolkit.hpp"
#include "scene/screen_transform.hpp"
#include "ui/title_screen.hpp"

namespace skelmar {

namespace {

constexpr int banner_blank_lines = 15;

// Waits for one key (the buffer emptied first) and returns its character;
// keys without one (cursor keys, function keys) give 0.
uint8_t read_one_key(DeviceState& dev) {
    // Emptying the buffer first means a key pressed before the prompt cannot answer it.
    flush_keyboard(dev);
    for (;;) {
        const KeyPoll key = poll_key(dev);
        // Polls with no pause until a key is available.
        if (key.status != 0) return key.character;
    }
}

int32_t ask_adapter(Program& program) {
    for (;;) {
        program.console.write(adapter_prompt);
        const uint8_t key = read_one_key(program.device);
        // Keys outside printable ASCII are echoed as a blank.
        const char shown = key >= 0x20 && key < 0x7F ? static_cast<char>(key) : ' ';
        program.console.write_line(std::string(" ") + shown);
        // Only '1' to '3' are accepted, and they are returned as 1 to 3; any other key repeats the
        // prompt.
        if (key >= '1' && key <= '3') return key - '0';
        program.console.write_line(invalid_adapter_line);
    }
}

// A comet has no satellites of its own: a satellite file named in the list
// that lists satellites of a planet says the mission is a planet's, and the
// body number a comet's entry by mistake.
void require_no_planet_satellites(const MissionSetup& mission, const std::string& control_name,
                                  const std::string& satellite_name) {
    const std::optional<SatelliteList> list = peek_satellite_list(satellite_name);
    // A list that cannot be read, or that is empty, gives nothing to check.
    if (!list || list->count == 0) return;
    // The planet is the first identifier divided by 100, so 501 gives body 5.
    const int32_t planet = list->identifiers[0] / 100;
    stop_on_bad_file(control_name, "value 2 (central body number) is " + std::to_string(mission.body_number) +
                                       ": a comet, but the satellite file " + satellite_name +
                                       " lists satellites of body " + std::to_string(planet));
}

}  // namespace

std::string ask_display_and_control_file(Program& program) {
    DisplayState& display = program.state.display;
    // Default values that hold until the answers come: adapter 2 stands while the title and banner
    // are shown.
    display.help_panel = 4;
    display.display_adapter = 2;

    show_title_screen(program.device);
    clear_screen(program.device);

    Console& console = program.console;
    for (int i = 0; i < banner_blank_lines; ++i) console.write_line("");
    // Empty banner lines are written without the indent.
    for (std::string_view line : banner_lines) console.write_line(line.empty() ? std::string() : std::string(banner_indent) + std::string(line));

    display.display_adapter = ask_adapter(program);

    for (std::string_view line : control_file_prompt_lines) console.write_line(line);
    std::string name = console.read_line();
    // Longer names are cut to control_file_name_length characters.
    if (name.size() > control_file_name_length) name.resize(control_file_name_length);
    return name;
}

// Example for body 5: identifier 503 gives 3. Identifier 553 gives 53, which is above 50 and so
// becomes 12, kept only if it lies within 1 to max_satellites. A result of 0 means the identifier
// is no satellite of this body.
int32_t satellite_number_of(int32_t identifier, int32_t body_number) {
    int32_t k = identifier - 100 * body_number;
    if (k > 50) k -= 41;
    return k >= 1 && k <= max_satellites ? k : 0;
}

void apply_satellite_constants(const ConstantsEntry& entry, const SatelliteList& list, int32_t body_number,
                               const std::string& satellite_file_name, BodyConstants& constants) {
    // For a comet, the list is ignored and entry slot 1 is used as the single body, the nucleus.
    if (body_number >= first_comet_body_number) {
        // The comet's nucleus: the first radius triple and period.
        const Vec3f& r = entry.satellite_radii_km[1];
        constants.satellite_count = 1;
        constants.sat_radius_a[1] = r[0];
        constants.sat_ratio_b[1] = r[1] / r[0];
        constants.sat_ratio_c[1] = r[2] / r[0];
        constants.sat_id[1] = 100 * body_number + 1;
        constants.sat_period[1] = entry.satellite_period[1];
        return;
    }
    constants.satellite_count = list.count;
    for (int32_t i = 1; i <= list.count; ++i) {
        // i is the satellite's place in the satellite file's list; k is its number in the
        // constants entry.
        const int32_t id = list.identifiers[static_cast<std::size_t>(i - 1)];
        const int32_t k = satellite_number_of(id, body_number);
        if (k == 0) {
            stop_on_bad_file(satellite_file_name, "satellite " + std::to_string(i) + " has identifier " +
                                                      std::to_string(id) + ", which is no satellite of body " +
                                                      std::to_string(body_number));
        }
        const Vec3f& r = entry.satellite_radii_km[k];
        constants.sat_file_id[i] = id;
        constants.sat_radius_a[i] = r[0];
        constants.sat_ratio_b[k] = r[1] / r[0];
        constants.sat_ratio_c[k] = r[2] / r[0];
        // Rebuilt from k, so file identifier 553 of body 5 is held as 512.
        constants.sat_id[i] = 100 * body_number + k;
        constants.sat_period[i] = entry.satellite_period[k];
    }
}

void load_mission(Program& program, const std::string& control_file) {
    ProgramState& state = program.state;
    MissionSetup& mission = state.mission;
    BodyConstants& constants = state.constants;

    // The name is held as a blank-padded text of 80 characters, as typed:
    // trailing blanks are no part of it.
    const std::string control_name = FixedText<80>(control_file).trimmed();
    // The order matters: the control file names the files opened next, and the spacecraft
    // ephemeris gives the span that the satellite and planet checks use.
    read_control_file(control_name, mission);
    const std::string list_name = mission.body_ephemeris_list.trimmed();
    opening_file_named_in(list_name, control_name,
                          [&] { open_body_ephemerides(program.ephemeris, list_name); });

    // Frame widths are already in radians; the default twist and the comet
    // flag follow from the code and the body number (set again with the
    // initial values below).
    state.default_twist = mission.mission_code == "st" ? static_cast<float>(half_pi) : 0.0f;

    const std::string constants_name = mission.constants_file.trimmed();
    const ConstantsEntry entry = opening_file_named_in(
        constants_name, control_name, [&] { return read_body_constants(constants_name, mission.body_number); });
    apply_central_body_constants(entry, mission.body_number, constants);

    const std::string craft_name = mission.spacecraft_ephemeris_file.trimmed();
    const SpacecraftSpan span = opening_file_named_in(craft_name, control_name, [&] {
        return open_spacecraft_ephemeris(program.ephemeris, craft_name, state.time.current_time);
    });
    state.time.span_start = span.span_start;
    state.time.span_end = span.span_end;
    // Any lines reported by the spacecraft ephemeris are shown on the console before loading goes
    // on.
    for (const std::string& line : span.message_lines) program.console.write_line(line);

    const std::string& satellite_name = program.ephemeris.satellite_file_name;
    // A comet's mission must not name a satellite file that lists a planet's satellites.
    if (constants.is_comet != 0) require_no_planet_satellites(mission, control_name, satellite_name);
    if (entry.satellite_count != 0) {
        SatelliteList list;
        // For a comet no satellite file is opened; the default list is passed on, but the comet
        // branch never reads it.
        if (constants.is_comet == 0) {
            list = opening_file_named_in(satellite_name, list_name,
                                         [&] { return open_satellite_ephemeris(program.ephemeris); });
            check_satellite_coverage(program.ephemeris, span.span_start, span.span_end);
        }
        apply_satellite_constants(entry, list, mission.body_number, satellite_name, constants);
        // The count is checked after the constants have been applied; a mismatch stops with both
        // counts named.
        if (constants.is_comet == 0 && list.count != entry.satellite_count) {
            stop_on_bad_file(constants_name, "value " + std::to_string(entry.satellite_count_value_number) +
                                                 " (entry " + std::to_string(mission.body_number) +
                                                 ", number of satellites) is " +
                                                 std::to_string(entry.satellite_count) + ", but the satellite file " +
                                                 satellite_name + " lists " + std::to_string(list.count));
        }
    }
    check_planet_files(program.ephemeris, list_name, mission.body_number, span.span_start, span.span_end);

    // Inertial to the central body's equator frame, in 32 bits.
    const float polar_angle = static_cast<float>(half_pi - static_cast<double>(constants.pole_dec));
    state.scene.pole_matrix = mat_mul(frame_rotation(polar_angle, 2), frame_rotation(constants.pole_ra, 3));

    set_default_screen_transform(state.display);
    // External point, field of view, observer, target, north-up, the other
    // settings and the change copies; previous_time = current_time.
    set_initial_values(state);
}

void name_the_control_file(ProgramStop& stop, const MissionSetup& mission, const std::string& control_file) {
    const std::string control_name = FixedText<80>(control_file).trimmed();
    // The star, large-star and landmark files are each passed to the stop together with the
    // control file's name.
    for (const FixedText<80>* named : {&mission.star_file, &mission.large_star_file, &mission.landmark_file})
        name_the_naming_file(stop, named->trimmed(), control_name);
}

}  // namespace skelmar
