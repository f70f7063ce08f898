// For moons whose mean motion is not published (their phase at the
// encounter is then unknown after years of propagation), the phase is
// fitted to the published pass: the mean anomaly at epoch is shifted by the
// smallest angle that brings the moon's closest approach to the spacecraft
// to the published distance (and time, when one is published).
#pragma once

#include <string>
#include <vector>

#include "mission_context.hpp"
#include "spacecraft_trajectory.hpp"

namespace skelmar::builder {

// Adjusts the moons listed by the recipe's "fit_phase" line in m.moons.
// Scan of the shift in 0.25 degree steps from -180 to 180 degrees, then a
// golden-section refinement (40 steps) around the best; among equally good
// shifts the smallest wins. notes receives one line per moon.
bool fit_moon_phases(MissionContext& m, const PositionFn& path, std::vector<std::string>& notes,
                     std::string& error);

}  // namespace skelmar::builder
