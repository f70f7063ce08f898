// Any text read as a control file fills the mission record or ends in one
// ProgramStop; a mission it accepts holds only values the program can use:
// a known body number and three nested frame widths between 0 and 180
// degrees.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/program_stop.hpp"
#include "state/program_state.hpp"
#include "files/free_format_input.hpp"
#include "viewer/control_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    skelmar::FreeFormatInput in("fuzz.ctr", text);
    skelmar::MissionSetup mission;
    try {
        skelmar::read_control_values(in, mission);
    } catch (const skelmar::ProgramStop& stop) {
        if (stop.lines.empty() || stop.exit_status == 0) std::abort();
        return 0;
    }
    const float deg = static_cast<float>(skelmar::deg_to_rad);
    const auto& w = mission.frame_width;
    const bool widths_usable = w[0] > 0.0f && w[0] <= w[1] && w[1] <= w[2] && w[2] < 180.0f * deg * 1.0001f;
    const bool body_usable = mission.body_number >= 1 && (mission.body_number <= 9 || mission.body_number >= 15);
    if (!widths_usable || !body_usable) std::abort();
    (void)mission.central_body_id();
    return 0;
}
