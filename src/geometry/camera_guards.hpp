// Guards that keep the pointing geometry finite.
//
// The frames of the viewer are built from cross products and inverse
// cosines. A cross product of parallel vectors has no direction, and an
// inverse cosine of a dot product that rounding has pushed just past 1 is
// not a number; either would carry NaN into the picture and the status
// lines. These helpers give every such place one defined answer.
#pragma once

#include "base/vectors.hpp"

namespace skelmar {

// Sine of the angle between a and b below which the two are treated as
// parallel: 1e-9 rad in 64-bit (rounding of unit vectors is near 1e-16, so
// the normal still comes out within 1e-7 rad above this), 1e-5 rad in
// 32-bit (rounding near 1e-7).
inline constexpr double parallel_sine_limit_f64 = 1.0e-9;
inline constexpr float parallel_sine_limit_f32 = 1.0e-5f;

// True when |a x b| <= limit |a| |b|, i.e. a and b are parallel or
// antiparallel, or one of them is zero, or a component is not finite.
bool nearly_parallel(const Vec3d& a, const Vec3d& b);
bool nearly_parallel(const Vec3f& a, const Vec3f& b);

// A defined stand-in for a reference direction that has fallen parallel to
// axis: the celestial north pole (0, 0, 1) of the inertial frame, or the
// vernal equinox direction (1, 0, 0) when axis itself lies along the pole.
// The result is never parallel to a non-zero axis.
Vec3d substitute_axis(const Vec3d& axis);
Vec3f substitute_axis(const Vec3f& axis);

// Inverse cosine and sine (rad) of an argument clamped to [-1, 1], so that a
// dot product of unit vectors rounded just past 1 gives 0 or pi (pi/2)
// instead of NaN. A NaN argument still gives NaN.
double clamped_acos(double x);
float clamped_acos(float x);
double clamped_asin(double x);

// v / |v| when v is finite and non-zero; otherwise previous when that is a
// finite non-zero vector (normalised); otherwise the celestial north pole
// (0, 0, 1). Used for directions between two points that may coincide.
Vec3d unit_or_previous(const Vec3d& v, const Vec3d& previous);

// True when every element is finite.
bool all_finite(const Vec3d& v);
bool all_finite(const Mat3d& m);

}  // namespace skelmar
