// A planetary flyby as a patched-conic hyperbola: planet-centred, fixed by
// the excess velocity on one asymptote, the closest-approach distance and
// time, and the direction of the B vector (where that asymptote passes the
// planet) in the B plane.
#pragma once

#include "builder_math.hpp"

namespace skelmar::builder {

struct Flyby {
    double mu_km3_s2 = 0;        // planet GM
    double periapsis_km = 0;     // closest-approach distance from the centre
    double periapsis_time = 0;   // ephemeris seconds from 1950
    V3 p{}, q{};                 // unit vectors: to periapsis, along the motion there
    double a_km = 0, e = 0;      // semi-axis (positive) and eccentricity
};

// Builds the hyperbola from the incoming excess velocity (km/s, B1950) when
// incoming is true, otherwise from the outgoing one. psi_rad turns the B
// vector in the B plane from the reference axis T = unit(S x pole_hint)
// towards R = S x T, where S is the asymptote's direction.
Flyby make_flyby(const V3& v_inf, bool incoming, double mu, double periapsis_km, double periapsis_time,
                 double psi_rad, const V3& pole_hint);

// The B-plane angle psi that puts the other asymptote's direction as close
// as possible to `other_direction` (the plane of the hyperbola then holds
// both asymptotes).
double psi_towards(const V3& v_inf, bool incoming, const V3& other_direction, const V3& pole_hint);

// Planet-centred position (km, B1950) and velocity (km/s) at ephemeris time t.
V3 flyby_position(const Flyby& f, double t);
V3 flyby_velocity(const Flyby& f, double t);

// Turns a direction by two small angles (rad) about two axes at right
// angles to it (built from pole_hint as for psi).
V3 tilt_direction(const V3& s, double tilt1_rad, double tilt2_rad, const V3& pole_hint);

}  // namespace skelmar::builder
