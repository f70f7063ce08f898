// The mission codes the viewer has frames for.
//
// Only "st", "gll", "vgr1" and "vgr2" have a reference frame; any other code
// would leave the pointing undefined, so the start-up refuses it.
#pragma once

#include <string>

#include "base/fixed_text.hpp"

namespace skelmar {

// True for "st", "gll", "vgr1" and "vgr2" (blank-padded, case-sensitive).
bool is_known_mission_code(const FixedText<4>& mission_code);

// The console line for an unknown code read from control_file, e.g.
//  Unknown mission code "xx" in mission.ctl: use st, gll, vgr1 or vgr2
std::string unknown_mission_code_message(const FixedText<4>& mission_code, const std::string& control_file);

// Ends the program (ProgramStop with that one line) when the code is unknown.
void require_known_mission_code(const FixedText<4>& mission_code, const std::string& control_file);

}  // namespace skelmar
