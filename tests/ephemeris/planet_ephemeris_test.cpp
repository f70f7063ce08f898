#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/body_position.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

constexpr double a = 1.0e8;  // km

// A planet file of two records of 1000 s each from E0 = 1000 s.
// Record 2 (T0 = 1000): samples every 250 s on the x, y and z axes and back;
// record 3 (T0 = 2000): three samples at 0, 500 and 1000 s, radius 2a.
class PlanetEphemeris : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<PlanetRecord> records{
            {1000.0, {{0, {a, 0, 0}}, {250, {0, a, 0}}, {500, {0, 0, 2 * a}}, {750, {-a, 0, 0}}, {1000, {0, -a, 0}}}},
            {2000.0, {{0, {2 * a, 0, 0}}, {500, {0, 2 * a, 0}}, {1000, {0, 0, 2 * a}}}},
        };
        ASSERT_TRUE(write_planet_ephemeris(folder.file("jup.eph"), 1000.0, 1.0 / 1000.0, records));
        state.planet_file_name = folder.file("jup.eph");
    }

    Vec3d at(double t) {
        Vec3d r{};
        get_body_position(state, 5, t, r);
        return r;
    }

    testing::ScratchFolder folder;
    EphemerisState state;
};

void expect_near(const Vec3d& got, const Vec3d& expected, double tolerance_km) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], expected[c], tolerance_km) << "component " << c;
}

TEST_F(PlanetEphemeris, ChordIsPushedOutToTheInterpolatedRadius) {
    // Halfway between (a, 0, 0) and (0, a, 0): on the circle of radius a at 45 degrees.
    expect_near(at(1125), {a / std::sqrt(2.0), a / std::sqrt(2.0), 0}, 1e-6);
    // Halfway between (0, a, 0) and (0, 0, 2a): the chord's direction (0, 1, 2) at radius 1.5a.
    expect_near(at(1375), {0, 1.5 * a / std::sqrt(5.0), 3.0 * a / std::sqrt(5.0)}, 1e-6);
    EXPECT_EQ(state.planet.interval, 2);
}

// The time within the record stays 64-bit: 125.3 s rounded to a 32-bit real
// would move the point about 2 km along the circle.
TEST_F(PlanetEphemeris, TimeWithinTheRecordIsSixtyFourBit) {
    const double delta = 1125.3 - 1000.0;  // seconds after (a, 0, 0), on the way to (0, a, 0) at 250 s
    const double angle = std::atan2(delta, 250.0 - delta);
    expect_near(at(1125.3), {a * std::cos(angle), a * std::sin(angle), 0}, 1e-6);
}

TEST_F(PlanetEphemeris, ExactSampleTimeKeepsTheInterval) {
    EXPECT_EQ(at(1250), (Vec3d{0, a, 0}));  // sample 2 reached from interval 1
    EXPECT_EQ(state.planet.interval, 1);
    at(1400);
    EXPECT_EQ(state.planet.interval, 2);
    EXPECT_EQ(at(1250), (Vec3d{0, a, 0}));  // and from interval 2, searching back
    EXPECT_EQ(state.planet.interval, 2);
    EXPECT_EQ(at(1500), (Vec3d{0, 0, 2 * a}));  // t(k + 1) = tau does not move on
    EXPECT_EQ(state.planet.interval, 2);
    at(1600);
    EXPECT_EQ(state.planet.interval, 3);
    EXPECT_EQ(at(1250), (Vec3d{0, a, 0}));  // searching back stops at the first t(k) <= tau
    EXPECT_EQ(state.planet.interval, 2);
}

TEST_F(PlanetEphemeris, SlopesAreKeptWhileTheIntervalStays) {
    at(1050);
    // A later change to the samples of the current interval must not be seen:
    // the slopes and radii of the interval are reused.
    state.planet.positions[1] = {0, 0, 0};
    // tau = 75 s: 0.3 of the way from (a, 0, 0) to (0, a, 0), at radius a.
    const double n = std::sqrt(0.7 * 0.7 + 0.3 * 0.3);
    expect_near(at(1075), {0.7 * a / n, 0.3 * a / n, 0}, 1e-6);
}

TEST_F(PlanetEphemeris, RecordChangeResetsTheIntervalIndex) {
    at(1900);  // record 2, interval 4 of 4
    EXPECT_EQ(state.planet.interval, 4);
    EXPECT_EQ(state.planet.last_record, 2);
    // Record 3 has only two intervals; tau = 900 s lies in the second.
    // (0, 2a, 0) -> (0, 0, 2a), 0.8 of the way: direction (0, 1, 4), radius 2a.
    expect_near(at(2900), {0, 2 * a / std::sqrt(17.0), 8 * a / std::sqrt(17.0)}, 1e-6);
    EXPECT_EQ(state.planet.last_record, 3);
    EXPECT_EQ(state.planet.interval, 2);
    at(2100);
    EXPECT_EQ(state.planet.interval, 1);
}

TEST_F(PlanetEphemeris, ExtrapolatesAlongTheEndIntervals) {
    // Just before E0 the record number truncates towards zero to record 2,
    // whose first interval is extrapolated back: 5 s before (a, 0, 0) along
    // the chord to (0, a, 0), at the radius a.
    const Vec3d r = at(995);
    const double n = std::sqrt(1.02 * 1.02 + 0.02 * 0.02);
    expect_near(r, {1.02 * a / n, -0.02 * a / n, 0}, 1e-6);
}

TEST_F(PlanetEphemeris, TheEarthComesFromItsOwnFile) {
    const std::vector<PlanetRecord> earth{{1000.0, {{0, {3 * a, 0, 0}}, {1000, {3 * a, 0, 0}}}}};
    ASSERT_TRUE(write_planet_ephemeris(folder.file("earth.eph"), 1000.0, 1.0 / 1000.0, earth));
    state.earth_file_name = folder.file("earth.eph");
    Vec3d r{};
    get_body_position(state, 3, 1500, r);
    EXPECT_EQ(r, (Vec3d{3 * a, 0, 0}));
    get_body_position(state, 99, 1125, r);  // any identifier up to 100 is the central body
    expect_near(r, {a / std::sqrt(2.0), a / std::sqrt(2.0), 0}, 1e-6);
    EXPECT_EQ(state.earth.last_record, 2);
    EXPECT_EQ(state.planet.last_record, 2);
}

}  // namespace
}  // namespace skelmar
