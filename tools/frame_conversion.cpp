#include "frame_conversion.hpp"

#include <cmath>

extern "C" {
#include <erfa.h>
}

namespace skelmar::builder {

M3 vsop_ecliptic_to_j2000_equator() {
    // Bretagnon & Francou (1988), A&A 202, 309: FK5 = this matrix x VSOP87 (J2000).
    return {{{1.0, 0.000000440360, -0.000000190919},
             {-0.000000479966, 0.917482137087, -0.397776982902},
             {0.0, 0.397776982902, 0.917482137087}}};
}

namespace {
M3 compute_j2000_to_b1950() {
    // B1950.0 as a Julian date (TT), from ERFA's Besselian epoch conversion.
    double d1 = 0, d2 = 0;
    eraEpb2jd(1950.0, &d1, &d2);
    double rp[3][3];
    eraPmat76(d1, d2, rp);
    M3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = rp[i][j];
    return m;
}
}  // namespace

M3 j2000_to_b1950() {
    static const M3 value = compute_j2000_to_b1950();  // a constant, computed once
    return value;
}

M3 vsop_ecliptic_to_b1950() {
    static const M3 value = mul(j2000_to_b1950(), vsop_ecliptic_to_j2000_equator());
    return value;
}

void j2000_radec_to_b1950(double ra, double dec, double& ra_b1950, double& dec_b1950) {
    const V3 v = mul(j2000_to_b1950(), radec_to_unit(ra, dec));
    ra_b1950 = std::atan2(v[1], v[0]);
    if (ra_b1950 < 0) ra_b1950 += 2 * pi;
    dec_b1950 = std::asin(std::fmax(-1.0, std::fmin(1.0, v[2])));
}

}  // namespace skelmar::builder
