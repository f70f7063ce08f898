// Positions for the mission files taken from loaded position kernels: which
// bodies the kernels hold over a window, where their coverage first breaks,
// and a position function (km, B1950, ephemeris seconds from 1950) for the
// ephemeris sampling.
//
// Times: the kernels count TDB seconds past J2000; the viewer's ephemeris
// time counts seconds from 1950 January 1, 0 h on the same scale, so the two
// differ by the 18262.5 days between the origins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "builder_math.hpp"
#include "ephemeris_sampling.hpp"
#include "kernels/spk_kernel_set.hpp"

namespace skelmar::builder {

// Seconds from 1950 January 1, 0 h to J2000 (2000 January 1, 12 h).
inline constexpr double j2000_from_1950_s = 1577880000.0;

inline double et_from_tdb(double tdb) { return tdb + j2000_from_1950_s; }
inline double tdb_from_et(double et) { return et - j2000_from_1950_s; }

// How the kernels hold a pair (target relative to observer) over a window
// [first, last] of TDB seconds past J2000.
struct PairCoverage {
    bool held = false;                      // connected at some time of the window
    std::optional<double> first_uncovered;  // first time not connected (TDB), empty when covered throughout
};

// Probes the window every step_s seconds and at every segment boundary of
// the loaded kernels inside it, and refines a break to the millisecond.
PairCoverage pair_coverage(const SpkKernelSet& set, int32_t target, int32_t observer, double first, double last,
                           double step_s);

// Position of target relative to observer, km, B1950, at ephemeris seconds
// from 1950. Inside [first_et, last_et] (which the kernels must cover) it is
// the kernels' position; outside it the motion is carried on as a Kepler
// orbit from the state at the nearer end, with the attracting mass taken
// from the acceleration there (a straight line when there is none). That
// continuation only pads the last record of a table: the viewer never asks
// for times outside the window.
PositionFn kernel_position_fn(const SpkKernelSet& set, int32_t target, int32_t observer, double first_et,
                              double last_et);

// "vgr2_nep.bsp segment 2 (-32 rel 8)" of the segment that gives body's
// motion at tdb, or "" when none does.
std::string segment_source(const SpkKernelSet& set, int32_t body, double tdb);

}  // namespace skelmar::builder
