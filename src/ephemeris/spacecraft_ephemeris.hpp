// The spacecraft ephemeris: read whole at start-up, it fixes the mission
// span; positions are planet-centred (geocentric for the Space Telescope).
#pragma once

#include <string>
#include <vector>

#include "ephemeris/ephemeris_state.hpp"
#include "base/vectors.hpp"

namespace skelmar {

struct SpacecraftSpan {
    double span_start = 0;   // T0, ephemeris seconds from 1950
    double span_end = 0;     // T0 + t(N)
    // The lines to write on the console: an empty line, then
    // " The mission spans 89, 8,24,12, 0, 0  to  89, 8,26, 0, 0, 0" (UT).
    std::vector<std::string> message_lines;
};

// Reads the spacecraft file (block format, one logical record) into the
// table, writes the span start into `time` (the caller passes current_time)
// and returns the span and its message. A missing file stops the program with
// the "File not found" lines; a file outside the data model (fewer than 2 or
// more than 500 samples, times that do not increase, a record shorter than
// its items, values that are not finite, bad block framing) with one line
// naming the file.
SpacecraftSpan open_spacecraft_ephemeris(EphemerisState& state, const std::string& file_name, double& time);

// Reads a spacecraft table from a logical record already in memory; the same
// checks, with file_name used in the messages.
void load_spacecraft_record(SpacecraftTable& table, const std::string& file_name, const std::vector<uint8_t>& record);

// The span message of a span [start, end] in ephemeris seconds: both ends
// turned into universal time and calendar fields, the year within its
// century (2004 is 4), each field right-aligned in two characters (wider if
// it needs more), separated by commas.
std::vector<std::string> span_message(double span_start, double span_end);

// Position (km) of the spacecraft at ephemeris time `time`: linear between
// the samples, in f32, widened to f64; outside the span it extrapolates from
// the first or last interval.
void spacecraft_position(SpacecraftTable& table, double time, Vec3d& result);

}  // namespace skelmar
