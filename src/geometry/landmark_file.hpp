// Reading the landmark file into the landmark table, once per run.
//
// The file is text read with free-format input, one record per line (a
// record may run on over line ends; values left on a record's last line are
// ignored): body identifier (integer), landmark number (integer), latitude
// (degrees), a one-letter hemisphere mark (W or w: west longitude, anything
// else east), longitude (degrees), circle radius (km). Reading stops at the
// end of the file or at a record whose identifier is 0. Records of bodies
// that are not loaded, and records beyond the ninth of one body, are
// skipped silently.
#pragma once

#include <cstdint>
#include <string>

#include "state/body_constants.hpp"
#include "files/free_format_input.hpp"
#include "geometry/circle_tables.hpp"
#include "geometry/landmark_table.hpp"

namespace skelmar {

// Reads every record of `input` into `table` for the central body numbered
// body_number and the satellites of `constants`. A record that is cut short by
// the end of the file, holds a value of the wrong kind (a letter where a
// number belongs, a mark that is not one letter, a landmark number outside
// 0 to 32767) ends the program with one line naming the file and the
// record (ProgramStop).
void read_landmarks(FreeFormatInput& input, LandmarkTable& table, const CircleTables& circles,
                    int32_t body_number, const BodyConstants& constants);

// Opens file_name (a missing file stops the program with the common "File
// not found" lines) and reads it with read_landmarks.
void read_landmark_file(const std::string& file_name, LandmarkTable& table, const CircleTables& circles,
                        int32_t body_number, const BodyConstants& constants);

}  // namespace skelmar
