// The ranged bodies and the Sun in the camera frame.
#pragma once

#include "state/program_state.hpp"

namespace skelmar {

// body_camera[k] = camera_matrix body_offset[k] for k = 1..ranged_count and
// sun_camera = camera_matrix sun_offset (km; camera frame: x right, y down,
// z along the boresight away from the observer).
void update_camera_coordinates(ProgramState& state);

}  // namespace skelmar
