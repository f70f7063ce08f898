// The trimmed copies of the flight projects' kernels (tests/kernels/data,
// cut with our own writer) give the published encounter facts of
// tools/data/encounters.csv within their stated precision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernels/kernel_time.hpp"
#include "kernels/leap_seconds.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/text_kernel.hpp"
#include "known_motion.hpp"

namespace skelmar {
namespace {

std::string data_file(const std::string& name) { return std::string(SKELMAR_SOURCE_DIR) + "/tests/kernels/data/" + name; }

struct ClosestApproach {
    double utc;  // seconds past J2000
    double distance_km;
    double speed_km_s;
};

// Minimum distance of target from centre over [from, to] (UTC dates).
ClosestApproach closest_approach(const SpkKernelSet& set, const LeapSeconds& ls, int32_t target, int32_t centre,
                                 const char* from, const char* to) {
    auto range = [&](double t) { return testing::length(set.state_b1950(target, centre, t).position_km); };
    double t0 = ls.tdb_from_utc(*parse_calendar(from)), t1 = ls.tdb_from_utc(*parse_calendar(to));
    for (const SpkSegment& s : set.segments()) {
        t0 = std::max(t0, s.first_tdb);
        t1 = std::min(t1, s.last_tdb);
    }
    double best = t0;
    for (double t = t0; t <= t1; t += 30) best = range(t) < range(best) ? t : best;
    double a = std::max(t0, best - 30), b = std::min(t1, best + 30);
    for (int i = 0; i < 200; ++i) {
        const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
        (range(m1) < range(m2) ? b : a) = range(m1) < range(m2) ? m2 : m1;
    }
    const double t = 0.5 * (a + b);
    const SpkState s = set.state_b1950(target, centre, t);
    return {ls.utc_from_tdb(t), testing::length(s.position_km), testing::length(s.velocity_km_s)};
}

class EncounterKernels : public ::testing::Test {
protected:
    LeapSeconds ls = LeapSeconds::from(TextKernel::read(data_file("naif0012.tls")));
    SpkKernelSet load(const char* name) {
        SpkKernelSet set;
        set.load(data_file(name));
        return set;
    }
    double utc(const char* text) { return *parse_calendar(text); }
};

TEST_F(EncounterKernels, Voyager1AtJupiter) {
    const ClosestApproach ca = closest_approach(load("vgr1_jup_ca.bsp"), ls, -31, 5, "1979-03-05", "1979-03-06");
    // 12:05 (hh:mm) and 348,890 km from the centre of mass; the kernel's
    // barycentre lies about 30 km from Jupiter's centre.
    EXPECT_NEAR(ca.utc, utc("1979-03-05 12:05"), 60.0) << calendar_text(ca.utc);
    EXPECT_NEAR(ca.distance_km, 348890.0, 50.0);
    EXPECT_NEAR(ca.distance_km, 349000.0, 500.0);
}

TEST_F(EncounterKernels, Voyager2AtJupiter) {
    const ClosestApproach ca = closest_approach(load("vgr2_jup_ca.bsp"), ls, -32, 5, "1979-07-09", "1979-07-10");
    EXPECT_EQ(calendar_text(ca.utc).substr(0, 10), "1979-07-09");
    // 650,180 km above the cloud tops (equatorial radius 71,492 km); the
    // 570,000 km row of the table is the conflicting one.
    EXPECT_NEAR(ca.distance_km - 71492.0, 650180.0, 200.0);
}

TEST_F(EncounterKernels, Voyager1AtSaturn) {
    const ClosestApproach ca = closest_approach(load("vgr1_sat_ca.bsp"), ls, -31, 6, "1980-11-12 12:00", "1980-11-13 12:00");
    EXPECT_EQ(calendar_text(ca.utc).substr(0, 10), "1980-11-12");
    EXPECT_NEAR(ca.distance_km - 60268.0, 124000.0, 1000.0);  // 77,000 mi, rounded
}

TEST_F(EncounterKernels, Voyager2AtSaturn) {
    const ClosestApproach ca = closest_approach(load("vgr2_sat_ca.bsp"), ls, -32, 6, "1981-08-25 12:00", "1981-08-26 12:00");
    EXPECT_NEAR(ca.utc, utc("1981-08-26 03:24:05"), 60.0) << calendar_text(ca.utc);
    EXPECT_NEAR(ca.distance_km - 60268.0, 101000.0, 1000.0);  // 63,000 mi, rounded
}

TEST_F(EncounterKernels, Voyager2AtUranus) {
    const SpkKernelSet set = load("vgr2_ura_ca.bsp");
    const ClosestApproach ca = closest_approach(set, ls, -32, 799, "1986-01-24 12:00", "1986-01-25");
    EXPECT_EQ(calendar_text(ca.utc).substr(0, 10), "1986-01-24");
    EXPECT_NEAR(ca.distance_km, 107000.0, 500.0);
    EXPECT_NEAR(ca.distance_km - 25559.0, 81500.0, 300.0);  // 81,400 to 81,800 as published
    // Miranda: within 29,000 km as planned; Ariel: almost 130,000 km from its surface.
    EXPECT_LT(closest_approach(set, ls, -32, 705, "1986-01-24 12:00", "1986-01-25").distance_km, 29000.0);
    EXPECT_NEAR(closest_approach(set, ls, -32, 701, "1986-01-24 12:00", "1986-01-25").distance_km - 579.0, 130000.0,
                5000.0);
}

TEST_F(EncounterKernels, Voyager2AtNeptuneAndTriton) {
    const SpkKernelSet set = load("vgr2_nep_ca.bsp");
    const ClosestApproach ca = closest_approach(set, ls, -32, 899, "1989-08-25 03:00", "1989-08-25 05:00");
    EXPECT_NEAR(ca.utc, utc("1989-08-25 03:56"), 60.0) << calendar_text(ca.utc);
    // Over the north pole: 4,900 km above the polar radius of 24,341 km.
    EXPECT_NEAR(ca.distance_km - 24341.0, 4900.0, 100.0);
    EXPECT_NEAR(ca.speed_km_s, 98350.0 / 3600.0, 0.1);
    const ClosestApproach triton = closest_approach(set, ls, -32, 801, "1989-08-25 08:00", "1989-08-25 09:40");
    EXPECT_NEAR(triton.utc, utc("1989-08-25 09:10"), 60.0) << calendar_text(triton.utc);
    EXPECT_NEAR(triton.distance_km, 39790.0, 50.0);
}

TEST_F(EncounterKernels, GalileoProbeEntersAtThePublishedTime) {
    // The older identification word, big-endian, frame DE-125.
    const SpkKernelSet set = load("gll_probe_entry.bsp");
    const double entry = ls.tdb_from_utc(utc("1995-12-07 22:04"));
    // Entry interface about 450 km above the 1-bar level near the equator (71,492 km).
    const double r = testing::length(set.state_b1950(-344, 599, entry).position_km);
    EXPECT_GT(r, 71492.0);
    EXPECT_LT(r, 71492.0 + 1000.0);
    // Six minutes earlier the probe is still thousands of km above it.
    EXPECT_GT(testing::length(set.state_b1950(-344, 599, entry - 360).position_km), 71492.0 + 3000.0);
}

// The difference-line records join without a step: the state just before
// and just after each record's final epoch agree.
TEST_F(EncounterKernels, DifferenceLineRecordsJoinSmoothly) {
    const SpkKernelSet set = load("vgr1_jup_ca.bsp");
    const SpkSegment& s = set.segments()[0];
    const int64_t records = static_cast<int64_t>(s.words.back());
    const double* epochs = s.words.data() + records * 71;
    for (int64_t r = 0; r + 1 < records; ++r) {
        const SpkState before = s.state_at(epochs[r] - 1e-3), after = s.state_at(epochs[r] + 1e-3);
        EXPECT_LT(testing::distance(before.position_km, after.position_km), 0.06) << r;  // 2 ms at 30 km/s
        EXPECT_LT(testing::distance(before.velocity_km_s, after.velocity_km_s), 3e-5) << r;
    }
}

}  // namespace
}  // namespace skelmar
