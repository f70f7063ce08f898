// The main cycle on the shipped missions: which stages each change runs,
// time kept in the span, the telescope's light time, and the values the
// stages leave for the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "viewer/main_cycle.hpp"
#include "viewer/startup.hpp"
#include "ephemeris/body_ephemeris_list.hpp"
#include "ephemeris/body_position.hpp"
#include "geometry/sun_frame.hpp"
#include "startup_rig.hpp"

namespace skelmar {
namespace {

using test::ProgramRig;
using test::shipped_missions;
using test::WorkingFolder;

// Plain double-precision helpers, so the expected values below are computed independently of the
// program's own vector code.
double norm(const Vec3d& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d slot(const Scene& s, int k) { return s.body_slot(k); }

// The fixture declares folder before rig, so the working folder is already the shipped missions
// when the Program is built. The folder is restored only after the Program is destroyed. p and s
// are shorthands for the rig's program and its state.
class MainCycle : public ::testing::Test {
protected:
    void load(const char* control_file) { load_mission(p, control_file); }
    // One pass; `change` plays the dispatcher (it is not called on the first pass).
    void pass(const std::function<void(Program&)>& change = {}) {
        // time_increment is zeroed before the change runs. A change that sets it takes effect, and
        // any other change steps no time.
        run_cycle_pass(p, [&](Program& q) {
            q.state.view.time_increment = 0;  // as the dispatcher does at every call
            if (change) change(q);
        });
    }
    CycleStageCounts counts() const { return p.cycle_counts; }

    WorkingFolder folder{shipped_missions()};
    ProgramRig rig;
    Program& p = *rig.program;
    ProgramState& s = p.state;
};

// The first pass runs every stage exactly once without calling the dispatcher. That is why
// dispatches is 0 while the other counts are 1.
TEST_F(MainCycle, TheFirstPassRunsEveryStageAndAimsAtTheCentralBody) {
    load("v2n.ctr");
    pass();
    const CycleStageCounts c = counts();
    EXPECT_EQ(c.dispatches, 0);
    EXPECT_EQ(c.ephemeris, 1);
    EXPECT_EQ(c.observer, 1);
    EXPECT_EQ(c.pointing, 1);
    EXPECT_EQ(c.twist, 1);
    EXPECT_EQ(c.field_of_view, 1);
    EXPECT_EQ(c.stars_and_bodies, 1);
    EXPECT_EQ(c.grid_frame, 1);
    EXPECT_EQ(c.status_values, 1);
    EXPECT_TRUE(s.time.started);
    EXPECT_EQ(s.time.current_time, s.time.span_start);
    // Outside "st" no light time is applied, so the ephemeris is read at the current time itself.
    EXPECT_EQ(s.time.retarded_time, s.time.current_time);  // no light time outside "st"

    // Neptune (slot 3, the origin) seen from the spacecraft (slot 4).
    EXPECT_EQ(s.scene.ranged_count, 3);
    // Slot 4 holds the spacecraft relative to the origin body, and body_range[3] is its distance
    // from it.
    const Vec3d craft = slot(s.scene, 4);
    EXPECT_EQ(s.scene.observer_position, craft);
    EXPECT_NEAR(s.scene.body_range[3], norm(craft), 1e-6);
    // The pointing is the unit vector from the spacecraft towards the origin, that is -craft /
    // |craft|.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.scene.pointing[i], -craft[i] / norm(craft), 1e-12);
    // sun_direction is the unit vector opposite body_position. The central body's position is
    // therefore taken relative to the Sun.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(s.scene.sun_direction[i], -s.scene.body_position[i] / norm(s.scene.body_position), 1e-15);
    EXPECT_EQ(s.scene.subsolar_matrix, sun_to_camera(s.scene.camera_matrix, s.scene.sun_direction));
    EXPECT_EQ(s.scene.half_fov_tan, std::tan(0.5f * s.view.field_of_view));
    EXPECT_GT(p.display_list.point_count, 0);
    // Of the bodies in the scene, only the central body lands in the table of drawn bodies.
    EXPECT_EQ(p.placement.drawn_body_table.count, 1);  // Triton and Nereid are far outside 2.6 degrees

    // The status values: 1989-08-24 12:00:00 UT; the phase angle from the
    // positions (the angle at Neptune between the Sun and the spacecraft).
    EXPECT_EQ(s.time.ut_fields, (std::array<int32_t, 6>{89, 8, 24, 12, 0, 0}));
    // The phase angle is the angle at the central body between the direction to the Sun and the
    // direction to the spacecraft. It is computed from the normalized dot product and converted to
    // degrees.
    const Vec3d to_sun = {-s.scene.body_position[0], -s.scene.body_position[1], -s.scene.body_position[2]};
    const double phase = std::acos(dot(to_sun, craft) / (norm(to_sun) * norm(craft))) * 180.0 / std::acos(-1.0);
    EXPECT_NEAR(s.scene.phase_angle, phase, 1e-4);
    // The sub-spacecraft latitude from the body's own pole (third column of
    // its body-fixed to inertial matrix).
    const Mat3d& f = p.placement.target_body_matrix;
    // The pole is read down the third column, with the matrix indexed from 1.
    const Vec3d pole = {f(1, 3), f(2, 3), f(3, 3)};
    EXPECT_NEAR(s.scene.subobs_latitude, std::asin(dot(pole, craft) / norm(craft)) * 180.0 / std::acos(-1.0), 1e-4);
}

// The cases run in order on one evolving state, each measured as count differences over a single
// pass. Each change runs its own stage and every stage after it. dispatches and status_values rise
// by exactly 1 each pass. label_level = 1 runs no stage, because the first pass already had labels
// on.
TEST_F(MainCycle, EachChangeRunsItsStageAndWhatFollows) {
    load("v2n.ctr");
    pass();
    struct Case {
        const char* what;
        std::function<void(Program&)> change;
        int ephemeris, observer, pointing, twist, fov, stars, grid;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0, 0, 0, 0, 0},
        {"labels off and on again", [](Program& q) { q.state.view.label_level = 1; }, 0, 0, 0, 0, 0, 0, 0},
        {"grid mode", [](Program& q) { q.state.view.grid_mode = 2; }, 0, 0, 0, 0, 0, 0, 1},
        {"star limit", [](Program& q) { q.state.view.star_limit_milli = 5099; }, 0, 0, 0, 0, 0, 1, 1},
        {"resolution", [](Program& q) { q.state.view.resolution_step = 0.7f; }, 0, 0, 0, 0, 0, 1, 1},
        {"field of view", [](Program& q) { q.state.view.field_of_view *= 0.9f; }, 0, 0, 0, 0, 1, 1, 1},
        {"field rotation", [](Program& q) { q.state.view.field_rotation = 0.1f; }, 0, 0, 0, 1, 1, 1, 1},
        {"north up", [](Program& q) { q.state.view.north_up = 1; }, 0, 0, 0, 1, 1, 1, 1},
        {"target", [](Program& q) { q.state.view.target_slot = 1; }, 0, 0, 1, 1, 1, 1, 1},
        {"offset", [](Program& q) { q.state.view.offset_ra += 1e-3; }, 0, 0, 1, 1, 1, 1, 1},
        {"observer", [](Program& q) { q.state.view.observer_mode = 1; }, 0, 1, 1, 1, 1, 1, 1},
        {"external point", [](Program& q) { q.state.view.external_distance = 2.0e8f; }, 0, 1, 1, 1, 1, 1, 1},
        {"time step", [](Program& q) { q.state.view.time_increment = 60.0f; }, 1, 1, 1, 1, 1, 1, 1},
        {"typed time", [](Program& q) { q.state.time.current_time += 3600.0; }, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CycleStageCounts before = counts();
        const double time_before = s.time.current_time;
        pass(c.change);
        const CycleStageCounts after = counts();
        EXPECT_EQ(after.dispatches - before.dispatches, 1);
        EXPECT_EQ(after.ephemeris - before.ephemeris, c.ephemeris);
        EXPECT_EQ(after.observer - before.observer, c.observer);
        EXPECT_EQ(after.pointing - before.pointing, c.pointing);
        EXPECT_EQ(after.twist - before.twist, c.twist);
        EXPECT_EQ(after.field_of_view - before.field_of_view, c.fov);
        EXPECT_EQ(after.stars_and_bodies - before.stars_and_bodies, c.stars);
        EXPECT_EQ(after.grid_frame - before.grid_frame, c.grid);
        EXPECT_EQ(after.status_values - before.status_values, 1);
        // Only changes that skip the ephemeris stage must leave the time alone.
        if (c.ephemeris == 0) {
            EXPECT_EQ(s.time.current_time, time_before);
        }
        EXPECT_GT(p.display_list.point_count, 0);
    }
    // The only time changes were the 60 s step and the 3600 s typed time, added to the span start.
    EXPECT_EQ(s.time.current_time, s.time.span_start + 60.0 + 3600.0);
}

// With label level 0 the status values stage is skipped, so its count stays at the 1 from the
// first pass.
TEST_F(MainCycle, NoLabelsNoStatusValues) {
    load("v2n.ctr");
    pass();
    pass([](Program& q) { q.state.view.label_level = 0; });
    EXPECT_EQ(counts().status_values, 1);
}

TEST_F(MainCycle, TimeStaysInTheSpanAndAStepOverItsEndStops) {
    load("v2n.ctr");
    pass();
    const double end = s.time.span_end;
    // A 600000 s step overshoots the span end. The time is clamped to the end, and both the stored
    // step and the increment are zeroed, which stops the run.
    pass([](Program& q) {
        q.state.user.time_step = 600000.0f;
        q.state.view.time_increment = 600000.0f;
    });
    EXPECT_EQ(s.time.current_time, end);
    EXPECT_EQ(s.user.time_step, 0.0f);
    EXPECT_EQ(s.view.time_increment, 0.0f);
    // The next run key adds the step, now 0: nothing is evaluated.
    const int64_t evaluations = counts().ephemeris;
    // The next run key copies the now-zero step into the increment. Time does not move, so the
    // ephemeris is not evaluated.
    pass([](Program& q) { q.state.view.time_increment = q.state.user.time_step; });
    EXPECT_EQ(counts().ephemeris, evaluations);
    EXPECT_EQ(s.time.current_time, end);

    // A time typed before the span starts is brought to its start.
    pass([](Program& q) {
        q.state.user.time_step = -60.0f;
        q.state.time.current_time = q.state.time.span_start - 86400.0;
    });
    EXPECT_EQ(s.time.current_time, s.time.span_start);
    EXPECT_EQ(s.user.time_step, 0.0f);
    EXPECT_EQ(counts().ephemeris, evaluations + 1);
}

// With the grids off, a day of time leaves subsolar_matrix untouched. Switching the grid mode on
// alone then rebuilds it from the camera and the Sun direction of the new moment, so it differs
// from the kept one.
TEST_F(MainCycle, GridModeAloneRenewsTheSubSolarFrameFromTheSunOfThatMoment) {
    load("v2n.ctr");
    pass();
    pass([](Program& q) { q.state.view.grid_mode = 0; });
    const Mat3d kept = s.scene.subsolar_matrix;
    // Time runs with the grids off: the frame is not renewed.
    pass([](Program& q) { q.state.view.time_increment = 86400.0f; });
    EXPECT_EQ(s.scene.subsolar_matrix, kept);
    pass([](Program& q) { q.state.view.grid_mode = 1; });
    EXPECT_EQ(s.scene.subsolar_matrix, sun_to_camera(s.scene.camera_matrix, s.scene.sun_direction));
    EXPECT_NE(s.scene.subsolar_matrix, kept);
}

// A typed right ascension and declination are turned into pointing offsets. The request fields are
// reset to 0, and the copies take the new offsets so the next pass sees no change.
TEST_F(MainCycle, ATypedSkyPositionBecomesOffsetsAndIsCleared) {
    load("v2n.ctr");
    pass();
    const double ra = s.scene.shown_ra + 0.01, dec = s.scene.shown_dec - 0.005;
    pass([&](Program& q) {
        q.state.view.requested_ra = ra;
        q.state.view.requested_dec = dec;
    });
    EXPECT_NEAR(s.scene.shown_ra, ra, 1e-9);
    EXPECT_NEAR(s.scene.shown_dec, dec, 1e-9);
    EXPECT_EQ(s.view.requested_ra, 0.0);
    EXPECT_EQ(s.view.requested_dec, 0.0);
    EXPECT_NE(s.view.offset_ra, 0.0);
    EXPECT_EQ(s.copies.offset_ra, s.view.offset_ra);
    EXPECT_EQ(s.copies.offset_colat, s.view.offset_colat);
}

// A request counts when either value is nonzero. Only both equal to 0 means "no request", so right
// ascension 0 can still be typed.
TEST_F(MainCycle, OnlyBothRequestsZeroMeanNoRequest) {
    load("v2n.ctr");
    pass();
    // A sky position on right ascension 0 is a request all the same.
    const int64_t pointings = counts().pointing;
    pass([](Program& q) {
        q.state.view.requested_ra = 0.0;
        q.state.view.requested_dec = -0.25;
    });
    EXPECT_EQ(counts().pointing, pointings + 1);
    // Adding 1 and reducing modulo two pi gives 1 whether shown_ra came out as 0 or as two pi.
    EXPECT_NEAR(std::fmod(s.scene.shown_ra + 1.0, 2.0 * std::acos(-1.0)), 1.0, 1e-9);  // 0 or two_pi
    EXPECT_NEAR(s.scene.shown_dec, -0.25, 1e-9);
    // Both 0: nothing to do.
    pass([](Program& q) {
        q.state.view.requested_ra = 0.0;
        q.state.view.requested_dec = 0.0;
    });
    EXPECT_EQ(counts().pointing, pointings + 1);
    EXPECT_NEAR(s.scene.shown_dec, -0.25, 1e-9);
}

// The Earth-limb, Sun-zenith and Moon angles are computed only with observer mode 0 and a label
// level of at least 1. Every other case must leave the sentinel untouched.
TEST_F(MainCycle, TelescopeAnglesOnlyFromTheTelescopeWithLabels) {
    load("st.ctr");
    pass();
    EXPECT_NE(s.scene.earth_limb_angle, 0.0f);
    const float unset = 999.0f;
    struct Case {
        const char* what;
        int32_t observer_mode, label_level;
        bool computed;
    };
    const Case cases[] = {
        {"external observer", 1, 2, false},
        {"Earth observer", 2, 2, false},
        {"labels off", 0, 0, false},
        {"status lines only", 0, 1, true},
        {"labels on objects", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sentinel 999 is reset before each pass, and the 600 s step makes every stage run, so
        // a skipped computation shows as 999.
        s.scene.earth_limb_angle = s.scene.sun_zenith_angle = s.scene.moon_angle = unset;
        pass([&](Program& q) {
            q.state.view.observer_mode = c.observer_mode;
            q.state.view.label_level = c.label_level;
            q.state.view.time_increment = 600.0f;
        });
        EXPECT_EQ(s.scene.earth_limb_angle != unset, c.computed);
        EXPECT_EQ(s.scene.sun_zenith_angle != unset, c.computed);
        EXPECT_EQ(s.scene.moon_angle != unset, c.computed);
    }
}

// A key waiting before the pass is gone after it.
TEST_F(MainCycle, KeysTypedWhileAPictureIsMadeAreDropped) {
    load("v2n.ctr");
    rig.machine.keyboard().push({'i', 0x17});
    pass();
    EXPECT_TRUE(rig.machine.keyboard().empty());
}

// Before any picture, leaving keeps the start-up's mode 3 and its text. After a pass, leaving
// switches from mode 16 to mode 2.
TEST_F(MainCycle, AStopReturnsFromThePictureToTextButLeavesTheStartUpScreen) {
    load("v2n.ctr");
    const auto before = displayed_text(rig.machine);
    leave_viewer_graphics(p);
    EXPECT_EQ(rig.machine.video().mode, 3);  // the colour text mode of the start-up, unchanged
    EXPECT_EQ(displayed_text(rig.machine), before);
    pass();
    EXPECT_EQ(rig.machine.video().mode, 16);  // the EGA picture
    leave_viewer_graphics(p);
    EXPECT_EQ(rig.machine.video().mode, 2);  // 80 x 25 text for the stop lines
}

// For "st" the ephemeris is evaluated again with each new light time. The first evaluation uses 0,
// hence at least 2 evaluations, and the loop ends within 5 without hitting its limit.
TEST_F(MainCycle, TheTelescopeSeesJupiterAtTheRetardedTime) {
    load("st.ctr");
    pass();
    const CycleStageCounts c = counts();
    // Light time of 30 to 55 minutes: the first evaluation (light time 0) is
    // followed by at least one more.
    EXPECT_GE(c.ephemeris, 2);
    EXPECT_LE(c.ephemeris, 5);
    EXPECT_EQ(c.light_time_limits, 0);
    // 1800 to 3300 s is 30 to 55 minutes.
    EXPECT_GT(s.time.light_time, 1800.0f);
    EXPECT_LT(s.time.light_time, 3300.0f);
    // Converged: the last evaluation used a light time within 2 s of the final one.
    EXPECT_LE(std::fabs(s.time.light_time - s.copies.light_time), 2.0f);
    // The retarded time uses the light time of the last evaluation (the copy), not the final
    // computed one.
    EXPECT_EQ(s.time.retarded_time, s.time.current_time - static_cast<double>(s.copies.light_time));
    const int n = s.constants.satellite_count;
    // Light time is the distance of slot n + 2 in km divided by 299792.5 km/s, checked to 0.1 %.
    EXPECT_NEAR(s.time.light_time, norm(slot(s.scene, n + 2)) / 299792.5, 1e-3 * s.time.light_time);

    // Jupiter where an independent reading of the ephemeris puts it at that time.
    EphemerisState eph;
    // A separate EphemerisState reads the same files, so Jupiter's position is checked against a
    // reading the program did not make.
    open_body_ephemerides(eph, "st.lst");
    double span_start = 0;
    open_spacecraft_ephemeris(eph, "st_craft.eph", span_start);
    Vec3d jupiter{};
    get_body_position(eph, 5, s.time.retarded_time, jupiter);
    EXPECT_EQ(s.scene.body_position, jupiter);
    // The telescope (geocentric in its file) is carried to Jupiter.
    Vec3d earth{}, telescope{};
    get_body_position(eph, 3, s.time.current_time, earth);
    // Body 1000 reads the telescope's geocentric position.
    get_body_position(eph, 1000, s.time.current_time, telescope);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(slot(s.scene, n + 2)[i], earth[i] + telescope[i] - jupiter[i], 1e-3);
    EXPECT_EQ(s.scene.craft_geocentric, telescope);
}

// For the comet, slots 1 and 2 stay at the origin after an hour's step. No satellite file is open,
// and the two passes make exactly 2 ephemeris evaluations.
TEST_F(MainCycle, ACometsNucleusStaysAtTheOrigin) {
    load("gio.ctr");
    pass();
    pass([](Program& q) { q.state.view.time_increment = 3600.0f; });
    EXPECT_EQ(slot(s.scene, 1), (Vec3d{0, 0, 0}));
    EXPECT_EQ(slot(s.scene, 2), (Vec3d{0, 0, 0}));
    EXPECT_FALSE(p.ephemeris.satellites.file.is_open());
    EXPECT_EQ(counts().ephemeris, 2);
}

}  // namespace
}  // namespace skelmar
