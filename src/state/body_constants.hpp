// The sizes of the body tables and the constants of the central body and
// its satellites, filled at start-up and never changed afterwards.
//
// Tables numbered from 1 (satellite index i, satellite number k, rings) are
// stored 1-based: element 0 is unused.
#pragma once

#include <array>
#include <cstdint>

namespace skelmar {

inline constexpr int max_satellites = 20;
inline constexpr int max_rings = 15;
inline constexpr int max_slots = 23;  // n + 3 with n at most 20

// Filled at start-up from the constants file and the satellite ephemeris.
struct BodyConstants {
    float pole_ra = 0, pole_dec = 0;          // rad
    float radius_a = 0;                       // km
    float axis_ratio_b = 0, axis_ratio_c = 0; // b / a, c / a
    float rotation_period = 0;                // rotation period, s; rate 2 pi / period (0: no spin)
    int32_t ring_count = 0;                                  // 0..15
    std::array<float, max_rings + 1> ring_radius{};          // [1..15], body radii
    int32_t satellite_count = 0;                             // n, 0..20
    std::array<float, max_satellites + 1> sat_radius_a{};    // [i], km
    std::array<float, max_satellites + 1> sat_ratio_b{};     // [k]
    std::array<float, max_satellites + 1> sat_ratio_c{};     // [k]
    std::array<float, max_satellites + 1> sat_period{};      // [i], rotation period, s (as rotation_period)
    std::array<int32_t, max_satellites + 1> sat_id{};        // [i], 100 x body + k
    std::array<int32_t, max_satellites + 1> sat_file_id{};   // [i], as listed by the satellite file
    int32_t is_comet = 0;
    std::array<float, 2> comet_scale{};  // two lengths / radius_a
    double comet_epoch = 0;              // ephemeris seconds
};

}  // namespace skelmar
