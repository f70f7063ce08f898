// The control file: the eleven values that describe one mission.
//
// Text read with free-format input: the mission code (up to 4 characters),
// the central body number, three camera frame widths in degrees, and the
// names of the star file, the large-record star file, the body ephemeris
// list, the spacecraft ephemeris, the body constants file and the landmark
// file (up to 80 characters each, "none" for a star file not used).
#pragma once

#include <string>

#include "state/program_state.hpp"
#include "files/free_format_input.hpp"

namespace skelmar {

// Reads the eleven values in order into `mission`; the frame widths are
// converted from degrees to radians (each width rounded to 32 bits as read,
// then multiplied by deg_to_rad in 64 bits and rounded to 32 bits again).
// Each of these stops the program with one line naming the file and the
// value: a value that is missing or of the wrong kind; a mission code the
// viewer has no frame for; a body number below 1, from 10 to 14 (neither a
// planet nor a comet) or too large for its identifiers; a frame width that
// is not above 0 and below 180 degrees, or below the width before it (the
// frames nest: inner, reference, outer); an inner width whose starting
// field (6.1 inner widths) lies outside the 1e-6 to 50 degrees the zoom
// keys allow.
void read_control_values(FreeFormatInput& in, MissionSetup& mission);

// Opens the control file (mode "f"; a missing file gives the "File not
// found" stop), reads it with read_control_values and closes it.
void read_control_file(const std::string& file_name, MissionSetup& mission);

}  // namespace skelmar
