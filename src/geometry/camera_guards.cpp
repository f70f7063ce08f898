// Guards that keep the pointing geometry finite.
#include "geometry/camera_guards.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/toolkit.hpp"

namespace skelmar {
namespace {

template <typename Real>
bool nearly_parallel_impl(const std::array<Real, 3>& a, const std::array<Real, 3>& b, Real limit) {
    // c = a x b, whose length is |a| |b| times the sine of the angle between them.
    const std::array<Real, 3> c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    // Written so that a NaN anywhere counts as parallel (the comparison fails).
    return !(norm(c) > limit * norm(a) * norm(b));
}

template <typename Real>
std::array<Real, 3> substitute_axis_impl(const std::array<Real, 3>& axis) {
    const std::array<Real, 3> pole{Real(0), Real(0), Real(1)};
    // The pole is kept unless the axis lies along it; the x axis used then is perpendicular to the
    // pole.
    if (!nearly_parallel(axis, pole)) return pole;
    return {Real(1), Real(0), Real(0)};
}

}  // namespace

bool nearly_parallel(const Vec3d& a, const Vec3d& b) { return nearly_parallel_impl(a, b, parallel_sine_limit_f64); }
bool nearly_parallel(const Vec3f& a, const Vec3f& b) { return nearly_parallel_impl(a, b, parallel_sine_limit_f32); }

Vec3d substitute_axis(const Vec3d& axis) { return substitute_axis_impl(axis); }
Vec3f substitute_axis(const Vec3f& axis) { return substitute_axis_impl(axis); }

// Clamping first turns 1.0000000000000002 into 1, so the result is 0 rather than NaN.
double clamped_acos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }
float clamped_acos(float x) { return std::acos(std::clamp(x, -1.0f, 1.0f)); }
double clamped_asin(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }

bool all_finite(const Vec3d& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool all_finite(const Mat3d& m) {
    for (double x : m.m)
        if (!std::isfinite(x)) return false;
    return true;
}

Vec3d unit_or_previous(const Vec3d& v, const Vec3d& previous) {
    const double r = norm(v);
    // r is tested as well as the components, so a norm that is zero or not finite is never used as
    // a divisor.
    if (all_finite(v) && r > 0.0 && std::isfinite(r)) return {v[0] / r, v[1] / r, v[2] / r};
    const double p = norm(previous);
    if (all_finite(previous) && p > 0.0 && std::isfinite(p)) return {previous[0] / p, previous[1] / p, previous[2] / p};
    // Reached when both v and previous are zero or not finite.
    return {0.0, 0.0, 1.0};
}

}  // namespace skelmar
