// Vector and rotation toolkit: fixed-size operations on 3-vectors and 3 x 3
// matrices in a 32-bit and a 64-bit form.
//
// Positions and the camera matrix are kept in 64-bit reals, the per-body
// drawing matrices in 32-bit reals; each form computes entirely in its own
// width so that results are reproducible to the bit. Results are returned by
// value, so a result never shares storage with an operand.
//
// Sums run over the inner index in order 1, 2, 3.
#pragma once

#include <cstdint>

#include "base/vectors.hpp"

namespace skelmar {

// Scalar product a1 b1 + a2 b2 + a3 b3, summed in that order in the width
// of the operands.
float dot(const Vec3f& a, const Vec3f& b);
double dot(const Vec3d& a, const Vec3d& b);

// Length sqrt(dot(v, v)) in the width of v.
float norm(const Vec3f& v);
double norm(const Vec3d& v);

// Unit normal (a x b) / |a x b|. Undefined (division by zero) for parallel
// vectors: callers pass non-parallel vectors or guard first.
Vec3f unit_normal(const Vec3f& a, const Vec3f& b);
Vec3d unit_normal(const Vec3d& a, const Vec3d& b);

// Elementary frame rotation Rk(a): the coordinates of a vector in a frame
// turned by the angle a (rad) about axis k (1, 2 or 3).
//   R1: (1,0,0) (0,c,s) (0,-s,c);  R2: (c,0,-s) (0,1,0) (s,0,c);
//   R3: (c,s,0) (-s,c,0) (0,0,1).
// frame_rotation_f32_to_f64 takes sine and cosine in 32-bit from a 32-bit
// angle and stores them in a 64-bit matrix.
Mat3f frame_rotation(float angle_rad, int16_t axis);
Mat3d frame_rotation(double angle_rad, int16_t axis);
Mat3d frame_rotation_f32_to_f64(float angle_rad, int16_t axis);

// C = A B
Mat3f mat_mul(const Mat3f& a, const Mat3f& b);
Mat3d mat_mul(const Mat3d& a, const Mat3d& b);
// C = A B^T
Mat3f mat_mul_bt(const Mat3f& a, const Mat3f& b);
Mat3d mat_mul_bt(const Mat3d& a, const Mat3d& b);
// C = A^T B (32-bit only)
Mat3f mat_mul_at(const Mat3f& a, const Mat3f& b);

// w = A v
Vec3f mat_vec(const Mat3f& a, const Vec3f& v);
Vec3d mat_vec(const Mat3d& a, const Vec3d& v);
// w = A^T v
Vec3f mat_t_vec(const Mat3f& a, const Vec3f& v);
Vec3d mat_t_vec(const Mat3d& a, const Vec3d& v);

// Spacing in whole degrees between consecutive points of a drawn circle or
// ellipse of radius radius_units (field units) so that a chord strays from
// the arc by no more than tolerance_units (the scene resolution step).
// Always one of 1 2 3 4 5 6 8 9 10 12 15 18 20 30 36 45 60 90, each of which
// divides 360; radii below 2 units get 90, the largest answer otherwise is 60.
int32_t circle_step(float tolerance_units, float radius_units);

}  // namespace skelmar
