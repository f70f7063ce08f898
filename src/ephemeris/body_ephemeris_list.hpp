// The body ephemeris list: a text file naming the Earth, planet and
// satellite ephemeris files, in that order (up to 80 characters each); and
// the checks, made at start-up, that the files it names hold what their
// place in the list says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ephemeris/ephemeris_state.hpp"
#include "ephemeris/satellite_ephemeris.hpp"

namespace skelmar {

// Reads the list (free-format input) and remembers the three names in the
// state; the files themselves are opened when first needed. A missing list
// stops the program with the "File not found" lines, a list with fewer than
// three names with one line naming it.
void open_body_ephemerides(EphemerisState& state, const std::string& list_file_name);

// The heliocentric distances (astronomical units) at which body number
// `body_number` can be found: its perihelion and aphelion widened by 5 %.
// Nothing for a body number without a known orbit (a comet).
struct DistanceRange {
    double nearest_au = 0, farthest_au = 0;
};
std::optional<DistanceRange> orbit_distance_range(int32_t body_number);

// Checks the Earth and planet files named in the list against the mission:
// each is opened (in tables of its own; the state's tables still open on
// their first request) and must hold records for the whole mission span
// [span_start, span_end] (ephemeris seconds), and its body must lie where
// the Earth, or body `body_number`, can be (orbit_distance_range) at the
// span start. A file that cannot be opened gives the "File not found" lines
// with the list named in them; any other mismatch stops the program with
// one line naming the file and what it holds.
void check_planet_files(const EphemerisState& state, const std::string& list_file_name, int32_t body_number,
                        double span_start, double span_end);

// Checks the open satellite file against the mission span: its coverage
// E0 to E1 must be a time interval that meets [span_start, span_end]. One
// line naming the file otherwise.
void check_satellite_coverage(const EphemerisState& state, double span_start, double span_end);

// The satellites listed in the first record of the satellite file named in
// the list, read without opening it for the run; nothing when the file does
// not exist or is no satellite file. For a central body whose satellites
// are not taken from the file (a comet).
std::optional<SatelliteList> peek_satellite_list(const std::string& satellite_file_name);

}  // namespace skelmar
