// The twist of the field about the boresight and the camera matrix.
#pragma once

#include <array>
#include <cstdint>

#include "base/vectors.hpp"

namespace skelmar {

// Angle (rad) about the boresight that puts celestial north at the top of
// the picture (negative camera y) for the pointing matrix P (inertial to
// pointing frame, third row the boresight) whose boresight has declination
// shown_dec (rad). Uses (p, q) = (P11 P31 + P12 P32, P21 P31 + P22 P32),
// negated for a boresight north of the equator, and returns atan2(q, p) +
// pi/2. (p, q) is the projection of the pole on the picture plane scaled by
// |sin dec|, so within 1e-9 rad of the celestial equator it fades into
// rounding; there the projection of the pole (P13, P23) itself is used,
// which keeps north up across the equator. At a celestial pole the direction
// is undefined and atan2 is taken as 0.
double north_up_angle(const Mat3d& pointing_matrix, double shown_dec);

struct CameraTwist {
    float twist_angle = 0;                      // rad, total turn about the boresight
    Mat3d camera_matrix{};                      // R3(twist_angle) P: inertial to camera frame
    std::array<float, 4> screen_rotation{};     // (T11, T12, T21, T22) of T = R3(twist_angle)
};

// The total twist: field_rotation + north_up_angle when north_up is 1 (the
// default twist is not added), otherwise field_rotation + default_twist
// (rad; pi/2 for the Space Telescope, else 0). The twist is held in 32 bits
// like the field rotation; T takes its sine and cosine in 32 bits into a
// 64-bit matrix, so screen_rotation holds T's elements exactly.
CameraTwist camera_twist(const Mat3d& pointing_matrix, double shown_dec, int32_t north_up, float field_rotation,
                         float default_twist);

}  // namespace skelmar
