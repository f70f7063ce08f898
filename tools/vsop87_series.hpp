// The planetary theory VSOP87, version B (Bretagnon & Francou 1988): the full
// series of heliocentric spherical coordinates L, B, R referred to the
// dynamical ecliptic and equinox J2000, as shipped in the Debian package
// kstars-data (/usr/share/kstars/<planet>.{L,B,R}{0..5}.vsop, one term
// "A B C" per line, the term being A cos(B + C tau)). That these are the
// J2000 (version B) series and not the equinox-of-date ones (version D)
// shows in the Earth's L1 leading term, 6283.0758 rad per millennium
// (version D has 6283.3197, which includes the precession).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "builder_math.hpp"

namespace skelmar::builder {

struct VsopTerm {
    double a, b, c;
};

struct VsopPlanet {
    std::string name;
    // series[coordinate L B R][power 0..5]
    std::array<std::array<std::vector<VsopTerm>, 6>, 3> series;
};

// Loads the series of one planet ("earth", "jupiter", ...) from directory
// dir. Returns false and sets error when a file of power 0 is missing or a
// line does not hold three numbers; higher powers may be absent (Uranus and
// Neptune have no B5 and R5 series).
bool load_vsop_planet(const std::string& dir, const std::string& name, VsopPlanet& out, std::string& error);

// Heliocentric position, km, ecliptic and equinox J2000 (VSOP87 frame), at
// Julian date jd_tdb (barycentric dynamical time, taken equal to the
// files' ephemeris time).
V3 vsop_position_km(const VsopPlanet& planet, double jd_tdb);

inline constexpr double au_km = 149597870.7;  // IAU 2012 astronomical unit

}  // namespace skelmar::builder
