// Placement of the ranged bodies: which are drawn, where, how large, their
// matrices and their ranking.
//
// The fixture is a small Jupiter system seen with tan(fov/2) = 0.5 from
// 716800 km, which gives exactly 350 / (716800 x 0.5) = 1/1024 field units
// per km, so every placement below is exact in binary arithmetic.
// Slots: 1 a satellite with a rotation model (501), 2 one without (514),
// 3 the central body, 4 the spacecraft.
#include "geometry/body_placement.hpp"
#include "state/program_state.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kRange = 716800.0;       // km
constexpr double kKmPerUnit = 1024.0;     // at kRange
constexpr double kFar = 1.0e9;            // km sideways: far outside the window
constexpr int kSat = 1, kNoModel = 2, kPlanet = 3, kCraft = 4;

class BodyPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& s = state;
        s.mission.body_number = 5;
        BodyConstants& c = s.constants;
        c.radius_a = 71680.0f;          // 70 field units at kRange
        c.axis_ratio_b = 1.0f;
        c.axis_ratio_c = 0.9375f;
        c.rotation_period = 36000.0f;
        c.satellite_count = 2;
        c.sat_id[1] = 501;
        c.sat_radius_a[1] = 10240.0f;   // 10 field units
        c.sat_period[1] = 152853.5f;
        c.sat_ratio_b[1] = 0.875f;
        c.sat_ratio_c[1] = 0.75f;
        c.sat_id[2] = 514;
        c.sat_radius_a[2] = 512.0f;     // 0.5 field units
        c.sat_period[2] = 36000.0f;
        c.sat_ratio_b[14] = 1.0f;
        c.sat_ratio_c[14] = 1.0f;
        s.view.target_slot = kPlanet;
        s.view.resolution_step = 1.2f;
        s.scene.half_fov_tan = 0.5f;
        s.scene.ranged_count = 3;
        s.scene.camera_matrix = Mat3d::identity();
        s.scene.pole_matrix = Mat3f::identity();
        s.time.current_time = 0.0;
        // Everything at the same range, in front, and off to the side unless
        // a test moves it into view.
        for (int k = 1; k <= 4; ++k) {
            s.scene.body_range[k] = kRange;
            s.scene.body_camera[k] = {kFar, 0.0, 600000.0};
        }
    }

    // place_bodies on the fixture's records, as the main cycle calls it.
    void place() {
        const ProgramState& s = state;
        place_bodies(BodyPlacementInputs{s.constants, s.mission.body_number, s.time.current_time,
                                         s.scene.camera_matrix, s.scene.pole_matrix, s.scene.ranged_count,
                                         s.scene.body_camera, s.scene.body_range, s.scene.half_fov_tan,
                                         s.view.target_slot, s.view.resolution_step},
                     placement);
    }

    // Puts slot k at field position (x, y) units from the centre.
    void put(int k, double x_units, double y_units, double depth_km = 600000.0) {
        state.scene.body_camera[k] = {x_units * kKmPerUnit, y_units * kKmPerUnit, depth_km};
    }

    // Entry number of slot k in the drawn-body table, 0 when not drawn.
    int entry_of(int k) const {
        const DrawnBodyTable& t = placement.drawn_body_table;
        for (int n = 1; n <= t.count; ++n)
            if (t.body[n].slot == k) return n;
        return 0;
    }

    const DrawnBody& drawn(int k) const {
        const int n = entry_of(k);
        EXPECT_NE(n, 0) << "slot " << k << " not drawn";
        return placement.drawn_body_table.body[n];
    }

    ProgramState state;
    BodyPlacementState placement;
};

TEST_F(BodyPlacementTest, CentreRadiusStepAndRange) {
    put(kSat, 100.0, -50.0);
    place();
    ASSERT_EQ(placement.drawn_body_table.count, 1);
    const DrawnBody& b = drawn(kSat);
    EXPECT_EQ(b.x, 612.0f);
    EXPECT_EQ(b.y, 334.0f);
    EXPECT_EQ(b.radius, 10.0f);
    EXPECT_EQ(b.range, kRange);
    // Sagitta 1.2 on radius 10: arc 2 acos(0.88) = 56.7 deg, so 45 deg spacing.
    EXPECT_EQ(b.step, 45);
    EXPECT_EQ(b.range_rank, 1);
}

TEST_F(BodyPlacementTest, TinyBodyGetsRadiusOneAndCoarsestStep) {
    put(kNoModel, 0.0, 0.0);
    place();
    const DrawnBody& b = drawn(kNoModel);
    EXPECT_EQ(b.radius, 1.0f);  // 0.5 units raised
    EXPECT_EQ(b.step, 90);
}

TEST_F(BodyPlacementTest, CometNucleusKeepsItsTrueSize) {
    state.constants.is_comet = 1;
    state.constants.comet_scale = {2.0f, 3.0f};
    state.constants.radius_a = 512.0f;  // 0.5 units
    put(kPlanet, 0.0, 0.0);
    put(kNoModel, 10.0, 0.0);
    place();
    EXPECT_EQ(drawn(kPlanet).radius, 0.5f);
    EXPECT_EQ(drawn(kNoModel).radius, 1.0f);  // only the central body of a comet is exempt
}

TEST_F(BodyPlacementTest, SkipTests) {
    // Slot 1 has radius (and extent) 10 units and R = 10240 km. It is kept
    // while |s x| - e <= 350, |s y| - e <= 350 and its depth is at least R.
    struct Case {
        const char* what;
        double x_units, y_units, depth_km;
        bool drawn;
    };
    const Case cases[] = {
        {"centre outside, disc touches the right edge", 360.0, 0.0, 600000.0, true},
        {"disc just beyond the right edge", 360.002, 0.0, 600000.0, false},
        {"disc touches the left edge", -360.0, 0.0, 600000.0, true},
        {"disc just beyond the left edge", -360.002, 0.0, 600000.0, false},
        {"disc touches the bottom edge", 0.0, 360.0, 600000.0, true},
        {"disc just beyond the top edge", 0.0, -360.002, 600000.0, false},
        {"depth equal to the radius", 0.0, 0.0, 10240.0, true},
        {"depth just under the radius (observer skims the body)", 0.0, 0.0, 10239.0, false},
        {"edge-on, centre level with the observer", 5.0, 0.0, 0.0, false},
        {"behind the observer", 0.0, 0.0, -2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kSat, c.x_units, c.y_units, c.depth_km);
        place();
        EXPECT_EQ(entry_of(kSat) != 0, c.drawn);
    }
}

TEST_F(BodyPlacementTest, RingsWidenTheCentralBodysReach) {
    // The planet (70 units) lies wholly outside the window: |470| - 70 = 400.
    // Its outermost ring, 2.5 radii = 175 units, reaches in: 470 - 175 = 295.
    put(kPlanet, 470.0, 0.0);
    place();
    EXPECT_EQ(entry_of(kPlanet), 0);

    state.constants.ring_count = 2;
    state.constants.ring_radius[1] = 1.5f;
    state.constants.ring_radius[2] = 2.5f;
    place();
    const DrawnBody& b = drawn(kPlanet);
    EXPECT_EQ(b.x, 982.0f);
    EXPECT_EQ(b.radius, 70.0f);  // the radius is the planet's, not the rings'

    // Only the last ring counts: with the inner ring alone it cannot reach.
    state.constants.ring_count = 1;
    place();
    EXPECT_EQ(entry_of(kPlanet), 0);
}

TEST_F(BodyPlacementTest, CometComaWidensTheNucleusReach) {
    // 530 - 70 = 460 and 530 - 2 x 70 = 390 cannot reach the window; the
    // second length, 3 radii, can: 530 - 3 x 70 = 320.
    put(kPlanet, 530.0, 0.0);
    place();
    EXPECT_EQ(entry_of(kPlanet), 0);
    state.constants.is_comet = 1;
    state.constants.comet_scale = {2.0f, 3.0f};  // the coma widens by the second length only
    place();
    EXPECT_NE(entry_of(kPlanet), 0);
}

TEST(RangeRank, NearestFirstAndLaterEntryWinsTies) {
    DrawnBodyTable table;
    const double ranges[] = {5.0, 3.0, 5.0, 1.0};
    table.count = 4;
    for (int n = 1; n <= 4; ++n) table.body[n].range = ranges[n - 1];
    range_rank(table);
    EXPECT_EQ(table.body[4].range_rank, 1);
    EXPECT_EQ(table.body[2].range_rank, 2);
    EXPECT_EQ(table.body[3].range_rank, 3);  // equal to entry 1, but later
    EXPECT_EQ(table.body[1].range_rank, 4);
}

TEST_F(BodyPlacementTest, EqualRangesRankTheLaterBodyNearer) {
    put(kSat, -100.0, 0.0);
    put(kNoModel, 100.0, 0.0);
    put(kPlanet, 0.0, 0.0);
    state.scene.body_range[kPlanet] = 2.0 * kRange;
    place();
    ASSERT_EQ(placement.drawn_body_table.count, 3);
    EXPECT_EQ(drawn(kNoModel).range_rank, 1);
    EXPECT_EQ(drawn(kSat).range_rank, 2);
    EXPECT_EQ(drawn(kPlanet).range_rank, 3);
}

// Pole and prime-meridian directions (inertial) from alpha0, delta0, W in degrees.
void model_axes(double alpha0_deg, double delta0_deg, double w_deg, Vec3d& pole, Vec3d& meridian) {
    const double a = alpha0_deg * kRad, d = delta0_deg * kRad, w = w_deg * kRad;
    pole = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    const Vec3d node{-std::sin(a), std::cos(a), 0.0};
    const Vec3d east{-pole[2] * node[1], pole[2] * node[0], pole[0] * node[1] - pole[1] * node[0]};
    for (int i = 0; i < 3; ++i) meridian[i] = std::cos(w) * node[i] + std::sin(w) * east[i];
}

Vec3d times(const Mat3d& m, const Vec3d& v) {
    Vec3d r{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) r[i - 1] += m(i, j) * v[j - 1];
    return r;
}

Vec3d times(const Mat3f& m, const Vec3d& v) {
    Vec3d r{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) r[i - 1] += static_cast<double>(m(i, j)) * v[j - 1];
    return r;
}

TEST_F(BodyPlacementTest, MatricesCarryTheEllipsoidIntoTheCamera) {
    // A camera turned away from the inertial axes, and satellite 501 (Io) one
    // day after 1950.0: pole (268.0, 64.5), W = 466.2089538 deg.
    const double c1 = std::cos(0.3), s1 = std::sin(0.3), c3 = std::cos(1.1), s3 = std::sin(1.1);
    Mat3d r1 = Mat3d::identity(), r3 = Mat3d::identity();
    r1(2, 2) = c1; r1(2, 3) = s1; r1(3, 2) = -s1; r1(3, 3) = c1;
    r3(1, 1) = c3; r3(1, 2) = s3; r3(2, 1) = -s3; r3(2, 2) = c3;
    Mat3d camera;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) camera(i, j) += r1(i, k) * r3(k, j);
    state.scene.camera_matrix = camera;
    state.time.current_time = 86400.0;
    put(kSat, 0.0, 0.0);
    place();
    const DrawnBody& b = drawn(kSat);

    Vec3d pole, meridian;
    model_axes(268.0, 64.5, 466.2089538, pole, meridian);
    const Vec3d pole_cam = times(camera, pole);
    const Vec3d meridian_cam = times(camera, meridian);
    constexpr double tol_unit = 5e-6;    // unit vectors, 32-bit
    constexpr double tol_field = 1e-4;   // field units on a radius of 10

    // M: body axes into the camera frame.
    const Vec3d m_pole = times(b.orientation_matrix, Vec3d{0, 0, 1});
    const Vec3d m_meridian = times(b.orientation_matrix, Vec3d{1, 0, 0});
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m_pole[i], pole_cam[i], tol_unit);
        EXPECT_NEAR(m_meridian[i], meridian_cam[i], tol_unit);
    }
    // P: the unit pole goes to the polar semi-axis c = 0.75 a, the unit
    // meridian to the semi-axis a.
    const Vec3d p_pole = times(b.figure_matrix, Vec3d{0, 0, 1});
    const Vec3d p_meridian = times(b.figure_matrix, Vec3d{1, 0, 0});
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p_pole[i], 7.5 * pole_cam[i], tol_field);
        EXPECT_NEAR(p_meridian[i], 10.0 * meridian_cam[i], tol_field);
    }
    // Q: the same points from camera-frame directions.
    const Vec3d q_pole = times(b.limb_matrix, pole_cam);
    const Vec3d q_meridian = times(b.limb_matrix, meridian_cam);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(q_pole[i], 7.5 * pole_cam[i], tol_field);
        EXPECT_NEAR(q_meridian[i], 10.0 * meridian_cam[i], tol_field);
    }
    EXPECT_FLOAT_EQ(b.inverse_ratio_b, 1.0f / 0.875f);
    EXPECT_FLOAT_EQ(b.inverse_ratio_c, 1.0f / 0.75f);
}

TEST_F(BodyPlacementTest, BodyWithoutModelTurnsAboutTheCentralPole) {
    // Central pole at RA 40 deg, Dec 60 deg; pole matrix R2(90 - dec) R3(ra).
    const double ra = 40.0 * kRad, dec = 60.0 * kRad;
    const Vec3d x_axis{std::sin(dec) * std::cos(ra), std::sin(dec) * std::sin(ra), -std::cos(dec)};
    const Vec3d y_axis{-std::sin(ra), std::cos(ra), 0.0};
    const Vec3d z_axis{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    Mat3f pole_matrix;
    for (int j = 1; j <= 3; ++j) {
        pole_matrix(1, j) = static_cast<float>(x_axis[j - 1]);
        pole_matrix(2, j) = static_cast<float>(y_axis[j - 1]);
        pole_matrix(3, j) = static_cast<float>(z_axis[j - 1]);
    }
    state.scene.pole_matrix = pole_matrix;
    put(kNoModel, 0.0, 0.0);
    // A quarter turn (period 36000 s) after 100 whole turns: the prime
    // meridian has moved from the equator frame's x axis to its y axis.
    state.time.current_time = 100.0 * 36000.0 + 9000.0;
    place();
    const DrawnBody& b = drawn(kNoModel);
    const Vec3d meridian = times(b.orientation_matrix, Vec3d{1, 0, 0});
    const Vec3d pole = times(b.orientation_matrix, Vec3d{0, 0, 1});
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(meridian[i], y_axis[i], 1e-5);
        EXPECT_NEAR(pole[i], z_axis[i], 1e-6);
    }
}

TEST_F(BodyPlacementTest, TargetBodyMatrixFollowsTheDrawnTarget) {
    state.view.target_slot = kPlanet;
    place();
    EXPECT_EQ(placement.target_body_matrix, Mat3d::identity());  // target never drawn yet

    // Jupiter at d = 0: pole (268.0, 64.5), W = 80.6 deg.
    put(kPlanet, 0.0, 0.0);
    place();
    Vec3d pole, meridian;
    model_axes(268.0, 64.5, 80.6, pole, meridian);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(placement.target_body_matrix(i, 3), pole[i - 1], 5e-6);
        EXPECT_NEAR(placement.target_body_matrix(i, 1), meridian[i - 1], 5e-6);
    }
    // The target leaves the window while time moves on: the matrix stays.
    const Mat3d kept = placement.target_body_matrix;
    put(kPlanet, 1000.0, 0.0);
    state.time.current_time = 3600.0;
    place();
    EXPECT_EQ(entry_of(kPlanet), 0);
    EXPECT_EQ(placement.target_body_matrix, kept);
}

TEST_F(BodyPlacementTest, TargetBodyMatrixIsTheTargetsEvenWithOtherBodiesPlacedAfterIt) {
    // Target Io (slot 1) one day after 1950.0, with Jupiter (slot 3) placed
    // after it in the same pass: the matrix is Io's, pole (268.0, 64.5) and
    // W = 466.2089538 deg, not Jupiter's (W = 951.136 deg).
    state.view.target_slot = kSat;
    state.time.current_time = 86400.0;
    put(kSat, -100.0, 0.0);
    put(kPlanet, 100.0, 0.0);
    place();
    ASSERT_EQ(placement.drawn_body_table.count, 2);
    Vec3d pole, meridian;
    model_axes(268.0, 64.5, 466.2089538, pole, meridian);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(placement.target_body_matrix(i, 3), pole[i - 1], 5e-6);
        EXPECT_NEAR(placement.target_body_matrix(i, 1), meridian[i - 1], 5e-6);
    }
}

TEST_F(BodyPlacementTest, SpacecraftTurnsLikeTheBodyPlacedBeforeIt) {
    // Seen from the Earth the spacecraft is ranged too (slot n + 2).
    state.scene.ranged_count = 4;
    put(kPlanet, 0.0, 0.0);
    put(kCraft, 100.0, 100.0, 500000.0);
    state.time.current_time = 12345.0;
    place();
    ASSERT_EQ(placement.drawn_body_table.count, 2);
    EXPECT_EQ(drawn(kCraft).radius, 1.0f);  // 0.01 km
    EXPECT_EQ(drawn(kCraft).orientation_matrix, drawn(kPlanet).orientation_matrix);

    // With the planet out of view, the last body placed is satellite 501.
    put(kPlanet, 1000.0, 0.0);
    put(kSat, -100.0, 0.0);
    place();
    ASSERT_EQ(placement.drawn_body_table.count, 2);
    EXPECT_EQ(drawn(kCraft).orientation_matrix, drawn(kSat).orientation_matrix);
}

TEST_F(BodyPlacementTest, RepeatedCallGivesTheSameTable) {
    state.scene.ranged_count = 4;
    put(kSat, -100.0, 20.0);
    put(kNoModel, 100.0, -20.0);
    put(kPlanet, 0.0, 0.0);
    put(kCraft, 50.0, 50.0, 500000.0);
    state.time.current_time = 2.5e8;
    place();
    const DrawnBodyTable first = placement.drawn_body_table;
    place();
    const DrawnBodyTable& again = placement.drawn_body_table;
    ASSERT_EQ(again.count, 4);
    ASSERT_EQ(again.count, first.count);
    for (int n = 1; n <= again.count; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(again.body[n].slot, first.body[n].slot);
        EXPECT_EQ(again.body[n].orientation_matrix, first.body[n].orientation_matrix);
        EXPECT_EQ(again.body[n].figure_matrix, first.body[n].figure_matrix);
        EXPECT_EQ(again.body[n].limb_matrix, first.body[n].limb_matrix);
        EXPECT_EQ(again.body[n].range_rank, first.body[n].range_rank);
    }
}

}  // namespace
}  // namespace skelmar
