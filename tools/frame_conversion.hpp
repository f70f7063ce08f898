// Fixed rotations between the frames the builder meets, all for position
// vectors (km or unit vectors):
//  - VSOP87 dynamical ecliptic J2000 -> equator J2000 (FK5/ICRS axes),
//  - equator J2000 -> mean equator and equinox of B1950 (the files' frame):
//    the IAU 1976 precession from J2000.0 to B1950.0 (ERFA eraPmat76). No
//    equinox correction and no E-terms: it is the rigid "B1950" frame of
//    planetary ephemerides, used alike for planets, poles, satellites and stars
//    so that they stay consistent with each other in the viewer.
#pragma once

#include "builder_math.hpp"

namespace skelmar::builder {

// VSOP87 ecliptic J2000 -> equator J2000 (Bretagnon & Francou 1988, the
// rotation they give to pass to FK5; obliquity 23 deg 26' 21.40928").
M3 vsop_ecliptic_to_j2000_equator();

// Equator J2000 -> mean equator and equinox B1950 (IAU 1976 precession at the
// epoch B1950.0 = JD 2433282.42345905 TT).
M3 j2000_to_b1950();

// The two combined: VSOP87 ecliptic J2000 -> B1950 equator.
M3 vsop_ecliptic_to_b1950();

// A J2000 right ascension and declination (radians) turned into B1950
// (radians, right ascension in 0..2 pi).
void j2000_radec_to_b1950(double ra, double dec, double& ra_b1950, double& dec_b1950);

}  // namespace skelmar::builder
