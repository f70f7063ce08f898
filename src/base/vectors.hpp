// Fixed-size vectors and matrices of the viewing geometry.
//
// Vectors are (x, y, z) held 0-based. Matrices are 3 x 3, stored column by
// column as the rotation toolkit defines them: element (i, j), row i and
// column j counted from 1, lives at position (j - 1) * 3 + (i - 1).
// The 32-bit and 64-bit forms are kept apart on purpose: several stored
// quantities are 32-bit reals beside 64-bit ones and are compared exactly.
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

using Vec3f = std::array<float, 3>;
using Vec3d = std::array<double, 3>;

template <typename Real>
struct Mat3 {
    std::array<Real, 9> m{};  // column-major

    // Element (i, j), 1-based row i and column j.
    Real& operator()(int i, int j) { return m[static_cast<std::size_t>((j - 1) * 3 + (i - 1))]; }
    Real operator()(int i, int j) const { return m[static_cast<std::size_t>((j - 1) * 3 + (i - 1))]; }

    static Mat3 identity() {
        Mat3 r;
        r(1, 1) = r(2, 2) = r(3, 3) = Real(1);
        return r;
    }
    friend bool operator==(const Mat3&, const Mat3&) = default;
};

using Mat3f = Mat3<float>;
using Mat3d = Mat3<double>;

}  // namespace skelmar
