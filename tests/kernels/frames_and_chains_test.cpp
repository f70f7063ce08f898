// Inertial frames against the published check matrices, and states built
// by chaining segments through their centres, across frames, with later
// segments winning where they overlap.
#include <gtest/gtest.h>

#include <cmath>

#include "base/program_stop.hpp"
#include "kernels/daf_file.hpp"
#include "kernels/inertial_frames.hpp"
#include "kernels/spk_kernel_set.hpp"
#include "kernels/spk_writer.hpp"
#include "known_motion.hpp"

namespace skelmar {
namespace {

using testing::day_s;

// Check values published with the kernels (rows).
constexpr double b1950_check[3][3] = {
    {0.99992570795236291, 0.011178938126427691, 0.0048590038414544293},
    {-0.011178938137770135, 0.99993751334998870, -2.7157926258510780e-05},
    {-0.0048590038153592712, -2.7162594714247048e-05, 0.99998819460237420}};
constexpr double de125_check[3][3] = {
    {0.99992567676350608, 0.011181727569991416, 0.0048590037656752851},
    {-0.011181727548401311, 0.99993748216113176, -2.7171481022599927e-05},
    {-0.0048590038153592712, -2.7162594714247048e-05, 0.99998819460237420}};

Vec3d times(const double m[3][3], const Vec3d& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
Vec3d transpose_times(const double m[3][3], const Vec3d& v) {
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

TEST(InertialFrames, MatricesMatchThePublishedCheckValues) {
    const Mat3d b = *rotation_from_j2000(2), d = *rotation_from_j2000(11);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(b(i, j), b1950_check[i - 1][j - 1], 2e-16) << i << "," << j;
            EXPECT_NEAR(d(i, j), de125_check[i - 1][j - 1], 2e-16) << i << "," << j;
        }
    const Mat3d same = *rotation_to_b1950(2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(same(i, j), i == j ? 1.0 : 0.0, 1e-15);
}

// Angle in arcseconds between one axis (a row) of two frames.
double axis_angle_arcsec(const Mat3d& a, const Mat3d& b, int row) {
    const Vec3d u{a(row, 1), a(row, 2), a(row, 3)}, v{b(row, 1), b(row, 2), b(row, 3)};
    const Vec3d cross{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    return std::atan2(testing::length(cross), dot) * 180.0 / std::acos(-1.0) * 3600.0;
}

TEST(InertialFrames, OffsetsBetweenFramesAreThePublishedAngles) {
    const Mat3d b1950 = *rotation_from_j2000(2);
    // FK4 and DE-125 differ from B1950 by a turn about the pole only.
    EXPECT_NEAR(axis_angle_arcsec(*rotation_from_j2000(3), b1950, 1), 0.525, 1e-6);
    EXPECT_NEAR(axis_angle_arcsec(*rotation_from_j2000(3), b1950, 3), 0.0, 1e-6);
    EXPECT_NEAR(axis_angle_arcsec(*rotation_from_j2000(11), b1950, 1), 0.5754, 1e-6);
    // DE-142 is its own precession: within a few arcseconds of B1950.
    EXPECT_LT(axis_angle_arcsec(*rotation_from_j2000(20), b1950, 1), 5.0);
    EXPECT_GT(axis_angle_arcsec(*rotation_from_j2000(20), b1950, 1), 0.1);
    // The ecliptic of J2000: the pole tilted by 23 deg 26' 21.448" about x.
    const Mat3d e = *rotation_from_j2000(17);
    const double eps = (23.0 + 26.0 / 60 + 21.448 / 3600) * std::acos(-1.0) / 180;
    EXPECT_NEAR(e(3, 2), -std::sin(eps), 1e-15);
    EXPECT_NEAR(e(3, 3), std::cos(eps), 1e-15);
    for (int frame : {0, 4, 5, 10, 12, 13, 14, 16, 19, 21, 99, -1}) EXPECT_FALSE(frame_is_known(frame)) << frame;
}

SpkSegment moved(SpkSegment s, int32_t target, int32_t centre) {
    s.target = target;
    s.centre = centre;
    return s;
}

// Writes a segment of motion m (given in J2000) in frame `frame`.
SpkSegment in_frame(int32_t frame, const testing::CircularMotion& m, double first, int records) {
    const Mat3d r = *rotation_from_j2000(frame);
    return chebyshev_segment(3, 1, 0, frame, first, day_s, records, 15, [&](double t) {
        SpkState s = m(t);
        return SpkState{rotate(r, s.position_km), rotate(r, s.velocity_km_s)};
    });
}

TEST(KernelChains, StatesChainThroughCentresAcrossFrames) {
    const double t0 = 1.0e8;
    const testing::CircularMotion sun_bary{7.0e5, 300 * day_s, t0, 0.1};
    const testing::CircularMotion planet_bary{7.8e8, 4000 * day_s, t0, 2.0};
    const testing::CircularMotion planet{3.0e1, 1.8 * day_s, t0, 1.0};
    const testing::CircularMotion moon{4.2e5, 1.77 * day_s, t0, 4.0};
    const testing::CircularMotion craft{9.0e5, 30 * day_s, t0, 5.5};
    // The B1950 and DE-125 segments are written with the published check
    // matrices, so the reader's own matrices are not used to build them.
    auto with_check = [&](const double m[3][3], int32_t frame, const testing::CircularMotion& f) {
        return chebyshev_segment(2, 1, 0, frame, t0, day_s, 4, 16, [&](double t) {
            const SpkState s = f(t);
            return SpkState{times(m, s.position_km), times(m, s.velocity_km_s)};
        });
    };
    std::vector<SpkSegment> segments = {
        moved(in_frame(1, sun_bary, t0, 4), 10, 0),
        moved(with_check(de125_check, 11, planet_bary), 5, 0),
        moved(in_frame(20, planet, t0, 4), 599, 5),
        moved(with_check(b1950_check, 2, moon), 501, 5),
        moved(in_frame(17, craft, t0, 4), -77, 10),
    };
    SpkKernelSet set;
    set.add(DafFile::parse("chain.bsp", spk_file_bytes(segments, {})));
    for (int i = 0; i <= 40; ++i) {
        const double t = t0 + 4 * day_s * i / 40.0;
        // Spacecraft relative to Io: (-77 -> 10 -> 0) minus (501 -> 5 -> 0).
        Vec3d want{}, want_v{};
        for (std::size_t c = 0; c < 3; ++c) {
            want[c] = craft(t).position_km[c] + sun_bary(t).position_km[c] - moon(t).position_km[c] -
                      planet_bary(t).position_km[c];
            want_v[c] = craft(t).velocity_km_s[c] + sun_bary(t).velocity_km_s[c] - moon(t).velocity_km_s[c] -
                        planet_bary(t).velocity_km_s[c];
        }
        const SpkState got = set.state_b1950(-77, 501, t);
        EXPECT_LT(testing::distance(got.position_km, times(b1950_check, want)), 2e-5) << i;
        EXPECT_LT(testing::distance(got.velocity_km_s, times(b1950_check, want_v)), 1e-8) << i;
        // Moon relative to its planet's centre meets at the barycentre 5, not at 0.
        Vec3d moon_planet{};
        for (std::size_t c = 0; c < 3; ++c) moon_planet[c] = moon(t).position_km[c] - planet(t).position_km[c];
        EXPECT_LT(testing::distance(set.find_state_j2000(501, 599, t)->position_km, moon_planet), 1e-6) << i;
        // A body relative to itself, and to its own centre.
        EXPECT_EQ(testing::length(set.find_state_j2000(599, 599, t)->position_km), 0.0);
        EXPECT_LT(testing::distance(transpose_times(b1950_check, set.state_b1950(-77, 10, t).position_km),
                                    craft(t).position_km),
                  1e-5);
    }
    // A body with no segment, and a time outside every segment.
    EXPECT_FALSE(set.find_state_j2000(-77, 699, t0 + day_s).has_value());
    EXPECT_FALSE(set.find_state_j2000(-77, 501, t0 + 5 * day_s).has_value());
    try {
        set.state_b1950(-77, 501, t0 + 5 * day_s);
        FAIL();
    } catch (const ProgramStop& stop) {
        ASSERT_EQ(stop.lines.size(), 1u);
        EXPECT_NE(stop.lines[0].find("No kernel holds body"), std::string::npos) << stop.lines[0];
    }
    EXPECT_NEAR(set.first_uncovered(-77, 501, t0, t0 + 6 * day_s, 3600.0).value_or(0), t0 + 4 * day_s, 2e-3);
    EXPECT_FALSE(set.first_uncovered(-77, 501, t0, t0 + 4 * day_s, 3600.0).has_value());
}

TEST(KernelChains, LaterSegmentsWinWhereTheyOverlap) {
    const double t0 = 0;
    const testing::CircularMotion a{1.0e5, 2 * day_s, t0, 0.0}, b{2.0e5, 3 * day_s, t0, 1.0},
        c{3.0e5, 4 * day_s, t0, 2.0}, d{4.0e5, 5 * day_s, t0, 3.0};
    // File 1: a over days 0-10, then b over days 2-4 (later in the file).
    // File 2 (loaded later): d over days 8-9, then c over days 3-6.
    const SpkSegment sa = moved(in_frame(1, a, t0, 10), 42, 0);
    const SpkSegment sb = moved(in_frame(1, b, t0 + 2 * day_s, 2), 42, 0);
    const SpkSegment sc = moved(in_frame(1, c, t0 + 3 * day_s, 3), 42, 0);
    const SpkSegment sd = moved(in_frame(1, d, t0 + 8 * day_s, 1), 42, 0);
    SpkKernelSet set;
    set.add(DafFile::parse("first.bsp", spk_file_bytes({sa, sb}, {})));
    set.add(DafFile::parse("second.bsp", spk_file_bytes({sd, sc}, {})));
    struct Expect {
        double day;
        const testing::CircularMotion* motion;
    } cases[] = {{1.0, &a}, {2.5, &b}, {3.5, &c}, {5.5, &c}, {6.5, &a}, {8.5, &d}, {9.5, &a}};
    for (const Expect& e : cases) {
        const double t = t0 + e.day * day_s;
        EXPECT_LT(testing::distance(set.find_state_j2000(42, 0, t)->position_km, (*e.motion)(t).position_km), 1e-6)
            << "day " << e.day;
    }
}

}  // namespace
}  // namespace skelmar
