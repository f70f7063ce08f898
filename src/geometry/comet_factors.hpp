// Size of a comet's nucleus figure and its tail, from the distance to the Sun
// and the time from the comet's epoch.
#pragma once

#include <array>

namespace skelmar {

struct CometFactors {
    float comet_size_factor = 1;  // scale of the nucleus figure and outline: 1 / (distance in au)
    float tail_spread = 0;        // sigma: sideways scale of a tail stroke's far end, body radii
    float tail_length = 0;        // L: depth of a tail stroke's far end towards the night side, body radii
};

// body_sun_distance_km: central body to Sun, km. current_time, comet_epoch:
// ephemeris seconds from 1950. comet_scale: the comet's two lengths over its
// radius (as the constants file gives them). The activity
// g = A exp(-(2.5 (C - r))^2) peaks at r = C au; A and C move linearly from (0.1, 0.9) three days before
// the epoch to (1.0, 1.1) three days after it and are held beyond.
// A distance of 0 gives an infinite size factor (the comet is at the Sun).
CometFactors comet_factors(double body_sun_distance_km, double current_time, const std::array<float, 2>& comet_scale,
                           double comet_epoch);

}  // namespace skelmar
