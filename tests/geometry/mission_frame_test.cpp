// Mission reference frames, the Voyager platform offset and the guards for
// degenerate directions.
#include "geometry/mission_frame.hpp"
#include "geometry/mission_frame_code.hpp"
#include "base/program_stop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace skelmar {
namespace {

using Code = FixedText<4>;
constexpr double deg = 3.14159265358979323846 / 180.0;

Vec3d row(const Mat3d& m, int i) { return {m(i, 1), m(i, 2), m(i, 3)}; }
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d unit(const Vec3d& v) {
    const double r = std::sqrt(dot(v, v));
    return {v[0] / r, v[1] / r, v[2] / r};
}

void expect_vec_near(const Vec3d& got, const Vec3d& want, double tol, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], tol) << what << " component " << i;
}

// Rows orthonormal and right-handed: B is a rotation.
void expect_rotation(const Mat3d& b, const std::string& what) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(dot(row(b, i), row(b, j)), i == j ? 1.0 : 0.0, 1e-12) << what;
    const Vec3d x = row(b, 1), y = row(b, 2), z = row(b, 3);
    const Vec3d xy{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    expect_vec_near(xy, z, 1e-12, what + " handedness");
}

struct Directions {
    Vec3d pointing, earth, roll, sun;
};

MissionFrame build(MissionFrameState& state, const Directions& d, const char* code,
                   MissionFrameBasis* basis = nullptr) {
    MissionFrame frame;
    const MissionFrameBasis b = build_mission_frame(state, d.pointing, d.earth, d.roll, d.sun, Code(code), frame);
    if (basis) *basis = b;
    return frame;
}

// R2(7 deg) R3(35 deg) multiplied out by hand: rows
// (cos 7 cos 35, cos 7 sin 35, -sin 7), (-sin 35, cos 35, 0),
// (sin 7 cos 35, sin 7 sin 35, cos 7), with degrees turned into radians by
// the stored factor 0.0174532925199433. Every other term of the product is a
// zero, so the elements are exact products and compare to the bit; the
// factor pi / 180 gives other sines of 7 and 35 degrees.
TEST(MissionFrame, VoyagerPlatformOffsetIsTheScanPlatformMounting) {
    MissionFrameState state;
    EXPECT_FALSE(state.platform_offset_ready);
    const Mat3d& m = voyager_platform_offset(state);
    const double factor = 0.0174532925199433;
    const double c7 = std::cos(7 * factor), s7 = std::sin(7 * factor);
    const double c35 = std::cos(35 * factor), s35 = std::sin(35 * factor);
    const double rows[3][3] = {{c7 * c35, c7 * s35, -s7}, {-s35, c35, 0.0}, {s7 * c35, s7 * s35, c7}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(m(i, j), rows[i - 1][j - 1]) << "element " << i << j;
    EXPECT_TRUE(state.platform_offset_ready);
    EXPECT_NE(s7, std::sin(7 * deg));
    EXPECT_NE(s35, std::sin(35 * deg));
}

// Earth along +z and the roll star along +x make the Galileo frame the
// inertial frame itself (Y = z x x = y, X = y x z = x); the Voyager frame is
// then the platform offset alone. A boresight on the Earth line has polar
// angle 0 in the Galileo frame, and in the Voyager frame w = (-sin 7, 0,
// cos 7): azimuth 180 deg, polar 7 deg.
TEST(MissionFrame, VoyagerAndGalileoFramesFromEarthAndRollStar) {
    const Directions d{{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    MissionFrameState state;
    const MissionFrame gll = build(state, d, "gll");
    EXPECT_EQ(gll.reference_frame, Mat3d::identity());
    EXPECT_NEAR(gll.point_polar, 0.0, 1e-15);

    for (const char* code : {"vgr1", "vgr2"}) {
        const MissionFrame vgr = build(state, d, code);
        EXPECT_EQ(vgr.reference_frame, voyager_platform_offset(state)) << code;
        EXPECT_NEAR(vgr.point_azimuth, 180 * deg, 1e-12) << code;
        EXPECT_NEAR(vgr.point_polar, 7 * deg, 1e-12) << code;
    }
}

// A general case: the frame's Z is the Earth direction, the roll star lies
// in the X-Z plane on the +X side, and the boresight angles agree with the
// hand-made spherical angles of the boresight in that frame.
TEST(MissionFrame, GalileoFrameHoldsTheEarthOnZAndTheRollStarInTheXZPlane) {
    const Vec3d earth = unit({0.3, -0.5, 0.8});
    const Vec3d roll = unit({-0.06, 0.60, -0.79});
    // A boresight 40 deg from the Earth line at 110 deg azimuth from the
    // roll star's side: build it from the frame axes made by hand.
    const Vec3d y_axis = unit({earth[1] * roll[2] - earth[2] * roll[1], earth[2] * roll[0] - earth[0] * roll[2],
                               earth[0] * roll[1] - earth[1] * roll[0]});
    const Vec3d x_axis{y_axis[1] * earth[2] - y_axis[2] * earth[1], y_axis[2] * earth[0] - y_axis[0] * earth[2],
                       y_axis[0] * earth[1] - y_axis[1] * earth[0]};
    const double az = 110 * deg, pol = 40 * deg;
    Vec3d pointing;
    for (std::size_t i = 0; i < 3; ++i)
        pointing[i] = std::sin(pol) * std::cos(az) * x_axis[i] + std::sin(pol) * std::sin(az) * y_axis[i] +
                      std::cos(pol) * earth[i];
    MissionFrameState state;
    MissionFrameBasis basis{};
    const MissionFrame f = build(state, {pointing, earth, roll, {1, 0, 0}}, "gll", &basis);
    EXPECT_EQ(basis, MissionFrameBasis::built);
    expect_rotation(f.reference_frame, "gll");
    expect_vec_near(row(f.reference_frame, 3), earth, 1e-15, "Z");
    EXPECT_NEAR(dot(row(f.reference_frame, 2), roll), 0.0, 1e-15);
    EXPECT_GT(dot(row(f.reference_frame, 1), roll), 0.0);
    EXPECT_NEAR(f.point_azimuth, az, 1e-12);
    EXPECT_NEAR(f.point_polar, pol, 1e-12);
    // The pointing matrix turns the boresight onto its third axis.
    expect_vec_near(row(f.pointing_matrix, 3), pointing, 1e-12, "P row 3");
    expect_rotation(f.pointing_matrix, "P");
}

// With the Earth on +z and the roll star on +x the Galileo frame is the
// inertial frame, so the azimuth is the boresight's right ascension: it runs
// from 0 to 2 pi, never negative.
TEST(MissionFrame, AzimuthRunsFromZeroToTwoPi) {
    MissionFrameState state;
    for (double az_deg : {20.0, 179.0, 181.0, 250.0, 359.0}) {
        const double az = az_deg * deg, pol = 40 * deg;
        const Vec3d pointing{std::sin(pol) * std::cos(az), std::sin(pol) * std::sin(az), std::cos(pol)};
        const MissionFrame f = build(state, {pointing, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, "gll");
        EXPECT_NEAR(f.point_azimuth, az, 1e-12) << az_deg;
        EXPECT_NEAR(f.point_polar, pol, 1e-12) << az_deg;
    }
}

// The Space Telescope frame is built on the Sun: the boresight's polar angle
// is its angle from the Sun and its azimuth is always 90 deg (the boresight
// lies in the Y-Z half-plane by construction).
TEST(MissionFrame, SpaceTelescopeFrameIsBuiltOnTheSunDirection) {
    const Vec3d sun{1, 0, 0};
    const Vec3d pointing{std::cos(60 * deg), std::sin(60 * deg), 0.0};
    MissionFrameState state;
    const MissionFrame f = build(state, {pointing, {0, 0, -1}, {0, 1, 0}, sun}, "st");
    // X = unit(pointing x sun) = (0, 0, -1); Y = sun x X = (0, 1, 0).
    expect_vec_near(row(f.reference_frame, 1), {0, 0, -1}, 1e-15, "X");
    expect_vec_near(row(f.reference_frame, 2), {0, 1, 0}, 1e-15, "Y");
    expect_vec_near(row(f.reference_frame, 3), sun, 0.0, "Z");
    EXPECT_NEAR(f.point_polar, 60 * deg, 1e-12);
    EXPECT_NEAR(f.point_azimuth, 90 * deg, 1e-12);
    // The Earth and the roll star play no part.
    const MissionFrame g = build(state, {pointing, {0.6, 0, 0.8}, {0, 0, 1}, sun}, "st");
    EXPECT_EQ(g.reference_frame, f.reference_frame);
}

// An unknown code keeps the frame it is given (the start-up refuses such
// codes, so this only keeps the operation defined).
TEST(MissionFrame, UnknownCodeKeepsThePreviousFrame) {
    MissionFrameState state;
    MissionFrame frame;
    frame.reference_frame = voyager_platform_offset(state);
    const MissionFrameBasis basis =
        build_mission_frame(state, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, Code("xx"), frame);
    EXPECT_EQ(basis, MissionFrameBasis::kept_previous);
    EXPECT_EQ(frame.reference_frame, voyager_platform_offset(state));
    EXPECT_NEAR(frame.point_polar, 7 * deg, 1e-12);
}

// Degenerate directions give a rotation and finite angles, never NaN.
TEST(MissionFrame, ParallelDirectionsFallBackToADefinedAxis) {
    MissionFrameState state;
    MissionFrameBasis basis{};

    // Roll star on the Earth line (x axis): the celestial pole stands in,
    // Y = x x z = (0, -1, 0), X = Y x x = (0, 0, 1).
    MissionFrame f = build(state, {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}}, "gll", &basis);
    EXPECT_EQ(basis, MissionFrameBasis::substituted_axis);
    expect_vec_near(row(f.reference_frame, 1), {0, 0, 1}, 1e-15, "X");
    expect_vec_near(row(f.reference_frame, 2), {0, -1, 0}, 1e-15, "Y");
    EXPECT_NEAR(f.point_polar, 90 * deg, 1e-15);
    EXPECT_NEAR(f.point_azimuth, 0.0, 1e-15);

    // Roll star opposite the Earth, both along the pole: the equinox stands in.
    f = build(state, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 0, 1}}, "vgr2", &basis);
    EXPECT_EQ(basis, MissionFrameBasis::substituted_axis);
    expect_rotation(f.reference_frame, "vgr2 pole");

    // A roll star never set (zero) is treated the same way.
    f = build(state, {{0, 1, 0}, {0.6, 0, 0.8}, {0, 0, 0}, {0, 0, 1}}, "vgr1", &basis);
    EXPECT_EQ(basis, MissionFrameBasis::substituted_axis);
    expect_rotation(f.reference_frame, "vgr1 zero star");

    // Boresight straight at and straight away from the Sun: polar 0 and pi.
    f = build(state, {{0, 0.6, 0.8}, {1, 0, 0}, {1, 0, 0}, {0, 0.6, 0.8}}, "st", &basis);
    EXPECT_EQ(basis, MissionFrameBasis::substituted_axis);
    expect_rotation(f.reference_frame, "st at the Sun");
    EXPECT_NEAR(f.point_polar, 0.0, 1e-7);
    EXPECT_TRUE(std::isfinite(f.point_azimuth));
    f = build(state, {{0, -0.6, -0.8}, {1, 0, 0}, {1, 0, 0}, {0, 0.6, 0.8}}, "st", &basis);
    EXPECT_NEAR(f.point_polar, 180 * deg, 1e-7);
    for (double x : f.pointing_matrix.m) EXPECT_TRUE(std::isfinite(x));
}

// A boresight on the Earth line whose dot product rounds past 1 must still
// give a finite polar angle.
TEST(MissionFrame, BoresightOnTheFrameAxisGivesAFinitePolarAngle) {
    MissionFrameState state;
    for (const Vec3d& v : {Vec3d{1, 1, 1}, Vec3d{0.3, -0.7, 0.2}, Vec3d{-5, 2, 9}, Vec3d{1e-3, 1, 1e-3}}) {
        const Vec3d e = unit(v);
        const MissionFrame f = build(state, {e, e, {0, 1, 0}, {1, 0, 0}}, "gll");
        EXPECT_TRUE(std::isfinite(f.point_polar));
        EXPECT_NEAR(f.point_polar, 0.0, 1e-7);
        for (double x : f.pointing_matrix.m) EXPECT_TRUE(std::isfinite(x));
    }
}

TEST(MissionCode, OnlyTheFourMissionCodesAreKnown) {
    for (const char* code : {"st", "st  ", "gll", "vgr1", "vgr2"}) EXPECT_TRUE(is_known_mission_code(Code(code))) << code;
    for (const char* code : {"ST", "vgr", "vgr3", "", "gll1", "s t"}) EXPECT_FALSE(is_known_mission_code(Code(code))) << code;
}

TEST(MissionCode, UnknownCodeStopsTheStartUpWithOneLine) {
    EXPECT_EQ(unknown_mission_code_message(Code("xx"), "jupiter.ctl"),
              " Unknown mission code \"xx\" in jupiter.ctl: use st, gll, vgr1 or vgr2");
    EXPECT_NO_THROW(require_known_mission_code(Code("vgr1"), "a.ctl"));
    try {
        require_known_mission_code(Code("VGR1"), "saturn.ctl");
        FAIL() << "an unknown code must stop the program";
    } catch (const ProgramStop& stop) {
        ASSERT_EQ(stop.lines.size(), 1u);
        EXPECT_EQ(stop.lines[0], " Unknown mission code \"VGR1\" in saturn.ctl: use st, gll, vgr1 or vgr2");
        EXPECT_NE(stop.exit_status, 0);
    }
}

}  // namespace
}  // namespace skelmar
