#include "kernels/inertial_frames.hpp"

#include <cmath>

namespace skelmar {
namespace {

double arcsec_to_rad(double arcsec) { return arcsec * (std::acos(-1.0) / (180.0 * 3600.0)); }

// Frame rotations about one axis by angle a: the axes turn by a, so a fixed
// vector appears turned by -a.
Mat3d axis_rotation(int axis, double arcsec) {
    const double a = arcsec_to_rad(arcsec), c = std::cos(a), s = std::sin(a);
    Mat3d m = Mat3d::identity();
    const int i = axis % 3 + 1, j = (axis + 1) % 3 + 1;  // the two other axes in cyclic order
    m(i, i) = c;
    m(j, j) = c;
    m(i, j) = s;
    m(j, i) = -s;
    return m;
}

// IAU 1976 precession from J2000 back to B1950, without the E-terms.
Mat3d j2000_to_b1950() {
    return multiply(axis_rotation(3, 1152.84248596724),
                    multiply(axis_rotation(2, -1002.26108439117), axis_rotation(3, 1153.04066200330)));
}

}  // namespace

Mat3d multiply(const Mat3d& a, const Mat3d& b) {
    Mat3d r;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) r(i, j) = a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
    return r;
}

Mat3d transposed(const Mat3d& a) {
    Mat3d r;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) r(i, j) = a(j, i);
    return r;
}

Vec3d rotate(const Mat3d& m, const Vec3d& v) {
    Vec3d r{};
    for (int i = 1; i <= 3; ++i)
        r[static_cast<std::size_t>(i - 1)] = m(i, 1) * v[0] + m(i, 2) * v[1] + m(i, 3) * v[2];
    return r;
}

bool frame_is_known(int32_t frame) { return rotation_from_j2000(frame).has_value(); }

std::optional<Mat3d> rotation_from_j2000(int32_t frame) {
    switch (frame) {
        case 1: return Mat3d::identity();
        case 2: return j2000_to_b1950();
        // FK4: the B1950 frame turned by the 0.525" equinox correction.
        case 3: return multiply(axis_rotation(3, 0.525), j2000_to_b1950());
        // DE-125: B1950 turned by the ephemeris's own equinox offset.
        case 11: return multiply(axis_rotation(3, 0.5754), j2000_to_b1950());
        // Ecliptic and mean equinox: obliquity 84381.448" at J2000, 84404.836" at B1950 (IAU 1976).
        case 17: return axis_rotation(1, 84381.448);
        case 18: return multiply(axis_rotation(1, 84404.836), j2000_to_b1950());
        case 20:
            return multiply(axis_rotation(3, 1152.72061453864),
                            multiply(axis_rotation(2, -1002.25052830351), axis_rotation(3, 1153.74663857521)));
        default: return std::nullopt;
    }
}

std::optional<Mat3d> rotation_to_b1950(int32_t frame) {
    const std::optional<Mat3d> m = rotation_from_j2000(frame);
    if (!m) return std::nullopt;
    return multiply(j2000_to_b1950(), transposed(*m));
}

}  // namespace skelmar
