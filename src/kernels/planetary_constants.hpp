// Radii and rotation models of bodies from a planetary constants kernel.
//
// For body nnn: BODYnnn_RADII (km, three axes), BODYnnn_POLE_RA and
// BODYnnn_POLE_DEC (deg, deg per Julian century, deg per century squared),
// BODYnnn_PM (deg, deg per day, deg per day squared), and the periodic terms
// BODYnnn_NUT_PREC_RA / _DEC / _PM (deg), the coefficients of sin (right
// ascension, prime meridian) and cos (declination) of the angles of the
// system's BODYn_NUT_PREC_ANGLES (n = nnn / 100 for moons and planets;
// each angle a polynomial in centuries of degree BODYn_MAX_PHASE_DEGREE,
// 1 unless given). Times are TDB seconds past J2000; the pole is in the
// J2000 frame.
#pragma once

#include <cstdint>
#include <optional>

#include "base/vectors.hpp"
#include "kernels/text_kernel.hpp"

namespace skelmar {

struct BodyOrientation {
    double pole_ra_deg = 0;
    double pole_dec_deg = 0;
    double prime_meridian_deg = 0;  // W, not reduced to a turn
};

class PlanetaryConstants {
public:
    explicit PlanetaryConstants(TextKernel kernel) : kernel_(std::move(kernel)) {}

    bool has_radii(int32_t body) const;
    Vec3d radii_km(int32_t body) const;  // stops naming the kernel when absent
    bool has_rotation(int32_t body) const;
    // Stops naming the kernel when the body's model is absent or its
    // periodic terms do not match its system's angles.
    BodyOrientation orientation(int32_t body, double tdb) const;

private:
    TextKernel kernel_;
};

}  // namespace skelmar
