#include "ephemeris/satellite_ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/body_position.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

// Coverage (0, 2000) s. Satellite 1 (501): two records of 1000 s, a quarter
// turn each on a circle of 1000 km. Satellite 2 (502): one record of 2000 s
// from (0, 0, 3000) to (3000, 0, 0).
class SatelliteEphemeris : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<SatelliteSeries> satellites{
            {501,
             1.0 / 1000.0,
             {{0.0, {{0.0f, {1000, 0, 0}}, {1000.0f, {0, 1000, 0}}}},
              {1000.0, {{0.0f, {0, 1000, 0}}, {1000.0f, {-1000, 0, 0}}}}}},
            {502, 1.0 / 2000.0, {{0.0, {{0.0f, {0, 0, 3000}}, {2000.0f, {3000, 0, 0}}}}}},
        };
        ASSERT_TRUE(write_satellite_ephemeris(folder.file("jup.sat"), 0.0, 2000.0, satellites));
        state.satellite_file_name = folder.file("jup.sat");
    }

    testing::ScratchFolder folder;
    EphemerisState state;
};

bool is_f32(double v) { return static_cast<double>(static_cast<float>(v)) == v; }

TEST_F(SatelliteEphemeris, OpeningListsTheSatellites) {
    const SatelliteList list = open_satellite_ephemeris(state);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.identifiers[0], 501);
    EXPECT_EQ(list.identifiers[1], 502);
    EXPECT_EQ(state.satellites.first_record[0], 2);
    EXPECT_EQ(state.satellites.first_record[1], 4);
}

TEST_F(SatelliteEphemeris, InterpolatesInThirtyTwoBitsByIdentifier) {
    open_satellite_ephemeris(state);
    Vec3d r{};
    get_body_position(state, 501, 500, r);
    EXPECT_NEAR(r[0], 1000 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(r[1], 1000 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(r[2], 0);
    EXPECT_TRUE(is_f32(r[0]) && is_f32(r[1]));
    get_body_position(state, 501, 1500, r);  // satellite 1's second record
    EXPECT_NEAR(r[0], -1000 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(r[1], 1000 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(state.satellites.tracks[0].last_record, 3);
    get_body_position(state, 502, 1000, r);  // entry 2 of the header, record 4
    EXPECT_NEAR(r[0], 3000 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(r[1], 0);
    EXPECT_NEAR(r[2], 3000 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(state.satellites.tracks[1].last_record, 4);
}

TEST_F(SatelliteEphemeris, RequestsAtOrOutsideTheCoverageLeaveTheResult) {
    open_satellite_ephemeris(state);
    const Vec3d sentinel{7, 8, 9};
    for (double t : {0.0, 2000.0, -5.0, 2500.0}) {
        Vec3d r = sentinel;
        get_body_position(state, 501, t, r);
        EXPECT_EQ(r, sentinel) << "t = " << t;
    }
    Vec3d r = sentinel;
    get_body_position(state, 501, 1.0e-3, r);  // just inside E0
    EXPECT_NEAR(r[0], 1000, 1e-2);
}

TEST_F(SatelliteEphemeris, IdentifiersAbove100AreSatellitesAndTheRestTheCentralBody) {
    Vec3d r{};
    get_body_position(state, 101, 500, r);  // satellite number 1 of the file
    EXPECT_NEAR(r[0], 1000 / std::sqrt(2.0), 1e-3);
    // 100 asks the planet file, which this test does not name.
    EXPECT_EQ(testing::stop_lines([&] { get_body_position(state, 100, 500, r); }).at(0),
              " File not found -- check directory and spelling");
}

// Satellite 501 with records of 1000 s: record 2 samples at 0, 500, 1000 s
// on a circle of 1000 km; record 3 samples at 0, 100, 1000 s.
class SatelliteTrackState : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<SatelliteSeries> satellites{
            {501,
             1.0 / 1000.0,
             {{0.0, {{0.0f, {1000, 0, 0}}, {500.0f, {0, 1000, 0}}, {1000.0f, {-1000, 0, 0}}}},
              {1000.0, {{0.0f, {-1000, 0, 0}}, {100.0f, {0, -1000, 0}}, {1000.0f, {1000, 0, 0}}}}}},
        };
        ASSERT_TRUE(write_satellite_ephemeris(folder.file("jup.sat"), 0.0, 2000.0, satellites));
        state.satellite_file_name = folder.file("jup.sat");
        open_satellite_ephemeris(state);
    }
    Vec3d at(double t) {
        Vec3d r{};
        get_body_position(state, 501, t, r);
        return r;
    }

    testing::ScratchFolder folder;
    EphemerisState state;
};

TEST_F(SatelliteTrackState, RecordChangeResetsTheIntervalIndexToOne) {
    at(900);
    EXPECT_EQ(state.satellites.tracks[0].interval, 2);
    // tau = 100 s is sample 2 of record 3: from interval 1 the search stays
    // (t(2) < tau is false); an index kept from record 2 would stay at 2.
    const Vec3d r = at(1100);
    EXPECT_EQ(state.satellites.tracks[0].last_record, 3);
    EXPECT_EQ(state.satellites.tracks[0].interval, 1);
    EXPECT_NEAR(r[1], -1000, 1e-3);
}

TEST_F(SatelliteTrackState, SlopesAreKeptWhileTheIntervalStays) {
    at(100);
    state.satellites.tracks[0].positions[1] = {0, 0, 0};  // not seen: the interval's slopes are reused
    // tau = 200 s: 0.4 of the way from (1000, 0, 0) to (0, 1000, 0), at radius 1000.
    const Vec3d r = at(200);
    const double n = std::sqrt(0.6 * 0.6 + 0.4 * 0.4);
    EXPECT_NEAR(r[0], 600 / n, 1e-3);
    EXPECT_NEAR(r[1], 400 / n, 1e-3);
}

// The time within the record is rounded to a 32-bit real before the
// interval's start is taken off: 100000.3 s becomes 100000.296875 s (the
// 32-bit step there is 1/128 s), so 0.296875 s into an interval that moves
// straight out at 1 km/s from 1000 km. Taking the start off first would give
// 0.3 s and 1000.29999 km.
TEST(SatelliteTimeWidth, TimeWithinTheRecordIsRoundedToThirtyTwoBitsFirst) {
    testing::ScratchFolder folder;
    const std::vector<SatelliteSeries> satellites{
        {501,
         1.0 / 200000.0,
         {{0.0, {{0.0f, {500, 0, 0}}, {100000.0f, {1000, 0, 0}}, {101000.0f, {2000, 0, 0}}}}}},
    };
    ASSERT_TRUE(write_satellite_ephemeris(folder.file("sat"), 0.0, 200000.0, satellites));
    EphemerisState state;
    state.satellite_file_name = folder.file("sat");
    Vec3d r{};
    get_body_position(state, 501, 100000.3, r);
    EXPECT_NEAR(r[0], 1000.296875, 1e-4);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], 0.0);
}

TEST_F(SatelliteEphemeris, OpensOnFirstUseWhenNotOpenedBefore) {
    Vec3d r{};
    get_body_position(state, 502, 1000, r);
    EXPECT_NEAR(r[0], 3000 / std::sqrt(2.0), 1e-3);
}

}  // namespace
}  // namespace skelmar
