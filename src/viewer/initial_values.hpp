// The initial values of the user settings and change copies that depend on
// the mission loaded: set once, after the control file, the constants and the
// ephemerides have been read.
#pragma once

#include "state/program_state.hpp"

namespace skelmar {

// Sets the mission-dependent initial values: the target is the central body
// (slot n + 1), the field of view 6.1 inner frame widths, celestial north up
// for body numbers 9 and above, the default twist, and the change copies
// that must differ from the settings so that the first pass computes
// everything. Expects MissionSetup and BodyConstants filled and
// TimeState::current_time at the start of the span.
void set_initial_values(ProgramState& state);

}  // namespace skelmar
