// The spacecraft's path for one mission, as a function of ephemeris time:
//  - a planetary flyby: the patched-conic hyperbola of flyby_trajectory.hpp,
//    its excess velocity from a Lambert arc to or from the neighbouring
//    encounter, its closest approach as published, and its orientation
//    either fitted to the published moon passes or chosen so that the
//    hyperbola's plane holds the other arc's asymptote;
//  - the telescope: a geocentric circular orbit;
//  - the comet flyby: a straight relative path with the published speed and
//    miss distance, passing on the sunward side.
#pragma once

#include <string>
#include <vector>

#include "ephemeris_sampling.hpp"
#include "flyby_trajectory.hpp"
#include "mission_context.hpp"

namespace skelmar::builder {

struct SpacecraftTrajectory {
    PositionFn position;                 // km, planet-centred (geocentric for "st"), B1950
    std::vector<std::string> description;  // how it was built, for the report
};

bool build_spacecraft_trajectory(const MissionContext& m, SpacecraftTrajectory& out, std::string& error);

// Closest approach of the path to a moon (or the planet, when moon is null)
// in [t0, t1]: a 120 s scan and a golden-section refinement (60 steps).
struct Approach {
    double time = 0, distance_km = 0;
};
Approach closest_approach(const PositionFn& path, const PositionFn& target, double t0, double t1);

}  // namespace skelmar::builder
