// Any text read as a landmark file fills the landmark table or ends in one
// ProgramStop; it never reads outside the table or its own buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/program_stop.hpp"
#include "state/program_state.hpp"
#include "files/free_format_input.hpp"
#include "geometry/circle_tables.hpp"
#include "geometry/landmark_file.hpp"
#include "geometry/landmark_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const skelmar::CircleTables circles = skelmar::build_circle_tables();

    // A Jupiter mission with four satellites: landmarks of 501 to 504 and 599
    // are kept, every other body's records are skipped.
    skelmar::MissionSetup mission;
    mission.body_number = 5;
    skelmar::BodyConstants constants;
    constants.satellite_count = 4;
    for (int i = 1; i <= 4; ++i) {
        constants.sat_id[static_cast<std::size_t>(i)] = 500 + i;
        constants.sat_file_id[static_cast<std::size_t>(i)] = 500 + i;
        constants.sat_radius_a[static_cast<std::size_t>(i)] = 1800.0f;
        constants.sat_ratio_b[static_cast<std::size_t>(i)] = 1.0f;
        constants.sat_ratio_c[static_cast<std::size_t>(i)] = 1.0f;
    }
    constants.radius_a = 71492.0f;
    constants.axis_ratio_b = 1.0f;
    constants.axis_ratio_c = 0.935f;

    const std::string text(reinterpret_cast<const char*>(data), size);
    skelmar::FreeFormatInput input("fuzz.lmk", text);
    skelmar::LandmarkTable table;
    try {
        skelmar::read_landmarks(input, table, circles, mission.body_number, constants);
    } catch (const skelmar::ProgramStop&) {
    }
    return 0;
}
