// The mission codes the viewer has frames for.
#include "geometry/mission_frame_code.hpp"

#include "base/program_stop.hpp"

namespace skelmar {

bool is_known_mission_code(const FixedText<4>& mission_code) {
    // Each name fits the four-character field; "vgr1" and "vgr2" fill it exactly.
    return mission_code == "st" || mission_code == "gll" || mission_code == "vgr1" || mission_code == "vgr2";
}

std::string unknown_mission_code_message(const FixedText<4>& mission_code, const std::string& control_file) {
    // trimmed() drops the field's padding, so the quotes hold just the code. The leading space is
    // part of the console line.
    return " Unknown mission code \"" + mission_code.trimmed() + "\" in " + control_file +
           ": use st, gll, vgr1 or vgr2";
}

void require_known_mission_code(const FixedText<4>& mission_code, const std::string& control_file) {
    if (!is_known_mission_code(mission_code))
        stop_program({unknown_mission_code_message(mission_code, control_file)});
}

}  // namespace skelmar
