// The inertial frames a position kernel may name, by their numbers in the
// segment summaries, and their rotations from J2000.
//
//   1 J2000           2 B1950 (the missions' frame)   3 FK4
//   11 DE-125         17 ECLIPJ2000                   18 ECLIPB1950
//   20 DE-142
// Other numbers (the remaining DE-series frames 4 .. 21, the galactic and
// the Mars frames) are not defined here and a segment naming one is refused.
#pragma once

#include <cstdint>
#include <optional>

#include "base/vectors.hpp"

namespace skelmar {

bool frame_is_known(int32_t frame);

// Rotation taking a J2000 vector into the frame: v_frame = M v_J2000.
// Empty for a frame that is not known.
std::optional<Mat3d> rotation_from_j2000(int32_t frame);

// Rotation taking a vector in the frame into the missions' B1950 frame.
// Empty for a frame that is not known.
std::optional<Mat3d> rotation_to_b1950(int32_t frame);

// Matrix helpers of the kernels layer (column-major Mat3d, 1-based access).
Mat3d multiply(const Mat3d& a, const Mat3d& b);
Mat3d transposed(const Mat3d& a);
Vec3d rotate(const Mat3d& m, const Vec3d& v);

}  // namespace skelmar
