// The builder's astronomy against independent references: a worked example
// of the planetary theory, the precession angles of Lieske et al. (1977), a
// textbook Lambert problem, and the identities of a hyperbolic flyby.
#include <gtest/gtest.h>

#include <cmath>

extern "C" {
#include <erfa.h>
}

#include "flyby_trajectory.hpp"
#include "frame_conversion.hpp"
#include "two_body.hpp"
#include "vsop87_series.hpp"

namespace skelmar::builder {
namespace {

// Meeus, Astronomical Algorithms (2nd ed.), example 32.a: Venus on 1992
// December 20, 0h TD (JD 2448976.5), heliocentric and referred to the
// ecliptic and equinox of date: L = 26.11428 deg, B = -2.62070 deg,
// R = 0.724603 AU (from the truncated series; the full series agrees to
// about 1 arcsecond).
TEST(Vsop87, VenusMatchesTheWorkedExampleWithinTwoArcseconds) {
    VsopPlanet venus;
    std::string error;
    ASSERT_TRUE(load_vsop_planet("/usr/share/kstars", "venus", venus, error)) << error;
    const double jd = 2448976.5;
    const V3 ecl_j2000 = vsop_position_km(venus, jd);
    // To the ecliptic of date: J2000 equator, then ERFA's long-term
    // equator-to-ecliptic-of-date matrix (Vondrak et al. 2011).
    const V3 eq = mul(vsop_ecliptic_to_j2000_equator(), ecl_j2000);
    double rm[3][3];
    eraLtecm(2000.0 + (jd - 2451545.0) / 365.25, rm);
    M3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = rm[i][j];
    const V3 v = mul(m, eq);
    double l = std::atan2(v[1], v[0]) / deg;
    if (l < 0) l += 360;
    const double b = std::asin(v[2] / norm(v)) / deg;
    EXPECT_NEAR(l, 26.11428, 2.0 / 3600);
    EXPECT_NEAR(b, -2.62070, 2.0 / 3600);
    EXPECT_NEAR(norm(v) / au_km, 0.724603, 2e-6);
}

// The IAU 1976 precession from J2000.0 to B1950.0 written out with the
// angles zeta, z, theta of Lieske et al. (1977), T = -0.5000021 Julian
// centuries: P = R3(-z) R2(theta) R3(-zeta).
TEST(FrameConversion, J2000ToB1950IsTheLieskePrecession) {
    const double T = (2433282.42345905 - 2451545.0) / 36525.0;
    const double zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * arcsec;
    const double z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * arcsec;
    const double theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * arcsec;
    const M3 expected = mul(rot3(-z), mul(rot2(theta), rot3(-zeta)));
    const M3 got = j2000_to_b1950();
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], expected[i][j], 5e-10) << i << "," << j;
}

// Curtis, Orbital Mechanics for Engineering Students, example 5.2.
TEST(Lambert, TextbookExample) {
    const LambertSolution s =
        solve_lambert({5000, 10000, 2100}, {-14600, 2500, 7000}, 3600, 398600, true);
    ASSERT_TRUE(s.ok);
    EXPECT_NEAR(s.v1[0], -5.9925, 1e-3);
    EXPECT_NEAR(s.v1[1], 1.9254, 1e-3);
    EXPECT_NEAR(s.v1[2], 3.2456, 1e-3);
    EXPECT_NEAR(s.v2[0], -3.3125, 1e-3);
    EXPECT_NEAR(s.v2[1], -4.1966, 1e-3);
    EXPECT_NEAR(s.v2[2], -0.38529, 1e-3);
}

// A heliocentric hyperbolic arc (like Voyager's after Jupiter): the arc's
// start velocity carried forward by Kepler's equation must reach r2.
TEST(Lambert, HyperbolicArcLandsOnTarget) {
    const double mu = 1.32712440018e11;
    const V3 r1{7.5e8, 1.0e8, 0}, r2{-6.0e8, 1.3e9, 2.0e7};
    const double dt = 600 * 86400.0;
    const LambertSolution s = solve_lambert(r1, r2, dt, mu, true);
    ASSERT_TRUE(s.ok);
    V3 r{}, v{};
    propagate_two_body(r1, s.v1, mu, dt, r, v);
    EXPECT_LT(norm(r - r2), 1.0);  // km
    EXPECT_LT(norm(v - s.v2), 1e-6);
}

// Identities of the flyby hyperbola: the closest approach at the stated time
// and distance, the vis-viva speed there, and the asymptote along the excess
// velocity far from the planet; for both ways of anchoring it.
TEST(Flyby, HyperbolaKeepsItsDefiningFacts) {
    const double mu = 6.836529e6, rp = 29714, tca = 1.25e9;
    const V3 v_inf{-10.0, 12.0, -4.0};
    for (bool incoming : {true, false}) {
        for (double psi : {0.0, 1.0, 4.0}) {
            const Flyby f = make_flyby(v_inf, incoming, mu, rp, tca, psi, {0, 0, 1});
            EXPECT_NEAR(norm(flyby_position(f, tca)), rp, 1e-6);
            EXPECT_NEAR(norm(flyby_velocity(f, tca)), std::sqrt(dot(v_inf, v_inf) + 2 * mu / rp), 1e-9);
            const double far = incoming ? -3e7 : 3e7;  // about a year away
            const V3 v = flyby_velocity(f, tca + far);
            EXPECT_LT(norm(v - v_inf), 2e-3) << incoming << " " << psi;
            EXPECT_NEAR(dot(flyby_position(f, tca), flyby_velocity(f, tca)), 0.0, 1e-3);
        }
    }
}

// The B-plane angle chosen to follow the outgoing arc puts the outgoing
// asymptote in the plane of the incoming one and the outgoing target.
TEST(Flyby, FollowingTheOtherArcTurnsTowardsIt) {
    const double mu = 1.26686534e8, rp = 650180;
    const V3 v_in{5, -9, 2};
    // A target direction reachable with this bend: take the model's own
    // outgoing direction for some psi, then recover psi from it.
    const Flyby ref = make_flyby(v_in, true, mu, rp, 0, 2.2, {0, 0, 1});
    const V3 out_dir = unit(flyby_velocity(ref, 4e7));
    const double psi = psi_towards(v_in, true, out_dir, {0, 0, 1});
    EXPECT_NEAR(std::remainder(psi - 2.2, 2 * pi), 0.0, 1e-4);
}

}  // namespace
}  // namespace skelmar::builder
