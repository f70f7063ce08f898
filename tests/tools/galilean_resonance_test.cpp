// Io's and Europa's periapses held by the resonance: the rates against the
// published tables, and the mean-element model of the four Galilean moons
// against the orbiter project's satellite reconstruction of late 1995
// (tests/kernels/data/gll_moons_1995.bsp, cut from s960730a.bsp), with the
// former model (periapses turning forward at the tabulated periods) beside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kernels/spk_kernel_set.hpp"
#include "galilean_resonance.hpp"
#include "mission_context.hpp"
#include "satellite_model.hpp"
#include "two_body.hpp"

namespace skelmar::builder {
namespace {

std::vector<SatelliteElements> galilean_moons() {
    std::vector<SatelliteElements> moons;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_TRUE(load_planet_satellites(SKELMAR_TOOLS_DATA_DIR, 5, 4, moons, notes, error)) << error;
    return moons;
}

TEST(GalileanResonance, RatesAgreeWithThePublishedTables) {
    // Mean motions of the satellite table (deg/day); the commensurability
    // n_Io - 2 n_Europa = 0.7395507 deg/day (Brown 1977) to the table's
    // rounding.
    const double rate = resonance_periapsis_rate_deg_per_day(203.4889583, 101.3747242);
    EXPECT_NEAR(rate, -0.7395507, 1e-4);
    // With the nodes regressing over 7.420 and 30.184 years, the argument of
    // periapsis must turn backwards with the periods the table prints
    // without their sign: Io 1.625, Europa 1.394 years.
    EXPECT_NEAR(argument_period_for_periapsis_rate_years(rate, 7.420), -1.625, 0.001);
    EXPECT_NEAR(argument_period_for_periapsis_rate_years(rate, 30.184), -1.394, 0.001);
    EXPECT_NEAR(argument_period_for_periapsis_rate_years(rate, 0), 360 / (rate * 365.25), 1e-12);
}

TEST(GalileanResonance, LocksIoAndEuropaOnlyAndKeepsTheTabulatedConjunctions) {
    const std::vector<SatelliteElements> moons = galilean_moons();
    ASSERT_EQ(moons.size(), 4u);
    EXPECT_NEAR(moons[0].Pw_years, -1.625, 0.001);
    EXPECT_NEAR(moons[1].Pw_years, -1.394, 0.001);
    EXPECT_EQ(moons[2].Pw_years, 63.549);  // Ganymede and Callisto as tabulated
    EXPECT_EQ(moons[3].Pw_years, 205.75);
    // The resonant arguments of the tabulated elements: near 0 and 180.
    EXPECT_NEAR(resonant_argument_deg(moons[0], moons[1], moons[0]), 0.0, 0.1);
    EXPECT_NEAR(std::fabs(resonant_argument_deg(moons[0], moons[1], moons[1])), 180.0, 0.1);
    // And they stay there: the periapsis follows the conjunction line.
    for (double days : {-6575.0, -400.0, 1000.0}) {
        std::vector<SatelliteElements> later = moons;
        for (SatelliteElements& s : later) {
            const double node_rate = -360.0 / (s.Pnode_years * 365.25), w_rate = 360.0 / (s.Pw_years * 365.25);
            s.node_deg += node_rate * days;
            s.w_deg += w_rate * days;
            s.M_deg += (s.n_deg_per_day - node_rate - w_rate) * days;
        }
        EXPECT_NEAR(resonant_argument_deg(later[0], later[1], later[0]), 0.0, 0.1) << days;
        EXPECT_NEAR(std::fabs(resonant_argument_deg(later[0], later[1], later[1])), 180.0, 0.1) << days;
    }
    // Without Europa nothing is locked.
    std::vector<SatelliteElements> io_only(moons.begin(), moons.begin() + 1);
    io_only[0].Pw_years = 1.625;
    std::vector<std::string> notes;
    lock_galilean_periapses(io_only, notes);
    EXPECT_EQ(io_only[0].Pw_years, 1.625);
    EXPECT_TRUE(notes.empty());
}

struct ModelError {
    double max_km = 0, rms_km = 0;
    double max_in_track_deg = 0, mean_in_track_deg = 0;
};

// The model against the kernel every half hour over the kernel's whole span
// (its time taken as TDB; the model's as ephemeris time, the same to 2 ms).
ModelError error_against_kernel(const SpkKernelSet& set, const SatelliteElements& s) {
    double first = -1e300, last = 1e300;
    for (const SpkSegment& g : set.segments())
        if (g.target == s.identifier) {
            first = std::max(first, g.first_tdb);
            last = std::min(last, g.last_tdb);
        }
    ModelError e;
    double sum2 = 0, sum_track = 0;
    int count = 0;
    constexpr double from_1950 = 18262.5 * 86400.0;
    for (double tdb = first; tdb <= last; tdb += 1800) {
        const SpkState k = set.state_b1950(s.identifier, 599, tdb);
        const V3 r{k.position_km[0], k.position_km[1], k.position_km[2]};
        const V3 v{k.velocity_km_s[0], k.velocity_km_s[1], k.velocity_km_s[2]};
        const V3 d = satellite_position_b1950(s, tdb + from_1950) - r;
        const double dist = norm(d);
        const double track = std::atan2(dot(d, unit(v)), norm(r)) / deg;
        e.max_km = std::max(e.max_km, dist);
        e.max_in_track_deg = std::max(e.max_in_track_deg, std::fabs(track));
        sum2 += dist * dist;
        sum_track += track;
        ++count;
    }
    e.rms_km = std::sqrt(sum2 / count);
    e.mean_in_track_deg = sum_track / count;
    return e;
}

TEST(GalileanResonance, ModelFollowsTheLate1995SatelliteKernel) {
    SpkKernelSet set;
    set.load(SKELMAR_SOURCE_DIR "/tests/kernels/data/gll_moons_1995.bsp");
    const std::vector<SatelliteElements> now = galilean_moons();
    std::vector<SatelliteElements> before = now;
    before[0].Pw_years = 1.625;  // the table's periods, taken as forward turning
    before[1].Pw_years = 1.394;
    for (std::size_t i = 0; i < 4; ++i) {
        const GalileanModelCheck* bound = galilean_model_check(now[i].identifier);
        ASSERT_NE(bound, nullptr);
        const ModelError n = error_against_kernel(set, now[i]), o = error_against_kernel(set, before[i]);
        std::printf("%-9s new: max %7.0f km  rms %7.0f km  in-track max %.4f mean %+.4f deg | "
                    "old: max %7.0f km  rms %7.0f km  in-track max %.4f mean %+.4f deg\n",
                    now[i].name.c_str(), n.max_km, n.rms_km, n.max_in_track_deg, n.mean_in_track_deg, o.max_km,
                    o.rms_km, o.max_in_track_deg, o.mean_in_track_deg);
        EXPECT_LE(n.max_km, bound->max_km) << now[i].name;
        EXPECT_LE(n.rms_km, bound->rms_km) << now[i].name;
        EXPECT_LE(n.max_in_track_deg, bound->in_track_deg) << now[i].name;
        if (i < 2) {
            EXPECT_LT(n.max_km, o.max_km) << now[i].name;
            EXPECT_LT(n.rms_km, o.rms_km) << now[i].name;
        }
    }
}

// Beyond a kernel's end a moon continues on the two-body orbit from the
// kernel's last state plus the model's departure from its own two-body
// orbit. Started inside the kernel every 6 hours and compared with it over
// the 3.2 hours the Galileo arrival runs past its kernel: Io, whose periapsis
// and node turn fastest, drifts half as far as on the two-body orbit alone,
// and no moon drifts much farther.
TEST(GalileanResonance, ContinuationBeyondAKernelKeepsTheModelsPrecessions) {
    SpkKernelSet set;
    set.load(SKELMAR_SOURCE_DIR "/tests/kernels/data/gll_moons_1995.bsp");
    const std::vector<SatelliteElements> moons = galilean_moons();
    constexpr double mu = 1.26686534e8;  // Jupiter, gm.csv
    constexpr double from_1950 = 18262.5 * 86400.0;
    constexpr double gap = 11641;  // the Galileo arrival's span beyond its kernel, s
    // Largest drift measured: continuation and two-body orbit, km.
    const double worst[4][2] = {{15.9, 32.6}, {12.5, 13.2}, {4.5, 4.8}, {4.5, 4.3}};
    for (std::size_t i = 0; i < 4; ++i) {
        const SatelliteElements& s = moons[i];
        double first = -1e300, last = 1e300;
        for (const SpkSegment& g : set.segments())
            if (g.target == s.identifier) {
                first = std::max(first, g.first_tdb);
                last = std::min(last, g.last_tdb);
            }
        double continued = 0, kepler = 0;
        for (double t0 = first; t0 + gap <= last; t0 += 6 * 3600) {
            const SpkState k0 = set.state_b1950(s.identifier, 599, t0);
            const V3 r0{k0.position_km[0], k0.position_km[1], k0.position_km[2]};
            const V3 v0{k0.velocity_km_s[0], k0.velocity_km_s[1], k0.velocity_km_s[2]};
            for (double dt = 600; dt <= gap; dt += 600) {
                const SpkState k = set.state_b1950(s.identifier, 599, t0 + dt);
                const V3 truth{k.position_km[0], k.position_km[1], k.position_km[2]};
                V3 r{}, v{};
                propagate_two_body(r0, v0, mu, dt, r, v);
                kepler = std::max(kepler, norm(r - truth));
                continued = std::max(continued, norm(moon_beyond_kernel(s, mu, r0, v0, t0 + from_1950, dt) - truth));
            }
        }
        std::printf("%-9s continuation %.1f km, two-body %.1f km\n", s.name.c_str(), continued, kepler);
        EXPECT_LE(continued, worst[i][0] + 1) << s.name;
        EXPECT_LE(continued, kepler * (i == 0 ? 0.5 : 1.1)) << s.name;
        // At the start the continuation is the kernel's state.
        const SpkState k0 = set.state_b1950(s.identifier, 599, first);
        const V3 r0{k0.position_km[0], k0.position_km[1], k0.position_km[2]};
        const V3 v0{k0.velocity_km_s[0], k0.velocity_km_s[1], k0.velocity_km_s[2]};
        EXPECT_LT(norm(moon_beyond_kernel(s, mu, r0, v0, first + from_1950, 0) - r0), 1e-6);
        const V3 ahead = moon_beyond_kernel(s, mu, r0, v0, first + from_1950, 1);
        EXPECT_LT(norm(ahead - r0 - v0), 1e-3) << "velocity carried on";
    }
}

}  // namespace
}  // namespace skelmar::builder
