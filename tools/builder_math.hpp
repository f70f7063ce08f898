// Small 64-bit vector and matrix helpers for the mission builder (plain
// arrays; the builder stays apart from the viewer's geometry layer).
#pragma once

#include <array>
#include <cmath>

namespace skelmar::builder {

using V3 = std::array<double, 3>;
using M3 = std::array<std::array<double, 3>, 3>;  // row-major: m[row][column]

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double deg = pi / 180.0;
inline constexpr double arcsec = deg / 3600.0;
inline constexpr double seconds_per_day = 86400.0;
// Julian date of ephemeris second 0 (1950 January 1, 0 h).
inline constexpr double jd_of_second_zero = 2433282.5;
inline constexpr double jd_j2000 = 2451545.0;

inline V3 operator+(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V3 operator-(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V3 operator*(double s, const V3& a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double norm(const V3& a) { return std::sqrt(dot(a, a)); }
inline V3 unit(const V3& a) { return (1.0 / norm(a)) * a; }

inline V3 mul(const M3& m, const V3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
inline M3 mul(const M3& a, const M3& b) {
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}
inline M3 transpose(const M3& a) {
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[j][i];
    return r;
}
// Frame rotations (the frame turns by angle_rad; vectors turn the other way).
inline M3 rot1(double a) { return {{{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}}}; }
inline M3 rot2(double a) { return {{{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}}}; }
inline M3 rot3(double a) { return {{{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}}}; }

// Unit vector of right ascension and declination (radians).
inline V3 radec_to_unit(double ra, double dec) {
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// Ephemeris seconds from 1950 of a Julian date (same time scale).
inline double seconds_from_jd(double jd) { return (jd - jd_of_second_zero) * seconds_per_day; }
inline double jd_from_seconds(double t) { return jd_of_second_zero + t / seconds_per_day; }

}  // namespace skelmar::builder
