// Two-body motion used by the builder: Kepler's equation for the ellipse and
// the hyperbola, and Lambert's problem (the transfer arc between two
// positions in a given time). Units: km, s, km^3/s^2; any inertial frame.
#pragma once

#include "builder_math.hpp"

namespace skelmar::builder {

// Eccentric anomaly E (rad) of mean anomaly M (rad) for 0 <= e < 1; Newton's
// method from E = M (or pi for e > 0.8), at most 50 iterations.
double solve_kepler_ellipse(double M, double e);

// Hyperbolic anomaly H of mean anomaly M = e sinh H - H for e > 1; Newton's
// method from asinh(M / e), at most 60 iterations.
double solve_kepler_hyperbola(double M, double e);

// Position and velocity (km, km/s) after dt seconds from (r0, v0) on a
// Kepler orbit about mu, by re-deriving the conic elements; ellipse and
// hyperbola (not parabola).
void propagate_two_body(const V3& r0, const V3& v0, double mu, double dt, V3& r, V3& v);

struct LambertSolution {
    bool ok = false;
    V3 v1{}, v2{};  // velocities at departure and arrival, km/s
};

// Zero-revolution Lambert arc from r1 to r2 in dt seconds about mu, the
// prograde one (angular momentum along +z of the frame) when prograde is
// true. Universal variables (Bate, Mueller & White 1971, ch. 5), the
// variable z found by 300 bisections, so the result is deterministic.
LambertSolution solve_lambert(const V3& r1, const V3& r2, double dt, double mu, bool prograde);

}  // namespace skelmar::builder
