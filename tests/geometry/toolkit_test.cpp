#include "geometry/toolkit.hpp"

#include <gtest/gtest.h>

#include <array>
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

// With small integers every sum is exact, so the test above cannot see the
// width or the order of the additions. With these irrational-looking entries
// each form must give, to the bit, its own width's left-to-right sums
// (p1 + p2) + p3; the checks at the end show that the data tells that apart
// from a sum taken in the other order or in the other width and rounded.
template <typename Real>
struct ProductCase {
    Mat3<Real> a, b;
    std::array<Real, 3> u, v;
    ProductCase() {
        for (int i = 0; i < 9; ++i) {
            a.m[static_cast<std::size_t>(i)] = static_cast<Real>(std::sin(1.3 * (i + 1)));
            b.m[static_cast<std::size_t>(i)] = static_cast<Real>(std::cos(0.7 * (i + 2)));
        }
        u = {a.m[0], a.m[1], a.m[2]};
        v = {b.m[0], b.m[1], b.m[2]};
    }
};

template <typename Real>
Real sum3(Real p1, Real p2, Real p3) {
    return (p1 + p2) + p3;
}

template <typename Real>
void expect_products_in_own_width(const ProductCase<Real>& t, const char* width) {
    const auto& a = t.a;
    const auto& b = t.b;
    const Mat3<Real> c = mat_mul(a, b), cbt = mat_mul_bt(a, b);
    const std::array<Real, 3> w = mat_vec(a, t.u), wt = mat_t_vec(a, t.u);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(c(i, j), sum3(a(i, 1) * b(1, j), a(i, 2) * b(2, j), a(i, 3) * b(3, j))) << width << " AB " << i << j;
            EXPECT_EQ(cbt(i, j), sum3(a(i, 1) * b(j, 1), a(i, 2) * b(j, 2), a(i, 3) * b(j, 3)))
                << width << " AB^T " << i << j;
        }
        const auto r = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(w[r], sum3(a(i, 1) * t.u[0], a(i, 2) * t.u[1], a(i, 3) * t.u[2])) << width << " Av " << i;
        EXPECT_EQ(wt[r], sum3(a(1, i) * t.u[0], a(2, i) * t.u[1], a(3, i) * t.u[2])) << width << " A^T v " << i;
    }
    // unit_normal: component i = u(j) v(k) - u(k) v(j), then each divided by
    // the length sqrt((c1 c1 + c2 c2) + c3 c3).
    const std::array<Real, 3> n = unit_normal(t.u, t.v);
    const std::array<Real, 3> cross{t.u[1] * t.v[2] - t.u[2] * t.v[1], t.u[2] * t.v[0] - t.u[0] * t.v[2],
                                    t.u[0] * t.v[1] - t.u[1] * t.v[0]};
    const Real length = std::sqrt(sum3(cross[0] * cross[0], cross[1] * cross[1], cross[2] * cross[2]));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(n[i], cross[i] / length) << width << " unit normal " << i;
}

TEST(MatrixProducts, EachFormSumsLeftToRightInItsOwnWidth) {
    const ProductCase<float> f;
    const ProductCase<double> d;
    expect_products_in_own_width(f, "32-bit");
    expect_products_in_own_width(d, "64-bit");
    const Mat3f cat = mat_mul_at(f.a, f.b);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(cat(i, j), sum3(f.a(1, i) * f.b(1, j), f.a(2, i) * f.b(2, j), f.a(3, i) * f.b(3, j)))
                << "A^T B " << i << j;

    // The data has teeth: somewhere the other order, and the 32-bit operands
    // summed in 64 bits and rounded, give a different 32-bit result; the
    // 64-bit form too depends on the order.
    int reordered_f = 0, widened_f = 0, reordered_d = 0, widened_normal = 0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const float p1 = f.a(i, 1) * f.b(1, j), p2 = f.a(i, 2) * f.b(2, j), p3 = f.a(i, 3) * f.b(3, j);
            reordered_f += sum3(p1, p2, p3) != p1 + (p2 + p3);
            widened_f += sum3(p1, p2, p3) != static_cast<float>(double(f.a(i, 1)) * f.b(1, j) +
                                                                 double(f.a(i, 2)) * f.b(2, j) +
                                                                 double(f.a(i, 3)) * f.b(3, j));
            const double q1 = d.a(i, 1) * d.b(1, j), q2 = d.a(i, 2) * d.b(2, j), q3 = d.a(i, 3) * d.b(3, j);
            reordered_d += sum3(q1, q2, q3) != q1 + (q2 + q3);
        }
    const Vec3d nd = unit_normal(Vec3d{f.u[0], f.u[1], f.u[2]}, Vec3d{f.v[0], f.v[1], f.v[2]});
    const Vec3f nf = unit_normal(f.u, f.v);
    for (std::size_t i = 0; i < 3; ++i) widened_normal += nf[i] != static_cast<float>(nd[i]);
    EXPECT_GT(reordered_f, 0);
    EXPECT_GT(widened_f, 0);
    EXPECT_GT(reordered_d, 0);
    EXPECT_GT(widened_normal, 0);
}

TEST(MatrixStorage, IsColumnMajor) {
    Mat3d a;
    a(2, 1) = 5;  // row 2, column 1 -> position (1 - 1) * 3 + (2 - 1) = 1
    EXPECT_EQ(a.m[1], 5);
}

// The sum runs x, y, z in the operands' own width: 1e8 + 1 is 1e8 in 32 bits,
// so the 32-bit form loses the 1 that the 64-bit form keeps; summed z first
// it would keep it in both.
TEST(DotAndNorm, SumInOrderInTheirOwnWidth) {
    EXPECT_EQ(dot(Vec3f{1.0e8f, 1.0f, -1.0e8f}, Vec3f{1.0f, 1.0f, 1.0f}), 0.0f);
    EXPECT_EQ(dot(Vec3d{1.0e8, 1.0, -1.0e8}, Vec3d{1.0, 1.0, 1.0}), 1.0);
    EXPECT_EQ(dot(Vec3d{2.0, -3.0, 0.5}, Vec3d{4.0, 1.0, -6.0}), 2.0);
    EXPECT_EQ(norm(Vec3d{2.0, -3.0, 6.0}), 7.0);
    EXPECT_EQ(norm(Vec3f{1.0f, 2.0f, 2.0f}), 3.0f);
    // 4096^2 + 1 is not a 32-bit number: the 1 is lost before the root.
    EXPECT_EQ(norm(Vec3f{4096.0f, 1.0f, 0.0f}), 4096.0f);
    EXPECT_GT(norm(Vec3d{4096.0, 1.0, 0.0}), 4096.0);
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

// Every candidate spacing is reached: for an arc A half-way between a
// candidate and the next one, the radius whose chord over A has sagitta t is
// r = t / (1 - cos(A / 2)), and the answer is the lower candidate. Past 90
// degrees the answer stays 60.
TEST(CircleStep, EveryCandidateBetweenItsNeighbours) {
    const int candidates[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 15, 18, 20, 30, 36, 45, 60, 90};
    const double tolerance = 3.5;
    auto radius_for_arc = [&](double arc_deg) { return tolerance / (1.0 - std::cos(arc_deg * kPi / 360.0)); };
    for (std::size_t i = 0; i + 1 < std::size(candidates); ++i) {
        const double arc = 0.5 * (candidates[i] + candidates[i + 1]);
        EXPECT_EQ(circle_step(static_cast<float>(tolerance), static_cast<float>(radius_for_arc(arc))), candidates[i])
            << "arc " << arc << " deg";
    }
    for (double arc : {100.0, 170.0})
        EXPECT_EQ(circle_step(static_cast<float>(tolerance), static_cast<float>(radius_for_arc(arc))), 60)
            << "arc " << arc << " deg";
    EXPECT_EQ(circle_step(static_cast<float>(tolerance), static_cast<float>(radius_for_arc(0.5))), 1);
}

}  // namespace
}  // namespace skelmar
