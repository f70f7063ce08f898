// The body ephemeris list: a text file naming the Earth, planet and
// satellite ephemeris files, in that order (up to 80 characters each).
#pragma once

#include <string>

#include "ephemeris/ephemeris_state.hpp"

namespace skelmar {

// Reads the list (free-format input) and remembers the three names in the
// state; the files themselves are opened when first needed. A missing list
// stops the program with the "File not found" lines, a list with fewer than
// three names with one line naming it.
void open_body_ephemerides(EphemerisState& state, const std::string& list_file_name);

}  // namespace skelmar
