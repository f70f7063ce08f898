// Moons whose phase at the encounter is not known well enough (mean motions
// missing, or years of propagation of a mean-element model) are given the
// phase of their published pass: the mean longitude at epoch is moved by the
// smallest angle that brings the moon's closest approach to the spacecraft
// to the published distance; when the pass's time is published too, the
// angle whose pass comes nearest that time wins.
#pragma once

#include <string>
#include <vector>

#include "mission_context.hpp"
#include "spacecraft_trajectory.hpp"

namespace skelmar::builder {

// Adjusts the moons listed by the recipe's "fit_phase" line in m.moons and
// records the total change in m.phase_fits (an existing entry is added to,
// so a second call refines the first). The pass distance as a function of
// the shift is scanned in 0.25 degree steps from -180 to 180 degrees; every
// crossing of the published distance is refined by bisection (60 steps) and
// kept if it meets the distance within 1e-6. Without a crossing, the
// mismatch (distance in units of 1 %, time in units of 15 minutes) is
// minimised by golden section (40 steps) around the scan's best. notes
// receives one line per moon on the first call.
bool fit_moon_phases(MissionContext& m, const PositionFn& path, std::vector<std::string>& notes,
                     std::string& error);

}  // namespace skelmar::builder
