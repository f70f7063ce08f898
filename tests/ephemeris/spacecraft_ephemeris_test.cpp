#include "ephemeris/spacecraft_ephemeris.hpp"

#include <gtest/gtest.h>

#include "ephemeris/body_position.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"
#include "ephemeris/time_scales.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

// UT 1989-08-24 12:00:00 in seconds from 1950, and ET - UT then (the table's
// value from 1989-07-01 on).
constexpr double start_ut = 1251115200.0;
constexpr double et_minus_ut = static_cast<double>(59.184f);

class SpacecraftEphemeris : public ::testing::Test {
protected:
    void SetUp() override {
        // Samples at 0, 100 and 200 s, then one at 36 h; a right angle at sample 2.
        ASSERT_TRUE(write_spacecraft_ephemeris(folder.file("v1j.sc"), start_ut + et_minus_ut,
                                               {0.0f, 100.0f, 200.0f, 129600.0f},
                                               {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 0}}));
    }
    Vec3d at(double t_after_start) {
        Vec3d r{};
        get_body_position(state, 1000, start_ut + et_minus_ut + t_after_start, r);
        return r;
    }

    testing::ScratchFolder folder;
    EphemerisState state;
};

TEST_F(SpacecraftEphemeris, OpeningSetsTheSpanAndTimeAndWritesTheSpanLine) {
    double current_time = -1;
    const SpacecraftSpan span = open_spacecraft_ephemeris(state, folder.file("v1j.sc"), current_time);
    EXPECT_EQ(span.span_start, start_ut + et_minus_ut);
    EXPECT_EQ(span.span_end, start_ut + et_minus_ut + 129600.0);
    EXPECT_EQ(current_time, span.span_start);
    EXPECT_EQ(span.message_lines,
              (std::vector<std::string>{"", " The mission spans 89, 8,24,12, 0, 0  to  89, 8,26, 0, 0, 0"}));
}

// From 2000 on the year keeps its two columns (the year within its century),
// so the line keeps its layout.
TEST(SpanMessage, YearWithinItsCenturyKeepsTheLayout) {
    const double u = 1609459200.0 + 3600 * 13 + 60 * 5 + 9;  // UT 2001-01-01 13:05:09
    const double et = u + static_cast<double>(67.184f);
    const double later = et + 7139 * 86400.0;  // UT 2020-07-19 13:05:09 (7139 days on)
    EXPECT_EQ(span_message(et, later)[1], " The mission spans  1, 1, 1,13, 5, 9  to  20, 7,19,13, 5, 9");
}

TEST_F(SpacecraftEphemeris, InterpolatesAndExtrapolatesOutsideTheSpan) {
    double current_time = 0;
    open_spacecraft_ephemeris(state, folder.file("v1j.sc"), current_time);
    EXPECT_EQ(at(50), (Vec3d{50, 0, 0}));
    EXPECT_EQ(at(150), (Vec3d{100, 50, 0}));
    EXPECT_EQ(at(-50), (Vec3d{-50, 0, 0}));            // before the span: first interval
    EXPECT_EQ(at(129600 + 100), (Vec3d{100, 100, 0}));  // after it: last interval (standing still)
    EXPECT_EQ(state.spacecraft.interval, 3);
}

TEST_F(SpacecraftEphemeris, SlopesAreKeptWhileTheIntervalStays) {
    double current_time = 0;
    open_spacecraft_ephemeris(state, folder.file("v1j.sc"), current_time);
    EXPECT_EQ(at(50), (Vec3d{50, 0, 0}));
    state.spacecraft.positions[1] = {0, 0, 0};  // not seen: the interval's slopes are reused
    EXPECT_EQ(at(60), (Vec3d{60, 0, 0}));
}

TEST_F(SpacecraftEphemeris, ExactSampleTimeKeepsTheIntervalAndTauIsThirtyTwoBit) {
    double current_time = 0;
    open_spacecraft_ephemeris(state, folder.file("v1j.sc"), current_time);
    EXPECT_EQ(at(100), (Vec3d{100, 0, 0}));
    EXPECT_EQ(state.spacecraft.interval, 1);
    // tau is rounded to f32 before use; with a slope of 1 km/s x is tau.
    ASSERT_TRUE(write_spacecraft_ephemeris(folder.file("unit.sc"), 0.0, {0.0f, 1.0f}, {{0, 0, 0}, {1, 0, 0}}));
    open_spacecraft_ephemeris(state, folder.file("unit.sc"), current_time);
    Vec3d r{};
    get_body_position(state, 1000, 0.3, r);
    EXPECT_EQ(r[0], static_cast<double>(0.3f));
    EXPECT_NE(r[0], 0.3);
}

}  // namespace
}  // namespace skelmar
