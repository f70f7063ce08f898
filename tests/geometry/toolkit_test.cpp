#include "geometry/toolkit.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace skelmar {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(FrameRotation, ZeroAngleIsIdentityForEveryAxisAndWidth) {
    for (int16_t axis = 1; axis <= 3; ++axis) {
        EXPECT_EQ(frame_rotation(0.0f, axis), Mat3f::identity()) << "axis " << axis;
        EXPECT_EQ(frame_rotation(0.0, axis), Mat3d::identity()) << "axis " << axis;
        EXPECT_EQ(frame_rotation_f32_to_f64(0.0f, axis), Mat3d::identity()) << "axis " << axis;
    }
}

// Each elementary rotation turns the frame, so a fixed vector appears turned
// the other way: the rows of the matrices as written out by hand.
TEST(FrameRotation, MatchesHandWrittenRows) {
    const double a = 0.3, c = std::cos(a), s = std::sin(a);
    struct Case { int16_t axis; double rows[3][3]; };
    const Case cases[] = {
        {1, {{1, 0, 0}, {0, c, s}, {0, -s, c}}},
        {2, {{c, 0, -s}, {0, 1, 0}, {s, 0, c}}},
        {3, {{c, s, 0}, {-s, c, 0}, {0, 0, 1}}},
    };
    for (const auto& k : cases) {
        const Mat3d r = frame_rotation(a, k.axis);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) EXPECT_EQ(r(i, j), k.rows[i - 1][j - 1]) << k.axis << " " << i << j;
    }
}

TEST(FrameRotation, QuarterTurnAboutZMapsXToMinusY) {
    const Vec3d w = mat_vec(frame_rotation(kPi / 2, 3), Vec3d{1, 0, 0});
    EXPECT_NEAR(w[0], 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(w[1], -1.0);
    EXPECT_EQ(w[2], 0.0);
}

TEST(FrameRotation, MixedWidthTakesSineAndCosineInSinglePrecision) {
    const float a = 0.7f;
    const Mat3d r = frame_rotation_f32_to_f64(a, 3);
    EXPECT_EQ(r(1, 1), static_cast<double>(std::cos(a)));
    EXPECT_EQ(r(1, 2), static_cast<double>(std::sin(a)));
    EXPECT_NE(r(1, 1), std::cos(static_cast<double>(a)));  // not the double-precision cosine
}

TEST(MatrixProducts, AgreeWithExplicitSumsAndTransposes) {
    Mat3d a, b;
    for (int i = 0; i < 9; ++i) {
        a.m[static_cast<std::size_t>(i)] = i + 1;
        b.m[static_cast<std::size_t>(i)] = (i * 7) % 5 - 2;
    }
    const Mat3d c = mat_mul(a, b);
    const Mat3d cbt = mat_mul_bt(a, b);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(c(i, j), a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j));
            EXPECT_EQ(cbt(i, j), a(i, 1) * b(j, 1) + a(i, 2) * b(j, 2) + a(i, 3) * b(j, 3));
        }
    Mat3f af, bf;
    for (int i = 0; i < 9; ++i) {
        af.m[static_cast<std::size_t>(i)] = static_cast<float>(a.m[static_cast<std::size_t>(i)]);
        bf.m[static_cast<std::size_t>(i)] = static_cast<float>(b.m[static_cast<std::size_t>(i)]);
    }
    const Mat3f cat = mat_mul_at(af, bf);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(cat(i, j), af(1, i) * bf(1, j) + af(2, i) * bf(2, j) + af(3, i) * bf(3, j));

    const Vec3d v{1, -2, 3};
    const Vec3d w = mat_vec(a, v), wt = mat_t_vec(a, v);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w[static_cast<std::size_t>(i - 1)], a(i, 1) * 1 + a(i, 2) * -2 + a(i, 3) * 3);
        EXPECT_EQ(wt[static_cast<std::size_t>(i - 1)], a(1, i) * 1 + a(2, i) * -2 + a(3, i) * 3);
    }
}

TEST(MatrixStorage, IsColumnMajor) {
    Mat3d a;
    a(2, 1) = 5;  // row 2, column 1 -> position (1 - 1) * 3 + (2 - 1) = 1
    EXPECT_EQ(a.m[1], 5);
}

TEST(UnitNormal, IsTheNormalisedCrossProduct) {
    const Vec3f z = unit_normal(Vec3f{1, 0, 0}, Vec3f{0, 1, 0});
    EXPECT_EQ(z, (Vec3f{0, 0, 1}));
    const Vec3d n = unit_normal(Vec3d{2, 0, 0}, Vec3d{1, 3, 0});
    EXPECT_EQ(n, (Vec3d{0, 0, 1}));
    const Vec3d m = unit_normal(Vec3d{0, 1, 0}, Vec3d{0, 0, 5});
    EXPECT_EQ(m, (Vec3d{1, 0, 0}));
}

TEST(CircleStep, ChoosesTheLargestSpacingWithinTheTolerance) {
    struct Case { float tolerance, radius; int32_t step; };
    const Case cases[] = {
        {1.2f, 1.9f, 90},      // tiny circles: four points
        {1.2f, 100.0f, 15},    // A = 17.8 degrees
        {0.2f, 300.0f, 4},     // A = 4.2 degrees
        {3.5f, 5.0f, 60},      // A = 145 degrees: never 90 on this path
        {0.2f, 100000.0f, 1},  // A below one degree
        {3.5f, 2.0f, 60},      // the smallest radius that is not a dot
    };
    for (const auto& c : cases)
        EXPECT_EQ(circle_step(c.tolerance, c.radius), c.step) << c.tolerance << " " << c.radius;
}

}  // namespace
}  // namespace skelmar
