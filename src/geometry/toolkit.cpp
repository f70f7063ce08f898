// Vector and rotation toolkit. Each form computes in its own width only.
#include "geometry/toolkit.hpp"

#include <array>
#include <cmath>

namespace skelmar {
namespace {

// Parallel or zero inputs give a zero cross product, and the division below then divides by a zero
// length. Callers needing a normal for such inputs pick a substitute vector first.
template <typename Real>
std::array<Real, 3> unit_normal_impl(const std::array<Real, 3>& a, const std::array<Real, 3>& b) {
    // Component i of a x b is a(j) b(k) - a(k) b(j), j = i mod 3 + 1, k = j mod 3 + 1.
    std::array<Real, 3> c{};
    // For i = 0, j = 1 and k = 2, so c0 = a1 b2 - a2 b1. For example, a = (1, 0, 0) and b = (0, 1,
    // 0) give c = (0, 0, 1).
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        c[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(j)] * b[static_cast<std::size_t>(k)] -
                                         a[static_cast<std::size_t>(k)] * b[static_cast<std::size_t>(j)];
    }
    const Real length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (auto& x : c) x = x / length;
    return c;
}

// Rk from its sine and cosine: with p before and q after k in the cyclic
// sequence 3 1 2 3 1, (k,k) = 1, (p,p) = (q,q) = c, (p,q) = -s, (q,p) = s.
template <typename Real>
Mat3<Real> rotation_from(Real c, Real s, int16_t axis) {
    // axis must be 1, 2 or 3 so that k - 1 and k + 1 stay within 0..4. For axis 3, p = 2 and q =
    // 1, giving (1,1) = (2,2) = c, (2,1) = -s and (1,2) = s.
    static constexpr int cyclic[5] = {3, 1, 2, 3, 1};
    Mat3<Real> r;
    const int k = axis;
    const int p = cyclic[k - 1];
    const int q = cyclic[k + 1];
    r(k, k) = Real(1);
    r(p, p) = c;
    r(q, q) = c;
    r(p, q) = -s;
    r(q, p) = s;
    return r;
}

// a_t and b_t read a or b transposed in place, with no transposed copy. mat_mul_bt thus gives a
// b^T and mat_mul_at gives a^T b.
template <typename Real>
Mat3<Real> mat_mul_impl(const Mat3<Real>& a, const Mat3<Real>& b, bool a_t, bool b_t) {
    Mat3<Real> c;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // The sum is kept in Real, so the float forms accumulate in 32 bits.
            Real sum = 0;
            for (int k = 1; k <= 3; ++k) {
                const Real aik = a_t ? a(k, i) : a(i, k);
                const Real bkj = b_t ? b(j, k) : b(k, j);
                sum = sum + aik * bkj;
            }
            c(i, j) = sum;
        }
    return c;
}

template <typename Real>
std::array<Real, 3> mat_vec_impl(const Mat3<Real>& a, const std::array<Real, 3>& v, bool a_t) {
    std::array<Real, 3> w{};
    for (int i = 1; i <= 3; ++i) {
        Real sum = 0;
        // With a_t set, the result is a^T v; for a rotation matrix this maps back into the frame
        // that a maps from.
        for (int k = 1; k <= 3; ++k) sum = sum + (a_t ? a(k, i) : a(i, k)) * v[static_cast<std::size_t>(k - 1)];
        w[static_cast<std::size_t>(i - 1)] = sum;
    }
    return w;
}

}  // namespace

float dot(const Vec3f& a, const Vec3f& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A zero vector gives norm 0, which callers dividing by it must check first, as
// space_telescope_angles does.
float norm(const Vec3f& v) { return std::sqrt(dot(v, v)); }
double norm(const Vec3d& v) { return std::sqrt(dot(v, v)); }

Vec3f unit_normal(const Vec3f& a, const Vec3f& b) { return unit_normal_impl(a, b); }
Vec3d unit_normal(const Vec3d& a, const Vec3d& b) { return unit_normal_impl(a, b); }

Mat3f frame_rotation(float angle_rad, int16_t axis) {
    return rotation_from(std::cos(angle_rad), std::sin(angle_rad), axis);
}
Mat3d frame_rotation(double angle_rad, int16_t axis) {
    return rotation_from(std::cos(angle_rad), std::sin(angle_rad), axis);
}
// Sine and cosine are taken in float and only then widened. The double matrix therefore carries
// the 32-bit values of the rotation.
Mat3d frame_rotation_f32_to_f64(float angle_rad, int16_t axis) {
    const float c = std::cos(angle_rad);
    const float s = std::sin(angle_rad);
    return rotation_from(static_cast<double>(c), static_cast<double>(s), axis);
}

Mat3f mat_mul(const Mat3f& a, const Mat3f& b) { return mat_mul_impl(a, b, false, false); }
Mat3d mat_mul(const Mat3d& a, const Mat3d& b) { return mat_mul_impl(a, b, false, false); }
// sun_to_camera uses this form to build camera_matrix S^T without transposing S.
Mat3f mat_mul_bt(const Mat3f& a, const Mat3f& b) { return mat_mul_impl(a, b, false, true); }
Mat3d mat_mul_bt(const Mat3d& a, const Mat3d& b) { return mat_mul_impl(a, b, false, true); }
Mat3f mat_mul_at(const Mat3f& a, const Mat3f& b) { return mat_mul_impl(a, b, true, false); }

Vec3f mat_vec(const Mat3f& a, const Vec3f& v) { return mat_vec_impl(a, v, false); }
Vec3d mat_vec(const Mat3d& a, const Vec3d& v) { return mat_vec_impl(a, v, false); }
Vec3f mat_t_vec(const Mat3f& a, const Vec3f& v) { return mat_vec_impl(a, v, true); }
Vec3d mat_t_vec(const Mat3d& a, const Vec3d& v) { return mat_vec_impl(a, v, true); }

}  // namespace skelmar
