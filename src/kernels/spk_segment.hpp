// One segment of a position kernel: the motion of a target relative to a
// centre, in one inertial frame, over a span of barycentric dynamical time.
//
// Supported representations (the type in the segment's summary):
//   1  modified difference arrays (fixed dimension 15)
//   2  Chebyshev series of position (velocity by differentiation)
//   3  Chebyshev series of position and velocity
//   9  Lagrange interpolation of states at unequal steps
//   13 Hermite interpolation of states at unequal steps
//   21 extended modified difference arrays (dimension stored in the segment)
// Any other type, and any layout the type's trailer words do not fit, stops
// with one line naming the file, the segment and the fault.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/vectors.hpp"

namespace skelmar {

class DafFile;

struct SpkState {
    Vec3d position_km{};
    Vec3d velocity_km_s{};
};

struct SpkSegment {
    std::string file_name;
    int32_t index = 0;  // 1-based order of the segment in its file
    std::string name;
    int32_t target = 0;
    int32_t centre = 0;
    int32_t frame = 0;
    int32_t type = 0;
    double first_tdb = 0;  // coverage, TDB seconds past J2000, inclusive
    double last_tdb = 0;
    std::vector<double> words;  // the segment's array, in order

    bool covers(double tdb) const { return tdb >= first_tdb && tdb <= last_tdb; }

    // State of the target relative to the centre in the segment's frame
    // (km, km/s) at tdb (TDB seconds past J2000). Outside the coverage the
    // nearest record is extended; callers ask only inside it.
    SpkState state_at(double tdb) const;

    // "segment 3 (-32 rel 7)" for messages.
    std::string label() const;
};

// The segments of a kernel in file order, each checked against its type's
// layout. Stops with one line on the first fault.
std::vector<SpkSegment> read_spk_segments(const DafFile& file);

// Internal to the segment types: checks the layout (stops on a fault) and
// evaluates a state.
void check_chebyshev_segment(const SpkSegment& s);
SpkState chebyshev_state(const SpkSegment& s, double tdb);
void check_difference_line_segment(const SpkSegment& s);
SpkState difference_line_state(const SpkSegment& s, double tdb);
void check_interpolated_state_segment(const SpkSegment& s);
SpkState interpolated_state(const SpkSegment& s, double tdb);

// A count or size read from a segment as it appears in messages ("12", "1.5").
std::string shown_number(double value);

[[noreturn]] void stop_on_bad_segment(const SpkSegment& s, const std::string& problem);

}  // namespace skelmar
