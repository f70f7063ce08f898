// Orientation of a planet or satellite from the built-in rotation models.
//
// Frames: inertial = B1950 mean equator and equinox; body-fixed = z along the
// body's north pole, x through its prime meridian. Time: ephemeris seconds
// from 1950 January 1, 0 h.
#pragma once

#include <cstdint>

#include "base/vectors.hpp"
#include "state/body_constants.hpp"

namespace skelmar {

// Result of body_orientation.
struct BodyOrientation {
    // body-fixed -> inertial: R3(-alpha0 - 90 deg) R1(delta0 - 90 deg) R3(-W)
    Mat3f body_to_inertial = Mat3f::identity();
    float ratio_b = 1;   // f1 = b / a
    float ratio_c = 1;   // f2 = c / a
    bool model_known = false;  // false: no rotation model for this identifier
                               // (body_to_inertial is then not set)
};

// The repeated-call shortcut: the identifier and time of the last call and
// what it returned. The time starts at an impossible value.
struct BodyOrientationState {
    int32_t last_id = 0;
    double last_time = 1.0e30;
    BodyOrientation last{};
};

// Orientation of body `id` (1..9 a planet, 100 x planet + k a satellite) at
// time t_s (ephemeris seconds). Axis ratios come from the central body's
// constants for id < 100 and otherwise from those of satellite number
// id mod 100. A call with the same id and time as the previous one returns
// the previous result unchanged.
BodyOrientation body_orientation(const BodyConstants& constants, int32_t id, double t_s,
                                 BodyOrientationState& cache);

}  // namespace skelmar
