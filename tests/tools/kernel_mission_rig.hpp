// Known motions written into a small position kernel with our own writer,
// a small planetary constants kernel, and a runner for skelmar-mission: the
// mission tests build missions from these and compare what the viewer reads
// back with the motions themselves.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernels/kernel_time.hpp"
#include "kernels/spk_writer.hpp"
#include "support/command_run.hpp"

namespace skelmar::mission_rig {

namespace fs = std::filesystem;

constexpr double day_s = 86400.0;
// Seconds from 1950 January 1, 0 h to J2000 (18262.5 days).
constexpr double j2000_from_1950_s = 18262.5 * day_s;

inline Vec3d add(const Vec3d& a, const Vec3d& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3d scaled(double s, const Vec3d& a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double length(const Vec3d& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
inline Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3d unit_of(const Vec3d& a) { return scaled(1 / length(a), a); }
inline Vec3d cross_of(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// J2000 to the missions' B1950 frame: the published check matrix (rows).
inline Vec3d to_b1950(const Vec3d& v) {
    static const double m[3][3] = {
        {0.99992570795236291, 0.011178938126427691, 0.0048590038414544293},
        {-0.011178938137770135, 0.99993751334998870, -2.7157926258510780e-05},
        {-0.0048590038153592712, -2.7162594714247048e-05, 0.99998819460237420}};
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// A flyby hyperbola about a mass mu, closest at t_ca (TDB s past J2000),
// in the plane of unit vectors p (to the closest point) and q (the motion there); J2000.
struct Hyperbola {
    double mu = 6836527.1, periapsis_km = 40000, v_infinity = 12, t_ca = 0;
    Vec3d p = unit_of(Vec3d{1, 2, 0.5});
    Vec3d q = unit_of(cross_of(unit_of(Vec3d{0.3, -0.2, 1}), unit_of(Vec3d{1, 2, 0.5})));
    Vec3d position(double t) const {
        const double a = mu / (v_infinity * v_infinity), e = 1 + periapsis_km / a;
        const double M = std::sqrt(mu / (a * a * a)) * (t - t_ca);
        double H = std::asinh(M / e);
        for (int i = 0; i < 60; ++i) H -= (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1);
        return add(scaled(a * (e - std::cosh(H)), p), scaled(a * std::sqrt(e * e - 1) * std::sinh(H), q));
    }
};

// A circle of radius r about the centre, in the plane of unit vectors u, v; J2000.
struct Circle {
    double r_km = 354759, period_s = 5.876854 * day_s, phase = 1.1;
    Vec3d u = unit_of(Vec3d{0.9, -0.3, 0.2});
    Vec3d v = unit_of(cross_of(unit_of(Vec3d{0.2, 0.5, 0.8}), unit_of(Vec3d{0.9, -0.3, 0.2})));
    Vec3d position(double t) const {
        const double a = phase + 2 * std::acos(-1.0) * t / period_s;
        return add(scaled(r_km * std::cos(a), u), scaled(r_km * std::sin(a), v));
    }
};

inline StateFunction state_of(const std::function<Vec3d(double)>& f) {
    return [f](double t) { return SpkState{f(t), {}}; };
}

// The motions of a small mission about Neptune: the spacecraft -99 on the
// hyperbola (relative to Neptune's centre 899), Triton (801) on the circle,
// Neptune and the Earth (399) on heliocentric circles. Coverage from `from`
// for `days` days (TDB), the moon's only up to moon_until when that is given.
struct SyntheticMission {
    Hyperbola craft;
    Circle moon;
    Circle earth{149597870.7, 365.25636 * day_s, 2.6, {1, 0, 0}, {0, 0.917482, 0.397777}};
    Circle neptune{4.4982e9, 164.79 * 365.25 * day_s, 5.9, {1, 0, 0}, {0, 0.9, 0.43588989}};

    std::vector<SpkSegment> segments(double from, double days, double moon_until = 0) const {
        const int records = static_cast<int>(days * 72);  // 20-minute records
        std::vector<SpkSegment> s;
        s.push_back(chebyshev_segment(2, -99, 899, 1, from, 1200, records, 14,
                                      state_of([this](double t) { return craft.position(t); })));
        const int moon_records = moon_until > 0 ? static_cast<int>((moon_until - from) / 1200) : records;
        s.push_back(chebyshev_segment(2, 801, 899, 1, from, 1200, moon_records, 12,
                                      state_of([this](double t) { return moon.position(t); })));
        s.push_back(chebyshev_segment(2, 899, 10, 1, from, day_s / 4, static_cast<int>(days * 4), 10,
                                      state_of([this](double t) { return neptune.position(t); })));
        s.push_back(chebyshev_segment(2, 399, 10, 1, from, day_s / 4, static_cast<int>(days * 4), 10,
                                      state_of([this](double t) { return earth.position(t); })));
        return s;
    }
};

// Neptune's and Triton's constants as the planetary constants kernel gives them.
inline const char* neptune_constants_text() {
    return "Neptune and Triton, from the IAU report of 2009.\n"
           "\\begindata\n"
           "BODY899_RADII = ( 24764 24764 24341 )\n"
           "BODY899_POLE_RA = ( 299.36 0. 0. )\n"
           "BODY899_POLE_DEC = ( 43.46 0. 0. )\n"
           "BODY899_PM = ( 253.18 536.3128492 0. )\n"
           "BODY899_NUT_PREC_RA = ( 0.70 )\n"
           "BODY899_NUT_PREC_DEC = ( -0.51 )\n"
           "BODY899_NUT_PREC_PM = ( -0.48 )\n"
           "BODY8_NUT_PREC_ANGLES = ( 357.85 52.316 )\n"
           "BODY801_RADII = ( 1352.6 1352.6 1352.6 )\n"
           "BODY801_POLE_RA = ( 299.36 0. 0. )\n"
           "BODY801_POLE_DEC = ( 41.17 0. 0. )\n"
           "BODY801_PM = ( 296.53 -61.2572637 0. )\n"
           "\\begintext\n";
}

inline void write_text_file(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

inline std::string read_text_file(const fs::path& path) { return test_support::read_file(path); }

using test_support::CommandResult;

#ifdef SKELMAR_MISSION_EXE
// Runs skelmar-mission with the arguments (each quoted) in folder dir.
inline CommandResult run_mission_command(const fs::path& dir, const std::vector<std::string>& arguments) {
    std::string command = test_support::quoted(SKELMAR_MISSION_EXE);
    for (const std::string& a : arguments) command.append(" ").append(test_support::quoted(a));
    return test_support::run_in_folder(dir, command, "mission_out.txt", "mission_err.txt");
}
#endif

// A scratch folder of the test's own.
inline fs::path scratch_folder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("skelmar_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace skelmar::mission_rig
