// Evaluation of the Earth and planet ephemeris files (heliocentric, f64).
#pragma once

#include <string>

#include "ephemeris/ephemeris_state.hpp"
#include "base/vectors.hpp"

namespace skelmar {

// Position (km, heliocentric, B1950) of the body tabulated in `file_name` at
// ephemeris time `time` (s from 1950). The file is opened on the first
// request and stays open; record trunc((time - E0) R) + 2 is read when it
// differs from the one held. Between samples k and k + 1 the chord is
// interpolated linearly and pushed out to the linearly interpolated radius;
// before the first or after the last sample of the record it extrapolates.
// A request outside the file's records, or a record outside the data model,
// stops the program with one line naming the file.
// Opens the file into `table` and reads E0 and R from its first record
// (done by the first request; the start-up calls it to check the file). A
// file too short for its first record, or with E0 or R not finite, stops
// the program with one line naming it.
void open_planet_table(PlanetTable& table, const std::string& file_name);

void planet_table_position(PlanetTable& table, const std::string& file_name, double time, Vec3d& result);

}  // namespace skelmar
