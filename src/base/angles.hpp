// Angle constants of the whole program, derived from pi in 64 bits.
#pragma once

namespace skelmar {

// Derived constants, computed from pi (all 64-bit).
inline constexpr double pi = 3.14159265358979323846;
inline constexpr double two_pi = 2.0 * pi;
inline constexpr double half_pi = pi / 2.0;
inline constexpr double deg_to_rad = pi / 180.0;
inline constexpr double rad_to_deg = 180.0 / pi;

}  // namespace skelmar
